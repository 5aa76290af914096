// Every list pop-up of the program whose list the frame can rebuild while it is open, in one table: the operator
// picks an entry, a report renames another entry (the rows re-sort), takes entries away or lists them afresh, and
// Apply sends the entry picked, or nothing once it has gone.
//
// The other list and table pickers are n/a: their shown list is never rebuilt while they are open.
//   page                          pop-up                          why n/a
//   Map Buttons, Customs          Trans / System function lists   fixed function names
//   Map Buttons, Customs          Bus/List, Copy From keypads     one row per bus by bus number; a rename rewrites
//                                                                 the row's text in place and no row moves
//   Map Buttons, User Def Aux     Copy From (user lists)          one row per list by list number, as above
//   Other Setup > Assign Remote   Assign (aux / custom bus)       filled when opened; the aux highlighted going
//     Panels                                                      closes it
//   Screens                       Mem Recall list                 one row per register by number; a register gone is
//                                                                 hidden and recalls nothing
//   Memory                        keyboard shortcut list          fixed shortcuts
//   Widescreen Setup              aux position picker             fixed positions
//   Aux Setup                     Map to Menu list                fixed positions
//   Input, Output, Aux Setup,     format lists                    filled when opened (the output and aux set-up
//     Aux converter, Multiviewer                                  lists once, when the page is made)
//     Output Setup
//   Aux converter                 Copy Settings list              filled when opened; a rename rewrites the row's
//                                                                 text in place
//   DVE Border, Wipes             type lists                      fixed members of an enumeration
//   Communications Setup          discovered controllers          rows only appended, below the others
#include "gui/controls/AuxSourceSelectPopup.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/PopUpInputSelect.h"
#include "gui/controls/PopUpMVRSourceSelect.h"
#include "gui/controls/PopUpMapSelect.h"
#include "gui/controls/StillStoreCaptureSourceSelectPopup.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/auxmenu/AuxScreen.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/memory/MemorySelectPopup.h"
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"
#include "gui/menus/setup/SystemTallySetupScreen.h"
#include "gui/menus/stills/StillsScreen.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "AuxPageInPlace.h"
#include "support/PageRig.h"
#include "support/ReportedFormat.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <string>
#include <vector>

namespace list_pick_follows_entry {

using Open = std::function<bool(PageRig&)>;
using PopUp = std::function<VirtualTableKeypad*(PageRig&)>;

// A value "FMT:name" stands for the frame's text of that format.
void feed(PageRig& rig, const std::vector<ReportedTriple>& reports) {
    for (const ReportedTriple& r : reports) {
        const QString value = QString::fromUtf8(r.value);
        rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                   value.startsWith(QLatin1String("FMT:")) ? reportedFormatText(value.mid(4).toLatin1().constData())
                                                           : value);
    }
}

// Universal input cards in slots 3 and 5, their inputs unnamed: "UIC  1" to "UIC  4".
const std::vector<ReportedTriple> kInputCards = {
    {"", "ST_Slot", "3 2 2"}, {"", "ST_UICCard", "0 2 0 0"}, {"", "ST_Slot", "5 2 2"}, {"", "ST_UICCard", "2 2 0 0"}};
// The rebuilds of the input list under "UIC  2" (slot 3, input 2) or "UIC  4" (slot 5, input 2, which becomes
// "UIC  2" when the first card goes).
const std::vector<ReportedTriple> kOtherInputRenamed = {{"2 3 1 1", "Name", "ZZZ"}};
const std::vector<ReportedTriple> kPickedInputRenamed = {{"2 3 2 1", "Name", "AAA"}};
const std::vector<ReportedTriple> kFirstCardGone = {{"", "ST_UICCard", "0 0 0 0"}};

// Aux Menu (built in place of the page shown first), aux 3 selected, Assign Source.
bool openAuxAssign(PageRig& rig) {
    if (showAuxPageInPlace(rig) == nullptr)
        return false;
    feed(rig, {{"", "AUX_OutMap", "3|1|8|0|1|Gfx"}, {"", "AUX_OutMultipleSelectMode", "0"}, {"3", "AUX_OutSel", ""}});
    return rig.pressToolBar(1);
}

