// The screens family: the display-screens page on the touch-screen window with its auxes, sources and registers
// reported; six narrow screens with some selected, a lock open and an auto transition running; three wide screens;
// and the recall table open.
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>

namespace {

using namespace picture;

void report(TouchScreenWindow& window, const QString& device, const char* property, const QString& value) {
    window.FrameValueChanged(device, QString::fromLatin1(property), value);
}

// The window's bars where its layout puts them, the screens page in the page area, twenty auxes on the M/E card
// and an output card with their sources, the first fourteen bus buttons and four registers reported; `drive`
// then presses what the scene shows. Input 9, the program output of screen 3 and register 20 carry names as long
// and wide as the keyboard allows.
template <class Drive> std::unique_ptr<QWidget> screensWindow(int meMixerType, Drive drive) {
    auto window = pageWindow();
    auto* page = new ScreensScreen(window.get());
    showPage(page);

    TouchScreenWindow& w = *window;
    report(w, QString(), "FrameConnection", QStringLiteral("127.0.0.1 1"));
    const char* const sources[] = {"Cam 1", "Cam 2", "VTR", "Graphics", "Cam 3", "Server", "Cam 4", "Remote"};
    const auto busName = [&sources](int k) {
        if (k <= 8)
            return QString::fromLatin1(sources[k - 1]);
        return k == 9 ? QStringLiteral("WWWWWWWW") : QStringLiteral("In %1").arg(k);
    };
    for (int k = 1; k <= 14; ++k)
        report(w, QStringLiteral("1"), "BusMap", QStringLiteral("%1|1|0|3|0|0|0|0|0|31|%2").arg(k).arg(busName(k)));
    // Auxes 1, 2, 19 and 20 on the M/E card's two outputs, the others on output-card outputs; aux 14 unassigned.
    for (int aux = 1; aux <= 20; ++aux) {
        const bool pvw = aux % 2 == 0;
        const int output = (aux - 1) / 2;
        const QString where = aux <= 2    ? QStringLiteral("8|0|0")
                             : aux >= 19 ? QStringLiteral("8|0|1")
                                         : QStringLiteral("%1|3|%2").arg(11 + (output - 1) / 2).arg((output - 1) % 2);
        const QString map = aux == 14 ? QStringLiteral("14|0|0|31|0|")
                                      : QStringLiteral("%1|%2|%3|%4").arg(aux).arg(pvw ? 2 : 1).arg(where).arg(sources[aux % 8]);
        report(w, QString(), "AUX_OutMap", map);
    }
    report(w, QStringLiteral("0 8 1"), "AUX_OutCardName", QStringLiteral("Main PGM"));
    report(w, QStringLiteral("0 8 1"), "AUX_OutCardPvwName", QStringLiteral("Main PVW"));
    report(w, QStringLiteral("0 8 1"), "AUX_OutMixerType", QString::number(meMixerType));
    report(w, QStringLiteral("0 8 2"), "AUX_OutCardName", QStringLiteral("Wall 10"));
    report(w, QStringLiteral("0 8 2"), "AUX_OutCardPvwName", QStringLiteral("Wall 10 PV"));
    for (int screen = 1; screen < 9; ++screen) {
        const QString device = QStringLiteral("3 %1 %2").arg(11 + (screen - 1) / 2).arg((screen - 1) % 2 + 1);
        const QString name = screen == 3 ? QStringLiteral("WWWWWWWW") : QStringLiteral("Wall %1").arg(screen);
        report(w, device, "AUX_OutCardName", name);
        report(w, device, "AUX_OutCardPvwName", QStringLiteral("Wall %1 PV").arg(screen));
    }
    report(w, QStringLiteral("All"), "MEM_Info", QStringLiteral("1,1,0,0,Morning show"));
    report(w, QStringLiteral("All"), "MEM_Info", QStringLiteral("4,1,1,0,News desk"));
    report(w, QStringLiteral("All"), "MEM_Info", QStringLiteral("12,1,0,0,Weather wall and studio"));
    report(w, QStringLiteral("All"), "MEM_Info", QStringLiteral("20,1,0,0,Morning Show Wide Wall Opening"));
    report(w, QStringLiteral("2,4,6"), "AUX_OutTransRate", QStringLiteral("30"));
    report(w, QStringLiteral("5"), "AUX_OutStatusChange", QStringLiteral("0"));
    report(w, QStringLiteral("4"), "AUX_OutTransAuto", QStringLiteral("1"));
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

// Screens 3, 5 and 8 left unselected.
void unselectSome(ScreensScreen& page) {
    for (int screen : {3, 5, 8})
        touch(page.view(2 * screen + 2)->button);
}

std::unique_ptr<QWidget> screensMenu() {
    return screensWindow(0, unselectSome);
}

std::unique_ptr<QWidget> screensThreeWide() {
    return screensWindow(1, [](ScreensScreen&) {});
}

std::unique_ptr<QWidget> screensMemRecall() {
    return screensWindow(0, [](ScreensScreen& page) {
        touch(page.hToolBar()->buttons().at(2));
        page.recallTable()->selectRow(3, false);
    });
}

std::unique_ptr<QWidget> screensAfterRecall() {
    return screensWindow(0, [](ScreensScreen& page) {
        page.slotFrameValueChanged(QStringLiteral("Recall"), QStringLiteral("MEM_Info"), QStringLiteral("4"));
    });
}

const SceneFamily kScreensScenes(101, {
                                          {"screens-menu", screensMenu},
                                          {"screens-three-wide", screensThreeWide},
                                          {"screens-mem-recall", screensMemRecall},
                                          {"screens-after-recall", screensAfterRecall},
                                      });

} // namespace
