/*
 * Loads new software into the panel boards or the touch screen through the panel driver and shows
 * the user the result. Upgrade picks one of two sequences from the board type, which has to be set
 * before the thread starts. Both raise the driver's upgrade flag, let the display thread leave its
 * touch loop, load, and lower the flag again. Each load comes back through LoadOutcome as a single
 * number, so the sequences only compare it with kPanelLoadOK.
 */
#include "frame/UpgradeHWPanelSW.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/SBCDataInterface.h"
#include "frame/FramePanelIF.h"
#include "link/ControllerGlobals.h"
#include "link/PanelDriverStub.h"

#include <string>

namespace panel_upgrade {
namespace {

constexpr const char* kTitle = "Control Panel software upgrade";
constexpr int kProgress = 7;
constexpr int kSuccess = 0;
constexpr int kFailure = 13;
// The outcome a load has until the driver writes one: a driver that reports nothing has not loaded anything.
constexpr int kLoadNotReported = -1;
// With 1 ms asked for per poll, this bounds the wait at roughly 18.5 seconds or somewhat more,
// after which the load goes ahead even if the touch loop has not ended.
constexpr int kDisplayWaitPolls = 18502;
constexpr int kHardwareZRV560 = 1;

struct LoadReport {
    const char* message;
    const char* log;
};

// The failure reports of the loads, as the GUI and the error log show them.
constexpr LoadReport kKeyboardFailed = {"Panel software update failed.\nVerify panels are connected properly",
                                        "Load Keyboard. Error %d"};
constexpr LoadReport kCustomFailed = {"Panel(Custom) software update failed.\nVerify panels are connected properly",
                                      "Load Custom. Error %d"};
constexpr LoadReport kTransitionFailed = {
    "Panel(Transition) software update failed.\nVerify panels are connected properly", "Load Transition. Error %d"};
constexpr LoadReport kFPGAFailed = {"Panel(FPGA) software update failed.\nVerify panels are connected properly",
                                    "Load KeyboardFPGA. Error %d"};
constexpr LoadReport kTouchScreenFailed = {
    "Touch Screen update failed.\nVerify Touch Screen USB and power are connected properly", "Load LCD. Error %d"};
constexpr const char* kStarting = "Attempting to update software. Please wait";
constexpr const char* kPanelsLoaded = "Panel software update successful";
constexpr const char* kTouchScreenLoaded = "Touch Screen update successful";

void Show(const char* text, int severity) {
    // Without a GUI the message is dropped; a failure still reaches the error log through
    // ReportFailure.
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->ShowMessage(text, kTitle, severity);
}

void ReportFailure(const LoadReport& report, int outcome) {
    // The log text serves as the format string, so each LoadReport needs exactly one %d in it for
    // the outcome.
    ErrorPrintf(report.log, outcome);
    Show(report.message, kFailure);
}

// A load's outcome: what the driver wrote, or its own failing answer when it wrote nothing better.
template <class Load> int LoadOutcome(Load&& load) {
    int outcome = kLoadNotReported;
    const int answer = load(&outcome);
    // The answer matters only when the driver wrote kPanelLoadOK: an answer of 5 then turns the
    // result into 5. A driver that wrote nothing gives -1 whatever it answered.
    return outcome == kPanelLoadOK && answer != 0 ? answer : outcome;
}

int LoadBoard(HWPanelIF& panel, int board) {
    return LoadOutcome([&](int* outcome) { return panel.ExternalLoadCall(board, false, outcome); });
}

int LoadFPGA(HWPanelIF& panel) {
    return LoadOutcome([&](int* outcome) { return panel.ExternalFPGALoadCall(false, outcome); });
}

} // namespace
} // namespace panel_upgrade

using namespace panel_upgrade;

UpgradeHWPanelSW::~UpgradeHWPanelSW() {
    // A QThread must not be destroyed while it runs, so destruction blocks until a reload in
    // progress has finished.
    wait();
}

int UpgradeHWPanelSW::HardwareType() const {
    if (m_Services.hardwareType)
        return m_Services.hardwareType();
    ISBCDataInterface* data = GetDUZData();
    // Without a data interface the type is 0, which UpgradePanelBoards does not refuse.
    return data != nullptr ? data->getZRVHWType() : 0;
}

