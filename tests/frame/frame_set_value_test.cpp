#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Names that some test of the chain takes stay silent (their branch decides); the rest are reported as ignored.
TEST(FrameSetValue, onlyNamesNoTestTakesAreReportedAsIgnored) {
    auto frame = std::make_unique<Frame>();
    struct Case {
        const char* property;
        bool ignored;
    };
    const Case cases[] = {
        {"UOCW_Window", false},    // exact test, although it also begins with "UOC"
        {"uocw_window", true},     // the tests are case-sensitive
        {"Assign", false},         // a family prefix alone: taken, nothing done
        {"DVE_Unknown", false},    // prefix family without that member
        {"KY_NoSuchProperty", false},
        {"TransitionAnything", false},
        {"ING_ActiveConn", false}, // reached after "TP_" and "INV_"
        {"ING_Other", true},       // the other crosspoint-input names are exact
        {"", true},
        {"WSX_Screen", true},
    };
    for (const Case& c : cases) {
        MessageCapture capture;
        frame->SetValue("1", c.property, QVariant(0));
        const std::string report = std::string("Frame::SetValue ") + c.property + " ignored!";
        EXPECT_EQ(capture.Contains(report), c.ignored) << "'" << c.property << "': " << capture.All();
    }
}

using namespace frame_command_rig;

// The chain against the fake frame: each hand-off reaches its handler, which sends what that family sends; the
// rows of the order traps and the names no test takes send nothing.
class SetValueChain : public FrameCommandRig {
protected:
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        frame->SetMELockMode(MODE_OFF);
    }
    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }
    MESettings& ME(int me) {
        return *GetFrameSettings()->GetMECardSettings().GetFMESettings(static_cast<unsigned char>(me))->GetMESettings();
    }
};

TEST_F(SetValueChain, eachTripleReachesItsBranch) {
    struct Case {
        const char* device;
        const char* property;
        QVariant value;
        // The documents the family's own builders send for it; empty: nothing reaches the frame.
        std::function<void(FrameComm&)> expected;
    };
    const Case cases[] = {
        {"M/E 2, Key 1", "KY_Gain", QVariant(42.5), [](FrameComm& c) { c.SetKeyGain(MIXER_PANEL, 1, 0, 42.5f); }},
        {"FTB", "TransitionRate", 30, [](FrameComm& c) { c.SetFTBTransTime(HALF_MIXER_PANEL, 0, 30); }},
        {"7", "STL_StoreName", QString("Opening"), [](FrameComm& c) { c.SetStillStoreName(7, "Opening"); }},
        {"0", "WS_H_GAMMA", 1.8, [](FrameComm& c) { c.SetWSGamma(DL_HGamma, 0, 1.8); }},
        // Handed to the handler whatever the rest of the name; the handler knows no such property.
        {"M/E 1", "TransitionWhatever", 3, {}},
        {"3", "CB_UnmapBus", QString(""), {}},
        // Exact rows before a prefix that also matches: a window of too few numbers is sent nowhere, the colon of
        // the output brightness is part of its name, the active connector is reached after "TP_" and "INV_".
        {"3 11 1", "UOCW_Window", QString("0 0 100 100"), {}},
        {"3 11 1", "OCC_Brightness:", 50,
         [](FrameComm& c) { c.SetOutVideoColor(DL_Bright, MODULE_UNIVERSAL_OUTPUT, 0, 0, 50); }},
        {"1 1 1 1", "ING_ActiveConn", 2, [](FrameComm& c) { c.SetActiveConnector(MODULE_NATIVE_INPUT, 1, 1, 2); }},
        {"6 9 1", "DVE_Name", QString("Wipe"), [](FrameComm& c) { c.SetDVEChnlName(0, 0, "Wipe"); }},
    };
    for (const Case& c : cases) {
        MessageCapture capture;
        const auto got = Received([&] { frame->SetValue(c.device, c.property, c.value); });
        std::vector<std::string> want;
        if (c.expected)
            want = Received([&] { c.expected(command); });
        EXPECT_EQ(got, want) << c.property;
        EXPECT_FALSE(capture.Contains("ignored!")) << c.property << ": " << capture.All();
    }
}

TEST_F(SetValueChain, wipeAndTestPatternChangeTheModelAndTheFrame) {
    EXPECT_EQ(Received([&] { frame->SetValue("M/E 2", "WP_Type", 5); }).size(), 1U);
    EXPECT_EQ(ME(1).GetWipeType(), 5);
    const auto patterns = Received([&] { frame->SetValue("", "TP_OutputTestPatternAll", 3); });
    ASSERT_EQ(patterns.size(), 1U);
    EXPECT_NE(patterns[0].find(Open(DL_MECard, 0)), std::string::npos) << patterns[0];
}

TEST_F(SetValueChain, valuesTheControllerKeepsAreEchoed) {
    RecordingGui gui;
    EXPECT_TRUE(Received([&] { frame->SetValue("any", "STL_AutoAdvance", QString("true")); }).empty());
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"any", "STL_AutoAdvance", "true"}}));
}

TEST_F(SetValueChain, anUnknownNameIsLoggedAndSendsNothing) {
    for (const char* property : {"KY", "Transitio", "NoSuchProperty", "uocw_window"}) {
        MessageCapture capture;
        EXPECT_TRUE(Received([&] { frame->SetValue("M/E 1", property, 1); }).empty()) << property;
        EXPECT_TRUE(capture.Contains(std::string("Frame::SetValue ") + property + " ignored!")) << capture.All();
    }
}

} // namespace
