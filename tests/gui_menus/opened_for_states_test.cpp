// The state columns of the table of controls opened for an item: each row's control opened, its item put in each
// state as the frame, the link or the rig makes it, then the operator's answer (or Enter) and what is sent.
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"
#include "gui/menus/stills/StillsScreen.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include "gui_menus/KnobKeypadPages.h"
#include "support/KeyboardTyping.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <algorithm>
#include <iterator>
#include <string>

#include "OpenedForStates.h"

namespace opened_for {
namespace state_rows {

// Out Setup: M/E outputs 1 and 2 a Mixer pair, row 2's preview column showing output 1's preview name "V1"; the
// Name keyboard opened there, "X" typed.
const std::vector<ReportedTriple> kMixerPair = {{"", "ST_Slot", "8 2 0"},
                                                {"", "ST_MECard", "0 2 0 2"},
                                                {"0 8 1", "AUX_OutMixerType", "1"},
                                                {"0 8 2", "AUX_OutMixerType", "1"},
                                                {"0 8 1", "AUX_OutCardPvwName", "V1"},
                                                {"0 8 2", "AUX_OutCardPvwName", "V2"}};
// Picks the second row (index 1), moves one step to the side whose name is wanted, then presses
// the name button. The order matters because each step acts on what the one before selected, and
// the && chain stops at the first that fails.
bool openRow2PreviewName(PageRig& rig) {
    constexpr int kSideKnob = 1, kNameButton = 2;
    if (!rig.selectRow(1) || !knobStep(kSideKnob, 1)(rig) || !rig.pressToolBar(kNameButton))
        return false;
    keyboard_typing::typeKeys(QStringLiteral("X"));
    // "V1X" proves two things at once: the keyboard opened on output 1's preview name and not
    // output 2's "V2", and the typed letter was added to that name instead of replacing it.
    return VirtualKeyboard::instance()->text() == QLatin1String("V1X");
}

// Stills in Capture mode: store 6 holds "Logo", of another format than the frame's; the delete question is up.
const std::vector<ReportedTriple> kOtherFormatStill = {
    {"5", "STL_StoreState", "3"}, {"5", "STL_StoreFmtValid", "0"}, {"5", "STL_StoreName", "Logo"}};
// Stores are counted from 0 in the frame's messages and in the button tags, so store 6 is device
// "5" in kOtherFormatStill and tag 5 here.
bool askToDeleteStore6(PageRig& rig) {
    auto* page = rig.pageAs<StillsScreen>();
    constexpr int kMenuMode = 0, kDelete = 6;
    // Pressing the mode button alone is not enough: the page must then report capture mode, or the
    // later button press would not be the delete this row is about.
    if (page == nullptr || !rig.pressToolBar(kMenuMode) || !page->captureMode())
        return false;
    // Hidden buttons are passed over, so the still is chosen only if an operator could touch it. A
    // button without a tag reads as 0 and cannot be taken for 5. If store 6 is not on show the
    // loop falls through to false.
    for (TouchButton* still : page->stillGrid()->buttons())
        if (still->isVisible() && still->tag().toInt() == 5)
            return PageRig::click(still) && rig.pressToolBar(kDelete);
    return false;
}
// The question is a global popup and not a child looked up through the page, so the rig is not
// needed; the parameter is there to fit the table's popUp column.
QWidget* globalQuestion(PageRig&) {
    return DUZUtilities::GetGlobalPopup();
}
bool answerYes(PageRig&) {
    // The cast gives null both when no popup is up and when the popup is not a MessageWindow, so
    // either case makes the answer fail instead of clicking something else.
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    if (popup == nullptr || !popup->isVisible())
        return false;
    // The button is found by its label, so the answer does not depend on the order of the buttons,
    // but it does depend on the text being exactly "Yes".
    for (TouchButton* button : popup->buttons())
        if (button->isVisible() && button->text() == QLatin1String("Yes"))
            return PageRig::click(button);
    return false;
}

// The knob keypad of the page on display, and "7" typed on it; Enter on it.
QWidget* knobKeypad(PageRig& rig) {
    // Gives null when there is no page or the page has no knob toolbar, so callers can ask at any
    // time, including after a state has changed the page.
    MenuScreen* page = rig.page();
    return page != nullptr && page->knobsToolbar() != nullptr ? page->knobsToolbar()->keypad() : nullptr;
}
// Builds the opening step for a knob row from the step that reaches the page and the knob to
// press. Both are captured by value because the returned function is stored in the table and runs
// long after this call has ended.
Open keypadOnKnob(std::function<bool(PageRig&)> page, int knob) {
    return [page, knob](PageRig& rig) {
        if (!page(rig) || !rig.pressKnob(knob))
            return false;
        auto* keypad = qobject_cast<VirtualKeypad*>(knobKeypad(rig));
        // Only the digit is clicked, not Enter, so the 7 is still a pending entry when the item's
        // state changes. That pending entry is what the knob rows are testing.
        return keypad != nullptr && PageRig::click(keypad->buttonById(VirtualKeypad::Seven));
    };
}
// Looks the keypad up again instead of keeping the one from the opening step, so Enter goes to the
// keypad of the page on display at that moment.
bool enterOnKnobKeypad(PageRig& rig) {
    auto* keypad = qobject_cast<VirtualKeypad*>(knobKeypad(rig));
    return keypad != nullptr && PageRig::click(keypad->buttonById(VirtualKeypad::Enter));
}

// Output 2 of slot 12 (1080i) on its converter page, Size and Position, its output window 960 x 540 off the centre.
bool converterOutputWindow(PageRig& rig) {
    // The window is reported before the page is shown, so the converter page already has its
    // position and size when it opens.
    knob_keypad_pages::feed(
        rig, {{"3 12 2", "UOCW_Window", "1120,400,960,540,0,0,1920,1080,1120,400,960,540,0,0,0,0,1778,1.778"}});
    constexpr int kSlot12SecondRow = 9, kSetup = 8, kSizing = 1, kOutputWindow = 0;
    if (rig.showPage(QStringLiteral("System Menu > Out Setup")) == nullptr || !rig.selectRow(kSlot12SecondRow) ||
        !rig.pressToolBar(kSetup))
        return false;
    // Asked for only after Setup is pressed, since that press is what replaces the Out Setup page
    // with the converter page. Sizing is then clicked before the output window button in its box,
    // and value() yields null instead of reading past the end of the list.
    auto* page = rig.pageAs<SystemAuxUOCScreen>();
    return page != nullptr && PageRig::click(page->subMenuBox()->buttons().value(kSizing)) &&
           PageRig::click(page->sizingBox()->buttons().value(kOutputWindow));
}
// Copies the report of all output cards without the lines that belong to one slot, keeping the
// rest in order. It serves the state where the card was never there, so nothing may hint at it.
std::vector<ReportedTriple> outCardsBut(int slot) {
    std::vector<ReportedTriple> cards;
    const QString own = QString::number(slot);
    for (const ReportedTriple& r : knob_keypad_pages::kOutCards) {
        const QString device = QString::fromLatin1(r.device);
        const QString value = QString::fromLatin1(r.value);
        // A slot shows up in two places. In a device such as "3 12 2" it is the second word; in an
        // ST_Slot line the device is empty and it is the first word of the value, as in "12 2 3".
        // A device with fewer words gives an empty section and does not match. Whole words are
        // compared, so slot 1 does not match 12.
        if (device.section(QLatin1Char(' '), 1, 1) == own || (QLatin1String(r.property) == QLatin1String("ST_Slot") &&
                                                              value.section(QLatin1Char(' '), 0, 0) == own))
            continue;
        // ST_UOCCard lines carry a card number and not a slot, so the test above cannot catch
        // them. The card in slot 12 is number 1, the same "1 ..." line that the stopped-card state
        // reports. This pairing is written for slot 12 alone.
        if (slot == 12 && QLatin1String(r.property) == QLatin1String("ST_UOCCard") && value.startsWith(u'1'))
            continue;
        cards.push_back(r);
    }
    return cards;
}

// Wipe pattern 12 on its position knobs at 1080i, the wipe at pixel 1060 across (H Pos 100).
const std::vector<ReportedTriple> kWipeAt1060 = {{"0", "OS_Format", "@1920x1080i @59.94"},
                                                 {"M/E 1", "WP_HPosition", "1060"}};

// The multiviewer card of slot 11 running, layout 1, window 6 titled "CAM 6": its UMD keyboard opened, "X" typed.
const std::vector<ReportedTriple> kMvrWindow6 = {{"", "ST_Slot", "11 2 5"},
                                                 {"", "ST_MVRCard", "0 2 0 2"},
                                                 {"", "MVR_Layout", "1"},
                                                 {"6", "MVR_UMDText", "CAM 6"}};
// Row index 5 is window 6. The final text check confirms that the right window's title was loaded,
// as "CAM 6X" can only come from "CAM 6" with the letter added.
bool openUmdWindow6(PageRig& rig) {
    if (!touchRow(5)(rig) || !pressToolBar(SystemMVRSetupScreen::kUMDTextButton)(rig))
        return false;
    keyboard_typing::typeKeys(QStringLiteral("X"));
    return VirtualKeyboard::instance()->text() == QLatin1String("CAM 6X");
}

} // namespace state_rows

// Each row gives a page, a control, the reports that set it up, the opening step, how to find the
// control and how to answer it; a null finder means the shared keyboard and a null answer means
// its Enter. The wipe's numbers count from the picture's centre: at 1920 wide, pixel 1060 is 1060
// - 960 = 100, and a typed 7 sends 960 + 7 = 967. At 1280 wide the same pixel reads 1060 - 640 =
// 420, so Enter on the fresh value sends 1060 again.
std::vector<OpenedForStateRow> pagesStateRows() {
    using namespace state_rows;
    using S = ItemState;
    // clang-format off
    return {
        {"System Menu > Out Setup", "Out Name keyboard, M/E row 2 preview side (output 1's, a Mixer pair), X typed",
         kMixerPair, openRow2PreviewName, nullptr, nullptr,
         {
             {S::Away, "goes, nothing sent: output 1 made Standard, the column names output 2",
              {{"0 8 1", "AUX_OutMixerType", "0"}}},
             {S::CardStopped, "goes, nothing sent: the M/E card's rows go", {{"", "ST_MECard", "0 3 0 2"}}},
             {S::CardPulled, "goes, nothing sent: the output goes with its card", {{"", "ST_Slot", "8 0 31"}}},
             {S::CardMissingFromStart, "never opens: no M/E card, no rows to name", {}, nullptr, false, {},
              std::vector<ReportedTriple>{}},
             {S::LinkDownAndBack, "goes, nothing sent: the link's loss closes it; nothing typed reaches the frame", {}, linkDownAndBack()},
             {S::InitialisingThenReady, "goes, nothing sent: the Initializing notice closes it", kInitialisingThenReady},
             {S::DeletedAndAnotherInItsPlace,
              "goes, nothing sent: the pair made Pgm/Pvw, the column names output 2's preview",
              {{"0 8 1", "AUX_OutMixerType", "3"}, {"0 8 2", "AUX_OutMixerType", "3"}}},
         }},
        {"Stills Menu", "delete question, store 6 (Logo, of another format)",
         {{"0", "STL_StoreState", "3"}, {"0", "STL_StoreFmtValid", "1"}, kOtherFormatStill[0], kOtherFormatStill[1],
          kOtherFormatStill[2]},
         askToDeleteStore6, globalQuestion, answerYes,
         {
             {S::Away, "stays; Yes deletes Logo: its format made the frame's, still offered",
              {{"5", "STL_StoreFmtValid", "1"}}, nullptr, true, {sent("0", "STL_StoreDelete", "5")}},
             {S::CardStopped, "does not arise: the stores are the frame's own, on no card", {}, nullptr, false, {},
              std::nullopt, false},
             {S::CardPulled, "does not arise: the stores are the frame's own, on no card", {}, nullptr, false, {},
              std::nullopt, false},
             {S::CardMissingFromStart, "does not arise: the stores are the frame's own, on no card", {}, nullptr,
              false, {}, std::nullopt, false},
             {S::LinkDownAndBack, "goes, nothing sent: the link's loss closes it; nothing typed reaches the frame", {}, linkDownAndBack()},
             {S::InitialisingThenReady, "goes, nothing sent: the Initializing notice closes it", kInitialisingThenReady},
             {S::DeletedAndAnotherInItsPlace, "goes, nothing sent: Logo deleted, Intervw captured into store 6",
              {{"5", "STL_StoreState", "0"}, {"5", "STL_StoreState", "3"}, {"5", "STL_StoreName", "Intervw"}}},
         }},
        {"System Menu > Out Setup", "converter knob keypad, slot 12 output 2 window H size, 7 typed",
         knob_keypad_pages::kOutCards, keypadOnKnob(converterOutputWindow, 0), knobKeypad, enterOnKnobKeypad,
         {
             {S::Away, "starts afresh on the refitted window: its own format made 720p; Enter sends that window",
              {{"3 12 2", "UOC_Format", "@1280x720p @59.94"}}, nullptr, true,
              {sent("3 12 2 1", "UOCW_Window", "?")}},
             {S::CardStopped, "goes, nothing sent: the page leaves its stopped card", {{"", "ST_UOCCard", "1 3 0 2"}}},
             {S::CardPulled, "goes, nothing sent: the page leaves its pulled card", {{"", "ST_Slot", "12 0 31"}}},
             {S::CardMissingFromStart, "never opens: no card in slot 12, no row for its outputs", {}, nullptr, false,
              {}, outCardsBut(12)},
             {S::LinkDownAndBack, "goes, nothing sent: the link's loss closes it; nothing typed reaches the frame", {}, linkDownAndBack()},
             {S::InitialisingThenReady, "goes, nothing sent: the Initializing notice closes it", kInitialisingThenReady},
             {S::DeletedAndAnotherInItsPlace, "goes, nothing sent: the card pulled and another put in slot 12",
              {{"", "ST_Slot", "12 0 31"}, {"", "ST_Slot", "12 2 3"}, {"", "ST_UOCCard", "1 2 0 2"}}},
         }},
        {"Wipe Menu", "H Pos knob keypad, M/E 1 pattern 12 at pixel 1060, 7 typed", kWipeAt1060,
         keypadOnKnob(knob_keypad_pages::wipePosition, 2), knobKeypad, enterOnKnobKeypad,
         {
             {S::Away, "starts afresh at H Pos 420: the output made 720p, the wipe still at pixel 1060; Enter keeps it "
              "there", {{"0", "OS_Format", "@1280x720p @59.94"}}, nullptr, true,
              {sent("M/E 1", "WP_HPosition", 1060)}},
             {S::CardStopped, "stays; Enter sends the typed 7 (the page does not follow the M/E card)",
              {{"", "ST_MECard", "0 3 0 2"}}, nullptr, true, {sent("M/E 1", "WP_HPosition", 967)}},
             {S::CardPulled, "stays; Enter sends the typed 7 (the page does not follow the M/E card)",
              {{"", "ST_Slot", "8 0 31"}}, nullptr, true, {sent("M/E 1", "WP_HPosition", 967)}},
             {S::CardMissingFromStart, "opens as ever: the wipe is the frame's whatever the M/E card", {}, nullptr,
              true, {sent("M/E 1", "WP_HPosition", 967)}, std::vector<ReportedTriple>{kWipeAt1060[0], kWipeAt1060[1]}},
             {S::LinkDownAndBack, "goes, nothing sent: the link's loss closes it; nothing typed reaches the frame", {}, linkDownAndBack()},
             {S::InitialisingThenReady, "goes, nothing sent: the Initializing notice closes it", kInitialisingThenReady},
             {S::DeletedAndAnotherInItsPlace, "does not arise: M/E 1's wipe is always there", {}, nullptr, false, {},
              std::nullopt, false},
         }},
        {"System Menu > Multiviewer", "UMD text keyboard, window 6 (CAM 6), X typed", kMvrWindow6, openUmdWindow6,
         nullptr, nullptr,
         {
             {S::Away, "goes, nothing sent: layout 4 has no window 6", {{"", "MVR_Layout", "4"}}},
             {S::CardStopped, "goes, nothing sent: the window goes with its card", {{"", "ST_MVRCard", "0 3 0 2"}}},
             {S::CardPulled, "goes, nothing sent: the window goes with its card", {{"", "ST_Slot", "11 0 31"}}},
             {S::CardMissingFromStart, "opens as ever: the titles are kept for the card to come; Enter names window 6",
              {}, nullptr, true, {sent("6", "MVR_UMDText", "CAM 6X")},
              std::vector<ReportedTriple>{kMvrWindow6[2], kMvrWindow6[3]}},
             {S::LinkDownAndBack, "goes, nothing sent: the link's loss closes it", {}, linkDownAndBack()},
             {S::InitialisingThenReady, "goes, nothing sent: the Initializing notice closes it", kInitialisingThenReady},
             {S::DeletedAndAnotherInItsPlace, "goes, nothing sent: layout 4, then layout 1 again, window 6 new",
              {{"", "MVR_Layout", "4"}, {"", "MVR_Layout", "1"}}},
         }},
    };
    // clang-format on
}

} // namespace opened_for

