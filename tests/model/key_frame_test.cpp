/*
 * Covers the key frame's records, its XML handler and its console lines. The handler picks the
 * KyFrm section with its own number, writes the values into the settings and passes nested
 * sections to the children such as border, shadow and source. Most tests clear the flags, apply
 * one message and compare what Written returns, so a refused value shows up as missing text. For
 * commands and console lines, a single KeyFrameRecord serves as settings and as command log, so
 * that resets and changed values can be checked on the same object.
 */
#include "model/KeyFrame.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

// This is the text of a write without recursion; with recursion the child sections follow before
// the closing tag.
const char* const kOwnDefaults = "<KyFrm Num=\"0\">\n<Opacity>100.000000</Opacity>\n<DVEFlp>0</DVEFlp>\n"
                                 "<StrobeMode>0</StrobeMode>\n<StrobeInt>2</StrobeInt>\n<FreezeMode>0</FreezeMode>\n"
                                 "</KyFrm>\n";

TEST(KeyFrameSettings, aNewKeyFrameWritesItsFiveValuesAndAfterUnSetAllNothing) {
    KeyFrameSettings settings;
    KeyFrameStatus status;
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false), kOwnDefaults);
    EXPECT_EQ(Written(status, XML_QUERY_ALL, true), "") << "no status field below it either";
    settings.UnSetAll();
    // Each kind of query is tried, since an unflagged record must stay silent whichever is asked
    // for.
    for (eXMLQueryType query : {XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL})
        EXPECT_EQ(Written(settings, query, false), "") << query;
    EXPECT_FALSE(settings.AnythingSet());
}

TEST(KeyFrameSettings, initNumbersItAndPlacesTheWindowOnTheFullRaster) {
    KeyFrameSettings settings;
    // With the flags cleared first, the PIP section that follows the opening tag directly can only
    // come from Init, and the key frame's own five values stay unflagged.
    settings.UnSetAll();
    settings.Init(1);
    const RectGetIF* owin = settings.GetPIPGetIF()->GetOWINRectGetIF();
    EXPECT_EQ(owin->GetHPos(), 0);
    EXPECT_EQ(owin->GetHSize(), 1920u);
    EXPECT_EQ(owin->GetVSize(), 1080u);
    const std::string text = Written(settings, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(text.rfind("<KyFrm Num=\"1\">\n<PIP Num=\"0\">\n", 0), 0u) << text;
}

TEST(KeyFrameSettings, aCopyCarriesEveryChildAndTheNumber) {
    KeyFrameSettings source;
    source.SetInstance(1);
    // Values in two different children are moved off their defaults, so a copy that carried just
    // the key frame's own fields would fail.
    source.GetShadowSettings().GetRectSetIF()->SetHSize(40);
    source.GetBorderSettings().SetBorderType(BORDER_SOFT);
    const KeyFrameSettings copy = source;
    EXPECT_EQ(copy.GetInstance(), 1);
    EXPECT_EQ(copy.GetShadowSettings().GetRectSettings()->GetHSize(), 40u);
    EXPECT_EQ(copy.GetBorderSettings().GetBorderType(), BORDER_SOFT);
}

// A key frame record that logs the resets it is asked for.
class KeyFrameRecord : public KeyFrameSettings, public Logged<KeyFrameCommands> {};

TEST(KeyFrameHandler, appliesItsSectionWithClampsAndTheChildrenItHolds) {
    // A flip of 7 falls back to 0, and the interval keeps 16 bits: 65538 - 65536 = 2. An opacity
    // of 300 is stored as it is but causes a message, which the last column expects. The remaining
    // rows reach a child and must leave the key frame's own fields unflagged.
    const struct {
        const char* in;
        const char* written;
        bool reported;
    } cases[] = {
        {"<DVEFlp>7</DVEFlp><Opacity>300</Opacity>", "<Opacity>300.000000</Opacity>\n<DVEFlp>0</DVEFlp>\n", true},
        {"<StrobeInt>65538</StrobeInt><FreezeMode>1</FreezeMode>",
         "<StrobeInt>2</StrobeInt>\n<FreezeMode>1</FreezeMode>\n", false},
        {"<Brdr Num=\"0\"><BrdrTyp>3</BrdrTyp></Brdr>", "<Brdr Num=\"0\">\n<BrdrTyp>3</BrdrTyp>\n</Brdr>\n", false},
        {"<DVESrc Num=\"0\"><XPTInput>12</XPTInput></DVESrc>",
         "<DVESrc Num=\"0\">\n<XPTInput>12</XPTInput>\n</DVESrc>\n", false},
    };
    for (const auto& c : cases) {
        KeyFrameHandler handler(1);
        KeyFrameSettings settings;
        KeyFrameStatus status;
        // The record's number is separate from the handler's and is what the written tag shows. It
        // survives UnSetAll, as the expected Num="1" proves.
        settings.SetInstance(1);
        status.Init(1);
        settings.UnSetAll();
        // The section numbered 0 is a decoy: if the handler took the first KyFrm it met, an
        // opacity of 1 would appear in the result.
        auto in = ParseStore(std::string("<KyFrm Num=\"0\"><Opacity>1</Opacity></KyFrm><KyFrm Num=\"1\">") + c.in +
                             "</KyFrm>");
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << c.in;
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true),
                  std::string("<KyFrm Num=\"1\">\n") + c.written + "</KyFrm>\n")
            << c.in;
        EXPECT_EQ(capture.Messages().empty(), !c.reported) << c.in << capture.All();
    }
}

