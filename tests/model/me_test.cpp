/*
 * Exercises the ME settings and status records and the handler that fills them from XML sections,
 * commands, queries and console lines. Each field has a flag that its setter raises, and writing
 * prints flagged fields only, so a test that clears the flags first can read the written text as
 * the list of what was touched. Where the order of calls matters, a recorder that implements the
 * settings, status and command interfaces takes the records' place. One fixture wraps a section in
 * its surrounding XML and hands it to the handler; a second builds on it to run console lines and
 * look at the replies.
 */
#include "model/DVECard.h"
#include "model/Key.h"
#include "model/ME.h"
#include "model/VideoFormat.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MeEnables = MESettings::tag_eMEEnables;

// Everything a fresh record writes, in writing order.
const char* const kDefaultSettings = "<ME Num=\"0\">\n<TransPos>0</TransPos>\n<CleanOut>2</CleanOut>\n"
                                     "<TransCurve>0</TransCurve>\n<TransTime>30</TransTime>\n<TransType>0</TransType>\n"
                                     "<WipeType>0</WipeType>\n<WipeDir>0</WipeDir>\n<WipeEdgeType>1</WipeEdgeType>\n"
                                     "<WipeEdgeWidth>100</WipeEdgeWidth>\n<HPos>960</HPos>\n<Vpos>540</Vpos>\n"
                                     "<AR>0</AR>\n<CstmAR>1.778000</CstmAR>\n</ME>\n";

// A live object stand-in that logs the calls it receives; its children are plain records, and it has no child
// command interfaces.
class MeRecorder : public MESetIF, public MESetStatusIF, public MECmdIF {
public:
    int SetTransPos(unsigned short v) override { return Log("TransPos", v); }
    int SetCLNOut(eCLNOut v) override { return Log("CLNOut", v); }
    int SetTransCurve(TransCurve v) override { return Log("TransCurve", v); }
    int SetTransTime(unsigned short v) override { return Log("TransTime", v); }
    int SetTransType(TransType v) override { return Log("TransType", v); }
    int SetWipeType(WipeType v) override { return Log("WipeType", v); }
    int SetWipeEdgeType(WipeEdgeType v) override { return Log("WipeEdgeType", v); }
    int SetWipeEdgeWidth(unsigned short v) override { return Log("WipeEdgeWidth", v); }
    int SetWipeDirection(WipeDirection v) override { return Log("WipeDirection", v); }
    int SetWipeHPos(int v) override { return Log("WipeHPos", v); }
    int SetWipeVPos(int v) override { return Log("WipeVPos", v); }
    int SetWipeAspectRatioType(eAspectRatio v) override { return Log("AR", v); }
    // The log holds integers, so the ratio is scaled by ten and truncated: 1.778 is logged as 17
    // and 2 as 20. Two ratios that differ only past the first decimal look the same in the log.
    int SetWipeCustomAspectRatio(float v) override { return Log("CstmAR", static_cast<int>(v * 10)); }
    ColorSetIF* GetWipeEdgeColorSetIF() override { return &colour; }
    OutputSetIF* GetPGMOutputSetIF() override { return &outputs[0]; }
    OutputSetIF* GetPSTOutputSetIF() override { return &outputs[1]; }
    OutputSetIF* GetCLNOutputSetIF() override { return &outputs[2]; }

    int SetTransInProgress(unsigned char v) override { return Log("TransIP", v); }
    int SetAutoTransInProgress(unsigned char v) override { return Log("AutoTransIP", v); }
    int SetTBarDead(unsigned char v) override { return Log("TBarDead", v); }
    ColorSetStatusIF* GetWipeEdgeColorSetStatusIF() override { return &colourStatus; }
    OutputSetStatusIF* GetPGMOutputSetStatusIF() override { return &outputStatus[0]; }
    OutputSetStatusIF* GetPSTOutputSetStatusIF() override { return &outputStatus[1]; }
    OutputSetStatusIF* GetCLNOutputSetStatusIF() override { return &outputStatus[2]; }

