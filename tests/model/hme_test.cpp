/*
 * Checks how HME settings and status travel between records, XML and console. A message goes
 * through ParseStore into HMEHandler, which fills the two records, and Written turns them back
 * into text, so most expectations compare text. Because a record writes just its flagged fields,
 * the fixtures' starting state decides what may appear: HalfBank clears the flags first, while the
 * console table starts from fresh defaults. Two orders must be kept apart: the records write BG
 * before DSK, whereas the handler visits DSK before BG. Console cases run a numbered line through
 * ConsoleProbe and compare result, reply, logged commands and settings.
 */
#include "model/HME.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// "Name Num" of every opening tag of a text whose name is among the bank's parts, in order.
std::vector<std::string> Parts(const std::string& text) {
    // Nested sections with other names, such as Key or PSTSrc, drop out of the list, so a
    // comparison pins the order of these five alone.
    return SectionsNamed(text, {"HME", "ME", "FTB", "BG", "DSK"});
}

TEST(HMERecords, theBankPositionIsWrittenOnlyOnceSomethingFlagsIt) {
    HMESettings settings;
    HMEStatus status;
    const std::string fresh = Written(settings, XML_QUERY_SETTINGS, true);
    // The children of a fresh record hold flagged defaults, so a recursive write opens all five
    // sections although the bank has no flagged field of its own.
    EXPECT_EQ(Parts(fresh), (std::vector<std::string>{"HME 0", "ME 0", "FTB 0", "BG 0", "DSK 0"}));
    // ME opening directly after HME shows that no TransPos stands between them; rfind with
    // position 0 matches at the very start of the text or not at all.
    EXPECT_EQ(fresh.rfind("<HME Num=\"0\">\n<ME Num=\"0\">\n", 0), 0u) << "nothing assigns the bank's own position";
    // Without recursion the children cannot contribute, and with the bank's own field unflagged
    // not even the HME tag is written.
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false), "");
    // A fresh status has something flagged below DSK, while ME, FTB and BG are absent from the
    // list.
    EXPECT_EQ(Parts(Written(status, XML_QUERY_STATUS, true)), (std::vector<std::string>{"HME 0", "DSK 0"}));

    settings.UnSetAll();
    EXPECT_FALSE(settings.AnythingSet());
    // With the children cleared as well, even a recursive query for everything yields an empty
    // string instead of an empty section.
    EXPECT_EQ(Written(settings, XML_QUERY_ALL, true), "");
    settings.SetAll();
    EXPECT_TRUE(settings.AnythingSet());
    // SetAll raises the flag without supplying a value, so the position appears as 0.
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false), "<HME Num=\"0\">\n<TransPos>0</TransPos>\n</HME>\n");
}

// Both records start with their flags cleared, so whatever is written later was flagged by the
// step under test and not by a default.
class HalfBank : public testing::Test {
protected:
    void SetUp() override {
        settings.UnSetAll();
        status.UnSetAll();
    }

    HMEHandler handler;
    HMESettings settings;
    HMEStatus status;
};

TEST_F(HalfBank, aSectionWithEveryChildIsAppliedAndWrittenBackUnchanged) {
    const struct {
        const char* message;
        eXMLQueryType query;
    } cases[] = {
        {"<HME Num=\"0\">\n"
         "<ME Num=\"0\">\n<TransPos>2048</TransPos>\n<WipeType>3</WipeType>\n</ME>\n"
         "<FTB Num=\"0\">\n<TransTime>45</TransTime>\n<TransCurve>2</TransCurve>\n</FTB>\n"
         "<BG Num=\"0\">\n<PVWBtn>3</PVWBtn>\n<PSTSrc Num=\"0\">\n<XPTInput>4</XPTInput>\n</PSTSrc>\n</BG>\n"
         "<DSK Num=\"0\">\n<ExtCutFill>1</ExtCutFill>\n<Key Num=\"0\">\n<Gain>2.000000</Gain>\n</Key>\n"
         "<DSKInpt Num=\"0\">\n<FreezeType>2</FreezeType>\n</DSKInpt>\n</DSK>\n"
         "</HME>\n",
         XML_QUERY_SETTINGS},
        {"<HME Num=\"0\">\n"
         "<ME Num=\"0\">\n<AutoTransIP>1</AutoTransIP>\n</ME>\n"
         "<FTB Num=\"0\">\n<AutoTransIP>1</AutoTransIP>\n</FTB>\n"
         "<DSK Num=\"0\">\n<Key Num=\"0\">\n<IgnoreME>1</IgnoreME>\n</Key>\n"
         "<DSKInpt Num=\"0\">\n<CutLock>1</CutLock>\n</DSKInpt>\n</DSK>\n"
         "</HME>\n",
         XML_QUERY_STATUS},
    };
    for (const auto& c : cases) {
        // The records are shared by the two messages. Without this second reset, the settings
        // flagged by the first message would show up in the joined text of the second.
        SetUp();
        auto in = ParseStore(c.message);
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
        // Joining the two writes also proves the split: a message of settings must leave the
        // status text empty, and a message of status the settings text, or the sum would be longer
        // than the input.
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true) + Written(status, XML_QUERY_STATUS, true), c.message);
    }
}

