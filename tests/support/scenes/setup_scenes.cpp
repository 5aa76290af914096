// The setup family: the communications page on the touch-screen window with the frame link's row, with the address
// keypad open and a pending address, and with the frames a discovery found; the other set-up page, and its M/E
// order question; the remote panel assignment page empty, with panels in every status colour, on its second table
// page, waiting for a search, with its assign pop-up, its user-list pop-up and its colour legend.
#include "foundation/CustomMapsIF.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualIPAddrKeypad.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/setup/SystemComSetupScreen.h"
#include "gui/menus/setup/SystemMESetupScreen.h"
#include "gui/menus/setup/SystemOtherAssignAuxScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>
#include <string>

namespace {

using namespace picture;

// The texts are copied into QStrings before the call, so callers may pass pointers into temporary
// strings.
void setupSceneReport(TouchScreenWindow& window, const char* device, const char* property, const char* value) {
    window.FrameValueChanged(QString::fromLatin1(device), QString::fromLatin1(property), QString::fromLatin1(value));
}

// Hands `drive` the window as well as the page, because the discovery scene has to report further
// values after its button is touched.
template <class Drive> std::unique_ptr<QWidget> setupComsWindow(Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemComSetupScreen(window.get());
    setupSceneReport(*window, "", "FrameConnection", "192.168.0.4 1");
    // For the Enet property the device argument names the item and the value starts with 2 before
    // the actual setting. The address repeats the one in the connection report, so the row and the
    // link agree.
    setupSceneReport(*window, "IP_Actual", "Enet", "2 192.168.0.4");
    setupSceneReport(*window, "Netmask", "Enet", "2 255.255.255.0");
    setupSceneReport(*window, "MAC", "Enet", "2 00:50:C2:1A:2B:3C");
    setupSceneReport(*window, "DHCP_Mode", "Enet", "2 0");
    showPage(page);
    QCoreApplication::processEvents();
    drive(*window, *page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> setupComs() {
    return setupComsWindow([](TouchScreenWindow&, SystemComSetupScreen&) {});
}

std::unique_ptr<QWidget> setupComsEntry() {
    return setupComsWindow([](TouchScreenWindow&, SystemComSetupScreen& page) {
        touch(page.hToolBar()->buttons().at(SystemComSetupScreen::kSetIPAddress));
        QVariant address(QStringLiteral("10.0.0.20"));
        // Delivers a finished entry without pressing keys. The signal carries a pointer to a local
        // variable, which works while the receiver runs inside the emit; a queued connection would
        // read it after it is gone.
        emit page.keypad()->valueReady(&address, VirtualKeypad::Set);
    });
}

std::unique_ptr<QWidget> setupComsDiscovered() {
    return setupComsWindow([](TouchScreenWindow& window, SystemComSetupScreen& page) {
        // The search is started before the answers are reported, as on a real frame link. The
        // first answer has the address already connected, the second a different one.
        touch(page.hToolBar()->buttons().at(SystemComSetupScreen::kDiscover));
        setupSceneReport(window, "Auto", "Discover", "hostname=Studio A|ip_address=192.168.0.4|type=ZRV-5300|");
        setupSceneReport(window, "Auto", "Discover", "hostname=OB truck|ip_address=192.168.0.9|type=ZRV-5300|");
        QCoreApplication::processEvents();
        // Ends the wait at once by calling the timeout slot directly. The timer is stopped first
        // so that it cannot fire later and run the same slot again.
        page.waitTimer()->stop();
        page.slotTimerTimeout();
    });
}

// Same order as the communications set-up: connection and M/E order are reported before the page
// is shown, and `drive` acts last.
template <class Drive> std::unique_ptr<QWidget> setupOtherWindow(Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemMESetupScreen(window.get());
    setupSceneReport(*window, "", "FrameConnection", "192.168.0.4 1");
    setupSceneReport(*window, "", "MISC_MEOrder", "1");
    showPage(page);
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> setupOther() {
    return setupOtherWindow([](SystemMESetupScreen&) {});
}

// Touches the restore button and answers nothing, so the question it raises is still open when the
// window is returned.
std::unique_ptr<QWidget> setupOtherConfirm() {
    return setupOtherWindow(
        [](SystemMESetupScreen& page) { touch(page.hToolBar()->buttons().at(SystemMESetupScreen::kRestoreDefault)); });
}

// The custom buses' names as the panel logic gives them.
class SetupSceneCustomMaps : public CustomMapsIF {
public:
    int getNumberOfButtons(int) override { return 0; }
    // Buses are numbered from zero and names from one: bus 0 gives "Custom1". The setters do
    // nothing, so names stay the same whatever a scene does.
    QString getCustomMapName(int bus) override { return QStringLiteral("Custom%1").arg(bus + 1); }
    void setCustomMapName(int, const QString&) override {}
    void CopyCustomMap(int, int) override {}
};

// Chooses both what is reported and what is touched at the end. Panels, Waiting and the last three
// states share one set of panels; Waiting differs by leaving the search unfinished, the last three
// by the button they touch.
enum class SetupAssignSceneState { Empty, Panels, SecondPage, Waiting, AssignPopup, UserPopup, Legend };

// Reports an aux assignment and the M/E card, shows the page, then plays a panel search through
// start, found panels and finish. The state decides which of these steps are left out and which
// button or knob is used afterwards.
std::unique_ptr<QWidget> setupAssign(SetupAssignSceneState state) {
    // Static because its address is registered globally and the returned window outlives this
    // call; a plain local would leave a dangling pointer. The registration stays in place after
    // the scene.
    static SetupSceneCustomMaps maps;
    SetGuiCustomMaps(&maps);
    auto window = pageWindow();
    auto* page = new SystemOtherAssignAuxScreen(window.get());
    setupSceneReport(*window, "", "FrameConnection", "192.168.0.4 1");
    setupSceneReport(*window, "", "AUX_OutMap", "5|1|8|0|0|");
    setupSceneReport(*window, "0 8 1", "AUX_OutCardName", "Main PGM");
    // Sets the M/E card's state directly in the window's record, with no card report. The lookup
    // can give null, in which case the state is simply not set.
    if (CardStateInfo* me = window->cardStateRecord(MODULE_ME, 0))
        me->iCardState = 2;
    showPage(page);
    if (state != SetupAssignSceneState::Empty)
        setupSceneReport(*window, "", "REMOTE_PanelHTTPServerStated", "");
    // Sent for Empty too: that scene sees a search start and finish with no panel found and no
    // server report.
    setupSceneReport(*window, "", "REMOTE_PanelDiscovery", "start");
    if (state == SetupAssignSceneState::SecondPage) {
        // Nineteen panels, 10 to 28, are enough to need a second table page. The third field
        // cycles through 0 to 3 with n % 4: panel 10 gets 2, panel 12 gets 0. The temporary
        // strings last until the call ends, which is long enough.
        for (int n = 10; n <= 28; ++n)
            setupSceneReport(*window, ("10.0.1." + std::to_string(n)).c_str(), "REMOTE_PanelDiscovered",
                             ("Panel " + std::to_string(n) + ",0," + std::to_string(n % 4) + ",-1,1,1").c_str());
    } else if (state != SetupAssignSceneState::Empty) {
        // The numbers after the name differ from row to row so that the table shows its different
        // status colours side by side.
        setupSceneReport(*window, "192.168.0.21", "REMOTE_PanelDiscovered", "Studio A Aux,0,4,1,1,1");
        setupSceneReport(*window, "192.168.0.22", "REMOTE_PanelDiscovered", "Control Room,1,3,-1,1,1");
        setupSceneReport(*window, "192.168.0.23", "REMOTE_PanelDiscovered", "Spare Panel,-1,-2,-1,1,1");
        setupSceneReport(*window, "192.168.0.24", "REMOTE_PanelDiscovered", "Truck Bay,0,0,-1,0,1");
        setupSceneReport(*window, "192.168.0.25", "REMOTE_PanelDiscovered", "Edit Suite 2,0,1,-1,1,0");
        setupSceneReport(*window, "192.168.0.26", "REMOTE_PanelDiscovered", "Booth Left,1,0,-1,1,1");
        // Same address as the row before but a different name and third field, so seven reports
        // come from six addresses.
        setupSceneReport(*window, "192.168.0.26", "REMOTE_PanelDiscovered", "Booth Right,1,1,-1,1,1");
    }
    // Waiting withholds this report, which keeps the page in its searching state.
    if (state != SetupAssignSceneState::Waiting)
        setupSceneReport(*window, "", "REMOTE_PanelDiscovery", "finished");
    QCoreApplication::processEvents();
    switch (state) {
    case SetupAssignSceneState::SecondPage:
        // Nineteen rows take eighteen single steps from the first to the last, which brings the
        // table to its second page.
        for (int n = 0; n < 18; ++n)
            window->KnobEvent(0, 1);
        break;
    case SetupAssignSceneState::AssignPopup:
        touch(page->hToolBar()->buttons().at(SystemOtherAssignAuxScreen::kAssign));
        break;
    case SetupAssignSceneState::UserPopup:
        touch(page->hToolBar()->buttons().at(SystemOtherAssignAuxScreen::kUserDefined));
        break;
    case SetupAssignSceneState::Legend:
        touch(page->hToolBar()->buttons().at(SystemOtherAssignAuxScreen::kInfo));
        break;
    // Empty, Panels and Waiting need no further input; their reports alone make the picture.
    default:
        break;
    }
    QCoreApplication::processEvents();
    return window;
}

// The lambdas bind a state to the one shared builder, giving rows that take no argument like the
// plain functions above them. Nothing is built until a lambda is called.
const SceneFamily
    kSetupScenes(730, {
                          {"setup-comms", setupComs},
                          {"setup-comms-entry", setupComsEntry},
                          {"setup-comms-discovered", setupComsDiscovered},
                          {"setup-other", setupOther},
                          {"setup-other-confirm", setupOtherConfirm},
                          {"setup-assign-empty", [] { return setupAssign(SetupAssignSceneState::Empty); }},
                          {"setup-assign", [] { return setupAssign(SetupAssignSceneState::Panels); }},
                          {"setup-assign-page2", [] { return setupAssign(SetupAssignSceneState::SecondPage); }},
                          {"setup-assign-wait", [] { return setupAssign(SetupAssignSceneState::Waiting); }},
                          {"setup-assign-popup", [] { return setupAssign(SetupAssignSceneState::AssignPopup); }},
                          {"setup-assign-user", [] { return setupAssign(SetupAssignSceneState::UserPopup); }},
                          {"setup-assign-legend", [] { return setupAssign(SetupAssignSceneState::Legend); }},
                      });

} // namespace
