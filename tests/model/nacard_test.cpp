/*
 * Checks a NACard made of one card part and eight buses: the settings and status records, the
 * copies between them and the handler for XML and console input. The records have no settings
 * field of their own, so values and flags live in the children and a wrapper appears only around a
 * child that writes something. A copy walks those children into a target interface, while the
 * handler matches a section's card number and hands nested sections and console words to the part
 * or the bus they name. Recording targets and refusing overrides show which calls were made and
 * whose answer counts.
 */
#include "model/NACard.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The opening tags of a text with their numbers, in order.
std::vector<std::string> SectionTags(const std::string& text) {
    std::vector<std::string> tags;
    for (const auto& [name, number] : NumberedTags(text))
        tags.push_back(name + " Num=\"" + number + "\"");
    return tags;
}

TEST(NACardSettings, initPointsEachBusAtTheBucketsOfItsOutput) {
    // Card n sits in slot 11 + n; its buses use program buckets 6 to 29 and preview buckets 45 to 68.
    const struct {
        unsigned char card, bus;
        int program, preview;
    } cases[] = {
        {0, 0, 6, 45},
        {1, 3, 17, 56},
        {2, 7, 29, 68},
    };
    // Both numbers grow by 8 per card and by 1 per bus: program is 6 + 8 * card + bus and preview
    // is 45 + 8 * card + bus. Card 1, bus 3 gives 17 and 56; card 2, bus 7 gives 29 and 68, the
    // ends of both ranges.
    for (const auto& c : cases) {
        NACardSettings settings;
        settings.Init(c.card);
        EXPECT_EQ(settings.GetInstance(), c.card);
        AUXSettings* bus = settings.GetAUXSettings(c.bus);
        ASSERT_NE(bus, nullptr);
        EXPECT_EQ(bus->GetInstance(), c.bus);
        EXPECT_EQ(bus->GetAuxSrcSettings()->GetSrcType(), SRC_TYPE_BUCKET);
        EXPECT_EQ(bus->GetAuxSrcSettings()->GetSrcBucket(), c.program) << int(c.card) << "/" << int(c.bus);
        EXPECT_EQ(bus->GetPvwSrcSettings()->GetSrcType(), SRC_TYPE_BUCKET);
        EXPECT_EQ(bus->GetPvwSrcSettings()->GetSrcBucket(), c.preview) << int(c.card) << "/" << int(c.bus);
    }
}

TEST(NACardRecords, writeOnlyWithTheChildrenAndLeaveNothingWhenUnflagged) {
    NACardSettings settings;
    NACardStatus status;
    settings.Init(2);
    status.Init(2);
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false), "") << "no field of its own";
    std::vector<std::string> buses;
    // rfind with position 0 is a test for a prefix. The space after Aux keeps out longer names
    // that begin with it, and nested sections with other names are dropped, so only the card and
    // its first level remain.
    for (const std::string& s : SectionTags(Written(settings, XML_QUERY_SETTINGS, true)))
        if (s.rfind("Aux ", 0) == 0 || s.rfind("NACard", 0) == 0 || s.rfind("Card", 0) == 0)
            buses.push_back(s);
    EXPECT_EQ(buses, (std::vector<std::string>{"NACard Num=\"2\"", "Aux Num=\"0\"", "Aux Num=\"1\"", "Aux Num=\"2\"",
                                               "Aux Num=\"3\"", "Aux Num=\"4\"", "Aux Num=\"5\"", "Aux Num=\"6\"",
                                               "Aux Num=\"7\""}))
        << "the card part has no settings";
    // Entry 0 is the NACard tag itself, so entry 1 is the first child. at() throws on a shorter
    // list, which fails the test instead of reading past the end.
    EXPECT_EQ(SectionTags(Written(status, XML_QUERY_STATUS, true)).at(1), "Card Num=\"0\"");

    settings.UnSetAll();
    status.UnSetAll();
    EXPECT_FALSE(settings.AnythingSet() || status.AnythingSet());
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true), "");
    EXPECT_EQ(Written(status, XML_QUERY_ALL, true), "");
    settings.GetAUXSettings(7)->SetPGMLastBtn(2);
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true),
              "<NACard Num=\"2\">\n<Aux Num=\"7\">\n<PGMBtn>2</PGMBtn>\n</Aux>\n</NACard>\n");
}

