/*
 * Checks how the kind given to an Output decides the numbering, events and storage of its three
 * children: video colour, test pattern and raster box. The same children are driven along three
 * paths: an XML message through the handler, a console command, and a copy from another settings
 * record. Build replaces the live output and hooks one shared EventLog to its children, while the
 * records stay in the fixture and are reset by the tests between kinds. The paths differ in how
 * they answer when the colour has no record behind it, which is the case for the tested kinds
 * other than 13.
 */
#include "live/Output.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The numbers are not a fixed offset from the kind: 0 gives colour 4 and pattern 1, while 11 gives
// 12 and 20. Kinds 9, 10, 14 and -1 have no entry at all.
TEST(Output, theKindChoosesTheParentKindsOfTheChildren) {
    const struct {
        int kind;
        bool handled;
        int videoColor;
        int testPattern;
    } cases[] = {
        {0, true, 4, 1},    {1, true, 3, 0},   {2, true, 5, 2},   {3, true, 6, 11},   {6, true, 9, 14},
        {8, true, 11, 16},  {9, false, 0, 0},  {10, false, 0, 0}, {11, true, 12, 20}, {12, true, 14, 21},
        {13, true, 15, 22}, {14, false, 0, 0}, {-1, false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto parents = Output::ChildParentsOf(static_cast<eOutputSelParent>(c.kind));
        ASSERT_EQ(parents.has_value(), c.handled) << c.kind;
        // An empty result must not be dereferenced. The zeros in the unhandled rows are therefore
        // fillers that are never compared.
        if (!parents)
            continue;
        EXPECT_EQ(parents->videoColor, c.videoColor) << c.kind;
        EXPECT_EQ(parents->testPattern, c.testPattern) << c.kind;
    }
}

// One output of a given kind over its records, with an observer on each live child.
class LiveOutput : public testing::Test {
protected:
    // The new output is built before the assignment destroys the previous one, so a reference from
    // an earlier call is dead once this returns. A null colour stands for an output without
    // children, and then no observer is registered.
    Output& Build(int kind, ePanelType panel, unsigned char first, unsigned char second) {
        live = std::make_unique<Output>(&settings, &status, static_cast<eOutputSelParent>(kind), panel, first, second);
        if (live->GetVideoColor() != nullptr) {
            live->GetVideoColor()->RegisterObserver(&observer);
            live->GetTestPattern()->RegisterObserver(&observer);
            live->GetRasterBox()->RegisterObserver(&observer);
        }
        return *live;
    }

    // The records and the observer are declared before the output that uses them, so the output is
    // destroyed first.
    OutputSettings settings{0, DL_Output};
    OutputStatus status{0, DL_Output};
    OutputHandler handler{0, DL_Output};
    EventLog observer;
    std::unique_ptr<Output> live;
};

// In "133: 1 2 1 6 3" the 2 and the final 3 are the two numbers passed to Build, the middle 1 is
// the test pattern's parent kind for output kind 0, and 6 is the pattern sent. The raster box
// event has the same layout with the mode in place of the pattern. For kind 6 the parent kind
// becomes 14.
TEST_F(LiveOutput, childrenReportUnderTheOutputsNumbersAndParentKinds) {
    const struct {
        int kind;
        ePanelType panel;
        std::vector<std::string> events;
    } cases[] = {
        {0, MIXER_PANEL, {"133: 1 2 1 6 3", "134: 1 2 1 1 3"}},
        {1, MIXER_PANEL, {"133: 1 2 0 6 3", "134: 1 2 0 1 3"}},
        {2, HALF_MIXER_PANEL, {"133: 0 2 2 6 3", "134: 0 2 2 1 3"}},
        {6, AUX_PANEL, {"133: 2 2 14 6 3", "134: 2 2 14 1 3"}},
        {11, NAC_PANEL, {"135: 9 2 20 6 3", "136: 9 2 20 1 3"}},
        {12, PANEL_TYPE_DONT_CARE, {"137: 12 2 21 6 3", "138: 12 2 21 1 3"}},
        // The universal output channel's colour reports as panel first + 10 + 1, number second + 1, value 1.
        {13, UOC_PANEL, {"119: 15 13 4 1 120", "139: 11 2 22 6 3", "140: 11 2 22 1 3"}},
    };
    auto in = ParseStore("<Output Num=\"0\"><VideoColor Num=\"0\"><Bright>120</Bright></VideoColor>"
                         "<TestPattern Num=\"0\"><TestPattern>6</TestPattern></TestPattern>"
                         "<RasterBox Num=\"0\"><RasterBoxMode>1</RasterBoxMode></RasterBox></Output>");
    for (const auto& c : cases) {
        observer.events.clear();
        // Resetting the record in place keeps values stored for the previous kind from satisfying
        // the checks for the next one.
        settings = OutputSettings(0, DL_Output);
        Output& output = Build(c.kind, c.panel, 2, 3);
        // The message path answers SYS_OK even where the colour is not stored, so its result does
        // not tell whether the colour arrived.
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &output, &output), SYS_OK) << c.kind;
        EXPECT_EQ(observer.events, c.events) << c.kind;
        EXPECT_EQ(settings.GetTestPatternGetIF()->GetTestPattern(), eTestPattern{6}) << c.kind;
        EXPECT_EQ(settings.GetRasterBoxGetIF()->GetRasterBoxMode(), MODE_ON) << c.kind;
        // 120 is the value from the message and 100 the default that remains when the colour has
        // no link to the record.
        EXPECT_EQ(settings.GetVideoColorGetIF()->GetBrightness(), c.kind == 13 ? 120 : 100)
            << c.kind << ": only the universal output channel stores its colour";
    }
}

