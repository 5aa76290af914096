// Rows of the one table of controls opened for an item (OpenedForTable.h): the input, output, multiviewer and
// widescreen pages.
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/kit/ToolBox.h"
#include "gui/menus/inputs/SystemExtDSKScreen.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"

#include "support/ReportedFormat.h"

#include <QTest>

#include <map>
#include <string>

#include "OpenedForTable.h"

namespace opened_for {
namespace io_rows {

// The frame's text of a standard format, as a report carries it; kept for the run.
const char* formatText(const char* name) {
    // The caller gets a bare pointer into a string held here, so that string must outlive the row
    // tables built from it. A std::map does not move its entries when others are added, so a
    // pointer handed out earlier stays good as later formats are converted.
    static std::map<std::string, std::string> texts;
    // The key is a std::string, so two literals with the same text share one entry whatever their
    // addresses. A name not seen before gets an empty string here, which the next check takes as
    // not yet converted.
    std::string& text = texts[name];
    if (text.empty())
        text = reportedFormatText(name).toStdString();
    // Stays valid only as long as the entry is left alone: a filled entry is never written again,
    // so its buffer does not change under a pointer already returned.
    return text.c_str();
}

// Takes the first list by value, so the shared constants passed in, such as kWideWall, are left as
// they are. The additions go at the end, and the order matters: universalHD15() and the widescreen
// frames add their own system format after the base reports.
std::vector<ReportedTriple> withReports(std::vector<ReportedTriple> first, const std::vector<ReportedTriple>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Input Setup: native inputs in slots 1 and 2, universal ones in slot 5, in an interlaced system.
std::vector<ReportedTriple> inputCards() {
    // The first number of a card report is not the slot: the cards of slots 1, 2 and 5 report as
    // 0, 1 and 2. The rows that stop a card must use that number, so slot 2's native card stops
    // with "1 3 0 0" and slot 5's universal card with "2 3 0 0"; the second number goes from 2,
    // running, to 3.
    return {{"", "ST_Slot", "1 2 1"},
            {"", "ST_NICCard", "0 2 0 0"},
            {"", "ST_Slot", "2 2 1"},
            {"", "ST_NICCard", "1 2 0 0"},
            {"", "ST_Slot", "5 2 2"},
            {"", "ST_UICCard", "2 2 0 0"},
            {"0", "OS_Format", formatText("1920x1080i @50")}};
}
// Position of the Freeze Mode button on the Input Setup tool bar. The rows use it to open the
// list, to find it again and to pick from it, so the three must stay on one constant.
constexpr int kInputFreezeMode = 4;

// Selects an input as an operator would, by a click on its connector. Slots are given as the frame
// reports them, but positions count from 0: (2, 4) is slot 2's input 5, whose reports carry "1 2 5
// 1". The arguments are captured by value because the returned step runs long after this call has
// ended.
Open touchInputConnector(int slot, int position) {
    return [slot, position](PageRig& rig) {
        auto* page = rig.pageAs<SystemInputSetupScreen>();
        // Each lookup leans on the one before: the page must be Input Setup, the slot must exist
        // and its current card must be one with connectors. A miss at any stage ends in false, so
        // the row fails at its opening step instead of clicking nothing.
        FrameSlot* frameSlot = page != nullptr ? page->frameSlot(slot) : nullptr;
        auto* card = frameSlot != nullptr ? qobject_cast<ConnectorCard*>(frameSlot->currentCard()) : nullptr;
        if (card == nullptr)
            return false;
        // connectorRect() is used in the card's own coordinates, so the click must go to the card
        // itself and not to the slot or the page around it.
        QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(position).center());
        return true;
    };
}

// The connector sub-page of the input touched, and its controls.
SystemInputSubScreen* inputSub(PageRig& rig) {
    // Null while a page of another type is current, which is how openInputSub() tells that Setup
    // really opened the sub-page.
    return rig.pageAs<SystemInputSubScreen>();
}
// Opens a control of the connector sub-page. The control is passed as a lookup, not as a widget,
// because the openers below are namespace constants built before there is any page to look in.
Open openInputSub(int slot, int position, std::function<QWidget*(SystemInputSubScreen*)> control) {
    return [slot, position, control](PageRig& rig) {
        // The order is forced: the touch chooses the connector, button 8 then opens the sub-page
        // for it, and only after the null check is the lookup given the page. The && chain stops
        // at the first step that fails.
        return touchInputConnector(slot, position)(rig) && rig.pressToolBar(8) && inputSub(rig) != nullptr &&
               PageRig::click(control(inputSub(rig)));
    };
}
// Looks the button up by its number in the capture group; value() gives null for a number the
// group does not have.
QWidget* captureButton(SystemInputSubScreen* page, int tag) {
    return page->captureBox()->buttons().value(tag);
}
// Slot 5's channel 1 on its HD15 connector, in a 1080p system.
std::vector<ReportedTriple> universalHD15() {
    // The 1080p format comes after the 1080i one already in inputCards(), so it is the last one
    // reported. The active connector 2 is the HD15 one; the row that makes DVI active reports 3
    // under the same device, "2 5 1 2", and the page then leaves.
    return withReports(inputCards(), {{"0", "OS_Format", formatText("1920x1080p @50")},
                                      {"2 5 1 2", "ING_ActiveConn", "2"},
                                      {"2 5 1 2", "INC_Format", formatText("1920x1080p @50")}});
}
// Position 0 on slot 5 is channel 1, and button 1 of the capture group brings up the format pop-up
// that universalFormat() returns.
const Open openUniversalFormat = openInputSub(5, 0, [](SystemInputSubScreen* page) { return captureButton(page, 1); });
QWidget* universalFormat(PageRig& rig) {
    return inputSub(rig)->formatPopUp();
}
// Position 4 is input 5 of slot 2, the card that the "1 3 0 0" report stops. The sync button is
// reached directly on the page and not through the capture group.
const Open openNativeSync = openInputSub(2, 4, [](SystemInputSubScreen* page) { return page->syncModeButton(); });
QWidget* nativeSyncList(PageRig& rig) {
    // The list belongs to the button that opened it, so it is found through the same button and
    // not through the page.
    return inputSub(rig)->syncModeButton()->popup();
}

// External DSK set-up: the M/E card running in an interlaced system; the cut input (row 0) selected.
std::vector<ReportedTriple> extDskFrame() {
    // The M/E card sits in slot 8 and reports as card 0. The rows stop it with "0 3 0 0", which
    // differs from the report here only in the second number.
    return {{"", "ST_Slot", "8 2 0"}, {"", "ST_MECard", "0 2 0 0"}, {"0", "OS_Format", formatText("1920x1080i @50")}};
}
// The row is touched first because the list is opened for the selected input. Touching row 1
// afterwards is then a real change of selection, which has to close the list.
const Open openExtDskFreezeMode = then(touchRow(0), pressToolBar(SystemExtDSKScreen::kFreezeMode));
// Sync Mode is not on the tool bar, so its button is clicked on the page itself; the row still has
// to be chosen first, as for Freeze Mode.
const Open openExtDskSync = then(touchRow(0), [](PageRig& rig) {
    return PageRig::click(rig.pageAs<SystemExtDSKScreen>()->syncButton(SystemExtDSKScreen::kSyncMode));
});
QWidget* extDskSyncList(PageRig& rig) {
    return rig.pageAs<SystemExtDSKScreen>()->syncButton(SystemExtDSKScreen::kSyncMode)->popup();
}

// Out Setup: the M/E card's six outputs (rows 0 to 5), the first named "ME ONE".
const std::vector<ReportedTriple> kOutSetupMe = {
    {"", "ST_Slot", "8 2 0"}, {"", "ST_MECard", "0 2 0 2"}, {"0 8 1", "AUX_OutCardName", "ME ONE"}};
// Position of M/E Out Type on the Out Setup tool bar, shared by the rows' opening, finding and
// picking steps.
constexpr int kOutSetupType = 5;
// The commands expected from one pick on the M/E Out Type list. The type belongs to the whole
// card, so a pick made with only output 1 selected is expected to go to all six outputs, from "0 8
// 1 1" to "0 8 6 1". The type is the value sent and not the list position: the row picks entry 1
// and expects type 3.
std::vector<SentTriple> meOutType(int type) {
    std::vector<SentTriple> sends;
    for (int output = 1; output <= 6; ++output)
        sends.push_back(SentTriple{QStringLiteral("0 8 %1 1").arg(output), "AUX_OutMixerType", QVariant(type)});
    // One reset closes the batch, after the sixth output. Its device is a single space and not an
    // empty string.
    sends.push_back(sent(" ", "RST_VX2", 0));
    return sends;
}

// The output converter page of slot 12's second output ("OWN"), opened from Out Setup (the M/E card's six rows, then
// slots 11 and 12); the other outputs are "A", "B" and "C".
std::vector<ReportedTriple> converterFrame() {
    // Slot 11's converter card reports as card 0 and slot 12's as card 1, while output devices
    // carry the slot itself, as in "3 12 2". The first row of the Copy pop-up stands for "3 11 1",
    // output A, which is why the copy rows apply row 0 and expect that device even after A and B
    // have been renamed.
    return {{"", "ST_Slot", "8 2 0"},
            {"", "ST_MECard", "0 2 0 2"},
            {"", "ST_Slot", "11 2 3"},
            {"", "ST_UOCCard", "0 2 0 2"},
            {"", "ST_Slot", "12 2 3"},
            {"", "ST_UOCCard", "1 2 0 2"},
            {"Input", "MISC_Format", "1920x1080i @59.94,1280x720p @59.94"},
            {"0", "OS_Format", formatText("1920x1080i @59.94")},
            {"3 11 1", "AUX_OutCardName", "A"},
            {"3 11 2", "AUX_OutCardName", "B"},
            {"3 12 1", "AUX_OutCardName", "C"},
            {"3 12 2", "AUX_OutCardName", "OWN"},
            {"3 12 2", "UOC_Format", formatText("1280x720p @59.94")}};
}
// The row follows from the cards in converterFrame(): the M/E card fills rows 0 to 5, slot 11 rows
// 6 and 7, slot 12 rows 8 and 9, so row 9 is slot 12's second output. A card added or taken out
// before slot 12 shifts it. The other two are positions on the converter page's own tool bar, not
// on Out Setup's.
constexpr int kConverterRow = 9, kConverterDVISync = 2, kConverterCopy = 7;
bool openConverter(PageRig& rig) {
    // Button 8 acts on the selected row, so the selection comes first. The last check proves that
    // the converter page has replaced Out Setup, since the steps that follow press that page's
    // buttons.
    return rig.selectRow(kConverterRow) && rig.pressToolBar(8) && rig.pageAs<SystemAuxUOCScreen>() != nullptr;
}
QWidget* converterCopy(PageRig& rig) {
    return rig.pageAs<SystemAuxUOCScreen>()->copyPopup();
}
QWidget* converterFormat(PageRig& rig) {
    return rig.pageAs<SystemAuxUOCScreen>()->formatPopup();
}
bool openConverterFormat(PageRig& rig) {
    // openConverter() has already shown that the page is there, so it can be used here without
    // another check; swapping the two sides of the && would lose that.
    return openConverter(rig) && PageRig::click(rig.pageAs<SystemAuxUOCScreen>()->outputBox()->buttons().value(
                                     UOCSetupBase::OutputFormatButton));
}
// Picks a row, counted from 0, in a pop-up table and applies it. False means the pop-up was not
// there, so a pop-up that closed too early fails the row instead of crashing it.
bool applyRowOf(VirtualTableKeypad* popUp, int row) {
    if (popUp == nullptr)
        return false;
    popUp->selectRow(row, true);
    return applyOn(popUp);
}
// Card 1 is the one in slot 12. The report matches the one in converterFrame() but for the second
// number, 2 to 3, so slot 11's card keeps running.
const std::vector<ReportedTriple> kSlot12Stops = {{"", "ST_UOCCard", "1 3 0 2"}};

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
// Name and Map To Menu are positions on the Widescreen Set-up tool bar. DVI Sync is a position on
// the tool bar of the page that Setup opens, so it means something else until button 8 has been
// pressed.
constexpr int kWideName = 4, kWideMapToMenu = 3, kWideAdjustDVISync = 2;

// Touches a cell of the widescreen table. The row is the widescreen's and the column decides the
// side, programme or preview, that the next button works on.
Open touchWidescreenCell(int row, int column) {
    return [row, column](PageRig& rig) {
        auto* page = rig.pageAs<SystemWidescreenSetupScreen>();
        if (page == nullptr)
            return false;
        CustomQTable* table = page->table();
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the table widget, whose origin also takes in the headers.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(row, column)).center());
        return true;
    };
}
// The cell comes before the button because the keyboard names the side last touched: the programme
// column leads to AUX_OutCardName and the preview column to AUX_OutCardPvwName.
Open openWideName(int column) {
    return then(touchWidescreenCell(0, column), pressToolBar(kWideName));
}
// Always opens for the programme side of widescreen 0, so the picker rows share the programme
// reader with the Name rows.
Open openWidePicker() {
    return then(touchWidescreenCell(0, SystemWidescreenSetupScreen::ColPgmName), pressToolBar(kWideMapToMenu));
}
// Setup, then the adjustment page's DVI Sync list.
std::vector<ReportedTriple> wideAdjustFrame() {
    // Both slots' outputs get the same format. When a row moves the widescreen from outputs "0,1"
    // (slot 11) to "2,3" (slot 12), the outputs change but their format does not, so the control
    // has to close on the outputs alone.
    const char* format = formatText("1280x720p @50");
    return withReports(kWideWall, {{"0", "OS_Format", formatText("1920x1080p @50")},
                                   {"3 11 1", "UOC_Format", format},
                                   {"3 11 2", "UOC_Format", format},
                                   {"3 12 1", "UOC_Format", format},
                                   {"3 12 2", "UOC_Format", format}});
}
// The two presses land on different tool bars: button 8 is Setup on the table page, and the second
// is looked up on the page it opens.
const Open openWideAdjustDVISync = then(pressToolBar(8), pressToolBar(kWideAdjustDVISync));
// An interlaced system whose widescreen outputs run 1080i with their de-interlacers: Setup, then De-Interlace.
std::vector<ReportedTriple> wideInterlacedFrame() {
    // Only slot 11's outputs get a format and a running de-interlacer here, as the list is opened
    // while the widescreen still lies on that slot.
    const char* format = formatText("1920x1080i @50");
    return withReports(kWideWall, {{"0", "OS_Format", format},
                                   {"3 11 1", "UOC_Format", format},
                                   {"3 11 1", "UOC_DeintStatus", "1"},
                                   {"3 11 2", "UOC_Format", format},
                                   {"3 11 2", "UOC_DeintStatus", "1"}});
}
// The button is looked up afresh on each call, through the set-up base class. The result is null
// when the current page is not of that kind.
TouchButton* wideDeInterlace(PageRig& rig) {
    auto* page = rig.pageAs<UOCSetupBase>();
    return page != nullptr ? page->processBox()->buttons().value(UOCSetupBase::ProcessDeInterlaceButton) : nullptr;
}
// The button sits in the process group and not on the tool bar, so after Setup it is clicked
// directly.
const Open openWideDeInterlace =
    then(pressToolBar(8), [](PageRig& rig) { return PageRig::click(wideDeInterlace(rig)); });
