// The aux page: its three tables with auxes of every colour reported, some locked and named; several selected in
// multiple-select mode with an auto transition running; the source pop-up open on its Other list; and the
// remote-panel aux picker.
#include "gui/controls/AuxSourceSelectPopup.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/auxmenu/AuxScreen.h"
#include "gui/menus/auxmenu/AuxSelectPopup.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>

#include <memory>

namespace {

using namespace picture;

// Popup builds on Selected: every state but Plain gets the multiple selection and the running
// transition, and Popup then opens the source list as well.
enum class AuxSceneState { Plain, Selected, Popup };

// Feeds one value in through the window's own FrameValueChanged, so a scene needs no connection to
// a frame.
void auxReport(TouchScreenWindow& window, const QString& device, const char* property, const QString& value) {
    window.FrameValueChanged(device, QString::fromLatin1(property), value);
}

// Lays out the window and page first, then plays a fixed series of reports into it, and last
// touches the buttons for the pop-up. The same state gives the same reports in the same order.
std::unique_ptr<QWidget> auxWindow(AuxSceneState state) {
    std::unique_ptr<TouchScreenWindow> window = pageWindow();
    auto* page = new AuxScreen(window.get());
    showPage(page);
    TouchScreenWindow& w = *window;
    if (CardStateInfo* me = w.cardStateRecord(MODULE_ME, 0))
        me->iCardState = 2;
    // The remainder aux % 6 picks the name. Aux 1 is sent as "1|1|8|0|0|Cam 2", and aux 6 as
    // "6|2|8|0|2|Cam 1", where (6 - 1) / 2 gives the 2 before the name.
    const char* const sources[] = {"Cam 1", "Cam 2", "VTR", "Graphics", "Cam 3", "Server"};
    // Auxes 1-9 on the M/E card's outputs (program, preview alternately), 14 unassigned.
    for (int aux = 1; aux <= 9; ++aux)
        auxReport(w, QString(), "AUX_OutMap",
                  QStringLiteral("%1|%2|8|0|%3|%4").arg(aux).arg(aux % 2 == 1 ? 1 : 2).arg((aux - 1) / 2).arg(
                      sources[aux % 6]));
    auxReport(w, QString(), "AUX_OutMap", QStringLiteral("14|0|0|31|0|"));
    auxReport(w, QStringLiteral("0 8 1"), "AUX_OutMixerType", QStringLiteral("1"));
    auxReport(w, QStringLiteral("0 8 3"), "AUX_OutMixerType", QStringLiteral("3"));
    auxReport(w, QStringLiteral("0 8 4"), "AUX_OutMixerType", QStringLiteral("4"));
    auxReport(w, QStringLiteral("0 8 1"), "AUX_OutCardName", QStringLiteral("Main PGM"));
    auxReport(w, QStringLiteral("0 8 1"), "AUX_OutCardPvwName", QStringLiteral("Main PVW"));
    auxReport(w, QStringLiteral("0 8 2"), "AUX_OutCardName", QStringLiteral("Wall"));
    // One report covers auxes 3 and 6 here: its device text is a comma-separated list, unlike the
    // space-separated numbers above.
    auxReport(w, QStringLiteral("3,6"), "AUX_OutStatusChange", QStringLiteral("1"));
    if (state != AuxSceneState::Plain) {
        // The mode is reported before the selection, so that the three selected auxes arrive with
        // multiple select already on.
        auxReport(w, QString(), "AUX_OutMultipleSelectMode", QStringLiteral("1"));
        auxReport(w, QStringLiteral("1,2,5"), "AUX_OutSel", QString());
        auxReport(w, QStringLiteral("2"), "AUX_OutTransAuto", QStringLiteral("1"));
    } else {
        auxReport(w, QString(), "AUX_OutMultipleSelectMode", QStringLiteral("0"));
        auxReport(w, QStringLiteral("3"), "AUX_OutSel", QString());
    }
    if (state == AuxSceneState::Popup && page->hToolBar() != nullptr) {
        // The order matters: the first touch opens the pop-up, and the second presses a side
        // button on it to change its list.
        touch(page->hToolBar()->buttons().value(1));
        touch(page->auxSourcePopup()->sideButton(4));
    }
    // Lets events queued by the reports and touches run before the window is handed over.
    QCoreApplication::processEvents();
    return window;
}

// The remote-panel aux picker over the aux page, on its Aux list.
std::unique_ptr<QWidget> auxSelectWindow() {
    std::unique_ptr<QWidget> window = auxWindow(AuxSceneState::Plain);
    auto* popup = new AuxSelectPopup(window.get());
    popup->setAuxSelectPopupTitle(QStringLiteral("Remote 1"));
    popup->loadAuxInfo();
    popup->loadCustomsInfo();
    popup->show();
    QCoreApplication::processEvents();
    return window;
}

// This object is constructed before main() makes the GUI application, when no widget may exist
// yet. So it stores only functions, and the windows are built when a scene is asked for. The 191
// lists this family after the cards at 105.
const SceneFamily kAuxScenes(191, {
                                      {"aux-menu", [] { return auxWindow(AuxSceneState::Plain); }},
                                      {"aux-menu-multiple", [] { return auxWindow(AuxSceneState::Selected); }},
                                      {"aux-menu-source-popup", [] { return auxWindow(AuxSceneState::Popup); }},
                                      {"aux-select-popup", [] { return auxSelectWindow(); }},
                                  });

} // namespace