TEST_F(LiveOutput, anUnhandledKindIsReportedAndHasNoChildren) {
    for (int kind : {9, 10, 14}) {
        // A fresh capture for each kind keeps an earlier kind's message from matching.
        MessageCapture capture;
        Output& output = Build(kind, MIXER_PANEL, 0, 0);
        EXPECT_TRUE(capture.Contains("Output constructor: unhandled eOutputSel type " + std::to_string(kind)))
            << capture.All();
        EXPECT_EQ(output.GetVideoColorSetIF(), nullptr);
        EXPECT_EQ(output.GetVideoColorCmdIF(), nullptr);
        EXPECT_EQ(output.GetTestPatternSetStatusIF(), nullptr);
        EXPECT_EQ(output.GetRasterBoxCmdIF(), nullptr);
    }
    auto in =
        ParseStore("<Output Num=\"0\"><RasterBox Num=\"0\"><RasterBoxMode>1</RasterBoxMode></RasterBox></Output>");
    // The output left from the loop is the one of kind 14. Its raster box is missing, so the
    // handler reports a null argument and the record keeps MODE_OFF.
    EXPECT_EQ(handler.ProcessXMLSettings(*in, live.get(), live.get()), SYS_NULL_ARGUMENT);
    EXPECT_EQ(settings.GetRasterBoxGetIF()->GetRasterBoxMode(), MODE_OFF);
}

// Two refusals are told apart by the reply. A brightness of 120 is acceptable but has no target on
// kinds 0 and 3, giving -9989; a brightness of 20 gives -8999 on kind 13 and also on kind 0, so
// the value is judged before the missing target matters. In both cases the record keeps 100 and no
// event is sent.
TEST_F(LiveOutput, videoColourCommandsReachTheRecordOnlyOnTheUniversalOutputChannel) {
    const struct {
        int kind;
        const char* line;
        const char* reply;
        short brightness;
        size_t events;
    } cases[] = {
        {0, "VIDCOL --ibrt 120", "VIDCOL -e -9989", 100, 0},  {3, "VIDCOL --ibrt 120", "VIDCOL -e -9989", 100, 0},
        {13, "VIDCOL --ibrt 120", "VIDCOL -e +0000", 120, 1}, {13, "VIDCOL --ibrt 20", "VIDCOL -e -8999", 100, 0},
        {0, "VIDCOL --ibrt 20", "VIDCOL -e -8999", 100, 0},
    };
    ConsoleProbe probe;
    for (const auto& c : cases) {
        observer.events.clear();
        settings = OutputSettings(0, DL_Output);
        Output& output = Build(c.kind, UOC_PANEL, 0, 0);
        auto command = probe.Line(61, c.line);
        handler.ProcessCmd(command.get(), &output, &output, &settings, &settings, &output, &status, &status);
        EXPECT_EQ(probe.Sent(), c.reply) << c.kind << " " << c.line;
        EXPECT_EQ(settings.GetVideoColorGetIF()->GetBrightness(), c.brightness) << c.kind << " " << c.line;
        EXPECT_EQ(observer.events.size(), c.events) << c.kind << " " << c.line;
    }
}

// A failing result does not mean that nothing was copied: for kind 1 the colour yields
// SYS_MISSING_IF, yet the raster box is stored and reported. For kind 13 the hue event carries 4 +
// 10 + 1 = 15 and 5 + 1 = 6. The panel passed here is MIXER_PANEL, so event 140 starts with 1
// where UOC_PANEL gave 11.
TEST_F(LiveOutput, aRecordCopyFailsOnTheUnlinkedColourButReachesTheOtherChildren) {
    const struct {
        int kind;
        int result;
        std::vector<std::string> events;
    } cases[] = {
        {1, SYS_MISSING_IF, {"134: 1 4 0 1 5"}},
        {13, SYS_OK, {"128: 15 15 6 1 30", "140: 1 4 22 1 5"}},
    };
    for (const auto& c : cases) {
        observer.events.clear();
        settings = OutputSettings(0, DL_Output);
        Output& output = Build(c.kind, MIXER_PANEL, 4, 5);
        OutputSettings source(0, DL_Output);
        // Without this the defaults of the source would be copied too, and more than the hue and
        // the box mode would be reported.
        source.UnSetAll();
        source.GetVideoColorSetIF()->SetHue(30);
        source.GetRasterBoxSetIF()->SetRasterBoxMode(MODE_ON);
        EXPECT_EQ(source.CallIF(&output), c.result) << c.kind;
        EXPECT_EQ(observer.events, c.events) << c.kind;
        EXPECT_EQ(settings.GetRasterBoxGetIF()->GetRasterBoxMode(), MODE_ON) << c.kind;
    }
}

} // namespace