QWidget* wideDeInterlaceList(PageRig& rig) {
    return wideDeInterlace(rig)->popup();
}
// Uses the same button number as the converter page, since both pages are reached through
// UOCSetupBase; here the page is checked after Setup because nothing before has proved that it
// opened.
const Open openWideFormat = then(pressToolBar(8), [](PageRig& rig) {
    auto* page = rig.pageAs<UOCSetupBase>();
    return page != nullptr && PageRig::click(page->outputBox()->buttons().value(UOCSetupBase::OutputFormatButton));
});
QWidget* wideFormat(PageRig& rig) {
    return rig.pageAs<UOCSetupBase>()->formatPopup();
}
QWidget* widePicker(PageRig& rig) {
    return rig.pageAs<SystemWidescreenSetupScreen>()->auxPositionPicker();
}
// Rows count from 0, so row 4 is AUX 5, the number that leads the expected command
// "5|1|11|3|0|STAGE|WALL". STAGE is the name reported while the picker was open, so the pick must
// use the current name and not the one it opened with.
bool pickAux(PageRig& rig) {
    VirtualTableKeypad* picker = rig.pageAs<SystemWidescreenSetupScreen>()->auxPositionPicker();
    picker->selectRow(4, true);
    return applyOn(picker);
}

// The frame's report of a deleted widescreen: no arrangement, then no outputs.
const std::vector<ReportedTriple> kWideDeleted = {{"0", "WS_TYPE", "0"}, {"0", "WS_ASSIGN_OUTPUTS", ""}};
// Card 0 is the one in slot 11, which carries both outputs of widescreen 0; slot 12's card is left
// running.
const std::vector<ReportedTriple> kWall11Stops = {{"", "ST_UOCCard", "0 3 0 2"}};

} // namespace io_rows

