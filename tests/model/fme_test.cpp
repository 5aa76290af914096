/*
 * Drives one bank's handler and its settings and status records through XML sections, XML commands
 * and console lines. A message is parsed into a store, the handler applies it to the interfaces it
 * is given, and the result is read back from the records' XML or from a log of commands. Handler
 * and records each carry a bank number, which has to agree with the Num of the FME section.
 * Records keep a flag per value and write only what is flagged, so tests that compare text clear
 * the defaults first.
 */
#include "model/FME.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/RefusingRecords.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Limits SectionsNamed to the bank and its direct children, so that nested sections such as
// FillSrc or PGMSrc stay out of the expected lists.
const std::set<std::string> kBankParts{"FME", "Key", "BG", "ME"};

// The records of bank 1 with every flag clear, and the handler of that bank.
class Bank1 : public testing::Test {
protected:
    // Fresh settings start with their defaults flagged. Without UnSetAll those defaults would be
    // written back next to the values a message brought, and the text comparisons would fail.
    void SetUp() override {
        settings.Init(1);
        status.Init(1);
        settings.UnSetAll();
        status.UnSetAll();
    }

    FMEHandler handler{1};
    FMESettings settings;
    FMEStatus status;
};

TEST_F(Bank1, freshRecordsWriteEveryChildInChildOrderOnlyWhenRecursive) {
    FMESettings fresh;
    FMEStatus freshStatus;
    fresh.Init(1);
    freshStatus.Init(1);
    EXPECT_EQ(SectionsNamed(Written(fresh, XML_QUERY_SETTINGS, true), kBankParts),
              (std::vector<std::string>{"FME 1", "Key 0", "Key 1", "BG 0", "ME 0"}));
    EXPECT_EQ(SectionsNamed(Written(freshStatus, XML_QUERY_STATUS, true), kBankParts),
              (std::vector<std::string>{"FME 1", "Key 0", "Key 1"}))
        << "the background has no status and the transition's is not flagged yet";
    // Without recursion even XML_QUERY_ALL gives an empty text, not an empty FME section, because
    // what the bank writes comes from its children.
    EXPECT_EQ(Written(fresh, XML_QUERY_ALL, false), "");
    EXPECT_EQ(Written(freshStatus, XML_QUERY_ALL, false), "");
    // A settings record stays silent when asked for status, even with its defaults flagged.
    EXPECT_EQ(Written(fresh, XML_QUERY_STATUS, true), "");
    EXPECT_TRUE(fresh.AnythingSet());
    EXPECT_FALSE(settings.AnythingSet());
}

TEST_F(Bank1, aSectionWithEveryChildIsAppliedAndWrittenBackUnchanged) {
    // The messages are compared as strings, so they must be spelled just as the records write
    // them: children in order Key, BG, ME, one element per line, and fractions with six decimals
    // as in 12.500000.
    const struct {
        const char* message;
        eXMLQueryType query;
    } cases[] = {
        {"<FME Num=\"1\">\n"
         "<Key Num=\"0\">\n<Clip>12.500000</Clip>\n<FillType>2</FillType>\n"
         "<AlphaSrc Num=\"0\">\n<XPTInput>7</XPTInput>\n</AlphaSrc>\n</Key>\n"
         "<Key Num=\"1\">\n<Type>1</Type>\n<FillSrc Num=\"0\">\n<Bkt>5</Bkt>\n</FillSrc>\n</Key>\n"
         "<BG Num=\"0\">\n<Arm>0</Arm>\n<PGMSrc Num=\"0\">\n<XPTInput>9</XPTInput>\n</PGMSrc>\n</BG>\n"
         "<ME Num=\"0\">\n<TransTime>45</TransTime>\n<WipeType>4</WipeType>\n</ME>\n"
         "</FME>\n",
         XML_QUERY_SETTINGS},
        {"<FME Num=\"1\">\n"
         "<Key Num=\"1\">\n<AutoTransIP>1</AutoTransIP>\n<CursorX>100</CursorX>\n</Key>\n"
         "<ME Num=\"0\">\n<TransIP>1</TransIP>\n</ME>\n"
         "</FME>\n",
         XML_QUERY_STATUS},
    };
    for (const auto& c : cases) {
        // Runs the fixture's setup again so that values flagged by the first message do not show
        // up in the text of the second.
        SetUp();
        auto in = ParseStore(c.message);
        // Has to run before the bank 1 handler, while the records are still clear; otherwise the
        // check that nothing was set would prove nothing. A message without the handler's own
        // section is no error.
        FMEHandler bank0{0};
        EXPECT_EQ(bank0.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
        EXPECT_FALSE(settings.AnythingSet() || status.AnythingSet()) << "bank 0 has no section here";

        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
        // Each message carries values of one side only. The other record writes an empty string,
        // so the joined text must equal the message.
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true) + Written(status, XML_QUERY_STATUS, true), c.message);
    }
}

