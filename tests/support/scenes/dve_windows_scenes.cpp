// The DVE menu's window sub-menus on channel 1 (a 960 x 540 window on a 1080i output): Size and Position with its
// size presets, the TV frame and both position grids, its knobs and the aspect lock; the same with the lock open;
// the custom aspect knob; Pan Zoom Source with its knobs; Mask with its presets.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVEScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/ReportedFormat.h"
#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace {

using namespace picture;

// The page on channel 1 with both cards ready and every key frame's window known; `drive` then does what the scene
// shows.
template <class Drive> std::unique_ptr<QWidget> dveWinScene(const char* window16x9, Drive drive) {
    auto window = pageWindow();
    for (int card = 0; card < 2; ++card)
        window->cardStateRecord(MODULE_DVE, card)->iCardState = 2;
    window->FrameValueChanged(QString(), QStringLiteral("OS_Format"), reportedFormatText("1920x1080i @59.94"));
    for (int slot = 9; slot <= 10; ++slot)
        for (int channel = 1; channel <= 2; ++channel)
            for (int keyFrame = 1; keyFrame <= 2; ++keyFrame)
                window->FrameValueChanged(QStringLiteral("6 %1 %2 %3").arg(slot).arg(channel).arg(keyFrame),
                                          QStringLiteral("DVEW_Window"), QString::fromLatin1(window16x9));
    auto* page = new DVEScreen(window.get());
    showPage(page);
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

const char kDVEWinSceneWindow[] = "-320,180,960,540,0,0,1920,1080,-320,180,960,540,0,0,0,0,1778,1.778";
const char kDVEWinSceneCustomWindow[] = "-320,180,900,540,0,0,1920,1080,-320,180,900,540,0,0,0,0,0,1.667";

std::unique_ptr<QWidget> dveWinSizePosition() {
    return dveWinScene(kDVEWinSceneWindow, [](DVEScreen&) {});
}

std::unique_ptr<QWidget> dveWinSizePositionUnlocked() {
    return dveWinScene(kDVEWinSceneWindow, [](DVEScreen& page) { touch(page.aspectLockButton()); });
}

std::unique_ptr<QWidget> dveWinCustomAspect() {
    return dveWinScene(kDVEWinSceneCustomWindow, [](DVEScreen& page) {
        if (TouchButton* custom = page.hToolBar()->buttons().value(DVEScreen::TB_CustomAspect))
            touch(custom);
    });
}

std::unique_ptr<QWidget> dveWinPanZoom() {
    return dveWinScene(kDVEWinSceneWindow, [](DVEScreen& page) {
        touch(page.mainSubMenuToolBox()->buttons().value(DVEScreen::SubMenuPanZoom));
    });
}

std::unique_ptr<QWidget> dveWinMask() {
    return dveWinScene(kDVEWinSceneWindow, [](DVEScreen& page) {
        touch(page.mainSubMenuToolBox()->buttons().value(DVEScreen::SubMenuMask));
    });
}

const SceneFamily kDVEWinScenes(159, {
                                         {"dve-windows-size-position", dveWinSizePosition},
                                         {"dve-size-position-unlocked", dveWinSizePositionUnlocked},
                                         {"dve-custom-aspect", dveWinCustomAspect},
                                         {"dve-windows-pan-zoom", dveWinPanZoom},
                                         {"dve-windows-mask", dveWinMask},
                                     });

} // namespace
