// The transition family: the transition page with reported curves, rates and an M/E 1 transition running, set-all
// mode on, and its rate setup sub-page in both modes with a few aux outputs fed by the M/E card.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/transition/TransSetupSubScreen.h"
#include "gui/menus/transition/TransitionScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>

namespace {

using namespace picture;

// Shows the transition page, replays a fixed list of reports to it and then lets a scene press
// tool bar buttons. transitionScene does the common work and runs the scene's callable between two
// rounds of event processing. Two of the scenes move on from the page to its setup sub-page, which
// is reached through the page itself and has been given its place beforehand.
struct TransitionSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

// Sent from top to bottom, so the link is reported before any value and the card before the aux
// outputs it feeds. M/E 1 gets a rate of 30 but no curve, so its curve stays as the page sets it
// by default.
const TransitionSceneReport kTransitionSceneReports[] = {
    {"", "FrameConnection", "127.0.0.1 1"},
    {"M/E 1", "TransitionRate", "30"},
    {"M/E 2", "TransitionRate", "45"},
    {"PGM", "TransitionRate", "60"},
    {"FTB", "TransitionRate", "90"},
    {"M/E 2", "TransitionCurve", "1"},
    {"PGM", "TransitionCurve", "2"},
    {"FTB", "TransitionCurve", "3"},
    {"ALL", "TransitionAuto", "0 1 0"},
    {"", "ST_MECard", "0 2 0 0"},
    {"", "AUX_OutMap", "1|1|8|0|2|"},
    {"", "AUX_OutMap", "3|1|8|0|0|"},
    {"", "AUX_OutMap", "6|1|8|0|0|"},
    {"", "AUX_OutMap", "8|1|8|0|1|"},
    {"0 8 1", "AUX_OutMixerType", "1"},
    {"0 8 2", "AUX_OutMixerType", "3"},
    {"0 8 3", "AUX_OutMixerType", "2"},
    {"0 8 1", "AUX_OutCardName", "Studio A"},
    {"0 8 2", "AUX_OutCardName", "Lobby"},
    {"0 8 3", "AUX_OutCardName", "Web feed"},
    {"100,102,0,7", "TransitionAllTrans_Sel", "1"},
};

template <class Drive> std::unique_ptr<QWidget> transitionScene(Drive drive) {
    auto window = pageWindow();
    auto* page = new TransitionScreen(window.get());
    page->setGeometry(83, 64, 717, 536);
    // The sub-page takes the same rectangle as the page, since the tool bar can bring it up in the
    // page's place.
    page->setupSubScreen()->setGeometry(83, 64, 717, 536);
    // The page is on show before the reports arrive, so they act on a visible page.
    MenuScreen::showScreen(page->getTitle());
    for (const TransitionSceneReport& r : kTransitionSceneReports)
        window->FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                                  QString::fromLatin1(r.value));
    QCoreApplication::processEvents();
    // The callable runs after the queued work of the reports, so its presses meet buttons that
    // already reflect them.
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> transitionMenu() {
    return transitionScene([](TransitionScreen&) {});
}

std::unique_ptr<QWidget> transitionSetAll() {
    // Positions in the tool bar count from 0, and at() needs the position to exist. Adding or
    // moving a button in the bar shifts what these scenes press.
    return transitionScene([](TransitionScreen& page) { touch(page.hToolBar()->buttons().at(9)); });
}

std::unique_ptr<QWidget> transitionAllTransSetup() {
    return transitionScene([](TransitionScreen& page) { touch(page.hToolBar()->buttons().at(8)); });
}

std::unique_ptr<QWidget> transitionAuxTransSetup() {
    return transitionScene([](TransitionScreen& page) {
        // This press has to come first: it opens the sub-page in its aux mode, and the two aux
        // buttons touched next belong to that sub-page.
        touch(page.hToolBar()->buttons().at(7));
        touch(page.setupSubScreen()->auxButton(2));
        touch(page.setupSubScreen()->auxButton(5));
    });
}

// The name on the left selects the scene, and the function beside it is called to build a new
// window for it.
const SceneFamily kTransitionScenes(157, {
                                             {"transition-menu", transitionMenu},
                                             {"transition-set-all", transitionSetAll},
                                             {"transition-all-trans-setup", transitionAllTransSetup},
                                             {"transition-aux-trans-setup", transitionAuxTransSetup},
                                         });

} // namespace