TEST_F(Bank1, eachSideIsAppliedOnlyWhenItsInterfaceIsGiven) {
    // Gain belongs to the settings and CursorY to the status, so one key section shows which side
    // was applied.
    auto in = ParseStore("<FME Num=\"1\"><Key Num=\"0\"><Gain>3</Gain><CursorY>5</CursorY></Key></FME>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, &status), SYS_OK);
    EXPECT_FALSE(settings.AnythingSet());
    EXPECT_EQ(status.GetKeyGetStatusIF(0)->GetCursorY(), 5);
    // One missing side is skipped, but with both missing there is nothing to apply to and the call
    // is refused.
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// The same ChrMode value is refused for key 1 and accepted for key 0, so the SYS_RANGE can only
// have come up from the key to the bank.
TEST(FMEHandler, aChildsFailureIsTheBanksResult) {
    FMEHandler handler{0};
    RefusingBank settings;
    auto refused = ParseStore("<FME Num=\"0\"><Key Num=\"1\"><ChrMode>1</ChrMode></Key></FME>");
    EXPECT_EQ(handler.ProcessXMLSettings(*refused, &settings, nullptr), SYS_RANGE);
    auto accepted = ParseStore("<FME Num=\"0\"><Key Num=\"0\"><ChrMode>1</ChrMode></Key></FME>");
    EXPECT_EQ(handler.ProcessXMLSettings(*accepted, &settings, nullptr), SYS_OK);
}

TEST_F(Bank1, aQueryAnswersThroughTheChildren) {
    FMESettings fresh;
    fresh.Init(1);
    // With XML_QUERY_AS_ASKED the message itself decides what is written. Query 2 with Recursive 1
    // gives the same text as a direct recursive write of the settings.
    auto in = ParseStore("<FME Num=\"1\"><Query>2</Query><Recursive>1</Recursive></FME>");
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &fresh, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(Text(*out), Written(fresh, XML_QUERY_SETTINGS, true));

    // The query sits in BG alone, so the answer holds the enclosing FME section and BG, while the
    // keys and ME, which asked nothing, stay out.
    auto childOnly = ParseStore("<FME Num=\"1\"><BG Num=\"0\"><Query>2</Query><Recursive>0</Recursive></BG></FME>");
    auto answer = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*childOnly, *answer, &fresh, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(SectionsNamed(Text(*answer), kBankParts), (std::vector<std::string>{"FME 1", "BG 0"})) << Text(*answer);
}

TEST(FMEHandler, theKeySwapComesBeforeTheChildrensCommands) {
    FMEHandler handler{0};
    Logged<FullBankCommands> commands;
    // The elements are deliberately out of order. The handler follows its own sequence, swap, key
    // 0, key 1, ME, and not that of the message.
    auto in = ParseStore("<FME Num=\"0\"><ME Num=\"0\"><Cut/></ME><Key Num=\"1\"><Cut/></Key><KeySwap/>"
                         "<Key Num=\"0\"><AutoTrans/></Key></FME>");
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &commands), SYS_OK);
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"keyswap", "key0 auto", "key1 cut", "me cut"}));

    commands.calls.clear();
    commands.Answer("keyswap", SYS_RANGE);
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &commands), SYS_RANGE);
    auto otherBank = ParseStore("<FME Num=\"1\"><KeySwap/></FME>");
    // Emptied first, so that an empty log afterwards shows that a swap meant for bank 1 did not
    // reach bank 0's commands.
    commands.calls.clear();
    EXPECT_EQ(handler.ProcessXMLCommand(*otherBank, &commands), SYS_OK);
    EXPECT_TRUE(commands.calls.empty());
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

