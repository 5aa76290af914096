/*
 * Checks a table widget that fills itself with coloured cells and numbered headers, and then its
 * resizing, text clearing, header labels, row marking and paging. Each test builds its own table,
 * so no state passes between them, and the fixture adds just the application object and two
 * helpers that read the headers. Tables are mostly used unshown; the paging test puts one inside a
 * visible widget because scrolling depends on real geometry.
 */
#include "gui/controls/CustomQTable.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QHeaderView>

namespace {

class CustomQTableTest : public ::testing::Test {
protected:
    CustomQTableTest() { ensureGuiApplication(); }

    // A missing header item is listed as "-", which keeps it apart from an item whose text is
    // empty.
    static QStringList columnHeaders(const CustomQTable& table) {
        QStringList texts;
        for (int i = 0; i < table.columnCount(); ++i)
            texts << (table.horizontalHeaderItem(i) ? table.horizontalHeaderItem(i)->text() : "-");
        return texts;
    }
    static QStringList rowHeaders(const CustomQTable& table) {
        QStringList texts;
        for (int i = 0; i < table.rowCount(); ++i)
            texts << (table.verticalHeaderItem(i) ? table.verticalHeaderItem(i)->text() : "-");
        return texts;
    }
};

TEST_F(CustomQTableTest, builtWithNumberedHeadersAndDefaultCells) {
    CustomQTable table(3, 2, nullptr);
    EXPECT_EQ(columnHeaders(table), QStringList({"1", "2"}));
    // Row numbers are padded with a space on both sides, while column numbers are not, so
    // comparisons must include the spaces.
    EXPECT_EQ(rowHeaders(table), QStringList({" 1 ", " 2 ", " 3 "}));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(table.rowHeight(row), 24);
        for (int column = 0; column < 2; ++column) {
            const QTableWidgetItem* cell = table.item(row, column);
            // ASSERT stops the test here, because the checks below would dereference a null cell.
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->background().color(), Colors::dataTableRowCell);
            EXPECT_EQ(cell->foreground().color(), Colors::white);
            EXPECT_EQ(cell->textAlignment(), int(Qt::AlignCenter));
        }
    }
    EXPECT_EQ(table.columnWidth(1), 24);
    EXPECT_EQ(table.horizontalHeaderItem(0)->background().color(), Colors::gray);
    EXPECT_EQ(table.horizontalHeaderItem(0)->sizeHint(), QSize(24, 24));
    EXPECT_EQ(table.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(table.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    // Palette colours are kept per state group, so the Active and Disabled groups have to be
    // checked separately.
    EXPECT_EQ(table.palette().color(QPalette::Active, QPalette::Highlight), Colors::selectedTableRow);
    EXPECT_EQ(table.palette().color(QPalette::Active, QPalette::Base), Colors::disabledButton);
    EXPECT_EQ(table.palette().color(QPalette::Disabled, QPalette::Button), Colors::gray);
}

TEST_F(CustomQTableTest, rowCountChangesAtTheEnd) {
    CustomQTable table(3, 2, nullptr);
    table.item(0, 0)->setText("kept");
    // Shrinking drops rows from the end, so the first row keeps its item and text.
    table.changeRowCount(1);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.item(0, 0)->text(), "kept");
    table.changeRowCount(5);
    EXPECT_EQ(table.rowCount(), 5);
    // Added rows get default cells but no header item. The old labels for rows 2 and 3 went with
    // the removed rows and do not come back when the table grows again.
    EXPECT_EQ(rowHeaders(table), QStringList({" 1 ", "-", "-", "-", "-"}));
    ASSERT_NE(table.item(4, 1), nullptr);
    EXPECT_EQ(table.item(4, 1)->background().color(), Colors::dataTableRowCell);
    // A new column is given cells in existing rows too, including those added by the earlier row
    // change.
    table.changeColumnCount(3);
    ASSERT_NE(table.item(2, 2), nullptr);
    table.changeColumnCount(0);
    EXPECT_EQ(table.columnCount(), 0);
}

// Clearing the texts empties the cells and the texts kept in their user data; colours, flags, other data and the
// cells that have no item stay as they were.
TEST_F(CustomQTableTest, clearAllTableTextEmptiesTextsOnly) {
    CustomQTable table(2, 2, nullptr);
    QTableWidgetItem* named = table.item(0, 0);
    named->setText("Main");
    named->setData(Qt::UserRole, QStringLiteral("3 11 1"));
    named->setData(Qt::UserRole + 1, QStringLiteral("kept"));
    named->setBackground(Colors::blueButton);
    named->setFlags(Qt::NoItemFlags);
    QTableWidgetItem* numbered = table.item(0, 1);
    numbered->setText("7");
    // The number is stored as an int, so the check after clearing shows that clearing is not
    // limited to values held as strings.
    numbered->setData(Qt::UserRole, 5);
    // takeItem() hands the item over to the caller, so it has to be deleted here. The cell is then
    // empty, and clearing must step over it without creating an item.
    delete table.takeItem(1, 1);

    table.clearAllTableText();

    EXPECT_EQ(named->text(), "");
    EXPECT_EQ(named->data(Qt::UserRole).toString(), "");
    EXPECT_EQ(named->data(Qt::UserRole + 1).toString(), "kept");
    EXPECT_EQ(named->background().color(), Colors::blueButton);
    EXPECT_EQ(named->flags(), Qt::NoItemFlags);
    EXPECT_EQ(numbered->text(), "");
    EXPECT_EQ(numbered->data(Qt::UserRole).toString(), "") << "a number is text too";
    EXPECT_EQ(table.item(1, 1), nullptr);
}

