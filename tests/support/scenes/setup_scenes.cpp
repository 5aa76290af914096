// The setup family: the communications page on the touch-screen window with the frame link's row, with the address
// keypad open and a pending address, and with the frames a discovery found; the other set-up page, and its M/E
// order question.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualIPAddrKeypad.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/setup/SystemComSetupScreen.h"
#include "gui/menus/setup/SystemMESetupScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

namespace {

using namespace picture;

void setupSceneReport(TouchScreenWindow& window, const char* device, const char* property, const char* value) {
    window.FrameValueChanged(QString::fromLatin1(device), QString::fromLatin1(property), QString::fromLatin1(value));
}

template <class Drive> std::unique_ptr<QWidget> setupComsWindow(Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemComSetupScreen(window.get());
    setupSceneReport(*window, "", "FrameConnection", "192.168.0.4 1");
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
        emit page.keypad()->valueReady(&address, VirtualKeypad::Set);
    });
}

std::unique_ptr<QWidget> setupComsDiscovered() {
    return setupComsWindow([](TouchScreenWindow& window, SystemComSetupScreen& page) {
        touch(page.hToolBar()->buttons().at(SystemComSetupScreen::kDiscover));
        setupSceneReport(window, "Auto", "Discover", "address: 192.168.0.4|model_name=ZRV-5300 Studio A|");
        setupSceneReport(window, "Auto", "Discover", "address: 192.168.0.9|model_name=ZRV-5300 OB truck|");
        QCoreApplication::processEvents();
        page.waitTimer()->stop();
        page.slotTimerTimeout();
    });
}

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

std::unique_ptr<QWidget> setupOtherConfirm() {
    return setupOtherWindow([](SystemMESetupScreen& page) {
        touch(page.hToolBar()->buttons().at(SystemMESetupScreen::kRestoreDefault));
    });
}

const SceneFamily kSetupScenes(730, {
                                        {"setup-comms", setupComs},
                                        {"setup-comms-entry", setupComsEntry},
                                        {"setup-comms-discovered", setupComsDiscovered},
                                        {"setup-other", setupOther},
                                        {"setup-other-confirm", setupOtherConfirm},
                                    });

} // namespace