// The opacity, the border's width and the shadow's opacity take any number a report carries, but a text that
// reads as no number or an infinity is refused: the field keeps its value and stays unflagged.
TEST(KeyFrameHandler, reportedFloatsThatAreNoNumberAreRefusedAndLargeOnesKept) {
    // The key frame's own refused setter is its handler's result; its children ignore theirs.
    const struct {
        const char* in;
        const char* written;
        int result;
    } cases[] = {
        {"<Opacity>1e11</Opacity>", "<Opacity>99999997952.000000</Opacity>\n", SYS_OK},
        {"<Opacity>3e7</Opacity>", "<Opacity>30000000.000000</Opacity>\n", SYS_OK},
        {"<Opacity>nan</Opacity>", "", SYS_RANGE},
        {"<Opacity>-inf</Opacity>", "", SYS_RANGE},
        {"<Brdr Num=\"0\"><BrdrWdth>1e11</BrdrWdth></Brdr>",
         "<Brdr Num=\"0\">\n<BrdrWdth>99999997952.000000</BrdrWdth>\n</Brdr>\n", SYS_OK},
        {"<Brdr Num=\"0\"><BrdrWdth>nan</BrdrWdth></Brdr>", "", SYS_OK},
        {"<Shdw Num=\"0\"><Opacity>inf</Opacity></Shdw>", "", SYS_OK},
        {"<Shdw Num=\"0\"><Opacity>3e7</Opacity></Shdw>",
         "<Shdw Num=\"0\">\n<Opacity>30000000.000000</Opacity>\n</Shdw>\n", SYS_OK},
    };
    for (const auto& c : cases) {
        KeyFrameHandler handler(0);
        KeyFrameSettings settings;
        KeyFrameStatus status;
        settings.UnSetAll();
        auto in = ParseStore(std::string("<KyFrm Num=\"0\">") + c.in + "</KyFrm>");
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), c.result) << c.in;
        // If nothing was accepted, no field is flagged, and the expected text is empty instead of
        // a section without content.
        const std::string written = *c.written != 0 ? std::string("<KyFrm Num=\"0\">\n") + c.written + "</KyFrm>\n" : "";
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true), written) << c.in;
    }
    KeyFrameSettings settings;
    // Called directly, the setters refuse the same values, so the check sits in the records and
    // not just in the XML path. The comparisons with the defaults 100, 2 and 50 are conclusive,
    // because a stored NaN would equal nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(settings.SetOpacity(nan), SYS_RANGE);
    EXPECT_EQ(settings.GetOpacity(), 100.0f);
    EXPECT_EQ(settings.GetBorderSettings().SetBorderWidth(nan), SYS_RANGE);
    EXPECT_EQ(settings.GetBorderSettings().GetBorderWidth(), 2.0f);
    EXPECT_EQ(settings.GetShadowSettings().SetShadowOpacity(-std::numeric_limits<float>::infinity()), SYS_RANGE);
    EXPECT_EQ(settings.GetShadowSettings().GetShadowOpacity(), 50.0f);
    EXPECT_EQ(settings.GetBorderSettings().SetBorderWidth(-3.5f), SYS_OK) << "a finite value comes as it is";
}

