// The tally closure, DVE assignment and user preference pages on the page rig: what each press sends and what the
// reported values show.
#include "foundation/Enum.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/DVE.h"
#include "gui/controls/KnobHandler.h"
#include "gui/controls/PopUpInputSelect.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTimeKeypad.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/setup/SystemDVESetupScreen.h"
#include "gui/menus/setup/SystemTallySetupScreen.h"
#include "gui/menus/setup/SystemUserScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/MessageCapture.h"
#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTableWidgetItem>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using TallyPage = SystemTallySetupScreen;
// These are positions on the tool bar counted from 0, as the state strings count them: in
// "--EEE-EE-E" the characters at 3, 4, 6 and 7 are E, so all four buttons can be pressed when the
// page opens.
constexpr int kTallyClearInputButton = 3, kTallyColorButton = 4, kTallySetButton = 6, kTallyClearButton = 7;

// Rows and columns are table indexes from 0, while tally numbers in sent and reported triples
// count from 1, so row 4 stands for tally 5. A test builds its own fixture, so no selection or
// report carries over to the next one.
class TallyFixture {
public:
    // The cast gives null when the rig shows a page of another type. The opening test asserts on
    // it; the helpers below use page without checking.
    TallyFixture() { page = dynamic_cast<TallyPage*>(rig.showPage(getMenuScreen(MENU_SYSTEM_TALLY_CLOSURE_SETUP))); }

    CustomQTable* table() const { return page->table(); }
    // Moving the current cell chooses the tally (row) and the output (column) that the tool-bar
    // buttons then act on.
    void cell(int row, int column) { table()->setCurrentCell(row, column); }
    // A turn of knob 0 (rows) or 1 (columns) to the knob value `value`.
    void knob(int index, int value) { emit rig.knobButton(index)->valueChanged(QVariant(value)); }
    // Emits the button's signal directly, so no choice has to be made on screen. In the cases
    // below group 0 is Red, 1 green, 2 Amber and 3 None.
    void color(int group) {
        emit rig.toolBarButton(kTallyColorButton)
            ->valueChanged(QVariant(EnumValue(QStringLiteral("ColorGroup"), group)));
    }
    // Reports arrive in list order, so a later one for the same cell decides what the table shows.
    // Tests use this to build a history, not just an end state.
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(r.device, r.property, QString::fromLatin1(r.value));
    }
    // Needs a cell that has an item: QTableWidget::item returns null for a cell without one.
    QString text(int row, int column) const { return table()->item(row, column)->text(); }
    // Column 0 carries the tally's colour group; a tally without a group has a null icon there.
    bool hasIcon(int row) const { return !table()->item(row, 0)->icon().isNull(); }

    PageRig rig;
    TallyPage* page = nullptr;
};

TEST(SystemTallySetupScreen, opensOnTheHalfMEProgramOfTallyOne) {
    TallyFixture t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.title(), QStringLiteral("System Menu > Tally Closure Setup"));
    EXPECT_EQ(t.table()->rowCount(), 24);
    // Column 0 is the group, 1 the input, 2 to 8 the M/E part and 9 to 38 the 30 aux outputs.
    EXPECT_EQ(t.table()->columnCount(), 39);
    EXPECT_EQ(t.table()->currentRow(), 0);
    // Column 2 is the first closure column, after the group and input columns, so Set and Clear
    // have a target at once.
    EXPECT_EQ(t.table()->currentColumn(), 2);
    EXPECT_EQ(t.rig.toolBarStates(), "--EEE-EE-E");
    // The row knob counts from 1, so row 0 reads as 1.
    EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), 1);
    // An aux column's number is its index less 8: column 20 is aux 12.
    EXPECT_EQ(t.table()->horizontalHeaderItem(20)->text(), QStringLiteral("12"));
    // The flags are compared whole: the current cell is selectable but not enabled. It gets
    // ItemIsEnabled back when the selection moves away, as the test of cells and knobs checks.
    EXPECT_EQ(t.table()->item(0, 2)->flags(), Qt::ItemIsSelectable);
    // The current cell shows in the selection blue with black text.
    EXPECT_EQ(t.table()->item(0, 2)->background().color(), Colors::blueButton);
    EXPECT_EQ(t.table()->item(0, 2)->foreground().color(), Colors::black);
}

// For closures the device string names the output and the value is the tally; for a group the
// device is the tally and the value the group; for an input the device is the input and the value
// the tally.
TEST(SystemTallySetupScreen, pressesSendTheirTriples) {
    const struct {
        const char* what;
        std::function<void(TallyFixture&)> act;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"set closure on the half M/E program",
         [](TallyFixture& t) { t.rig.pressToolBar(kTallySetButton); },
         {sent("8 0", "Tally_SetOutput", 1)}},
        {"clear closure on the M/E 2 preset of tally 5",
         [](TallyFixture& t) {
             // Row 4 is tally 5, and column 7 gives the output "8 7". The column index is not the
             // output number throughout: column 2 gives "8 0".
             t.cell(4, 7);
             t.rig.pressToolBar(kTallyClearButton);
         },
         {sent("8 7", "Tally_ClearOutput", 5)}},
        {"set closure on aux column 9 is aux 1",
         [](TallyFixture& t) {
             // Column 9 less 8 is aux 1, sent as "0 1", and row 2 is tally 3.
             t.cell(2, 9);
             t.rig.pressToolBar(kTallySetButton);
         },
         {sent("0 1", "Tally_SetOutput", 3)}},
        {"clear input",
         [](TallyFixture& t) { t.rig.pressToolBar(kTallyClearInputButton); },
         {sent("TallyClearInput", "Tally_ClearInput", 1)}},
        {"colour None on tally 2",
         [](TallyFixture& t) {
             // The group goes to the current row's tally, here row 1 and so device "2"; the column
             // plays no part in the triple.
             t.cell(1, 3);
             t.color(3);
         },
         {sent("2", "Tally_SetGroup", 3)}},
        {"an input chosen on the pop-up",
         [](TallyFixture& t) {
             // The current column is a closure column, not the input column, yet the chosen input
             // still goes to the row's tally, 6 + 1 = 7.
             t.cell(6, 2);
             // The second argument is the answer that becomes the device string unchanged.
             emit t.page->inputPopup()->acceptButtonClicked(QVariant(0), QVariant(QStringLiteral("2 3 1 2")));
         },
         {sent("2 3 1 2", "Tally_SetInput", 7)}},
        {"an empty pop-up answer sends nothing",
         [](TallyFixture& t) { emit t.page->inputPopup()->acceptButtonClicked(QVariant(0), QVariant(QString())); },
         {}},
    };
    for (const auto& c : cases) {
        // A new page per case keeps one case's selection and closures out of the next.
        TallyFixture t;
        // Empties the record of sent triples, so that whatever showing the page sent is not
        // counted as the press's.
        t.rig.takeSent();
        c.act(t);
        EXPECT_EQ(t.rig.takeSent(), c.sends) << c.what;
    }
}