void UpgradeHWPanelSW::WaitForDisplayThread() {
    m_Services.sleep(1000);
    for (int poll = 0; poll < kDisplayWaitPolls && GetLCDThreadTouchLoop() != 0; ++poll)
        m_Services.sleep(1);
}

void UpgradeHWPanelSW::Upgrade() {
    // Both sequences dereference the driver without a check of their own and rely on this one.
    if (GetHWPanelIF() == nullptr)
        return;
    m_bRunning.store(true);
    // Any other board type loads nothing and shows no message.
    if (m_iBoardType == kAllPanelBoards)
        UpgradePanelBoards();
    else if (m_iBoardType == kTouchScreen)
        UpgradeTouchScreen();
    m_bRunning.store(false);
}

void UpgradeHWPanelSW::UpgradePanelBoards() {
    HWPanelIF& panel = *GetHWPanelIF();
    // This check comes before the upgrade flag is raised, so returning leaves nothing to undo.
    if (HardwareType() == kHardwareZRV560) {
        ErrorPrintf("Panel upgrade code not available for ZRV-560");
        return;
    }
    panel.SetGlobalCodeUpgradeInProgressFlag(true);
    Show(kStarting, kProgress);
    WaitForDisplayThread();

    const int keyboard = LoadBoard(panel, kPanelBoardKeyboard);
    if (keyboard != kPanelLoadOK) {
        ReportFailure(kKeyboardFailed, keyboard);
        // A keyboard failure ends the sequence before the other boards are tried, so the flag has
        // to be lowered here as well.
        panel.SetGlobalCodeUpgradeInProgressFlag(false);
        return;
    }
    m_Services.sleep(1500);
    // From here on a failed load does not stop the sequence; its outcome is kept and judged at the
    // end.
    int fpga = LoadFPGA(panel);
    if (fpga != kPanelLoadOK)
        fpga = LoadFPGA(panel); // one retry; its outcome counts
    m_Services.sleep(1000);
    const int custom = LoadBoard(panel, kPanelBoardCustom);
    m_Services.sleep(4000);
    const int transition = LoadBoard(panel, kPanelBoardTransition);
    m_Services.sleep(4000);

    for (const int board : {kPanelBoardKeyboard, kPanelBoardCustom, kPanelBoardTransition})
        panel.UpdateGUIPanelCodeState(board);
    if (PanelHubIF* hub = GetPanelHub()) {
        hub->UpdateInputLCDColor();
        hub->UpdateInputLCD();
    }
    panel.SetGlobalCodeUpgradeInProgressFlag(false);

    // One outcome is reported: the first failed board in this order, or success.
    const struct {
        int outcome;
        const LoadReport& report;
    } outcomes[] = {{custom, kCustomFailed}, {transition, kTransitionFailed}, {fpga, kFPGAFailed}};
    // If custom loads, transition gives 4 and the FPGA gives 6, only transition's 4 is logged and
    // shown. The keyboard is absent because its failure has already returned.
    for (const auto& load : outcomes) {
        if (load.outcome != kPanelLoadOK) {
            ReportFailure(load.report, load.outcome);
            return;
        }
    }
    Show(kPanelsLoaded, kSuccess);
}

void UpgradeHWPanelSW::UpgradeTouchScreen() {
    HWPanelIF& panel = *GetHWPanelIF();
    panel.SetGlobalCodeUpgradeInProgressFlag(true);
    Show(kStarting, kProgress);
    WaitForDisplayThread();
    const int outcome = LoadBoard(panel, kPanelBoardLCD);
    panel.SetGlobalCodeUpgradeInProgressFlag(false);
    // Only a successful load is followed by this 18.5 second pause, which delays the state update
    // and the success message; a failure is reported at once.
    if (outcome == kPanelLoadOK)
        m_Services.sleep(18500);
    panel.UpdateGUIPanelCodeState(kPanelBoardLCD);
    if (outcome != kPanelLoadOK)
        ReportFailure(kTouchScreenFailed, outcome);
    else
        Show(kTouchScreenLoaded, kSuccess);
}

UpgradeHWPanelSW m_tUpdateThread;