    int AutoTrans() override { return Log("AutoTrans", 0); }
    int Trans(unsigned short v) override { return Log("Trans", v); }
    int Cut() override { return Log("Cut", 0); }
    // The command interface and the status interface both declare a SetTBarDead, told apart only
    // by bool against unsigned char. The different log name shows which of the two the handler
    // reached.
    int SetTBarDead(bool v) override { return Log("TransDead", v); }
    // With no child command interfaces, ProcessXMLCommand ends in SYS_NULL_ARGUMENT for this
    // recorder even when its own commands ran, which commandsRunInTheirOrder relies on.
    ColorCmdIF* GetWipeEdgeColorCmdIF() override { return nullptr; }
    OutputCmdIF* GetPGMOutputCmdIF() override { return nullptr; }
    OutputCmdIF* GetPSTOutputCmdIF() override { return nullptr; }
    OutputCmdIF* GetCLNOutputCmdIF() override { return nullptr; }

    std::vector<std::string> calls;
    ColorSettings colour;
    ColorStatus colourStatus;
    // The positions are fixed as PGM, PST, CLN, and the getters above index by them; the status
    // array below must keep the same order.
    OutputSettings outputs[3] = {{0, DL_PGMOutput}, {0, DL_PSTOutput}, {0, DL_CLNOutput}};
    OutputStatus outputStatus[3] = {{0, DL_PGMOutput}, {0, DL_PSTOutput}, {0, DL_CLNOutput}};

private:
    // Answers SYS_OK for every call, so a failure code seen in a test comes from the handler or
    // from a missing interface, not from a refused value. Enum arguments convert to int and are
    // logged as their number.
    int Log(const char* name, int value) {
        calls.push_back(std::string(name) + " " + std::to_string(value));
        return SYS_OK;
    }
};

TEST(MESettings, newRecordWritesEveryDefaultAndTheStatusNothing) {
    MESettings settings;
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false), kDefaultSettings);
    EXPECT_EQ(Written(settings, XML_QUERY_STATUS, false), "");
    EXPECT_EQ(settings.GetMaxWipeEdgeWidth(), 2048);

    // TBarDead starts at 1 without a flag, so the value can be read but is not written. Setting it
    // to 0 raises the flag, and from then on a status query prints it while a settings query still
    // prints nothing.
    MEStatus status;
    EXPECT_EQ(status.GetTBarDead(), 1);
    EXPECT_FALSE(status.AnythingSet()) << "the status flags start clear";
    EXPECT_EQ(Written(status, XML_QUERY_ALL, false), "");
    status.SetTBarDead(0);
    EXPECT_EQ(Written(status, XML_QUERY_STATUS, false), "<ME Num=\"0\">\n<TBarDead>0</TBarDead>\n</ME>\n");
    EXPECT_EQ(Written(status, XML_QUERY_SETTINGS, false), "");
}

// Children follow the record's own fields: first the edge colour, then the PGM, PST and CLN
// outputs.
TEST(MESettings, recursiveWritingAddsTheChildrenInOrder) {
    MESettings settings;
    const std::string text = Written(settings, XML_QUERY_SETTINGS, true);
    const auto colour = text.find("<WipeEdgeColor Num=\"0\">\n<Type>-1</Type>\n<Y>4096</Y>");
    const auto pgm = text.find("<PGMOutput Num=\"0\">");
    const auto pst = text.find("<PSTOutput Num=\"0\">");
    const auto cln = text.find("<CLNOutput Num=\"0\">");
    ASSERT_NE(colour, std::string::npos) << text;
    ASSERT_NE(cln, std::string::npos) << text;
    // Only the first and last child were asserted to exist, but the chain catches the others too.
    // A missing section gives npos, the largest value, which cannot be less than the position
    // after it.
    EXPECT_LT(text.find("<CstmAR>"), colour);
    EXPECT_LT(colour, pgm);
    EXPECT_LT(pgm, pst);
    EXPECT_LT(pst, cln);
}

// An excessive width is cut and still answered with SYS_OK, so a caller cannot tell from the
// result that 3000 became 2048. A value below the maximum, such as 2047, is stored unchanged.
TEST(MESettings, edgeWidthIsCutToTheMaximum) {
    MESettings settings;
    EXPECT_EQ(settings.SetWipeEdgeWidth(3000), SYS_OK);
    EXPECT_EQ(settings.GetWipeEdgeWidth(), 2048);
    settings.SetWipeEdgeWidth(2047);
    EXPECT_EQ(settings.GetWipeEdgeWidth(), 2047);
}

