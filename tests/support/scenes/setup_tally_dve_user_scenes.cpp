// The tally closure, DVE assignment and user preference pages: the tally table with sources, closures and groups
// reported, and scrolled to the last aux destinations; the DVE chart with two channels assigned and named, a target
// chosen, and naming mode; the user preferences with their values reported.
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/setup/SystemDVESetupScreen.h"
#include "gui/menus/setup/SystemTallySetupScreen.h"
#include "gui/menus/setup/SystemUserScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>

#include <memory>

namespace {

using namespace picture;

// Builds a window with one setup page inside and fills it by calling FrameValueChanged on the
// window with made-up device, property and value texts. The tally and DVE builders send their
// reports first, then show the page, let Qt process events, run the scene's own callable on the
// page and process events again. The user scene follows the same path without a callable. Each
// function returns a fresh window to its caller, and the table at the end ties scene names to
// these functions.
void setupReport(TouchScreenWindow& window, const QString& device, const char* property, const QString& value) {
    window.FrameValueChanged(device, QString::fromLatin1(property), value);
}

// The callable is a template parameter, so a scene can pass a lambda that presses or turns
// something once the page is on show. An empty lambda leaves the page as the reports made it.
template <class Drive> std::unique_ptr<QWidget> setupTallyWindow(Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemTallySetupScreen(window.get());
    // The rectangle ends at 83 + 717 = 800 and 64 + 536 = 600, so the page fills the lower right
    // of an 800 by 600 area and leaves strips free at the left and top.
    page->setGeometry(83, 64, 717, 536);
    TouchScreenWindow& w = *window;
    setupReport(w, QString(), "FrameConnection", QStringLiteral("127.0.0.1 1"));
    // The groups cycle through 0 to 3: tally 1 gets 0, tally 4 gets 3, tally 5 gets 0 again and
    // tally 24 gets 3.
    for (int tally = 1; tally <= 24; ++tally)
        setupReport(w, QString::number(tally), "Tally_SetGroup", QString::number((tally - 1) % 4));
    const char* const outputs[] = {"8 0", "8 3", "8 6", "8 1", "0 1", "0 12", "0 30"};
    for (int tally = 1; tally <= 6; ++tally)
        setupReport(w, QString::fromLatin1(outputs[tally]), "Tally_SetOutput", QString::number(tally));
    MenuScreen::showScreen(page->getTitle());
    // Work queued by the reports and by showing the page has to run before the callable touches
    // the page, and the second call below does the same for what the callable set off.
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> setupTally() {
    return setupTallyWindow([](SystemTallySetupScreen&) {});
}

std::unique_ptr<QWidget> setupTallyScrolled() {
    return setupTallyWindow([](SystemTallySetupScreen& page) {
        page.table()->setCurrentCell(3, 7);
        // The signal is emitted straight from the knob button, so its slots receive 39 without a
        // turn of the knob. The current cell is set first, so it is already in place when they
        // run.
        emit page.knobsToolbar()->knobButton(1)->valueChanged(QVariant(39));
    });
}

// A press of a checkable button, as a touch gives it.
void setupPress(TouchButton* button) {
    // The state is set before clicked is emitted, so a slot that reads the button finds it
    // checked. The pointer is used without a test and must not be null.
    button->setChecked(true, true);
    emit button->clicked(true);
}

template <class Drive> std::unique_ptr<QWidget> setupDveWindow(Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemDVESetupScreen(window.get());
    page->setGeometry(83, 64, 717, 536);
    TouchScreenWindow& w = *window;
    setupReport(w, QString(), "FrameConnection", QStringLiteral("127.0.0.1 1"));
    // Card 0 is reported with slot 9 and card 1 with slot 10. The names and assignments below use
    // the same slot numbers in their device texts, so the two must change together.
    for (int card = 0; card < 2; ++card) {
        setupReport(w, QString(), "ST_Slot", QStringLiteral("%1 2 6").arg(9 + card));
        setupReport(w, QString(), "ST_DVECard", QStringLiteral("%1 2 0 2").arg(card));
    }
    setupReport(w, QStringLiteral("6 9 1 1"), "DVE_Name", QStringLiteral("Flyer"));
    setupReport(w, QStringLiteral("6 9 1 1"), "DVE_Assign", QStringLiteral("57"));
    setupReport(w, QStringLiteral("6 10 2 1"), "DVE_Name", QStringLiteral("LongName"));
    setupReport(w, QStringLiteral("6 10 2 1"), "DVE_Assign", QStringLiteral("60"));
    MenuScreen::showScreen(page->getTitle());
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> setupDve() {
    // 57 is the value reported above in DVE_Assign for the channel named Flyer, so the press lands
    // on the button that stands for that assignment.
    return setupDveWindow([](SystemDVESetupScreen& page) { setupPress(page.getAssignButtonForValue(57)); });
}

std::unique_ptr<QWidget> setupDveNaming() {
    return setupDveWindow([](SystemDVESetupScreen& page) { setupPress(page.hToolBar()->buttons().value(2)); });
}

std::unique_ptr<QWidget> setupUser() {
    auto window = pageWindow();
    auto* page = new SystemUserScreen(window.get());
    page->setGeometry(83, 64, 717, 536);
    TouchScreenWindow& w = *window;
    // The position in the array is also the device text: entry 0 goes out as device 0 with value
    // 4, entry 5 as device 5 with value 1. The loop bound of 14 must match the number of entries.
    const char* const values[] = {"4", "10", "10", "10", "10", "1", "0", "0", "0", "0", "0", "1", "1", "0"};
    for (int index = 0; index < 14; ++index)
        setupReport(w, QString::number(index), "USR_SetPrefProperty", QString::fromLatin1(values[index]));
    MenuScreen::showScreen(page->getTitle());
    QCoreApplication::processEvents();
    return window;
}

const SceneFamily kSetupTallyDveUserScenes(176, {
                                                    {"setup-tally", setupTally},
                                                    {"setup-tally-scrolled", setupTallyScrolled},
                                                    {"setup-dve", setupDve},
                                                    {"setup-dve-naming", setupDveNaming},
                                                    {"setup-user", setupUser},
                                                });

} // namespace
