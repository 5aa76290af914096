// Every control a page opens for one item, as the operator and the frame meet it: the control is opened on its page,
// the item is renamed, removed or left by the selection as the frame, another client or the operator does it, then
// Enter (or the control's own answer) is pressed, and what is sent is checked. One row per control and change; a new
// control adds its rows here.
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/DVE.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/setup/SystemDVESetupScreen.h"
#include "gui/menus/stills/StillsScreen.h"
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"

#include "support/KeyboardTyping.h"
#include "support/PageRig.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <vector>

namespace {

using Open = std::function<bool(PageRig&)>;

// What the control does when its item changes elsewhere.
enum class Change { Rename, Deletion, Selection };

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

struct OpenedForRow {
    const char* page;    // the menu title
    const char* control; // and what it was opened for
    std::vector<ReportedTriple> before;
    Open open;
    Change change;
    // The change as the frame, another client or the panel reports it; or, when `act` is set, as the operator makes it.
    std::vector<ReportedTriple> reported;
    Open act;
    // After the change: whether the control is still up, the text it shows then, and what Enter sends.
    bool stays;
    const char* shows;
    std::vector<SentTriple> sends;
};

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

Open then(Open first, Open second) {
    return [first, second](PageRig& rig) { return first(rig) && second(rig); };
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

const std::vector<OpenedForRow>& rows() {
    static const std::vector<OpenedForRow> table = {
        // Stills, Name, opened for store 6.
        {"Stills Menu", "Name keyboard, store 6", kStills, openStillsName, Change::Rename,
         {{"5", "STL_StoreName", "Intro"}}, nullptr, true, "Intro", {sent("5", "STL_StoreName", "Intro")}},
        {"Stills Menu", "Name keyboard, store 6", kStills, openStillsName, Change::Deletion,
         {{"5", "STL_StoreState", "0"}}, nullptr, false, "", {}},
        {"Stills Menu", "Name keyboard, store 6", kStills, openStillsName, Change::Selection,
         {{"0", "STL_RecallSrcs", "9"}}, nullptr, false, "", {}},
        // Multiviewer set-up, UMD text, opened for window 3.
        {"System Menu > Multiviewer", "UMD text keyboard, window 3", kMultiviewer, openUMDText, Change::Rename,
         {{"3", "MVR_UMDText", "STUDIO"}}, nullptr, true, "STUDIO", {sent("3", "MVR_UMDText", "STUDIO")}},
        {"System Menu > Multiviewer", "UMD text keyboard, window 3", kMultiviewer, openUMDText, Change::Selection,
         {}, [](PageRig& rig) { return rig.selectRow(3); }, false, "", {}},
        {"System Menu > Multiviewer", "UMD text keyboard, window 3", kMultiviewer, openUMDText, Change::Selection,
         {{"", "MVR_Layout", "3"}}, nullptr, false, "", {}},
        // Input Setup, Name, opened for slot 5's input 2 and slot 2's input 5.
        {"System Menu > Input", "Name keyboard, slot 5 input 2", kInputs, then(touchInput(5, 3), pressInputName),
         Change::Rename, {{"2 5 2 1", "Name", "STAGE"}}, nullptr, true, "STAGE", {sent("2 5 2 1", "Name", "STAGE")}},
        {"System Menu > Input", "Name keyboard, slot 2 input 5", kInputs, then(touchInput(2, 4), pressInputName),
         Change::Deletion, {{"", "ST_NICCard", "1 3 0 2"}}, nullptr, false, "", {}},
        {"System Menu > Input", "Name keyboard, slot 2 input 5", kInputs, then(touchInput(2, 4), pressInputName),
         Change::Selection, {}, touchInput(1, 0), false, "", {}},
        // The keyboards of named items (not lists).
        {"System Menu > Out Setup", "Out Name keyboard, M/E output 1", kOutSetupNamed, openOutName, Change::Rename,
         {{"0 8 1", "AUX_OutCardName", "STAGE"}}, nullptr, true, "STAGE", {sent("0 8 1 1", "AUX_OutCardName", "STAGE")}},
        {"System Menu > Out Setup", "Out Name keyboard, M/E output 1", kOutSetupNamed, openOutName, Change::Selection,
         {}, [](PageRig& rig) { return rig.selectRow(1); }, false, "", {}},
        {"System Menu > Widescreen Setup", "Name keyboard, widescreen 0 programme side", kWidescreenNamed,
         openWidescreenName(SystemWidescreenSetupScreen::ColPgmName), Change::Rename,
         {{"3 11 1", "AUX_OutCardName", "STAGE"}}, nullptr, true, "STAGE",
         {sent("3 11 1 1", "AUX_OutCardName", "STAGE")}},
        {"System Menu > Widescreen Setup", "Name keyboard, widescreen 0 preview side", kWidescreenNamed,
         openWidescreenName(SystemWidescreenSetupScreen::ColPvwName), Change::Rename,
         {{"3 11 1", "AUX_OutCardPvwName", "STAGEPV"}}, nullptr, true, "STAGEPV",
         {sent("3 11 1 1", "AUX_OutCardPvwName", "STAGEPV")}},
        {"System Menu > DVE Assign", "channel Name keyboard, slot 10 channel 1", kDveSetupNamed,
         then(pressDveSetupName, touchDveChannel(10, 1)), Change::Rename, {{"6 10 1 1", "DVE_Name", "Cube"}}, nullptr,
         true, "Cube", {sent("6 10 1 1", "DVE_Name", "Cube")}},
        {"System Menu > DVE Assign", "channel Name keyboard, slot 10 channel 1", kDveSetupNamed,
         then(pressDveSetupName, touchDveChannel(10, 1)), Change::Deletion, {{"", "ST_DVECard", "1 3 0 2"}}, nullptr,
         false, "", {}},
        {"Memory Menu", "Description keyboard, register 7", kMemoryNamed, openMemoryDescription, Change::Rename,
         {{"Description", "MEM_Info", "7,FromRemote"}}, nullptr, true, "FromRemote",
         {sent("Description", "MEM_Info", "7,FromRemote")}},
        {"Memory Menu", "Description keyboard, register 7", kMemoryNamed, openMemoryDescription, Change::Selection,
         {{"Num", "MEM_Action", "8"}}, nullptr, false, "", {}},
        {"Screens Menu", "Mem Store description keyboard, register 12", kScreensStored, openScreensStore, Change::Rename,
         {{"Description", "MEM_Info", "12,FromRemote"}}, nullptr, true, "FromRemote",
         {sent("Description", "MEM_Info", "12,FromRemote")}},
    };
    return table;
}

TEST(OpenedFor, everyControlFollowsItsItemAndNeverSendsToAnother) {
    for (const OpenedForRow& row : rows()) {
        SCOPED_TRACE(std::string(row.page) + ", " + row.control + ", " + changeName(row.change));
        PageRig rig;
        for (const ReportedTriple& r : row.before)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromUtf8(r.value));
        ASSERT_NE(rig.showPage(QString::fromLatin1(row.page)), nullptr);
        ASSERT_TRUE(row.open(rig));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        ASSERT_TRUE(keyboard->isVisible());
        for (const ReportedTriple& r : row.reported)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromUtf8(r.value));
        if (row.act) {
            ASSERT_TRUE(row.act(rig));
        }
        rig.takeSent();
        EXPECT_EQ(keyboard->isVisible(), row.stays);
        if (row.stays) {
            EXPECT_EQ(keyboard->text(), QString::fromUtf8(row.shows));
            ASSERT_TRUE(keyboard_typing::clickEnter());
        }
        EXPECT_EQ(rig.takeSent(), row.sends);
        keyboard->hide();
    }
}

} // namespace