TEST(SystemTallySetupScreen, reportsFillTheTable) {
    TallyFixture t;
    // Mixes reports the table takes with ones it must ignore: outputs "8 2", "8 5" and "9 1",
    // group 7, and an input whose first number is 0. The ignored ones name tallies that get no
    // other report, so a wrongly placed mark shows up.
    t.feed({{"0 12", "Tally_SetOutput", "5"},
            {"8 3", "Tally_SetOutput", "1"},
            {"8 2", "Tally_SetOutput", "2"},
            {"8 5", "Tally_SetOutput", "2"},
            {"9 1", "Tally_SetOutput", "3"},
            {"24", "Tally_SetGroup", "2"},
            {"23", "Tally_SetGroup", "7"},
            {"3 1 1", "Tally_SetInput", "6"},
            {"0 1 1", "Tally_SetInput", "7"}});
    // Aux 12 is column 12 + 8 = 20, and tally 5 is row 4.
    EXPECT_EQ(t.text(4, 20), QStringLiteral("X"));
    EXPECT_EQ(t.text(0, 3), QStringLiteral("X"));
    // Walks every closure column of tallies 2 and 3, because an ignored output put in a
    // neighbouring column would be as wrong as one put in its own.
    for (int column = 2; column < 39; ++column) {
        EXPECT_TRUE(t.text(1, column).isEmpty()) << column;
        EXPECT_TRUE(t.text(2, column).isEmpty()) << column;
    }
    EXPECT_TRUE(t.hasIcon(23));
    // The cell keeps the group as the string-list form of an EnumValue, so it has to be rebuilt
    // before its number can be compared.
    EXPECT_EQ(EnumValue(t.table()->item(23, 0)->data(Qt::UserRole).toStringList()).value(), 2);
    EXPECT_FALSE(t.hasIcon(22));
    // The input is kept split at the spaces, one string per number, under Qt::UserRole. An invalid
    // variant there means the tally has no input.
    EXPECT_EQ(t.table()->item(5, 1)->data(Qt::UserRole).toStringList(), QStringList({"3", "1", "1"}));
    EXPECT_FALSE(t.table()->item(6, 1)->data(Qt::UserRole).isValid());

    // The clear-input report has an empty device, so the row can only come from the value: 6
    // clears row 5. The closure report finds its cell from device and value together.
    t.feed({{"0 12", "Tally_ClearOutput", "5"}, {"", "Tally_ClearInput", "6"}});
    EXPECT_TRUE(t.text(4, 20).isEmpty());
    EXPECT_FALSE(t.table()->item(5, 1)->data(Qt::UserRole).isValid());
}

// A press the controller never answers (the frame initialising, or the link lost) leaves every other tally as the
// controller last reported it: the controller's earlier report under the same device and property named another
// tally, and is no answer for the one pressed.
TEST(SystemTallySetupScreen, anUnansweredPressLeavesTheOtherTalliesAsReported) {
    const struct {
        const char* what;
        // Fed in order before the press. The last report for the pressed device and property may
        // name tally 2, which must not be taken as the answer to tally 1's press.
        std::vector<ReportedTriple> reported;
        int button;
        // Tally 2's input cell and its M/E 1 program closure.
        const char* tallyTwo;
    } cases[] = {
        {"Clear Input on tally 1, tally 2's input cleared and set again before",
         {{"TallyClearInput", "Tally_ClearInput", "2"},
          {"3 1 1", "Tally_SetInput", "2"},
          {"3 1 1", "Tally_SetInput", "1"}},
         kTallyClearInputButton,
         "input|"},
        {"Set closure on tally 1, tally 2's closure set and cleared before",
         {{"8 3", "Tally_SetOutput", "2"}, {"8 3", "Tally_ClearOutput", "2"}},
         kTallySetButton,
         "none|"},
        {"Clear closure on tally 1, tally 2's closure cleared and set before",
         {{"8 3", "Tally_SetOutput", "1"}, {"8 3", "Tally_ClearOutput", "2"}, {"8 3", "Tally_SetOutput", "2"}},
         kTallyClearButton,
         "none|X"},
    };
    // Each history is run through both ways a press can go unanswered.
    for (const auto& c : cases) {
        for (const bool linkLoss : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (linkLoss ? ", the link lost" : ", the frame initialising"));
            TallyFixture t;
            t.feed(c.reported);
            // Sums up tally 2 as one string: "input|" or "none|" from its input cell, then the
            // text of column 3, "X" or empty. "none|X" is thus no input and a closed M/E 1
            // program.
            const auto tallyTwo = [&t] {
                return std::string(t.table()->item(1, 1)->data(Qt::UserRole).isValid() ? "input|" : "none|") +
                       t.text(1, 3).toStdString();
            };
            // Confirms that the reports gave the intended starting state; otherwise the comparison
            // after the press would prove nothing.
            ASSERT_EQ(tallyTwo(), c.tallyTwo);
            // Column 3 is the output "8 3", the same device the histories use for tally 2, so the
            // press and the older reports differ only in the tally.
            t.cell(0, 3);
            t.rig.takeSent();
            t.rig.pressToolBar(c.button);
            const std::vector<SentTriple> pressed = t.rig.takeSent();
            // The press has to go out once before its missing answer can matter.
            ASSERT_EQ(pressed.size(), 1U);
            if (linkLoss) {
                // The link drops and returns, then the page is shown again. The table is still
                // read through the pointer taken when the fixture was built.
                t.rig.setFrameLink(false);
                t.rig.setFrameLink(true);
                ASSERT_NE(t.rig.showPage(getMenuScreen(MENU_SYSTEM_TALLY_CLOSURE_SETUP)), nullptr);
            } else {
                // Here the link stays up and only the frame's status goes to 0 and back to 1, so
                // the page is not shown again.
                t.rig.report("", "FrameStatus", "0");
                t.rig.report("", "FrameStatus", "1");
            }
            EXPECT_EQ(tallyTwo(), c.tallyTwo);
            // Recovery sends nothing by itself: the unanswered press is not repeated.
            EXPECT_TRUE(t.rig.takeSent().empty());
            // Selects the cell again, so the second press has the same target whatever the
            // recovery did to the selection. An equal triple then shows that the unanswered press
            // does not block a new one.
            t.cell(0, 3);
            t.rig.pressToolBar(c.button);
            EXPECT_EQ(t.rig.takeSent(), pressed);
        }
    }
}