SystemMapButtonScreen* mapPage(PageRig& rig) {
    return rig.pageAs<SystemMapButtonScreen>();
}
bool mapSubMenu(PageRig& rig, int index) {
    SystemMapButtonScreen* page = mapPage(rig);
    return page != nullptr && PageRig::click(page->findChild<ToolBox*>()->buttons().value(index));
}
bool touchMapRow(PageRig& rig, SystemMapButtonScreen::eMapToolbarShown shown, int row) {
    return rig.selectRow(row, int(rig.tables().indexOf(mapPage(rig)->table(shown))));
}
// Map Buttons, Inputs: panel button 2 selected, then Map.
bool openMapInput(PageRig& rig) {
    constexpr int kMap = 3;
    return touchMapRow(rig, SystemMapButtonScreen::INPUTS, 1) && rig.pressToolBar(kMap);
}
// Map Buttons, User Def Aux on list 1, button 4 selected, then Assign Source.
bool openMapAuxSource(PageRig& rig) {
    constexpr int kAssignSource = 4;
    return mapSubMenu(rig, SystemMapButtonScreen::USER_DEF_AUX) &&
           touchMapRow(rig, SystemMapButtonScreen::USER_DEF_AUX, 3) && rig.pressButtonBar(kAssignSource);
}
// Map Buttons, Customs on bus 0, button 1 mapped and selected, registers 10 and 20 stored, then Map Memory.
bool openRegisterPicker(PageRig& rig) {
    constexpr int kCustoms = 1, kBusList = 0, kMapMemory = 2;
    feed(rig, {{"All", "MEM_Info", "10,1,0,0,Ten"}, {"All", "MEM_Info", "20,1,0,0,Twenty"}});
    SystemMapButtonScreen* page = mapPage(rig);
    VirtualTableKeypad* buses = page->busListKeypad();
    if (!mapSubMenu(rig, kCustoms) || !rig.pressToolBar(kBusList) || !buses->isVisible())
        return false;
    buses->selectRow(0, true);
    if (!PageRig::click(buses->button(VirtualTableKeypad::ApplyButton)))
        return false;
    rig.report("0", "CB_MapButton", "0,1,7");
    return touchMapRow(rig, SystemMapButtonScreen::CUSTOMS, 0) && rig.pressButtonBar(kMapMemory);
}

// Aux outputs 1 and 2 of the M/E card (slot 8) mapped to auxes 3 and 4, named "Alpha" and "Beta".
void mapMEAuxes(PageRig& rig) {
    if (CardStateInfo* me = rig.window().cardStateRecord(MODULE_ME, 0))
        me->iCardState = 2;
    feed(rig, {{"", "AUX_OutMap", "3|1|8|0|0|"},
               {"", "AUX_OutMap", "4|1|8|0|1|"},
               {"0 8 1", "AUX_OutCardName", "Alpha"},
               {"0 8 2", "AUX_OutCardName", "Beta"}});
}

// Multiviewer, layout 1, window 6 selected, Assign Source; `list` the side button of the list to pick from.
Open openMvrSource(int list) {
    return [list](PageRig& rig) {
        feed(rig, {{"", "MVR_Layout", "1"}});
        auto* page = rig.pageAs<SystemMVRSetupScreen>();
        return rig.selectRow(5) && rig.pressToolBar(SystemMVRSetupScreen::kAssignSourceButton) &&
               PageRig::click(page->sourcePopUp()->sideButton(list));
    };
}

// The multiviewer's Assign Source on its Aux list, auxes 3 and 4 mapped to M/E outputs 1 and 2.
bool openMvrAux(PageRig& rig) {
    mapMEAuxes(rig);
    return openMvrSource(2)(rig);
}

