/*
 * Drives the tally, diagnostics, panel lock and panel software properties through Frame::SetValue
 * and checks what reaches the tally manager, the GUI and a set of recorders. The recorders for
 * diagnostics, panel and process runner are members of the base fixture, so they exist before
 * SetUp connects the frame. The reload tests work on the global update thread: the setter starts
 * it, and Reload waits for it to end before a test reads the recorded calls, messages and sleep
 * times.
 */
#include "frame/Frame.h"
#include "frame/UpgradeHWPanelSW.h"
#include "link/ControllerGlobals.h"
#include "panel/Diagnostics.h"
#include "panel/TallyMgr.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"
#include "support/RecordingPanel.h"
#include "support/RecordingProcessRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

// Installs itself as the global diagnostics object and notes each call with its arguments instead
// of running a test. The overrides return 0, so the setter sees each of them succeed.
class RecordingDiagnostics : public Diagnostics {
public:
    RecordingDiagnostics() { SetDiagnostics(this); }
    // Leaves no diagnostics object installed, so the global pointer doesn't outlive the recorder.
    ~RecordingDiagnostics() override { SetDiagnostics(nullptr); }
    int SetHardwareTestMode(int t, int v) override { return Log("SetHardwareTestMode", t, v); }
    int SendEnablesToGui() override { return Log("SendEnablesToGui"); }
    int DiagTBarJoyStickMenuActive(bool a) override { return Log("DiagTBarJoyStickMenuActive", a); }
    int DiagTBarJoyStickTests(int t, int v) override { return Log("DiagTBarJoyStickTests", t, v); }
    int JoyStickRecenter() override { return Log("JoyStickRecenter"); }
    int SetTBarTopBottom(int t, int v) override { return Log("SetTBarTopBottom", t, v); }
    int TallyEnterExitMenu(int v) override { return Log("TallyEnterExitMenu", v); }
    int SetDiagTally(int c, int v, bool all) override { return Log("SetDiagTally", c, v, all); }
    int GPIOEnterExitMenu(int v) override { return Log("GPIOEnterExitMenu", v); }
    int SetDiagGPO(int g, int v) override { return Log("SetDiagGPO", g, v); }
    int StartTouchCalibration() override { return Log("StartTouchCalibration"); }

    std::vector<std::string> calls;

private:
    // Arguments are cast to int before printing, so a bool shows as 0 or 1: SetDiagTally(12, 1,
    // false) is noted as "SetDiagTally 12 1 0".
    template <class... Args> int Log(const char* name, Args... args) {
        std::string line = name;
        ((line += " " + std::to_string(static_cast<int>(args))), ...);
        calls.push_back(line);
        return 0;
    }
};

// A GUI that also keeps the message windows it is asked to show.
class TallyMessageGui : public RecordingGui {
public:
    // Kind, title and text go into one string, so a single comparison covers all three.
    void ShowMessage(const char* text, const char* title, int kind) override {
        messages.push_back(std::to_string(kind) + " " + title + ": " + text);
    }
    std::vector<std::string> messages;
};

class TallyProperties : public FrameCommandRig {
protected:
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }

    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        // The tally manager is shared through a global getter, while the tests expect absolute
        // values such as zero bits or colour 3, so it is initialised before each of them.
        GetTallyMgr()->Initialize(false);
    }

    RecordingGui gui;
    RecordingPanel panel;
    RecordingDiagnostics diagnostics;
    RecordingProcessRunner runner;
};

