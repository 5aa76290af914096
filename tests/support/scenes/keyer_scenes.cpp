// The keyer family: the keyer menu with its table filled by reports, a luma split key, a key through a DVE channel
// with its two boxes, a chroma key picking its hue, the matte colour group and its colour picker, an external DSK,
// the copy keypad and the advanced tool bar.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualCopyKeySettingsKeypad.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/keyer/KeysScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QPoint>

#include <memory>
#include <vector>

namespace {

using namespace picture;

// Builds pictures of the keyer page by replaying one table of frame reports into a window and then
// driving the page to the state wanted. keyerScene does the common part, and the scene functions
// pass it a drive that picks a key with setSubScreen, touches buttons or sends one more report
// through keyerReport. The page is shown before the table is replayed, so its contents arrive as
// updates to a visible page. Pending events run between the table and the drive, and again after
// the drive.
struct KeyerSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

// One table serves all the scenes, with the keys set up differently so that a scene only has to
// pick one. For example, "M/E 1, Key 2" gets the DVE mode that keyerDVEBoxes shows, and "M/E 2,
// Key 2" gets the fill type and matte colour behind keyerMatte. The DVE channel's name and
// assignment are reported before the key's DVE mode.
const KeyerSceneReport kKeyerSceneReports[] = {
    {"", "FrameConnection", "127.0.0.1 1"},
    {"M/E 1, Key 1", "KY_NameCut", "11|Camera 1"},
    {"M/E 1, Key 1", "KY_NameFill", "12|Camera 2"},
    {"M/E 1, Key 1", "KY_Clip", "42.50"},
    {"M/E 1, Key 1", "KY_Gain", "3.00"},
    {"M/E 1, Key 2", "KY_NameCut", "21|Graphics K"},
    {"M/E 1, Key 2", "KY_NameFill", "22|Graphics F"},
    {"M/E 1, Key 2", "KY_Type", "1"},
    {"M/E 2, Key 1", "KY_NameCut", "5|Studio"},
    {"M/E 2, Key 1", "KY_Type", "2"},
    {"M/E 2, Key 1", "KY_PVWPGM", "0"},
    {"M/E 2, Key 2", "KY_NameCut", "7|Lower 3rd"},
    {"M/E 2, Key 2", "KY_FillType", "3"},
    {"M/E 2, Key 2", "KY_FillMatte", "44193 10666 6725"},
    {"DSK", "KY_NameCut", "9|Logo"},
    {"DSK", "KY_NameFill", "10|Logo fill"},
    {"DSK", "KY_FillType", "2"},
    {"6 9 1 1", "DVE_Name", "Logo DVE"},
    {"6 9 1 1", "DVE_Assign", "61"},
    {"M/E 1, Key 2", "KY_DVEMode", "1"},
};

// The drive receives the window as well as the page, because some scenes send a further report or
// place a pop-up over the window.
template <class Drive> std::unique_ptr<QWidget> keyerScene(Drive drive) {
    auto window = pageWindow();
    auto* page = new KeysScreen(window.get());
    showPage(page);
    for (const KeyerSceneReport& r : kKeyerSceneReports)
        window->FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                                  QString::fromLatin1(r.value));
    QCoreApplication::processEvents();
    drive(*page, window.get());
    QCoreApplication::processEvents();
    return window;
}

// The window must be the TouchScreenWindow that keyerScene passes to its drive, since the static
// cast is not checked. Events run straight after the report, so a later step sees the page
// updated.
void keyerReport(QWidget* window, const char* device, const char* property, const char* value) {
    static_cast<TouchScreenWindow*>(window)->FrameValueChanged(QString::fromLatin1(device),
                                                                QString::fromLatin1(property),
                                                                QString::fromLatin1(value));
    QCoreApplication::processEvents();
}

std::unique_ptr<QWidget> keyerMenu() {
    return keyerScene([](KeysScreen&, QWidget*) {});
}

std::unique_ptr<QWidget> keyerDVEBoxes() {
    return keyerScene([](KeysScreen& page, QWidget*) { page.setSubScreen(QStringLiteral("M/E 1, Key 2")); });
}

std::unique_ptr<QWidget> keyerChromaPick() {
    return keyerScene([](KeysScreen& page, QWidget* window) {
        page.setSubScreen(QStringLiteral("M/E 2, Key 1"));
        // Sent after the key is picked, so the hue mode changes on a key already on screen. It is
        // not in the shared table, which leaves keyerChromaSpill without it.
        keyerReport(window, "M/E 2, Key 1", "KY_ChromaAutoHueMode", "1");
    });
}

std::unique_ptr<QWidget> keyerChromaSpill() {
    return keyerScene([](KeysScreen& page, QWidget*) {
        page.setSubScreen(QStringLiteral("M/E 2, Key 1"));
        touch(page.hButtonBar()->buttons().at(3));
    });
}

std::unique_ptr<QWidget> keyerMatte() {
    return keyerScene([](KeysScreen& page, QWidget*) {
        page.setSubScreen(QStringLiteral("M/E 2, Key 2"));
        touch(page.hButtonBar()->buttons().at(5));
    });
}

std::unique_ptr<QWidget> keyerMattePicker() {
    return keyerScene([](KeysScreen& page, QWidget*) {
        page.setSubScreen(QStringLiteral("M/E 2, Key 2"));
        // The matte group has to be opened first, as in keyerMatte, before its colour wheel button
        // is touched.
        touch(page.hButtonBar()->buttons().at(5));
        touch(page.colorWheelButton());
    });
}

std::unique_ptr<QWidget> keyerSplit() {
    return keyerScene([](KeysScreen& page, QWidget*) { page.setSubScreen(QStringLiteral("DSK")); });
}

std::unique_ptr<QWidget> keyerExternalDSK() {
    return keyerScene([](KeysScreen& page, QWidget* window) {
        page.setSubScreen(QStringLiteral("DSK"));
        // The table does not contain this report, so keyerSplit shows the same DSK without it.
        keyerReport(window, "DSK", "KY_ExtDSK", "1");
    });
}

std::unique_ptr<QWidget> keyerAdvanced() {
    return keyerScene([](KeysScreen& page, QWidget*) { touch(page.hToolBar()->buttons().at(9)); });
}

std::unique_ptr<QWidget> keyerCopy() {
    return keyerScene([](KeysScreen& page, QWidget* window) {
        touch(page.hToolBar()->buttons().at(7));
        // The keypad is placed at a fixed point of the window, so the picture does not depend on
        // where the touch would open it.
        showPopUpAt(page.copyKeypad(), window, QPoint(250, 120));
    });
}

const SceneFamily kKeyerScenes(158, {
                                        {"keyer-menu", keyerMenu},
                                        {"keyer-dve-boxes", keyerDVEBoxes},
                                        {"keyer-chroma-pick", keyerChromaPick},
                                        {"keyer-chroma-spill", keyerChromaSpill},
                                        {"keyer-matte", keyerMatte},
                                        {"keyer-matte-picker", keyerMattePicker},
                                        {"keyer-split", keyerSplit},
                                        {"keyer-external-dsk", keyerExternalDSK},
                                        {"keyer-advanced", keyerAdvanced},
                                        {"keyer-copy", keyerCopy},
                                    });

} // namespace