TEST_F(CustomQTableTest, headerLabelsNeedOnePerColumn) {
    CustomQTable table(1, 2, nullptr);
    // A list with too many or too few labels is ignored as a whole; the matching columns are not
    // filled either, so the numbers remain.
    table.setHorizontalHeaderLabels({"Name", "Type", "Extra"});
    table.setHorizontalHeaderLabels({"Name"});
    EXPECT_EQ(columnHeaders(table), QStringList({"1", "2"}));
    table.setHorizontalHeaderLabels({"Name", "Type"});
    EXPECT_EQ(columnHeaders(table), QStringList({"Name", "Type"}));
    // Relabelling keeps the header colour given at construction.
    EXPECT_EQ(table.horizontalHeaderItem(1)->background().color(), Colors::gray);
}

TEST_F(CustomQTableTest, currentRowIsMarkedInTheRowHeader) {
    CustomQTable table(3, 2, nullptr);
    // These colours are what a row header returns to once the mark moves on, as the blue on row 1
    // shows below.
    table.setVertHeaderColors(Colors::blue, Colors::white);
    // Making a cell current is enough to mark its row header; no separate call is needed.
    table.setCurrentCell(1, 0);
    EXPECT_EQ(table.verticalHeaderItem(1)->background().color(), Colors::selectedTableRow);
    EXPECT_EQ(table.verticalHeaderItem(1)->foreground().color(), Colors::black);
    table.setCurrentCell(1, 1); // same row: nothing changes
    EXPECT_EQ(table.verticalHeaderItem(1)->background().color(), Colors::selectedTableRow);
    table.setCurrentCell(2, 0);
    EXPECT_EQ(table.verticalHeaderItem(1)->background().color(), Colors::blue);
    // The old row's text takes the column header's text colour.
    EXPECT_EQ(table.verticalHeaderItem(1)->foreground().color(), Colors::black);
    EXPECT_EQ(table.verticalHeaderItem(2)->background().color(), Colors::selectedTableRow);
}

TEST_F(CustomQTableTest, selectionAndColouring) {
    CustomQTable table(3, 2, nullptr);
    // -1 stands for no selection, so a caller must test for it before using the result as a row
    // index.
    EXPECT_EQ(table.getFirstSelectedRow(), -1);
    table.selectRow(2);
    EXPECT_EQ(table.getFirstSelectedRow(), 2);
    table.setColumnColors(1, Colors::amber, Colors::black);
    EXPECT_EQ(table.item(0, 1)->background().color(), Colors::amber);
    EXPECT_EQ(table.item(0, 0)->background().color(), Colors::dataTableRowCell);
    // A column beyond the end is accepted without harm to the existing headers, so the index need
    // not be checked first.
    table.setHorizHeaderColors(5, Colors::red, Colors::white); // beyond the last column
    // Without a column number the colours apply to all the column headers, and the background also
    // reaches the palette's Disabled group.
    table.setHorizHeaderColors(Colors::plum, Colors::white);
    EXPECT_EQ(table.horizontalHeaderItem(1)->background().color(), Colors::plum);
    EXPECT_EQ(table.palette().color(QPalette::Disabled, QPalette::Light), Colors::plum);
    TitleBar caption(nullptr);
    table.setDefaultExternalHeaderAttributes(&caption);
    // The outside caption takes red and not the plum last given to the table's own headers.
    EXPECT_EQ(caption.backgroundBrush().color(), Colors::red);
    EXPECT_TRUE(caption.drawBorder);
}

TEST_F(CustomQTableTest, pagingScrollsAndSelectsTheTopRow) {
    // The parent is declared before the table so that the table is destroyed first and detaches
    // itself. In the other order the parent would delete a child that lives on the stack.
    QWidget screen;
    screen.resize(400, 300);
    CustomQTable table(20, 1, &screen);
    // The height has room for about five of the 20 rows, so there is something left to scroll to.
    table.setGeometry(0, 0, 200, 24 * 5 + 26);
    screen.show();
    table.pageUp(); // at the top: only selects the row there
    EXPECT_EQ(table.getFirstSelectedRow(), 0);
    table.pageDown();
    const int afterDown = table.getFirstSelectedRow();
    EXPECT_GT(afterDown, 0);
    table.pageUp();
    // Compared with the row from before and not with a fixed number, because how many rows make up
    // a page depends on the visible area.
    EXPECT_LT(table.getFirstSelectedRow(), afterDown);
}

} // namespace
