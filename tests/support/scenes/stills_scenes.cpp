// The stills family: the still-store page on the touch-screen window in Recall mode with stores and buffers
// reported, in Capture mode with the compact-flash warning, during an erase-all, with its capture-source pop-up on
// the test patterns, and the multiviewer source pop-up it derives from.
#include "gui/controls/CustomQTable.h"
#include "gui/controls/PopUpMVRSourceSelect.h"
#include "gui/controls/StillStoreCaptureSourceSelectPopup.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/stills/StillsScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

namespace {

using namespace picture;

// Brings up the still-store page with a fixed set of reports and then steers it into different
// states by touches. stillsWindow shows the page, sends the table of reports from top to bottom,
// processes events and hands both window and page to the scene's callable, which may send further
// reports or press buttons. The multiviewer pop-up needs neither page nor reports and is set up on
// a bare sheet. No state passes from one scene to the next, as each builds its own window or
// sheet.
struct StillsSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

// Stores 1 to 10 hold stills (7 of another format), 4, 10 (as long and wide a name as the keyboard allows) and 12
// are named, buffer 1 shows store 4, buffer 2 black.
const StillsSceneReport kStillsSceneStores[] = {
    {"", "FrameConnection", "127.0.0.1 1"},
    {"0", "STL_StoreState", "3"}, {"0", "STL_StoreFmtValid", "1"}, {"1", "STL_StoreState", "3"},
    {"1", "STL_StoreFmtValid", "1"}, {"2", "STL_StoreState", "3"}, {"2", "STL_StoreFmtValid", "1"},
    {"3", "STL_StoreState", "3"}, {"3", "STL_StoreFmtValid", "1"}, {"3", "STL_StoreName", "Opening"},
    {"4", "STL_StoreState", "3"}, {"4", "STL_StoreFmtValid", "1"}, {"5", "STL_StoreState", "3"},
    {"5", "STL_StoreFmtValid", "1"}, {"6", "STL_StoreState", "3"}, {"7", "STL_StoreState", "3"},
    {"7", "STL_StoreFmtValid", "1"}, {"8", "STL_StoreState", "3"}, {"8", "STL_StoreFmtValid", "1"},
    {"9", "STL_StoreState", "3"}, {"9", "STL_StoreFmtValid", "1"}, {"9", "STL_StoreName", "WWWWWWWW"},
    {"11", "STL_StoreName", "WeatherMap"}, {"0", "STL_RecallSrcs", "3"}, {"1", "STL_RecallSrcs", "100"},
    {"", "STL_CaptureSrcName", "Camera 1"},
};

// The callable gets the window as well as the page, because some scenes must report a value or
// change the output format, and that goes through the window.
template <class Drive> std::unique_ptr<QWidget> stillsWindow(Drive drive) {
    auto window = pageWindow();
    auto* page = new StillsScreen(window.get());
    page->setGeometry(83, 64, 717, 536);
    // Here the page is shown before the reports arrive, so they reach a page already on display.
    MenuScreen::showScreen(page->getTitle());
    // The order of the table is the order of arrival, with the connection first. Device numbers
    // count from 0: the report for device 3 names store 4, and device 6 gets a state but no valid
    // format, which makes store 7 the odd one.
    for (const StillsSceneReport& r : kStillsSceneStores)
        window->FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                                  QString::fromLatin1(r.value));
    // Lets queued work from the reports finish, so that the touches which follow meet an
    // up-to-date page.
    QCoreApplication::processEvents();
    drive(*window, *page);
    QCoreApplication::processEvents();
    return window;
}

TouchButton* stillsToolBar(StillsScreen& page, int tag) {
    // The number is used as a position in the bar's list, and at() requires that it exists, so a
    // tag works here as long as buttons are added in tag order.
    return page.hToolBar()->buttons().at(tag);
}

std::unique_ptr<QWidget> stillsRecall() {
    return stillsWindow([](TouchScreenWindow& window, StillsScreen& page) {
        // The window's format object is changed in place, and the signal is emitted afterwards, so
        // slots that read the format in response find the new one.
        window.getOutputFormat()->SetFormatByName("1920x1080i @59.94");
        emit window.signalOutSettingChanged();
        touch(page.bufferBox()->buttons().at(0));
    });
}

std::unique_ptr<QWidget> stillsCapture() {
    return stillsWindow([](TouchScreenWindow& window, StillsScreen& page) {
        window.FrameValueChanged(QStringLiteral("FRM_SysCardCFStatus"), QStringLiteral("FRM_HwStateProperty"),
                                 QStringLiteral("0"));
        // The mode button comes first so that the press on the grid is handled in the mode it
        // switches to.
        touch(stillsToolBar(page, StillsScreen::kMenuMode));
        touch(page.stillGrid()->buttons().at(12));
    });
}

std::unique_ptr<QWidget> stillsErasing() {
    return stillsWindow([](TouchScreenWindow& window, StillsScreen& page) {
        touch(stillsToolBar(page, StillsScreen::kMenuMode));
        touch(page.rangeBox()->buttons().at(1));
        // The erase state is reported last, after the mode and range presses. Sent earlier, it
        // would reach the page before those choices were made.
        window.FrameValueChanged(QStringLiteral("2"), QStringLiteral("STL_MgrStillsState"), QStringLiteral("1"));
    });
}

std::unique_ptr<QWidget> stillsCaptureSource() {
    return stillsWindow([](TouchScreenWindow& window, StillsScreen& page) {
        touch(stillsToolBar(page, StillsScreen::kMenuMode));
        // The scene sets the title and opens the pop-up itself at a fixed point, so the picture
        // does not depend on the button that would normally open it.
        page.capturePopup()->setTitle(QStringLiteral("Select the source\nto capture from\n"));
        showPopUpAt(page.capturePopup(), &window, QPoint(300, 70));
        // The side button is touched once the pop-up is on show, and stillsWindow processes the
        // resulting events before it returns.
        touch(page.capturePopup()->sideButton(3));
    });
}

std::unique_ptr<QWidget> multiviewerSourcePopUp() {
    auto sheet = makeSheet(300, 470);
    auto* source = new PopUpMVRSourceSelect(sheet.get());
    // Side buttons are numbered from 1 here. Their captions are set before updateWindowDisplay,
    // and number 3, captioned Other, is the one touched at the end.
    source->setSideButtonText(1, QStringLiteral("Sources"));
    source->setSideButtonText(2, QStringLiteral("Aux"));
    source->setSideButtonText(3, QStringLiteral("Other"));
    source->updateWindowDisplay(3);
    showPopUpAt(source, sheet.get(), QPoint(8, 8));
    touch(source->sideButton(3));
    return sheet;
}

// The names are the keys by which scenes are asked for, so renaming one changes what a caller must
// ask for, while the functions can be renamed freely.
const SceneFamily kStillsScenes(102, {
                                         {"stills-recall", stillsRecall},
                                         {"stills-capture", stillsCapture},
                                         {"stills-capture-erasing", stillsErasing},
                                         {"stills-capture-source", stillsCaptureSource},
                                         {"mvr-source-popup", multiviewerSourcePopUp},
                                     });

} // namespace