TEST(SystemTallySetupScreen, colourAndClearInputShowAtOnce) {
    TallyFixture t;
    // Gives tally 1 an input and group 0, so that there is something to remove. No report follows
    // the presses below, so what changes afterwards is the page's own doing.
    t.feed({{"3 1 1", "Tally_SetInput", "1"}, {"1", "Tally_SetGroup", "0"}});
    ASSERT_TRUE(t.hasIcon(0));
    t.color(3);
    EXPECT_FALSE(t.hasIcon(0));
    // The button holds its value as the EnumValue's string list, the same form as the cells of
    // column 0.
    EXPECT_EQ(t.rig.toolBarButton(kTallyColorButton)->value().toStringList(),
              QStringList(EnumValue(QStringLiteral("ColorGroup"), 3)));
    t.rig.pressToolBar(kTallyClearInputButton);
    EXPECT_FALSE(t.table()->item(0, 1)->data(Qt::UserRole).isValid());
}

// "Select\nColor" shows the current row's group on the group's colour; its value text turns black with "None" and
// stays black, whichever group is shown after it.
TEST(SystemTallySetupScreen, selectColorShowsTheCurrentRowsGroup) {
    const struct {
        const char* what;
        std::function<void(TallyFixture&)> act;
        // The group the button must hold, 3 standing for None, and the colour that goes with it;
        // None takes the row label's colour.
        int group;
        QColor back;
    } cases[] = {
        {"first showing, tally 1 without a group", [](TallyFixture&) {}, 3, Colors::dataTableRowLabel},
        {"Red chosen", [](TallyFixture& t) { t.color(0); }, 0, Colors::brightRed},
        {"Amber chosen after None",
         [](TallyFixture& t) {
             // Passing through None first checks that the text colour set there survives the
             // change to Amber.
             t.color(3);
             t.color(2);
         },
         2, Colors::amber},
        // A row without a group is read as such, without asking the enumerations about it.
        {"a row without a group becomes current",
         [](TallyFixture& t) {
             // Tally 1 is made Red first, so the button has a group to lose when row 7, which has
             // none, becomes current.
             t.color(0);
             // Starts capturing after the colour is set, so only messages from the change of row
             // are looked at.
             MessageCapture capture;
             t.cell(7, 2);
             EXPECT_FALSE(capture.Contains("EnumValue::"));
         },
         3, Colors::dataTableRowLabel},
        {"a row reported green becomes current",
         [](TallyFixture& t) {
             // Tally 4 is row 3. The report comes before the move, so the button has to take the
             // group from the row's cell.
             t.feed({{"4", "Tally_SetGroup", "1"}});
             t.cell(3, 2);
         },
         1, Colors::green},
    };
    for (const auto& c : cases) {
        TallyFixture t;
        c.act(t);
        TouchButton* button = t.rig.toolBarButton(kTallyColorButton);
        EXPECT_EQ(EnumValue(button->value().toStringList()).value(), c.group) << c.what;
        EXPECT_EQ(button->valueBackColor(), c.back) << c.what;
        EXPECT_EQ(button->valueTextColor(), Colors::black) << c.what;
    }
}

TEST(SystemTallySetupScreen, cellsAndKnobsMoveTheSelection) {
    TallyFixture t;
    // Column 1 is the input cell, which has no closure to set or clear, so buttons 6 and 7 go from
    // E to d.
    t.cell(3, 1);
    EXPECT_EQ(t.rig.toolBarStates(), "--EEE-dd-E");
    EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), 4);
    EXPECT_EQ(t.table()->item(0, 2)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    // Column 8 separates the M/E outputs from the aux outputs and cannot stay current. The knob
    // value is the column plus 1, so 9 asks for column 8: coming from 7 the selection goes on to
    // 9, coming from 9 it goes back to 7.
    const struct {
        int from;
        int knobValue;
        int landsOn;
    } separatorCases[] = {{7, 9, 9}, {9, 9, 7}};
    for (const auto& c : separatorCases) {
        t.cell(0, c.from);
        t.knob(1, c.knobValue);
        EXPECT_EQ(t.table()->currentColumn(), c.landsOn) << c.from;
    }
    // The row knob changes only the row: 10 gives row 9, and the column is still the 7 left by the
    // last separator case.
    t.knob(0, 10);
    EXPECT_EQ(t.table()->currentRow(), 9);
    EXPECT_EQ(t.table()->currentColumn(), 7);
}