// What each control names as it opens, and what its reader compares.
constexpr const char* kInputConnectorReader =
    "2 4 — the slot and connector selected (`SystemInputSetupScreen::selectedItem`)";
// The text before the dash is what the control names, and it is empty here. The pop-up compares
// nothing itself and goes because its page goes.
constexpr const char* kUniversalConnectorReader =
    " — nothing (the page's one connector; the page leaves when its card stops or its active connector "
    "changes)";
// As for the universal connector, but without an active connector to watch: stopping the card is
// the one event that takes the page away.
constexpr const char* kNativeConnectorReader =
    " — nothing (the page's one connector; the page leaves when its card stops)";
// This is the device of the cut input, the one its freeze reports carry. A report of a new freeze
// mode leaves the device as it was, so the list stays open; another row or a stopped card does
// not.
constexpr const char* kExtDskInputReader =
    "0 8 1 1 — the input device while the M/E card runs (`SystemExtDSKScreen::selectedItem`)";
// The output counts from 0 here, so "0 8 0" is the first output, while commands call it output 1.
// Selecting another output closes the list even though a pick goes to all six.
constexpr const char* kOutTypeReader =
    "0 8 0 — the module, slot and output selected while listed, and the M/E card listed "
    "(`SystemAuxSetupScreen::selectedItem`)";
