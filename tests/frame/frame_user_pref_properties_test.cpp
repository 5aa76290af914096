/*
 * Checks that user preferences, learned colours and DVE link states set through Frame arrive where
 * they belong. A preference number in the device text picks the receiver: the recording panel, the
 * hub for lock-outs and shift latching, the system variables, or the frame itself for black on
 * loss of video. Panel and hub keep separate call logs, and the panel's log also shows whether a
 * refresh of the preferences followed the change. Requests that go to the frame are compared with
 * the documents of direct command calls.
 */
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "panel/CtrlMain.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"
#include "support/RecordingPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

// Stands in as the global control hub while it exists and writes down the calls it gets. Flags are
// logged as 0 or 1.
class UserPrefHub : public CtrlMain {
public:
    UserPrefHub() { SetCtrlMainMgr(this); }
    ~UserPrefHub() override { SetCtrlMainMgr(nullptr); }
    int SetMELockedOut(int me, bool locked) override {
        calls.push_back("SetMELockedOut " + std::to_string(me) + " " + std::to_string(locked));
        return 0;
    }
    int SetPGMLockedOut(bool locked) override {
        calls.push_back("SetPGMLockedOut " + std::to_string(locked));
        return 0;
    }
    void SetShiftLatching(bool on) override { calls.push_back("SetShiftLatching " + std::to_string(on)); }
    std::vector<std::string> calls;
};

class UserPrefProperties : public FrameCommandRig {
protected:
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
    }
    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }

    // These members are built before SetUp runs, so the hub is already registered when the frame
    // connects.
    RecordingGui gui;
    RecordingPanel panel;
    UserPrefHub hub;
};

// Expected as the last panel call, after the setter, so that the refresh shows the new value.
const std::string kRefresh = "UpdateGUI_UserPrefs";

