/*
 * Checks the card's settings and status records, the handler that serves them through messages and
 * console lines, and the Time class that keeps figures about added samples. The card's data is all
 * in its status: the settings are empty, so the tests expect text only from status queries.
 * Messages are applied to a logging status interface, which shows the order of the setter calls,
 * while console lines run against real records in a fixture. The Time tests feed known samples and
 * compare the figures before and after it starts over.
 */
#include "model/Card.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text of an untouched status. The code state starts at 2 while the other fields start at 0,
// so a changed default shows up in each test that compares against this.
const std::string kNewStatus = "<Card Num=\"0\">\n<CardState>0</CardState>\n<RearCardState>0</RearCardState>\n"
                               "<CodeState>2</CodeState>\n<HWCardID>0</HWCardID>\n<HWFab>0</HWFab>\n"
                               "<HWAssem>0</HWAssem>\n<HWRearID>0</HWRearID>\n</Card>\n";

// Both records write into the same store, so the expected text also proves that the settings add
// nothing. The status answers XML_QUERY_STATUS and XML_QUERY_ALL; for the other two types it
// leaves the store empty and still returns SYS_OK.
TEST(CardRecords, onlyTheStatusWritesAndOnlyForItsQueries) {
    const struct {
        eXMLQueryType query;
        const char* status;
    } cases[] = {
        {XML_QUERY_AS_ASKED, ""},
        {XML_QUERY_STATUS, kNewStatus.c_str()},
        {XML_QUERY_SETTINGS, ""},
        {XML_QUERY_ALL, kNewStatus.c_str()},
    };
    for (const auto& c : cases) {
        CardStatus status;
        CardSettings settings;
        auto store = EmptyStore();
        EXPECT_EQ(status.ToXML(*store, c.query, true), SYS_OK);
        EXPECT_EQ(settings.ToXML(*store, c.query, true), SYS_OK);
        EXPECT_EQ(Text(*store), c.status) << c.query;
    }
}

// With no fields there is nothing to flag, so even SetAll leaves AnythingSet false. Null targets
// are accepted here, unlike in the colour settings, which report SYS_NULL_ARGUMENT.
TEST(CardRecords, settingsHaveNothingToCopy) {
    CardSettings settings;
    settings.SetAll();
    EXPECT_FALSE(settings.AnythingSet());
    EXPECT_EQ(settings.CallIF(nullptr), SYS_OK);
    EXPECT_EQ(settings.DiffAndCallIF(nullptr, nullptr), SYS_OK);
}

// Records what a message hands the card's status setters, in order.
class StatusLog : public CardSetStatusIF {
public:
    int SetCardState(CardState v) override { return Log("card", v); }
    int SetRearCardState(RearCardState v) override { return Log("rear", v); }
    int SetCodeState(CodeState v) override { return Log("code", v); }
    int SetHWCardID(unsigned char v) override { return Log("id", v); }
    int SetHWCardFab(unsigned char v) override { return Log("fab", v); }
    int SetHWCardAssembly(unsigned char v) override { return Log("assembly", v); }
    int SetHWRearCardID(unsigned char v) override { return Log("rearid", v); }
    std::vector<std::string> calls;

private:
    // Stores the name and the number as one entry, for example "card 7", so that order and values
    // can be compared in one step. It reports success each time, so no failure path is exercised
    // through it.
    int Log(const char* name, int value) {
        calls.push_back(std::string(name) + " " + std::to_string(value));
        return SYS_OK;
    }
};

// Records nothing; it merely supplies a set interface that is not null.
class CardSetLog : public CardSetIF {};

