// Rows of the one table of controls opened for an item (OpenedForTable.h): the set-up pages, Map Buttons and the
// System pages.
#include "OpenedForTable.h"

#include "foundation/AuxUserDefined.h"
#include "foundation/CustomMapsIF.h"
#include "gui/controls/DVE.h"
#include "gui/controls/PopUpMapSelect.h"
#include "gui/controls/VirtualIPAddrKeypad.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/ToolBox.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/setup/SystemComSetupScreen.h"
#include "gui/menus/setup/SystemDVESetupScreen.h"
#include "gui/menus/setup/SystemOtherAssignAuxScreen.h"

#include "support/KeyboardTyping.h"

#include <QCoreApplication>
#include <QString>

#include <array>

namespace opened_for {
namespace setup_rows {

const char kMapButtons[] = "System Menu > Map Buttons";
constexpr int kBusList = 0, kMap = 3, kName = 3, kDescription = 4, kNameList = 5, kCopy = 7;
// The Customs and User Def Aux button bars.
constexpr int kMapTrans = 1, kMapMemory = 2, kMapSystem = 3, kAssignSource = 4;

// The custom buses' names as the Customs Name List shows them, and what its Enter writes.
class NamedCustomMaps : public CustomMapsIF {
public:
    int getNumberOfButtons(int bus) override { return bus == 0 ? 8 : 20; }
    QString getCustomMapName(int bus) override { return bus == 3 ? busThree : QStringLiteral("Bus %1").arg(bus); }
    void setCustomMapName(int bus, const QString& to) override { written = QStringLiteral("%1 %2").arg(bus).arg(to); }
    void CopyCustomMap(int, int) override {}

