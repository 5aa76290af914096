/*
 * Tests the downstream key as a parent of a keyer, two sources, a live and a saved input, and a
 * live and a saved video colour, with one mode of its own. XML messages and console lines enter at
 * the parent handler, which deals with its own part and passes the rest to the children. The tests
 * follow the values into the child records, the commands into a log, and the results and replies
 * back out. Much of the attention goes to order, to which result wins, and to keeping live and
 * saved children apart.
 */
#include "model/DSK.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/RefusingRecords.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(DSKRecords, newSettingsWriteTheModeAndEveryChildInChildOrder) {
    DSKSettings settings;
    DSKStatus status;
    EXPECT_EQ(Written(settings, status, XML_QUERY_SETTINGS, false),
              "<DSK Num=\"0\">\n<ExtCutFill>0</ExtCutFill>\n</DSK>\n");
    // Recursion adds the children in a fixed order, each saved one directly after its live
    // counterpart.
    EXPECT_EQ(Sections(Written(settings, status, XML_QUERY_SETTINGS, true)),
              (std::vector<std::string>{"DSK", "Key", "AlphaSrc", "FillSrc", "DSKInpt", "SvdDSKInpt", "VideoColor",
                                        "SvdVidCol"}));
    EXPECT_EQ(Sections(Written(settings, status, XML_QUERY_STATUS, true)),
              (std::vector<std::string>{"DSK", "Key", "DSKInpt", "SvdDSKInpt"}))
        << "the sources and video colours have no status";
    EXPECT_EQ(Written(settings, status, XML_QUERY_STATUS, false), "") << "no status field of its own";

    settings.UnSetAll();
    status.UnSetAll();
    EXPECT_FALSE(settings.AnythingSet());
    // Even a recursive query for everything writes no DSK section once parent and children are
    // unset.
    EXPECT_EQ(Written(settings, status, XML_QUERY_ALL, true), "");
}

TEST(DSKHandler, appliesSectionsAndWritesThemBack) {
    // Out of range modes become 0 with a report that names the tag, the value and the limits. Key
    // number 1 does not exist here, so its clip is dropped. In the DSKInpt row FreezeType is sent
    // first but written last, because the status fields go out ahead of the settings.
    const struct {
        const char* in;
        const char* out;
        const char* report; // what the store reports about a value it replaced, or ""
    } cases[] = {
        {"<ExtCutFill>1</ExtCutFill>", "<ExtCutFill>1</ExtCutFill>\n", ""},
        // The mode is read as the mode it is, though written as a byte.
        {"<ExtCutFill>5</ExtCutFill>", "<ExtCutFill>0</ExtCutFill>\n",
         "Error! GetINT32. Tag ExtCutFill Value 5 out of range 5. Set to 0. Min 0, Max 1"},
        {"<ExtCutFill>-1</ExtCutFill>", "<ExtCutFill>0</ExtCutFill>\n",
         "Error! GetINT32. Tag ExtCutFill Value -1 out of range -1. Set to 0. Min 0, Max 1"},
        {"<Key Num=\"0\"><Clip>12</Clip></Key>", "<Key Num=\"0\">\n<Clip>12.000000</Clip>\n</Key>\n", ""},
        {"<Key Num=\"1\"><Clip>12</Clip></Key>", "", ""},
        {"<DSKInpt Num=\"0\"><FreezeType>2</FreezeType><CutLock>1</CutLock></DSKInpt>",
         "<DSKInpt Num=\"0\">\n<CutLock>1</CutLock>\n<FreezeType>2</FreezeType>\n</DSKInpt>\n", ""},
        {"<SvdDSKInpt Num=\"0\"><FrameSyncMode>1</FrameSyncMode></SvdDSKInpt>",
         "<SvdDSKInpt Num=\"0\">\n<FrameSyncMode>1</FrameSyncMode>\n</SvdDSKInpt>\n", ""},
        {"<VideoColor Num=\"0\"><Hue>-20</Hue></VideoColor>", "<VideoColor Num=\"0\">\n<Hue>-20</Hue>\n</VideoColor>\n",
         ""},
        {"<SvdVidCol Num=\"0\"><Sat>110</Sat></SvdVidCol>", "<SvdVidCol Num=\"0\">\n<Sat>110</Sat>\n</SvdVidCol>\n",
         ""},
    };
    for (const auto& c : cases) {
        DSKHandler handler;
        DSKSettings settings;
        DSKStatus status;
        // Defaults would otherwise fill the text with fields that the message never mentioned.
        settings.UnSetAll();
        status.UnSetAll();
        auto in = ParseStore(std::string("<DSK Num=\"0\">") + c.in + "</DSK>");
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << c.in;
        // An empty expectation means that the DSK section itself must be absent, not merely empty.
        const std::string written = *c.out ? std::string("<DSK Num=\"0\">\n") + c.out + "</DSK>\n" : "";
        EXPECT_EQ(Written(settings, status, XML_QUERY_ALL, true), written) << c.in;
        if (*c.report == '\0')
            EXPECT_TRUE(capture.Messages().empty()) << c.in << capture.All();
        else
            EXPECT_TRUE(capture.Contains(c.report)) << c.in << capture.All();
    }
}