TEST(KeyFrameHandler, refusesAStatusOnlyCallOnlyWhenItsSectionIsThere) {
    KeyFrameHandler handler;
    KeyFrameSettings settings;
    KeyFrameStatus status;
    auto present = ParseStore("<KyFrm Num=\"0\"><Opacity>5</Opacity></KyFrm>");
    auto absent = ParseStore("<KyFrm Num=\"1\"><Opacity>5</Opacity></KyFrm>");
    // The settings pointer matters only once the section is found: present and null gives
    // SYS_NULL_ARGUMENT, whereas the same call with the section absent gives SYS_OK.
    EXPECT_EQ(handler.ProcessXMLSettings(*present, nullptr, &status), SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessXMLSettings(*absent, nullptr, &status), SYS_OK);
    EXPECT_EQ(handler.ProcessXMLSettings(*present, nullptr, nullptr), SYS_NULL_ARGUMENT);

    auto out = EmptyStore();
    // Even a query for the status needs the settings record, and its refusal leaves the output
    // store empty.
    EXPECT_EQ(handler.ProcessXMLQuery(*present, *out, nullptr, &status, XML_QUERY_STATUS), SYS_NULL_ARGUMENT);
    EXPECT_EQ(Text(*out), "");
    // The section was left on every path: the store still applies from its root.
    EXPECT_EQ(handler.ProcessXMLSettings(*present, &settings, &status), SYS_OK);
    EXPECT_EQ(settings.GetOpacity(), 5.0f);
}

TEST(KeyFrameHandler, aResetElementResetsOnceWhateverItsText) {
    KeyFrameHandler handler;
    KeyFrameRecord record;
    // The prepared answer makes the reset fail, so the handler's result can be seen to come from
    // the command. The element's text 7 is no repeat count: one call is logged.
    record.Answer("reset", SYS_RANGE);
    auto in = ParseStore("<KyFrm Num=\"0\"><Reset>7</Reset></KyFrm>");
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &record), SYS_RANGE);
    EXPECT_EQ(record.Count("reset"), 1);
    auto none = ParseStore("<KyFrm Num=\"0\"><Opacity>1</Opacity></KyFrm>");
    EXPECT_EQ(handler.ProcessXMLCommand(*none, &record), SYS_OK);
    EXPECT_EQ(record.Count("reset"), 1);
    // A null command interface is refused although this message holds no Reset that would have
    // needed it.
    EXPECT_EQ(handler.ProcessXMLCommand(*none, nullptr), SYS_NULL_ARGUMENT);
}

TEST(KeyFrameHandler, aQueryAskedByTheMessageReachesChildrenOnlyWhenRecursive) {
    // The two runs differ only in the Recursive element. The key frame's own values are expected
    // in both, the shadow section in the second alone.
    for (const char* recursive : {"0", "1"}) {
        KeyFrameHandler handler;
        KeyFrameSettings settings;
        KeyFrameStatus status;
        auto in = ParseStore(std::string("<KyFrm Num=\"0\"><Query>2</Query><Recursive>") + recursive +
                             "</Recursive></KyFrm>");
        auto out = EmptyStore();
        EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK);
        const std::string text = Text(*out);
        EXPECT_EQ(text.rfind("<KyFrm Num=\"0\">\n<Opacity>100.000000</Opacity>\n", 0), 0u) << text;
        // Both sides are booleans, so this fails if the child is missing from the recursive answer
        // and also if it slips into the plain one.
        EXPECT_EQ(text.find("<Shdw Num=\"0\">\n<Mode>0</Mode>") != std::string::npos, *recursive == '1') << text;
    }
}

class KeyFrameConsole : public testing::Test {
protected:
    // The record is passed twice, as command interface and as settings, so a line's reset and its
    // changed values are read from the same place.
    int Run(int number, const std::string& line) { return probe.Run(handler, number, line, &record, record, status); }

    KeyFrameHandler handler;
    KeyFrameRecord record;
    KeyFrameStatus status;
    ConsoleProbe probe;
};

