// The DVE page's shot boxes: the shot-box sub-menu with named shot boxes and key frame 1 linked to one, with Save
// armed, on the second page, and the naming keyboard open after a store into an unnamed shot box.
#include "foundation/FrameEnums.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVEScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace {

using namespace picture;

struct ShotSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

const ShotSceneReport kShotSceneReports[] = {
    {"", "FrameConnection", "127.0.0.1 1"},
    {"6 9 1", "DVE_Name", "Spin Left"},
    {"6 9 1", "DVE_Assign", "57"},
    {"M/E 1, Key 1", "KY_DVEMode", "1"},
    {"6 9 1", "DVEE_ChangeKeyframeTotal", "2"},
    {"1", "DVES_ShotGetInfo", "1|Close Up"},
    {"2", "DVES_ShotGetInfo", "1|Wide"},
    // A name as long and as wide as the keyboard allows.
    {"3", "DVES_ShotGetInfo", "1|WWWWWWWW"},
    {"5", "DVES_ShotGetInfo", "1|Two Shot"},
    {"9", "DVES_ShotGetInfo", "1|Tilt Up"},
    {"17", "DVES_ShotGetInfo", "1|Corner"},
    {"32", "DVES_ShotGetInfo", "1|Last"},
    {"38", "DVES_ShotGetInfo", "1|Pan"},
};

constexpr int kShotSceneSave = 3;

// The page on its shot-box sub-menu with the shot boxes above, driven to a state.
template <class Drive> std::unique_ptr<QWidget> shotScene(Drive drive) {
    auto window = pageWindow();
    window->cardStateRecord(MODULE_DVE, 0)->iCardState = 2;
    auto* page = new DVEScreen(window.get());
    page->setGeometry(83, 64, 717, 536);
    for (const ShotSceneReport& r : kShotSceneReports)
        window->FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                                  QString::fromLatin1(r.value));
    MenuScreen::showScreen(page->getTitle());
    QCoreApplication::processEvents();
    touch(page->hToolBar()->buttons().at(DVEScreen::TB_ShotBox));
    // Key frame 1 recalled from shot box 5.
    touch(page->shotBoxToolBox()->buttons().at(4));
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> shotSceneNames() {
    return shotScene([](DVEScreen&) {});
}

std::unique_ptr<QWidget> shotSceneSaveArmed() {
    return shotScene([](DVEScreen& page) { touch(page.hToolBar()->buttons().at(kShotSceneSave)); });
}

std::unique_ptr<QWidget> shotSceneSecondPage() {
    return shotScene([](DVEScreen& page) { touch(page.shotBoxPageToolBox()->buttons().at(1)); });
}

std::unique_ptr<QWidget> shotSceneKeyboard() {
    return shotScene([](DVEScreen& page) {
        touch(page.hToolBar()->buttons().at(kShotSceneSave));
        touch(page.shotBoxToolBox()->buttons().at(20));
    });
}

const SceneFamily kShotScenes(163, {
                                       {"dve-shot-box", shotSceneNames},
                                       {"dve-shot-box-save-armed", shotSceneSaveArmed},
                                       {"dve-shot-box-second-page", shotSceneSecondPage},
                                       {"dve-shot-box-keyboard", shotSceneKeyboard},
                                   });

} // namespace