// A downstream key that refuses its own mode and hands out a keyer that refuses the chroma-key mode as a failure.
class RefusingDSK : public DSKSettings {
public:
    // The two refusals use different codes, SYS_FAILURE for the keyer and SYS_RANGE for the mode,
    // so the result tells which one got through.
    RefusingDSK() { key.refusal = SYS_FAILURE; }
    int SetExtCutFillMode(Mode) override { return SYS_RANGE; }
    KeySetIF* GetKeySetIF() override { return &key; }
    RefusingKey key;
};

TEST(DSKHandler, onlyTheChildrenDecideTheResult) {
    // The mode's SYS_RANGE is dropped and the first row gives SYS_OK, while the keyer's
    // SYS_FAILURE is returned. A message without a DSK section is no error either.
    const struct {
        const char* in;
        int result;
    } cases[] = {
        {"<DSK Num=\"0\"><ExtCutFill>1</ExtCutFill></DSK>", SYS_OK},
        {"<DSK Num=\"0\"><Key Num=\"0\"><ChrMode>1</ChrMode></Key></DSK>", SYS_FAILURE},
        {"<HME Num=\"0\"/>", SYS_OK},
    };
    for (const auto& c : cases) {
        DSKHandler handler;
        RefusingDSK settings;
        auto in = ParseStore(c.in);
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, nullptr), c.result) << c.in;
    }
    DSKHandler handler;
    auto in = ParseStore("<DSK Num=\"0\"/>");
    // Status may be null when settings are given, as in the loop above, but with both missing the
    // handler refuses. The input handler accepts that same case.
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// The trace comes first, also for a message that is refused or that does not hold the section.
TEST(DSKHandler, aMessageIsTracedBeforeAnythingIsTested) {
    // The trace text must appear in all three rows: refused for missing interfaces, section not
    // found, and normally applied.
    const struct {
        const char* in;
        bool interfaces;
        int result;
    } cases[] = {
        {"<DSK Num=\"0\"/>", false, SYS_NULL_ARGUMENT},
        {"<HME Num=\"0\"/>", true, SYS_OK},
        {"<DSK Num=\"0\"><ExtCutFill>1</ExtCutFill></DSK>", true, SYS_OK},
    };
    for (const auto& c : cases) {
        DSKHandler handler;
        handler.DebugMode(100, "DSK:", false);
        DSKSettings settings;
        auto in = ParseStore(c.in);
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, c.interfaces ? &settings : nullptr, nullptr), c.result) << c.in;
        EXPECT_TRUE(capture.Contains("[DSK:]DSKHandler::ProcessXMLSettings")) << c.in << capture.All();
    }
}

TEST(DSKHandler, commandsRunInOrderAndSkipTheSavedChildren) {
    DSKHandler handler;
    Logged<DSKCommands> log;
    // Only save is made to fail. The later commands still run, and its SYS_RANGE is what comes
    // back at the end.
    log.Answer("save", SYS_RANGE);
    // The message holds the commands in the order reset, recall, save, with the saved input ahead
    // of the live one and the key last. The log shows the handler's order instead, with the
    // parent's commands before those of the children. Two Lock elements give a single "input
    // lock", as the saved input is not asked.
    auto in = ParseStore("<DSK Num=\"0\"><Reset/><Recall/><Save/>"
                         "<SvdDSKInpt Num=\"0\"><Lock/></SvdDSKInpt><DSKInpt Num=\"0\"><Lock/></DSKInpt>"
                         "<Key Num=\"0\"><Cut/></Key></DSK>");
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &log), SYS_RANGE);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"save", "recall", "reset", "key cut", "input lock"}));
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