// The raster is the frame's native format, taken from the frame root as the program installs it.
TEST(MESettings, resetMaxEdgeWidthFollowsThePatternAndTheFramesRaster) {
    // The frame root is program-wide while the frame here is a local. The destructor takes it out
    // again however the test ends, so later tests do not find a pointer to a dead object.
    struct Installed {
        explicit Installed(KeyCursorFrameIF* frame) { SetKeyCursorFrame(frame); }
        ~Installed() { SetKeyCursorFrame(nullptr); }
    };
    VideoFormatSettings native;
    DVECardCursorFrame frame(nullptr, 0, &native);
    // Declared after the frame and therefore destroyed before it, so the root is cleared while the
    // frame still exists.
    const Installed installed(&frame);
    // Patterns 1, 3, 4 and 12 take the number of lines as maximum, patterns 0 and 2 the number of
    // pixels. On 720 by 486, pattern 4 gives 486 and pattern 0 gives 720.
    const struct {
        unsigned short pixels;
        unsigned short lines;
        int pattern;
        unsigned short max;
        unsigned short width;
    } cases[] = {
        {1920, 1080, 4, 1080, 1080}, {1920, 1080, 12, 1080, 1080}, {1920, 1080, 1, 1080, 1080},
        {1920, 1080, 3, 1080, 1080}, {1920, 1080, 0, 1920, 1920},  {1920, 1080, 2, 1920, 1920},
        {720, 486, 4, 486, 486},     {720, 486, 0, 720, 720},
    };
    for (const auto& c : cases) {
        // The frame was given a pointer to this format before the loop, and the expected maxima
        // follow each change made here, so the raster has to be read at the time of the reset.
        native.FormatSetHorActivePixels(c.pixels);
        native.FormatSetVertActiveLines(c.lines);
        MESettings settings;
        settings.SetWipeType(static_cast<WipeType>(c.pattern));
        // 2000 fits under the initial maximum of 2048 and lies above each maximum in the table. It
        // is stored whole here, and the reset has to cut it in each case.
        settings.SetWipeEdgeWidth(2000);
        // Without this, the flag raised by the setter would satisfy the last check of the loop
        // even if the reset raised none.
        settings.UnSetAll();
        settings.ResetMaxWipeEdgeWidth();
        EXPECT_EQ(settings.GetMaxWipeEdgeWidth(), c.max) << c.pattern << " on " << c.pixels;
        EXPECT_EQ(settings.GetWipeEdgeWidth(), c.width) << c.pattern << " on " << c.pixels;
        EXPECT_TRUE(settings.AnythingSet(MESettings::ME_ENABLES_TRANSITION)) << "the width is flagged again";
    }
    // The frame is still installed with the 720 by 486 raster of the last case, so a maximum taken
    // from it would show up as 720 or 486 instead of 2048.
    MESettings unknown;
    unknown.SetWipeType(static_cast<WipeType>(13));
    unknown.ResetMaxWipeEdgeWidth();
    EXPECT_EQ(unknown.GetMaxWipeEdgeWidth(), 2048) << "another pattern keeps the maximum";
}