TEST(NACardRecords, aBusPastTheEighthIsNone) {
    NACardSettings settings;
    NACardStatus status;
    // Buses count from 0 to 7. An index beyond that gives a null pointer from every accessor tried
    // here, on both records, so callers have to test the result before use.
    EXPECT_NE(settings.GetAUXSetIF(7), nullptr);
    EXPECT_EQ(settings.GetAUXSetIF(8), nullptr);
    EXPECT_EQ(settings.GetAUXGetIF(8), nullptr);
    EXPECT_EQ(settings.GetAUXXMLIF(255), nullptr);
    EXPECT_EQ(status.GetAUXSetStatusIF(8), nullptr);
    EXPECT_EQ(status.GetAUXGetStatusIF(8), nullptr);
    EXPECT_EQ(status.GetAUXXMLIF(8), nullptr);
}

TEST(NACardRecords, debugTagsNameTheCardPartAndEachBus) {
    NACardSettings settings;
    settings.DebugMode(100, "NAC1:", true);
    // The card part's tag ends in a colon, a bus tag ends in its number without one.
    EXPECT_EQ(settings.GetCardSettings().GetDebugTag(), "NAC1:CARD:");
    EXPECT_EQ(settings.GetAUXSettings(3)->GetDebugTag(), "NAC1:AUX3");
    EXPECT_EQ(settings.GetAUXSettings(3)->GetDebugLevel(), 100);
}

// A card whose bus 5 refuses its program button, and which records the edges of the batch.
class NACardTarget : public NACardSetIF {
public:
    class Bus : public AUXSettings {
    public:
        // Stores the value before answering, so a refused call still leaves a trace in the bus and
        // the tests can see that it was reached.
        int SetPGMLastBtn(int v) override {
            AUXSettings::SetPGMLastBtn(v);
            return result;
        }
        int result = SYS_OK;
    };

    // When this answers false, a copy must not make any call at all, not even the bracket.
    bool NeedToSetIF() override { return need; }
    int StartChunk() override {
        calls.push_back("start");
        return 0;
    }
    int EndChunk() override {
        calls.push_back("end");
        return 0;
    }
    void HandleShareSources() override { calls.push_back("share"); }
    CardSetIF* GetCardSetIF() override { return &card; }
    // The bound keeps the index inside buses and mirrors the null answer of the real records.
    AUXSetIF* GetAUXSetIF(unsigned char bus) override { return bus < kNACardAuxCount ? &buses[bus] : nullptr; }

    bool need = true;
    std::vector<std::string> calls;
    CardSettings card;
    Bus buses[kNACardAuxCount];
};