TEST(DSKHandler, aStatusQueryAnswersEveryChildIncludingTheSavedInput) {
    DSKHandler handler;
    DSKSettings settings;
    DSKStatus status;
    // Marks the saved input alone, so FillLock 1 in the reply must come from that record and not
    // from the live input.
    status.GetSavedDSKInputSetStatusIF()->SetFillLockedToFrame(1);
    // The request is empty, so the query type passed as the last argument decides what is
    // answered.
    auto in = EmptyStore();
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_STATUS), SYS_OK);
    const std::string text = Text(*out);
    EXPECT_EQ(Sections(text), (std::vector<std::string>{"DSK", "Key", "DSKInpt", "SvdDSKInpt"}));
    EXPECT_NE(text.find("<SvdDSKInpt Num=\"0\">\n<CutSyncDet>0</CutSyncDet>\n<CutLock>0</CutLock>\n"
                        "<CutNtvMtch>0</CutNtvMtch>\n<CutMinDlyCap>0</CutMinDlyCap>\n<FillSyncDet>0</FillSyncDet>\n"
                        "<FillLock>1</FillLock>"),
              std::string::npos)
        << text;
    // The mode is a setting and has no place in a status reply.
    EXPECT_EQ(text.find("ExtCutFill"), std::string::npos) << text;
}

TEST(DSKSettings, callIFCopiesTheModeAndEveryChild) {
    DSKSettings source;
    // With the rest unset on both sides, the text shows that CallIF passes on only fields that are
    // set: one in the parent, one in the keyer and one in the saved input. Defaults copied along
    // with them would appear as extra lines.
    source.UnSetAll();
    source.SetExtCutFillMode(MODE_ON);
    source.GetSavedDSKInputSetIF()->SetFreezeType(static_cast<eFreezeType>(2));
    source.GetKeySetIF()->SetGain(3.0f);
    DSKSettings target;
    target.UnSetAll();
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    auto out = EmptyStore();
    target.ToXML(*out, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*out), "<DSK Num=\"0\">\n<ExtCutFill>1</ExtCutFill>\n<Key Num=\"0\">\n<Gain>3.000000</Gain>\n"
                          "</Key>\n<SvdDSKInpt Num=\"0\">\n<FreezeType>2</FreezeType>\n</SvdDSKInpt>\n</DSK>\n");
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

TEST(DSKRecords, debugTagsNameTheChildren) {
    DSKHandler handler;
    DSKSettings settings;
    handler.DebugMode(100, "HME:DSK:", false);
    // Each child adds its own ending to the parent's prefix. The handler and the settings are
    // given the prefix separately.
    settings.DebugMode(100, "HME:DSK:", false);
    EXPECT_EQ(settings.GetKeySettings()->GetDebugTag(), "HME:DSK:Key");
    // The cast depends on the saved input behind this interface being a DSKInputSettings record,
    // since the tag is read from the record and not from the interface.
    EXPECT_EQ(static_cast<DSKInputSettings*>(settings.GetSavedDSKInputSetIF())->GetDebugTag(), "HME:DSK:SVDIPT");
    EXPECT_EQ(settings.GetSavedExtFillVideoColorSettings()->GetDebugTag(), "HME:DSK:svidcol");
}

// The records stand in for the live downstream key, with the command log for its commands.
class DSKConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    DSKHandler handler;
    DSKSettings settings;
    DSKStatus status;
    Logged<DSKCommands> commands;
    ConsoleProbe probe;
};