TEST_F(TallyProperties, tallyClosuresTakeTheirInputOutputsAndGroupAndReportThem) {
    TallyMgr& tally = *GetTallyMgr();
    // Tally numbers count from 1 and GetTallyInfo from 0, so tally 3 is read back at index 2.
    frame->SetValue("1 1 1 1", "Tally_SetInput", 3);
    EXPECT_EQ(tally.GetTallyInfo(2)->GetSource().GetXPTInput(), XPTInput{19});
    EXPECT_EQ(tally.GetTallyInfo(2)->GetSlot(), 1u);

    frame->SetValue("8 6", "Tally_SetOutput", 3);  // M/E card output 6 is bit 2
    frame->SetValue("0 30", "Tally_SetOutput", 3); // aux destination 30 is bit 35
    EXPECT_EQ(tally.GetTallyInfo(2)->GetBits(), 1u << 2);
    EXPECT_EQ(tally.GetTallyInfo(2)->GetExtBits(), 1u << 4); // bits 31 and up sit at n - 31 of "TallyExtBits"
    // Clearing takes the same device and value as setting and removes the bit that the device
    // stands for.
    frame->SetValue("8 6", "Tally_ClearOutput", 3);
    EXPECT_EQ(tally.GetTallyInfo(2)->GetBits(), 0u);

    // Here the device is the tally and the value its group, the reverse of the input and output
    // properties, where the value is the tally.
    frame->SetValue("4", "Tally_SetGroup", 1);
    EXPECT_EQ(tally.GetTallyInfo(3)->GetColor(), 1);

    // Each accepted request is echoed once. The input's echo drops the last of its four device
    // numbers, the connector, although the request itself needs it.
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"1 1 1", "Tally_SetInput", "3"},
                                                   {"8 6", "Tally_SetOutput", "3"},
                                                   {"0 30", "Tally_SetOutput", "3"},
                                                   {"8 6", "Tally_ClearOutput", "3"},
                                                   {"4", "Tally_SetGroup", "1"}}));
}

TEST_F(TallyProperties, tallyRequestsOutOfRangeChangeNothing) {
    TallyMgr& tally = *GetTallyMgr();
    MessageCapture log;
    frame->SetValue("8 2", "Tally_SetOutput", 3); // output 2 carries no tally bit
    EXPECT_TRUE(log.Contains("ConvertDeviceToTallyIndex: Slot 8, Out 2 NOT HANDLED"));
    frame->SetValue("5 1", "Tally_SetOutput", 3);
    frame->SetValue("8", "Tally_SetOutput", 3);
    // Aux destination n is bit n + 5: 30 gave bit 35 in the test above, and 100 gives 105.
    frame->SetValue("0 100", "Tally_SetOutput", 3); // bit 105: past the last
    // Tally numbers 25 and 0 are refused although the device "8 0" stays the same, so the value
    // needs a range check of its own.
    frame->SetValue("8 0", "Tally_SetOutput", 25);
    frame->SetValue("8 0", "Tally_SetOutput", 0);
    frame->SetValue("1 1 1", "Tally_SetInput", 3); // the connector is needed
    frame->SetValue("1 1 1 7", "Tally_SetInput", 3);
    frame->SetValue("", "Tally_SetGroup", 1);
    frame->SetValue("25", "Tally_SetGroup", 1);
    // All closures are checked, not just the third, so a request that went to a wrong index shows
    // up too. Colour 3 is the value of a closure whose group was never set.
    for (int i = 0; i < TallyMgr::kOutputs; ++i) {
        EXPECT_EQ(tally.GetTallyInfo(i)->GetBits(), 0u);
        EXPECT_EQ(tally.GetTallyInfo(i)->GetExtBits(), 0u);
        EXPECT_EQ(tally.GetTallyInfo(i)->GetColor(), 3);
        EXPECT_EQ(tally.GetTallyInfo(i)->GetSlot(), 0u);
    }
    EXPECT_TRUE(gui.changes.empty());
}