TEST(NACardSettings, copyBracketsTheTargetAndAnswersZeroWhateverTheBusesAnswer) {
    // The expected result is SYS_OK in all four rows: a bus that answers SYS_RANGE neither changes
    // the result nor stops share and end. Without a flagged value the bracket still opens and
    // closes, but share is left out.
    const struct {
        bool need;
        bool flagged;
        int busResult;
        int result;
        std::vector<std::string> calls;
    } cases[] = {
        {true, true, SYS_OK, SYS_OK, {"start", "share", "end"}},
        {true, true, SYS_RANGE, SYS_OK, {"start", "share", "end"}},
        {true, false, SYS_RANGE, SYS_OK, {"start", "end"}},
        {false, true, SYS_RANGE, SYS_OK, {}},
    };
    for (const auto& c : cases) {
        NACardSettings source;
        source.UnSetAll();
        if (c.flagged)
            source.GetAUXSettings(5)->SetPGMLastBtn(4);
        NACardTarget target;
        target.need = c.need;
        target.buses[5].result = c.busResult;
        EXPECT_EQ(source.CallIF(&target), c.result);
        EXPECT_EQ(target.calls, c.calls);
        EXPECT_EQ(target.buses[5].GetPGMLastBtn(), c.flagged && c.need ? 4 : 0);
    }
    NACardSettings source;
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

TEST(NACardSettings, diffCopyVisitsTheChildrenOnly) {
    NACardSettings source;
    source.UnSetAll();
    source.GetAUXSettings(5)->SetPGMLastBtn(4);
    source.GetAUXSettings(6)->SetPGMLastBtn(8);
    NACardSettings current;
    // Bus 6 matches the source at 8, while bus 5 still has its starting 0 against the source's 4,
    // so only bus 5 differs.
    current.GetAUXSettings(6)->SetPGMLastBtn(8);
    NACardTarget target;
    // New buses carry flags, and without clearing them AnythingSet could not show that bus 6 was
    // left alone.
    for (auto& bus : target.buses)
        bus.UnSetAll();
    target.buses[5].result = SYS_RANGE;
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK) << "bus 5's refusal is not the answer";
    EXPECT_TRUE(target.calls.empty()) << "no bracket, no shared sources";
    EXPECT_EQ(target.buses[5].GetPGMLastBtn(), 4);
    EXPECT_FALSE(target.buses[6].AnythingSet()) << "bus 6 already showed 8";
    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
}

TEST(NACardStatus, copyAnswersOnlyTheCardPartsFailure) {
    // A target whose bus 2 cannot reach its mixer, and whose card part may refuse the card state.
    class Refusing : public NACardStatus {
    public:
        class Bus : public AUXStatus {
        public:
            // A null interface makes the copy of this bus fail one level down, without any setter
            // refusing a value.
            AuxMixerSetStatusIF* GetAuxMixerSetStatusIF() override { return nullptr; }
        };
        class Card : public CardStatus {
        public:
            // The refusal can be switched on later, so the same target first takes the state and
            // then rejects it.
            int SetCardState(CardState value) override { return refuse ? SYS_RANGE : CardStatus::SetCardState(value); }
            bool refuse = false;
        };
        CardSetStatusIF* GetCardSetStatusIF() override { return &card; }
        AUXSetStatusIF* GetAUXSetStatusIF(unsigned char bus) override {
            return bus == 2 ? &refusing : NACardStatus::GetAUXSetStatusIF(bus);
        }
        Bus refusing;
        Card card;
    };
    NACardStatus source;
    source.GetCardStatus().SetCardState(CardState{2});
    Refusing target;
    EXPECT_EQ(source.CallIF(&target), SYS_OK) << "bus 2's mixer could not be reached, which is not the answer";
    EXPECT_EQ(target.card.GetCardState(), CardState{2});
    // The card state here must differ from the source's 2; otherwise the difference copy would
    // skip the card part, and the refusal below would not show.
    NACardStatus current;
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);

    target.card.refuse = true;
    EXPECT_EQ(source.CallIF(&target), SYS_RANGE);
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_RANGE);
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
}

TEST(NACardHandler, appliesTheCardsSectionToTheCardPartAndTheBuses) {
    NACardHandler handler(1);
    NACardSettings settings;
    NACardStatus status;
    settings.Init(1);
    status.Init(1);
    settings.UnSetAll();
    status.UnSetAll();
    // The one section feeds two records: the card state belongs to the status and the button of
    // bus 3 to the settings. Aux 8 names no bus; it is passed over and does not spoil the SYS_OK.
    const std::string content = "<Card Num=\"0\"><CardState>2</CardState></Card>"
                                "<Aux Num=\"3\"><PVWBtn>6</PVWBtn></Aux><Aux Num=\"8\"><PVWBtn>6</PVWBtn></Aux>";

    auto other = ParseStore("<NACard Num=\"0\">" + content + "</NACard>");
    EXPECT_EQ(handler.ProcessXMLSettings(*other, &settings, &status), SYS_OK);
    EXPECT_FALSE(settings.AnythingSet() || status.AnythingSet()) << "another card's section";

    auto in = ParseStore("<NACard Num=\"1\">" + content + "</NACard>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    EXPECT_EQ(Written(status, XML_QUERY_STATUS, true),
              "<NACard Num=\"1\">\n<Card Num=\"0\">\n<CardState>2</CardState>\n</Card>\n</NACard>\n");
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true),
              "<NACard Num=\"1\">\n<Aux Num=\"3\">\n<PVWBtn>6</PVWBtn>\n</Aux>\n</NACard>\n");
}

