// The widescreen setup page: no arrangement yet, a complete two-by-two widescreen with its diagram, totals, aux map
// and names, an assignment in progress, the aux position picker; and the type page with one ready output card.
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/ToolBox.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"
#include "gui/menus/widescreen/SystemWidescreenTypeSelectScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/ReportedFormat.h"
#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace picture;

// Drives the widescreen setup page and the pages it leads to from lists of reports. A scene picks
// or extends a list, and widescreenWindow sends it after the connection report, shows the page and
// runs the scene's callable between two rounds of event processing. The adjustment scenes add a
// layer: widescreenAdjustWindow extends the complete arrangement, opens the adjustment page from
// inside that callable and then runs a second callable on it. The shared lists are constants, and
// scenes that need more work on a copy.
struct WidescreenSceneReport {
    // The fields own their text, since some values are computed at run time. A bare pointer into
    // the result of toStdString() would be left dangling.
    std::string device;
    std::string property;
    std::string value;
};
using WidescreenSceneReports = std::vector<WidescreenSceneReport>;

const WidescreenSceneReports kWidescreenSceneOneCard = {{"", "ST_Slot", "12 2 3"}, {"", "ST_UOCCard", "1 2 0 2"}};
// In these lists the card number is the slot number minus 11: slot 11 goes with card 0, slot 12
// with card 1 and slot 13 with card 2. A card report with a number that does not fit its slot
// would describe a different card.
const WidescreenSceneReports kWidescreenSceneTwoCards = {{"", "ST_Slot", "11 2 3"}, {"", "ST_UOCCard", "0 2 0 2"},
                                                         {"", "ST_Slot", "12 2 3"}, {"", "ST_UOCCard", "1 2 0 2"},
                                                         {"", "ST_Slot", "13 2 4"}, {"", "ST_NACCard", "2 2 0 2"}};

WidescreenSceneReports widescreenSceneComplete() {
    // Copies the shared list, so the additions below do not leak into other scenes.
    WidescreenSceneReports reports = kWidescreenSceneTwoCards;
    const std::string format = reportedFormatText("1280x720p @50").toStdString();
    // Two connectors on slot 11 and two on slot 12 get the same format, which gives the four
    // outputs 0,1,2,3 assigned below matching pictures.
    for (const char* device : {"3 11 1", "3 11 2", "3 12 1", "3 12 2"})
        reports.push_back({device, "UOC_Format", format});
    // These follow the slot, card and format reports, so the arrangement refers to outputs already
    // described. The names WALL and WALLPV appear both in the aux map and in the card names and
    // must be kept the same in both.
    reports.insert(reports.end(), {{"0", "WS_TYPE", "4"},
                                   {"0", "WS_ASSIGN_OUTPUTS", "0,1,2,3"},
                                   {"0", "WS_H_OVERLAP", "64"},
                                   {"0", "WS_V_OVERLAP", "32"},
                                   {"", "AUX_OutMap", "3|1|11|3|0|WALL"},
                                   {"", "AUX_OutMap", "7|1|11|3|0|WALL"},
                                   {"", "AUX_OutMap", "4|2|11|3|0|WALLPV"},
                                   {"3 11 1", "AUX_OutCardName", "WALL"},
                                   {"3 11 1", "AUX_OutCardPvwName", "WALLPV"}});
    return reports;
}

// The callable gets the page and also the window as a plain widget, for scenes that need the
// surface around the page. The list is taken by reference and read before the function returns, so
// a temporary list is fine.
template <class Drive>
std::unique_ptr<QWidget> widescreenWindow(const WidescreenSceneReports& reports, Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemWidescreenSetupScreen(window.get());
    TouchScreenWindow& w = *window;
    w.FrameValueChanged(QString(), QStringLiteral("FrameConnection"), QStringLiteral("127.0.0.1 1"));
    // The reports are sent before the page is shown, in list order, so a later entry for the same
    // device and property arrives after an earlier one.
    for (const WidescreenSceneReport& r : reports)
        w.FrameValueChanged(QString::fromStdString(r.device), QString::fromStdString(r.property),
                            QString::fromStdString(r.value));
    showPage(page);
    QCoreApplication::processEvents();
    drive(*page, window.get());
    QCoreApplication::processEvents();
    return window;
}

// Presses one connector drawn on a card, which is not a button and so needs real mouse events. The
// slot drawing itself must exist.
void widescreenSceneTouch(SystemWidescreenSetupScreen& page, int slot, int connector) {
    // An empty slot or a card without connectors makes the cast give null. The function then
    // returns quietly, and the scene shows the page without the press.
    auto* card = dynamic_cast<ConnectorCard*>(page.slotDrawing(slot)->currentCard());
    if (card == nullptr)
        return;
    // The centre is in the card's own coordinates, as the event's local position requires, and is
    // mapped to the screen for the global one.
    const QPointF at = card->connectorRect(connector).center();
    // Press comes before release. The held buttons are given as they stand after the event: left
    // for the press, none for the release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, card->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent handles the event before it returns, so an event on the stack is enough. A
        // posted event would have to be allocated on the heap.
        QCoreApplication::sendEvent(card, &event);
    }
}

std::unique_ptr<QWidget> widescreenNoArrangement() {
    return widescreenWindow(kWidescreenSceneOneCard, [](SystemWidescreenSetupScreen&, QWidget*) {});
}

std::unique_ptr<QWidget> widescreenComplete() {
    return widescreenWindow(widescreenSceneComplete(), [](SystemWidescreenSetupScreen&, QWidget*) {});
}