// Stills, Capture mode, Assign Source; `list` as above.
Open openCaptureSource(int list) {
    return [list](PageRig& rig) {
        constexpr int kMenuMode = 0, kAssignSource = 1;
        auto* page = rig.pageAs<StillsScreen>();
        return rig.pressToolBar(kMenuMode) && page->captureMode() && rig.pressToolBar(kAssignSource) &&
               PageRig::click(page->capturePopup()->sideButton(list));
    };
}

// Widescreen Setup > Setup for widescreen 0 (side by side over slot 11's outputs) in a 1080p @50 system, then the
// output format list.
const std::vector<ReportedTriple> kWidescreenFrame = {
    {"", "ST_Slot", "11 2 3"}, {"", "ST_UOCCard", "0 2 0 2"}, {"0", "WS_TYPE", "1"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1"}};
bool openWidescreenFormat(PageRig& rig) {
    rig.report("0", "OS_Format", reportedFormatText("1920x1080p @50"));
    auto* page = dynamic_cast<SystemWSSetupSubScreen*>(
        rig.showPage(QStringLiteral("System Menu > Widescreen Setup > Setup"), {QStringLiteral("0")}));
    return page != nullptr && PageRig::click(page->outputBox()->buttons().value(UOCSetupBase::OutputFormatButton));
}
VirtualTableKeypad* widescreenFormat(PageRig& rig) {
    return rig.pageAs<SystemWSSetupSubScreen>()->formatPopup();
}

VirtualTableKeypad* auxAssign(PageRig& rig) {
    return rig.pageAs<AuxScreen>()->auxSourcePopup();
}
VirtualTableKeypad* mapInput(PageRig& rig) {
    return mapPage(rig)->inputSelectPopup();
}
VirtualTableKeypad* mapAuxSource(PageRig& rig) {
    return mapPage(rig)->auxSourcePopup();
}
VirtualTableKeypad* registerPicker(PageRig& rig) {
    return mapPage(rig)->memoryPopup();
}
VirtualTableKeypad* tallyInput(PageRig& rig) {
    return rig.pageAs<SystemTallySetupScreen>()->inputPopup();
}
VirtualTableKeypad* mvrSource(PageRig& rig) {
    return rig.pageAs<SystemMVRSetupScreen>()->sourcePopUp();
}
VirtualTableKeypad* captureSource(PageRig& rig) {
    return rig.pageAs<StillsScreen>()->capturePopup();
}

bool openTallyInput(PageRig& rig) {
    constexpr int kInputButton = 2;
    return rig.pressToolBar(kInputButton);
}

// A pop-up as the operator opens it: the page first shown (after `before`), the steps that open it, and it.
struct ListPopUp {
    const char* name;
    const char* page;
    std::vector<ReportedTriple> before;
    Open open;
    PopUp list;
};

const ListPopUp kAuxAssign = {"Aux Menu, Assign Source (inputs)", "Screens Menu", kInputCards, openAuxAssign,
                              auxAssign};
const ListPopUp kMapInput = {"Map Buttons, Inputs, Map", "System Menu > Map Buttons", kInputCards, openMapInput,
                             mapInput};
const ListPopUp kMapAuxSource = {"Map Buttons, User Def Aux, Assign Source", "System Menu > Map Buttons", kInputCards,
                                 openMapAuxSource, mapAuxSource};
const ListPopUp kRegisterPicker = {"Map Buttons, Customs, Map Memory (registers)",
                                   "System Menu > Map Buttons",
                                   {},
                                   openRegisterPicker,
                                   registerPicker};
const ListPopUp kTallyInput = {"Tally Closure Setup, Select Input", "System Menu > Tally Closure Setup", kInputCards,
                               openTallyInput, tallyInput};
const ListPopUp kMvrSources = {"Multiviewer, Assign Source, Sources", "System Menu > Multiviewer", kInputCards,
                               openMvrSource(1), mvrSource};
const ListPopUp kMvrAux = {"Multiviewer, Assign Source, Aux", "System Menu > Multiviewer", {}, openMvrAux, mvrSource};
const ListPopUp kCaptureSources = {"Stills, Capture Assign Source, Sources", "Stills Menu", kInputCards,
                                   openCaptureSource(1), captureSource};
const ListPopUp kWidescreenFormat = {"Widescreen Setup > Setup, Output Format", "System Menu > Widescreen Setup",
                                     kWidescreenFrame, openWidescreenFormat, widescreenFormat};

struct ListPickRow {
    const ListPopUp& popUp;
    const char* change;
    const char* picked;
    std::vector<ReportedTriple> rebuild;
    // What Apply sends then; with `closes`, the pop-up has gone instead and nothing is sent.
    std::vector<SentTriple> sends;
    bool closes = false;
    // A pop-up whose Apply stores on the page rather than sends: the source it hands the page (none: "").
    const char* stores = nullptr;
};

std::vector<ListPickRow> everyRow() {
    const char* const other = "another entry renamed moves into the picked row";
    const char* const same = "the picked entry renamed moves out of its row";
    const char* const up = "another entry gone moves the picked one up";
    const char* const gone = "the picked entry gone";
    return {
        {kAuxAssign, other, "UIC  2", kOtherInputRenamed, {sent("3", "AUX_OutSrcAssign", "0 2 3 2 1")}},
        {kAuxAssign, same, "UIC  2", kPickedInputRenamed, {sent("3", "AUX_OutSrcAssign", "0 2 3 2 1")}},
        {kAuxAssign, up, "UIC  4", kFirstCardGone, {sent("3", "AUX_OutSrcAssign", "0 2 5 2 1")}},
        {kAuxAssign, gone, "UIC  2", kFirstCardGone, {}},

        {kMapInput, other, "UIC  2", kOtherInputRenamed, {sent("2 3 2 1", "AssignIBusMap", "2,1")}},
        {kMapInput, same, "UIC  2", kPickedInputRenamed, {sent("2 3 2 1", "AssignIBusMap", "2,1")}},
        {kMapInput, up, "UIC  4", kFirstCardGone, {sent("2 5 2 1", "AssignIBusMap", "2,1")}},
        {kMapInput, gone, "UIC  2", kFirstCardGone, {}},

        {kMapAuxSource, other, "UIC  2", kOtherInputRenamed, {}, false, "2 3 2 1"},
        {kMapAuxSource, up, "UIC  4", kFirstCardGone, {}, false, "2 5 2 1"},
        {kMapAuxSource, gone, "UIC  2", kFirstCardGone, {}, false, ""},

        {kRegisterPicker,
         "another register stored moves the picked one down",
         "20",
         {{"All", "MEM_Info", "5,1,0,0,Five"}},
         {sent("0", "CB_MapButton", "0,2,20")}},
        {kRegisterPicker, gone, "20", {{"All", "MEM_Info", "20,0,0,0,"}}, {}, true},

        {kTallyInput, other, "UIC  2", kOtherInputRenamed, {sent("2 3 2 1", "Tally_SetInput", 1)}},
        {kTallyInput, up, "UIC  4", kFirstCardGone, {sent("2 5 2 1", "Tally_SetInput", 1)}},
        {kTallyInput, gone, "UIC  2", kFirstCardGone, {}},

        {kMvrSources, other, "UIC  2", kOtherInputRenamed, {sent("6", "MVR_Source", "0 2 3 2 1")}},
        {kMvrSources, same, "UIC  2", kPickedInputRenamed, {sent("6", "MVR_Source", "0 2 3 2 1")}},
        {kMvrSources, up, "UIC  4", kFirstCardGone, {sent("6", "MVR_Source", "0 2 5 2 1")}},
        {kMvrSources, gone, "UIC  2", kFirstCardGone, {}},

        {kMvrAux,
         "another aux renamed moves into the picked row",
         "Beta",
         {{"0 8 1", "AUX_OutCardName", "ZZZ"}},
         {sent("6", "MVR_Source", "2 0 8 2 1 1")}},
        {kMvrAux, "the picked aux unmapped", "Alpha", {{"", "AUX_OutMap", "3|0|0|31|0|"}}, {}},

        {kCaptureSources, other, "UIC  2", kOtherInputRenamed, {sent("", "STL_CaptureSrc", "0 2 3 2 1")}},
        {kCaptureSources, up, "UIC  4", kFirstCardGone, {sent("", "STL_CaptureSrc", "0 2 5 2 1")}},
        {kCaptureSources, gone, "UIC  2", kFirstCardGone, {}},

        {kWidescreenFormat,
         "the formats offered listed again for another system format",
         "1280x720p @50",
         {{"0", "OS_Format", "FMT:1920x1080i @50"}},
         {sent("0,1", "WSS_Format", "1280x720p @50")}},
        {kWidescreenFormat,
         "the format picked offered no more",
         "1280x720p @50",
         {{"0", "OS_Format", "FMT:1920x1080p @59.94"}},
         {}},
    };
}

int rowOf(CustomQTable* list, const char* text) {
    for (int row = 0; list != nullptr && row < list->rowCount(); ++row) {
        const QTableWidgetItem* cell = list->item(row, 0);
        if (cell != nullptr && cell->text() == QString::fromLatin1(text))
            return row;
    }
    return -1;
}

TEST(ListPick, everyListPopUpAppliesTheEntryPickedAfterItsListIsRebuilt) {
    for (const ListPickRow& row : everyRow()) {
        SCOPED_TRACE(std::string(row.popUp.name) + ": " + row.change);
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
        PageRig rig;
        feed(rig, row.popUp.before);
        ASSERT_NE(rig.showPage(QString::fromLatin1(row.popUp.page)), nullptr);
        ASSERT_TRUE(row.popUp.open(rig));
        VirtualTableKeypad* popUp = row.popUp.list(rig);
        ASSERT_NE(popUp, nullptr);
        ASSERT_TRUE(popUp->isVisible());
        const int picked = rowOf(popUp->currentTable(), row.picked);
        ASSERT_GE(picked, 0);
        popUp->selectRow(picked, false);
        rig.takeSent();
        QSignalSpy accepted(popUp, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked));
        feed(rig, row.rebuild);
        EXPECT_EQ(popUp->isVisible(), !row.closes);
        if (popUp->isVisible()) {
            EXPECT_TRUE(PageRig::click(popUp->button(VirtualTableKeypad::ApplyButton)));
        }
        EXPECT_EQ(rig.takeSent(), row.sends);
        if (row.stores != nullptr) {
            EXPECT_EQ(accepted.isEmpty() ? std::string() : accepted.last().at(1).toString().toStdString(), row.stores);
        }
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
    }
}

} // namespace list_pick_follows_entry