    QString busThree;
    QString written;
};

NamedCustomMaps& customMaps() {
    static NamedCustomMaps maps;
    return maps;
}

SystemMapButtonScreen* mapPage(PageRig& rig) {
    return rig.pageAs<SystemMapButtonScreen>();
}

bool subMenu(PageRig& rig, int index) {
    SystemMapButtonScreen* page = mapPage(rig);
    return page != nullptr && PageRig::click(page->findChild<ToolBox*>()->buttons().value(index));
}

// A real pick of a bus on the Bus/List keypad.
Open pickBus(int bus) {
    return [bus](PageRig& rig) {
        VirtualTableKeypad* keypad = mapPage(rig)->busListKeypad();
        if (!rig.pressToolBar(kBusList) || !keypad->isVisible())
            return false;
        keypad->selectRow(bus, true);
        return applyOn(keypad);
    };
}

// Customs on bus `bus`, chosen on the Bus/List keypad.
bool customsOnBus(PageRig& rig, int bus) {
    SetGuiCustomMaps(&customMaps());
    return subMenu(rig, SystemMapButtonScreen::CUSTOMS) && pickBus(bus)(rig);
}

// Customs on bus 0, button 1 mapped to PGM Cut ("PGMCUT", "PGM CUT") and selected, then Name or Description.
Open openButtonKeyboard(int button) {
    return [button](PageRig& rig) {
        if (!customsOnBus(rig, 0))
            return false;
        rig.report("1,7,1", "CB_ShortName", "PGMCUT");
        rig.report("1,7", "CB_DescButton", "PGM CUT");
        rig.report("0", "CB_MapButton", "0,1,7");
        SystemMapButtonScreen* page = mapPage(rig);
        return rig.selectRow(0, int(rig.tables().indexOf(page->table(SystemMapButtonScreen::CUSTOMS)))) &&
               rig.pressToolBar(button);
    };
}

Open touchCustomsRow(int row) {
    return [row](PageRig& rig) {
        return rig.selectRow(row, int(rig.tables().indexOf(mapPage(rig)->table(SystemMapButtonScreen::CUSTOMS))));
    };
}

// Customs on bus 3, named "STAGE", then Name List.
bool openBusNameList(PageRig& rig) {
    customMaps().busThree = QStringLiteral("STAGE");
    customMaps().written.clear();
    return customsOnBus(rig, 3) && rig.pressToolBar(kNameList);
}

// A recall renames bus 3: its name comes with the bus's buttons.
bool recallRenamingBusThree(PageRig& rig) {
    customMaps().busThree = QStringLiteral("STUDIO");
    rig.report("3", "CB_MapButton", "0,6,0");
    return true;
}

// Enter on the keyboard showing `shows` writes the name to bus 3 alone.
Open enterNamesBusThree(const char* shows) {
    return [shows](PageRig& rig) {
        const bool shown = VirtualKeyboard::instance()->text() == QString::fromUtf8(shows);
        rig.takeSent();
        // A blank typed after the name is a change; Enter writes the name, trimmed.
        keyboard_typing::typeKeys(QStringLiteral(" "));
        return shown && keyboard_typing::clickEnter() && rig.takeSent().empty() &&
               customMaps().written == QStringLiteral("3 ") + QString::fromUtf8(shows);
    };
}

// The user lists' names as the program had them before a row renamed them: put back when the row ends.
std::array<QString, AuxUserDefined::kLists>& savedListNames() {
    static std::array<QString, AuxUserDefined::kLists> names;
    return names;
}

bool restoreListNames(PageRig&) {
    for (int list = 0; list < AuxUserDefined::kLists; ++list)
        getAuxUserDefined()->setUserDefName(list, savedListNames()[std::size_t(list)]);
    return true;
}

// User Def Aux on list 1 ("CAMS"; list 2 "WIDES"), then Name List.
bool openListNameList(PageRig& rig) {
    AuxUserDefined* lists = getAuxUserDefined();
    if (lists == nullptr)
        return false;
    for (int list = 0; list < AuxUserDefined::kLists; ++list)
        savedListNames()[std::size_t(list)] = lists->getUserDefName(list);
    lists->setUserDefName(0, QStringLiteral("CAMS"));
    lists->setUserDefName(1, QStringLiteral("WIDES"));
    return subMenu(rig, SystemMapButtonScreen::USER_DEF_AUX) && rig.pressToolBar(kNameList);
}

// Another client renames list 1.
bool renameListOneElsewhere(PageRig&) {
    getAuxUserDefined()->setUserDefName(0, QStringLiteral("STAGE"));
    return true;
}

// Enter with nothing typed gives list 1 the name it has now and leaves list 2's alone.
bool enterNamesListOne(PageRig& rig) {
    const bool shown = VirtualKeyboard::instance()->text() == QStringLiteral("STAGE");
    const bool entered = keyboard_typing::clickEnter();
    const bool written = getAuxUserDefined()->getUserDefName(0) == QStringLiteral("STAGE") &&
                         getAuxUserDefined()->getUserDefName(1) == QStringLiteral("WIDES");
    return restoreListNames(rig) && shown && entered && written;
}

Open touchMapRow(SystemMapButtonScreen::eMapToolbarShown shown, int row) {
    return [shown, row](PageRig& rig) {
        return rig.selectRow(row, int(rig.tables().indexOf(mapPage(rig)->table(shown))));
    };
}

// Inputs: panel button 2's source selected, then Map.
bool openInputPopUp(PageRig& rig) {
    return touchMapRow(SystemMapButtonScreen::INPUTS, 1)(rig) && rig.pressToolBar(kMap);
}
QWidget* inputPopUp(PageRig& rig) {
    return mapPage(rig)->inputSelectPopup();
}
// The first test pattern, picked on the pop-up's second list.
bool testPatternOne(PageRig& rig) {
    PopUpMapSelect* popUp = mapPage(rig)->inputSelectPopup();
    if (!PageRig::click(popUp->sideButton(2)))
        return false;
    popUp->selectRow(0, true);
    return applyOn(popUp);
}

// Customs on bus 0, button 1 (PGM Cut) selected, then a button-bar pop-up.
Open openCustomsPopUp(int button) {
    return [button](PageRig& rig) {
        if (!customsOnBus(rig, 0))
            return false;
        rig.report("0", "CB_MapButton", "0,1,7");
        return touchMapRow(SystemMapButtonScreen::CUSTOMS, 0)(rig) && rig.pressButtonBar(button);
    };
}
QWidget* transPopUp(PageRig& rig) {
    return mapPage(rig)->transPopup();
}
QWidget* systemPopUp(PageRig& rig) {
    return mapPage(rig)->systemPopup();
}
// The register picker needs a stored register.
bool openRegisterPicker(PageRig& rig) {
    MemoryScreen::sMemInfo[3].available = true;
    return openCustomsPopUp(kMapMemory)(rig);
}
QWidget* registerPicker(PageRig& rig) {
    return mapPage(rig)->memoryPopup();
}

// Customs on bus 3, then Copy List.
bool openBusCopy(PageRig& rig) {
    return customsOnBus(rig, 3) && rig.pressToolBar(kCopy);
}
QWidget* busCopy(PageRig& rig) {
    return mapPage(rig)->copyFromKeypad();
}

// User Def Aux on list 1, button 4 selected, then Assign Source; or Copy List.
bool openListAssign(PageRig& rig) {
    return subMenu(rig, SystemMapButtonScreen::USER_DEF_AUX) &&
           touchMapRow(SystemMapButtonScreen::USER_DEF_AUX, 3)(rig) && rig.pressButtonBar(kAssignSource);
}
QWidget* listAssign(PageRig& rig) {
    return mapPage(rig)->auxSourcePopup();
}
bool openListCopy(PageRig& rig) {
    return subMenu(rig, SystemMapButtonScreen::USER_DEF_AUX) && rig.pressToolBar(kCopy);
}
QWidget* listCopy(PageRig& rig) {
    return mapPage(rig)->userListCopyKeypad();
}
Open pickList(int list) {
    return then(pressToolBar(kBusList), pickFromList(kBusList, list));
}

// DVE Assign: the DVE cards of slots 9 and 10 run; slot 9's channel 1 is "Flip", slot 10's "Spin".
const char kDveAssign[] = "System Menu > DVE Assign";
const std::vector<ReportedTriple> kDveCards = {
    {"", "ST_Slot", "9 2 6"},      {"", "ST_DVECard", "0 2 0 2"},   {"", "ST_Slot", "10 2 6"},
    {"", "ST_DVECard", "1 2 0 2"}, {"6 9 1 1", "DVE_Name", "Flip"}, {"6 10 1 1", "DVE_Name", "Spin"}};
constexpr int kDveName = 2;

Open touchDveChannel(int slot, int channel) {
    return [slot, channel](PageRig& rig) {
        auto* page = rig.pageAs<SystemDVESetupScreen>();
        DVE* card = page != nullptr ? page->dveCard(slot) : nullptr;
        const bool clicked = card != nullptr && PageRig::click(card->channelButton(channel));
        QCoreApplication::processEvents();
        return clicked;
    };
}

// Communications: the frame link's row (the only one shown) with its address, then Set IP Address.
const char kComSetup[] = "System Menu > Communications Setup";
const std::vector<ReportedTriple> kFrameLink = {{"IP_Actual", "Enet", "2 192.168.0.4"},
                                                {"Netmask", "Enet", "2 255.255.255.0"},
                                                {"DHCP_Mode", "Enet", "2 0"}};

// 10.0.0.9 typed and entered, the entry closed by its button, then Apply.
bool enterAndApplyAddress(PageRig& rig) {
    VirtualIPAddrKeypad* keypad = rig.pageAs<SystemComSetupScreen>()->keypad();
    bool typed = PageRig::click(keypad->buttonById(VirtualKeypad::Clear));
    for (QChar c : QStringLiteral("10.0.0.9")) {
        const int key = c == QLatin1Char('.') ? int(VirtualKeypad::Period) : c.digitValue();
        typed = typed && PageRig::click(keypad->buttonById(key));
    }
    return typed && PageRig::click(keypad->buttonById(VirtualKeypad::Enter)) &&
           rig.pressToolBar(SystemComSetupScreen::kSetIPAddress) && rig.pressToolBar(SystemComSetupScreen::kApply);
}

// Assign Remote Panels: the aux panel Studio (10.0.0.5, selected) and Booth found, then its User Defined list.
const char kAssignPanels[] = "System Menu > Other Setup > Assign Remote Panels";
const std::vector<ReportedTriple> kPanelsFound = {{"", "REMOTE_PanelHTTPServerStated", ""},
                                                  {"", "REMOTE_PanelDiscovery", "start"},
                                                  {"10.0.0.5", "REMOTE_PanelDiscovered", "Studio,0,4,1,1,1"},
                                                  {"10.0.0.6", "REMOTE_PanelDiscovered", "Booth,0,1,-1,1,1"},
                                                  {"", "REMOTE_PanelDiscovery", "finished"}};

bool openUserDefinedList(PageRig& rig) {
    for (const ReportedTriple& r : kPanelsFound)
        rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    return rig.pressToolBar(SystemOtherAssignAuxScreen::kUserDefined);
}

} // namespace setup_rows

// What each control names as it opens, and what its reader compares.
constexpr const char* kCustomsNameReader =
    "1,7,1|CB_ShortName — Customs shown, the same bus and button, and the button still mapped to the same "
    "function";
constexpr const char* kCustomsDescriptionReader =
    "1,7,1|CB_DescButton — Customs shown, the same bus and button, and the button still mapped to the "
    "same function";
constexpr const char* kCustomsNameListReader = "3|NameList — Customs shown and the same bus chosen";
constexpr const char* kUserDefNameListReader = "0|UserDefName — User Def shown and the same list chosen";
constexpr const char* kInputPopUpReader =
    "button 2 column 1 — the panel button and column selected (`SystemMapButtonScreen::selectedItem`)";
constexpr const char* kSetupMappingReader =
    "bus 0 button 0 — the button selected, and its mapping as the pop-up opened or as its own Apply sent "
    "(`selectedButtonMapping`)";
constexpr const char* kCustomsCopyReader = "1 3 — the sub-menu shown and its bus (`shownBusOrList`)";
constexpr const char* kUserDefSourceReader =
    "list 0 button 3 — the list and row selected (`SystemMapButtonScreen::selectedItem`)";
constexpr const char* kUserDefCopyReader = "3 0 — the sub-menu shown and its list (`shownBusOrList`)";
constexpr const char* kSetupDveNameReader =
    "6 10 1 1|DVE_Name — the same slot and channel selected, and its card available";
constexpr const char* kIpKeypadReader = " — nothing (the frame link's row; it closes on a link loss)";
constexpr const char* kUserDefinedListReader =
    "10.0.0.5 — the panel's address selected (`SystemOtherAssignAuxScreen::selectedItem`)";

std::vector<OpenedForRow> setupRows() {
    using namespace setup_rows;
    const Open openName = openButtonKeyboard(kName), openDescription = openButtonKeyboard(kDescription);
    return {
        // Map Buttons, Customs: Name and Description of the function custom button 1 of bus 0 maps (PGM Cut).
        {kMapButtons, "Name keyboard, bus 0 button 1 (PGM Cut)", {}, openName, Change::Rename,
         {{"1,7,1", "CB_ShortName", "CUTPGM"}}, nullptr, true, "CUTPGM", {sent("1,7,1", "CB_ShortName", "CUTPGM")},
         nullptr, nullptr, kCustomsNameReader},
        {kMapButtons, "Name keyboard, bus 0 button 1 (PGM Cut), remapped", {}, openName, Change::Deletion,
         {{"0", "CB_MapButton", "0,1,8"}}, nullptr, false, "", {}, nullptr, nullptr, kCustomsNameReader},
        {kMapButtons, "Name keyboard, bus 0 button 1 (PGM Cut), un-mapped", {}, openName, Change::Deletion,
         {{"0,0", "CB_UnmapButton", ""}}, nullptr, false, "", {}, nullptr, nullptr, kCustomsNameReader},
        {kMapButtons, "Name keyboard, bus 0 button 1 (PGM Cut), the button knob", {}, openName, Change::Selection, {},
         knobStep(0, 1), false, "", {}, nullptr, nullptr, kCustomsNameReader},
        {kMapButtons, "Name keyboard, bus 0 button 1 (PGM Cut), another row touched", {}, openName, Change::Selection,
         {}, touchCustomsRow(2), false, "", {}, nullptr, nullptr, kCustomsNameReader},
        {kMapButtons, "Name keyboard, bus 0 button 1 (PGM Cut), another bus", {}, openName, Change::Selection, {},
         pickBus(1), false, "", {}, nullptr, nullptr, kCustomsNameReader},
        {kMapButtons, "Description keyboard, bus 0 button 1 (PGM Cut)", {}, openDescription, Change::Rename,
         {{"1,7", "CB_DescButton", "CUT TO AIR"}}, nullptr, true, "CUT TO AIR",
         {sent("1,7,1", "CB_DescButton", "CUT TO AIR")}, nullptr, nullptr, kCustomsDescriptionReader},
        {kMapButtons, "Description keyboard, bus 0 button 1 (PGM Cut), remapped", {}, openDescription,
         Change::Deletion, {{"0", "CB_MapButton", "0,0,2"}}, nullptr, false, "", {},
         nullptr, nullptr, kCustomsDescriptionReader},
        {kMapButtons, "Description keyboard, bus 0 button 1 (PGM Cut), all un-mapped", {}, openDescription,
         Change::Deletion, {{"0", "CB_UnmapBus", ""}}, nullptr, false, "", {},
         nullptr, nullptr, kCustomsDescriptionReader},
        {kMapButtons, "Description keyboard, bus 0 button 1 (PGM Cut), the button knob", {}, openDescription,
         Change::Selection, {}, knobStep(0, 1), false, "", {}, nullptr, nullptr, kCustomsDescriptionReader},
        // Map Buttons, Customs: Name List of bus 3 (a bus is never removed: renamed or left).
        {kMapButtons, "Customs Name List keyboard, bus 3", {}, openBusNameList, Change::Rename, {},
         recallRenamingBusThree, true, "", {}, [](PageRig&) { return VirtualKeyboard::instance(); },
         enterNamesBusThree("STUDIO"), kCustomsNameListReader},
        {kMapButtons, "Customs Name List keyboard, bus 3, another bus", {}, openBusNameList, Change::Selection, {},
         pickBus(1), false, "", {}, nullptr, nullptr, kCustomsNameListReader},
        {kMapButtons, "Customs Name List keyboard, bus 3, User Def Aux", {}, openBusNameList, Change::Selection, {},
         [](PageRig& rig) { return subMenu(rig, SystemMapButtonScreen::USER_DEF_AUX); }, false, "", {},
         nullptr, nullptr, kCustomsNameListReader},
        // Map Buttons, User Def Aux: Name List of user list 1 (a list is never removed: renamed or left).
        {kMapButtons, "User Def Name List keyboard, list 1", {}, openListNameList, Change::Rename, {},
         renameListOneElsewhere, true, "", {}, [](PageRig&) { return VirtualKeyboard::instance(); },
         enterNamesListOne, kUserDefNameListReader},
        {kMapButtons, "User Def Name List keyboard, list 1, list 3 picked", {}, openListNameList, Change::Selection,
         {}, then(pickList(2), restoreListNames), false, "", {}, nullptr, nullptr, kUserDefNameListReader},
        {kMapButtons, "User Def Name List keyboard, list 1, Customs", {}, openListNameList, Change::Selection, {},
         then([](PageRig& rig) { return subMenu(rig, SystemMapButtonScreen::CUSTOMS); }, restoreListNames), false,
         "", {}, nullptr, nullptr, kUserDefNameListReader},
        // Map Buttons, the pop-ups opened for the selected panel button, custom button or list button, and the copy
        // keypads opened for the bus or list they copy into.
        // The knob bar is away while a map pop-up is up: its knobs move nothing.
        {kMapButtons, "input pop-up, panel button 2 source, the row knob", {}, openInputPopUp, Change::Selection, {},
         knobStep(0, 1), true, "", {sent("3", "AssignTPBusMap", "2,1")}, inputPopUp, testPatternOne,
         kInputPopUpReader},
        {kMapButtons, "input pop-up, panel button 2 source, another row touched", {}, openInputPopUp,
         Change::Selection, {}, touchMapRow(SystemMapButtonScreen::INPUTS, 4), false, "", {}, inputPopUp,
         nullptr, kInputPopUpReader},
        {kMapButtons, "register picker, bus 0 button 1, the button knob", {}, openRegisterPicker, Change::Selection,
         {}, knobStep(0, 1), true, "", {sent("0", "CB_MapButton", "0,2,3")}, registerPicker,
         [](PageRig& rig) {
             auto* picker = static_cast<VirtualTableKeypad*>(registerPicker(rig));
             picker->selectRow(0, true);
             return applyOn(picker);
         }, kSetupMappingReader},
        {kMapButtons, "Map Trans pop-up, bus 0 button 1 (another button remapped)", {}, openCustomsPopUp(kMapTrans),
         Change::Rename, {{"0", "CB_MapButton", "1,0,2"}}, nullptr, true, "", {sent("0", "CB_MapButton", "0,1,3")},
         transPopUp, [](PageRig& rig) {
             auto* popUp = static_cast<VirtualTableKeypad*>(transPopUp(rig));
             popUp->selectRow(3, true);
             return applyOn(popUp);
         }, kSetupMappingReader},
        {kMapButtons, "Map Trans pop-up, bus 0 button 1, another row touched", {}, openCustomsPopUp(kMapTrans),
         Change::Selection, {}, touchMapRow(SystemMapButtonScreen::CUSTOMS, 2), false, "", {}, transPopUp,
         nullptr, kSetupMappingReader},
        {kMapButtons, "register picker, bus 0 button 1, another row touched", {}, openRegisterPicker,
         Change::Selection, {}, touchMapRow(SystemMapButtonScreen::CUSTOMS, 2), false, "", {}, registerPicker,
         nullptr, kSetupMappingReader},
        // A remap of the button elsewhere: Apply on the highlight would map back what it was.
        {kMapButtons, "Map Trans pop-up, bus 0 button 1, remapped", {}, openCustomsPopUp(kMapTrans),
         Change::Rename, {{"0", "CB_MapButton", "0,1,3"}}, nullptr, false, "", {}, transPopUp,
         nullptr, kSetupMappingReader},
        {kMapButtons, "Map System Function pop-up, bus 0 button 1, un-mapped", {}, openCustomsPopUp(kMapSystem),
         Change::Deletion, {{"0,0", "CB_UnmapButton", ""}}, nullptr, false, "", {}, systemPopUp,
         nullptr, kSetupMappingReader},
        {kMapButtons, "register picker, bus 0 button 1, remapped", {}, openRegisterPicker, Change::Rename,
         {{"0", "CB_MapButton", "0,0,2"}}, nullptr, false, "", {}, registerPicker,
         nullptr, kSetupMappingReader},
        {kMapButtons, "Customs Copy List keypad, bus 3, another bus", {}, openBusCopy, Change::Selection, {},
         pickBus(1), false, "", {}, busCopy, nullptr, kCustomsCopyReader},
        {kMapButtons, "Assign Source pop-up, list 1 button 4, another row touched", {}, openListAssign,
         Change::Selection, {}, touchMapRow(SystemMapButtonScreen::USER_DEF_AUX, 6), false, "", {}, listAssign,
         nullptr, kUserDefSourceReader},
        {kMapButtons, "User Def Copy List keypad, list 1, list 3 picked", {}, openListCopy, Change::Selection, {},
         pickList(2), false, "", {}, listCopy, nullptr, kUserDefCopyReader},
        // DVE Assign, the channel Name keyboard of slot 10's channel 1: another channel touched opens it for that one.
        {kDveAssign, "channel Name keyboard, slot 10 channel 1, slot 9 channel 1 touched", kDveCards,
         then(pressToolBar(kDveName), touchDveChannel(10, 1)), Change::Selection, {}, touchDveChannel(9, 1), true,
         "Flip", {sent("6 9 1 1", "DVE_Name", "Flip")}, nullptr, nullptr, kSetupDveNameReader},
        // Communications, the address keypad opened for the frame link's row: the link lost closes it; the knob
        // keeps the row while it is up.
        {kComSetup, "IP address keypad, frame link", kFrameLink, pressToolBar(SystemComSetupScreen::kSetIPAddress),
         Change::Deletion, {}, [](PageRig& rig) {
             rig.setFrameLink(false);
             return true;
         }, false, "", {}, [](PageRig& rig) -> QWidget* { return rig.pageAs<SystemComSetupScreen>()->keypad(); },
         nullptr, kIpKeypadReader},
        {kComSetup, "IP address keypad, frame link, the row knob", kFrameLink,
         pressToolBar(SystemComSetupScreen::kSetIPAddress), Change::Selection, {}, knobStep(0, -2), true, "",
         {sent("IP_Static", "Enet", "2 10.0.0.9"), sent("Apply", "Enet", 2)},
         [](PageRig& rig) -> QWidget* { return rig.pageAs<SystemComSetupScreen>()->keypad(); }, enterAndApplyAddress,
         kIpKeypadReader},
        // Assign Remote Panels, the User Defined list opened for the panel Studio.
        {kAssignPanels, "User Defined list, Studio, Booth touched", {}, openUserDefinedList, Change::Selection, {},
         touchRow(1), false, "", {}, toolBarList(SystemOtherAssignAuxScreen::kUserDefined),
         nullptr, kUserDefinedListReader},
        {kAssignPanels, "User Defined list, Studio, a search without it", {}, openUserDefinedList, Change::Deletion,
         {{"", "REMOTE_PanelDiscovery", "start"},
          {"10.0.0.6", "REMOTE_PanelDiscovered", "Booth,0,1,-1,1,1"},
          {"", "REMOTE_PanelDiscovery", "finished"}},
         nullptr, false, "", {}, toolBarList(SystemOtherAssignAuxScreen::kUserDefined),
         nullptr, kUserDefinedListReader},
        {kAssignPanels, "User Defined list, Studio (Booth's status reported)", {}, openUserDefinedList,
         Change::Rename, {{"10.0.0.6", "REMOTE_PanelStatus", "1"}}, nullptr, true, "",
         {sent("10.0.0.5", "REMOTE_PanelUserDefChanged", "1")}, toolBarList(SystemOtherAssignAuxScreen::kUserDefined),
         pickFromList(SystemOtherAssignAuxScreen::kUserDefined, 2), kUserDefinedListReader},
    };
}

} // namespace opened_for