TEST_F(DSKConsole, routesAndReplies) {
    // The command number selects the route: 43 is handled by the key itself, 54, 37 and 38 reach
    // the keyer, 61 the video colour and 83 an input. Numbers 44, 45 and 53 are refused with
    // -9000. In the --qsettings row the query is answered and -m 1 on the same line is not
    // applied, so the mode remains off.
    const struct {
        int number;
        const char* line;
        const char* reply;
        std::vector<std::string> calls;
        std::function<bool(DSKSettings&)> check;
    } cases[] = {
        {43,
         "DSK --save -m 1",
         "DSK -e +0000",
         {"save"},
         [](DSKSettings& s) { return s.GetExtCutFillMode() == MODE_ON; }},
        {43, "DSK --recall --reset", "DSK -e +0000", {"recall", "reset"}, nullptr},
        {43, "DSK -m 2", "DSK -e -8999", {}, [](DSKSettings& s) { return s.GetExtCutFillMode() == MODE_OFF; }},
        {43, "DSK", "DSK -e -8999", {}, nullptr},
        {43,
         "DSK --qsettings --norecurse -m 1",
         "DSK -e +0000<DSK Num=\"0\">\n  <ExtCutFill>0</ExtCutFill>\n</DSK>\n",
         {},
         [](DSKSettings& s) { return s.GetExtCutFillMode() == MODE_OFF; }},
        {54,
         "KEY -t 1",
         "KEY -e +0000",
         {},
         [](DSKSettings& s) { return s.GetKeySettings()->GetType() == KEY_LINEAR; }},
        {37, "KEYL -g 5", "KEYL -e +0000", {}, [](DSKSettings& s) { return s.GetKeySettings()->GetGain() == 5.0f; }},
        {38,
         "KEYSRC --fill -x 7",
         "KEYSRC -e +0000",
         {},
         [](DSKSettings& s) { return s.GetKeySettings()->GetFillSrcSettings()->GetXPTInput() == 7; }},
        {61,
         "VIDCOL --dsk --ihue 30",
         "VIDCOL -e +0000",
         {},
         [](DSKSettings& s) {
             // The option --dsk picks the live colour, and the saved one must keep hue 0.
             return s.GetExtFillVideoColorSettings()->GetHue() == 30 &&
                    s.GetSavedExtFillVideoColorSettings()->GetHue() == 0;
         }},
        {83,
         "DSKINPUT --framesync 1 --freezemode 1",
         "DSKINPUT -e +0000",
         {"input freeze 1"},
         [](DSKSettings& s) {
             // Without --saved the live input changes and the freeze goes out as a command. The
             // saved input keeps its default of 2.
             return s.GetDSKInputSettings()->GetFrameSyncMode() == 1 &&
                    s.GetSavedDSKInputGetIF()->GetFrameSyncMode() == 2;
         }},
        {83,
         "DSKINPUT --saved --framesync 0 --freezemode 1",
         "DSKINPUT -e +0000",
         {},
         [](DSKSettings& s) {
             // With --saved the roles swap: the live input stays at 2, and no freeze command is
             // logged although the reply reports success.
             return s.GetDSKInputSettings()->GetFrameSyncMode() == 2 &&
                    s.GetSavedDSKInputGetIF()->GetFrameSyncMode() == 0;
         }},
        {44, "DSKC -m 1", "DSKC -e -9000", {}, nullptr},
        {45, "DSKL -g 1", "DSKL -e -9000", {}, nullptr},
        {53, "BG --qall", "BG -e -9000", {}, nullptr},
    };
    for (const auto& c : cases) {
        // Each row starts from new settings, so a value set by one line cannot satisfy the check
        // of the next.
        settings = DSKSettings();
        commands.calls.clear();
        Run(c.number, c.line);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(commands.calls, c.calls) << c.line;
        // Rows with a null check depend on the reply and the logged calls alone.
        EXPECT_TRUE(!c.check || c.check(settings)) << c.line;
    }
}

TEST_F(DSKConsole, theLastOptionCarriedOutDecidesTheReply) {
    commands.Answer("save", SYS_RANGE);
    EXPECT_EQ(Run(43, "DSK --save"), SYS_RANGE);
    EXPECT_EQ(probe.Sent(), "DSK -e -9994");
    // The save is still refused, but setting the mode succeeds afterwards and overwrites its
    // result. XML commands behave differently, as there the failed save is kept.
    EXPECT_EQ(Run(43, "DSK --save -m 1"), SYS_OK) << "the mode is set after the save";
}

TEST_F(DSKConsole, aMissingInterfaceGetsNoReply) {
    auto command = probe.Line(43, "DSK -m 1");
    // One missing status interface stops the command before the mode is touched, and not even an
    // error reply is sent.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &settings, &settings, &settings, &status, nullptr, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(settings.GetExtCutFillMode(), MODE_OFF);
}

} // namespace