TEST_F(TallyProperties, diagnosticsCallTheirTestOrReportAnUnreadableDevice) {
    struct Case {
        const char* property;
        const char* device;
        int value;
        std::string call; // empty: none
        std::string message;
    };
    // Rows with a message are those whose property needs a number from the device and can't read
    // one; the test is then not called. Other properties ignore the device, so DG_TBAR_QueryMode
    // works with "x". DG_TBAR_Status passes its value on as a bool, which turns 5 into 1.
    const Case cases[] = {
        {"DG_LedTestMode", "2", 1, "SetHardwareTestMode 2 1", ""},
        {"DG_LedTestMode", "x", 1, "", "Frame::  Diag scanf error: Test Type 0 out of limits"},
        {"DG_TBAR_QueryMode", "x", 0, "SendEnablesToGui", ""},
        {"DG_TBAR_Status", "", 5, "DiagTBarJoyStickMenuActive 1", ""},
        {"DG_TBAR_SetHWMode", "3", 4, "DiagTBarJoyStickTests 3 4", ""},
        {"DG_TBAR_SetHWMode", "", 4, "", "Frame::  Diag TBar/Joy scanf error: Test Type 0 out of limits"},
        {"DG_TBAR_Recenter", "", 0, "JoyStickRecenter", ""},
        {"DG_TBAR_Calibrate", "1", 9, "SetTBarTopBottom 1 9", ""},
        {"DG_TBAR_Calibrate", "a", 9, "", "Frame::  Diag TBar calibrate scanf error: Test Type 0 out of limits"},
        {"DG_TALLY_Status", "", 1, "TallyEnterExitMenu 1", ""},
        {"DG_TALLY_SetProperty", "12", 1, "SetDiagTally 12 1 0", ""},
        {"DG_TALLY_SetProperty", "", 1, "", "Frame::  Diag Tally scanf error: TallyNum 0 not found"},
        {"DG_TALLY_AllProperty", "", 1, "SetDiagTally 0 1 1", ""},
        {"DG_GPIOStatus", "", 2, "GPIOEnterExitMenu 2", ""},
        {"DG_SetGpo", "4", 1, "SetDiagGPO 4 1", ""},
        {"DG_SetGpo", "-", 1, "", "Frame::  Diag GPO scanf error: GPONum 0 not found"},
        {"DG_Unknown", "1", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " '" + c.device + "'");
        diagnostics.calls.clear();
        // A new capture for each row keeps a message of an earlier row from satisfying this one.
        MessageCapture log;
        frame->SetValue(c.device, c.property, c.value);
        // The whole list is compared, so a second or a different call fails as well.
        EXPECT_EQ(diagnostics.calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
        if (!c.message.empty()) {
            EXPECT_TRUE(log.Contains(c.message)) << log.All();
        }
    }
}

// The calibration program owns the touch screen while it runs: the setter returns only once it has ended, with its
// "timed out" already taken as the LCD panel being connected.
TEST_F(TallyProperties, touchCalibrationHoldsTheCallerUntilTheProgramEnds) {
    Diagnostics calibrating(QStringLiteral("/opt/zrv/tscal"));
    // Takes the place of the fixture's recorder, so that the property runs the real calibration
    // code; the program itself goes to the recording runner and isn't started.
    SetDiagnostics(&calibrating);
    // Taking the request also clears it, so one left over from earlier can't satisfy the check
    // below.
    TakeLCDPanelConnectedRequest();
    runner.runOutput = "touch controller timed out\n";
    frame->SetValue("", "DG_Touch_Calibrate", QVariant());
    EXPECT_EQ(runner.calls, (std::vector<std::string>{"run /opt/zrv/tscal"}));
    EXPECT_TRUE(TakeLCDPanelConnectedRequest());
    runner.runOutput = "done\n";
    frame->SetValue("anything", "DG_Touch_Calibrate", QString());
    EXPECT_EQ(runner.calls, (std::vector<std::string>{"run /opt/zrv/tscal", "run /opt/zrv/tscal"}));
    // An output without "timed out" raises no request, and the one from the first run was used up
    // by the check above.
    EXPECT_FALSE(TakeLCDPanelConnectedRequest());
    // The recorder must be back before the local object is destroyed, or the global pointer would
    // refer to a dead object.
    SetDiagnostics(&diagnostics);
}

TEST_F(TallyProperties, panelTestModeAndLockTakeOnlyTheirWords) {
    frame->SetValue("", "HWPanelTest", QString("TEST_ON"));
    frame->SetValue("", "HWPanelTest", QString("TEST_OFF"));
    // The words are case-sensitive: this request and "lock_on" below add no call, so seven
    // requests leave five calls.
    frame->SetValue("", "HWPanelTest", QString("test_on"));
    frame->SetValue("", "HWUserPanelLock", QString("LOCK_ON"));
    frame->SetValue("", "HWPanelLock", QString("LOCK_ON"));
    frame->SetValue("", "HWPanelLock", QString("LOCK_OFF"));
    frame->SetValue("", "HWPanelLock", QString("lock_on"));
    // The last argument tells the locks apart: HWUserPanelLock passes 1 there and HWPanelLock
    // passes 0, while the one before it turns the lock on or off.
    EXPECT_EQ(panel.calls,
              (std::vector<std::string>{"SetHardwareTestMode 1", "SetHardwareTestMode 0", "SetPanelLockMode 0 1 1",
                                        "SetPanelLockMode 0 1 0", "SetPanelLockMode 0 0 0"}));
}

// The firmware reload, run to its end on its own thread with a sleep that only records.
class PanelReload : public TallyProperties {
protected:
    void SetUp() override {
        TallyProperties::SetUp();
        UpgradeHWPanelSW::Services services;
        // Replaces the real pauses, which add up to many seconds, by a sum that the tests can
        // check.
        services.sleep = [this](int ms) { slept_ms += ms; };
        // The type is read when the reload asks for it, so a test can still change hardwareType
        // after SetUp.
        services.hardwareType = [this] { return hardwareType; };
        m_tUpdateThread.SetServices(services);
    }
    void TearDown() override {
        // The order matters: the services hold references to this fixture, so the thread has to
        // end before they are removed, and both must happen before the fixture goes away.
        m_tUpdateThread.wait();
        m_tUpdateThread.SetServices({});
        TallyProperties::TearDown();
    }

    // The device names the board, "0" standing for all of them. After the wait the thread no
    // longer writes to the recorders, so the test can read them without a lock.
    void Reload(const char* board) {
        frame->SetValue(board, "PNL_CodeMatchProperty", QVariant());
        m_tUpdateThread.wait();
    }

    std::vector<std::string> Loads() const {
        std::vector<std::string> loads;
        // Keeps the calls that begin with "External", which are the loads, and leaves out the
        // upgrade flag calls around them.
        for (const std::string& call : panel.calls)
            if (call.rfind("External", 0) == 0)
                loads.push_back(call);
        return loads;
    }

    TallyMessageGui messageGui;
    int slept_ms = 0;
    int hardwareType = 0;
};

// Ends with the separator that ShowMessage puts between title and text, so a message can be
// written as kind, kTitle and text.
const std::string kTitle = "Control Panel software upgrade: ";
const std::string kStart = "7 " + kTitle + "Attempting to update software. Please wait";

TEST_F(PanelReload, allBoardsLoadInOrderAndReportSuccess) {
    Reload("0");
    EXPECT_EQ(Loads(), (std::vector<std::string>{"ExternalLoadCall 1 0", "ExternalFPGALoadCall 0",
                                                 "ExternalLoadCall 3 0", "ExternalLoadCall 5 0"}));
    EXPECT_EQ(messageGui.messages,
              (std::vector<std::string>{kStart, "0 " + kTitle + "Panel software update successful"}));
    // The upgrade flag has to enclose the whole reload: it is the first call to the panel and its
    // release the last.
    EXPECT_EQ(panel.calls.front(), "SetGlobalCodeUpgradeInProgressFlag 1");
    EXPECT_EQ(panel.calls.back(), "SetGlobalCodeUpgradeInProgressFlag 0");
    // Only the total of 11500 ms is checked; the terms show the single pauses but not their order.
    EXPECT_EQ(slept_ms, 1000 + 1500 + 1000 + 4000 + 4000);
    EXPECT_FALSE(m_tUpdateThread.IsUpgrading());
    // The last thing the GUI hears is the update property going back to 0.
    EXPECT_EQ(messageGui.changes.back(), (GuiChange{"SYS_PanelIP", "SYS_SoftwareUpdateProperty", "0"}));
}

TEST_F(PanelReload, onlyTheFirstFailedBoardIsReportedAndARetriedFPGACountsItsRetry) {
    const std::string verify = " software update failed.\nVerify panels are connected properly";
    struct Case {
        std::vector<int> custom, transition, fpga;
        std::string shown, logged;
    };
    // Each list gives the results of successive loads of that board, with 0 for success. An FPGA
    // load that fails is tried once more, so {6, 7} fails twice and the error reported is 7, from
    // the retry.
    const Case cases[] = {
        {{4}, {5}, {6, 7}, "Panel(Custom)", "Load Custom. Error 4"},
        {{0}, {5}, {6, 7}, "Panel(Transition)", "Load Transition. Error 5"},
        {{0}, {0}, {6, 7}, "Panel(FPGA)", "Load KeyboardFPGA. Error 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        panel.outcomes[kPanelBoardCustom] = c.custom;
        panel.outcomes[kPanelBoardTransition] = c.transition;
        panel.outcomes[kPanelBoardFPGA] = c.fpga;
        messageGui.messages.clear();
        MessageCapture log;
        Reload("0");
        // Every board was still loaded; only the report stops at the first failure.
        EXPECT_EQ(Loads().size(), 5u);
        // Cleared for the next row, whose count of five is the four boards plus the FPGA retry.
        panel.calls.clear();
        EXPECT_EQ(messageGui.messages, (std::vector<std::string>{kStart, "13 " + kTitle + c.shown + verify}));
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        // The first and the last hit are the same position only if the log holds exactly one
        // error, so later failures aren't logged either.
        EXPECT_EQ(log.All().find(". Error"), log.All().rfind(". Error")) << log.All();
    }

    messageGui.messages.clear();
    // Only the first FPGA load fails now; its retry succeeds, and the reload as a whole counts as
    // a success.
    panel.outcomes[kPanelBoardFPGA] = {6};
    Reload("0");
    EXPECT_EQ(messageGui.messages.back(), "0 " + kTitle + "Panel software update successful");
}

TEST_F(PanelReload, aKeyboardFailureEndsTheReloadBeforeAnyOtherBoard) {
    // The keyboard is loaded first, and unlike a failure of the other boards, its failure stops
    // the rest.
    panel.outcomes[kPanelBoardKeyboard] = {2};
    Reload("0");
    EXPECT_EQ(Loads(), std::vector<std::string>{"ExternalLoadCall 1 0"});
    EXPECT_EQ(messageGui.messages.back(),
              "13 " + kTitle + "Panel software update failed.\nVerify panels are connected properly");
    // The upgrade flag must be released on this early exit too, or it would stay set after the
    // reload has ended.
    EXPECT_EQ(panel.calls.back(), "SetGlobalCodeUpgradeInProgressFlag 0");
}

TEST_F(PanelReload, aDriverThatReportsNoOutcomeIsAFailureNotASuccess) {
    // The driver returns without writing an outcome, so the value that the reload starts from must
    // not read as success.
    panel.writesOutcome = false;
    Reload("7");
    EXPECT_EQ(messageGui.messages.back(), "13 " + kTitle +
                                              "Touch Screen update failed.\nVerify Touch Screen USB and power are "
                                              "connected properly");
}

TEST_F(PanelReload, touchScreenOtherBoardsAndRefusedRequests) {
    Reload("7");
    EXPECT_EQ(Loads(), std::vector<std::string>{"ExternalLoadCall 7 0"});
    EXPECT_EQ(messageGui.messages.back(), "0 " + kTitle + "Touch Screen update successful");
    // The touch screen has its own waiting time, 19500 ms in total.
    EXPECT_EQ(slept_ms, 1000 + 18500);

    panel.calls.clear();
    messageGui.messages.clear();
    // Board 3 can't be asked for alone, and "x7" isn't read as 7. Neither request gets as far as
    // the upgrade flag or the opening message.
    Reload("3");
    Reload("x7");
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_TRUE(messageGui.messages.empty());

    // On this hardware type the request ends with a log entry before the panel is touched.
    hardwareType = 1;
    MessageCapture log;
    Reload("0");
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_TRUE(log.Contains("Panel upgrade code not available for ZRV-560"));
}

} // namespace
