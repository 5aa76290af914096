// The multiviewer pages: the setup page for a single layout with a clock row, a layout with the clock in a window,
// a dual layout and the source picker open; the output page with its format picker, the layout page's single and
// dual layouts, the colour page and the clock page with the LTC input unlit.
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/PopUpMVRSourceSelect.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/multiviewer/SystemMVRClockScreen.h"
#include "gui/menus/multiviewer/SystemMVRColorScreen.h"
#include "gui/menus/multiviewer/SystemMVRLayoutScreen.h"
#include "gui/menus/multiviewer/SystemMVROutputSetupScreen.h"
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/ReportedFormat.h"
#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QTableWidget>

#include <initializer_list>
#include <memory>

namespace {

using namespace picture;

// Builds the multiviewer scenes and lists them by name in a SceneFamily. Each scene hands
// mvrSceneWindow a list of reports and a lambda. The helper creates the window and one setup page,
// sends the connection and system format, then the scene's reports in order, and calls the lambda.
// The output, layout, colour and clock pages are all taken from that setup page, so it is created
// even when it is not the page shown. The helper shows no page itself: each lambda has to call
// showPage before it selects a cell or presses a button.
struct MvrSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

// The setup page (and its sub-pages) on the window after the reports; `pick` chooses the page shown and drives it.
template <class Pick>
std::unique_ptr<QWidget> mvrSceneWindow(std::initializer_list<MvrSceneReport> reports, Pick pick) {
    auto window = pageWindow();
    auto* setup = new SystemMVRSetupScreen(window.get());
    TouchScreenWindow& w = *window;
    // These two reports are common to all the scenes and come before the scene's own, so a scene
    // that needs another system format can report it again in its list.
    w.FrameValueChanged(QString(), QStringLiteral("FrameConnection"), QStringLiteral("127.0.0.1 1"));
    w.FrameValueChanged(QString(), QStringLiteral("OS_Format"), reportedFormatText("1920x1080i @50"));
    for (const MvrSceneReport& r : reports)
        w.FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                            QString::fromLatin1(r.value));
    // Work queued by the reports is finished here, so the lambda finds the pages up to date.
    QCoreApplication::processEvents();
    pick(*setup);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> mvrSetupSingle() {
    // Windows 2, 3 and 4 get UMD backgrounds 5, 6 and 7, so one picture shows three different
    // values. Window 3 also has its own text and enable mode. The clock is reported on device 17,
    // beyond these windows, which gives the clock row.
    return mvrSceneWindow({{"", "MVR_Layout", "1"},
                           {"5 11 1 1", "MVR_OutputFormat", "4"},
                           {"1", "MVR_Source", "1 32 14 0 0"},
                           {"2", "MVR_Source", "1 32 14 1 0"},
                           {"1", "MVR_UMDText", "STILL 1"},
                           {"2", "MVR_UMDText", "STILL 2"},
                           {"3", "MVR_UMDText", "CAMERA 3"},
                           {"3", "MVR_EnableMode", "0"},
                           {"2", "MVR_UMDBackground", "5"},
                           {"3", "MVR_UMDBackground", "6"},
                           {"4", "MVR_UMDBackground", "7"},
                           {"17", "MVR_ClockMode", "1"}},
                          [](SystemMVRSetupScreen& page) {
                              showPage(&page);
                              // Rows count from 0 and reported windows from 1, so row 2 is window
                              // 3, the one named CAMERA 3.
                              page.windowTable()->setCurrentCell(2, 0);
                          });
}

std::unique_ptr<QWidget> mvrSetupClockInWindow() {
    return mvrSceneWindow(
        {{"", "MVR_Layout", "8"}, {"5 11 1 1", "MVR_OutputFormat", "12"}, {"6", "MVR_ClockMode", "1"}},
        [](SystemMVRSetupScreen& page) {
            showPage(&page);
            // Row 5 is window 6, the same window that gets MVR_ClockMode in the reports. Change
            // the two together, or the selected row will no longer be the one with the clock.
            page.windowTable()->setCurrentCell(5, 0);
        });
}

std::unique_ptr<QWidget> mvrSetupDual() {
    return mvrSceneWindow({{"", "MVR_Layout", "16"}, {"1", "MVR_UMDText", "PROGRAM"}}, [](SystemMVRSetupScreen& page) {
        showPage(&page);
        // Row 13 is the fourteenth, so the table must have at least that many rows under layout 16
        // for a cell to become current.
        page.windowTable()->setCurrentCell(13, 0);
    });
}

std::unique_ptr<QWidget> mvrSetupSourcePicker() {
    return mvrSceneWindow({{"", "MVR_Layout", "4"}}, [](SystemMVRSetupScreen& page) {
        showPage(&page);
        // The window is chosen before the press, so that the assign-source button has a row to
        // pick a source for.
        page.windowTable()->setCurrentCell(1, 0);
        touch(page.hToolBar()->buttons().value(SystemMVRSetupScreen::kAssignSourceButton));
    });
}

std::unique_ptr<QWidget> mvrOutput() {
    // Both reports go to the same output, "5 11 1 1", and nothing is pressed.
    return mvrSceneWindow({{"5 11 1 1", "MVR_OutputFormat", "10"}, {"5 11 1 1", "MVR_DVISync", "2"}},
                          [](SystemMVRSetupScreen& page) { showPage(page.outputPage()); });
}

std::unique_ptr<QWidget> mvrOutputPicker() {
    return mvrSceneWindow({{"5 11 1 1", "MVR_OutputFormat", "10"}}, [](SystemMVRSetupScreen& page) {
        SystemMVROutputSetupScreen* output = page.outputPage();
        showPage(output);
        // The page has only just been shown. Its pending events are processed here, before the
        // press, because the helper's next processEvents comes only after the lambda has returned.
        QCoreApplication::processEvents();
        touch(output->hToolBar()->buttons().value(SystemMVROutputSetupScreen::kOutputFormatButton));
    });
}

std::unique_ptr<QWidget> mvrLayoutSingle() {
    // Differs from mvrLayoutDual only in the layout number: 3 gives a single layout, 16 a dual
    // one. mvrSetupDual uses 16 as well.
    return mvrSceneWindow({{"", "MVR_Layout", "3"}}, [](SystemMVRSetupScreen& page) { showPage(page.layoutPage()); });
}

std::unique_ptr<QWidget> mvrLayoutDual() {
    return mvrSceneWindow({{"", "MVR_Layout", "16"}}, [](SystemMVRSetupScreen& page) { showPage(page.layoutPage()); });
}

std::unique_ptr<QWidget> mvrColors() {
    // Each colour is one string of three numbers separated by spaces, the border's and that of
    // bucket 5.
    return mvrSceneWindow({{"", "MVRC_BorderColor", "33000 20000 50000"}, {"5", "ColorBucket", "20000 45000 25000"}},
                          [](SystemMVRSetupScreen& page) { showPage(page.colorPage()); });
}

std::unique_ptr<QWidget> mvrClock() {
    // The slot and card are reported before the output that sits on them. Clock source 1 is
    // reported together with an LTC signal of 0, which gives the page its unlit LTC input.
    return mvrSceneWindow({{"", "ST_Slot", "11 2 5"},
                           {"", "ST_MVRCard", "0 2 0 2"},
                           {"5 11 1 1", "MVR_OutputFormat", "2"},
                           {"", "MVRT_ClockSource", "1"},
                           {"", "MVRT_LTCClockSignal", "0"}},
                          [](SystemMVRSetupScreen& page) { showPage(page.clockPage()); });
}

// Only function pointers are stored, so no page is created until a scene is called.
const SceneFamily kMultiviewerScenes(180, {
                                              {"multiviewer-setup-single", mvrSetupSingle},
                                              {"multiviewer-setup-clock-in-window", mvrSetupClockInWindow},
                                              {"multiviewer-setup-dual", mvrSetupDual},
                                              {"multiviewer-setup-source-picker", mvrSetupSourcePicker},
                                              {"multiviewer-output", mvrOutput},
                                              {"multiviewer-output-picker", mvrOutputPicker},
                                              {"multiviewer-layout-single", mvrLayoutSingle},
                                              {"multiviewer-layout-dual", mvrLayoutDual},
                                              {"multiviewer-colors", mvrColors},
                                              {"multiviewer-clock", mvrClock},
                                          });

} // namespace