std::unique_ptr<QWidget> widescreenAssigning() {
    WidescreenSceneReports reports = kWidescreenSceneTwoCards;
    // Device 1 gets a type and outputs 2 and 3, while device 0 gets a type with no outputs. That
    // leaves device 0 open for the assignment started below.
    reports.insert(reports.end(), {{"1", "WS_TYPE", "3"}, {"1", "WS_ASSIGN_OUTPUTS", "2,3"}, {"0", "WS_TYPE", "1"}});
    return widescreenWindow(reports, [](SystemWidescreenSetupScreen& page, QWidget*) {
        // The tool bar press starts the assignment, and the connector press on slot 11 then counts
        // as part of it. In the other order the connector would be touched with no assignment
        // running.
        touch(page.hToolBar()->buttons().value(1));
        widescreenSceneTouch(page, 11, 0);
    });
}

std::unique_ptr<QWidget> widescreenAuxPicker() {
    // "Map To Aux Menu" opens the picker where the program places it.
    return widescreenWindow(widescreenSceneComplete(), [](SystemWidescreenSetupScreen& page, QWidget*) {
        touch(page.hToolBar()->buttons().value(3));
    });
}

std::unique_ptr<QWidget> widescreenTypePage() {
    WidescreenSceneReports reports = kWidescreenSceneOneCard;
    // The type is added after the card reports, on a copy of the one-card list.
    reports.push_back({"0", "WS_TYPE", "3"});
    return widescreenWindow(reports, [](SystemWidescreenSetupScreen& page, QWidget*) {
        touch(page.hToolBar()->buttons().value(0));
        // The program lays every page into the page area; the sheet only the one it shows.
        showPage(page.typePage());
    });
}

// The adjustment page for the complete two-by-two widescreen, then driven by presses of its own buttons.
template <class Drive> std::unique_ptr<QWidget> widescreenAdjustWindow(Drive drive) {
    WidescreenSceneReports reports = widescreenSceneComplete();
    // The value is a comma-separated list of four format names. It goes out after the complete
    // arrangement and before the page is shown.
    reports.push_back({"Input", "MISC_Format", "1920x1080p @50,1280x720p @50,1920x1080i @50,PAL (576i)"});
    reports.push_back({"0", "OS_Format", reportedFormatText("1920x1080p @50").toStdString()});
    // The inner callable is captured by copy and called through a const lambda, so it must be
    // callable without changing itself, as the plain lambdas below are.
    return widescreenWindow(reports, [drive](SystemWidescreenSetupScreen& page, QWidget* sheet) {
        SystemWSSetupSubScreen* adjust = page.adjustmentScreen();
        showPage(adjust);
        // The page is shown first and then set up for widescreen 0, the one the complete list
        // describes.
        adjust->initializeMenu(0);
        // Lets the set-up finish before the scene's presses. widescreenWindow processes events
        // once more after them.
        QCoreApplication::processEvents();
        drive(*adjust, sheet);
    });
}

std::unique_ptr<QWidget> widescreenAdjustOutput() {
    // With no press, the picture shows the adjustment page as initializeMenu leaves it.
    return widescreenAdjustWindow([](SystemWSSetupSubScreen&, QWidget*) {});
}

std::unique_ptr<QWidget> widescreenAdjustOverlap() {
    return widescreenAdjustWindow([](SystemWSSetupSubScreen& page, QWidget*) {
        // The enum value serves as the position in the box's button list. value() gives null for a
        // position that does not exist, so enum and button order must agree.
        touch(page.outputBox()->buttons().value(SystemWSSetupSubScreen::OutputOverlapButton));
    });
}

std::unique_ptr<QWidget> widescreenAdjustSharpness() {
    return widescreenAdjustWindow([](SystemWSSetupSubScreen& page, QWidget*) {
        touch(page.processBox()->buttons().value(UOCSetupBase::ProcessSharpnessButton));
    });
}

std::unique_ptr<QWidget> widescreenAdjustFormats() {
    return widescreenAdjustWindow([](SystemWSSetupSubScreen& page, QWidget*) {
        touch(page.outputBox()->buttons().value(UOCSetupBase::OutputFormatButton));
    });
}

std::unique_ptr<QWidget> widescreenAdjustSource() {
    return widescreenAdjustWindow([](SystemWSSetupSubScreen& page, QWidget*) {
        touch(page.subMenuBox()->buttons().value(UOCSetupBase::SubMenuSizingScaling));
    });
}

std::unique_ptr<QWidget> widescreenAdjustColor() {
    return widescreenAdjustWindow([](SystemWSSetupSubScreen& page, QWidget*) {
        // The sub-menu is chosen first, as it brings up the colour box whose first button is
        // pressed next.
        touch(page.subMenuBox()->buttons().value(UOCSetupBase::SubMenuColorCorrect));
        touch(page.colorBox()->buttons().value(0));
    });
}

// Constants in one file are initialized from top to bottom, so the report lists above are ready by
// the time this table hands over the functions that read them.
const SceneFamily kWidescreenScenes(168, {
                                             {"widescreen-setup-no-arrangement", widescreenNoArrangement},
                                             {"widescreen-setup-complete", widescreenComplete},
                                             {"widescreen-setup-assigning", widescreenAssigning},
                                             {"widescreen-setup-aux-picker", widescreenAuxPicker},
                                             {"widescreen-type-select", widescreenTypePage},
                                             {"widescreen-adjust-output", widescreenAdjustOutput},
                                             {"widescreen-adjust-overlap", widescreenAdjustOverlap},
                                             {"widescreen-adjust-sharpness", widescreenAdjustSharpness},
                                             {"widescreen-adjust-formats", widescreenAdjustFormats},
                                             {"widescreen-adjust-source", widescreenAdjustSource},
                                             {"widescreen-adjust-color", widescreenAdjustColor},
                                         });

} // namespace
