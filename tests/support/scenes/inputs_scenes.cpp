// The inputs family: the input setup page on the touch-screen window with native cards in slots 1-2 and universal
// cards in slots 3 and 5; inputs mapped to bus buttons with good, lost and invalid signals (green, yellow, red and
// white connectors); a native input selected, a universal channel-2 connector selected, the colour legend, and no
// input card at all.
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/ReportedFormat.h"
#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

namespace {

using namespace picture;

struct InputsSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

// Cards running in slots 1, 2 (native), 3 and 5 (universal); names, mappings and sync statuses.
const InputsSceneReport kInputsSceneFrame[] = {
    {"", "FrameConnection", "127.0.0.1 1"},
    {"", "ST_Slot", "1 2 1"},        {"", "ST_NICCard", "0 2 0 0"},
    {"", "ST_Slot", "2 2 1"},        {"", "ST_NICCard", "1 2 0 0"},
    {"", "ST_Slot", "3 2 2"},        {"", "ST_UICCard", "0 2 0 0"},
    {"", "ST_Slot", "5 2 2"},        {"", "ST_UICCard", "2 2 0 0"},
    {"1 1 1 1", "Name", "CAM1"},     {"1 1 2 1", "Name", "CAM2"},  {"1 1 3 1", "Name", "VTR"},
    {"1 2 5 1", "Name", "GFX"},      {"2 5 1 1", "Name", "PC"},    {"2 5 2 1", "Name", "WALL"},
    // Bus buttons 1-3 on slot 1 inputs 1-3, 12 and 14 on slot 2 input 5, 7 on slot 5 channel 1.
    {"1", "BusMap", "1|1|0|0|19|0|0|0|0|1|CAM1"}, {"1", "BusMap", "2|1|0|0|47|0|0|0|0|1|CAM2"},
    {"1", "BusMap", "3|1|0|0|27|0|0|0|0|1|VTR"},  {"1", "BusMap", "12|1|0|0|3|0|0|0|0|1|GFX"},
    {"1", "BusMap", "14|1|0|0|3|0|0|0|0|1|GFX"},  {"1", "BusMap", "7|1|0|0|36|0|0|0|0|2|PC"},
    {"1 1 1 1", "INC_SyncStatus", "2"}, {"1 1 2 1", "INC_SyncStatus", "2"}, {"1 1 3 1", "INC_SyncStatus", "0"},
    {"1 1 4 1", "INC_SyncStatus", "2"}, {"1 2 5 1", "INC_SyncStatus", "1"}, {"1 2 6 1", "INC_SyncStatus", "2"},
    {"2 5 1 1", "ING_ActiveConn", "3"}, {"2 5 1 3", "INC_SyncStatus", "2"}, {"2 5 1 2", "INC_SyncStatus", "2"},
    {"2 5 2 1", "INC_SyncStatus", "2"},
};

void inputsSceneTouch(QWidget* widget, QPoint at) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
}

// The window's bars where its layout puts them and the input setup page in the page area; with `cards` the frame
// above is reported; `drive` then does what the scene shows.
template <class Drive> std::unique_ptr<QWidget> inputsWindow(bool cards, Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemInputSetupScreen(window.get());
    page->setGeometry(83, 64, 717, 536);
    for (const InputsSceneReport& r : kInputsSceneFrame) {
        if (cards || QLatin1String(r.property) == QLatin1String("FrameConnection"))
            window->FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                                      QString::fromLatin1(r.value));
    }
    // Slot 5 channel 1's DVI input carries a 1080i picture.
    if (cards)
        window->FrameValueChanged(QStringLiteral("2 5 1 3"), QStringLiteral("INC_Format"),
                                  reportedFormatText("1920x1080i @59.94"));
    MenuScreen::showScreen(page->getTitle());
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

// A touch on connector `position` of the drawing in `slot`.
void touchConnector(SystemInputSetupScreen& page, int slot, int position) {
    if (auto* card = qobject_cast<ConnectorCard*>(page.frameSlot(slot)->currentCard()))
        inputsSceneTouch(card, card->connectorRect(position).center());
}

std::unique_ptr<QWidget> inputsSetup() {
    return inputsWindow(true, [](SystemInputSetupScreen& page) { touchConnector(page, 2, 4); });
}

std::unique_ptr<QWidget> inputsUniversalSelected() {
    return inputsWindow(true, [](SystemInputSetupScreen& page) { touchConnector(page, 5, 3); });
}

// The colour legend behind "Info", for the selected native input.
std::unique_ptr<QWidget> inputsLegend() {
    return inputsWindow(true, [](SystemInputSetupScreen& page) {
        touchConnector(page, 2, 4);
        touch(page.infoButton());
    });
}

std::unique_ptr<QWidget> inputsNoCard() {
    return inputsWindow(false, [](SystemInputSetupScreen&) {});
}

const SceneFamily kInputsScenes(110, {
                                         {"inputs-setup", inputsSetup},
                                         {"inputs-universal-selected", inputsUniversalSelected},
                                         {"inputs-no-card", inputsNoCard},
                                         {"inputs-legend", inputsLegend},
                                     });

} // namespace
