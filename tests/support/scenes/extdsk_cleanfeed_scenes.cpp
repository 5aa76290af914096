// The external DSK and clean-feed set-up pages on the touch-screen window: the DSK page with the M/E card running
// (cut input reporting a loss of signal in Auto sync mode, fill input valid), with the fill input picked and its
// colour legend open, and without an M/E card; the clean-feed page in its outputs and assign modes with selections
// the frame reported.
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/MEC.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemCleanFeedSetupScreen.h"
#include "gui/menus/inputs/SystemExtDSKScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

namespace {

using namespace picture;

// Builds pictures of two set-up pages by feeding a touch-screen window text reports, given as
// device, property and value, and then touching the page. extDskWindow and cleanFeedWindow keep
// the same order: window, page, reports, show, pending events, drive, pending events again. The
// page therefore exists before the first report goes in, and the drive step works on a page that
// is already shown. The scene functions differ in the drive they pass and, for the DSK page, in
// whether the card is reported.
struct ExtDskSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

// Rows are sent from top to bottom, so the slot and card reports go in before those of the inputs.
// Device "0 8 1 1" is the cut input, with sync status 0 for the lost signal, and "0 8 2 1" is the
// fill input, with status 2 for a valid one.
const ExtDskSceneReport kExtDskSceneFrame[] = {
    {"", "FrameConnection", "127.0.0.1 1"},
    {"", "ST_Slot", "8 2 0"},
    {"", "ST_MECard", "0 2 0 0"},
    {"0 8 1 1", "DSK_EnableProperty", "1"},
    {"0 8 2 1", "DSK_EnableProperty", "0"},
    {"0 8 1 1", "ING_HwFrameSyncMode", "0"},
    {"0 8 1 1", "ING_FrameSyncMode", "2"},
    {"0 8 2 1", "ING_FrameSyncMode", "0"},
    {"0 8 1 1", "INC_SyncStatus", "0"},
    {"0 8 2 1", "INC_SyncStatus", "2"},
};

// With card false only the FrameConnection row passes the test, so the window hears of a connected
// frame but of no slot, card or input.
void extDskSceneFeed(TouchScreenWindow& window, bool card) {
    for (const ExtDskSceneReport& r : kExtDskSceneFrame) {
        if (card || QLatin1String(r.property) == QLatin1String("FrameConnection"))
            window.FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                                     QString::fromLatin1(r.value));
    }
}

// The point is in the widget's own coordinates and is mapped to global ones for the event.
void extDskSceneTouch(QWidget* widget, QPoint at) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The release still names the left button as its cause but lists no button as held, which
        // is how Qt describes the state after a release.
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
}

template <class Drive> std::unique_ptr<QWidget> extDskWindow(bool card, Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemExtDSKScreen(window.get());
    extDskSceneFeed(*window, card);
    showPage(page);
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> extDskCut() {
    return extDskWindow(true, [](SystemExtDSKScreen&) {});
}

std::unique_ptr<QWidget> extDskFillLegend() {
    return extDskWindow(true, [](SystemExtDSKScreen& page) {
        // The cast gives null when the slot shows something other than an MEC drawing, and the
        // pick is then skipped. The fill connector is touched before Info so that the legend opens
        // with that input selected.
        if (auto* card = qobject_cast<MEC*>(page.frameSlot()->currentCard()))
            extDskSceneTouch(card, card->connectorRect(SystemExtDSKScreen::kFillConnector).center());
        if (page.hToolBar() != nullptr)
            touch(page.hToolBar()->buttons().at(SystemExtDSKScreen::kInfo));
    });
}

std::unique_ptr<QWidget> extDskNoCard() {
    return extDskWindow(false, [](SystemExtDSKScreen&) {});
}

template <class Drive> std::unique_ptr<QWidget> cleanFeedWindow(Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemCleanFeedSetupScreen(window.get());
    window->FrameValueChanged(QString(), QStringLiteral("FrameConnection"), QStringLiteral("127.0.0.1 1"));
    // M/E 1 Clean 2, M/E 2 Out and PGM Clean; M/E 2's Clean 1 on the assignable button.
    window->FrameValueChanged(QStringLiteral("0"), QStringLiteral("CLN_OutputProperty"), QStringLiteral("3"));
    window->FrameValueChanged(QStringLiteral("1"), QStringLiteral("CLN_OutputProperty"), QStringLiteral("4"));
    window->FrameValueChanged(QStringLiteral("2"), QStringLiteral("CLN_OutputProperty"), QStringLiteral("2"));
    // BusMap goes to device "1" as one string with fields parted by bars, unlike the single
    // numbers above.
    window->FrameValueChanged(QStringLiteral("1"), QStringLiteral("BusMap"),
                              QStringLiteral("73|1|0|0|41|0|0|0|0|0|CLN"));
    showPage(page);
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> cleanFeedOutputs() {
    return cleanFeedWindow([](SystemCleanFeedSetupScreen&) {});
}

std::unique_ptr<QWidget> cleanFeedAssign() {
    return cleanFeedWindow([](SystemCleanFeedSetupScreen& page) { touch(page.assignModeButton()); });
}

const SceneFamily kExtDskCleanFeedScenes(112, {
                                                  {"extdsk-cut", extDskCut},
                                                  {"extdsk-fill-legend", extDskFillLegend},
                                                  {"extdsk-no-card", extDskNoCard},
                                                  {"cleanfeed-outputs", cleanFeedOutputs},
                                                  {"cleanfeed-assign", cleanFeedAssign},
                                              });

} // namespace
