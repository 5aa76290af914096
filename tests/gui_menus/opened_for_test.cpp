// Every control a page opens for one item, as the operator and the frame meet it: the control is opened on its page,
// the item is renamed, removed or left by the selection as the frame, another client or the operator does it, then
// Enter (or the control's own answer) is pressed, and what is sent is checked. One row per control and change; a new
// control adds its rows here.
#include "foundation/CustomMapsIF.h"
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/DVE.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/KnobHandler.h"
#include "gui/controls/PopUpInputSelect.h"
#include "gui/controls/PopUpMVRSourceSelect.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/TouchControl.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/auxmenu/AuxSelectPopup.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/memory/MemorySelectPopup.h"
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/setup/SystemDVESetupScreen.h"
#include "gui/menus/setup/SystemOtherAssignAuxScreen.h"
#include "gui/menus/setup/SystemTallySetupScreen.h"
#include "gui/menus/setup/SystemUserScreen.h"
#include "gui/menus/stills/StillsScreen.h"
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/KeyboardTyping.h"
#include "support/PageRig.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <functional>
#include <vector>

#include "OpenedForTable.h"

namespace opened_for {
namespace {

// Stills: stores 1 and 6 hold stills (6 named "Logo"), store 10 one named "Slate"; buffer 1 shows store 6.
const std::vector<ReportedTriple> kStills = {
    {"0", "STL_StoreState", "3"}, {"0", "STL_StoreFmtValid", "1"},   {"5", "STL_StoreState", "3"},
    {"5", "STL_StoreFmtValid", "1"}, {"5", "STL_StoreName", "Logo"}, {"9", "STL_StoreState", "3"},
    {"9", "STL_StoreFmtValid", "1"}, {"9", "STL_StoreName", "Slate"}, {"0", "STL_RecallSrcs", "5"},
};
constexpr int kStillsNameButton = 5;

bool openStillsName(PageRig& rig) {
    auto* page = rig.pageAs<StillsScreen>();
    if (page == nullptr)
        return false;
    for (TouchButton* still : page->stillGrid()->buttons()) {
        if (still->isVisible() && still->tag().toInt() == 5)
            return rig.pressToolBar(kStillsNameButton);
    }
    return false;
}

// Multiviewer set-up, layout 1: window 3's UMD text is "CAM 3".
const std::vector<ReportedTriple> kMultiviewer = {{"", "MVR_Layout", "1"}, {"3", "MVR_UMDText", "CAM 3"}};

bool openUMDText(PageRig& rig) {
    return rig.selectRow(2) && rig.pressToolBar(SystemMVRSetupScreen::kUMDTextButton);
}

// Input Setup: native inputs in slots 1 and 2, universal ones in slot 5; slot 5's input 2 is named "VTR", slot 2's
// input 5 "CAM".
const std::vector<ReportedTriple> kInputs = {
    {"", "ST_Slot", "1 2 1"},          {"", "ST_NICCard", "0 2 0 0"}, {"", "ST_Slot", "2 2 1"},
    {"", "ST_NICCard", "1 2 0 0"},     {"", "ST_Slot", "5 2 2"},      {"", "ST_UICCard", "2 2 0 0"},
    {"2 5 2 1", "Name", "VTR"},        {"1 2 5 1", "Name", "CAM"},
};
constexpr int kInputNameButton = 1;

Open touchInput(int slot, int position) {
    return [slot, position](PageRig& rig) {
        auto* page = rig.pageAs<SystemInputSetupScreen>();
        FrameSlot* frameSlot = page != nullptr ? page->frameSlot(slot) : nullptr;
        auto* card = frameSlot != nullptr ? qobject_cast<ConnectorCard*>(frameSlot->currentCard()) : nullptr;
        if (card == nullptr)
            return false;
        QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(position).center());
        return true;
    };
}

bool pressInputName(PageRig& rig) {
    return rig.pressToolBar(kInputNameButton);
}

// The keyboards of the named items that are not lists: each declares its item, follows a rename and closes when
// the item goes.

// Out Setup: the M/E card's first output is named "ME ONE"; its row is the first.
const std::vector<ReportedTriple> kOutSetupNamed = {
    {"", "ST_Slot", "8 2 0"}, {"", "ST_MECard", "0 2 0 2"}, {"0 8 1", "AUX_OutCardName", "ME ONE"}};
constexpr int kOutNameButton = 2;

bool openOutName(PageRig& rig) {
    return rig.selectRow(0) && rig.pressToolBar(kOutNameButton);
}

// Out Setup: the M/E card's first output is a Pgm/Pvw output named "P1" on programme and "V1" on preview; the hidden
// second knob moves the selection between the sides of its row.
const std::vector<ReportedTriple> kOutSetupSides = {{"", "ST_Slot", "8 2 0"},
                                                    {"", "ST_MECard", "0 2 0 2"},
                                                    {"0 8 1", "AUX_OutMixerType", "3"},
                                                    {"0 8 1", "AUX_OutCardName", "P1"},
                                                    {"0 8 1", "AUX_OutCardPvwName", "V1"}};
constexpr int kOutSideKnob = 1;
constexpr const char* kOutProgrammeReader =
    "8 1|AUX_OutCardName — the slot and output of the row selected, the programme side selected, that side still "
    "named (the output's type) and naming the same output (the pairing)";
constexpr const char* kOutPreviewReader =
    "8 1|AUX_OutCardPvwName — the slot and output of the row selected, the preview side selected, that side still "
    "named (the output's type) and naming the same output (the pairing)";

bool openOutPreviewName(PageRig& rig) {
    return rig.selectRow(0) && knobStep(kOutSideKnob, 1)(rig) && rig.pressToolBar(kOutNameButton);
}

// Out Setup: M/E outputs 1 and 2 paired (a Mixer pair: row 2's preview column shows output 1's preview name "V1"), or
// both Pgm/Pvw (row 2's preview column shows its own "V2").
std::vector<ReportedTriple> outSetupPairing(const char* type) {
    return {{"", "ST_Slot", "8 2 0"},
            {"", "ST_MECard", "0 2 0 2"},
            {"0 8 1", "AUX_OutMixerType", type},
            {"0 8 2", "AUX_OutMixerType", type},
            {"0 8 1", "AUX_OutCardPvwName", "V1"},
            {"0 8 2", "AUX_OutCardPvwName", "V2"}};
}
const std::vector<ReportedTriple> kOutSetupMixerPair = outSetupPairing("1");
const std::vector<ReportedTriple> kOutSetupPgmPvwPair = outSetupPairing("3");
bool openRow2PreviewName(PageRig& rig) {
    return rig.selectRow(1) && knobStep(kOutSideKnob, 1)(rig) && rig.pressToolBar(kOutNameButton);
}
constexpr const char* kOutRow2PreviewOfOutput1Reader =
    "8 1|AUX_OutCardPvwName — the slot and output of the row selected, the preview side selected, that side still "
    "named (the output's type) and naming the same output (the pairing)";
constexpr const char* kOutRow2PreviewReader =
    "8 2|AUX_OutCardPvwName — the slot and output of the row selected, the preview side selected, that side still "
    "named (the output's type) and naming the same output (the pairing)";

// Widescreen Set-up: widescreen 0 side by side over both outputs of slot 11, whose first output is "WALL" ("WALLPV"
// on preview).
const std::vector<ReportedTriple> kWidescreenNamed = {
    {"", "ST_Slot", "11 2 3"},           {"", "ST_UOCCard", "0 2 0 2"},
    {"0", "WS_TYPE", "1"},               {"0", "WS_ASSIGN_OUTPUTS", "0,1"},
    {"3 11 1", "AUX_OutCardName", "WALL"}, {"3 11 1", "AUX_OutCardPvwName", "WALLPV"}};
constexpr int kWidescreenNameButton = 4;

Open openWidescreenName(int column) {
    return [column](PageRig& rig) {
        auto* page = rig.pageAs<SystemWidescreenSetupScreen>();
        if (page == nullptr)
            return false;
        CustomQTable* table = page->table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0, column)).center());
        return rig.pressToolBar(kWidescreenNameButton);
    };
}

