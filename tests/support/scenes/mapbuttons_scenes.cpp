// The map-buttons family: the page on each of its three sub-menus, Customs with a few mapped and named buttons,
// and each of its pop-ups open over it (input select, transition, system function, memory, aux source).
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/AuxSourceSelectPopup.h"
#include "gui/controls/PopUpMapSelect.h"
#include "gui/controls/PopupVirtualTableSelect.h"
#include "gui/controls/VirtualTableSelectKeypad.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>

#include <memory>

namespace {

using namespace picture;

// Builds the map-buttons scenes, one function for each scene name, and lists them in a
// SceneFamily. The functions all go through mapButtonsWindow, which makes the window and page,
// replays one shared table of reports, opens the sub-menu and then runs the scene's own lambda.
// That lambda selects a cell or row first and presses a button afterwards. Events are processed
// between these stages, so that queued work is done before the next press. The memory scene also
// fills MemoryScreen::sMemInfo, which outlives the window and is cleared again before the scene
// returns.
struct MapButtonsSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

// Replayed from top to bottom, one FrameValueChanged call for each row, with the connection
// reported before any button data. The three CB_MapButton rows share device "0" and differ in the
// first number of the value (0, 1, 2), so they are three separate mappings and not repeats.
const MapButtonsSceneReport kMapButtonsSceneReports[] = {
    {"", "FrameConnection", "127.0.0.1 1"},  {"1,7,1", "CB_ShortName", "PGMCUT"},
    {"1,0,1", "CB_ShortName", "ALLTRANS"},   {"0,1,1", "CB_ShortName", "FREEZE"},
    {"1,7", "CB_DescButton", "Program cut"}, {"0,1", "CB_DescButton", "Freeze all inputs"},
    {"0", "CB_MapButton", "0,1,0"},          {"0", "CB_MapButton", "1,1,7"},
    {"0", "CB_MapButton", "2,0,1"},          {"0,3", "CB_UnmapButton", ""},
};

// The map-buttons page on the window with the custom buttons reported, on sub-menu `subMenu`; `drive` then presses
// what the scene shows.
template <class Drive> std::unique_ptr<QWidget> mapButtonsWindow(int subMenu, Drive drive) {
    auto window = pageWindow();
    auto* page = new SystemMapButtonScreen(window.get());
    showPage(page);
    // The reports go in once the page exists and is shown, so they reach it as live updates.
    for (const MapButtonsSceneReport& r : kMapButtonsSceneReports)
        window->FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                                  QString::fromLatin1(r.value));
    QCoreApplication::processEvents();
    // The sub-menu constant doubles as the position of its button in the tool box, so the two
    // orders must agree. INPUTS gets no press: the page is left on the sub-menu it starts with.
    if (subMenu != SystemMapButtonScreen::INPUTS)
        touch(page->findChild<ToolBox*>()->buttons().value(subMenu));
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> mapButtonsInputs() {
    return mapButtonsWindow(SystemMapButtonScreen::INPUTS, [](SystemMapButtonScreen&) {});
}

std::unique_ptr<QWidget> mapButtonsInputsMap() {
    return mapButtonsWindow(SystemMapButtonScreen::INPUTS, [](SystemMapButtonScreen& page) {
        // Cell indexes start at 0, so this is the fifth row and fourth column. It is made current
        // before the press, so that the button has a cell to work on.
        page.table(SystemMapButtonScreen::INPUTS)->setCurrentCell(4, 3);
        touch(page.hToolBar()->buttons().at(3));
    });
}

std::unique_ptr<QWidget> mapButtonsCustoms() {
    return mapButtonsWindow(SystemMapButtonScreen::CUSTOMS, [](SystemMapButtonScreen& page) {
        page.table(SystemMapButtonScreen::CUSTOMS)->selectRow(1);
    });
}

std::unique_ptr<QWidget> mapButtonsCustomsSystem() {
    return mapButtonsWindow(SystemMapButtonScreen::CUSTOMS, [](SystemMapButtonScreen& page) {
        page.table(SystemMapButtonScreen::CUSTOMS)->selectRow(2);
        touch(page.hButtonBar()->buttons().at(3));
    });
}

std::unique_ptr<QWidget> mapButtonsCustomsBus() {
    return mapButtonsWindow(SystemMapButtonScreen::CUSTOMS, [](SystemMapButtonScreen& page) {
        // Emits the keypad's signal directly instead of pressing its keys, so only the connected
        // slots run. The bus is set before the tool bar button is pressed.
        emit page.busListKeypad()->acceptButtonClicked(QVariant(5));
        touch(page.hToolBar()->buttons().at(0));
    });
}

std::unique_ptr<QWidget> mapButtonsInputsPatterns() {
    return mapButtonsWindow(SystemMapButtonScreen::INPUTS, [](SystemMapButtonScreen& page) {
        page.table(SystemMapButtonScreen::INPUTS)->setCurrentCell(1, 1);
        touch(page.hToolBar()->buttons().at(3));
        // Works on the pop-up that the press above opens, so the two presses cannot change places.
        touch(page.inputSelectPopup()->sideButton(2));
    });
}

// Button 3 of Custom2 mapped to DSK Cut: the transition pop-up opens on its second table.
std::unique_ptr<QWidget> mapButtonsCustomsTrans() {
    return mapButtonsWindow(SystemMapButtonScreen::CUSTOMS, [](SystemMapButtonScreen& page) {
        emit page.busListKeypad()->acceptButtonClicked(QVariant(4));
        // The cast gives null if the page's top-level widget is not a TouchScreenWindow; the
        // report is then skipped and the row stays without this mapping. The first number of the
        // value, 2, matches selectRow(2) below: the third button, counted from 0.
        if (auto* window = qobject_cast<TouchScreenWindow*>(page.window()))
            window->FrameValueChanged(QStringLiteral("4"), QStringLiteral("CB_MapButton"), QStringLiteral("2,1,19"));
        page.table(SystemMapButtonScreen::CUSTOMS)->selectRow(2);
        touch(page.hButtonBar()->buttons().at(1));
    });
}

std::unique_ptr<QWidget> mapButtonsCustomsMemory() {
    // These records are static, so they are set before the window is built and are there when the
    // lambda opens the pop-up.
    for (int n : {1, 2, 5, 12, 40})
        MemoryScreen::sMemInfo[n].available = true;
    MemoryScreen::sMemInfo[5].description = QStringLiteral("Opening wide");
    auto window = mapButtonsWindow(SystemMapButtonScreen::CUSTOMS, [](SystemMapButtonScreen& page) {
        page.table(SystemMapButtonScreen::CUSTOMS)->selectRow(1);
        touch(page.hButtonBar()->buttons().at(2));
    });
    // Clears every record, not just the five set above, so that scenes built later start from
    // empty memories. It has to follow mapButtonsWindow, which is why the window is held in a
    // variable and not returned at once.
    for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
        record = tag_sMemoryInfo{};
    return window;
}

std::unique_ptr<QWidget> mapButtonsUserDefAux() {
    return mapButtonsWindow(SystemMapButtonScreen::USER_DEF_AUX, [](SystemMapButtonScreen&) {});
}

std::unique_ptr<QWidget> mapButtonsUserDefAssign() {
    return mapButtonsWindow(SystemMapButtonScreen::USER_DEF_AUX, [](SystemMapButtonScreen& page) {
        page.table(SystemMapButtonScreen::USER_DEF_AUX)->selectRow(3);
        // Row first, then the button that opens the aux source pop-up, then a side button of that
        // pop-up.
        touch(page.hButtonBar()->buttons().at(4));
        touch(page.auxSourcePopup()->sideButton(4));
    });
}

// The table holds the functions and not their results, so a window is built only when its scene is
// called.
const SceneFamily kMapButtonsScenes(720, {
                                             {"mapbuttons-inputs", mapButtonsInputs},
                                             {"mapbuttons-inputs-map", mapButtonsInputsMap},
                                             {"mapbuttons-customs", mapButtonsCustoms},
                                             {"mapbuttons-customs-system", mapButtonsCustomsSystem},
                                             {"mapbuttons-customs-bus", mapButtonsCustomsBus},
                                             {"mapbuttons-inputs-patterns", mapButtonsInputsPatterns},
                                             {"mapbuttons-customs-trans", mapButtonsCustomsTrans},
                                             {"mapbuttons-customs-memory", mapButtonsCustomsMemory},
                                             {"mapbuttons-userdef", mapButtonsUserDefAux},
                                             {"mapbuttons-userdef-assign", mapButtonsUserDefAssign},
                                         });

} // namespace
