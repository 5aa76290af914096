// Rows of the one table of picks the frame never took (UntakenPicksTable.h): values the controller answers itself,
// or answers under another property. The controller holds what the page sent whatever it reported before, so once the
// frame is ready or the link is back no old report of it may come back: the page keeps showing the pick, and its
// next press acts from it. A value the frame answers under another property shows what the controller holds of that.
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobHandler.h"
#include "gui/controls/PopupVirtualTableSelect.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/ToolBox.h"
#include "gui/menus/inputs/SystemCleanFeedSetupScreen.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/setup/SystemUserScreen.h"
#include "gui/menus/system/SystemDiagTBarScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/KeyboardTyping.h"

#include "UntakenPicksTable.h"

namespace untaken {
namespace controller_rows {

// Memory page tool-bar entries.
constexpr int kMemoryDescription = 0, kMemoryAdvanced = 8, kMemoryLock = 8, kMemoryEnter = 9;
// Screens page tool-bar entries.
constexpr int kScreensMemRecall = 2, kScreensRecallPrev = 3;
// The row knob of User Preferences, and Lockout PGM, a row the table hides.
constexpr int kUserLockoutPGM = 10;
// The PGM T-bar's entry on the T-bar diagnostics page.
constexpr int kTBarPGM = 6;
// Save All on the System page.
constexpr int kSystemSaveAll = 4;
// The Customs sub-menu of Map Buttons, its Trans function and Un-map All.
constexpr int kMapTrans = 1, kMapUnmapAll = 8;
constexpr int kMapPGMCut = 7;

// What a page sends as it is shown (again, after a link loss) is no answer of the pick.
void shownAfresh(PageRig& rig) {
    rig.takeSent();
}

std::string memoryRegister(PageRig& rig) {
    return std::to_string(untakenPage<MemoryScreen>(rig)->selectedRegister());
}

// Register 2's name as the Memory page's register cache holds it.
std::string memoryRegister2Name(PageRig&) {
    return MemoryScreen::sMemInfo[2].description.toStdString();
}

// The description keyboard opened on the Memory page, "Old 2" typed in place of what it shows, then Enter.
void memoryDescribeOld2(PageRig& rig) {
    ASSERT_TRUE(rig.pressToolBar(kMemoryDescription));
    ASSERT_TRUE(PageRig::click(VirtualKeyboard::instance()->clearTextButton()));
    keyboard_typing::typeKeys(QStringLiteral("Old 2"));
    ASSERT_TRUE(keyboard_typing::clickEnter());
}

// Register 12 recalled from the Screens page's recall table, the table closed again.
void screensRecall12(PageRig& rig) {
    VirtualTableKeypad* table = untakenPage<ScreensScreen>(rig)->recallTable();
    ASSERT_TRUE(rig.pressToolBar(kScreensMemRecall));
    ASSERT_TRUE(table->isVisible() && !table->table()->isRowHidden(11));
    table->selectRow(11, false);
    ASSERT_TRUE(PageRig::click(table->button(VirtualTableKeypad::ApplyButton)));
    ASSERT_TRUE(rig.pressToolBar(kScreensMemRecall));
}

std::string screensLastRecalled(PageRig& rig) {
    return std::to_string(untakenPage<ScreensScreen>(rig)->lastRecalledRegister());
}

// Lockout PGM reached with the row knob.
void userLockoutPGM(PageRig& rig) {
    emit untakenPage<SystemUserScreen>(rig)->knobHandler()->knobValueChanged(0, QVariant(kUserLockoutPGM));
}

std::string userLockoutPGMShown(PageRig& rig) {
    return untakenPage<SystemUserScreen>(rig)->preference(kUserLockoutPGM).toBool() ? "on" : "off";
}

// The PGM T-bar's entry, and its Calibrate limits.
std::string tbarPGM(PageRig& rig) {
    const auto* page = untakenPage<SystemDiagTBarScreen>(rig);
    return rig.toolBarButton(kTBarPGM)->valueBar()->text().toStdString() + "|" +
           PageRig::buttonStates(page->limitToolBox()->buttons());
}

// Whether the page says every setup was saved.
std::string saveAllSaid(PageRig&) {
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    const bool said = popup != nullptr && popup->isVisible() &&
                      popup->titleLabel()->text() == QLatin1String("<B>Save All</B>");
    return said ? "saved" : "-";
}

// Bus 0 in the Customs sub-menu, every button of it un-mapped and the un-mapping echoed.
void mapCustomsUnmapped(PageRig& rig) {
    auto* page = untakenPage<SystemMapButtonScreen>(rig);
    if (page->shownSubMenu() == SystemMapButtonScreen::CUSTOMS)
        return;
    ASSERT_TRUE(PageRig::click(page->findChild<ToolBox*>()->buttons().value(SystemMapButtonScreen::CUSTOMS)));
    emit page->busListKeypad()->acceptButtonClicked(QVariant(0));
    ASSERT_TRUE(rig.pressButtonBar(kMapUnmapAll));
    rig.report("0", "CB_UnmapBus", "");
    rig.takeSent();
}

// The type column of the first two buttons of the bus.
std::string mapCustomTypes(PageRig& rig) {
    const CustomQTable* table = untakenPage<SystemMapButtonScreen>(rig)->table(SystemMapButtonScreen::CUSTOMS);
    return (table->item(0, 2)->text() + QLatin1Char('|') + table->item(1, 2)->text()).toStdString();
}

// Button 2 mapped to PGM Cut.
void mapButton2(PageRig& rig) {
    auto* page = untakenPage<SystemMapButtonScreen>(rig);
    ASSERT_TRUE(rig.selectRow(1, int(rig.tables().indexOf(page->table(SystemMapButtonScreen::CUSTOMS)))));
    ASSERT_TRUE(rig.pressButtonBar(kMapTrans));
    emit page->transPopup()->acceptButtonClicked(QVariant(kMapPGMCut), QVariant(kMapPGMCut));
}

void cleanFeedAssignMode(PageRig& rig) {
    auto* page = untakenPage<SystemCleanFeedSetupScreen>(rig);
    if (page->mode() != SystemCleanFeedSetupScreen::kAssignMode) {
        ASSERT_TRUE(PageRig::click(page->assignModeButton()));
    }
}

std::string cleanFeedAssigns(PageRig& rig) {
    QList<TouchButton*> buttons;
    for (int i = 0; i < SystemCleanFeedSetupScreen::kAssignButtons; ++i)
        buttons.append(untakenPage<SystemCleanFeedSetupScreen>(rig)->assignButton(i));
    return PageRig::buttonStates(buttons);
}

} // namespace controller_rows

std::vector<UntakenPickCase> controllerRows() {
    using Rig = PageRig;
    using namespace controller_rows;
    constexpr UntakenAnswer kController = UntakenAnswer::Controller;
    // clang-format off
    return {
        // The panel's keypad chose register 3; the page's pick of 12 is the controller's at once, without a report.
        {"Memory: register 12 picked while storing, then ENTER", "Memory Menu",
         {{"Num", "MEM_Action", "3"}, {"Mode", "MEM_Action", "1"}}, shownAfresh,
         [](Rig& r) { ASSERT_TRUE(r.selectRow(11)); }, memoryRegister, "3", "12", true, kController,
         [](Rig& r) { r.pressToolBar(kMemoryEnter); },
         {sent("Num", "MEM_Action", 12), sent("Enter", "MEM_Action", 0)}},
        {"Memory: register 12 touched, then Lock Unlock", "Memory Menu",
         {{"All", "MEM_Info", "3,1,0,0,Three"}, {"All", "MEM_Info", "12,1,0,0,Twelve"}, {"Num", "MEM_Action", "3"}},
         nullptr, [](Rig& r) { ASSERT_TRUE(r.selectRow(11)); }, memoryRegister, "3", "12", true, kController,
         [](Rig& r) { r.pressToolBar(kMemoryAdvanced) && r.pressToolBar(kMemoryLock); },
         {sent("Lock", "MEM_Info", "12,1")}},
        // The panel recalled register 3; the page's recall of 12 is answered under another device ("Recall"), if at
        // all. Recall Prev then recalls the register the page shows as last recalled; register 12 carries no screen,
        // so the all-transition selection stays as it was.
        {"Screens: register 12 recalled from the table, then Recall Prev", "Screens Menu",
         {{"All", "MEM_Info", "3,1,0,0,Three"}, {"All", "MEM_Info", "12,1,0,0,Twelve"}, {"Recall", "MEM_Info", "3"},
          {"Num", "MEM_Action", "3"}},
         shownAfresh, screensRecall12, screensLastRecalled, "3", "12", true, kController,
         [](Rig& r) { r.pressToolBar(kScreensRecallPrev); },
         {sent("Mode", "MEM_Action", 2), sent("Num", "MEM_Action", 12), sent("Enter", "MEM_Action", 0),
          sent("Mode", "MEM_Action", 0)}},
        // Register 2 "Old" (named earlier by a Description report) stored again: the description typed in store
        // mode goes to the stored register, which the controller reports whole. Its description keyboard then
        // offers the new name.
        {"Memory: register 2 described \"Old 2\" while storing", "Memory Menu",
         {{"All", "MEM_Info", "2,1,0,0,Old"}, {"Description", "MEM_Info", "2,Old"}, {"Num", "MEM_Action", "2"},
          {"Mode", "MEM_Action", "1"}},
         shownAfresh,
         [](Rig& r) {
             memoryDescribeOld2(r);
             r.report("All", "MEM_Info", QStringLiteral("2,1,0,0,Old 2"));
         },
         memoryRegister2Name, "Old", "Old 2", true, kController,
         [](Rig& r) {
             ASSERT_TRUE(r.pressToolBar(kMemoryDescription));
             // A blank after the name is a change (an untouched name sends nothing); Enter sends it trimmed.
             keyboard_typing::typeKeys(QStringLiteral(" "));
             ASSERT_TRUE(keyboard_typing::clickEnter());
         },
         {sent("Description", "MEM_Info", "2,Old 2")}},
        // Applied and kept by the controller, which reports nothing back.
        {"User Preferences: Lockout PGM on", "System Menu > User Preferences", {{"10", "USR_SetPrefProperty", "0"}},
         userLockoutPGM, [](Rig& r) { Rig::click(untakenPage<SystemUserScreen>(r)->valueButton()); },
         userLockoutPGMShown, "off", "on", true, kController, nullptr, {sent("10", "USR_SetPrefProperty", "0")}},
        // The panel reports the enables as the page opens; the disabling is the controller's.
        {"T-bar diagnostics: the PGM T-bar disabled", "System Menu > Diagnostics > T-Bar, Joystick, Knobs",
         {{"3", "DG_TBAR_SetHWMode", "1"}}, shownAfresh,
         [](Rig& r) {
             ASSERT_TRUE(r.pressToolBar(kTBarPGM));
             ASSERT_TRUE(Rig::answerGlobalMessage("Yes"));
         },
         tbarPGM, "On|E-EE-E", "Off|E-dE-d", true, kController, [](Rig& r) { r.pressToolBar(kTBarPGM); },
         {sent("3", "DG_TBAR_SetHWMode", 1)}},
        // An earlier Save All was answered; this one is refused, and answered by nothing.
        {"System: a Save All answered by nothing", "System Menu", {{"System", "SystemState", "0"}},
         [](Rig&) { Rig::answerGlobalMessage("Close"); },
         [](Rig& r) { ASSERT_TRUE(r.pressToolBar(kSystemSaveAll)); }, saveAllSaid, "-", "-", true, kController,
         nullptr, {sent("System", "SystemState", 1)}},
        // Button 1 reported mapped, the bus un-mapped, then a mapping of button 2 the controller refuses.
        {"Map Buttons: a refused mapping after Un-map All", "System Menu > Map Buttons",
         {{"0", "CB_MapButton", "0,1,7"}}, mapCustomsUnmapped, mapButton2, mapCustomTypes, "|", "|", true, kController,
         nullptr, {sent("0", "CB_MapButton", "1,1,7")}},
        // Answered with the assignable bus button's map: the page shows what that map holds.
        {"Clean Feed: ME 1 Clean 1 assigned while the map holds PGM Clean", "System Menu > Clean Feed Setup",
         {{"1", "BusMap", "73|1|0|0|17|0|0|0|0|0|CLN"}}, cleanFeedAssignMode,
         [](Rig& r) { Rig::click(untakenPage<SystemCleanFeedSetupScreen>(r)->assignButton(0)); }, cleanFeedAssigns,
         "EEEEC", "CEEEC", true},
    };
    // clang-format on
}

} // namespace untaken