// The part after the bar is the command the control will send. Outputs are compared and not their
// names, so renaming A to X and B to A leaves the pop-up open and row 0 still copies from "3 11
// 1".
constexpr const char* kConverterCopyReader =
    "3 12 2|UOC_CopySettings — the page's output and its copy rows' outputs unchanged "
    "(`openedForCopyTargets`)";
constexpr const char* kConverterFormatReader =
    " — nothing (the page's one output; the page leaves when its card stops or is pulled)";
// Unlike the format pop-up of the same page, the tool bar list does name its output. Both must be
// gone after the same report, kSlot12Stops.
constexpr const char* kConverterOutputReader =
    "3 12 2 — the page's output while its card runs and is in its slot "
    "(`SystemAuxUOCScreen::selectedItem`)";
// The rows touch row 5 to get window 6, since rows count from 0 and windows from 1. Layout 4 no
// longer has that window.
constexpr const char* kIoMvrWindow6Reader =
    "6 — the current window (`SystemMVRSetupScreen::selectedItem`)";
constexpr const char* kUmdTextWindow6Reader =
    "6|MVR_UMDText — the window is still in the layout and is the current row";
// Names the slot and output and leaves the name itself out. A new name therefore keeps the control
// open, while a move to slot 12 closes it even though the widescreen is still number 0.
constexpr const char* kIoWidescreenPgmReader =
    "11 1|AUX_OutCardName — the same widescreen current, the same side, and a complete widescreen whose "
    "first output is still that slot and output on a running card";
