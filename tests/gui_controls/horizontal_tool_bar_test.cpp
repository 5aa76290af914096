/*
 * Checks how a horizontal button bar sizes and places its buttons, the frame around them and the
 * optional grid, and when it repeats a layout. A test sets size, margins and spacing first, then
 * calls fill(), which adds the buttons and ends with finishedAddingButtons(). The geometry is then
 * read back from the widgets; the bar is never shown.
 */
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QGridLayout>
#include <vector>

namespace {

// Lets a test move the right offset apart from the margins, as the screen base does.
class OffsetToolBar : public HorizontalToolBar {
public:
    using HorizontalToolBar::HorizontalToolBar;
    // Only stores the value and starts no layout, so call it before fill().
    void setOffsetRight(int offset) { m_offsetRight = offset; }
};

class HorizontalToolBarTest : public ::testing::Test {
protected:
    HorizontalToolBarTest() { ensureGuiApplication(); }

    static std::vector<TouchButton*> fill(HorizontalToolBar& bar, int n) {
        std::vector<TouchButton*> added;
        for (int i = 0; i < n; ++i) {
            auto* button = new TouchButton(nullptr);
            bar.addButton(button, false);
            added.push_back(button);
        }
        // Comes after the loop because the step between buttons depends on how many there are.
        bar.finishedAddingButtons();
        return added;
    }
};

TEST_F(HorizontalToolBarTest, startsAsOneGreyRowWithoutOffsets) {
    HorizontalToolBar bar(nullptr, false);
    EXPECT_EQ(bar.rows(), 1);
    EXPECT_EQ(bar.columns(), 0);
    EXPECT_EQ(bar.offsetLeft() + bar.offsetRight() + bar.offsetTop() + bar.offsetBottom(), 0);
    EXPECT_FALSE(bar.noBackground());
    EXPECT_EQ(bar.backColor(), QColor(128, 128, 128));
    EXPECT_EQ(bar.gridLayout(), nullptr);
}

TEST_F(HorizontalToolBarTest, buttonsSpreadEvenlyOverTheWidth) {
    struct Case {
        const char* name;
        QSize size;
        int marginX, marginY, offsetRight, buttons;
        int side;
        std::vector<int> lefts;
    };
    // The side is the height less marginY above and below: 84 - 2 * 8 = 68. With two buttons the
    // last one ends at the right edge, 300 - 60 = 240. With eight the step is a whole 103 pixels,
    // so the last starts at 2 + 7 * 103 = 723. A single button has no step and stays at marginX.
    const Case cases[] = {
        {"eight on the screen bar", {800, 84}, 2, 8, 8, 8, 68, {2, 105, 208, 311, 414, 517, 620, 723}},
        {"one button ignores the pitch", {800, 84}, 2, 8, 8, 1, 68, {2}},
        {"two, no right offset", {300, 60}, 0, 0, 0, 2, 60, {0, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffsetToolBar bar(nullptr, false);
        bar.resize(c.size);
        bar.setMarginX(c.marginX);
        bar.setMarginY(c.marginY);
        bar.setOffsetRight(c.offsetRight);
        const auto buttons = fill(bar, c.buttons);
        std::vector<int> lefts;
        for (TouchButton* button : buttons) {
            EXPECT_EQ(button->size(), QSize(c.side, c.side));
            EXPECT_EQ(button->y(), c.marginY);
            lefts.push_back(button->x());
        }
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(bar.buttonFrame()->geometry(), QRect(QPoint(0, 0), c.size));
    }
}

TEST_F(HorizontalToolBarTest, emptyBarOnlyPlacesItsContainer) {
    HorizontalToolBar bar(nullptr, false);
    bar.resize(400, 80);
    bar.finishedAddingButtons();
    EXPECT_EQ(bar.buttonFrame()->geometry(), QRect(0, 0, 400, 80));
    EXPECT_NE(bar.barBrush().style(), Qt::NoBrush);
}

TEST_F(HorizontalToolBarTest, gridLayoutTakesButtonsInOneRow) {
    HorizontalToolBar bar(nullptr, true);
    bar.resize(401, 80);
    bar.setSpacingX(6);
    fill(bar, 4);
    QGridLayout* grid = bar.gridLayout();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->columnCount(), 4);
    // 401 / 4 is cut to a whole 100, and the spacing of 6 is not taken off it.
    EXPECT_EQ(grid->columnMinimumWidth(3), 100);
    EXPECT_EQ(grid->horizontalSpacing(), 6);
}

TEST_F(HorizontalToolBarTest, rowsAndColumnsLayOutOnlyOnChange) {
    HorizontalToolBar bar(nullptr, false);
    bar.resize(200, 50);
    const auto buttons = fill(bar, 2);
    buttons[0]->move(150, 0); // moved away; a layout would put it back
    // The bar already has one row, so the moved button stays where it is.
    bar.setRows(1);
    EXPECT_EQ(buttons[0]->x(), 150);
    // A different column count does lay out again, which returns the button to x 0.
    bar.setColumns(2);
    EXPECT_EQ(bar.columns(), 2);
    EXPECT_EQ(buttons[0]->x(), 0);
}

} // namespace
