// The output test patterns page: the M/E card's first aux output chosen, an output card output chosen (no format
// reported, so SMPTE Bars unavailable), all outputs selected with a raster box, and a widescreen group with its
// patterns available.
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemOutputTestPatternsScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <initializer_list>
#include <memory>

namespace {

using namespace picture;

// One frame value to report. It keeps bare pointers and copies nothing, so the texts must outlive
// the scene's construction; string literals do.
struct TestPatternsSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

// Shared set-up for the scenes of this page. The connection is reported first, then the list in
// its own order, and `drive` runs once the page is shown and pending events are handled. The page
// already exists when the reports go out.
template <class Drive>
std::unique_ptr<QWidget> testPatternsWindow(std::initializer_list<TestPatternsSceneReport> reports, Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemOutputTestPatternsScreen(window.get());
    TouchScreenWindow& w = *window;
    w.FrameValueChanged(QString(), QStringLiteral("FrameConnection"), QStringLiteral("127.0.0.1 1"));
    for (const TestPatternsSceneReport& r : reports)
        w.FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                            QString::fromLatin1(r.value));
    showPage(page);
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

// The M/E card, an output card in 12 and an aux output card in 13.
const std::initializer_list<TestPatternsSceneReport> kTestPatternsSceneCards = {
    {"", "ST_MECard", "0 2 2 2"}, {"", "ST_Slot", "8 2 0"},   {"", "ST_Slot", "11 2 5"},
    {"", "ST_MVRCard", "0 2 0 2"}, {"", "ST_Slot", "12 2 3"}, {"", "ST_UOCCard", "1 2 0 2"},
    {"", "ST_Slot", "13 2 4"},    {"", "ST_NACCard", "2 2 0 2"},
};

// Clicks one connector of the card in a slot by sending it a press and a release. A slot whose
// current card is absent or is not a ConnectorCard makes the cast give null, and the click is
// silently dropped. The slot view itself is used unchecked, so `slot` must be one the page has a
// view for.
void testPatternsTouch(SystemOutputTestPatternsScreen& page, int slot, int connector) {
    auto* card = dynamic_cast<ConnectorCard*>(page.slotView(slot)->currentCard());
    if (card == nullptr)
        return;
    // The centre of the connector's rectangle, in the card's own coordinates, is well away from
    // the edges, so small layout changes do not make the click miss.
    const QPointF at = card->connectorRect(connector).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The last button argument is the set still held after the event: the left button during
        // the press, none on the release, as Qt reports a real click.
        QMouseEvent event(type, at, card->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, which is why the event can live
        // on the stack. postEvent would need one allocated on the heap.
        QCoreApplication::sendEvent(card, &event);
    }
}

// No output is touched here, so the pattern button at index 3 acts on whatever selection the page
// has after it is shown.
std::unique_ptr<QWidget> testPatternsAux() {
    return testPatternsWindow(kTestPatternsSceneCards, [](SystemOutputTestPatternsScreen& page) {
        touch(page.patternBox()->buttons().value(3));
    });
}

// The connector is touched before the pattern button, because the pattern is meant for the output
// chosen in slot 12 and not for the page's initial selection.
std::unique_ptr<QWidget> testPatternsOutputCard() {
    return testPatternsWindow(kTestPatternsSceneCards, [](SystemOutputTestPatternsScreen& page) {
        testPatternsTouch(page, 12, 3);
        touch(page.patternBox()->buttons().value(SystemOutputTestPatternsScreen::kSmpteBarsButton));
    });
}

// The tool bar's first button widens the selection before the raster box is touched; in the
// opposite order the box would be pressed under the initial selection.
std::unique_ptr<QWidget> testPatternsAllOutputs() {
    return testPatternsWindow(kTestPatternsSceneCards, [](SystemOutputTestPatternsScreen& page) {
        touch(page.hToolBar()->buttons().value(0));
        touch(page.patternBox()->buttons().value(SystemOutputTestPatternsScreen::kRasterBoxButton));
    });
}

std::unique_ptr<QWidget> testPatternsWidescreen() {
    // Has its own list because the shared one reports slot 11 as "11 2 5" with an ST_MVRCard. Here
    // slots 11 and 12 both report type 3, each followed by an ST_UOCCard, numbered 0 and 1. The
    // mixer types and the two WS_ values come last, after the cards they depend on.
    return testPatternsWindow({{"", "ST_MECard", "0 2 2 2"},
                               {"", "ST_Slot", "8 2 0"},
                               {"", "ST_Slot", "11 2 3"},
                               {"", "ST_UOCCard", "0 2 0 2"},
                               {"", "ST_Slot", "12 2 3"},
                               {"", "ST_UOCCard", "1 2 0 2"},
                               {"3 11 1", "AUX_OutMixerType", "1"},
                               {"3 12 2", "AUX_OutMixerType", "1"},
                               {"0", "WS_TYPE", "1"},
                               {"0", "WS_ASSIGN_OUTPUTS", "0,3"}},
                              [](SystemOutputTestPatternsScreen& page) {
                                  // Chooses connector 2 in slot 11 first, then touches the pattern
                                  // button at index 15, the sixteenth, since indexes count from
                                  // zero.
                                  testPatternsTouch(page, 11, 2);
                                  touch(page.patternBox()->buttons().value(15));
                              });
}

// Nothing refers to this constant by name; its construction at program start is its whole use, so
// it must stay at namespace scope.
const SceneFamily kTestPatternsScenes(167, {
                                               {"output-test-patterns-aux", testPatternsAux},
                                               {"output-test-patterns-output-card", testPatternsOutputCard},
                                               {"output-test-patterns-all", testPatternsAllOutputs},
                                               {"output-test-patterns-widescreen", testPatternsWidescreen},
                                           });

} // namespace
