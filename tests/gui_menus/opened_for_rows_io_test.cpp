// Rows of the one table of controls opened for an item (OpenedForTable.h): the input, output, multiviewer and
// widescreen pages.
#include "gui/controls/CustomQTable.h"
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"

#include <QTest>

#include "OpenedForTable.h"

namespace opened_for {
namespace io_rows {

// Widescreen Set-up: widescreen 0 side by side over both outputs of slot 11, whose first output is "WALL" ("WALLPV"
// on preview); slot 12 runs a converter too.
const std::vector<ReportedTriple> kWideWall = {{"", "ST_Slot", "11 2 3"},
                                              {"", "ST_UOCCard", "0 2 0 2"},
                                              {"", "ST_Slot", "12 2 3"},
                                              {"", "ST_UOCCard", "1 2 0 2"},
                                              {"0", "WS_TYPE", "1"},
                                              {"0", "WS_ASSIGN_OUTPUTS", "0,1"},
                                              {"3 11 1", "AUX_OutCardName", "WALL"},
                                              {"3 11 1", "AUX_OutCardPvwName", "WALLPV"}};
constexpr int kWideName = 4, kWideMapToMenu = 3;

Open touchWidescreenCell(int row, int column) {
    return [row, column](PageRig& rig) {
        auto* page = rig.pageAs<SystemWidescreenSetupScreen>();
        if (page == nullptr)
            return false;
        CustomQTable* table = page->table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(row, column)).center());
        return true;
    };
}
Open openWideName(int column) {
    return then(touchWidescreenCell(0, column), pressToolBar(kWideName));
}
Open openWidePicker() {
    return then(touchWidescreenCell(0, SystemWidescreenSetupScreen::ColPgmName), pressToolBar(kWideMapToMenu));
}
QWidget* widePicker(PageRig& rig) {
    return rig.pageAs<SystemWidescreenSetupScreen>()->auxPositionPicker();
}
bool pickAux(PageRig& rig) {
    VirtualTableKeypad* picker = rig.pageAs<SystemWidescreenSetupScreen>()->auxPositionPicker();
    picker->selectRow(4, true);
    return applyOn(picker);
}

std::vector<ReportedTriple> withReports(std::vector<ReportedTriple> first, const std::vector<ReportedTriple>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// The frame's report of a deleted widescreen: no arrangement, then no outputs.
const std::vector<ReportedTriple> kWideDeleted = {{"0", "WS_TYPE", "0"}, {"0", "WS_ASSIGN_OUTPUTS", ""}};
const std::vector<ReportedTriple> kWall11Stops = {{"", "ST_UOCCard", "0 3 0 2"}};

} // namespace io_rows

std::vector<OpenedForRow> ioRows() {
    using namespace io_rows;
    using WS = SystemWidescreenSetupScreen;
    return {
        // Widescreen Set-up, Name, opened for widescreen 0's programme or preview side (slot 11's first output).
        {"System Menu > Widescreen Setup", "Name keyboard, widescreen 0 programme side", kWideWall,
         openWideName(WS::ColPgmName), Change::Deletion, kWideDeleted, nullptr, false, "", {}},
        {"System Menu > Widescreen Setup", "Name keyboard, widescreen 0 programme side (its type reported none)",
         kWideWall, openWideName(WS::ColPgmName), Change::Deletion, {{"0", "WS_TYPE", "0"}}, nullptr, false, "", {}},
        {"System Menu > Widescreen Setup", "Name keyboard, widescreen 0 programme side (its outputs cleared)",
         kWideWall, openWideName(WS::ColPgmName), Change::Deletion, {{"0", "WS_ASSIGN_OUTPUTS", ""}}, nullptr, false,
         "", {}},
        {"System Menu > Widescreen Setup", "Name keyboard, widescreen 0 programme side (its output card stops)",
         kWideWall, openWideName(WS::ColPgmName), Change::Deletion, kWall11Stops, nullptr, false, "", {}},
        {"System Menu > Widescreen Setup", "Name keyboard, widescreen 0 preview side", kWideWall,
         openWideName(WS::ColPvwName), Change::Deletion, kWideDeleted, nullptr, false, "", {}},
        {"System Menu > Widescreen Setup", "Name keyboard, widescreen 0 preview side (its output card stops)",
         kWideWall, openWideName(WS::ColPvwName), Change::Deletion, kWall11Stops, nullptr, false, "", {}},
        {"System Menu > Widescreen Setup", "Name keyboard, widescreen 0 programme side (preview side touched)",
         kWideWall, openWideName(WS::ColPgmName), Change::Selection, {}, touchWidescreenCell(0, WS::ColPvwName),
         false, "", {}},
        {"System Menu > Widescreen Setup", "Name keyboard, widescreen 0 programme side (moved to slot 12)",
         kWideWall, openWideName(WS::ColPgmName), Change::Selection, {{"0", "WS_ASSIGN_OUTPUTS", "2,3"}}, nullptr,
         false, "", {}},
        // Widescreen Set-up, Map To Menu: the aux position picker opened for widescreen 0's programme side, AUX 5 picked.
        {"System Menu > Widescreen Setup", "aux position picker, widescreen 0 programme side", kWideWall,
         openWidePicker(), Change::Deletion, kWideDeleted, nullptr, false, "", {}, widePicker},
        {"System Menu > Widescreen Setup", "aux position picker, widescreen 0 programme side (its type reported none)",
         kWideWall, openWidePicker(), Change::Deletion, {{"0", "WS_TYPE", "0"}}, nullptr, false, "", {}, widePicker},
        {"System Menu > Widescreen Setup", "aux position picker, widescreen 0 programme side (its output card stops)",
         kWideWall, openWidePicker(), Change::Deletion, kWall11Stops, nullptr, false, "", {}, widePicker},
        {"System Menu > Widescreen Setup", "aux position picker, widescreen 0 programme side (moved to slot 12)",
         kWideWall, openWidePicker(), Change::Selection, {{"0", "WS_ASSIGN_OUTPUTS", "2,3"}}, nullptr, false, "", {},
         widePicker},
        {"System Menu > Widescreen Setup", "aux position picker, widescreen 0 programme side (renamed)",
         withReports(kWideWall, {{"", "AUX_OutMap", "5|1|11|3|0|WALL"}}), openWidePicker(), Change::Rename,
         {{"3 11 1", "AUX_OutCardName", "STAGE"}}, nullptr, true, "", {sent("", "AUX_OutMap", "5|1|11|3|0|STAGE|WALL")},
         widePicker, pickAux},
    };
}

} // namespace opened_for
