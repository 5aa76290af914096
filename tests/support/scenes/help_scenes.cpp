// The Help menu: its shortcut table, and the support text opened by Tech Support.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/help/HelpScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>

#include <memory>

namespace {

using namespace picture;

// Builds the Help page in a fresh window and, when the support text is wanted, touches tool bar
// button 5 once the page is shown. Pending events run last, so both scenes return a window that
// has already handled what the show and the touch queued.
std::unique_ptr<QWidget> helpWindow(bool support) {
    std::unique_ptr<TouchScreenWindow> window = pageWindow();
    auto* page = new HelpScreen(window.get());
    showPage(page);
    if (support && page->hToolBar() != nullptr)
        touch(page->hToolBar()->buttons().value(5));
    QCoreApplication::processEvents();
    return window;
}

const SceneFamily kHelpScenes(190, {
                                       {"help-menu", [] { return helpWindow(false); }},
                                       {"help-tech-support", [] { return helpWindow(true); }},
                                   });

} // namespace