TEST(FMERecords, debugTagsNameTheKeyersByNumber) {
    FMEHandler handler{1};
    FMESettings settings;
    FMEStatus status;
    // The handler and both records hold their own tags, so each needs its own DebugMode call.
    // Children extend the tag they are given: FME1: becomes FME1:Key0: and then FME1:Key0:FSRC,
    // the last without a closing colon.
    handler.DebugMode(100, "FME1:", false);
    settings.DebugMode(100, "FME1:", false);
    status.DebugMode(100, "FME1:", false);
    EXPECT_EQ(settings.GetKeySettings(1)->GetDebugTag(), "FME1:Key1:");
    EXPECT_EQ(settings.GetKeySettings(0)->GetFillSrcSettings()->GetDebugTag(), "FME1:Key0:FSRC");
    EXPECT_EQ(settings.GetBGSettings()->GetDebugTag(), "FME1:BG:");
    EXPECT_EQ(settings.GetMESettings()->GetPGMOutputSettings()->GetDebugTag(), "FME1:ME:PGM:");
    EXPECT_EQ(status.GetKeyStatus(0)->GetDebugTag(), "FME1:Key0:");

    auto in = ParseStore("<FME Num=\"1\"><Key Num=\"1\"><Gain>3</Gain></Key></FME>");
    MessageCapture capture;
    handler.ProcessXMLSettings(*in, &settings, &status);
    EXPECT_TRUE(capture.Contains("[FME1:]FMEHandler(1)::ProcessXMLSettings\n")) << capture.All();
    // The handler hands its tag down too, so a message from the key's handler names both bank and
    // key.
    EXPECT_TRUE(capture.Contains("[FME1:Key1:]KeyHandler::ProcessXMLSettings\n")) << capture.All();
}

// Bank 0 on the console: the records stand in for the live bank, the command log for its commands.
class FMEConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    FMEHandler handler{0};
    FMESettings settings;
    FMEStatus status;
    Logged<FullBankCommands> commands;
    ConsoleProbe probe;
};