// DVE Set-up: the DVE cards of slots 9 and 10 run; slot 10's channel 1 is named "Spin".
const std::vector<ReportedTriple> kDveSetupNamed = {
    {"", "ST_Slot", "9 2 6"},  {"", "ST_DVECard", "0 2 0 2"}, {"", "ST_Slot", "10 2 6"},
    {"", "ST_DVECard", "1 2 0 2"}, {"6 10 1 1", "DVE_Name", "Spin"}};
constexpr int kDveSetupNameButton = 2;

Open touchDveChannel(int slot, int channel) {
    return [slot, channel](PageRig& rig) {
        auto* page = rig.pageAs<SystemDVESetupScreen>();
        DVE* card = page != nullptr ? page->dveCard(slot) : nullptr;
        const bool clicked = card != nullptr && PageRig::click(card->channelButton(channel));
        QCoreApplication::processEvents();
        return clicked;
    };
}

bool pressDveSetupName(PageRig& rig) {
    return rig.pressToolBar(kDveSetupNameButton);
}

// Memory: register 7 "Opening" is stored and selected.
const std::vector<ReportedTriple> kMemoryNamed = {{"All", "MEM_Info", "7,1,0,0,Opening"}, {"Num", "MEM_Action", "7"}};
constexpr int kMemoryDescription = 0;

bool openMemoryDescription(PageRig& rig) {
    return rig.pressToolBar(kMemoryDescription);
}

// Screens: register 12 "Old" stored again from screen 0 through Mem Store.
const std::vector<ReportedTriple> kScreensStored = {{"All", "MEM_Info", "12,1,0,0,Old"}};
constexpr const char* kScreensDescriptionReader =
    "12|MEM_Info — the register the page stored last, and no store armed in the controller (its memory "
    "mode)";
constexpr int kScreensMemStore = 1;

bool openScreensStore(PageRig& rig) {
    auto* page = rig.pageAs<ScreensScreen>();
    if (page == nullptr || !rig.pressToolBar(kScreensMemStore))
        return false;
    VirtualKeypad* keypad = page->storeKeypad();
    for (int id : {1, 2, static_cast<int>(VirtualKeypad::Enter)}) {
        if (!PageRig::click(keypad->buttonById(id)))
            return false;
    }
    return true;
}

// Tally closure set-up, opened on tally 1.
constexpr int kTallyInputButton = 2, kTallyColorButton = 4;
QWidget* tallyInputPopup(PageRig& rig) {
    return rig.pageAs<SystemTallySetupScreen>()->inputPopup();
}

// Multiviewer set-up, layout 1, window 6 selected.
const std::vector<ReportedTriple> kLayoutOne = {{"", "MVR_Layout", "1"}};
Open onWindow(int window, Open open) {
    return then(touchRow(window - 1), std::move(open));
}
QWidget* mvrSourcePopUp(PageRig& rig) {
    return rig.pageAs<SystemMVRSetupScreen>()->sourcePopUp();
}
// Assign Source on a still buffer: the second row of the pop-up's fourth list.
bool assignStill(PageRig& rig) {
    PopUpMVRSourceSelect* popUp = rig.pageAs<SystemMVRSetupScreen>()->sourcePopUp();
    if (!PageRig::click(popUp->sideButton(3)))
        return false;
    popUp->currentTable()->setCurrentCell(1, 0);
    return applyOn(popUp);
}

