// The reference and output setup page: external reference locked with V-lock on and SDI timing chosen, free run
// with reference timing chosen, the output-format list open and the format question asked.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemOutputSetupScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/ReportedFormat.h"
#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>

#include <memory>

namespace {

using namespace picture;

// Takes plain literals for the property name and calls FrameValueChanged directly, so the value
// has been delivered to the window by the time this returns.
void outSetupReport(TouchScreenWindow& window, const char* property, const QString& value) {
    window.FrameValueChanged(QString(), QString::fromLatin1(property), value);
}

// Creates the page first, reports the frame values to the window, shows the page and only then
// runs `drive`. `external` switches RT_VRef and OS_VLock together: true sends "1" for both, false
// sends "0" for both, and the other values are the same in either case.
template <class Drive> std::unique_ptr<QWidget> outSetupWindow(bool external, Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemOutputSetupScreen(window.get());
    TouchScreenWindow& w = *window;
    outSetupReport(w, "FrameConnection", QStringLiteral("127.0.0.1 1"));
    outSetupReport(w, "OS_Format", reportedFormatText("1920x1080i @59.94"));
    outSetupReport(w, "OS_VidReferenceType", QStringLiteral("0"));
    outSetupReport(w, "RT_VRef", external ? QStringLiteral("1") : QStringLiteral("0"));
    outSetupReport(w, "RT_VSync", QStringLiteral("2"));
    outSetupReport(w, "OS_OutSyncLock", QStringLiteral("1"));
    outSetupReport(w, "OS_VLock", external ? QStringLiteral("1") : QStringLiteral("0"));
    showPage(page);
    // Lets queued work from the reports and the showing finish first, so `drive` touches a settled
    // page. The second call after it does the same for what the touches queue.
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> outSetupSdiTiming() {
    return outSetupWindow(true, [](SystemOutputSetupScreen& page) { touch(page.hButtonBar()->buttons().value(5)); });
}

std::unique_ptr<QWidget> outSetupRefTiming() {
    return outSetupWindow(false,
                          [](SystemOutputSetupScreen& page) { touch(page.hButtonBar()->buttons().value(1)); });
}

std::unique_ptr<QWidget> outSetupFormatList() {
    return outSetupWindow(true, [](SystemOutputSetupScreen& page) { touch(page.hToolBar()->buttons().value(4)); });
}

// Opens the list with the same button as the format-list scene, then emits the accept signal by
// hand with the value 12. A hand-made emit runs just the connected slots and none of the pop-up's
// own click handling, hence the explicit hide afterwards.
std::unique_ptr<QWidget> outSetupFormatQuestion() {
    return outSetupWindow(true, [](SystemOutputSetupScreen& page) {
        touch(page.hToolBar()->buttons().value(4));
        emit page.formatPopup()->acceptButtonClicked(QVariant(12));
        page.formatPopup()->hide();
    });
}

// The rows name the building functions without calling them, so this static initialiser creates no
// widget before the application object exists.
const SceneFamily kOutSetupScenes(166, {
                                           {"output-setup-sdi-timing", outSetupSdiTiming},
                                           {"output-setup-ref-timing", outSetupRefTiming},
                                           {"output-setup-format-list", outSetupFormatList},
                                           {"output-setup-format-question", outSetupFormatQuestion},
                                       });

} // namespace
