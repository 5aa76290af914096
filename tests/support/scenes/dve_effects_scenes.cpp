// The DVE menu's effect sub-menus: Effect Setup with two key frames, Border Shadow Opacity with its border and shadow
// boxes (on, and with border and shadow off), the border type list, the colour picker, Colour Effects and DVE
// Extras. Channel 1 feeds M/E 1, Key 2 in picture-in-picture mode.
#include "foundation/FrameEnums.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVEScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QPoint>
#include <QString>

#include <memory>

namespace {

using namespace picture;

// Drives the DVE page into seven states of its effect sub-menus, all from one starting point.
// dveEffectsScene() marks the DVE cards, shows the page, replays the table of reports one at a
// time and selects key frame 1, then calls the scene's own function with the page and the window.
// Those functions walk through the menus by touching buttons in order, as each touch opens what
// the next one needs. Some also send further reports that override values from the table.
struct DveEffectsSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

// Channel 1 of slot 9: two key frames standing at key frame 1, a window of 960 x 540 on both, a hard border and a
// shadow, fed to a keyer showing a picture in picture.
const DveEffectsSceneReport kDveEffectsSceneReports[] = {
    {"", "FrameConnection", "127.0.0.1 1"},
    {"6 9 1 1", "DVE_Name", "Logo DVE"},
    {"6 9 1 1", "DVE_Assign", "61"},
    {"M/E 1, Key 2", "KY_DVEMode", "1"},
    {"M/E 1, Key 2", "KY_PIPMode", "1"},
    {"6 9 1 1", "DVEW_Window", "0,0,960,540,0,0,1920,1080,0,0,960,540,0,0,0,0,1778,1.778"},
    {"6 9 1 2", "DVEW_Window", "480,270,960,540,0,0,1920,1080,480,270,960,540,0,0,0,0,1778,1.778"},
    {"6 9 1 1", "DVEE_ChangeKeyframeTotal", "2"},
    {"6 9 1 1", "DVEE_SetKeyframe", "1"},
    {"6 9 1 1", "DVEB_BorderMode", "1"},
    {"6 9 1 1", "DVEB_ShadowMode", "1"},
    {"6 9 1 1", "DVEB_BorderColor", "16448 40000 50000"},
    {"6 9 1 1", "DVEV_MonoMode", "1"},
};

// Events are processed after every report, so each one has taken effect before the next arrives.
// The table relies on this order: the key frame total is raised to 2 before a key frame is set.
void dveEffectsReport(TouchScreenWindow* window, const char* device, const char* property, const char* value) {
    window->FrameValueChanged(QString::fromLatin1(device), QString::fromLatin1(property), QString::fromLatin1(value));
    QCoreApplication::processEvents();
}

template <class Drive> std::unique_ptr<QWidget> dveEffectsScene(Drive drive) {
    auto window = pageWindow();
    // Both card states are set before the page is constructed, so it finds them in place from the
    // start. The value 2 is the one dveScene() uses for a ready card.
    window->cardStateRecord(MODULE_DVE, 0)->iCardState = 2;
    window->cardStateRecord(MODULE_DVE, 1)->iCardState = 2;
    auto* page = new DVEScreen(window.get());
    // The page is already on show when the reports come in, so it takes them as live changes.
    showPage(page);
    for (const DveEffectsSceneReport& r : kDveEffectsSceneReports)
        dveEffectsReport(window.get(), r.device, r.property, r.value);
    // Key frame 1 edited (the reported second key frame was taken up at once).
    touch(page->keyFrameToolBox()->buttons().at(0));
    QCoreApplication::processEvents();
    // The window is passed along for scenes that send more reports or place a pop-up on it.
    drive(*page, window.get());
    QCoreApplication::processEvents();
    return window;
}

// The sub-menu constant doubles as the position of its button in the tool box, so the two orders
// have to agree.
void dveEffectsSubMenu(DVEScreen& page, int subMenu) {
    touch(page.mainSubMenuToolBox()->buttons().at(subMenu));
}

std::unique_ptr<QWidget> dveEffectSetup() {
    return dveEffectsScene(
        [](DVEScreen& page, TouchScreenWindow*) { dveEffectsSubMenu(page, DVEScreen::SubMenuEffectSetup); });
}

std::unique_ptr<QWidget> dveBorderShadowOpacity() {
    return dveEffectsScene([](DVEScreen& page, TouchScreenWindow*) {
        dveEffectsSubMenu(page, DVEScreen::SubMenuBorderShadowOpacity);
        // Position 1 in the border tool box leads to the border colour, from which
        // dveBorderColourPicker() goes on to the colour wheel; dveBorderType() uses position 0.
        touch(page.borderToolBox()->buttons().at(1));
    });
}

std::unique_ptr<QWidget> dveBorderShadowOff() {
    return dveEffectsScene([](DVEScreen& page, TouchScreenWindow* window) {
        dveEffectsSubMenu(page, DVEScreen::SubMenuBorderShadowOpacity);
        // The table has already switched border and shadow on, so these two reports turn them off
        // again while the sub-menu is open.
        dveEffectsReport(window, "6 9 1 1", "DVEB_BorderMode", "0");
        dveEffectsReport(window, "6 9 1 1", "DVEB_ShadowMode", "0");
        touch(page.opacityButton());
    });
}

std::unique_ptr<QWidget> dveBorderType() {
    return dveEffectsScene([](DVEScreen& page, TouchScreenWindow* window) {
        dveEffectsSubMenu(page, DVEScreen::SubMenuBorderShadowOpacity);
        touch(page.borderToolBox()->buttons().at(0));
        // The list is placed at a fixed point of the window, which keeps its position the same in
        // every run.
        showPopUpAt(page.borderTypeKeypad(), window, QPoint(300, 90));
    });
}

std::unique_ptr<QWidget> dveBorderColourPicker() {
    return dveEffectsScene([](DVEScreen& page, TouchScreenWindow*) {
        dveEffectsSubMenu(page, DVEScreen::SubMenuBorderShadowOpacity);
        touch(page.borderToolBox()->buttons().at(1));
        touch(page.colorWheelButton());
    });
}

// Goes down three levels: the Advanced tool, the first entry of its box, then the second entry of
// the colour box. Each box is reached through the button before it, so the order cannot change.
std::unique_ptr<QWidget> dveColourEffects() {
    return dveEffectsScene([](DVEScreen& page, TouchScreenWindow*) {
        touch(page.hToolBar()->buttons().at(DVEScreen::TB_Advanced));
        touch(page.advancedToolBox()->buttons().at(0));
        touch(page.advColorToolBox()->buttons().at(1));
    });
}

// Follows the same path as the colour effects but takes the second entry of the Advanced box, then
// the first of the extras.
std::unique_ptr<QWidget> dveExtras() {
    return dveEffectsScene([](DVEScreen& page, TouchScreenWindow*) {
        touch(page.hToolBar()->buttons().at(DVEScreen::TB_Advanced));
        touch(page.advancedToolBox()->buttons().at(1));
        touch(page.advExtraProcToolBox()->buttons().at(0));
    });
}

// Some builders share their names with functions in dve_scenes.cpp. The unnamed namespace keeps
// them apart, and the scene names are worded differently so that the two families do not clash.
const SceneFamily kDveEffectsScenes(161, {
                                             {"dve-keyframes-effect-setup", dveEffectSetup},
                                             {"dve-border-sub-menu", dveBorderShadowOpacity},
                                             {"dve-border-shadow-off", dveBorderShadowOff},
                                             {"dve-border-type", dveBorderType},
                                             {"dve-border-colour-picker", dveBorderColourPicker},
                                             {"dve-colour-effects", dveColourEffects},
                                             {"dve-extras", dveExtras},
                                         });

} // namespace