TEST(SystemTallySetupScreen, theColumnKnobScrollsTheAuxColumns) {
    TallyFixture t;
    t.cell(0, 3);
    // Knob value 31 is column 30. To bring it into view the page hides aux columns from the left,
    // 9 to 15, so that 16 to 30 remain.
    t.knob(1, 31);
    EXPECT_EQ(t.table()->currentColumn(), 30);
    EXPECT_EQ(t.page->hiddenAuxColumns(), QList<int>({9, 10, 11, 12, 13, 14, 15}));
    for (int column = 9; column <= 30; ++column)
        EXPECT_EQ(t.table()->isColumnHidden(column), column <= 15) << column;
    // Column 16 was already showing, yet column 15 comes back too: turning left keeps one column
    // before the current one in view, and no more than that is uncovered.
    t.knob(1, 17);
    EXPECT_EQ(t.table()->currentColumn(), 16);
    EXPECT_EQ(t.page->hiddenAuxColumns(), QList<int>({9, 10, 11, 12, 13, 14}));
    EXPECT_FALSE(t.table()->isColumnHidden(15));
    EXPECT_TRUE(t.table()->isColumnHidden(14));
}

using DvePage = SystemDVESetupScreen;
// Positions on this page's tool bar, counted from 0.
constexpr int kDveUnassignButton = 0, kDveNameButton = 2;

// The GUI with the DVE assignment page on display and both DVE cards present.
class DveFixture {
public:
    // The page is shown first and the card reports follow, so the cards appear on a page already
    // on display. The tests find them under slots 9 and 10.
    DveFixture() {
        page = dynamic_cast<DvePage*>(rig.showPage(getMenuScreen(MENU_SYSTEM_DVE_ASSIGN)));
        feed({{"", "ST_Slot", "9 2 6"},
              {"", "ST_DVECard", "0 2 0 2"},
              {"", "ST_Slot", "10 2 6"},
              {"", "ST_DVECard", "1 2 0 2"}});
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(r.device, r.property, QString::fromLatin1(r.value));
    }
    // Clicks the assign button for an output, which makes that output the selected target. The
    // result tells whether the click was made, so tests assert on it.
    bool target(int output) { return PageRig::click(page->getAssignButtonForValue(output)); }
    bool channel(int slot, int number) {
        // A slot without a card gives null, and the helper then returns false instead of clicking.
        DVE* card = page->dveCard(slot);
        const bool clicked = card != nullptr && PageRig::click(card->channelButton(number));
        // Lets work queued by the click finish before the caller reads the triples or the button
        // states.
        QCoreApplication::processEvents();
        return clicked;
    }

    PageRig rig;
    DvePage* page = nullptr;
};

TEST(SystemDVESetupScreen, buildsTheChartAndTheCards) {
    DveFixture t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.title(), QStringLiteral("System Menu > DVE Assign"));
    EXPECT_EQ(t.rig.toolBarStates(), "E-E-E----E");
    ASSERT_NE(t.page->dveCard(9), nullptr);
    ASSERT_NE(t.page->dveCard(10), nullptr);
    EXPECT_EQ(t.page->chart()->pixmap().size(), QSize(480, 412));
    // The ten outputs a channel can be assigned to, in no particular order. The last one, 60, is
    // the one selected at the end.
    const int targets[] = {57, 67, 61, 55, 53, 47, 41, 35, 66, 60};
    // Plain raised buttons whose captions wrap, in the test-pattern button font.
    const QFont font = AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont"));
    for (int output : targets) {
        const TouchButton* button = t.page->getAssignButtonForValue(output);
        ASSERT_NE(button, nullptr) << output;
        EXPECT_EQ(button->borderStyle(), TouchButton::Raised3D) << output;
        EXPECT_TRUE(button->drawOuterBorderLines()) << output;
        EXPECT_TRUE(button->titleBar()->wordWrap()) << output;
        EXPECT_EQ(button->titleBar()->font(), font) << output;
    }
    // Checking one assign button unchecks the other nine.
    ASSERT_TRUE(t.target(57));
    ASSERT_TRUE(t.target(60));
    // Covers all ten, so both the button clicked first (57) and those not touched must be
    // unchecked.
    for (int output : targets)
        EXPECT_EQ(t.page->getAssignButtonForValue(output)->isChecked(), output == 60) << output;
    EXPECT_EQ(t.page->selectedTarget(), 60);
}

// Every keyer's box is reached by its bank's line: from the mixer into the first keyer of a row, and on from that
// box into the second.
TEST(SystemDVESetupScreen, eachBanksLineEndsOnItsKeyersBoxes) {
    struct Case {
        const char* keyer;
        int box;
        int from; // the box the line leaves, or -1 for the mixer's line
    };
    const Case cases[] = {
        {"M/E 1, Key 1", 0, -1}, {"M/E 1, Key 2", 1, 0}, {"M/E 2, Key 1", 2, -1},
        {"M/E 2, Key 2", 3, 2},  {"DSK", 4, -1},
    };
    // The chart's geometry comes from static functions, so this test needs no page and no rig.
    const QList<QLine> lines = DvePage::chartSignalLines();
    for (const Case& c : cases) {
        const QRect box = DvePage::chartKeyerBox(c.box);
        // For a line from the mixer the index is -1, and the rectangle obtained for it is not
        // used: the check below then looks at the keyer's own box.
        const QRect from = DvePage::chartKeyerBox(c.from);
        // A line counts when it is horizontal, ends exactly on the box's left edge and meets it
        // strictly between top and bottom, so touching a corner is not enough.
        const auto reaches = [&](const QLine& line) {
            // Uses x() + width() because QRect::right() is one pixel less: a box at x 10 with
            // width 20 has right() 29, and the line leaving it starts at 30.
            const bool leavesItsSource = c.from < 0 ? line.x1() < box.left() : line.x1() == from.x() + from.width();
            return leavesItsSource && line.y1() == line.y2() && line.x2() == box.left() && line.y2() > box.top() &&
                   line.y2() < box.bottom();
        };
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), reaches)) << c.keyer;
    }
}

