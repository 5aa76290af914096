// The DVE family: the DVE page on the touch-screen window with a named channel feeding M/E 1 Key 1 on program and
// a recalled memory, in each main sub-menu (Effect Setup, Size and Position, Pan Zoom Source, Mask, Border Shadow
// Opacity), with the Shot Box and Advanced tool bars, during a move, and without a DVE card.
#include "foundation/FrameEnums.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVEScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>

#include <memory>

namespace {

using namespace picture;

struct DVESceneReport {
    const char* device;
    const char* property;
    const char* value;
};

const DVESceneReport kDVESceneReports[] = {
    {"", "FrameConnection", "127.0.0.1 1"},
    {"6 9 1", "DVE_Name", "Spin Left"},
    {"6 9 2", "DVE_Name", "Cube"},
    // A name as long and as wide as the keyboard allows.
    {"6 10 1", "DVE_Name", "WWWWWWWW"},
    {"6 9 1", "DVE_Assign", "57"},
    {"M/E 1, Key 1", "KY_DVEMode", "1"},
    // Border Shadow Opacity is offered only for a keyer showing a picture in picture.
    {"M/E 1, Key 1", "KY_PIPMode", "1"},
    {"6 9 1", "DVEE_ChangeKeyframeTotal", "2"},
    {"6 9 1", "DVEE_SetKeyframe", "1"},
    // Last: a reported change of the channel's settings ends the memory it was recalled from.
    {"6 9 1 1", "DVEM_LastMem", "12|Opening"},
};

constexpr int kDVESceneShotBoxTool = 3, kDVESceneAdvancedTool = 9;

// The page with the reports above, the first card ready (or not), driven to a state.
template <class Drive> std::unique_ptr<QWidget> dveScene(bool cardReady, Drive drive) {
    auto window = pageWindow();
    window->cardStateRecord(MODULE_DVE, 0)->iCardState = cardReady ? 2 : 0;
    if (KeyInfo* keyer = window->getKeyInfoPointer(0u))
        keyer->iProgram = 1;
    auto* page = new DVEScreen(window.get());
    page->setGeometry(83, 64, 717, 536);
    for (const DVESceneReport& r : kDVESceneReports)
        window->FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                                  QString::fromLatin1(r.value));
    MenuScreen::showScreen(page->getTitle());
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> dveSubMenu(int index) {
    return dveScene(true, [index](DVEScreen& page) { touch(page.mainSubMenuToolBox()->buttons().at(index)); });
}

std::unique_ptr<QWidget> dveEffectSetup() {
    return dveSubMenu(DVEScreen::SubMenuEffectSetup);
}

std::unique_ptr<QWidget> dveSizePosition() {
    return dveScene(true, [](DVEScreen&) {});
}

std::unique_ptr<QWidget> dvePanZoom() {
    return dveSubMenu(DVEScreen::SubMenuPanZoom);
}

std::unique_ptr<QWidget> dveMask() {
    return dveSubMenu(DVEScreen::SubMenuMask);
}

std::unique_ptr<QWidget> dveBorderShadowOpacity() {
    return dveSubMenu(DVEScreen::SubMenuBorderShadowOpacity);
}

std::unique_ptr<QWidget> dveShotBoxBar() {
    return dveScene(true, [](DVEScreen& page) { touch(page.hToolBar()->buttons().at(kDVESceneShotBoxTool)); });
}

std::unique_ptr<QWidget> dveAdvancedBar() {
    return dveScene(true, [](DVEScreen& page) { touch(page.hToolBar()->buttons().at(kDVESceneAdvancedTool)); });
}

std::unique_ptr<QWidget> dveInMotion() {
    return dveScene(true, [](DVEScreen&) {
        TouchScreenWindow::_instance->FrameValueChanged(QStringLiteral("6 9 1"), QStringLiteral("DVEE_TBar_IgnoreME"),
                                                        QStringLiteral("40 1"));
    });
}

std::unique_ptr<QWidget> dveNoCard() {
    return dveScene(false, [](DVEScreen&) {});
}

const SceneFamily kDVEScenes(159, {
                                      {"dve-effect-setup", dveEffectSetup},
                                      {"dve-size-position", dveSizePosition},
                                      {"dve-pan-zoom", dvePanZoom},
                                      {"dve-mask", dveMask},
                                      {"dve-border-shadow-opacity", dveBorderShadowOpacity},
                                      {"dve-shot-box-bar", dveShotBoxBar},
                                      {"dve-advanced-bar", dveAdvancedBar},
                                      {"dve-in-motion", dveInMotion},
                                      {"dve-no-card", dveNoCard},
                                  });

} // namespace