// The transition group covers the own fields except TransPos and TransTime, which have groups of
// their own, and CleanOut, which has none. It also covers the edge colour, a child record. The
// three output groups flag no own field, hence their empty text.
TEST(MESettings, enableGroupsCoverExactlyTheirFields) {
    const struct {
        MeEnables group;
        const char* written; // the record's own fields that the group flags
        bool colour;
        int output; // the output the group covers whole, -1 none
    } cases[] = {
        {MESettings::ME_ENABLES_TRANSITION,
         "<ME Num=\"0\">\n<TransCurve>0</TransCurve>\n<TransType>0</TransType>\n<WipeType>0</WipeType>\n"
         "<WipeDir>0</WipeDir>\n<WipeEdgeType>1</WipeEdgeType>\n<WipeEdgeWidth>100</WipeEdgeWidth>\n<HPos>960</HPos>\n"
         "<Vpos>540</Vpos>\n<AR>0</AR>\n<CstmAR>1.778000</CstmAR>\n</ME>\n",
         true, -1},
        {MESettings::ME_ENABLES_TRANS_TIME, "<ME Num=\"0\">\n<TransTime>30</TransTime>\n</ME>\n", false, -1},
        {MESettings::ME_ENABLES_TRANS_POS, "<ME Num=\"0\">\n<TransPos>0</TransPos>\n</ME>\n", false, -1},
        {MESettings::ME_ENABLES_PGM_OUTPUT, "", false, 0},
        {MESettings::ME_ENABLES_PST_OUTPUT, "", false, 1},
        {MESettings::ME_ENABLES_CLN_OUTPUT, "", false, 2},
    };
    for (const auto& c : cases) {
        MESettings settings;
        settings.UnSetAll();
        settings.SetEnables(c.group);
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false), c.written) << c.group;
        EXPECT_EQ(settings.GetWipeEdgeColorSettings()->AnythingSet(), c.colour) << c.group;
        // The order matches the output numbers in the table: 0 is PGM, 1 is PST and 2 is CLN. The
        // -1 of the other groups equals no index, so all three outputs must then be clear.
        const OutputSettings* outputs[] = {settings.GetPGMOutputSettings(), settings.GetPSTOutputSettings(),
                                           settings.GetCLNOutputSettings()};
        for (int o = 0; o < 3; ++o)
            EXPECT_EQ(outputs[o]->AnythingSet(), o == c.output) << c.group << " output " << o;
        // Groups must not overlap: with one group flagged, asking for another has to answer false.
        // A field added to two groups would fail here.
        for (const auto& other : cases)
            EXPECT_EQ(settings.AnythingSet(other.group), other.group == c.group) << c.group << " " << other.group;

        // The opposite direction: with everything flagged, clearing one group must clear it
        // completely and leave the rest alone.
        settings.SetAll();
        settings.UnSetEnables(c.group);
        EXPECT_FALSE(settings.AnythingSet(c.group)) << c.group;
        EXPECT_TRUE(settings.AnythingSet()) << "the other groups stay flagged";
    }
}

// A changed clean feed is visible only through AnythingSet without an argument. Code that asks
// group by group would miss it, as the loop over the values 0 to 6 shows.
TEST(MESettings, cleanFeedBelongsToNoGroupAndUnknownGroupsDoNothing) {
    MESettings settings;
    EXPECT_TRUE(settings.AnythingSet());
    settings.UnSetAll();
    settings.SetCLNOut(static_cast<eCLNOut>(4));
    EXPECT_TRUE(settings.AnythingSet());
    for (int group = 0; group <= 6; ++group)
        EXPECT_FALSE(settings.AnythingSet(static_cast<MeEnables>(group))) << group;

    settings.UnSetAll();
    settings.SetEnables(static_cast<MeEnables>(6));
    EXPECT_FALSE(settings.AnythingSet());

    // A fresh record has all its flags up, so the full default text proves that clearing an
    // unknown group took none of them away.
    MESettings fresh;
    fresh.UnSetEnables(static_cast<MeEnables>(6));
    EXPECT_EQ(Written(fresh, XML_QUERY_SETTINGS, false), kDefaultSettings);
}

// Fields are compared by value, and what differs is sent from the source. CstmAR is sent because
// the current record was moved to 1.5, so the source's default of 1.778 arrives and is logged as
// 17. VPos was set before TransPos, yet the calls follow the interface's order.
TEST(MESettings, diffAndCallIFPassesChangedFieldsInInterfaceOrder) {
    MESettings source;
    source.SetWipeVPos(7);
    source.SetTransPos(99);
    MESettings current;
    current.SetWipeCustomAspectRatio(1.5f);
    MeRecorder target;
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"TransPos 99", "WipeVPos 7", "CstmAR 17"}));

    // CallIF has no record to compare with and passes the fields as they are. The copy starts
    // without flags, so the equal text proves that each own field was sent and flagged by its
    // setter.
    MESettings copy;
    copy.UnSetAll();
    EXPECT_EQ(source.CallIF(&copy), SYS_OK);
    EXPECT_EQ(Written(copy, XML_QUERY_SETTINGS, false), Written(source, XML_QUERY_SETTINGS, false));
    EXPECT_EQ(copy.GetWipeVPos(), 7);
}