namespace list_pick_follows_entry {

// The entry picked goes, then the list is rebuilt again (the entry back, or the list refilled after it emptied):
// the operator's pick was lost, so no entry nobody picked is taken in its place and Apply sends nothing.
struct PickGoneRow {
    const ListPopUp& popUp;
    const char* change;
    const char* picked;
    std::vector<ReportedTriple> gone;
    std::vector<ReportedTriple> back;
};

TEST(ListPick, aPickGoneLeavesNothingPickedWhenTheListIsRebuiltAgain) {
    const std::vector<ReportedTriple> everyCardGone = {{"", "ST_UICCard", "0 0 0 0"}, {"", "ST_UICCard", "2 0 0 0"}};
    const std::vector<ReportedTriple> firstCardBack = {{"", "ST_UICCard", "0 2 0 0"}};
    const std::vector<PickGoneRow> rows = {
        {kWidescreenFormat,
         "the format picked offered no more, then offered again",
         "1280x720p @50",
         {{"0", "OS_Format", "FMT:1920x1080p @59.94"}},
         {{"0", "OS_Format", "FMT:1920x1080p @50"}}},
        {kWidescreenFormat,
         "the format picked offered no more, then the formats listed again",
         "1280x720p @50",
         {{"0", "OS_Format", "FMT:1920x1080p @59.94"}},
         {{"0", "OS_Format", "FMT:1920x1080i @59.94"}}},
        {kMvrSources, "every input card gone, then one back", "UIC  2", everyCardGone, firstCardBack},
        {kCaptureSources, "every input card gone, then one back", "UIC  2", everyCardGone, firstCardBack},
        {kMvrSources,
         "the picked card gone, then another input renamed",
         "UIC  2",
         kFirstCardGone,
         {{"2 5 1 1", "Name", "ZZZ"}}},
    };
    for (const PickGoneRow& row : rows) {
        SCOPED_TRACE(std::string(row.popUp.name) + ": " + row.change);
        PageRig rig;
        feed(rig, row.popUp.before);
        ASSERT_NE(rig.showPage(QString::fromLatin1(row.popUp.page)), nullptr);
        ASSERT_TRUE(row.popUp.open(rig));
        VirtualTableKeypad* popUp = row.popUp.list(rig);
        ASSERT_NE(popUp, nullptr);
        const int picked = rowOf(popUp->currentTable(), row.picked);
        ASSERT_GE(picked, 0);
        popUp->selectRow(picked, false);
        feed(rig, row.gone);
        feed(rig, row.back);
        rig.takeSent();
        ASSERT_TRUE(popUp->isVisible());
        EXPECT_TRUE(PageRig::click(popUp->button(VirtualTableKeypad::ApplyButton)));
        EXPECT_EQ(rig.takeSent(), std::vector<SentTriple>{});
    }
}

} // namespace list_pick_follows_entry