// The message lists its elements in the reverse of the expected order, which shows that the
// handler looks for each field in a fixed sequence instead of following the message.
TEST(CardHandler, appliesStatusElementsInFieldOrder) {
    CardHandler handler;
    StatusLog log;
    CardSetLog set;
    auto store = ParseStore("<NACard Num=\"1\"><Card Num=\"0\"><HWRearID>4</HWRearID><HWAssem>3</HWAssem>"
                            "<HWFab>2</HWFab><HWCardID>1</HWCardID><CodeState>5</CodeState>"
                            "<RearCardState>6</RearCardState><CardState>7</CardState></Card></NACard>");
    store->SelectSection(DL_NACard, 1);
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &set, &log), SYS_OK);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"card 7", "rear 6", "code 5", "id 1", "fab 2", "assembly 3", "rearid 4"}));

    StatusLog untouched;
    // The section is found by number as well as by name, so Card 1 is passed over and the result
    // is still SYS_OK. The null set interface is no error as long as a status interface is given.
    auto other = ParseStore("<NACard Num=\"1\"><Card Num=\"1\"><CardState>2</CardState></Card></NACard>");
    other->SelectSection(DL_NACard, 1);
    EXPECT_EQ(handler.ProcessXMLSettings(*other, nullptr, &untouched), SYS_OK);
    EXPECT_TRUE(untouched.calls.empty()) << "the card is always number 0";
    EXPECT_EQ(handler.ProcessXMLSettings(*other, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

TEST(CardHandler, commandsAndQueries) {
    CardHandler handler;
    CardCmdIF cmd;
    // The Query value 1 asks for the status. The same store serves the command calls first and the
    // query afterwards, so processing a command must leave it readable.
    auto store = ParseStore("<Card Num=\"0\"><Query>1</Query><Recursive>0</Recursive></Card>");
    EXPECT_EQ(handler.ProcessXMLCommand(*store, &cmd), SYS_OK);
    EXPECT_EQ(handler.ProcessXMLCommand(*store, nullptr), SYS_FAILURE) << "the card's own code for no interface";

    CardSettings settings;
    CardStatus status;
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*store, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(Text(*out), kNewStatus);
}

// Keeps the records for a whole test and passes the empty set interface where a line would change
// settings.
class CardConsole : public testing::Test {
protected:
    int Run(const std::string& line) {
        auto c = probe.Line(63, line);
        return handler.ProcessCmd(c.get(), &cmd, &set, &settings, &settings, &status, &status, &status);
    }
    CardHandler handler;
    CardSettings settings;
    CardStatus status;
    CardCmdIF cmd;
    CardSetLog set;
    ConsoleProbe probe;
};

// Only query options are served. A bare CARD is refused like an attempt to set the state, and each
// refusal is sent as a reply with -9000.
TEST_F(CardConsole, answersQueriesAndRefusesEverythingElse) {
    EXPECT_EQ(Run("CARD --qstatus"), SYS_OK);
    EXPECT_EQ(probe.Sent().rfind("CARD -e +0000<Card Num=\"0\">\n  <CardState>0</CardState>", 0), 0u) << probe.Sent();

    const char* refused[] = {"CARD", "CARD -s 2", "CARD --cardstate 2"};
    for (const char* line : refused) {
        EXPECT_EQ(Run(line), SYS_CMD_UNKNOWN) << line;
        EXPECT_EQ(probe.Sent(), "CARD -e -9000") << line;
    }

    auto c = probe.Line(63, "CARD --qall");
    EXPECT_EQ(handler.ProcessCmd(c.get(), &cmd, &set, &settings, &settings, &status, &status, nullptr),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "") << "no reply without every interface";
}

// The interval of 3 makes the third sample complete a round: it is included in the report, and the
// figures are cleared right after it. The averages are (40 + 10) / 2 = 25 and (40 + 10 + 31) / 3 =
// 27.
TEST(Time, keepsExtremesAndStartsOverAfterItsInterval) {
    Time time("loop", 3);
    time.AddTime(40);
    time.AddTime(10);
    EXPECT_EQ(time.GetCount(), 2u);
    EXPECT_EQ(time.GetMin(), 10u);
    EXPECT_EQ(time.GetMax(), 40u);
    EXPECT_EQ(time.GetLast(), 10u);
    EXPECT_EQ(time.GetAverage(), 25u);

    // Has to exist before the third sample, because AddTime itself sends the report.
    MessageCapture capture;
    time.AddTime(31);
    EXPECT_TRUE(capture.Contains("Time::loop count(3) min(10) max(40) last(31) avg(27)")) << capture.All();
    EXPECT_EQ(time.GetCount(), 0u);
    EXPECT_EQ(time.GetMax(), 0u);
    // The minimum restarts at the largest 32-bit value so that the next sample is sure to replace
    // it. The average of no samples is 0, not a division by zero.
    EXPECT_EQ(time.GetMin(), 4294967295u);
    EXPECT_EQ(time.GetAverage(), 0u);
}

// An interval of 0 never starts over here, so the count runs past the ring size. With a ring of N,
// the sum is 10 * (N - 4) + 4 * (10 + N) = 14 * N, which averages to 14 for any N. Averaging all N
// + 4 samples would come out below 14.
TEST(Time, averagesOnlyTheRing) {
    Time time("ring", 0);
    for (unsigned i = 0; i < Time::kRingSize; ++i)
        time.AddTime(10);
    for (unsigned i = 0; i < 4; ++i)
        time.AddTime(10 + Time::kRingSize); // overwrite the four oldest samples
    EXPECT_EQ(time.GetCount(), Time::kRingSize + 4);
    EXPECT_EQ(time.GetAverage(), 14u);
}

} // namespace