class MEApply : public testing::Test {
protected:
    // Puts the section inside ME 0 of FME 1 and selects that FME first, because the handler looks
    // for its ME section below the store's current one. Either interface may be null.
    int Apply(const std::string& section, MESetIF* set, MESetStatusIF* setStatus) {
        auto store = ParseStore("<FME Num=\"1\"><ME Num=\"0\">" + section + "</ME></FME>");
        store->SelectSection(DL_FME, 1);
        return handler.ProcessXMLSettings(*store, set, setStatus);
    }

    MEHandler handler{1};
    MESettings settings;
    MEStatus status;
};

// Values out of range are treated in two ways. Enumerated fields are replaced and reported:
// TransCurve 7 becomes 0, CleanOut 9 becomes 2, WipeEdgeType 6 becomes 1. The width 3000 is cut by
// the setter to 2048. TransPos, TransTime, HPos and CstmAR pass through unlimited. The replaced
// value still raises the flag even where it equals what was stored. Tags are case-sensitive, so
// VPos is ignored where Vpos is applied.
TEST_F(MEApply, sectionsAreAppliedAndWrittenBack) {
    const struct {
        const char* section;
        const char* settingsOut;
        const char* statusOut;
        const char* report; // what the store reports about a value it replaced, or ""
    } cases[] = {
        {"<WipeEdgeWidth>3000</WipeEdgeWidth>", "<ME Num=\"0\">\n<WipeEdgeWidth>2048</WipeEdgeWidth>\n</ME>\n", "", ""},
        {"<TransCurve>7</TransCurve>", "<ME Num=\"0\">\n<TransCurve>0</TransCurve>\n</ME>\n", "",
         "Value 7 out of range"},
        {"<CleanOut>9</CleanOut>", "<ME Num=\"0\">\n<CleanOut>2</CleanOut>\n</ME>\n", "", "Value 9 out of range"},
        {"<WipeEdgeType>6</WipeEdgeType>", "<ME Num=\"0\">\n<WipeEdgeType>1</WipeEdgeType>\n</ME>\n", "",
         "Value 6 out of range"},
        {"<TransPos>5000</TransPos><TransTime>2000</TransTime><HPos>-5000000</HPos><CstmAR>-250.5</CstmAR>",
         "<ME Num=\"0\">\n<TransPos>5000</TransPos>\n<TransTime>2000</TransTime>\n<HPos>-5000000</HPos>\n"
         "<CstmAR>-250.500000</CstmAR>\n</ME>\n",
         "", ""},
        {"<WipeType>12</WipeType><WipeDir>2</WipeDir><TransType>1</TransType><AR>1333</AR><Vpos>-1</Vpos>",
         "<ME Num=\"0\">\n<TransType>1</TransType>\n<WipeType>12</WipeType>\n<WipeDir>2</WipeDir>\n<Vpos>-1</Vpos>\n"
         "<AR>1333</AR>\n</ME>\n",
         "", ""},
        {"<WipeType>13</WipeType><WipeDir>3</WipeDir><TransType>2</TransType>",
         "<ME Num=\"0\">\n<TransType>0</TransType>\n<WipeType>0</WipeType>\n<WipeDir>0</WipeDir>\n</ME>\n", "",
         "Value 13 out of range"},
        {"<TransIP>1</TransIP><AutoTransIP>1</AutoTransIP><TBarDead>0</TBarDead>", "",
         "<ME Num=\"0\">\n<TransIP>1</TransIP>\n<AutoTransIP>1</AutoTransIP>\n<TBarDead>0</TBarDead>\n</ME>\n", ""},
        {"<VPos>4</VPos><Unknown>1</Unknown>", "", "", ""},
    };
    for (const auto& c : cases) {
        // The records are shared by all cases. Flags are cleared after the defaults are restored,
        // so only what this section applies is written.
        settings.SetDefaults();
        settings.UnSetAll();
        status.UnSetAll();
        MessageCapture capture;
        EXPECT_EQ(Apply(c.section, &settings, &status), SYS_OK) << c.section;
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false), c.settingsOut) << c.section;
        EXPECT_EQ(Written(status, XML_QUERY_STATUS, false), c.statusOut) << c.section;
        // An empty report means that messages are not checked for the case, not that none may
        // appear.
        if (*c.report != '\0') {
            EXPECT_TRUE(capture.Contains(c.report)) << c.section << ": " << capture.All();
        }
    }
}

