// The input connector sub-screen: a native input (slot 2 input 5, Auto sync, a cropped window) with no knob page,
// with the "Hue Sat" colour page on the knobs, and with the mask on the knobs; a universal connector (slot 5,
// channel 2) on its capture and processing panels (HD15 and SDI, with the H timing knobs), its sizing panels (size
// and position with the quick fills and the aspect lock, the mask with its presets, pan and zoom unlocked), its
// colour page, and the input format pop-up.
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/ReportedFormat.h"
#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>

#include <memory>

namespace {

using namespace picture;

struct InputSubSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

const InputSubSceneReport kInputSubSceneFrame[] = {
    {"", "FrameConnection", "127.0.0.1 1"},
    {"", "ST_Slot", "2 2 1"},
    {"", "ST_NICCard", "1 2 0 0"},
    {"", "ST_Slot", "5 2 2"},
    {"", "ST_UICCard", "2 2 0 0"},
    {"1 2 5 1", "Name", "GFX"},
    {"1 2 5 1", "INC_SyncStatus", "2"},
    {"1 2 5 1", "ING_FrameSyncMode", "2"},
    {"1 2 5 1", "ING_HwFrameSyncMode", "1"},
    {"2 5 2 1", "Name", "WALL"},
    {"2 5 2 2", "ING_ActiveConn", "2"},
    {"2 5 2 2", "INC_One2OneSampling", "1"},
    {"Input", "MISC_Format",
     "NTSC (480i),PAL - 16:9,720x480p,1024x768 @60,1280x720p @59.94,1280x720p @50,"
     "1920x1080i @50,1920x1080i @59.94,1920x1080p @50,1600x1200 @60,1600x1200 @75"},
    {"1", "BusMap", "12|1|0|0|3|0|0|0|0|1|GFX"},
    {"1", "BusMap", "14|1|0|0|3|0|0|0|0|1|GFX"},
};

// The sub-screen opened on one connector as the input setup page opens it; `drive` then does what the scene shows.
template <class Drive>
std::unique_ptr<QWidget> inputSubWindow(int slot, int index, ModuleType module, int connector, const char* prompt,
                                        Drive drive) {
    auto window = pageWindow();
    auto* setup = new SystemInputSetupScreen(window.get());
    window->FrameValueChanged(QStringLiteral("0"), QStringLiteral("OS_Format"),
                              reportedFormatText("1920x1080p @50"));
    for (const InputSubSceneReport& r : kInputSubSceneFrame)
        window->FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                                  QString::fromLatin1(r.value));
    window->FrameValueChanged(QStringLiteral("1 2 5 1"), QStringLiteral("INC_NIC_Window"),
                              QStringLiteral("8,4,1904,1072"));
    for (const char* device : {"2 5 2 1", "2 5 2 2"}) {
        window->FrameValueChanged(QString::fromLatin1(device), QStringLiteral("INC_Format"),
                                  reportedFormatText("1920x1080i @50"));
        window->FrameValueChanged(QString::fromLatin1(device), QStringLiteral("INC_UIC_Window"),
                                  QStringLiteral("480,270,960,540,0,0,1920,1080,480,270,960,540,0,0,0,0,1778,1.778"));
    }
    SystemInputSubScreen* page = setup->subScreen();
    page->initializeMenu(slot, index, module, connector);
    page->updatePrompt(QString::fromLatin1(prompt));
    showPage(page);
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> inputSubNative() {
    return inputSubWindow(2, 4, MODULE_NATIVE_INPUT, CONNECTOR_BNC, "Slot 2:  Setup native input 5",
                          [](SystemInputSubScreen&) {});
}

std::unique_ptr<QWidget> inputSubHueSat() {
    return inputSubWindow(2, 4, MODULE_NATIVE_INPUT, CONNECTOR_BNC, "Slot 2:  Setup native input 5",
                          [](SystemInputSubScreen& page) { touch(page.colorBox()->buttons().at(3)); });
}

std::unique_ptr<QWidget> inputSubMask() {
    return inputSubWindow(2, 4, MODULE_NATIVE_INPUT, CONNECTOR_BNC, "Slot 2:  Setup native input 5",
                          [](SystemInputSubScreen& page) { touch(page.maskBox()->buttons().at(0)); });
}

std::unique_ptr<QWidget> inputSubUniversal() {
    return inputSubWindow(5, 3, MODULE_UNIVERSAL_INPUT, CONNECTOR_BNC, "Slot 5:  Setup universal input 2, BNC",
                          [](SystemInputSubScreen&) {});
}

// The HD15 connector: every capture button, with the H timing knobs.
std::unique_ptr<QWidget> inputSubUniversalHD15() {
    return inputSubWindow(5, 5, MODULE_UNIVERSAL_INPUT, CONNECTOR_HD15, "Slot 5:  Setup universal input 2, HD15",
                          [](SystemInputSubScreen& page) { touch(page.captureBox()->buttons().at(6)); });
}

// Sizing and scaling: size and position with the quick fills, the aspect lock and its bracket.
std::unique_ptr<QWidget> inputSubUniversalSizePosition() {
    return inputSubWindow(5, 3, MODULE_UNIVERSAL_INPUT, CONNECTOR_BNC, "Slot 5:  Setup universal input 2, BNC",
                          [](SystemInputSubScreen& page) {
                              touch(page.uicSubMenuBox()->buttons().at(1));
                              touch(page.sizingBox()->buttons().at(0));
                          });
}

std::unique_ptr<QWidget> inputSubUniversalMask() {
    return inputSubWindow(5, 3, MODULE_UNIVERSAL_INPUT, CONNECTOR_BNC, "Slot 5:  Setup universal input 2, BNC",
                          [](SystemInputSubScreen& page) {
                              touch(page.uicSubMenuBox()->buttons().at(1));
                              touch(page.sizingBox()->buttons().at(2));
                          });
}

std::unique_ptr<QWidget> inputSubUniversalUnlocked() {
    return inputSubWindow(5, 3, MODULE_UNIVERSAL_INPUT, CONNECTOR_BNC, "Slot 5:  Setup universal input 2, BNC",
                          [](SystemInputSubScreen& page) {
                              touch(page.uicSubMenuBox()->buttons().at(1));
                              touch(page.sizingBox()->buttons().at(1));
                              touch(page.aspectLockButton());
                          });
}

std::unique_ptr<QWidget> inputSubUniversalColor() {
    return inputSubWindow(5, 3, MODULE_UNIVERSAL_INPUT, CONNECTOR_BNC, "Slot 5:  Setup universal input 2, BNC",
                          [](SystemInputSubScreen& page) {
                              touch(page.uicSubMenuBox()->buttons().at(2));
                              touch(page.colorBox()->buttons().at(0));
                          });
}

// The input format pop-up over the knob bar's place, the connector's format selected.
std::unique_ptr<QWidget> inputSubUniversalFormats() {
    return inputSubWindow(5, 5, MODULE_UNIVERSAL_INPUT, CONNECTOR_HD15, "Slot 5:  Setup universal input 2, HD15",
                          [](SystemInputSubScreen& page) { touch(page.captureBox()->buttons().at(1)); });
}

const SceneFamily kInputSubScenes(111, {
                                           {"inputs-sub-native", inputSubNative},
                                           {"inputs-sub-hue-sat", inputSubHueSat},
                                           {"inputs-sub-mask", inputSubMask},
                                           {"inputs-sub-universal", inputSubUniversal},
                                           {"inputs-sub-universal-hd15", inputSubUniversalHD15},
                                           {"inputs-sub-universal-size", inputSubUniversalSizePosition},
                                           {"inputs-sub-universal-mask", inputSubUniversalMask},
                                           {"inputs-sub-universal-unlocked", inputSubUniversalUnlocked},
                                           {"inputs-sub-universal-color", inputSubUniversalColor},
                                           {"inputs-sub-universal-formats", inputSubUniversalFormats},
                                       });

} // namespace