TEST_F(FMEConsole, routesAndReplies) {
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        std::vector<std::string> calls;
        std::function<bool(FMESettings&)> check;
    } cases[] = {
        {57, "FME", SYS_BAD_OPTION, "FME -e -8999", {}, nullptr},
        {57, "FME --qsettings --norecurse", SYS_OK, "FME -e +0000", {}, nullptr},
        {34, "KEYZ", SYS_OK, "KEYZ -e +0000", {"keyswap"}, nullptr},
        {26, "TRN --me 1 -t 2000", SYS_OK, "", {"me trans 0"}, nullptr},
        {26, "TRN -t 512", SYS_OK, "", {"me trans 512"}, nullptr},
        {26, "TRN", SYS_OK, "", {"me trans 0"}, nullptr},
        {26, "TRN --dead -t 100", SYS_OK, "", {"me dead 1"}, nullptr},
        {54, "KEY --key 2 -t 1", SYS_CMD_UNKNOWN, "KEY -e -9000", {}, nullptr},
        {54, "KEY -t 1", SYS_CMD_UNKNOWN, "KEY -e -9000", {}, nullptr},
        {54,
         "KEY --key 1 -t 1",
         SYS_OK,
         "KEY -e +0000",
         {},
         [](FMESettings& s) { return s.GetKeySettings(1)->GetType() == 1 && s.GetKeySettings(0)->GetType() == 0; }},
        {37,
         "KEYL --key 0 -g 5",
         SYS_OK,
         "KEYL -e +0000",
         {},
         [](FMESettings& s) { return s.GetKeySettings(0)->GetGain() == 5.0f; }},
        {38,
         "KEYSRC --key 1 --fill -x 7",
         SYS_OK,
         "KEYSRC -e +0000",
         {},
         [](FMESettings& s) { return s.GetKeySettings(1)->GetFillSrcSettings()->GetXPTInput() == 7; }},
        {36,
         "KEYC --key 0 --hue 90",
         SYS_OK,
         "KEYC -e +0000",
         {},
         [](FMESettings& s) { return s.GetKeySettings(0)->GetHue() == 90; }},
        {52,
         "ME --pos 100",
         SYS_OK,
         "ME -e +0000",
         {},
         [](FMESettings& s) { return s.GetMESettings()->GetTransPos() == 100; }},
        {24, "CLN -?", SYS_OK, "CLN -e +0000CLN -c 2\n", {}, nullptr},
        {61,
         "VIDCOL --output 1 --ihue 30",
         SYS_OK,
         "VIDCOL -e +0000",
         {},
         [](FMESettings& s) {
             // Output 1 of VIDCOL is the PST output, whereas bus 1 of BGSRC is the PGM source, so
             // the same number does not mean the same side in both commands.
             return s.GetMESettings()->GetPSTOutputSettings()->GetVideoColorSettings()->GetHue() == 30;
         }},
        {31,
         "BGSRC --bus 1 -x 9",
         SYS_OK,
         "BGSRC -e +0000",
         {},
         [](FMESettings& s) { return s.GetBGSettings()->GetPGMSrcSettings()->GetXPTInput() == 9; }},
        {53, "BG -x 9", SYS_BAD_OPTION, "", {}, nullptr},
        {56, "HME --qall", SYS_CMD_UNKNOWN, "HME -e -9000", {}, nullptr},
        {43, "DSK -m 1", SYS_CMD_UNKNOWN, "DSK -e -9000", {}, nullptr},
        {48, "FTB -t 5", SYS_CMD_UNKNOWN, "FTB -e -9000", {}, nullptr},
    };
    for (const auto& c : cases) {
        // Starts each line from default settings, so a check such as key 0 still having type 0 is
        // not disturbed by earlier lines.
        settings = FMESettings();
        commands.calls.clear();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(commands.calls, c.calls) << c.line;
        // Lines without a check of the settings pass here, since an empty function counts as
        // false.
        EXPECT_TRUE(!c.check || c.check(settings)) << c.line;
    }
}

// KEYZ puts the refusal into its reply, SYS_RANGE showing as -9994, while TRN sends nothing and
// leaves the code to its caller.
TEST_F(FMEConsole, refusalsAreRepliedOrReturnedAsTheyCame) {
    commands.Answer("keyswap", SYS_RANGE);
    EXPECT_EQ(Run(34, "KEYZ"), SYS_RANGE);
    EXPECT_EQ(probe.Sent(), "KEYZ -e -9994");
    commands.Answer("me dead", SYS_RANGE);
    EXPECT_EQ(Run(26, "TRN --dead"), SYS_RANGE);
    EXPECT_EQ(probe.Sent(), "");
}

TEST_F(FMEConsole, aQueryOfTheBankCarriesItsChildren) {
    // Gives the record its bank number, which the reply shows as FME Num 0.
    settings.Init(0);
    EXPECT_EQ(Run(57, "FME --qsettings"), SYS_OK);
    const std::string sent = probe.Sent();
    // Searching backwards from position 0 can only match at the very start, so this tests a
    // prefix. Console XML is indented by two spaces per level, unlike the text that Written
    // returns.
    EXPECT_EQ(sent.rfind("FME -e +0000<FME Num=\"0\">\n  <Key Num=\"0\">\n", 0), 0u) << sent;
    EXPECT_EQ(SectionsNamed(sent, kBankParts), (std::vector<std::string>{"FME 0", "Key 0", "Key 1", "BG 0", "ME 0"}));
}

TEST_F(FMEConsole, aMissingInterfaceGetsNoReply) {
    auto command = probe.Line(34, "KEYZ");
    // KEYZ itself only needs the commands, yet one missing status interface is enough to stop it
    // before the swap is called or a reply is sent.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &settings, &settings, &settings, &status, &status, nullptr),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessCmd(nullptr, &commands, &settings, &settings, &settings, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_TRUE(commands.calls.empty());
}

} // namespace