// The custom buses' names, as the Assign pop-up's second list reads them.
class OpenedForCustomMaps : public CustomMapsIF {
public:
    int getNumberOfButtons(int) override { return 0; }
    QString getCustomMapName(int bus) override { return QStringLiteral("Bus %1").arg(bus + 1); }
    void setCustomMapName(int, const QString&) override {}
    void CopyCustomMap(int, int) override {}
};

// Assign Remote Panels: aux 5 on an M/E card that is up; the panels Studio (10.0.0.5, selected) and Booth; the Assign
// pop-up on its aux list with aux 5 highlighted.
bool openAssign(PageRig& rig) {
    static OpenedForCustomMaps maps;
    SetGuiCustomMaps(&maps);
    for (int aux = 1; aux <= 30; ++aux)
        rig.report(QString(), "AUX_OutMap", QStringLiteral("%1|0|0|31|0|").arg(aux));
    rig.report(QString(), "AUX_OutMap", "5|1|8|0|0|");
    if (CardStateInfo* me = rig.window().cardStateRecord(MODULE_ME, 0))
        me->iCardState = 2;
    for (const ReportedTriple& r : std::vector<ReportedTriple>{{"", "REMOTE_PanelHTTPServerStated", ""},
                                                               {"", "REMOTE_PanelDiscovery", "start"},
                                                               {"10.0.0.5", "REMOTE_PanelDiscovered", "Studio,0,4,1,1,1"},
                                                               {"10.0.0.6", "REMOTE_PanelDiscovered", "Booth,0,1,-1,1,1"},
                                                               {"", "REMOTE_PanelDiscovery", "finished"}})
        rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    AuxSelectPopup* popup = rig.pageAs<SystemOtherAssignAuxScreen>()->auxPopup();
    if (!rig.pressToolBar(SystemOtherAssignAuxScreen::kAssign) || !PageRig::click(popup->sideButton(1)))
        return false;
    popup->selectRow(0, true);
    return true;
}
constexpr const char* kAssignReader =
    "10.0.0.5 — the panel selected; the aux highlighted still usable (mapped, its card up) and mapped to "
    "the output its row was loaded for";
QWidget* assignPopup(PageRig& rig) {
    return rig.pageAs<SystemOtherAssignAuxScreen>()->auxPopup();
}

// Map Buttons, Customs on bus 0, button 1 mapped and selected, registers 3 and 20 stored; the register picker with
// register 20 highlighted.
bool openRegisterPicker(PageRig& rig) {
    constexpr int kCustoms = 1, kMemory = 2;
    MemoryScreen::sMemInfo[3].available = true;
    MemoryScreen::sMemInfo[20].available = true;
    auto* page = rig.pageAs<SystemMapButtonScreen>();
    if (!PageRig::click(page->findChild<ToolBox*>()->buttons().value(kCustoms)))
        return false;
    emit page->busListKeypad()->acceptButtonClicked(QVariant(0));
    rig.report("0", "CB_MapButton", "0,1,7");
    if (!rig.selectRow(0, int(rig.tables().indexOf(page->table(SystemMapButtonScreen::CUSTOMS)))) ||
        !rig.pressButtonBar(kMemory))
        return false;
    page->memoryPopup()->selectRow(1, true);
    return true;
}
QWidget* registerPicker(PageRig& rig) {
    return rig.pageAs<SystemMapButtonScreen>()->memoryPopup();
}

// Screens: registers 5 (screens 0 and 2) and 9 stored; only screens 1 and 3 selected, then Mem Store.
const std::vector<ReportedTriple> kScreenRegisters = {
    {"All", "MEM_Info", "5,1,0,0,Five"}, {"All", "MEM_Info", "9,1,0,0,Nine"}, {"6", "MEM_Module", "5,0,2,0,0,0,2"}};
bool openStore(PageRig& rig) {
    constexpr int kStore = 1, kUnselectAll = 6;
    for (const ReportedTriple& r : kScreenRegisters)
        rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    auto* page = rig.pageAs<ScreensScreen>();
    bool ok = rig.pressToolBar(kUnselectAll);
    for (int screen : {1, 3})
        ok = ok && PageRig::click(page->view(2 * screen + 2)->button);
    return ok && rig.pressToolBar(kStore);
}
QWidget* storeKeypad(PageRig& rig) {
    return rig.pageAs<ScreensScreen>()->storeKeypad();
}
bool storeTwelve(PageRig& rig) {
    VirtualKeypad* keypad = rig.pageAs<ScreensScreen>()->storeKeypad();
    for (int key : {1, 2, int(VirtualKeypad::Enter)}) {
        bool clicked = false;
        for (TouchButton* b : keypad->gridButtons()) {
            if (b->tag().toInt() == key) {
                clicked = PageRig::click(b);
                break;
            }
        }
        if (!clicked)
            return false;
    }
    return true;
}
std::vector<SentTriple> storedOnScreens(std::initializer_list<int> previewAuxes) {
    std::vector<SentTriple> sends{sent("Mode", "MEM_Action", 1), sent("Num", "MEM_Action", 12),
                                  sent("6", "MEM_Active", "12,255,1,2")};
    for (int aux : previewAuxes) {
        sends.push_back(sent("6", "MEM_Active", QStringLiteral("12,%1,2,0").arg(aux)));
        sends.push_back(sent("6", "MEM_Active", QStringLiteral("12,%1,2,1").arg(aux - 1)));
    }
    sends.push_back(sent("Enter", "MEM_Action", 0));
    sends.push_back(sent("Mode", "MEM_Action", 0));
    return sends;
}