// The same conditions as on the programme side, with the preview name as the command. The two
// sides share one output, so the side has to be compared as well.
constexpr const char* kIoWidescreenPvwReader =
    "11 1|AUX_OutCardPvwName — the same widescreen current, the same side, and a complete widescreen "
    "whose first output is still that slot and output on a running card";
// Only the list of outputs counts: a reported overlap leaves "0,1" and the list stays, while a
// move to "2,3" or a deletion closes it.
constexpr const char* kWidescreenOutputsReader =
    "0,1 — the widescreen's outputs (`SystemWSSetupSubScreen::selectedItem`)";

// Builds the rows anew on each call. Each row opens one control, makes one change and says what
// must become of the control and what may be sent. The rows marked true are the Rename ones: the
// item is still the same, so the control stays and a pick made after the change must send the
// command listed. The Deletion and Selection rows are marked false and expect nothing sent.
std::vector<OpenedForRow> ioRows() {
    using namespace io_rows;
    using WS = SystemWidescreenSetupScreen;
    // In each row the change is given either as reports from the frame or as an action on the
    // page, and the other is left empty or null. The two functions near the end find the open
    // control and make the pick; the pick is null where the control must be gone, and the keyboard
    // rows give no finder. Fields go by position, so a value left out shifts all those after it.
    return {
        // Input Setup, Freeze Mode, opened for slot 2's input 5; Field 1 picked.
        {"System Menu > Input",
         "Freeze Mode list, slot 2 input 5",
         inputCards(),
         then(touchInputConnector(2, 4), pressToolBar(kInputFreezeMode)),
         Change::Selection,
         {},
         touchInputConnector(1, 0),
         false,
         "",
         {},
         toolBarList(kInputFreezeMode), nullptr, kInputConnectorReader},
        {"System Menu > Input",
         "Freeze Mode list, slot 2 input 5 (its card stops)",
         inputCards(),
         then(touchInputConnector(2, 4), pressToolBar(kInputFreezeMode)),
         Change::Deletion,
         {{"", "ST_NICCard", "1 3 0 0"}},
         nullptr,
         false,
         "",
         {},
         toolBarList(kInputFreezeMode), nullptr, kInputConnectorReader},
        {"System Menu > Input",
         "Freeze Mode list, slot 2 input 5 (its freeze mode reported)",
         inputCards(),
         then(touchInputConnector(2, 4), pressToolBar(kInputFreezeMode)),
         Change::Rename,
         {{"1 2 5 1", "ING_FreezeType", "2"}},
         nullptr,
         true,
         "",
         {sent("1 2 5 1", "ING_FreezeType", 1)},
         toolBarList(kInputFreezeMode),
         pickFromList(kInputFreezeMode, 1), kInputConnectorReader},
        // Input Setup > Setup, the connector sub-page: its lists and pop-ups are for its connector.
        {"System Menu > Input",
         "universal Input Format pop-up, slot 5 channel 1 HD15 (its card stops)",
         universalHD15(),
         openUniversalFormat,
         Change::Deletion,
         {{"", "ST_UICCard", "2 3 0 0"}},
         nullptr,
         false,
         "",
         {},
         universalFormat, nullptr, kUniversalConnectorReader},
        {"System Menu > Input",
         "universal Input Format pop-up, slot 5 channel 1 HD15 (DVI made active)",
         universalHD15(),
         openUniversalFormat,
         Change::Deletion,
         {{"2 5 1 2", "ING_ActiveConn", "3"}},
         nullptr,
         false,
         "",
         {},
         universalFormat,
         nullptr,
         kUniversalConnectorReader},
        {"System Menu > Input",
         "native Sync Mode list, slot 2 input 5 (its card stops)",
         inputCards(),
         openNativeSync,
         Change::Deletion,
         {{"", "ST_NICCard", "1 3 0 0"}},
         nullptr,
         false,
         "",
         {},
         nativeSyncList, nullptr, kNativeConnectorReader},
        // External DSK set-up, Freeze Mode and Sync Mode, opened for the cut input.
        {"System Menu > External DSK Setup",
         "Freeze Mode list, cut input",
         extDskFrame(),
         openExtDskFreezeMode,
         Change::Selection,
         {},
         touchRow(1),
         false,
         "",
         {},
         toolBarList(SystemExtDSKScreen::kFreezeMode), nullptr, kExtDskInputReader},
        {"System Menu > External DSK Setup",
         "Freeze Mode list, cut input (the M/E card stops)",
         extDskFrame(),
         openExtDskFreezeMode,
         Change::Deletion,
         {{"", "ST_MECard", "0 3 0 0"}},
         nullptr,
         false,
         "",
         {},
         toolBarList(SystemExtDSKScreen::kFreezeMode), nullptr, kExtDskInputReader},
        {"System Menu > External DSK Setup",
         "Freeze Mode list, cut input (its freeze mode reported)",
         extDskFrame(),
         openExtDskFreezeMode,
         Change::Rename,
         {{"0 8 1 1", "ING_FreezeType", "2"}},
         nullptr,
         true,
         "",
         {sent("0 8 1 1", "ING_FreezeType", "1")},
         toolBarList(SystemExtDSKScreen::kFreezeMode),
         pickFromList(SystemExtDSKScreen::kFreezeMode, 1), kExtDskInputReader},
        {"System Menu > External DSK Setup",
         "Sync Mode list, cut input",
         extDskFrame(),
         openExtDskSync,
         Change::Selection,
         {},
         touchRow(1),
         false,
         "",
         {},
         extDskSyncList, nullptr, kExtDskInputReader},
        {"System Menu > External DSK Setup",
         "Sync Mode list, cut input (the M/E card stops)",
         extDskFrame(),
         openExtDskSync,
         Change::Deletion,
         {{"", "ST_MECard", "0 3 0 0"}},
         nullptr,
         false,
         "",
         {},
         extDskSyncList, nullptr, kExtDskInputReader},
        // Out Setup, M/E Out Type, opened for the M/E card with its first output selected.
        {"System Menu > Out Setup",
         "M/E Out Type list, M/E output 1",
         kOutSetupMe,
         then(touchRow(0), pressToolBar(kOutSetupType)),
         Change::Selection,
         {},
         touchRow(1),
         false,
         "",
         {},
         toolBarList(kOutSetupType), nullptr, kOutTypeReader},
        {"System Menu > Out Setup",
         "M/E Out Type list, M/E output 1 (the M/E card stops)",
         kOutSetupMe,
         then(touchRow(0), pressToolBar(kOutSetupType)),
         Change::Deletion,
         {{"", "ST_MECard", "0 3 0 2"}},
         nullptr,
         false,
         "",
         {},
         toolBarList(kOutSetupType), nullptr, kOutTypeReader},
        {"System Menu > Out Setup",
         "M/E Out Type list, M/E output 1 (another output renamed)",
         kOutSetupMe,
         then(touchRow(0), pressToolBar(kOutSetupType)),
         Change::Rename,
         {{"0 8 3", "AUX_OutCardName", "ME 3"}},
         nullptr,
         true,
         "",
         meOutType(3),
         toolBarList(kOutSetupType),
         pickFromList(kOutSetupType, 1), kOutTypeReader},
        // The output converter page of slot 12 output 2: its lists and pop-ups are for that output.
        {"System Menu > Out Setup",
         "converter Copy pop-up, slot 12 output 2 (its card stops)",
         converterFrame(),
         then(openConverter, pressToolBar(kConverterCopy)),
         Change::Deletion,
         kSlot12Stops,
         nullptr,
         false,
         "",
         {},
         converterCopy, nullptr, kConverterCopyReader},
        {"System Menu > Out Setup",
         "converter Copy pop-up, slot 12 output 2 (output A renamed)",
         converterFrame(),
         then(openConverter, pressToolBar(kConverterCopy)),
         Change::Rename,
         {{"3 11 1", "AUX_OutCardName", "Z"}},
         nullptr,
         true,
         "",
         {sent("3 12 2", "UOC_CopySettings", "3 11 1")},
         converterCopy,
         [](PageRig& rig) { return applyRowOf(rig.pageAs<SystemAuxUOCScreen>()->copyPopup(), 0); },
         kConverterCopyReader},
        {"System Menu > Out Setup",
         "converter Copy pop-up, slot 12 output 2 (A renamed X, B renamed A)",
         converterFrame(),
         then(openConverter, pressToolBar(kConverterCopy)),
         Change::Rename,
         {{"3 11 1", "AUX_OutCardName", "X"}, {"3 11 2", "AUX_OutCardName", "A"}},
         nullptr,
         true,
         "",
         {sent("3 12 2", "UOC_CopySettings", "3 11 1")},
         converterCopy,
         [](PageRig& rig) { return applyRowOf(rig.pageAs<SystemAuxUOCScreen>()->copyPopup(), 0); },
         kConverterCopyReader},
        {"System Menu > Out Setup",
         "converter Output Format pop-up, slot 12 output 2 (its card stops)",
         converterFrame(),
         openConverterFormat,
         Change::Deletion,
         kSlot12Stops,
         nullptr,
         false,
         "",
         {},
         converterFormat, nullptr, kConverterFormatReader},
        {"System Menu > Out Setup",
         "converter DVI Sync list, slot 12 output 2 (its card stops)",
         converterFrame(),
         then(openConverter, pressToolBar(kConverterDVISync)),
         Change::Deletion,
         kSlot12Stops,
         nullptr,
         false,
         "",
         {},
         toolBarList(kConverterDVISync), nullptr, kConverterOutputReader},
        // Multiviewer set-up, layout 1, window 6: Mode and UMD Text when its window goes with layout 4.
        {"System Menu > Multiviewer",
         "Mode list, window 6",
         {{"", "MVR_Layout", "1"}},
         then(touchRow(5), pressToolBar(SystemMVRSetupScreen::kModeButton)),
         Change::Deletion,
         {{"", "MVR_Layout", "4"}},
         nullptr,
         false,
         "",
         {},
         toolBarList(SystemMVRSetupScreen::kModeButton), nullptr, kIoMvrWindow6Reader},
        {"System Menu > Multiviewer",
         "UMD text keyboard, window 6",
         {{"", "MVR_Layout", "1"}, {"6", "MVR_UMDText", "CAM 6"}},
         then(touchRow(5), pressToolBar(SystemMVRSetupScreen::kUMDTextButton)),
         Change::Deletion,
         {{"", "MVR_Layout", "4"}},
         nullptr,
         false,
         "",
         {}, nullptr, nullptr, kUmdTextWindow6Reader},
        // Widescreen Set-up, Name, opened for widescreen 0's programme or preview side (slot 11's first output).
        {"System Menu > Widescreen Setup",
         "Name keyboard, widescreen 0 programme side",
         kWideWall,
         openWideName(WS::ColPgmName),
         Change::Deletion,
         kWideDeleted,
         nullptr,
         false,
         "",
         {}, nullptr, nullptr, kIoWidescreenPgmReader},
        {"System Menu > Widescreen Setup",
         "Name keyboard, widescreen 0 programme side (its type reported none)",
         kWideWall,
         openWideName(WS::ColPgmName),
         Change::Deletion,
         {{"0", "WS_TYPE", "0"}},
         nullptr,
         false,
         "",
         {}, nullptr, nullptr, kIoWidescreenPgmReader},
        {"System Menu > Widescreen Setup",
         "Name keyboard, widescreen 0 programme side (its outputs cleared)",
         kWideWall,
         openWideName(WS::ColPgmName),
         Change::Deletion,
         {{"0", "WS_ASSIGN_OUTPUTS", ""}},
         nullptr,
         false,
         "",
         {}, nullptr, nullptr, kIoWidescreenPgmReader},
        {"System Menu > Widescreen Setup",
         "Name keyboard, widescreen 0 programme side (its output card stops)",
         kWideWall,
         openWideName(WS::ColPgmName),
         Change::Deletion,
         kWall11Stops,
         nullptr,
         false,
         "",
         {}, nullptr, nullptr, kIoWidescreenPgmReader},
        {"System Menu > Widescreen Setup",
         "Name keyboard, widescreen 0 preview side",
         kWideWall,
         openWideName(WS::ColPvwName),
         Change::Deletion,
         kWideDeleted,
         nullptr,
         false,
         "",
         {}, nullptr, nullptr, kIoWidescreenPvwReader},
        {"System Menu > Widescreen Setup",
         "Name keyboard, widescreen 0 preview side (its output card stops)",
         kWideWall,
         openWideName(WS::ColPvwName),
         Change::Deletion,
         kWall11Stops,
         nullptr,
         false,
         "",
         {}, nullptr, nullptr, kIoWidescreenPvwReader},
        {"System Menu > Widescreen Setup",
         "Name keyboard, widescreen 0 programme side (preview side touched)",
         kWideWall,
         openWideName(WS::ColPgmName),
         Change::Selection,
         {},
         touchWidescreenCell(0, WS::ColPvwName),
         false,
         "",
         {}, nullptr, nullptr, kIoWidescreenPgmReader},
        {"System Menu > Widescreen Setup",
         "Name keyboard, widescreen 0 programme side (moved to slot 12)",
         kWideWall,
         openWideName(WS::ColPgmName),
         Change::Selection,
         {{"0", "WS_ASSIGN_OUTPUTS", "2,3"}},
         nullptr,
         false,
         "",
         {}, nullptr, nullptr, kIoWidescreenPgmReader},
        // Widescreen Set-up > Setup, the lists of the Output and Process group, opened for widescreen 0's outputs.
        {"System Menu > Widescreen Setup",
         "Setup: DVI Sync list, widescreen 0 (moved to slot 12)",
         wideAdjustFrame(),
         openWideAdjustDVISync,
         Change::Selection,
         {{"0", "WS_ASSIGN_OUTPUTS", "2,3"}},
         nullptr,
         false,
         "",
         {},
         toolBarList(kWideAdjustDVISync), nullptr, kWidescreenOutputsReader},
        {"System Menu > Widescreen Setup",
         "Setup: DVI Sync list, widescreen 0 (deleted)",
         wideAdjustFrame(),
         openWideAdjustDVISync,
         Change::Deletion,
         kWideDeleted,
         nullptr,
         false,
         "",
         {},
         toolBarList(kWideAdjustDVISync), nullptr, kWidescreenOutputsReader},
        {"System Menu > Widescreen Setup",
         "Setup: DVI Sync list, widescreen 0 (its overlap reported)",
         wideAdjustFrame(),
         openWideAdjustDVISync,
         Change::Rename,
         {{"0", "WS_H_OVERLAP", "10"}},
         nullptr,
         true,
         "",
         {sent("0,1", "WSS_DVISyncPolarity", 1)},
         toolBarList(kWideAdjustDVISync),
         pickFromList(kWideAdjustDVISync, 1), kWidescreenOutputsReader},
        {"System Menu > Widescreen Setup",
         "Setup: De-Interlace list, widescreen 0 (moved to slot 12)",
         wideInterlacedFrame(),
         openWideDeInterlace,
         Change::Selection,
         {{"0", "WS_ASSIGN_OUTPUTS", "2,3"}},
         nullptr,
         false,
         "",
         {},
         wideDeInterlaceList, nullptr, kWidescreenOutputsReader},
        {"System Menu > Widescreen Setup",
         "Setup: Output Format pop-up, widescreen 0 (moved to slot 12)",
         wideAdjustFrame(),
         openWideFormat,
         Change::Selection,
         {{"0", "WS_ASSIGN_OUTPUTS", "2,3"}},
         nullptr,
         false,
         "",
         {},
         wideFormat, nullptr, kWidescreenOutputsReader},
        // Widescreen Set-up, Map To Menu: the aux position picker opened for widescreen 0's programme side, AUX 5
        // picked.
        {"System Menu > Widescreen Setup",
         "aux position picker, widescreen 0 programme side",
         kWideWall,
         openWidePicker(),
         Change::Deletion,
         kWideDeleted,
         nullptr,
         false,
         "",
         {},
         widePicker, nullptr, kIoWidescreenPgmReader},
        {"System Menu > Widescreen Setup",
         "aux position picker, widescreen 0 programme side (its type reported none)",
         kWideWall,
         openWidePicker(),
         Change::Deletion,
         {{"0", "WS_TYPE", "0"}},
         nullptr,
         false,
         "",
         {},
         widePicker, nullptr, kIoWidescreenPgmReader},
        {"System Menu > Widescreen Setup",
         "aux position picker, widescreen 0 programme side (its output card stops)",
         kWideWall,
         openWidePicker(),
         Change::Deletion,
         kWall11Stops,
         nullptr,
         false,
         "",
         {},
         widePicker, nullptr, kIoWidescreenPgmReader},
        {"System Menu > Widescreen Setup",
         "aux position picker, widescreen 0 programme side (moved to slot 12)",
         kWideWall,
         openWidePicker(),
         Change::Selection,
         {{"0", "WS_ASSIGN_OUTPUTS", "2,3"}},
         nullptr,
         false,
         "",
         {},
         widePicker, nullptr, kIoWidescreenPgmReader},
        {"System Menu > Widescreen Setup",
         "aux position picker, widescreen 0 programme side (renamed)",
         withReports(kWideWall, {{"", "AUX_OutMap", "5|1|11|3|0|WALL"}}),
         openWidePicker(),
         Change::Rename,
         {{"3 11 1", "AUX_OutCardName", "STAGE"}},
         nullptr,
         true,
         "",
         {sent("", "AUX_OutMap", "5|1|11|3|0|STAGE|WALL")},
         widePicker,
         pickAux, kIoWidescreenPgmReader},
    };
}

} // namespace opened_for