TEST_F(UserPrefProperties, eachPreferenceReachesThePanelAndHubAndRefreshesWhereItShould) {
    struct Case {
        const char* device;
        int value;
        std::vector<std::string> panelCalls;
        std::vector<std::string> hubCalls;
    };
    // Lock-outs and shift latching go to panel and hub, and the hub counts M/Es from 0, so
    // preference 9 is M/E 1 there. Lock-outs take the value as a flag, 5 giving 1, and the custom
    // mode keeps the low byte, 0x102 giving 2. Setting these refreshes nothing. Preference 13
    // makes no panel call but the refresh, and text after the number is ignored. Number 5 has its
    // own test, as it goes to the frame.
    const Case cases[] = {
        {"0", 3, {"SetKeyboardButtonLCDBrightness 3 1 1", kRefresh}, {}},
        {"1", 7, {"SetPanelButtonsBrightness 7 1 1", kRefresh}, {}},
        {"2", 8, {"SetTouchScreenBacklight 8 1", kRefresh}, {}},
        {"3", 9, {"SetTransAndCustomLCDBrightness 9 1", kRefresh}, {}},
        {"4", 2, {"SetTransAndCustomLCDContrast 2 1", kRefresh}, {}},
        {"6", 0x102, {"SetCustomME1Mode 2 1"}, {}},
        {"7", 1, {"SetCustomME2Mode 1 1"}, {}},
        {"8", 5, {"SetME1LockedOut 1 1"}, {"SetMELockedOut 0 1"}},
        {"9", 0, {"SetME2LockedOut 0 1"}, {"SetMELockedOut 1 0"}},
        {"10", 1, {"SetPGMLockedOut 1 1"}, {"SetPGMLockedOut 1"}},
        {"11", 0, {"SetShiftLatching 0 1"}, {"SetShiftLatching 0"}},
        {"12", 1, {"SetMemAutoLock 1 1", kRefresh}, {}},
        {"13", 0, {kRefresh}, {}},
        {"12 extra", 0, {"SetMemAutoLock 0 1", kRefresh}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        panel.calls.clear();
        hub.calls.clear();
        // Besides running the request, this shows that none of these preferences sends a command
        // to the frame.
        EXPECT_TRUE(Received([&] { frame->SetValue(c.device, "USR_SetPrefProperty", c.value); }).empty());
        EXPECT_EQ(panel.calls, c.panelCalls);
        EXPECT_EQ(hub.calls, c.hubCalls);
    }
    // The last rows for preferences 12 and 13 both set 0, and that is what the system variables
    // must hold afterwards.
    EXPECT_FALSE(GetSystemVars()->GetMemoryAutoLock());
    EXPECT_FALSE(GetSystemVars()->GetMemoryStoreAllOn());
}

TEST_F(UserPrefProperties, defaultsAreRestoredAndRefreshed) {
    struct Case {
        const char* device;
        std::vector<std::string> panelCalls;
    };
    // The value 99 sent with each request must not show up anywhere: the defaults are fixed per
    // preference. Unlike setting them, restoring a custom mode, a lock-out or shift latching does
    // refresh. Number 13, a negative number and an empty device make no panel call.
    const Case cases[] = {
        {"0", {"SetKeyboardButtonLCDBrightness 4 1 1", kRefresh}},
        {"1", {"SetPanelButtonsBrightness 10 1 1", kRefresh}},
        {"2", {"SetTouchScreenBacklight 10 1", kRefresh}},
        {"6", {"SetCustomME1Mode 0 1", kRefresh}},
        {"8", {"SetME1LockedOut 0 1", kRefresh}},
        {"11", {"SetShiftLatching 1 1", kRefresh}},
        {"12", {"SetMemAutoLock 0 1", kRefresh}},
        {"13", {}},
        {"-1", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        panel.calls.clear();
        frame->SetValue(c.device, "USR_RestoreDefaults", 99);
        EXPECT_EQ(panel.calls, c.panelCalls);
    }
}

TEST_F(UserPrefProperties, blackOnLossOfVideoGoesToTheFrameWithOrWithoutAPanel) {
    // Both reference documents are recorded first, one for each mode. The panel is then removed,
    // so the requests below have to reach the frame without one. The default is mode 1, and
    // restoring it needs no value.
    const auto want = Received([&] { command.SetBlackLOS(static_cast<Mode>(0)); });
    const auto restored = Received([&] { command.SetBlackLOS(static_cast<Mode>(1)); });
    SetHWPanel(nullptr);
    EXPECT_EQ(Received([&] { frame->SetValue("5", "USR_SetPrefProperty", 0); }), want);
    EXPECT_EQ(Received([&] { frame->SetValue("5", "USR_RestoreDefaults", QVariant()); }), restored);
}

TEST_F(UserPrefProperties, preferenceNumbersOutsideTheTableAreReported) {
    MessageCapture log;
    // The preferences run from 0 to 13, so 14 is the first number past the end.
    frame->SetValue("14", "USR_SetPrefProperty", 1);
    frame->SetValue("-1", "USR_SetPrefProperty", 1);
    frame->SetValue("pref", "USR_SetPrefProperty", 1);
    EXPECT_TRUE(log.Contains("Frame:: SetPrefProperety scanf error: type 14 "));
    EXPECT_TRUE(log.Contains("Frame:: SetPrefProperety scanf error: type -1 "));
    EXPECT_TRUE(log.Contains("Frame:: SetPrefProperty scanf error: type -1 out of limits"));
    EXPECT_TRUE(panel.calls.empty());
}

TEST_F(UserPrefProperties, learnedColoursAreStoredAndEchoedWhenTheSlotTakesThem) {
    SystemVars* vars = GetSystemVars();
    // Devices count colour slots from 1 and the system variables from 0, so device "1" is read
    // back at index 0.
    frame->SetValue("1", "ColorLearn", QString("4096 32768 32768"));
    EXPECT_EQ(vars->GetColorLearnY(0), 4096);
    EXPECT_EQ(vars->GetColorLearnCr(0), 32768);
    // Device 0, device 9 and an empty device name no slot, and for device 2 the colour lacks its
    // third number. None of the four may be echoed.
    for (const auto& [device, value] :
         std::vector<std::pair<const char*, const char*>>{{"0", "1 2 3"}, {"9", "1 2 3"}, {"2", "1 2"}, {"", "1 2 3"}})
        frame->SetValue(device, "ColorLearn", QString(value));
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"1", "ColorLearn", "4096 32768 32768"}}));
    // Index 1 is the slot the incomplete colour was aimed at and index 2 one that no request
    // named; they agree as long as the 1 from that colour was not stored.
    EXPECT_EQ(vars->GetColorLearnY(1), vars->GetColorLearnY(2));
}

TEST_F(UserPrefProperties, dveLinksAreSentAsTheirState) {
    const auto zero = Received([&] { command.SetLinkInfo(0); });
    const auto five = Received([&] { command.SetLinkInfo(5); });
    EXPECT_EQ(Received([&] { frame->SetValue("", "DVEL_LinkInfo", QString("5")); }), five);
    // Text that is not a number is sent as state 0 and is not dropped.
    EXPECT_EQ(Received([&] { frame->SetValue("", "DVEL_LinkInfo", QString("links")); }), zero);
}

} // namespace