// User Preferences: Transition Display Brightness (row 3) reached by the hidden row knob, its keypad opened by the
// value button, 7 typed.
bool openBrightness(PageRig& rig) {
    auto* page = rig.pageAs<SystemUserScreen>();
    emit page->knobHandler()->knobValueChanged(0, QVariant(3));
    return PageRig::click(page->valueButton()) && PageRig::click(page->numericKeypad()->buttonById(7));
}
QWidget* userKeypad(PageRig& rig) {
    return rig.pageAs<SystemUserScreen>()->numericKeypad();
}
bool enterOnUserKeypad(PageRig& rig) {
    return PageRig::click(rig.pageAs<SystemUserScreen>()->numericKeypad()->buttonById(VirtualKeypad::Enter));
}

} // namespace

// What each control names as it opens, and what its reader compares.
constexpr const char* kStillsNameReader =
    "5|STL_StoreName — the store named is still the one the buffer shows, and it still holds a still";
constexpr const char* kUmdTextReader =
    "3|MVR_UMDText — the window is still in the layout and is the current row";
constexpr const char* kInputNameSlot5Reader =
    "2 5 2 1|Name — a slot selected, the same input device, and its name readable (its card runs)";
constexpr const char* kInputNameSlot2Reader =
    "1 2 5 1|Name — a slot selected, the same input device, and its name readable (its card runs)";
constexpr const char* kTallyRowReader = "1 — the tally row selected (`SystemTallySetupScreen::selectedItem`)";
constexpr const char* kMvrWindow1Reader =
    "1 — the current window (`SystemMVRSetupScreen::selectedItem`)";
constexpr const char* kMvrWindow6Reader =
    "6 — the current window (`SystemMVRSetupScreen::selectedItem`)";
constexpr const char* kRegisterPickerReader =
    "bus 0 button 0 — the button selected, and its mapping as the pop-up opened or as its own Apply sent "
    "(`selectedButtonMapping`)";
constexpr const char* kStoreKeypadReader =
    "4,8 — the preview screens selected (`ScreensScreen::selectedItem`)";
constexpr const char* kPreferenceRowReader =
    "3 — the preference row selected (`SystemUserScreen::selectedItem`)";
constexpr const char* kWidescreenPgmReader =
    "11 1|AUX_OutCardName — the same widescreen current, the same side, and a complete widescreen whose "
    "first output is still that slot and output on a running card";
constexpr const char* kWidescreenPvwReader =
    "11 1|AUX_OutCardPvwName — the same widescreen current, the same side, and a complete widescreen "
    "whose first output is still that slot and output on a running card";
constexpr const char* kDveNameReader =
    "6 10 1 1|DVE_Name — the same slot and channel selected, and its card available";
constexpr const char* kMemoryDescriptionReader =
    "7|MEM_Info — the selected register, the controller's mode store exactly when it was at opening, and "
    "outside a store the register exists";