TEST(SystemDVESetupScreen, channelClicksSendTheirTriples) {
    // Assigning to 71 frees a channel. A channel is freed from its old target, and the new target
    // from its old channel, before the assignment itself goes out. When the channel leaves 57 with
    // PIP mode on, the mode is switched off first; leaving 67 sends no such triple. A channel
    // clicked for the target it already feeds is both the one leaving and the one displaced, so 71
    // goes out twice.
    const struct {
        const char* what;
        // Reports that set up the assignments and the PIP mode before the click.
        std::vector<ReportedTriple> before;
        // The output selected before the channel is clicked; 0 selects none, and the click must
        // then send nothing.
        int target;
        int slot;
        int channel;
        // Compared as a whole, so the order of the triples counts as well as their content.
        std::vector<SentTriple> sends;
    } cases[] = {
        {"a free channel onto a free target", {}, 57, 9, 1, {sent("6 9 1 1", "DVE_Assign", "57")}},
        {"a channel leaving a PIP cut",
         {{"6 10 1 1", "DVE_Assign", "57"}, {"M/E 1, Key 1", "KY_PIPMode", "1"}},
         47,
         10,
         1,
         {sent("M/E 1, Key 1", "KY_PIPMode", 0), sent("6 10 1 1", "DVE_Assign", "71"),
          sent("6 10 1 1", "DVE_Assign", "47")}},
        {"a channel leaving a fill",
         {{"6 9 2 1", "DVE_Assign", "67"}, {"M/E 1, Key 1", "KY_PIPMode", "1"}},
         66,
         9,
         2,
         {sent("6 9 2 1", "DVE_Assign", "71"), sent("6 9 2 1", "DVE_Assign", "66")}},
        {"a target that already has a channel",
         {{"6 9 1 1", "DVE_Assign", "35"}},
         35,
         10,
         2,
         {sent("6 9 1 1", "DVE_Assign", "71"), sent("6 10 2 1", "DVE_Assign", "35")}},
        {"a channel onto the target it already feeds",
         {{"6 9 1 1", "DVE_Assign", "53"}},
         53,
         9,
         1,
         {sent("6 9 1 1", "DVE_Assign", "71"), sent("6 9 1 1", "DVE_Assign", "71"),
          sent("6 9 1 1", "DVE_Assign", "53")}},
        {"no target selected", {}, 0, 9, 1, {}},
    };
    for (const auto& c : cases) {
        DveFixture t;
        t.feed(c.before);
        if (c.target != 0) {
            ASSERT_TRUE(t.target(c.target)) << c.what;
        }
        // Drops what selecting the target sent, leaving just the channel click's triples.
        t.rig.takeSent();
        ASSERT_TRUE(t.channel(c.slot, c.channel)) << c.what;
        EXPECT_EQ(t.rig.takeSent(), c.sends) << c.what;
    }
}

TEST(SystemDVESetupScreen, aClickWhileTheLastIsPendingIsUndone) {
    DveFixture t;
    ASSERT_TRUE(t.target(53));
    t.rig.takeSent();
    // Channel 2's button is checked by hand below because the handler is called directly, without
    // a click that would check it. Otherwise the last check would pass with nothing undone.
    DVE* card = t.page->dveCard(9);
    // A second click waits among the pending events; the first handles those before it sends its assignment, from
    // inside the click, and the second is undone.
    card->channelButton(2)->setChecked(true, true);
    // Queued, so it does not run here but inside the next call, when that handles the pending
    // events.
    QMetaObject::invokeMethod(t.page, [&t] { t.page->onDVEChannelClicked(9, 2); }, Qt::QueuedConnection);
    t.page->onDVEChannelClicked(9, 1);
    // One triple, for channel 1: the second call ended without sending, although target 53 was
    // selected for it too.
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>({sent("6 9 1 1", "DVE_Assign", "53")}));
    EXPECT_FALSE(card->channelButton(2)->isChecked());
}

TEST(SystemDVESetupScreen, unassignSendsForTheSelectedTargetOnly) {
    // With a target selected, only the channel on that target is freed: the case with 57 assigned
    // and 61 selected sends nothing. PIP mode goes off before the channel is released, in the same
    // order as for a channel click.
    const struct {
        const char* what;
        std::vector<ReportedTriple> before;
        int target;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"no target selected", {{"6 9 1 1", "DVE_Assign", "57"}}, 0, {}},
        {"a target without a channel", {{"6 9 1 1", "DVE_Assign", "57"}}, 61, {}},
        {"a PIP cut",
         {{"6 9 1 1", "DVE_Assign", "57"}, {"M/E 1, Key 1", "KY_PIPMode", "1"}},
         57,
         {sent("M/E 1, Key 1", "KY_PIPMode", 0), sent("6 9 1 1", "DVE_Assign", "71")}},
        {"the DSK fill", {{"6 10 2 1", "DVE_Assign", "60"}}, 60, {sent("6 10 2 1", "DVE_Assign", "71")}},
    };
    for (const auto& c : cases) {
        DveFixture t;
        t.feed(c.before);
        if (c.target != 0) {
            ASSERT_TRUE(t.target(c.target)) << c.what;
        }
        t.rig.takeSent();
        ASSERT_TRUE(t.rig.pressToolBar(kDveUnassignButton)) << c.what;
        EXPECT_EQ(t.rig.takeSent(), c.sends) << c.what;
    }
}