// The settings elements stand in exactly the reverse of the order in which they must be applied,
// and so do the status elements, so following the document would fail at the first call. Settings
// go before status.
TEST_F(MEApply, elementsGoInApplicationOrderThenStatusThenChildren) {
    MeRecorder target;
    const std::string everything = "<CstmAR>2</CstmAR><AR>1000</AR><Vpos>1</Vpos><HPos>2</HPos><CleanOut>4</CleanOut>"
                                   "<WipeDir>1</WipeDir><WipeType>3</WipeType><WipeEdgeWidth>5</WipeEdgeWidth>"
                                   "<WipeEdgeType>2</WipeEdgeType><TransType>1</TransType><TransTime>6</TransTime>"
                                   "<TransCurve>3</TransCurve><TransPos>7</TransPos><TBarDead>0</TBarDead>"
                                   "<AutoTransIP>1</AutoTransIP><TransIP>1</TransIP>";
    EXPECT_EQ(Apply(everything, &target, &target), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{
                                "TransPos 7", "TransCurve 3", "TransTime 6", "TransType 1", "WipeEdgeType 2",
                                "WipeEdgeWidth 5", "WipeType 3", "WipeDirection 1", "CLNOut 4", "WipeHPos 2",
                                "WipeVPos 1", "AR 1000", "CstmAR 20", "TransIP 1", "AutoTransIP 1", "TBarDead 0"}));
}

// The colour belongs to the transition group, so a change deep in the child makes that group
// answer true on the parent. The null status interface does no harm because the settings side is
// present.
TEST_F(MEApply, childSectionsReachTheChildRecords) {
    settings.UnSetAll();
    EXPECT_EQ(Apply("<WipeEdgeColor Num=\"0\"><Y>5000</Y></WipeEdgeColor>", &settings, nullptr), SYS_OK);
    EXPECT_EQ(settings.GetWipeEdgeColorSettings()->GetY(), 5000);
    EXPECT_TRUE(settings.AnythingSet(MESettings::ME_ENABLES_TRANSITION));
    EXPECT_FALSE(settings.AnythingSet(MESettings::ME_ENABLES_CLN_OUTPUT));
}

// The outputs follow the records' debug settings; the wipe-edge colour follows only the handler's.
TEST_F(MEApply, debugSettingsReachTheOutputsAndOnlyTheHandlersColour) {
    settings.DebugMode(100, "FME1:", false);
    status.DebugMode(100, "FME1:", false);
    EXPECT_EQ(settings.GetPGMOutputSettings()->GetDebugTag(), "FME1:PGM:");
    EXPECT_EQ(status.GetPSTOutputStatus()->GetDebugTag(), "FME1:PST:");
    EXPECT_EQ(settings.GetCLNOutputSettings()->GetDebugLevel(), 100);
    EXPECT_EQ(settings.GetWipeEdgeColorSettings()->GetDebugLevel(), 0);
    EXPECT_EQ(status.GetWipeEdgeColorStatus()->GetDebugLevel(), 0);

    // The handler passes its level on to its colour handler and extends the tag, here to FME1:WEC,
    // so the trace appears although the colour records themselves remain at level 0.
    handler.DebugMode(100, "FME1:", false);
    MessageCapture capture;
    EXPECT_EQ(Apply("<WipeEdgeColor Num=\"0\"><Y>5000</Y></WipeEdgeColor>", &settings, nullptr), SYS_OK);
    EXPECT_TRUE(capture.Contains("[FME1:WEC]ColorHandler::ProcessXMLSettings")) << capture.All();
}

// A missing ME section is no error and reaches neither interface. With a section present, two null
// interfaces give SYS_NULL_ARGUMENT, while a single one is enough for SYS_OK and the elements of
// the other side are skipped.
TEST_F(MEApply, missingSectionOrInterfaces) {
    MeRecorder target;
    auto store = ParseStore("<FME Num=\"1\"><BG Num=\"0\"><TransPos>1</TransPos></BG></FME>");
    store->SelectSection(DL_FME, 1);
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &target, &target), SYS_OK);
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(Apply("<TransPos>1</TransPos>", nullptr, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(Apply("<TransPos>1</TransPos><TransIP>1</TransIP>", nullptr, &target), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"TransIP 1"})) << "only the status side is applied";
}

