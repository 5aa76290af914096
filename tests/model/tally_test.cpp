/*
 * Checks the tally through its three ways in: XML settings, XML commands and console lines. An
 * applied State is stored in the status record, while set and clear masks go out as calls on
 * TallyCommandLog, with set first in both command paths. The paths differ in what they report: the
 * XML commands ignore what the calls return, but the console passes it back and prints it in the
 * reply.
 */
#include "model/Tally.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The recorder also stands in for the set and get interfaces, which take nothing of their own here.
class TallyCommandLog : public Logged<TallyCommands>, public TallySetIF, public TallyGetIF {};

TEST(TallyRecords, statusWritesItsStateAndSettingsNeverLeaveASection) {
    TallyStatus status;
    auto store = EmptyStore();
    EXPECT_EQ(status.ToXML(*store, XML_QUERY_STATUS, true), SYS_OK);
    EXPECT_EQ(Text(*store), "<Tally Num=\"0\">\n<State>0</State>\n</Tally>\n");

    TallySettings settings(4, DL_Tally);
    EXPECT_FALSE(settings.AnythingSet());
    // Each query gets a fresh store, and the settings return SYS_OK while writing nothing, so an
    // empty text is not an error.
    for (auto query : {XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL}) {
        auto empty = EmptyStore();
        EXPECT_EQ(settings.ToXML(*empty, query, true), SYS_OK);
        EXPECT_EQ(Text(*empty), "") << query;
    }
}

// 4294967295 is the largest 32-bit unsigned value, so it shows that State is neither read nor
// written as a signed number.
TEST(TallyHandler, appliedStateIsWrittenBack) {
    const struct {
        const char* section;
        unsigned int state;
    } cases[] = {
        {"<Tally Num=\"0\">\n<State>4294967295</State>\n</Tally>\n", 4294967295u},
        {"<Tally Num=\"0\">\n<State>37</State>\n</Tally>\n", 37},
    };
    for (const auto& c : cases) {
        TallyHandler handler;
        TallyStatus status;
        status.UnSetAll();
        auto in = ParseStore(c.section);
        EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, &status), SYS_OK);
        EXPECT_EQ(status.GetState(), c.state);
        auto out = EmptyStore();
        status.ToXML(*out, XML_QUERY_STATUS, false);
        EXPECT_EQ(Text(*out), c.section);
    }
    TallyHandler handler;
    auto in = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// The result is SYS_OK only when both Set and Clear are present: with Set alone, set 12 is still
// sent but the result is a different code. Elements under another section, such as GPIO, send
// nothing.
TEST(TallyHandler, commandsAnswerTheLastAbsentElement) {
    const struct {
        const char* section;
        std::vector<std::string> calls;
        bool ok;
    } cases[] = {
        {"<Tally Num=\"0\"><Clear>3</Clear><Set>12</Set></Tally>", {"set 12", "clear 3"}, true},
        {"<Tally Num=\"0\"><Set>12</Set></Tally>", {"set 12"}, false},
        {"<Tally Num=\"0\"><Clear>1</Clear></Tally>", {"clear 1"}, false},
        {"<Tally Num=\"0\"></Tally>", {}, false},
        {"<GPIO Num=\"0\"><Set>1</Set></GPIO>", {}, false},
    };
    for (const auto& c : cases) {
        TallyHandler handler;
        TallyCommandLog cmd;
        cmd.result = SYS_RANGE; // the commands' own results do not count
        auto store = ParseStore(c.section);
        const int result = handler.ProcessXMLCommand(*store, &cmd);
        EXPECT_EQ(result == SYS_OK, c.ok) << c.section << " " << result;
        EXPECT_NE(result, SYS_RANGE) << c.section;
        EXPECT_EQ(cmd.calls, c.calls) << c.section;
    }
    TallyHandler handler;
    auto store = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLCommand(*store, nullptr), SYS_NULL_ARGUMENT);
}

class TallyConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line, const TallyGetStatusIF* state) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), &cmd, &cmd, &cmd, state);
    }
    TallyHandler handler;
    TallyStatus frameState;
    TallyCommandLog cmd;
    ConsoleProbe probe;
};

TEST_F(TallyConsole, queryReportsTheFramesStateAndNothingAfterIt) {
    frameState.SetState(37);
    EXPECT_EQ(Run(11, "TALLY -?", &frameState), SYS_OK);
    EXPECT_EQ(probe.Sent(), "TALLY -e +0000TALLY -t 37\n");
    EXPECT_TRUE(cmd.calls.empty());

    // A missing status is answered with -9989, whereas the null interface in the last test is
    // refused without a reply.
    EXPECT_EQ(Run(11, "TALLY -?", nullptr), SYS_MISSING_IF) << "no frame status tree yet";
    EXPECT_EQ(probe.Sent(), "TALLY -e -9989");
}

// Masks are read as hexadecimal with or without 0x: ff becomes 255 and 0x10 becomes 16. Set comes
// before clear although the line has -c first, which matters where masks overlap, as 3 and ff do.
TEST_F(TallyConsole, setsBeforeClearingWithHexadecimalMasks) {
    const struct {
        const char* line;
        int commandResult;
        std::vector<std::string> calls;
        const char* sent;
    } cases[] = {
        {"TALLY -c 3 -s ff", SYS_OK, {"set 255", "clear 3"}, "TALLY -e +0000"},
        {"TALLY -s 0x10", SYS_RANGE, {"set 16"}, "TALLY -e -9994"},
        {"TALLY", SYS_OK, {}, "TALLY -e +0000"},
    };
    for (const auto& c : cases) {
        cmd.calls.clear();
        cmd.result = c.commandResult;
        // The recorder's answer is also the expected return value, so SYS_RANGE must appear as
        // -9994 in the reply.
        EXPECT_EQ(Run(11, c.line, &frameState), c.commandResult) << c.line;
        EXPECT_EQ(cmd.calls, c.calls) << c.line;
        EXPECT_EQ(probe.Sent(), c.sent) << c.line;
    }
}

TEST_F(TallyConsole, refusesOtherNumbersAndMissingInterfacesWithoutReply) {
    // A foreign number is left unanswered here, while SystemCardHandler replies -9000 to numbers
    // it does not know.
    EXPECT_EQ(Run(10, "GPIO -s 1", &frameState), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "");
    auto command = probe.Line(11, "TALLY -s 1");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &cmd, nullptr, &frameState), SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_TRUE(cmd.calls.empty());
}

} // namespace
