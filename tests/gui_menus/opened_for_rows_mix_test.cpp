// Rows of the one table of controls opened for an item (OpenedForTable.h): the Wipe, Aux, Stills, Memory and Screens
// pages' lists and pop-ups.
#include "AuxPageInPlace.h"
#include "OpenedForTable.h"

#include "gui/controls/AuxSourceSelectPopup.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/auxmenu/AuxScreen.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/stills/StillsScreen.h"
#include "gui/menus/wipe/WipesScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QCoreApplication>

namespace opened_for {
namespace mix_rows {

void feed(PageRig& rig, const std::vector<ReportedTriple>& reports) {
    for (const ReportedTriple& r : reports)
        rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromUtf8(r.value));
}

// Wipe: the page on M/E 1, pattern 5 (a box, so Aspect Ratio shows); the panel's held WIPE opens it on another bank.
const char kWipe[] = "Wipe Menu";
const std::vector<ReportedTriple> kWipeBox = {{"M/E 1", "WP_Type", "5"}};
Open panelSelectsBank(const char* bank) {
    return [bank](PageRig& rig) { return rig.showPage(QString::fromLatin1(kWipe), {QString::fromLatin1(bank)}) != nullptr; };
}
// The operator's Bank list, a bank picked.
Open pickBank(int bank) {
    return then(pressToolBar(WipesScreen::BankButton), pickFromList(WipesScreen::BankButton, bank));
}
QWidget* edgeTypes(PageRig& rig) {
    return rig.pageAs<WipesScreen>()->edgeTypeSelect();
}
bool applyEdgeRow(PageRig& rig, int row) {
    auto* popUp = static_cast<VirtualTableKeypad*>(edgeTypes(rig));
    popUp->selectRow(row, false);
    return applyOn(popUp);
}
// The edge colour's pop-up: a hard edge, the knobs on edge width and colour, the wheel pressed.
bool openEdgeColour(PageRig& rig) {
    constexpr int kEdgeWidthColor = 3;
    auto* page = rig.pageAs<WipesScreen>();
    return page != nullptr && rig.pressToolBar(WipesScreen::EdgeButton) && applyEdgeRow(rig, 1) &&
           rig.pressButtonBar(kEdgeWidthColor) && PageRig::click(page->colorWheelButton());
}
QWidget* edgeColour(PageRig& rig) {
    return rig.pageAs<WipesScreen>()->colorPickerPopUp();
}

// Aux: the usual layout's page, which this configuration never builds; built here in the Screens page's place and
// shown. Aux 3 (M/E output 2) and aux 12 (M/E output 3) are mapped, single select; aux 3 is selected.
const char kAuxPlace[] = "Screens Menu";
bool openAuxAssign(PageRig& rig) {
    if (showAuxPageInPlace(rig) == nullptr)
        return false;
    feed(rig, {{"", "AUX_OutMap", "3|1|8|0|1|Gfx"},
               {"", "AUX_OutMap", "12|1|8|0|2|VTR"},
               {"", "AUX_OutMultipleSelectMode", "0"},
               {"3", "AUX_OutSel", ""}});
    return rig.pressToolBar(1);
}
QWidget* auxSource(PageRig& rig) {
    return rig.pageAs<AuxScreen>()->auxSourcePopup();
}
// The Other list's third row: M/E output 2.
bool assignMEOutput(PageRig& rig) {
    AuxSourceSelectPopup* popUp = rig.pageAs<AuxScreen>()->auxSourcePopup();
    if (!PageRig::click(popUp->sideButton(4)))
        return false;
    popUp->selectRow(2, false);
    return applyOn(popUp);
}

// Stills, recall mode on an interlaced output, buffer 1 selected; Recall Mode opened for it.
const char kStills[] = "Stills Menu";
constexpr int kRecallModeButton = StillsScreen::kRecallMode;
bool outputFormat(PageRig& rig, const char* format) {
    rig.window().getOutputFormat()->SetFormatByName(format);
    emit rig.window().signalOutSettingChanged();
    QCoreApplication::processEvents();
    return true;
}
bool openRecallMode(PageRig& rig) {
    return outputFormat(rig, "1920x1080i @59.94") && rig.pressToolBar(kRecallModeButton);
}
Open touchBuffer(int buffer) {
    return [buffer](PageRig& rig) { return PageRig::click(rig.pageAs<StillsScreen>()->bufferBox()->buttons().value(buffer)); };
}

// Memory: register 7 "Opening" stored and selected; the shortcut keypad opened for it from the Advanced bar.
const char kMemory[] = "Memory Menu";
const std::vector<ReportedTriple> kRegister7 = {{"All", "MEM_Info", "7,1,0,0,Opening"}, {"Num", "MEM_Action", "7"}};
bool openShortcut(PageRig& rig) {
    constexpr int kAdvanced = 8, kShortcut = 6;
    return rig.pressToolBar(kAdvanced) && rig.pressToolBar(kShortcut);
}
QWidget* shortcutKeypad(PageRig& rig) {
    return rig.pageAs<MemoryScreen>()->shortcutKeypad();
}
bool assignF3(PageRig& rig) {
    VirtualTableKeypad* keypad = rig.pageAs<MemoryScreen>()->shortcutKeypad();
    keypad->selectRow(3, false);
    return applyOn(keypad);
}

// Screens: registers 5 and 9 stored; Mem Recall's table with register 9 highlighted.
const char kScreens[] = "Screens Menu";
const std::vector<ReportedTriple> kScreensRegisters = {{"All", "MEM_Info", "5,1,0,0,Five"},
                                                       {"All", "MEM_Info", "9,1,0,0,Nine"}};
bool openRecallOnNine(PageRig& rig) {
    constexpr int kMemRecall = 2;
    if (!rig.pressToolBar(kMemRecall))
        return false;
    rig.pageAs<ScreensScreen>()->recallTable()->selectRow(8, false);
    return true;
}
QWidget* recallTable(PageRig& rig) {
    return rig.pageAs<ScreensScreen>()->recallTable();
}

} // namespace mix_rows