TEST(SystemDVESetupScreen, reportsMoveNamesOntoTheAssignButtons) {
    DveFixture t;
    // The name comes before the assignment, so the button for 61 must pick up a name the page
    // already holds. The fifth letter of "Flyer" goes to the second line, padded to the middle of
    // four places.
    t.feed({{"6 9 2 1", "DVE_Name", "Flyer"}, {"6 9 2 1", "DVE_Assign", "61"}});
    // An assign button shows the name in two lines of four characters.
    EXPECT_EQ(t.page->getAssignButtonForValue(61)->text(), QStringLiteral("Flye\n  r "));
    // The lookup by channel string and the lookup by output must agree on the same button once the
    // channel is assigned.
    EXPECT_EQ(t.page->getAssignButtonForChannel(QStringLiteral("6 9 2 1")), t.page->getAssignButtonForValue(61));
    EXPECT_EQ(t.page->dveCard(9)->getChannelName(2), QStringLiteral("Flyer"));
    // Renaming an assigned channel updates both its card and the target's button. Four letters
    // fill the first line, and the line break stays with nothing after it.
    t.feed({{"6 9 2 1", "DVE_Name", "Wing"}});
    EXPECT_EQ(t.page->getAssignButtonForValue(61)->text(), QStringLiteral("Wing\n"));
    EXPECT_EQ(t.page->dveCard(9)->getChannelName(2), QStringLiteral("Wing"));
    // Selecting a target also checks the button of the channel that feeds it, channel 2 of slot 9.
    ASSERT_TRUE(t.target(61));
    EXPECT_TRUE(t.page->dveCard(9)->channelButton(2)->isChecked());
    // Neither report may disturb 61: 72 is not one of the ten targets, and slot 11 has no card.
    t.feed({{"6 9 2 1", "DVE_Assign", "72"}, {"6 11 1 1", "DVE_Assign", "71"}});
    EXPECT_EQ(t.page->getAssignButtonForValue(61)->text(), QStringLiteral("Wing\n"));
    // 71 ends the assignment: the target loses its text and its value, and the channel's button is
    // unchecked although 61 is still the selected target.
    t.feed({{"6 9 2 1", "DVE_Assign", "71"}});
    EXPECT_TRUE(t.page->getAssignButtonForValue(61)->text().isEmpty());
    EXPECT_TRUE(t.page->getAssignButtonForValue(61)->value().toString().isEmpty());
    EXPECT_FALSE(t.page->dveCard(9)->channelButton(2)->isChecked());
}

TEST(SystemDVESetupScreen, namingModeNamesTheClickedChannel) {
    DveFixture t;
    // In naming mode the note replaces the chart and the assign boxes, and a channel click asks
    // for a name instead of assigning.
    ASSERT_TRUE(t.rig.pressToolBar(kDveNameButton));
    EXPECT_TRUE(t.page->namingNote()->isVisible());
    EXPECT_FALSE(t.page->chart()->isVisible());
    EXPECT_FALSE(t.page->assignBoxes().at(0)->isVisible());
    t.rig.takeSent();
    // The title counts channels across the cards: slot 9 has 1 and 2, so the first one in slot 10
    // is channel 3. The triple still uses slot and channel, "6 10 1 1".
    ASSERT_TRUE(t.channel(10, 1));
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    EXPECT_TRUE(keyboard->isVisible());
    EXPECT_TRUE(keyboard->title().startsWith(QStringLiteral("Name for Channel 3")));
    // The first argument names the page the text is meant for. The keyboard is a shared instance,
    // so the page has to ignore text for others, as the second emission checks.
    emit keyboard->valueReady(QStringLiteral("SystemDVESetupScreen"), QStringLiteral("Cam 3"));
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>({sent("6 10 1 1", "DVE_Name", "Cam 3")}));
    // No report was fed, so the card took the name from the keyboard's answer itself.
    EXPECT_EQ(t.page->dveCard(10)->getChannelName(1), QStringLiteral("Cam 3"));
    emit keyboard->valueReady(QStringLiteral("SomeOtherPage"), QStringLiteral("x"));
    EXPECT_TRUE(t.rig.takeSent().empty());
    // The keyboard outlives this fixture, so it is put away here rather than left open for
    // whatever runs next.
    keyboard->hide();

    // Losing the frame link leaves naming: the note stays, and clicks send nothing until a target is chosen.
    t.feed({{"", "FrameConnection", "127.0.0.1 0"}});
    // The mode is off while the note is still up and the naming button still reads C, so the
    // display alone does not tell whether a click will name a channel.
    EXPECT_FALSE(t.page->namingMode());
    EXPECT_TRUE(t.page->namingNote()->isVisible());
    EXPECT_EQ(t.rig.toolBarStates(), "E-C-E----E");
}

using UserPage = SystemUserScreen;
// Positions on the tool bar: the opening state "E------E-E" has E at 0 and 7.
constexpr int kUserClockButton = 0, kUserResetButton = 7;

// The GUI with the user preferences page on display.
class UserFixture {
public:
    UserFixture() { page = dynamic_cast<UserPage*>(rig.showPage(getMenuScreen(MENU_SYSTEM_USER_PREFERENCES))); }
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(r.device, r.property, QString::fromLatin1(r.value));
    }
    // Emits from the page's knob handler. For knob 0 the value is the row index itself, counted
    // from 0, unlike the tally page, where it is the row plus 1.
    void knob(int index, int value) { emit page->knobHandler()->knobValueChanged(index, QVariant(value)); }
    bool pressValue() { return PageRig::click(page->valueButton()); }
    // The signal passes a pointer to the value, so the answer is copied into a local that can be
    // written to. It lasts just for this call, so the page must read it during the emission.
    void keypadAnswer(VirtualKeypad* keypad, const QVariant& answer) {
        QVariant value = answer;
        emit keypad->valueReady(&value, VirtualKeypad::Set);
    }
    // Column 2 holds the setting as shown text; the stored value is read with preference().
    QString setting(int row) const { return page->table()->item(row, 2)->text(); }

    PageRig rig;
    UserPage* page = nullptr;
};

TEST(SystemUserScreen, opensOnBlackOnInvalidVideo) {
    UserFixture t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.title(), QStringLiteral("System Menu > User Preferences"));
    EXPECT_EQ(t.page->currentIndex(), 5);
    EXPECT_EQ(t.rig.toolBarStates(), "E------E-E");
    // Only rows 5 and 12 are shown in the opening view. The others are hidden, not absent, and the
    // row knob can still reach them.
    for (int row = 0; row < 14; ++row)
        EXPECT_EQ(t.page->table()->isRowHidden(row), row != 5 && row != 12) << row;
    EXPECT_TRUE(t.page->preference(5).toBool());
    t.rig.takeSent();
    // On an on/off preference the value button switches it without a keypad: On becomes Off and
    // "0" is sent. The row and the stored value change without waiting for a report.
    ASSERT_TRUE(t.pressValue());
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>({sent("5", "USR_SetPrefProperty", "0")}));
    EXPECT_EQ(t.setting(5), QStringLiteral("Off"));
    EXPECT_FALSE(t.page->preference(5).toBool());
}