namespace opened_for_states {

using opened_for::ItemState;
using opened_for::OpenedForStateRow;
using opened_for::StateCell;

// The records are static and outlive each rig, so without this one cell's memories would be seen
// by the next. The loop takes them by reference; a copy would leave the originals as they were.
void clearRegisters() {
    for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
        record = tag_sMemoryInfo{};
}

// Plays one cell from a fresh rig: set up, open, change the state, then answer if the control is
// still up. It returns void because the ASSERT macros need that, and a failed one ends this cell
// only, leaving the caller to go on to the next.
void runCell(const OpenedForStateRow& row, const StateCell& cell) {
    clearRegisters();
    PageRig rig;
    // A value "@name" is the frame's text of that standard format.
    knob_keypad_pages::feed(rig, cell.fromTheStart ? *cell.fromTheStart : row.before);
    ASSERT_NE(rig.showPage(QString::fromLatin1(row.page)), nullptr);
    // A state from the start: the control may not open. Otherwise it opens, then the item is put in the state.
    const bool opened = row.open(rig);
    if (!cell.fromTheStart) {
        ASSERT_TRUE(opened);
    }
    // The state may destroy the page together with its control. QPointer turns null when that
    // happens, so the checks further down do not touch a deleted widget.
    QPointer<QWidget> control = row.popUp ? row.popUp(rig) : VirtualKeyboard::instance();
    if (!cell.fromTheStart) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        // The reports go in the order listed, which matters where one undoes another, such as
        // layout 4 and then layout 1 again. The cell's own action, if it has one, follows them.
        knob_keypad_pages::feed(rig, cell.reported);
        if (cell.act) {
            ASSERT_TRUE(cell.act(rig));
        }
    }
    // Empties the record of what was sent during opening and the change of state, so the
    // comparison at the end sees only what the answer sends.
    rig.takeSent();
    // All three parts are needed. The shared keyboard exists whether or not this row opened it, so
    // a pointer alone proves nothing, and a control that closed may be either deleted or merely
    // hidden.
    const bool up = opened && control != nullptr && control->isVisible();
    EXPECT_EQ(up, cell.stays);
    if (up) {
        // Answers whenever the control is up, even if the cell expected it gone, so an unexpected
        // survivor also shows what it would have sent.
        EXPECT_TRUE(row.answer ? row.answer(rig) : keyboard_typing::clickEnter());
    }
    std::vector<SentTriple> sent = rig.takeSent();
    // A window's value is checked for its device and property: the page writes the whole window.
    for (SentTriple& s : sent)
        if (s.property == QLatin1String("UOCW_Window"))
            s.value = QVariant(QStringLiteral("?"));
    // The whole list is compared, so an extra, missing or reordered message fails as well as a
    // wrong value. With the control gone no answer is given, and such cells expect an empty list.
    EXPECT_EQ(sent, cell.sends);
    // The keyboard is one instance shared by all cells; left up, it could be mistaken for the next
    // cell's own.
    VirtualKeyboard::instance()->hide();
}