namespace list_pick_follows_entry {

// The entry picked is kept on a later page when the list is rebuilt: the knob then steps on from it, to the entry
// shown after it, not from the top of the list to a row out of sight.
TEST(ListPick, theKnobStepsOnFromThePickKeptOnALaterPage) {
    PageRig rig;
    feed(rig, kWidescreenFrame);
    ASSERT_NE(rig.showPage(QString::fromLatin1(kWidescreenFormat.page)), nullptr);
    ASSERT_TRUE(openWidescreenFormat(rig));
    VirtualTableKeypad* popUp = widescreenFormat(rig);
    CustomQTable* list = popUp->currentTable();
    ASSERT_GT(list->rowCount(), 10);
    const int picked = 10;
    const QString pickedText = list->item(picked, 0)->text();
    popUp->selectRow(picked, true);
    feed(rig, {{"0", "OS_Format", "FMT:1920x1080i @50"}});
    list = popUp->currentTable();
    const int kept = rowOf(list, pickedText.toLatin1().constData());
    ASSERT_GT(kept, 8);
    ASSERT_FALSE(list->item(kept + 1, 0)->text().isEmpty());
    ASSERT_EQ(list->currentRow(), kept);
    const std::string next = list->item(kept + 1, 0)->text().toStdString();
    rig.turnKnob(0, 1);
    rig.takeSent();
    EXPECT_TRUE(PageRig::click(popUp->button(VirtualTableKeypad::ApplyButton)));
    EXPECT_EQ(rig.takeSent(), std::vector<SentTriple>{sent("0,1", "WSS_Format", next.c_str())});
}

} // namespace list_pick_follows_entry

namespace list_pick_follows_entry {

// The source list emptied and filled again while the pop-up is closed: opened again, it starts on its first row, as
// a list shown afresh does.
TEST(ListPick, aSourceListRefilledWhileClosedOpensOnItsFirstRow) {
    for (const ListPopUp* popUp : {&kMvrSources, &kCaptureSources}) {
        SCOPED_TRACE(popUp->name);
        PageRig rig;
        feed(rig, popUp->before);
        ASSERT_NE(rig.showPage(QString::fromLatin1(popUp->page)), nullptr);
        ASSERT_TRUE(popUp->open(rig));
        VirtualTableKeypad* list = popUp->list(rig);
        list->selectRow(rowOf(list->currentTable(), "UIC  2"), false);
        list->hide();
        feed(rig, {{"", "ST_UICCard", "0 0 0 0"}, {"", "ST_UICCard", "2 0 0 0"}, {"", "ST_UICCard", "0 2 0 0"}});
        list->show();
        EXPECT_EQ(list->currentTable()->currentRow(), 0);
    }
}

} // namespace list_pick_follows_entry