TEST(NACardHandler, answersAQueryForOneBusWithItsChildren) {
    NACardHandler handler(0);
    NACardSettings settings;
    NACardStatus status;
    // XML_QUERY_AS_ASKED leaves the choice to the Query and Recursive elements inside the section.
    // With Recursive at 0 the answer has the two button fields of bus 4 and none of its sources or
    // mixer, still wrapped in the card's tag.
    auto in = ParseStore("<NACard Num=\"0\"><Aux Num=\"4\"><Query>2</Query><Recursive>0</Recursive></Aux></NACard>");
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(Text(*out), "<NACard Num=\"0\">\n<Aux Num=\"4\">\n<PVWBtn>0</PVWBtn>\n<PGMBtn>0</PGMBtn>\n</Aux>\n"
                          "</NACard>\n");
}

TEST(NACardHandler, tracesACommandOnlyWhenItsSectionIsThere) {
    NACardHandler handler(1);
    handler.DebugMode(100, "NAC1:", false);
    Logged<NACardCommands> cmd;
    auto other = ParseStore("<NACard Num=\"0\"/>");
    auto own = ParseStore("<NACard Num=\"1\"/>");
    const std::string trace = "[NAC1:]NACardHandler::ProcessXMLCommand";
    MessageCapture capture;
    EXPECT_EQ(handler.ProcessXMLCommand(*own, nullptr), SYS_NULL_ARGUMENT);
    // A section for another card is not an error, just nothing to do. The capture collects over
    // the whole test, so the check for no trace has to come before the matching command runs.
    EXPECT_EQ(handler.ProcessXMLCommand(*other, &cmd), SYS_OK);
    EXPECT_FALSE(capture.Contains(trace)) << "no command interface, or no section: no trace";
    EXPECT_EQ(handler.ProcessXMLCommand(*own, &cmd), SYS_OK);
    EXPECT_TRUE(capture.Contains(trace)) << capture.All();
}

// The records stand in for the live card.
class NACardConsole : public testing::Test {
protected:
    // Card number 1 matches the handler, and a new settings record drops what the previous line
    // set.
    void Reset() {
        settings = NACardSettings();
        settings.Init(1);
        status.Init(1);
    }
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    NACardHandler handler{1};
    NACardSettings settings;
    NACardStatus status;
    Logged<NACardCommands> commands;
    ConsoleProbe probe;
};

