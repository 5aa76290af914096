// The diagnostics pages: the diagnostics page on its main bar, its LED, button and display tests, its GPIO test
// with reported levels and the button-test message; the T-bar, joystick and knob page with one and with two M/Es,
// with readings and its two messages; the tally page with some relays closed.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/system/SystemDiagTBarScreen.h"
#include "gui/menus/system/SystemDiagTallyScreen.h"
#include "gui/menus/system/SystemDiagnosticsScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/NeutralGuiData.h"
#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>

#include <memory>

namespace {

using namespace picture;

// Brings the diagnostics pages and their message boxes into nine fixed states. Six scenes go
// through diagSceneWindow(), which builds the page in a window, reports the frame link, shows the
// page chosen by one callback and then hands over to a second callback that presses buttons or
// sends reports. The other three only need a MessageWindow on a plain sheet. Reports are sent as
// text through FrameValueChanged(), in the form of device, property and value.
void diagSceneReport(TouchScreenWindow& window, const char* device, const char* property, const char* value) {
    window.FrameValueChanged(QString::fromLatin1(device), QString::fromLatin1(property), QString::fromLatin1(value));
}

// The window with the diagnostics page (and the sub-pages it builds) inside and the frame link up; `pick` chooses
// the page to show and `then` acts on it once shown.
template <class Pick, class Then> std::unique_ptr<QWidget> diagSceneWindow(Pick pick, Then then) {
    auto window = pageWindow();
    auto* diagnostics = new SystemDiagnosticsScreen(window.get());
    // Sent once the page exists, so the page can react to the link coming up before anything is
    // shown or pressed.
    diagSceneReport(*window, "", "FrameConnection", "127.0.0.1 1");
    // The callback may do more than return a page: diagTBar() already shows its page here, under a
    // different data interface.
    MenuScreen* page = pick(*diagnostics);
    showPage(page);
    QCoreApplication::processEvents();
    then(*window, *diagnostics);
    QCoreApplication::processEvents();
    return window;
}

// Processes events after the press so that the next press or report in a scene meets the page in
// its new state.
void diagScenePress(QWidget* widget) {
    touch(widget);
    QCoreApplication::processEvents();
}

// value() gives a null pointer for an index outside the tool bar, and the callers use the result
// without checking it, so the index must name an existing button.
TouchButton* diagSceneBarButton(MenuScreen& page, int index) {
    return page.hToolBar()->buttons().value(index);
}

std::unique_ptr<QWidget> diagMain() {
    return diagSceneWindow([](SystemDiagnosticsScreen& d) { return &d; }, [](TouchScreenWindow&, auto&) {});
}

// The link report switches the panel tests off; they are pressed as the page offers them before any report.
std::unique_ptr<QWidget> diagLEDTests() {
    return diagSceneWindow([](SystemDiagnosticsScreen& d) { return &d; },
                           [](TouchScreenWindow&, SystemDiagnosticsScreen& d) {
                               // Qt does not deliver mouse input to a disabled widget, so the
                               // tests are enabled before the press below can have an effect.
                               for (int entry : {0, 1, 2})
                                   diagSceneBarButton(d, entry)->setEnabled(true);
                               diagScenePress(diagSceneBarButton(d, 2));
                           });
}

std::unique_ptr<QWidget> diagGPIO() {
    return diagSceneWindow([](SystemDiagnosticsScreen& d) { return &d; },
                           [](TouchScreenWindow& w, SystemDiagnosticsScreen& d) {
                               // The GPIO test is opened first, so the levels that follow arrive
                               // while it is on display.
                               diagScenePress(diagSceneBarButton(d, 4));
                               // Four inputs are reported and only port 2 is high. The test looks
                               // at the first character alone, which is enough for one-digit
                               // ports; a port "20" would match too.
                               for (const char* port : {"1", "2", "3", "4"})
                                   diagSceneReport(w, port, "DG_SetGpi", port[0] == '2' ? "1" : "0");
                               // Only the two outputs that are on get a report; the rest keep the
                               // state the page gives them.
                               for (const char* port : {"3", "8"})
                                   diagSceneReport(w, port, "DG_SetGpo", "1");
                           });
}

std::unique_ptr<QWidget> diagButtonTestMessage() {
    auto sheet = makeSheet(800, 600);
    sheet->show();
    auto* window = new MessageWindow(sheet.get());
    window->display(QStringLiteral("Press any button on the control panel.  Results are listed below."),
                    QStringLiteral("Button Test Mode"), eSeverityNotePlain, QStringLiteral("0x2A"),
                    QStringLiteral("Scan Code:  "), true);
    return sheet;
}

// The T-bar page on a panel of the given hardware type, with readings.
std::unique_ptr<QWidget> diagTBar(int type) {
    // Answers only the hardware type itself and leaves every other question to NeutralGuiData.
    struct HardwareType : NeutralGuiData {
        explicit HardwareType(int t) : type(t) {}
        int getZRVHWType() override { return type; }
        int type;
    };
    return diagSceneWindow(
        [type](SystemDiagnosticsScreen& d) -> MenuScreen* {
            HardwareType data(type);
            // The current interface is remembered because the replacement lives on the stack. It
            // must be put back before this callback returns, or the global pointer would refer to
            // a destroyed object.
            ISBCDataInterface* window = GetDUZData();
            SetDUZData(&data);
            showPage(d.tbarScreen());
            // Work queued by showing the page also has to run while the replacement is in place,
            // or it would see the window's own hardware type.
            QCoreApplication::processEvents();
            SetDUZData(window);
            // diagSceneWindow() shows this page once more, by then with the window's own interface
            // back in place.
            return d.tbarScreen();
        },
        [](TouchScreenWindow& w, SystemDiagnosticsScreen&) {
            // The readings differ on purpose, so a mixed-up device would be visible: 57 for device
            // 1, 0 for device 2 and 100 for device 3.
            diagSceneReport(w, "1", "DG_TBAR_StatusValue ", "57");
            diagSceneReport(w, "2", "DG_TBAR_StatusValue ", "0");
            diagSceneReport(w, "3", "DG_TBAR_StatusValue ", "100");
            diagSceneReport(w, "0", "DG_TBAR_JstkStatusValue ", "12 -3 0");
            diagSceneReport(w, "3", "DG_TBAR_SetHWMode", "0");
        });
}

std::unique_ptr<QWidget> diagTBarTwoMEs() {
    return diagTBar(1);
}

std::unique_ptr<QWidget> diagTBarOneME() {
    return diagTBar(0);
}

std::unique_ptr<QWidget> diagTBarDisableQuestion() {
    auto sheet = makeSheet(800, 600);
    sheet->show();
    auto* window = new MessageWindow(sheet.get());
    window->display(QStringLiteral("Are you sure you want to disable\nthe PGM T-Bar?"),
                    QStringLiteral("Disable PGM T-Bar"), eSeverityCautionYesNo, true);
    return sheet;
}

std::unique_ptr<QWidget> diagTBarCalibrate() {
    auto sheet = makeSheet(800, 600);
    sheet->show();
    auto* window = new MessageWindow(sheet.get());
    // The html tags make this rich text, so that the name of the button to press stands out in
    // bold.
    window->display(QStringLiteral("<html>Move M/E's T-Bar to the bottom limit, then press <b>Calibrate</b></html>"),
                    QStringLiteral("M/E: Set T-Bar bottom limit"), eSeverityNoteAction, true);
    // Replaces the caption of the action button; the hyphen and line break spread the word over
    // two lines.
    window->setActionButtonText(QStringLiteral("Cali-\nbrate"));
    return sheet;
}

// Picks the tally sub-page instead of the diagnostics page itself. Four relays are reported as 1,
// and the others get no report at all.
std::unique_ptr<QWidget> diagTallies() {
    return diagSceneWindow([](SystemDiagnosticsScreen& d) { return d.tallyScreen(); },
                           [](TouchScreenWindow& w, SystemDiagnosticsScreen&) {
                               for (const char* relay : {"1", "5", "12", "24"})
                                   diagSceneReport(w, relay, "DG_TALLY_SetProperty", "1");
                           });
}

// The names are the keys of the scenes and the functions build them on demand. The two T-bar
// entries differ only in the hardware type they pass to diagTBar(): 1 for the first, 0 for the
// one-M/E scene.
const SceneFamily kDiagnosticsScenes(176, {
                                              {"diagnostics-main", diagMain},
                                              {"diagnostics-led-tests", diagLEDTests},
                                              {"diagnostics-gpio", diagGPIO},
                                              {"diagnostics-button-test-message", diagButtonTestMessage},
                                              {"diagnostics-tbar", diagTBarTwoMEs},
                                              {"diagnostics-tbar-one-me", diagTBarOneME},
                                              {"diagnostics-tbar-disable-question", diagTBarDisableQuestion},
                                              {"diagnostics-tbar-calibrate", diagTBarCalibrate},
                                              {"diagnostics-tallies", diagTallies},
                                          });

} // namespace