TEST_F(HalfBank, theSectionsOwnPositionIsNeverRead) {
    auto in = ParseStore("<HME Num=\"0\"><TransPos>7</TransPos></HME>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    EXPECT_FALSE(settings.AnythingSet());
    // Raising the flags by hand exposes the stored value. It is 0 and not 7, so the position was
    // not kept silently behind a cleared flag either.
    settings.SetAll();
    EXPECT_NE(Written(settings, XML_QUERY_SETTINGS, true).find("<TransPos>0</TransPos>"), std::string::npos);

    // The FTB section sits under FME here, so the handler finds no section of its own. It still
    // answers SYS_OK, and the time stays at its default 30 instead of 5.
    auto elsewhere = ParseStore("<FME Num=\"0\"><FTB Num=\"0\"><TransTime>5</TransTime></FTB></FME>");
    EXPECT_EQ(handler.ProcessXMLSettings(*elsewhere, &settings, &status), SYS_OK);
    EXPECT_EQ(settings.GetFTBGetIF()->GetTransTime(), 30);
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

TEST_F(HalfBank, theHandlerVisitsTheDownstreamKeyBeforeTheBackground) {
    // The children extend this prefix with their own tags, which is what lets the captured traces
    // tell who was visited and when.
    handler.DebugMode(100, "HME:", false);
    // The message lists BG, DSK, FTB, ME, yet the traces come as ME, FTB, DSK, BG. The handler's
    // own order decides, not that of the elements.
    auto in = ParseStore("<HME Num=\"0\"><BG Num=\"0\"/><DSK Num=\"0\"/><FTB Num=\"0\"/>"
                         "<ME Num=\"0\"><PGMOutput Num=\"0\"/></ME></HME>");
    MessageCapture capture;
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    const std::string all = capture.All();
    const std::vector<std::string> traces{
        "[HME:]HMEHandler::ProcessXMLSettings", "[HME:ME:PGM:]OutputHandler::ProcessXMLSettings",
        "[HME:FTB]FTBHandler::ProcessXMLSettings", "[HME:DSK:]DSKHandler::ProcessXMLSettings",
        "[HME:BG:]BGHandler::ProcessXMLSettings"};
    for (size_t i = 0; i < traces.size(); ++i) {
        // This must stop the test: find returns npos for an absent trace, the largest value, and
        // the comparison below would then pass for a trace that was not there.
        ASSERT_NE(all.find(traces[i]), std::string::npos) << traces[i] << "\n" << all;
        if (i > 0) {
            EXPECT_LT(all.find(traces[i - 1]), all.find(traces[i])) << traces[i] << "\n" << all;
        }
    }

    HMESettings fresh;
    auto query = ParseStore("<HME Num=\"0\"><Query>2</Query><Recursive>1</Recursive></HME>");
    auto out = EmptyStore();
    // XML_QUERY_AS_ASKED leaves kind and depth to the message. A query through the handler follows
    // the visiting order, so DSK precedes BG, the reverse of what the record writes by itself.
    EXPECT_EQ(handler.ProcessXMLQuery(*query, *out, &fresh, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(Parts(Text(*out)), (std::vector<std::string>{"HME 0", "ME 0", "FTB 0", "DSK 0", "BG 0"}));
}

TEST(HMERecords, debugTagsNameTheChildren) {
    HMESettings settings;
    HMEStatus status;
    // The call on the bank retags its children too. The endings differ, "HME:ME:" with a final
    // colon and "HME:FTB" without, and the comparisons depend on it.
    settings.DebugMode(100, "HME:", false);
    status.DebugMode(100, "HME:", false);
    EXPECT_EQ(settings.GetMESettings()->GetDebugTag(), "HME:ME:");
    EXPECT_EQ(settings.GetFTBSettings()->GetDebugTag(), "HME:FTB");
    EXPECT_EQ(settings.GetBGSettings()->GetDebugTag(), "HME:BG:");
    EXPECT_EQ(settings.GetDSKSettings()->GetKeySettings()->GetDebugTag(), "HME:DSK:Key");
    EXPECT_EQ(status.GetFTBStatus()->GetDebugTag(), "HME:FTB");
}

TEST(HMERecords, copiesCarryTheChildrenButNeverTheBankPosition) {
    HMESettings source;
    // The bank's position is flagged here as well, so its absence from the copy below comes from
    // CallIF and not from a missing flag.
    source.SetAll();
    source.GetFTBSetIF()->SetTransTime(45);
    HMESettings target;
    target.UnSetAll();
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    const std::string copied = Written(target, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(copied.find("<HME Num=\"0\">\n<ME Num=\"0\">\n"), 0u) << copied;
    EXPECT_EQ(Parts(copied), (std::vector<std::string>{"HME 0", "ME 0", "FTB 0", "BG 0", "DSK 0"}));
    EXPECT_EQ(target.GetFTBGetIF()->GetTransTime(), 45);

    // current equals source except for the fade time, 30 against 45. DiffAndCallIF therefore
    // passes on the single value 45, though source has its other fields flagged too.
    HMESettings current = source;
    current.GetFTBSetIF()->SetTransTime(30);
    target.UnSetAll();
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_EQ(Written(target, XML_QUERY_SETTINGS, true),
              "<HME Num=\"0\">\n<FTB Num=\"0\">\n<TransTime>45</TransTime>\n</FTB>\n</HME>\n");
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
}

TEST_F(HalfBank, commandsReachTheChildrenInHandlerOrder) {
    Logged<HalfBankCommands> commands;
    // The message names DSK first and ME last, but the log reads ME, FTB, DSK, key. Within DSK its
    // own save comes before the cut of its key.
    auto in = ParseStore("<HME Num=\"0\"><DSK Num=\"0\"><Save/><Key Num=\"0\"><Cut/></Key></DSK>"
                         "<FTB Num=\"0\"><AutoTrans/></FTB><ME Num=\"0\"><Cut/></ME></HME>");
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &commands), SYS_OK);
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"me cut", "ftb auto", "dsk save", "key cut"}));
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

// The half bank on the console, as the card hands it "DSK", "FTB", "HME", "DSKINPUT" and every bank word with
// "--me 0": the records stand in for the live bank, the command log for its commands.
class HMEConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    HMEHandler handler;
    HMESettings settings;
    HMEStatus status;
    Logged<HalfBankCommands> commands;
    ConsoleProbe probe;
};