TEST(SystemUserScreen, reportsShowTheirPreference) {
    const struct {
        ReportedTriple report;
        // The row to look at, which is not always the reported one: index 14 has no row of its
        // own, so row 13, the last, is checked for staying empty.
        int row;
        // The text expected in the row. A reported 7 for row 0 shows as 4, so reports are held to
        // the row's limit just as typed values are.
        const char* shows;
    } cases[] = {
        {{"0", "USR_SetPrefProperty", "7"}, 0, "4"},    {{"3", "USR_SetPrefProperty", "6"}, 3, "6"},
        {{"12", "USR_SetPrefProperty", "1"}, 12, "On"}, {{"12", "USR_SetPrefProperty", "0"}, 12, "Off"},
        {{"14", "USR_SetPrefProperty", "1"}, 13, ""},   {{"13", "USR_RestoreDefaults", "1"}, 13, ""},
    };
    // One page takes all the reports in turn, so the Off report for row 12 has to replace the On
    // before it.
    UserFixture t;
    for (const auto& c : cases) {
        t.feed({c.report});
        EXPECT_EQ(t.setting(c.row), QString::fromLatin1(c.shows)) << c.report.device << " " << c.report.value;
    }
    // The limit applies to the stored value too, not merely to the text.
    EXPECT_EQ(t.page->preference(0).toInt(), 4);
}

TEST(SystemUserScreen, knobOneReachesHiddenNumberRows) {
    UserFixture t;
    // Row 2 is hidden in the opening view, but the knob makes it current, and the value button
    // then holds its number, 8.
    t.knob(0, 2);
    EXPECT_EQ(t.page->currentIndex(), 2);
    EXPECT_EQ(t.page->valueButton()->value().toInt(), 8);
    ASSERT_TRUE(t.pressValue());
    ASSERT_TRUE(t.page->numericKeypad()->isVisible());
    EXPECT_EQ(t.page->numericKeypad()->title(), QStringLiteral("Range: 1 - 10"));
    t.rig.takeSent();
    // 12 is above the range of 1 to 10, so 10 is both sent and shown.
    t.keypadAnswer(t.page->numericKeypad(), 12);
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>({sent("2", "USR_SetPrefProperty", "10")}));
    EXPECT_EQ(t.setting(2), QStringLiteral("10"));
    // With a number row current, knob 1 sets the value directly, and the triple goes out without a
    // keypad.
    t.knob(1, 3);
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>({sent("2", "USR_SetPrefProperty", "3")}));
}

// An entry of any size typed for Touch Screen Brightness (1 to 10) is held within that range; one that would wrap as a
// 32-bit number is not sent as the dimmest screen.
TEST(SystemUserScreen, aTypedNumberOfAnySizeIsHeldWithinItsRange) {
    // In 32 bits 4294967297 becomes 1, while 3333333333 becomes -961633963 and 2147483648 becomes
    // -2147483648, both of which would be held to 1 instead of 10. The twenty-digit entry does not
    // fit in 64 bits either. 0 checks the lower end.
    const struct {
        const char* typed;
        const char* sends;
    } cases[] = {
        {"3333333333", "10"}, {"4294967297", "10"}, {"2147483648", "10"}, {"99999999999999999999", "10"},
        {"12", "10"},         {"7", "7"},           {"0", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        UserFixture t;
        t.knob(0, 2);
        ASSERT_TRUE(t.pressValue());
        VirtualKeypad* keypad = t.page->numericKeypad();
        ASSERT_TRUE(keypad->isVisible());
        t.rig.takeSent();
        // Clears the number the keypad opened with, so that its text consists of the typed digits
        // alone.
        ASSERT_TRUE(PageRig::click(keypad->buttonById(VirtualKeypad::Clear)));
        // A digit button's id is the digit itself, so '7' - '0' gives button 7.
        for (const char* digit = c.typed; *digit != 0; ++digit)
            ASSERT_TRUE(PageRig::click(keypad->buttonById(*digit - '0')));
        // The keypad takes the entry in full; it is brought into range on Enter, not while typing.
        EXPECT_EQ(keypad->text(), QString::fromLatin1(c.typed));
        ASSERT_TRUE(PageRig::click(keypad->buttonById(VirtualKeypad::Enter)));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>({sent("2", "USR_SetPrefProperty", c.sends)}));
        EXPECT_EQ(t.setting(2), QString::fromLatin1(c.sends));
    }
}

// The number keypad is opened for Touch Screen Brightness; a turn of the row knob while it is open keeps that row,
// so the value entered is the brightness's and not Memory Auto Lock's.
TEST(SystemUserScreen, theRowKnobKeepsTheRowWhileTheNumberKeypadIsOpen) {
    UserFixture t;
    t.knob(0, 2);
    ASSERT_TRUE(t.pressValue());
    ASSERT_TRUE(t.page->numericKeypad()->isVisible());
    // Turns the knob through the rig, not by emitting from the page's handler as knob() does.
    t.rig.turnKnob(0, 10);
    EXPECT_EQ(t.page->currentIndex(), 2);
    EXPECT_EQ(t.page->table()->currentRow(), 2);
    t.rig.takeSent();
    // The answer must go to row 2, for which the keypad was opened; had the row moved, the device
    // in the triple would be "10".
    t.keypadAnswer(t.page->numericKeypad(), 7);
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>({sent("2", "USR_SetPrefProperty", "7")}));
    EXPECT_EQ(t.setting(2), QStringLiteral("7"));
}

TEST(SystemUserScreen, resetSendsTheCurrentIndex) {
    UserFixture t;
    t.knob(0, 12);
    t.rig.takeSent();
    ASSERT_TRUE(t.rig.pressToolBar(kUserResetButton));
    // The device is the current row's index, and the value is empty.
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>({sent("12", "USR_RestoreDefaults", "")}));
    // The clock button makes index 15 current, which lies beyond the table's 14 rows, so the next
    // reset is for the clock and not for row 12.
    ASSERT_TRUE(t.rig.pressToolBar(kUserClockButton));
    ASSERT_TRUE(t.rig.pressToolBar(kUserResetButton));
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>({sent("15", "USR_RestoreDefaults", "")}));
}

