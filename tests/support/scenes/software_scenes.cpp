// The software page (versions matching, a frame that differs with both reload buttons offered, and the Restart
// message after an upload), the log page in its two views, and the error list page with a selected error.
#include "foundation/LogManager.h"
#include "gui/controls/CustomQTable.h"
#include "gui/menus/system/SystemErrorScreen.h"
#include "gui/menus/system/SystemLogScreen.h"
#include "gui/menus/system/SystemSoftwareScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace {

using namespace picture;

// Makes pictures of the software, log and error pages and of a message window, with texts in place
// of a real frame. The software scenes feed version and board reports through the window before
// the page is shown. The controller log and error scenes instead put entries into process-wide
// managers first and build the page afterwards, while the frame log scene hands its lines directly
// to the page. Because those managers outlive a scene, entries posted here add to whatever they
// already hold.
void softwareReport(TouchScreenWindow& window, const char* device, const char* property, const char* value) {
    window.FrameValueChanged(QString::fromLatin1(device), QString::fromLatin1(property), QString::fromLatin1(value));
}

// The page class is chosen by the caller, since the argument gives no hint of it:
// softwareScenePage<SystemLogScreen>(window). Any class used here needs a constructor that takes a
// window pointer.
template <class Page> Page* softwareScenePage(TouchScreenWindow& window) {
    auto* page = new Page(&window);
    page->setGeometry(83, 64, 717, 536);
    return page;
}

std::unique_ptr<QWidget> softwareWindow(const char* frameVersion, bool boardsBad) {
    auto window = pageWindow();
    auto* page = softwareScenePage<SystemSoftwareScreen>(*window);
    softwareReport(*window, "", "FrameConnection", "192.0.2.4 1");
    // The controller version stays the same in both software scenes. What varies is the frame
    // version passed in: 3.2.1,r7 shares the leading 3.2.1 with it, 3.3.0,r2 does not.
    softwareReport(*window, "Ctrl", "Ver", "3.2.1 (build 114)");
    softwareReport(*window, "Frame", "Ver", frameVersion);
    // Boards 3 and 7 are reported as 0 under two different properties, so the page gets one code
    // mismatch and one board that is not OK.
    if (boardsBad) {
        softwareReport(*window, "3", "PNL_CodeMatchProperty", "0");
        softwareReport(*window, "7", "PNL_OkProperty", "0");
    }
    showPage(page);
    return window;
}

std::unique_ptr<QWidget> softwarePage() {
    return softwareWindow("3.2.1,r7", false);
}

std::unique_ptr<QWidget> softwareMismatch() {
    return softwareWindow("3.3.0,r2", true);
}

std::unique_ptr<QWidget> softwareRestart() {
    auto sheet = makeSheet(800, 600);
    // The sheet is shown before the message window is built on it, and it is the sheet that is
    // returned, so the caller's picture includes the area around the message.
    sheet->show();
    auto* window = new MessageWindow(sheet.get());
    window->display(QStringLiteral("Software installation complete.  Press <b>Restart</b>. The<br>connection will be "
                                   "temporarily lost, and output video<br>may be temporarily interrupted."),
                    QStringLiteral("<B>ZRV-5300 software update</B>"), eSeverityNoteRestart, true);
    return sheet;
}

std::unique_ptr<QWidget> softwareLogApp() {
    // The log manager is shared by the whole process, so it is created just when no instance
    // exists yet. A second run of this scene in one process adds the three entries again.
    if (LogManager::instance() == nullptr)
        LogManager::initLogManager(false);
    LogManager::AddEntry(LOG_SYSTEM, QStringLiteral("Log started"));
    LogManager::AddEntry(LOG_WARNING, QStringLiteral("Frame link lost, reconnecting"));
    LogManager::AddEntry(LOG_ERROR, QStringLiteral("Detect Frame lost: Timeout"));
    auto window = pageWindow();
    auto* page = softwareScenePage<SystemLogScreen>(*window);
    showPage(page);
    return window;
}

std::unique_ptr<QWidget> softwareLogFrame() {
    auto window = pageWindow();
    auto* page = softwareScenePage<SystemLogScreen>(*window);
    showPage(page);
    // The view is switched to the frame log before the lines are added, and the events run last,
    // so the picture shows the page after both steps.
    page->showFrameLog(true);
    QStringList lines{QStringLiteral("00:00:01 System card started"), QStringLiteral("00:00:03 M/E card present"),
                      QStringLiteral("00:00:04 Output format 1080i59.94")};
    page->addFrameLogEntries(lines);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> softwareErrors() {
    // As with the log, an existing error manager is kept. The pointer is tested again below
    // because the set-up call is not assumed to leave one behind; without a manager the page is
    // shown with no errors posted here.
    if (ErrorManager::pErrorManagerSingleton == nullptr)
        ErrorManager::initErrorManager();
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    if (errors != nullptr) {
        errors->postError(DisplayFailure, QStringLiteral("ZRV-5104 GUI"), QString(), QString());
        errors->postError(CustBoardSwMismatch, QStringLiteral("ZRV-5104 GUI"), QString(), QString());
        // This overload takes three numbers where the two posts above take three texts.
        errors->postError(InputCardLost, 3, 0, 0);
    }
    auto window = pageWindow();
    auto* page = softwareScenePage<SystemErrorScreen>(*window);
    showPage(page);
    // Row 1 is the second row, so it is selected if at least two rows exist. With an empty or
    // one-row table the picture has no selection made here.
    if (page->table()->rowCount() > 1)
        page->table()->selectRow(1);
    QCoreApplication::processEvents();
    return window;
}

// Nothing else in the file refers to this constant: constructing it is what hands the names and
// functions over. A new scene needs a row here to be found by name.
const SceneFamily kSoftwareScenes(176, {
                                           {"system-software", softwarePage},
                                           {"system-software-mismatch", softwareMismatch},
                                           {"system-software-restart", softwareRestart},
                                           {"system-log-controller", softwareLogApp},
                                           {"system-log-frame", softwareLogFrame},
                                           {"system-errors", softwareErrors},
                                       });

} // namespace
