/*
 * Checks two button containers: ToolBox, which lays its buttons out in a grid, and
 * VerticalToolBar, which shows a single column page by page with a scroll button. The fixture's
 * helpers fill either kind of bar with numbered buttons and turn the buttons' state into plain
 * lists that a test can compare. Positions follow from the size, margins and row count, so the
 * layout tables set these first and add the buttons last, while other tests change them afterwards
 * to see what moves.
 */
#include "gui/kit/Colors.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QSignalSpy>
#include <QTest>
#include <vector>

namespace {

// Lets a test move the offsets apart from the margins.
class OffsetToolBox : public ToolBox {
public:
    using ToolBox::ToolBox;
    void setOffsetLeft(int offset) { m_offsetLeft = offset; }
};

// Needs no shared bar: each test builds its own on the stack, and the constructor only makes sure
// that the application object Qt widgets require exists.
class ToolBarsTest : public ::testing::Test {
protected:
    ToolBarsTest() { ensureGuiApplication(); }

    // n buttons added to the bar; `exclusive` and `checkable` per button, all when empty.
    static std::vector<TouchButton*> fill(ToolBar& bar, int n, std::vector<bool> exclusive = {},
                                          std::vector<bool> checkable = {}) {
        // Buttons are added with false and the bar is told once, after the last one, that adding
        // has finished. A list that is not empty must have at least n entries, because it is read
        // at each button's index.
        std::vector<TouchButton*> added;
        for (int i = 0; i < n; ++i) {
            auto* button = new TouchButton(nullptr);
            button->setText(QString::number(i + 1));
            button->setCheckable(checkable.empty() || checkable[i]);
            button->setAutoExclusive(exclusive.empty() || exclusive[i]);
            bar.addButton(button, false);
            added.push_back(button);
        }
        bar.finishedAddingButtons();
        return added;
    }

    static std::vector<bool> checkStates(const std::vector<TouchButton*>& buttons) {
        std::vector<bool> states;
        for (TouchButton* button : buttons)
            states.push_back(button->isChecked());
        return states;
    }

