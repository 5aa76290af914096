#include "ObserverRig.h"

#include "bridge/MenuCtrlInterface.h"
#include "foundation/DataLabels.h"
#include "foundation/GenericMUTEX.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "panel/CtrlMain.h"
#include "support/FakeFrame.h"
#include "support/RecordingGui.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<GuiChange> Changes(int event, const std::string& text) {
    return ObservedGuiChanges(event, text);
}

TEST(KeyerEvents, eachEventReachesTheGuiAsItsProperty) {
    struct Case {
        int event;
        const char* text;
        GuiChange expected;
    };
    const Case cases[] = {
        {321, "1 0 1 12.50", {"M/E 1, Key 2", "KY_Clip", "12.50"}},
        {322, "1 1 0  1.00", {"M/E 2, Key 1", "KY_Gain", "1.00"}},
        {323, "0 0 0 99.99", {"DSK", "KY_Opacity", "99.99"}},
        {324, "1 0 0 2", {"M/E 1, Key 1", "KY_Type", "2"}},
        // The half M/E's section reports its second lamp with key index 1: it is still the DSK.
        {327, "0 0 1 3", {"DSK", "KY_PVWPGM_LED", "3"}},
        {331, "1 1 1 270", {"M/E 2, Key 2", "KY_ChromaHue", "270"}},
        {332, "1 0 0 40", {"M/E 1, Key 1", "KY_ChromaRamp", "40"}},
        {333, "1 0 0 41", {"M/E 1, Key 1", "KY_ChromaClip", "41"}},
        {334, "1 0 0 50.25", {"M/E 1, Key 1", "KY_ChromaOpacity", "50.25"}},
        {335, "1 0 0 7", {"M/E 1, Key 1", "KY_SatGain", "7"}},
        {336, "1 0 0 3.5", {"M/E 1, Key 1", "KY_SatClip", "3.50"}},
        {337, "1 0 0 0.1", {"M/E 1, Key 1", "KY_SpillSuppression", "0.10"}},
        {338, "1 0 0 10", {"M/E 1, Key 1", "KY_ShadowSuppression", "10.00"}},
        {339, "1 0 0 2.125", {"M/E 1, Key 1", "KY_HighlightSuppression", "2.13"}},
        // The luma is sent with six decimals; the GUI shows two.
        {340, "0 0 0 45.678901", {"DSK", "KY_ChromaLuma", "45.68"}},
        {341, "1 1 0 16384 32768 40000", {"M/E 2, Key 1", "KY_ChromaColor", "16384 32768 40000"}},
        {342, "1 0 1 960", {"M/E 1, Key 2", "KY_ChromaCursorX", "960"}},
        {343, "1 0 1 540", {"M/E 1, Key 2", "KY_ChromaCursorY", "540"}},
        {347, "1 1 1 1", {"M/E 2, Key 2", "KY_BusType", "1"}},
        {348, "0 0 0 2", {"DSK", "KY_FillType", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_EQ(Changes(c.event, c.text), std::vector<GuiChange>{c.expected});
    }
}

TEST(KeyerEvents, ignoredWithoutAKeyerDeviceOrWithAShortText) {
    struct Case {
        int event;
        const char* text;
    };
    const Case cases[] = {
        {322, "2 0 0 1.00"},  // a panel type that names no keyer
        {331, "1 0 0"},       // the value is missing
        {341, "1 0 0 1 2"},   // one colour component short
        {330, "5 0 0 0"},     // auto hue for no keyer
        {325, "1 0 0 1"},     // the controller's own key type: not shown
        {326, "1 0 0 1"},
        {328, "1 0 0 4"},
        {329, "1 0 0 4"},
        {349, "1 0 0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_TRUE(Changes(c.event, c.text).empty());
    }
}

class KeyerAutoHueTest : public testing::Test {
protected:
    static QCoreApplication& App() {
        static int argc = 1;
        static char name[] = "keyer_events_test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        return app;
    }

    void SetUp() override {
        App();
        StartFrameMgr();
        fake = std::make_unique<FakeFrame>();
        ASSERT_TRUE(fake->IsListening()) << fake->ErrorText();
        link->SetGlobalMutex(&global);
        ASSERT_GE(link->OpenNewSocket(0x7F000001, fake->Port(FakeFrame::Link::Command)), 0);
        fake->ClearReceived();
    }
    void TearDown() override {
        link->Shutdown();
        SetInitialQueryStateDone(false);
    }

    std::vector<GuiChange> Update(const char* text) {
        gui.changes.clear();
        std::string copy = text;
        EXPECT_EQ(GetMenuCtrlInterface()->ObserverUpdate(330, copy.data()), 0);
        return gui.changes;
    }

    GenericMUTEX global{"Global FrameComm mutex"};
    std::unique_ptr<FakeFrame> fake;
    FrameComm* link = GetFrameComm();
    RecordingGui gui;
    PanelHubInPlace hub;
};

// Auto hue reported on before the first full query has finished is not shown (the frame is told to switch it off:
// opening the command link runs that query, so this case runs without a link).
TEST(KeyerEvents, autoHueOnBeforeTheInitialQueryIsNotShown) {
    ASSERT_FALSE(IsInitialQueryStateDone());
    EXPECT_TRUE(Changes(330, "1 1 1 1").empty());
    EXPECT_TRUE(Changes(330, "0 0 0 1").empty());
}

TEST_F(KeyerAutoHueTest, afterTheQueryTheModeAndTheCursorBoundsAreShown) {
    struct Case {
        const char* text;
        std::vector<GuiChange> expected;
    };
    // With the DVE mode off the bounds are the whole active picture of the frame's format.
    unsigned short pixels = 0;
    unsigned short lines = 0;
    GetFrame()->GetKeyCursorFrame().GetOutputActiveSize(pixels, lines);
    const std::string bounds = "0 " + std::to_string(pixels) + " 0 " + std::to_string(lines);
    const Case cases[] = {
        {"1 0 1 1", {{"M/E 1, Key 2", "KY_ChromaAutoHueMode", "1"}, {"M/E 1, Key 2", "KY_ChromaCursorMinMax", bounds}}},
        {"0 0 0 0", {{"DSK", "KY_ChromaAutoHueMode", "0"}, {"DSK", "KY_ChromaCursorMinMax", bounds}}},
    };
    SetInitialQueryStateDone(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Update(c.text), c.expected);
    }
    EXPECT_TRUE(fake->Received(FakeFrame::Link::Command).empty());
}

// Off is always shown, also while the first query runs; without frame settings there are no cursor bounds to add.
TEST(KeyerEvents, autoHueOffIsShownBeforeTheInitialQuery) {
    ASSERT_FALSE(IsInitialQueryStateDone());
    EXPECT_EQ(Changes(330, "1 1 0 0"), (std::vector<GuiChange>{{"M/E 2, Key 1", "KY_ChromaAutoHueMode", "0"}}));
}

} // namespace