TEST(OpenedForStates, everyControlDoesWhatItsTableSaysInEveryStateOfItsItem) {
    std::vector<OpenedForStateRow> rows = opened_for::pagesStateRows();
    // Adds the DVE rows to the same list, so both tables are held to the same rules below.
    std::ranges::move(opened_for::dveStateRows(), std::back_inserter(rows));
    for (const OpenedForStateRow& row : rows) {
        for (ItemState state : opened_for::kEveryItemState) {
            const auto cell = std::find_if(row.cells.begin(), row.cells.end(),
                                           [state](const StateCell& c) { return c.state == state; });
            // Names the page, control and state in every failure raised while this cell runs,
            // including those inside runCell, which does not report them itself.
            SCOPED_TRACE(std::string(row.page) + ", " + row.control + ", " + opened_for::itemStateName(state));
            // Stops the whole test before the end iterator could be dereferenced. A row must
            // therefore have a cell for every state, even one that cannot happen to its item.
            ASSERT_NE(cell, row.cells.end()) << "the row has no cell for the state";
            ASSERT_NE(std::string(cell->does), "");
            // A state that does not arise for the item is not played, but its cell and its
            // explanation have already been required above.
            if (cell->arises)
                runCell(row, *cell);
        }
    }
}

} // namespace opened_for_states