    static std::vector<int> shownIndexes(const std::vector<TouchButton*>& buttons) {
        std::vector<int> shown;
        for (int i = 0; i < int(buttons.size()); ++i) {
            // Asks isHidden and not isVisible, because a button in a bar that was never shown is
            // not visible even when its page is the active one.
            if (!buttons[i]->isHidden())
                shown.push_back(i);
        }
        return shown;
    }
};

TEST_F(ToolBarsTest, checkingAnExclusiveButtonClearsTheOtherExclusiveOnes) {
    struct Case {
        const char* name;
        std::vector<bool> exclusive;
        std::vector<bool> checkable;
        std::vector<int> checks; // buttons checked one after another
        std::vector<bool> expected;
    };
    // In the second row button 1 is checked first and is not exclusive, so checking 0 leaves it
    // alone; checking 2 then clears 0 but again not 1, which gives {false, true, true}. In the
    // last row button 1 cannot be checked, so the attempt must not clear button 0 either.
    const Case cases[] = {
        {"exclusive group", {true, true, true}, {}, {0, 2}, {false, false, true}},
        {"non-exclusive kept", {true, false, true}, {}, {1, 0, 2}, {false, true, true}},
        {"non-exclusive clears none", {true, false, true}, {}, {0, 1}, {true, true, false}},
        {"checking again clears again", {true, true}, {}, {0, 1, 1}, {false, true}},
        {"not checkable stays", {true, true, true}, {true, false, true}, {0, 1}, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolBox box(nullptr);
        const auto buttons = fill(box, int(c.exclusive.size()), c.exclusive, c.checkable);
        for (int index : c.checks)
            buttons[index]->setChecked(true);
        EXPECT_EQ(checkStates(buttons), c.expected);
    }
}

TEST_F(ToolBarsTest, uncheckingTellsTheOthersNothing) {
    ToolBox box(nullptr);
    const auto buttons = fill(box, 2);
    buttons[0]->setChecked(true);
    // Attached after the first check, so it counts only what the uncheck causes.
    QSignalSpy other(buttons[1], &TouchButton::checkedChanged);
    buttons[0]->setChecked(false);
    EXPECT_EQ(other.count(), 0);
}

TEST_F(ToolBarsTest, activeButtonByIndex) {
    ToolBox box(nullptr);
    const auto buttons = fill(box, 3, {}, {true, false, true});
    EXPECT_EQ(box.getActiveButton(), -1);
    // With three buttons the valid indexes are 0 to 2, so -1 and 3 fall just outside on either
    // side. None of these three requests may change the active button.
    box.setActiveButton(-1);
    box.setActiveButton(3);
    box.setActiveButton(1); // not checkable
    EXPECT_EQ(box.getActiveButton(), -1);
    box.setActiveButton(2);
    EXPECT_EQ(box.getActiveButton(), 2);
    EXPECT_EQ(box.buttonIndex(buttons[2]), 2);
    EXPECT_EQ(box.buttonIndex(nullptr), -1);
}

TEST_F(ToolBarsTest, marginPropertySetsOffsetsOnlyWhenItChanges) {
    OffsetToolBox box(nullptr);
    box.setProperty("marginX", 8);
    EXPECT_EQ(box.offsetLeft(), 8);
    EXPECT_EQ(box.offsetRight(), 8);
    // Moves one offset away from the margin so that the repeated value can be noticed: setting 8
    // again must not write the offset back from 3 to 8.
    box.setOffsetLeft(3);
    box.setProperty("marginX", 8);
    EXPECT_EQ(box.offsetLeft(), 3);
    box.setProperty("marginY", 5);
    EXPECT_EQ(box.offsetTop(), 5);
    EXPECT_EQ(box.offsetBottom(), 5);
}

TEST_F(ToolBarsTest, gridPlacesCellsRowByRow) {
    struct Case {
        const char* name;
        QSize size;
        int columns, rows, margin, spacing;
        bool square;
        int buttons;
        std::vector<QRect> expected; // first cells, in child order
    };
    // In the first row the width left for cells is 300 - 2 * 8 - 2 * 8 = 268, and a third of it is
    // cut to 89; the height is (160 - 2 * 8 - 8) / 2 = 68. The second row of cells therefore
    // starts at 8 + 68 + 8 = 84. Square cells use the width of 89 for the height too, which puts
    // their second row at 105.
    const Case cases[] = {
        {"three by two",
         {300, 160},
         3,
         2,
         8,
         8,
         false,
         6,
         {{8, 8, 89, 68}, {105, 8, 89, 68}, {202, 8, 89, 68}, {8, 84, 89, 68}, {202, 84, 89, 68}}},
        {"square cells", {300, 300}, 3, 2, 8, 8, true, 4, {{8, 8, 89, 89}, {8, 105, 89, 89}}},
        {"no margins", {100, 50}, 2, 1, 0, 0, false, 2, {{0, 0, 50, 50}, {50, 0, 50, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolBox box(nullptr);
        box.resize(c.size);
        box.squareButtons = c.square;
        box.setMarginX(c.margin);
        box.setMarginY(c.margin);
        box.setSpacingX(c.spacing);
        box.setSpacingY(c.spacing);
        box.setColumns(c.columns);
        box.setRows(c.rows);
        const auto buttons = fill(box, c.buttons);
        std::vector<QRect> placed;
        for (TouchButton* button : buttons)
            placed.push_back(button->geometry());
        // The expected cells may belong to any of the buttons; only the first button's place is
        // tied to its index.
        for (const QRect& cell : c.expected)
            EXPECT_NE(std::find(placed.begin(), placed.end(), cell), placed.end())
                << cell.x() << "," << cell.y() << " " << cell.width() << "x" << cell.height();
        EXPECT_EQ(placed.front(), c.expected.front());
    }
}

TEST_F(ToolBarsTest, gridLeavesButtonsBeyondItsCellsAlone) {
    ToolBox box(nullptr);
    box.resize(200, 200);
    box.setColumns(2);
    box.setRows(2);
    // The four cells are taken by the buttons from fill, so this fifth one must keep the geometry
    // it was given here.
    auto* extra = new TouchButton(nullptr);
    extra->setGeometry(1, 2, 3, 4);
    fill(box, 4);
    box.addButton(extra, true);
    EXPECT_EQ(extra->geometry(), QRect(1, 2, 3, 4));
}

TEST_F(ToolBarsTest, emptyGridDividesNothing) {
    ToolBox box(nullptr);
    box.resize(200, 200);
    // Qt holds back the resize event of a hidden widget until it is shown, so the box is shown to
    // make the later resize take effect at once.
    box.show();
    box.setBackColor(Colors::orange);
    box.setColumns(2);
    box.setRows(1);
    // Taken while the grid still has cells. With zero rows, neither the new colour nor the resize
    // may replace it.
    const QBrush laidOut = box.barBrush();
    const auto buttons = fill(box, 2);
    buttons[1]->setGeometry(7, 7, 7, 7);
    box.setRows(0);
    box.setBackColor(Colors::green);
    box.resize(300, 300);
    EXPECT_EQ(buttons[1]->geometry(), QRect(7, 7, 7, 7));
    EXPECT_EQ(box.barBrush(), laidOut);
    // Columns go to 0 while rows are still 0. The other order would briefly give a grid of two
    // columns and one row, which could move the button.
    box.setColumns(0);
    box.setRows(1);
    EXPECT_EQ(buttons[1]->geometry(), QRect(7, 7, 7, 7));
}

TEST_F(ToolBarsTest, disablingAllUnchecksAndEnablingDoesNotRestore) {
    ToolBox box(nullptr);
    // The buttons are not exclusive, so two of them can be checked at the same time.
    const auto buttons = fill(box, 3, {false, false, false});
    buttons[0]->setChecked(true);
    buttons[2]->setChecked(true);
    box.setAllButtonsEnableState(false);
    EXPECT_EQ(checkStates(buttons), (std::vector<bool>{false, false, false}));
    for (TouchButton* button : buttons)
        EXPECT_FALSE(button->isEnabled());
    box.setAllButtonsEnableState(true);
    for (TouchButton* button : buttons)
        EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(checkStates(buttons), (std::vector<bool>{false, false, false}));
}

TEST_F(ToolBarsTest, verticalBarPagesThroughItsButtons) {
    struct Case {
        const char* name;
        int buttons, rows, scrolls;
        int pages;
        std::vector<int> shown;
        QString caption;
    };
    // Ten buttons in four rows need three pages, the last with buttons 8 and 9 alone, and a third
    // click wraps round to the first. With zero rows there is still one page, but it shows no
    // button and the caption has no numbers.
    const Case cases[] = {
        {"first page", 10, 4, 0, 3, {0, 1, 2, 3}, "Page\n1 of 3"},
        {"third page after two scrolls", 10, 4, 2, 3, {8, 9}, "Page\n3 of 3"},
        {"wraps to the first page", 10, 4, 3, 3, {0, 1, 2, 3}, "Page\n1 of 3"},
        {"one page", 3, 4, 1, 1, {0, 1, 2}, "Page\n1 of 1"},
        {"no rows", 3, 0, 2, 1, {}, "Page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerticalToolBar bar(nullptr);
        bar.resize(86, 560);
        bar.setShowScrollers(true);
        bar.setMarginX(8);
        bar.setMarginY(8);
        bar.setRows(c.rows);
        const auto buttons = fill(bar, c.buttons);
        for (int i = 0; i < c.scrolls; ++i)
            QTest::mouseClick(bar.scrollButton(), Qt::LeftButton);
        EXPECT_EQ(bar.pages(), c.pages);
        EXPECT_EQ(shownIndexes(buttons), c.shown);
        EXPECT_EQ(bar.scrollButton()->text(), c.caption);
    }
}

TEST_F(ToolBarsTest, verticalBarPageAndColumnRequests) {
    VerticalToolBar bar(nullptr);
    bar.resize(86, 560);
    bar.setRows(4);
    const auto buttons = fill(bar, 10);
    bar.setActivePage(1);
    EXPECT_EQ(shownIndexes(buttons), (std::vector<int>{4, 5, 6, 7}));
    // Ten buttons give pages 0 to 2, so 3 is out of range. The bar goes to page 0 and does not
    // stay on page 1.
    bar.setActivePage(3);
    EXPECT_EQ(bar.activePage(), 0);
    bar.setColumns(2);
    EXPECT_EQ(bar.columns(), 1);
    // An invalid size is Qt's way of saying that a widget has no preferred size.
    EXPECT_EQ(bar.sizeHint(), QSize(-1, -1));
}

// Square buttons spread over the height; the scroll button takes the seventh slot and the frame ends above it.
TEST_F(ToolBarsTest, verticalBarSpreadsButtonsAndPlacesTheScroller) {
    VerticalToolBar bar(nullptr);
    // At a height of 476 the buttons start at 8, 86 and so on up to 398, a step of 78. The frame
    // is one pixel smaller than the bar in each direction.
    bar.resize(86, 78 * 6 + 8);
    bar.setMarginX(8);
    bar.setMarginY(8);
    bar.setRows(6);
    const auto buttons = fill(bar, 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(buttons[k]->geometry(), QRect(8, 8 + 78 * k, 68, 68)) << k;
    EXPECT_EQ(bar.buttonFrame()->geometry(), QRect(0, 0, 85, 78 * 6 + 7));
    EXPECT_TRUE(bar.scrollButton()->isHidden());

    bar.resize(86, 78 * 7 + 8);
    bar.setRows(7);
    bar.setRowStepAdjust(0);
    bar.setShowScrollers(true);
    bar.setRows(6);
    EXPECT_FALSE(bar.scrollButton()->isHidden());
    EXPECT_EQ(bar.scrollButton()->geometry(), QRect(8, 8 + 6 * 78, 68, 68));
    // The scroll button starts at 8 + 6 * 78 = 476 and the frame is 472 high, which leaves four
    // pixels between them.
    EXPECT_EQ(bar.buttonFrame()->height(), 8 + 6 * 78 - 4);
}

TEST_F(ToolBarsTest, rowStepAdjustMovesEveryFollowingButton) {
    VerticalToolBar bar(nullptr);
    bar.resize(86, 78 * 3 + 8);
    bar.setMarginX(8);
    bar.setMarginY(8);
    bar.setRows(3);
    // The adjustment adds up from row to row: the second button moves from 86 to 83, and the third
    // from 164 to 158.
    bar.setRowStepAdjust(-3);
    const auto buttons = fill(bar, 3);
    EXPECT_EQ(buttons[1]->y(), 8 + 78 - 3);
    EXPECT_EQ(buttons[2]->y(), 8 + 2 * 78 - 6);
}

} // namespace