std::vector<OpenedForRow> namedItemAndRowRows() {
    return {
        // Stills, Name, opened for store 6.
        {"Stills Menu", "Name keyboard, store 6", kStills, openStillsName, Change::Rename,
         {{"5", "STL_StoreName", "Intro"}}, nullptr, true, "Intro", {sent("5", "STL_StoreName", "Intro")},
         nullptr, nullptr, kStillsNameReader},
        {"Stills Menu", "Name keyboard, store 6", kStills, openStillsName, Change::Deletion,
         {{"5", "STL_StoreState", "0"}}, nullptr, false, "", {}, nullptr, nullptr, kStillsNameReader},
        {"Stills Menu", "Name keyboard, store 6", kStills, openStillsName, Change::Selection,
         {{"0", "STL_RecallSrcs", "9"}}, nullptr, false, "", {}, nullptr, nullptr, kStillsNameReader},
        // Multiviewer set-up, UMD text, opened for window 3.
        {"System Menu > Multiviewer", "UMD text keyboard, window 3", kMultiviewer, openUMDText, Change::Rename,
         {{"3", "MVR_UMDText", "STUDIO"}}, nullptr, true, "STUDIO", {sent("3", "MVR_UMDText", "STUDIO")},
         nullptr, nullptr, kUmdTextReader},
        {"System Menu > Multiviewer", "UMD text keyboard, window 3", kMultiviewer, openUMDText, Change::Selection,
         {}, [](PageRig& rig) { return rig.selectRow(3); }, false, "", {},
         nullptr, nullptr, kUmdTextReader},
        {"System Menu > Multiviewer", "UMD text keyboard, window 3", kMultiviewer, openUMDText, Change::Selection,
         {{"", "MVR_Layout", "3"}}, nullptr, false, "", {}, nullptr, nullptr, kUmdTextReader},
        // Input Setup, Name, opened for slot 5's input 2 and slot 2's input 5.
        {"System Menu > Input", "Name keyboard, slot 5 input 2", kInputs, then(touchInput(5, 3), pressInputName),
         Change::Rename, {{"2 5 2 1", "Name", "STAGE"}}, nullptr, true, "STAG", {sent("2 5 2 1", "Name", "STAG")},
         nullptr, nullptr, kInputNameSlot5Reader},
        {"System Menu > Input", "Name keyboard, slot 2 input 5", kInputs, then(touchInput(2, 4), pressInputName),
         Change::Deletion, {{"", "ST_NICCard", "1 3 0 2"}}, nullptr, false, "", {},
         nullptr, nullptr, kInputNameSlot2Reader},
        {"System Menu > Input", "Name keyboard, slot 2 input 5", kInputs, then(touchInput(2, 4), pressInputName),
         Change::Selection, {}, touchInput(1, 0), false, "", {}, nullptr, nullptr, kInputNameSlot2Reader},
        // Tally closure set-up, the lists opened for tally 1.
        {"System Menu > Tally Closure Setup", "Select Color list, tally 1", {}, pressToolBar(kTallyColorButton),
         Change::Selection, {}, knobStep(0, 1), false, "", {}, toolBarList(kTallyColorButton),
         nullptr, kTallyRowReader},
        {"System Menu > Tally Closure Setup", "Select Color list, tally 1 (the column knob leaves the row)", {},
         pressToolBar(kTallyColorButton), Change::Selection, {}, knobStep(1, 1), true, "",
         {sent("1", "Tally_SetGroup", 2)}, toolBarList(kTallyColorButton), pickFromList(kTallyColorButton, 2),
         kTallyRowReader},
        {"System Menu > Tally Closure Setup", "Select Input pop-up, tally 1", {}, pressToolBar(kTallyInputButton),
         Change::Selection, {}, touchRow(1), false, "", {}, tallyInputPopup, nullptr, kTallyRowReader},
        // Multiviewer set-up, the lists and Assign Source opened for window 1 or 6.
        {"System Menu > Multiviewer", "UMD Color list, window 1", kLayoutOne,
         onWindow(1, pressToolBar(SystemMVRSetupScreen::kUMDColorButton)), Change::Selection, {}, knobStep(0, 1),
         false, "", {}, toolBarList(SystemMVRSetupScreen::kUMDColorButton),
         nullptr, kMvrWindow1Reader},
        {"System Menu > Multiviewer", "Mode list, window 1", kLayoutOne,
         onWindow(1, pressToolBar(SystemMVRSetupScreen::kModeButton)), Change::Selection, {}, knobStep(0, 1), false,
         "", {}, toolBarList(SystemMVRSetupScreen::kModeButton), nullptr, kMvrWindow1Reader},
        {"System Menu > Multiviewer", "UMD Color list, window 6", kLayoutOne,
         onWindow(6, pressToolBar(SystemMVRSetupScreen::kUMDColorButton)), Change::Selection,
         {{"", "MVR_Layout", "3"}}, nullptr, false, "", {}, toolBarList(SystemMVRSetupScreen::kUMDColorButton),
         nullptr, kMvrWindow6Reader},
        {"System Menu > Multiviewer", "UMD Color list, window 6", kLayoutOne,
         onWindow(6, pressToolBar(SystemMVRSetupScreen::kUMDColorButton)), Change::Deletion,
         {{"", "MVR_Layout", "4"}}, nullptr, false, "", {}, toolBarList(SystemMVRSetupScreen::kUMDColorButton),
         nullptr, kMvrWindow6Reader},
        {"System Menu > Multiviewer", "UMD Color list, window 6 (another window's colour reported)", kLayoutOne,
         onWindow(6, pressToolBar(SystemMVRSetupScreen::kUMDColorButton)), Change::Rename,
         {{"2", "MVR_UMDBackground", "3"}}, nullptr, true, "", {sent("6", "MVR_UMDBackground", 6)},
         toolBarList(SystemMVRSetupScreen::kUMDColorButton), pickFromList(SystemMVRSetupScreen::kUMDColorButton, 2),
         kMvrWindow6Reader},
        {"System Menu > Multiviewer", "Assign Source pop-up, window 6", kLayoutOne,
         onWindow(6, pressToolBar(SystemMVRSetupScreen::kAssignSourceButton)), Change::Selection,
         {{"", "MVR_Layout", "3"}}, nullptr, false, "", {}, mvrSourcePopUp,
         nullptr, kMvrWindow6Reader},
        {"System Menu > Multiviewer", "Assign Source pop-up, window 6", kLayoutOne,
         onWindow(6, pressToolBar(SystemMVRSetupScreen::kAssignSourceButton)), Change::Deletion,
         {{"", "MVR_Layout", "4"}}, nullptr, false, "", {}, mvrSourcePopUp,
         nullptr, kMvrWindow6Reader},
        {"System Menu > Multiviewer", "Assign Source pop-up, window 6 (another window's source reported)", kLayoutOne,
         onWindow(6, pressToolBar(SystemMVRSetupScreen::kAssignSourceButton)), Change::Rename,
         {{"2", "MVR_Source", "1 32 14 1 0"}}, nullptr, true, "", {sent("6", "MVR_Source", "1 32 14 1 0")},
         mvrSourcePopUp, assignStill, kMvrWindow6Reader},
        // Assign Remote Panels, Assign opened for the panel Studio with aux 5 highlighted.
        {"System Menu > Other Setup > Assign Remote Panels", "Assign pop-up, Studio, aux 5", {}, openAssign,
         Change::Deletion, {{"", "AUX_OutMap", "5|0|0|31|0|"}}, nullptr, false, "", {}, assignPopup, nullptr,
         kAssignReader},
        {"System Menu > Other Setup > Assign Remote Panels", "Assign pop-up, Studio, aux 5", {}, openAssign,
         Change::Selection, {}, touchRow(1), false, "", {}, assignPopup, nullptr, kAssignReader},
        // Aux 5 mapped to the M/E card's second output by another client: the row was loaded for the first.
        {"System Menu > Other Setup > Assign Remote Panels", "Assign pop-up, Studio, aux 5 (mapped to another output)",
         {}, openAssign, Change::Rename, {{"", "AUX_OutMap", "5|1|8|0|1|"}}, nullptr, false, "", {}, assignPopup,
         nullptr, kAssignReader},
        {"System Menu > Other Setup > Assign Remote Panels",
         "Assign pop-up, Studio, aux 5 (aux 3 mapped to the M/E card's second output)", {}, openAssign, Change::Rename,
         {{"", "AUX_OutMap", "3|1|8|0|1|"}}, nullptr, true, "", {sent("10.0.0.5", "REMOTE_PanelAssigned", "0 5")},
         assignPopup, [](PageRig& rig) { return applyOn(rig.pageAs<SystemOtherAssignAuxScreen>()->auxPopup()); },
         kAssignReader},
        {"System Menu > Other Setup > Assign Remote Panels", "Assign pop-up, Studio, aux 5 (Booth's status reported)",
         {}, openAssign, Change::Rename, {{"10.0.0.6", "REMOTE_PanelStatus", "1"}}, nullptr, true, "",
         {sent("10.0.0.5", "REMOTE_PanelAssigned", "0 5")}, assignPopup,
         [](PageRig& rig) { return applyOn(rig.pageAs<SystemOtherAssignAuxScreen>()->auxPopup()); },
         kAssignReader},
        // Map Buttons, the register picker opened for custom button 1 with register 20 highlighted.
        {"System Menu > Map Buttons", "register picker, button 1, register 20", {}, openRegisterPicker,
         Change::Deletion, {{"All", "MEM_Info", "20,0,0,0,"}}, nullptr, false, "", {}, registerPicker,
         nullptr, kRegisterPickerReader},
        {"System Menu > Map Buttons", "register picker, button 1, register 20 (register 9 stored)", {},
         openRegisterPicker, Change::Rename, {{"All", "MEM_Info", "9,1,0,0,Nine"}}, nullptr, true, "",
         {sent("0", "CB_MapButton", "0,2,20")}, registerPicker,
         [](PageRig& rig) { return applyOn(rig.pageAs<SystemMapButtonScreen>()->memoryPopup()); },
         kRegisterPickerReader},
        // Screens, Mem Store opened for screens 1 and 3.
        {"Screens Menu", "Mem Store keypad, screens 1 and 3", {}, openStore, Change::Selection,
         {{"Recall", "MEM_Info", "5"}}, nullptr, false, "", {}, storeKeypad, nullptr, kStoreKeypadReader},
        {"Screens Menu", "Mem Store keypad, screens 1 and 3 (register 9 stored)", {}, openStore,
         Change::Rename, {{"All", "MEM_Info", "9,1,0,0,Nine"}}, nullptr, true, "", storedOnScreens({3, 7}),
         storeKeypad, storeTwelve, kStoreKeypadReader},
        // User Preferences, the number keypad opened for Transition Display Brightness.
        {"System Menu > User Preferences", "number keypad, Transition Display Brightness", {}, openBrightness,
         Change::Selection, {}, touchRow(12), false, "", {}, userKeypad, nullptr, kPreferenceRowReader},
        {"System Menu > User Preferences", "number keypad, Transition Display Brightness (the row knob turned)", {},
         openBrightness, Change::Selection, {}, knobStep(0, 5), true, "", {sent("3", "USR_SetPrefProperty", "7")},
         userKeypad, enterOnUserKeypad, kPreferenceRowReader},
        // The keyboards of named items (not lists).
        {"System Menu > Out Setup", "Out Name keyboard, M/E output 1", kOutSetupNamed, openOutName, Change::Rename,
         {{"0 8 1", "AUX_OutCardName", "STAGE"}}, nullptr, true, "STAGE", {sent("0 8 1 1", "AUX_OutCardName", "STAGE")},
         nullptr, nullptr, kOutProgrammeReader},
        {"System Menu > Out Setup", "Out Name keyboard, M/E output 1", kOutSetupNamed, openOutName, Change::Selection,
         {}, [](PageRig& rig) { return rig.selectRow(1); }, false, "", {}, nullptr, nullptr, kOutProgrammeReader},
        // The same keyboard names one side of its output: the other side selected, or its side no longer named.
        {"System Menu > Out Setup", "Out Name keyboard, M/E output 1 programme side", kOutSetupSides, openOutName,
         Change::Selection, {}, knobStep(kOutSideKnob, 1), false, "", {}, nullptr, nullptr, kOutProgrammeReader},
        {"System Menu > Out Setup", "Out Name keyboard, M/E output 1 preview side", kOutSetupSides, openOutPreviewName,
         Change::Selection, {}, knobStep(kOutSideKnob, -1), false, "", {}, nullptr, nullptr, kOutPreviewReader},
        {"System Menu > Out Setup", "Out Name keyboard, M/E output 1 preview side (no preview any more)",
         kOutSetupSides, openOutPreviewName, Change::Deletion, {{"0 8 1", "AUX_OutMixerType", "0"}}, nullptr, false, "",
         {}, nullptr, nullptr, kOutPreviewReader},
        {"System Menu > Out Setup", "Out Name keyboard, M/E output 1 preview side", kOutSetupSides, openOutPreviewName,
         Change::Rename, {{"0 8 1", "AUX_OutCardPvwName", "V2"}}, nullptr, true, "V2",
         {sent("0 8 1 1", "AUX_OutCardPvwName", "V2")}, nullptr, nullptr, kOutPreviewReader},
        {"System Menu > Out Setup", "Out Name keyboard, M/E output 1 programme side (the preview renamed)",
         kOutSetupSides, openOutName, Change::Rename, {{"0 8 1", "AUX_OutCardPvwName", "V2"}}, nullptr, true, "P1",
         {sent("0 8 1 1", "AUX_OutCardName", "P1")}, nullptr, nullptr, kOutProgrammeReader},
        // Row 2's preview column names output 1 in a Mixer pair, output 2 otherwise: a change of pairing makes the
        // same column name another output, and the keyboard goes.
        {"System Menu > Out Setup", "Out Name keyboard, M/E row 2 preview side (output 1's, a Mixer pair)",
         kOutSetupMixerPair, openRow2PreviewName, Change::Rename, {{"0 8 1", "AUX_OutCardPvwName", "V1B"}}, nullptr,
         true, "V1B", {sent("0 8 1 1", "AUX_OutCardPvwName", "V1B")}, nullptr, nullptr,
         kOutRow2PreviewOfOutput1Reader},
        {"System Menu > Out Setup", "Out Name keyboard, M/E row 2 preview side (the pair made Pgm/Pvw)",
         kOutSetupMixerPair, openRow2PreviewName, Change::Deletion,
         {{"0 8 1", "AUX_OutMixerType", "3"}, {"0 8 2", "AUX_OutMixerType", "3"}}, nullptr, false, "", {}, nullptr,
         nullptr, kOutRow2PreviewOfOutput1Reader},
        {"System Menu > Out Setup", "Out Name keyboard, M/E row 2 preview side (two Pgm/Pvw made a Mixer pair)",
         kOutSetupPgmPvwPair, openRow2PreviewName, Change::Deletion,
         {{"0 8 1", "AUX_OutMixerType", "1"}, {"0 8 2", "AUX_OutMixerType", "1"}}, nullptr, false, "", {}, nullptr,
         nullptr, kOutRow2PreviewReader},
        {"System Menu > Widescreen Setup", "Name keyboard, widescreen 0 programme side", kWidescreenNamed,
         openWidescreenName(SystemWidescreenSetupScreen::ColPgmName), Change::Rename,
         {{"3 11 1", "AUX_OutCardName", "STAGE"}}, nullptr, true, "STAGE",
         {sent("3 11 1 1", "AUX_OutCardName", "STAGE")}, nullptr, nullptr, kWidescreenPgmReader},
        {"System Menu > Widescreen Setup", "Name keyboard, widescreen 0 preview side", kWidescreenNamed,
         openWidescreenName(SystemWidescreenSetupScreen::ColPvwName), Change::Rename,
         {{"3 11 1", "AUX_OutCardPvwName", "STAGEPV"}}, nullptr, true, "STAGEPV",
         {sent("3 11 1 1", "AUX_OutCardPvwName", "STAGEPV")}, nullptr, nullptr, kWidescreenPvwReader},
        {"System Menu > DVE Assign", "channel Name keyboard, slot 10 channel 1", kDveSetupNamed,
         then(pressDveSetupName, touchDveChannel(10, 1)), Change::Rename, {{"6 10 1 1", "DVE_Name", "Cube"}}, nullptr,
         true, "Cube", {sent("6 10 1 1", "DVE_Name", "Cube")}, nullptr, nullptr, kDveNameReader},
        {"System Menu > DVE Assign", "channel Name keyboard, slot 10 channel 1", kDveSetupNamed,
         then(pressDveSetupName, touchDveChannel(10, 1)), Change::Deletion, {{"", "ST_DVECard", "1 3 0 2"}}, nullptr,
         false, "", {}, nullptr, nullptr, kDveNameReader},
        {"Memory Menu", "Description keyboard, register 7", kMemoryNamed, openMemoryDescription, Change::Rename,
         {{"Description", "MEM_Info", "7,FromRemote"}}, nullptr, true, "FromRemote",
         {sent("Description", "MEM_Info", "7,FromRemote")}, nullptr, nullptr, kMemoryDescriptionReader},
        {"Memory Menu", "Description keyboard, register 7", kMemoryNamed, openMemoryDescription, Change::Selection,
         {{"Num", "MEM_Action", "8"}}, nullptr, false, "", {}, nullptr, nullptr, kMemoryDescriptionReader},
        {"Screens Menu", "Mem Store description keyboard, register 12", kScreensStored, openScreensStore, Change::Rename,
         {{"Description", "MEM_Info", "12,FromRemote"}}, nullptr, true, "FromRemote",
         {sent("Description", "MEM_Info", "12,FromRemote")}, nullptr, nullptr, kScreensDescriptionReader},
        // It names register 12 outside a store: once the panel's STR arms one, the controller would give the
        // description to the register being stored. A recall armed leaves it to register 12.
        {"Screens Menu", "Mem Store description keyboard, register 12 (a store armed from the panel)", kScreensStored,
         openScreensStore, Change::Selection, {{"Mode", "MEM_Action", "1"}}, nullptr, false, "", {}, nullptr, nullptr,
         kScreensDescriptionReader},
        {"Screens Menu", "Mem Store description keyboard, register 12 (a store armed and ended)", kScreensStored,
         openScreensStore, Change::Selection, {{"Mode", "MEM_Action", "1"}, {"Mode", "MEM_Action", "0"}}, nullptr,
         false, "", {}, nullptr, nullptr, kScreensDescriptionReader},
        {"Screens Menu", "Mem Store description keyboard, register 12 (a recall armed from the panel)", kScreensStored,
         openScreensStore, Change::Selection, {{"Mode", "MEM_Action", "2"}}, nullptr, true, "Old",
         {sent("Description", "MEM_Info", "12,Old")}, nullptr, nullptr, kScreensDescriptionReader},
        // A key that changes nothing in the text (the blank key, a key refused) leaves it untyped: a rename is still
        // followed, and Enter does not name the item back.
        {"Stills Menu", "Name keyboard, store 6 (the blank key touched)", kStills,
         then(openStillsName, [](PageRig&) { return keyboard_typing::clickBlankKey(); }), Change::Rename,
         {{"5", "STL_StoreName", "Intro"}}, nullptr, true, "Intro", {sent("5", "STL_StoreName", "Intro")}, nullptr, nullptr, kStillsNameReader},
        {"System Menu > Multiviewer", "UMD text keyboard, window 3 (the blank key touched)", kMultiviewer,
         then(openUMDText, [](PageRig&) { return keyboard_typing::clickBlankKey(); }), Change::Rename,
         {{"3", "MVR_UMDText", "STUDIO"}}, nullptr, true, "STUDIO", {sent("3", "MVR_UMDText", "STUDIO")}, nullptr, nullptr, kUmdTextReader},
        {"Memory Menu", "Description keyboard, register 7 (the blank key touched)", kMemoryNamed,
         then(openMemoryDescription, [](PageRig&) { return keyboard_typing::clickBlankKey(); }), Change::Rename,
         {{"Description", "MEM_Info", "7,FromRemote"}}, nullptr, true, "FromRemote",
         {sent("Description", "MEM_Info", "7,FromRemote")}, nullptr, nullptr,
         kMemoryDescriptionReader},
        {"System Menu > Input", "Name keyboard, slot 5 input 2 (a capital of two letters past the limit refused)",
         kInputs,
         then(then(touchInput(5, 3), pressInputName),
              [](PageRig&) {
                  keyboard_typing::typeKeys(QString::fromUtf8("\u00DF"));
                  return VirtualKeyboard::instance()->text() == QLatin1String("VTR");
              }),
         // The entry is full, so the blank is not taken: Enter on the name as it reads changed nothing.
         Change::Rename, {{"2 5 2 1", "Name", "DESK"}}, nullptr, true, "DESK", {}, nullptr, nullptr,
         kInputNameSlot5Reader},
    };
}

} // namespace opened_for