TEST_F(KeyFrameConsole, setsTheKeyFrameAndRoutesTheChildrensLines) {
    // The console keeps narrower limits than the XML path: an opacity of 120 is refused here and
    // the value stays 100, while a message may bring 300. An interval of 1 is refused and 100 is
    // taken. Lines for children such as PIP, BORDER or SHADOW are routed on, and DVEEFFECT gets
    // the reply -9000.
    const struct {
        int number;
        const char* line;
        const char* reply;
        std::function<bool(KeyFrameRecord&)> check;
    } cases[] = {
        {4, "KEYFRAME", "KEYFRAME -e -8999", nullptr},
        {4, "KEYFRAME --reset", "KEYFRAME -e +0000", [](KeyFrameRecord& r) { return r.Count("reset") == 1; }},
        {4, "KEYFRAME --opacity 120", "KEYFRAME -e -8999", [](KeyFrameRecord& r) { return r.GetOpacity() == 100; }},
        {4, "KEYFRAME --strobeint 1", "KEYFRAME -e -8999",
         [](KeyFrameRecord& r) { return r.GetStrobeInterval() == 2; }},
        {4, "KEYFRAME --opacity 50 --flip 2", "KEYFRAME -e +0000",
         [](KeyFrameRecord& r) { return r.GetOpacity() == 50 && r.GetDVEFlipMode() == DVE_FLIP_V; }},
        {4, "KEYFRAME --strobemode 1 --strobeint 100 --freezemode 1", "KEYFRAME -e +0000",
         [](KeyFrameRecord& r) {
             return r.GetStrobeMode() == MODE_ON && r.GetStrobeInterval() == 100 && r.GetFreezeMode() == MODE_ON;
         }},
        {8, "PIP --owin --hsize 640", "PIP -e +0000",
         [](KeyFrameRecord& r) { return r.GetPIPGetIF()->GetOWINRectGetIF()->GetHSize() == 640; }},
        {60, "COLOR -y 1000", "COLOR -e +0000",
         [](KeyFrameRecord& r) { return r.GetBorderSettings().GetBorderColorGetIF()->GetY() == 1000; }},
        {73, "BORDER --btype 2", "BORDER -e +0000",
         [](KeyFrameRecord& r) { return r.GetBorderSettings().GetBorderType() == BORDER_SOFT; }},
        {61, "VIDCOL --ihue 30", "VIDCOL -e +0000",
         [](KeyFrameRecord& r) { return r.GetVideoColorSettings().GetHue() == 30; }},
        {72, "SRC -x 12", "SRC -e +0000", [](KeyFrameRecord& r) { return r.GetSrcSettings().GetXPTInput() == 12; }},
        {74, "SHADOW --edge 9", "SHADOW -e +0000",
         [](KeyFrameRecord& r) { return r.GetShadowSettings().GetShadowEdgeWidth() == 9; }},
        {75, "RECT --vsize 60", "RECT -e +0000",
         [](KeyFrameRecord& r) { return r.GetShadowSettings().GetRectSettings()->GetVSize() == 60; }},
        {3, "DVEEFFECT --pos 5", "DVEEFFECT -e -9000", nullptr},
    };
    for (const auto& c : cases) {
        // The assignment goes through the base class, so it restores the default settings and
        // leaves the log half of the object alone; the calls therefore have to be cleared
        // separately.
        static_cast<KeyFrameSettings&>(record) = KeyFrameSettings();
        record.calls.clear();
        // The result is not compared, as the code in the reply already tells success from refusal.
        Run(c.number, c.line);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_TRUE(!c.check || c.check(record)) << c.line;
    }
}

TEST_F(KeyFrameConsole, aQueryAppliesNoOtherOption) {
    // The query takes precedence over the rest of the line. The opacity stays 100 instead of 10
    // and no reset is logged, although both options are valid by themselves. The console's XML is
    // indented, so the expected text differs from what Written gives.
    EXPECT_EQ(Run(4, "KEYFRAME --qall --norecurse --opacity 10 --reset"), SYS_OK);
    EXPECT_EQ(probe.Sent().rfind("KEYFRAME -e +0000<KyFrm Num=\"0\">\n  <Opacity>100.000000</Opacity>", 0), 0u)
        << probe.Sent();
    EXPECT_EQ(record.GetOpacity(), 100.0f);
    EXPECT_EQ(record.Count("reset"), 0);
}

} // namespace