TEST_F(NACardConsole, busWordsGoToTheBusThatTheOptionNames) {
    using Check = std::function<bool(NACardSettings&)>;
    const auto bus = [](NACardSettings& s, unsigned char b) { return s.GetAUXSettings(b); };
    // Looks on all eight buses at the three values that the accepted lines below change: input 19,
    // the standard mixer and no test pattern are what Reset leaves.
    const Check untouched = [&](NACardSettings& s) {
        for (unsigned char b = 0; b < kNACardAuxCount; ++b)
            if (bus(s, b)->GetPvwSrcSettings()->GetXPTInput() != XPTInput{19} ||
                bus(s, b)->GetAuxMixerSettings()->GetMixerType() != AUX_MIXER_STANDARD ||
                bus(s, b)->GetOutputSettings()->GetTestPatternSettings()->GetTestPattern() != TP_NONE)
                return false;
        return true;
    };
    // The -o option names the bus, and --bus is left for the bus itself: the first line sets input
    // 5 on the preview source of bus 3, not on bus 0. A missing -o or an 8 answers SYS_BAD_OPTION,
    // sent as -8999, and changes nothing; CARD without a query answers SYS_CMD_UNKNOWN, sent as
    // -9000.
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        Check check;
    } cases[] = {
        {29, "AUXOUT -o 3 --bus 0 -x 5", SYS_OK, "AUXOUT -e +0000",
         [&](NACardSettings& s) { return bus(s, 3)->GetPvwSrcSettings()->GetXPTInput() == XPTInput{5}; }},
        {84, "AUXME -o 7 --ttype 2", SYS_OK, "AUXME -e +0000",
         [&](NACardSettings& s) { return bus(s, 7)->GetAuxMixerSettings()->GetMixerType() == eAuxMixerType{2}; }},
        {59, "TP -o 0 -t 4", SYS_OK, "TP -e +0000",
         [&](NACardSettings& s) {
             return bus(s, 0)->GetOutputSettings()->GetTestPatternSettings()->GetTestPattern() == eTestPattern{4};
         }},
        {58, "OUTPUT", SYS_BAD_OPTION, "OUTPUT -e -8999", untouched},
        {58, "OUTPUT -o 8", SYS_BAD_OPTION, "OUTPUT -e -8999", untouched},
        {29, "AUXOUT -o 8 --bus 0 -x 5", SYS_BAD_OPTION, "AUXOUT -e -8999", untouched},
        {84, "AUXME -o 2", SYS_BAD_OPTION, "AUXME -e -8999", untouched},
        {63, "CARD -o 2", SYS_CMD_UNKNOWN, "CARD -e -9000", untouched},
        {90, "NACARD", SYS_BAD_OPTION, "NACARD -e -8999", untouched},
        {25, "ATRN -o 2", SYS_BAD_OPTION, "ATRN -e -8999", untouched},
    };
    for (const auto& c : cases) {
        Reset();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_TRUE(c.check(settings)) << c.line;
    }
}

TEST_F(NACardConsole, queriesOfTheCardThePartAndABus) {
    Reset();
    settings.UnSetAll();
    status.UnSetAll();
    // One value in each record shows where an answer was taken from: NACARD --qall joins both,
    // with the card part before the buses, while CARD and AUXOUT answer with their own section and
    // no card tag.
    settings.GetAUXSettings(6)->SetPVWLastBtn(9);
    status.GetCardStatus().SetCodeState(CodeState{5});
    const struct {
        int number;
        const char* line;
        const char* reply;
    } cases[] = {
        {90, "NACARD --qall",
         "NACARD -e +0000<NACard Num=\"1\">\n  <Card Num=\"0\">\n    <CodeState>5</CodeState>\n  </Card>\n"
         "  <Aux Num=\"6\">\n    <PVWBtn>9</PVWBtn>\n  </Aux>\n</NACard>\n"},
        {63, "CARD --qstatus", "CARD -e +0000<Card Num=\"0\">\n  <CodeState>5</CodeState>\n</Card>\n"},
        {29, "AUXOUT -o 6 --qsettings", "AUXOUT -e +0000<Aux Num=\"6\">\n  <PVWBtn>9</PVWBtn>\n</Aux>\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.number, c.line), SYS_OK) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
    }
}

// The card's own entry traces nothing: only the parts that serve a line trace it.
TEST_F(NACardConsole, theCardsEntryLeavesNoTrace) {
    Reset();
    handler.DebugMode(1000, "NAC1:", false);
    MessageCapture capture;
    Run(90, "NACARD --qall");
    Run(58, "OUTPUT");
    EXPECT_FALSE(capture.Contains("NACardHandler")) << capture.All();
}

TEST_F(NACardConsole, aMissingInterfaceGetsNoReply) {
    auto command = probe.Line(90, "NACARD --qall");
    EXPECT_EQ(handler.ProcessCmd(command.get(), nullptr, &settings, &settings, &settings, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

} // namespace
