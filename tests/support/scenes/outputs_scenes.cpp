// The outputs family: the Out Setup page with an M/E card, an output card in slot 11 and an aux output card in
// slot 12 reported, names and an M/E mixer pair; an output card's output chosen; the output-rate list open.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxSetupScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>

#include <memory>

namespace {

using namespace picture;

// Takes the device as well as the property, because output names and mixer types are reported per
// output, for example "0 8 3" for output 3 of slot 8.
void outputsReport(TouchScreenWindow& window, const QString& device, const char* property, const QString& value) {
    window.FrameValueChanged(device, QString::fromLatin1(property), value);
}

// Reports the connection, then the cards, then the names and mixer types of their outputs, and
// shows the page last. The scenes differ just in what `drive` does afterwards.
template <class Drive> std::unique_ptr<QWidget> outputsWindow(Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemAuxSetupScreen(window.get());
    // The page is placed by hand: 83 + 717 = 800 and 64 + 536 = 600, so its right and bottom edges
    // end at 800 and 600.
    page->setGeometry(83, 64, 717, 536);

    TouchScreenWindow& w = *window;
    outputsReport(w, QString(), "FrameConnection", QStringLiteral("127.0.0.1 1"));
    outputsReport(w, QString(), "ST_Slot", QStringLiteral("8 2 0"));
    outputsReport(w, QString(), "ST_MECard", QStringLiteral("0 2 0 2"));
    outputsReport(w, QString(), "ST_Slot", QStringLiteral("11 2 3"));
    outputsReport(w, QString(), "ST_UOCCard", QStringLiteral("0 2 0 2"));
    outputsReport(w, QString(), "ST_Slot", QStringLiteral("12 2 4"));
    outputsReport(w, QString(), "ST_NACCard", QStringLiteral("1 2 0 2"));
    const char* const meNames[] = {"Main", "Main", "Wall", "Stage", "Lobby", "Record"};
    // Outputs count from 1 and the array from 0: out = 3 reports "Wall" and "Wall PV" for device
    // "0 8 3". The index is not checked, so the array needs an entry for each pass of the loop.
    // Outputs 1 and 2 deliberately share the name "Main".
    for (int out = 1; out <= 6; ++out) {
        const QString device = QStringLiteral("0 8 %1").arg(out);
        outputsReport(w, device, "AUX_OutCardName", QString::fromLatin1(meNames[out - 1]));
        outputsReport(w, device, "AUX_OutCardPvwName", QStringLiteral("%1 PV").arg(meNames[out - 1]));
    }
    // Only outputs 1 and 3 get a mixer type, 1 and 3 respectively; the other M/E outputs are left
    // without a report.
    outputsReport(w, QStringLiteral("0 8 1"), "AUX_OutMixerType", QStringLiteral("1"));
    outputsReport(w, QStringLiteral("0 8 3"), "AUX_OutMixerType", QStringLiteral("3"));
    for (int out = 1; out <= 2; ++out)
        outputsReport(w, QStringLiteral("3 11 %1").arg(out), "AUX_OutCardName", QStringLiteral("Proj %1").arg(out));
    // The aux output card gets eight names, "Mon 1" to "Mon 8", while the card in slot 11 gets
    // two. The device text starts with 4 here and with 3 there, matching the last-but-one number
    // in each card's ST_Slot report.
    for (int out = 1; out <= 8; ++out)
        outputsReport(w, QStringLiteral("4 12 %1").arg(out), "AUX_OutCardName", QStringLiteral("Mon %1").arg(out));
    // The page is brought up through its title and not through the pointer, so the title has to be
    // the one this page carries.
    MenuScreen::showScreen(page->getTitle());
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> outputsOutSetup() {
    return outputsWindow([](SystemAuxSetupScreen&) {});
}

// Calls updateConnector directly in place of a touch, so the scene does not depend on where the
// connector is drawn.
std::unique_ptr<QWidget> outputsOutputCardChosen() {
    return outputsWindow([](SystemAuxSetupScreen& page) { page.updateConnector(SlotNumber{11}, 3); });
}

// Connector 13 lies beyond the six output numbers named above: connector numbers on the M/E card
// are not the same as the output numbers in the device texts.
std::unique_ptr<QWidget> outputsMixerPreviewChosen() {
    return outputsWindow([](SystemAuxSetupScreen& page) { page.updateConnector(SlotNumber{8}, 13); });
}

std::unique_ptr<QWidget> outputsRateList() {
    return outputsWindow([](SystemAuxSetupScreen& page) {
        // The row is taken from the page's current output index and selected before the pop-up is
        // shown, so the list opens with that row already marked.
        page.ratePopup()->selectRow(page.getCurrentOutputIndex(), false);
        page.ratePopup()->show();
    });
}

// The scene names are plain strings paired with their builders; renaming a function leaves its
// scene name unchanged.
const SceneFamily kOutputsScenes(165, {
                                          {"outputs-out-setup", outputsOutSetup},
                                          {"outputs-output-card-chosen", outputsOutputCardChosen},
                                          {"outputs-mixer-preview-chosen", outputsMixerPreviewChosen},
                                          {"outputs-rate-list", outputsRateList},
                                      });

} // namespace