// Commands run as Trans, AutoTrans, Cut, TransDead whatever their order in the document. Trans
// needs its Pos element, and without one nothing is called. Settings elements such as TransPos are
// not commands and are passed over.
TEST_F(MEApply, commandsRunInTheirOrder) {
    const struct {
        const char* section;
        std::vector<std::string> calls;
    } cases[] = {
        {"<TransDead/><Cut/><AutoTrans/><Trans Num=\"0\"><Pos>1234</Pos></Trans>",
         {"Trans 1234", "AutoTrans 0", "Cut 0", "TransDead 1"}},
        {"<Trans Num=\"0\"></Trans><Cut/>", {"Cut 0"}},
        {"<TransPos>9</TransPos>", {}},
    };
    for (const auto& c : cases) {
        MeRecorder target;
        auto store = ParseStore(std::string("<ME Num=\"0\">") + c.section + "</ME>");
        EXPECT_EQ(handler.ProcessXMLCommand(*store, &target), SYS_NULL_ARGUMENT)
            << c.section << ": the stand-in's children take no commands";
        EXPECT_EQ(target.calls, c.calls) << c.section;
    }
    auto store = ParseStore("<ME Num=\"0\"><Cut/></ME>");
    // A null command interface answers SYS_FAILURE here, unlike the settings and query paths,
    // which answer SYS_NULL_ARGUMENT.
    EXPECT_EQ(handler.ProcessXMLCommand(*store, nullptr), SYS_FAILURE);
    MeRecorder untouched;
    // The handler was built with 1, yet that number does not select the section: ME 1 is not
    // taken, and the answer is still SYS_OK.
    auto other = ParseStore("<ME Num=\"1\"><Cut/></ME>");
    EXPECT_EQ(handler.ProcessXMLCommand(*other, &untouched), SYS_OK) << "no section, no children asked";
    EXPECT_TRUE(untouched.calls.empty()) << "the section is always number 0";
}

// XML_QUERY_AS_ASKED takes the kind of query from the incoming section, and the 3 there yields
// both status and settings. Each record adds its flagged fields to the same ME section, status
// first.
TEST_F(MEApply, queryWritesStatusBeforeSettings) {
    settings.UnSetAll();
    settings.SetTransTime(45);
    status.SetAutoTransInProgress(1);
    auto in = ParseStore("<ME Num=\"0\"><Query>3</Query><Recursive>0</Recursive></ME>");
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(Text(*out), "<ME Num=\"0\">\n<AutoTransIP>1</AutoTransIP>\n<TransTime>45</TransTime>\n</ME>\n");
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, nullptr, nullptr, XML_QUERY_ALL), SYS_NULL_ARGUMENT);
}

class MEConsole : public MEApply {
protected:
    // Hands the line to the handler together with the recorder for commands and the fixture's
    // records for settings and status, so each effect can be read back separately.
    int Run(int number, const std::string& line) { return probe.Run(handler, number, line, &cmd, settings, status); }
    ConsoleProbe probe;
    MeRecorder cmd;
};

// One refused option does not fail the line: with position 100 and time 2000 the position is
// stored, the time stays at 30 and the answer is SYS_OK. A query on the line suppresses the rest,
// so neither the position nor the cut takes effect. Cut runs before AutoTrans here, whereas the
// XML path runs AutoTrans first.
TEST_F(MEConsole, meOptionsApplyInRangeAndReplyTheLastResult) {
    const struct {
        const char* line;
        int result;
        unsigned short pos;
        unsigned short time;
        std::vector<std::string> commands;
    } cases[] = {
        {"ME --pos 5000", SYS_BAD_OPTION, 0, 30, {}},
        {"ME --pos 100 --ttime 2000", SYS_OK, 100, 30, {}},
        {"ME --ttime 999 --pos 4096", SYS_OK, 4096, 999, {}},
        {"ME --cut --atrn", SYS_OK, 0, 30, {"Cut 0", "AutoTrans 0"}},
        {"ME", SYS_BAD_OPTION, 0, 30, {}},
        {"ME --qsettings --pos 7 --cut", SYS_OK, 0, 30, {}},
    };
    for (const auto& c : cases) {
        settings.SetDefaults();
        cmd.calls.clear();
        EXPECT_EQ(Run(52, c.line), c.result) << c.line;
        const std::string sent = probe.Sent();
        // Only the eleven characters of word and code are compared, because a query appends its
        // XML text to them.
        EXPECT_EQ(sent.substr(0, 11), c.result == SYS_OK ? "ME -e +0000" : "ME -e -8999") << c.line;
        EXPECT_EQ(settings.GetTransPos(), c.pos) << c.line;
        EXPECT_EQ(settings.GetTransTime(), c.time) << c.line;
        EXPECT_EQ(cmd.calls, c.commands) << c.line;
    }
}