namespace {

using opened_for::Change;
using opened_for::OpenedForRow;

const char* changeName(Change change) {
    switch (change) {
    case Change::Rename:
        return "rename";
    case Change::Deletion:
        return "deletion";
    case Change::Selection:
        return "selection change";
    }
    return "";
}

// What the pages read outside the rig (registers, custom bus names), fresh for each row.
class OpenedForWorld {
public:
    OpenedForWorld() { clearRegisters(); }
    ~OpenedForWorld() {
        SetGuiCustomMaps(nullptr);
        clearRegisters();
    }
    OpenedForWorld(const OpenedForWorld&) = delete;
    OpenedForWorld& operator=(const OpenedForWorld&) = delete;

private:
    static void clearRegisters() {
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
    }
};

std::vector<OpenedForRow> everyRow() {
    std::vector<OpenedForRow> all;
    for (auto area : {opened_for::namedItemAndRowRows, opened_for::effectsRows, opened_for::mixRows,
                      opened_for::ioRows, opened_for::setupRows, opened_for::knobKeypadRows}) {
        std::vector<OpenedForRow> rows = area();
        all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    return all;
}

TEST(OpenedFor, everyControlFollowsItsItemAndNeverSendsToAnother) {
    for (const OpenedForRow& row : everyRow()) {
        SCOPED_TRACE(std::string(row.page) + ", " + row.control + ", " + changeName(row.change));
        OpenedForWorld world;
        PageRig rig;
        for (const ReportedTriple& r : row.before)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromUtf8(r.value));
        ASSERT_NE(rig.showPage(QString::fromLatin1(row.page)), nullptr);
        ASSERT_TRUE(row.open(rig));
        // Watched while it closes: a closed keypad or list may be deleted with what opened it.
        QPointer<QWidget> control = row.popUp ? row.popUp(rig) : VirtualKeyboard::instance();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        if (row.reader != nullptr) {
            const auto* touch = qobject_cast<const TouchControl*>(control.data());
            ASSERT_NE(touch, nullptr);
            EXPECT_EQ(touch->openedFor().item(), QString::fromUtf8(row.reader).section(QStringLiteral(" — "), 0, 0));
        }
        for (const ReportedTriple& r : row.reported)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromUtf8(r.value));
        if (row.act) {
            ASSERT_TRUE(row.act(rig));
        }
        rig.takeSent();
        EXPECT_EQ(control != nullptr && control->isVisible(), row.stays);
        // What Enter sends. An Enter on the name as it reads now changed nothing and sends nothing, so a blank is
        // typed after it first where the entry has room for one: a change, and Enter sends the name, trimmed, to the
        // item the keyboard was opened for.
        if (row.stays && row.answer) {
            EXPECT_TRUE(row.answer(rig));
        } else if (row.stays) {
            EXPECT_EQ(VirtualKeyboard::instance()->text(), QString::fromUtf8(row.shows));
            keyboard_typing::typeKeys(QStringLiteral(" "));
            ASSERT_TRUE(keyboard_typing::clickEnter());
        }
        EXPECT_EQ(rig.takeSent(), row.sends);
        VirtualKeyboard::instance()->hide();
    }
}

} // namespace