TEST_F(HMEConsole, routesAndReplies) {
    // An empty reply means that nothing was sent, and a null check that the settings are not
    // looked at. In the TRN rows a position of 2000 reaches the command as 0 while 512 passes
    // unchanged, and with --dead the -t 100 leads to no position command: the log holds just "me
    // dead 1".
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        std::vector<std::string> calls;
        std::function<bool(HMESettings&)> check;
    } cases[] = {
        {26, "TRN --me 0 -t 2000", SYS_OK, "", {"me trans 0"}, nullptr},
        {26, "TRN --me 0 -t 512", SYS_OK, "", {"me trans 512"}, nullptr},
        {26, "TRN --me 0 --dead -t 100", SYS_OK, "", {"me dead 1"}, nullptr},
        {54,
         "KEY --me 0 -t 1",
         SYS_OK,
         "KEY -e +0000",
         {},
         [](HMESettings& s) { return s.GetDSKSettings()->GetKeySettings()->GetType() == 1; }},
        {36,
         "KEYC --me 0 --hue 90",
         SYS_OK,
         "KEYC -e +0000",
         {},
         [](HMESettings& s) { return s.GetDSKSettings()->GetKeySettings()->GetHue() == 90; }},
        {38,
         "KEYSRC --me 0 --alpha -x 3",
         SYS_OK,
         "KEYSRC -e +0000",
         {},
         [](HMESettings& s) {
             return s.GetDSKSettings()->GetKeySettings()->GetAlphaSrcSettings()->GetXPTInput() == 3;
         }},
        {34, "KEYZ --me 0", SYS_CMD_UNKNOWN, "KEYZ -e -9000", {}, nullptr},
        {57, "FME --me 0 --qall", SYS_CMD_UNKNOWN, "FME -e -9000", {}, nullptr},
        {61, "VIDCOL --me 0 --ihue 30", SYS_BAD_OPTION, "VIDCOL -e -8999", {}, nullptr},
        {61,
         "VIDCOL --dsk --ihue 30",
         SYS_OK,
         "VIDCOL -e +0000",
         {},
         [](HMESettings& s) {
             // --dsk selects the external fill's colour corrector. The clean output's hue must
             // stay 0, which shows that the line reached one corrector and not both. With neither
             // --dsk nor --output, the row above is refused.
             return s.GetDSKSettings()->GetExtFillVideoColorSettings()->GetHue() == 30 &&
                    s.GetMESettings()->GetCLNOutputSettings()->GetVideoColorSettings()->GetHue() == 0;
         }},
        {61,
         "VIDCOL --me 0 --output 2 --ihue 30",
         SYS_OK,
         "VIDCOL -e +0000",
         {},
         [](HMESettings& s) {
             // The mirror case: --output 2 leads to the clean output's corrector and leaves the
             // external fill at 0.
             return s.GetDSKSettings()->GetExtFillVideoColorSettings()->GetHue() == 0 &&
                    s.GetMESettings()->GetCLNOutputSettings()->GetVideoColorSettings()->GetHue() == 30;
         }},
        {56, "HME", SYS_BAD_OPTION, "HME -e -8999", {}, nullptr},
        {56, "HME --qsettings --norecurse", SYS_OK, "HME -e +0000", {}, nullptr},
        {48,
         "FTB -t 45 -c 2",
         SYS_OK,
         "",
         {},
         [](HMESettings& s) {
             // The two FTB rows that set a time send no reply, accepted or refused, so the result
             // code and the record are the evidence. The refused 1000 in the next row leaves the
             // default 30.
             return s.GetFTBGetIF()->GetTransTime() == 45 && s.GetFTBGetIF()->GetTransCurve() == TRANS_CURVE_LOG;
         }},
        {48,
         "FTB -t 1000",
         SYS_BAD_OPTION,
         "",
         {},
         [](HMESettings& s) { return s.GetFTBGetIF()->GetTransTime() == 30; }},
        {48, "FTB -?", SYS_OK, "FTB -e +0000FTB -t 30\n", {}, nullptr},
        {43,
         "DSK --save -m 1",
         SYS_OK,
         "DSK -e +0000",
         {"dsk save"},
         [](HMESettings& s) { return s.GetDSKGetIF()->GetExtCutFillMode() == MODE_ON; }},
        {83, "DSKINPUT --freezemode 1", SYS_OK, "DSKINPUT -e +0000", {"input freeze 1"}, nullptr},
        {52,
         "ME --me 0 --pos 100",
         SYS_OK,
         "ME -e +0000",
         {},
         [](HMESettings& s) { return s.GetMESettings()->GetTransPos() == 100; }},
        {24, "CLN --me 0 -?", SYS_OK, "CLN -e +0000CLN -c 2\n", {}, nullptr},
        {31,
         "BGSRC --me 0 --bus 0 -x 4",
         SYS_OK,
         "BGSRC -e +0000",
         {},
         [](HMESettings& s) { return s.GetBGSettings()->GetPSTSrcSettings()->GetXPTInput() == 4; }},
        {53, "BG --me 0", SYS_BAD_OPTION, "", {}, nullptr},
        {55, "MECARD --qall", SYS_CMD_UNKNOWN, "MECARD -e -9000", {}, nullptr},
    };
    for (const auto& c : cases) {
        // A fresh record, not a cleared one, since several checks rely on defaults, such as a fade
        // time of 30 or a hue of 0 in the corrector that was not addressed.
        settings = HMESettings();
        commands.calls.clear();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(commands.calls, c.calls) << c.line;
        // A null check makes an empty std::function, which tests as false, so the condition is met
        // without calling it; calling an empty one would throw.
        EXPECT_TRUE(!c.check || c.check(settings)) << c.line;
    }
}

TEST_F(HMEConsole, aRefusedDeadBarIsReturnedWithoutAnAnswer) {
    // The command is made to fail, and its code must come back from Run unchanged while the
    // console stays silent.
    commands.Answer("me dead", SYS_RANGE);
    EXPECT_EQ(Run(26, "TRN --me 0 --dead"), SYS_RANGE);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(handler.HandleTRN(nullptr, &commands), SYS_NULL_ARGUMENT);
}

TEST_F(HMEConsole, aMissingInterfaceGetsNoReply) {
    auto command = probe.Line(43, "DSK -m 1");
    // One missing pointer is enough for a refusal, first the command interface, then one of the
    // three status pointers. The command object is owned by this test and serves both calls.
    EXPECT_EQ(handler.ProcessCmd(command.get(), nullptr, &settings, &settings, &settings, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &settings, &settings, &settings, &status, nullptr, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    // The option -m 1 would have switched the mode on, so MODE_OFF shows that the pointers are
    // checked before an option is applied.
    EXPECT_EQ(settings.GetDSKGetIF()->GetExtCutFillMode(), MODE_OFF);
}

} // namespace