TEST(SystemUserScreen, theClockKeypadSetsTheMultiviewerClock) {
    UserFixture t;
    ASSERT_TRUE(t.rig.pressToolBar(kUserClockButton));
    VirtualTimeKeypad* clock = t.page->clockKeypad();
    ASSERT_TRUE(clock->isVisible());
    EXPECT_EQ(clock->title(), QStringLiteral("HH:MM:SS"));
    t.rig.takeSent();
    // Afternoon hours are turned into 24-hour time, 1 + 12 = 13, and the missing seconds are sent
    // as 00.
    t.keypadAnswer(clock, QStringLiteral("1:05 pm"));
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>({sent("", "MVRT_ClockSet", "13:05:00")}));
    EXPECT_FALSE(clock->isVisible());
    // A time that is accepted closes the keypad and brings back the row that was current before,
    // 5.
    EXPECT_EQ(t.page->currentIndex(), 5);
    ASSERT_TRUE(t.rig.pressToolBar(kUserClockButton));
    // After an answer given with pm the keypad asks for AM/PM on its next opening.
    EXPECT_EQ(clock->title(), QStringLiteral("HH:MM:SS AM/PM"));
    // There is no hour 25, so nothing is sent and the keypad stays open for another try.
    t.keypadAnswer(clock, QStringLiteral("25:00:00"));
    EXPECT_TRUE(t.rig.takeSent().empty());
    EXPECT_TRUE(clock->isVisible());
}

// The number keypad is open on Touch Screen Brightness when the controller re-reports a row: a number being typed
// stays and Enter sends it, the reported value waiting on the keypad's undo list; before any typing the keypad
// shows the new value, and another row's report leaves it alone.
TEST(SystemUserScreen, aReportedValueKeepsTheNumberBeingTyped) {
    const struct {
        const char* what;
        const char* typed;
        ReportedTriple report;
        // What the keypad shows after the report, and so also what Enter sends.
        const char* shown;
        // The newest undo entry: the reported 9 when the row itself was reported, or the opening
        // value 8 when another row was.
        const char* lastUndo;
    } cases[] = {
        {"5 typed, the row re-reported", "5", {"2", "USR_SetPrefProperty", "9"}, "5", "9"},
        {"nothing typed, the row re-reported", "", {"2", "USR_SetPrefProperty", "9"}, "9", "9"},
        {"5 typed, another row reported", "5", {"3", "USR_SetPrefProperty", "9"}, "5", "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserFixture t;
        t.knob(0, 2);
        ASSERT_TRUE(t.pressValue());
        VirtualKeypad* keypad = t.page->numericKeypad();
        ASSERT_TRUE(keypad->isVisible());
        // Clear is not pressed first: the first digit replaces the 8 the keypad opened with,
        // giving "5" and not "85". An empty string types nothing.
        for (const char* digit = c.typed; *digit != 0; ++digit)
            ASSERT_TRUE(PageRig::click(keypad->buttonById(*digit - '0')));
        t.feed({c.report});
        EXPECT_EQ(keypad->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(keypad->undoList().value(keypad->undoList().size() - 1), QString::fromLatin1(c.lastUndo));
        t.rig.takeSent();
        ASSERT_TRUE(PageRig::click(keypad->buttonById(VirtualKeypad::Enter)));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>({sent("2", "USR_SetPrefProperty", c.shown)}));
    }
}

// A time typed on the keyboard into the clock keypad is the time Return sets, or refuses with the page's message;
// never the time the keypad showed when it opened.
TEST(SystemUserScreen, theClockSetsTheTimeTypedOnTheKeyboard) {
    const struct {
        // The keypad puts in the colons itself, so 1 4 3 0 0 0 reads "14:30:00". Backspace takes
        // back just the 5, and the 0 typed after it completes "14:30". A typed colon ends the hour
        // early: 9 is shown as "09" but sent as "9".
        std::vector<Qt::Key> keys; // before Return
        const char* shown;
        std::vector<SentTriple> sends;
        // An empty string means that no message may appear.
        const char* message;
    } cases[] = {
        // clang-format off
        {{Qt::Key_1, Qt::Key_4, Qt::Key_3, Qt::Key_0, Qt::Key_0, Qt::Key_0}, "14:30:00",
         {sent("", "MVRT_ClockSet", "14:30:00")}, ""},
        {{Qt::Key_1, Qt::Key_4, Qt::Key_3, Qt::Key_5, Qt::Key_Backspace, Qt::Key_0}, "14:30",
         {sent("", "MVRT_ClockSet", "14:30:00")}, ""},
        {{Qt::Key_9, Qt::Key_Colon, Qt::Key_1, Qt::Key_5}, "09:15", {sent("", "MVRT_ClockSet", "9:15:00")}, ""},
        {{Qt::Key_2, Qt::Key_5}, "25", {}, "Invalid Time"},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        UserFixture t;
        ASSERT_TRUE(t.rig.pressToolBar(kUserClockButton));
        VirtualTimeKeypad* clock = t.page->clockKeypad();
        ASSERT_TRUE(clock->isVisible());
        t.rig.takeSent();
        // Sends real key events to the keypad, so its own keyboard handling is tested rather than
        // its buttons.
        for (Qt::Key key : c.keys)
            QTest::keyClick(clock, key);
        EXPECT_EQ(clock->text(), QString::fromLatin1(c.shown));
        QTest::keyClick(clock, Qt::Key_Return);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
        // The cast gives null when there is no popup or it is of another type; the next line
        // counts that as no message.
        auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        const bool message = popup != nullptr && popup->isVisible();
        EXPECT_EQ(message ? popup->titleLabel()->text() : QString(), QString::fromLatin1(c.message));
        // The keypad stays open exactly when the time was refused, so the user can correct it.
        EXPECT_EQ(clock->isVisible(), message);
        // The popup is global and outlives the fixture; left open, it would count as the next
        // case's message.
        DUZUtilities::HideGlobalMessage();
    }
}

} // namespace