// The first two lines use accepted values, several of them at their limit, and the next two go
// just past it. The console refuses where XML is more lenient: a width of 2049 is rejected instead
// of cut, and positions end at one million either way.
TEST_F(MEConsole, everyWipeOptionReachesItsSetter) {
    settings.UnSetAll();
    EXPECT_EQ(Run(52, "ME --ttype 1 --wtype 12 --wdir 2 --wetype 5 --wewidth 2048 --tcurve 3 --hpos -1000000"), SYS_OK);
    EXPECT_EQ(Run(52, "ME --vpos 1000000 --artype 1778 --car -100"), SYS_OK);
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false),
              "<ME Num=\"0\">\n<TransCurve>3</TransCurve>\n<TransType>1</TransType>\n<WipeType>12</WipeType>\n"
              "<WipeDir>2</WipeDir>\n<WipeEdgeType>5</WipeEdgeType>\n<WipeEdgeWidth>2048</WipeEdgeWidth>\n"
              "<HPos>-1000000</HPos>\n<Vpos>1000000</Vpos>\n<AR>1778</AR>\n<CstmAR>-100.000000</CstmAR>\n</ME>\n");

    // With the flags cleared again, any refused option that still reached its setter would leave a
    // flag behind.
    settings.UnSetAll();
    EXPECT_EQ(Run(52, "ME --ttype 2 --wtype 13 --wdir 3 --wetype 6 --wewidth 2049 --tcurve 4 --hpos -1000001"),
              SYS_BAD_OPTION);
    EXPECT_EQ(Run(52, "ME --vpos 1000001 --artype 1779 --car 100.5"), SYS_BAD_OPTION);
    EXPECT_FALSE(settings.AnythingSet());
}

// The query reply is the success code followed directly by the current value in the form of a CLN
// command, ended by a newline.
TEST_F(MEConsole, cleanFeedQueryAndSetting) {
    EXPECT_EQ(Run(24, "CLN -?"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "CLN -e +0000CLN -c 2\n");
    const struct {
        const char* line;
        int result;
        const char* reply;
        int value;
    } cases[] = {
        {"CLN -c 6", SYS_OK, "CLN -e +0000", 6},
        {"CLN -c 7", SYS_BAD_OPTION, "CLN -e -8999", 2},
        {"CLN", SYS_BAD_OPTION, "CLN -e -8999", 2},
    };
    for (const auto& c : cases) {
        // Going back to 2 before each line makes a refused value visible; otherwise the 6 accepted
        // in the first case would still be stored.
        settings.SetCLNOut(static_cast<eCLNOut>(2));
        EXPECT_EQ(Run(24, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(settings.GetCLNOut(), c.value) << c.line;
    }
}

// OUTPUT and VIDCOL are recognised only with a usable output number, and otherwise answer like an
// unknown word. Once output 1 is chosen, the missing output command interface leads to
// SYS_NULL_ARGUMENT instead.
TEST_F(MEConsole, otherWordsAndMissingInterfaces) {
    EXPECT_EQ(Run(72, "SRC --pos 1"), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "SRC -e -9000");
    EXPECT_EQ(Run(58, "OUTPUT --qall"), SYS_CMD_UNKNOWN) << "no output chosen";
    EXPECT_EQ(probe.Sent(), "OUTPUT -e -9000");
    EXPECT_EQ(Run(61, "VIDCOL --output 3"), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "VIDCOL -e -9000");
    EXPECT_EQ(Run(58, "OUTPUT --output 1"), SYS_NULL_ARGUMENT) << "the recorder has no outputs";

    // One null among the interfaces stops the whole call before any option is applied: no reply is
    // sent, and the position keeps its default although the settings interfaces were given.
    auto command = probe.Line(52, "ME --pos 1");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &settings, &settings, &settings, &status, nullptr, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(settings.GetTransPos(), 0);
}

} // namespace