// What each control names as it opens, and what its reader compares.
constexpr const char* kWipeBankReader = "M/E 1 — the bank shown (`WipesScreen::selectedItem`)";
constexpr const char* kAuxSourceReader =
    "3|1 0 8 1 — each selected aux with the output it is mapped to (`AuxScreen::selectedItem`)";
constexpr const char* kRecallModeReader =
    "0 — the buffer selected in recall mode (`StillsScreen::selectedItem`)";
constexpr const char* kShortcutReader = "7|MEM_Info — the selected register, and that it still exists";
constexpr const char* kRecallTableReader = " — nothing (no register: the highlighted row follows the table)";

std::vector<OpenedForRow> mixRows() {
    using namespace mix_rows;
    return {
        // Wipe: the lists and pop-ups act on the bank shown; the panel opening the page on another bank leaves it.
        {kWipe, "Direction list, M/E 1", {}, pressToolBar(WipesScreen::DirectionButton), Change::Selection, {},
         panelSelectsBank("M/E 2"), false, "", {}, toolBarList(WipesScreen::DirectionButton),
         nullptr, kWipeBankReader},
        {kWipe, "Direction list, M/E 1 (its direction reported)", {}, pressToolBar(WipesScreen::DirectionButton),
         Change::Rename, {{"M/E 1", "WP_Direction", "1"}}, nullptr, true, "", {sent("M/E 1", "WP_Direction", 2)},
         toolBarList(WipesScreen::DirectionButton), pickFromList(WipesScreen::DirectionButton, 2),
         kWipeBankReader},
        {kWipe, "Direction list, M/E 1 (M/E 2's direction reported)", {}, pressToolBar(WipesScreen::DirectionButton),
         Change::Rename, {{"M/E 2", "WP_Direction", "1"}}, nullptr, true, "", {sent("M/E 1", "WP_Direction", 2)},
         toolBarList(WipesScreen::DirectionButton), pickFromList(WipesScreen::DirectionButton, 2),
         kWipeBankReader},
        {kWipe, "Aspect Ratio list, M/E 1", kWipeBox, pressToolBar(WipesScreen::AspectRatioButton),
         Change::Selection, {}, panelSelectsBank("PGM"), false, "", {}, toolBarList(WipesScreen::AspectRatioButton),
         nullptr, kWipeBankReader},
        {kWipe, "Bank list, on M/E 1", {}, pressToolBar(WipesScreen::BankButton), Change::Selection, {},
         panelSelectsBank("M/E 2"), false, "", {}, toolBarList(WipesScreen::BankButton),
         nullptr, kWipeBankReader},
        {kWipe, "Edge type pop-up, M/E 1", {}, pressToolBar(WipesScreen::EdgeButton), Change::Selection, {},
         panelSelectsBank("M/E 2"), false, "", {}, edgeTypes, nullptr, kWipeBankReader},
        {kWipe, "Edge type pop-up, M/E 1 (its edge type reported)", {}, pressToolBar(WipesScreen::EdgeButton),
         Change::Rename, {{"M/E 1", "WP_EdgeType", "2"}}, nullptr, true, "", {sent("M/E 1", "WP_EdgeType", 0)},
         edgeTypes, [](PageRig& rig) { return applyEdgeRow(rig, 1); }, kWipeBankReader},
        {kWipe, "Edge type pop-up, M/E 1 (M/E 2 picked on Bank)", {}, pressToolBar(WipesScreen::EdgeButton),
         Change::Selection, {}, pickBank(1), false, "", {}, edgeTypes, nullptr, kWipeBankReader},
        {kWipe, "Direction list, M/E 1 (M/E 2 picked on Bank)", {}, pressToolBar(WipesScreen::DirectionButton),
         Change::Selection, {}, pickBank(1), false, "", {}, toolBarList(WipesScreen::DirectionButton),
         nullptr, kWipeBankReader},
        {kWipe, "Edge colour pop-up, M/E 1", {}, openEdgeColour, Change::Selection, {}, panelSelectsBank("PGM"), false,
         "", {}, edgeColour, nullptr, kWipeBankReader},
        {kWipe, "Edge colour pop-up, M/E 1 (PGM picked on Bank)", {}, openEdgeColour, Change::Selection, {}, pickBank(2),
         false, "", {}, edgeColour, nullptr, kWipeBankReader},
        // Aux: Assign Source acts on the auxes selected when it opened.
        {kAuxPlace, "Aux page's Assign Source pop-up, aux 3", {}, openAuxAssign, Change::Selection,
         {{"12", "AUX_OutSel", ""}}, nullptr, false, "", {}, auxSource, nullptr, kAuxSourceReader},
        {kAuxPlace, "Aux page's Assign Source pop-up, aux 3", {}, openAuxAssign, Change::Deletion,
         {{"", "AUX_OutMap", "3|0|0|31|0|"}}, nullptr, false, "", {}, auxSource, nullptr, kAuxSourceReader},
        {kAuxPlace, "Aux page's Assign Source pop-up, aux 3 (the M/E card stops)", {}, openAuxAssign,
         Change::Deletion, {{"", "ST_MECard", "0 3 0 2"}}, nullptr, false, "", {}, auxSource,
         nullptr, kAuxSourceReader},
        {kAuxPlace, "Aux page's Assign Source pop-up, aux 3 (its output renamed)", {}, openAuxAssign, Change::Rename,
         {{"0 8 2", "AUX_OutCardName", "STAGE"}}, nullptr, true, "", {sent("3", "AUX_OutSrcAssign", "3 0 8 2 1")},
         auxSource, assignMEOutput, kAuxSourceReader},
        {kAuxPlace, "Aux page's Assign Source pop-up, aux 3 (aux 12 unmapped)", {}, openAuxAssign, Change::Rename,
         {{"", "AUX_OutMap", "12|0|0|31|0|"}}, nullptr, true, "", {sent("3", "AUX_OutSrcAssign", "3 0 8 2 1")},
         auxSource, assignMEOutput, kAuxSourceReader},
        // Mapped to another output, aux 3 is no longer the output the pop-up was opened for.
        {kAuxPlace, "Aux page's Assign Source pop-up, aux 3 (mapped to M/E output 3)", {}, openAuxAssign,
         Change::Deletion, {{"", "AUX_OutMap", "3|1|8|0|2|VTR"}}, nullptr, false, "", {}, auxSource,
         nullptr, kAuxSourceReader},
        // Stills: Recall Mode sets the selected buffer's mode.
        {kStills, "Recall Mode list, buffer 1", {}, openRecallMode, Change::Selection, {}, touchBuffer(1), false, "",
         {}, toolBarList(kRecallModeButton), nullptr, kRecallModeReader},
        {kStills, "Recall Mode list, buffer 1 (its mode reported)", {}, openRecallMode, Change::Rename,
         {{"0", "STL_RecallMode", "2"}}, nullptr, true, "", {sent("0", "STL_RecallMode", 1)},
         toolBarList(kRecallModeButton), pickFromList(kRecallModeButton, 1), kRecallModeReader},
        {kStills, "Recall Mode list, buffer 1 (the output turns progressive)", {}, openRecallMode, Change::Deletion, {},
         [](PageRig& rig) { return outputFormat(rig, "1920x1080p @60"); }, false, "", {},
         toolBarList(kRecallModeButton), nullptr, kRecallModeReader},
        // Memory: the shortcut keypad assigns a key to the register it was opened for.
        {kMemory, "shortcut keypad, register 7", kRegister7, openShortcut, Change::Deletion,
         {{"All", "MEM_Info", "7,0,0,0, "}}, nullptr, false, "", {}, shortcutKeypad,
         nullptr, kShortcutReader},
        {kMemory, "shortcut keypad, register 7", kRegister7, openShortcut, Change::Selection,
         {{"Num", "MEM_Action", "8"}}, nullptr, false, "", {}, shortcutKeypad, nullptr, kShortcutReader},
        {kMemory, "shortcut keypad, register 7 (renamed)", kRegister7, openShortcut, Change::Rename,
         {{"Description", "MEM_Info", "7,Finale"}}, nullptr, true, "", {sent("KeyAssign", "MEM_Info", "7,3")},
         shortcutKeypad, assignF3, kShortcutReader},
        {kMemory, "shortcut keypad, register 7 (register 8 deleted)", kRegister7, openShortcut, Change::Rename,
         {{"All", "MEM_Info", "8,0,0,0, "}}, nullptr, true, "", {sent("KeyAssign", "MEM_Info", "7,3")},
         shortcutKeypad, assignF3, kShortcutReader},
        // Screens: Mem Recall's table of registers, register 9 highlighted.
        // Opened for no register: the highlighted one deleted elsewhere leaves its row, and Apply recalls nothing.
        {kScreens, "Mem Recall table, register 9 highlighted", kScreensRegisters, openRecallOnNine, Change::Deletion,
         {{"All", "MEM_Info", "9,0,0,0, "}}, nullptr, true, "", {}, recallTable,
         [](PageRig& rig) { return applyOn(rig.pageAs<ScreensScreen>()->recallTable()); }, kRecallTableReader},
        {kScreens, "Mem Recall table, register 9 highlighted (renamed)", kScreensRegisters, openRecallOnNine,
         Change::Rename, {{"Description", "MEM_Info", "9,Finale"}}, nullptr, true, "",
         // Register 9 carries no screen: the all-transition selection stays as it was.
         {sent("Mode", "MEM_Action", 2), sent("Num", "MEM_Action", 9), sent("Enter", "MEM_Action", 0),
          sent("Mode", "MEM_Action", 0)},
         recallTable, [](PageRig& rig) { return applyOn(rig.pageAs<ScreensScreen>()->recallTable()); },
         kRecallTableReader},
    };
}

} // namespace opened_for
