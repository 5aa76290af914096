/*
 * Drives a row-picking keypad, and its variant with a column of numbered side buttons, through
 * simulated clicks, key presses and direct slot calls. The fixture owns both the screen that the
 * pickers sit on and the item lists they read from. A test makes a picker, gives it a table, acts
 * on it, and reads back the current row, the window of shown rows or a signal spy. The lists have
 * to outlive the pickers, because a picker goes back to the caller's list when a row is accepted.
 */
#include "gui/controls/CustomQTable.h"
#include "gui/controls/VirtualTableSelectKeypad.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"

#include "foundation/Property.h"
#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QListWidgetItem>
#include <QSignalSpy>
#include <QTest>
#include <list>
#include <memory>
#include <set>
#include <vector>

namespace {

using AcceptWithData = void (VirtualTableKeypad::*)(QVariant, QVariant);
using AcceptRowOnly = void (VirtualTableKeypad::*)(QVariant);
// The signal has two overloads of the same name; the declared pointer type picks the one with row
// and data here and the one with the row alone below.
const AcceptWithData kAcceptWithData = &VirtualTableKeypad::acceptButtonClicked;
const AcceptRowOnly kAcceptRowOnly = &VirtualTableKeypad::acceptButtonClicked;

class TableKeypadTest : public ::testing::Test {
protected:
    TableKeypadTest() {
        ensureGuiApplication();
        screen = std::make_unique<QWidget>();
        screen->resize(800, 600);
        // Shown before a picker is made, since a child widget is not visible until its parent is.
        screen->show();
    }

    // The screen is the parent and deletes the picker with itself, so a test need not delete it. A
    // test may still do so earlier, as Qt then takes the child out of its parent.
    VirtualTableKeypad* makePicker(bool header) {
        auto* picker = new VirtualTableKeypad(screen.get(), header, QSize(-1, -1), true);
        picker->show();
        return picker;
    }

    ~TableKeypadTest() override {
        // The pickers go first, with their screen, while the items they may still refer to exist.
        // The items are deleted afterwards; a null element left in a list does no harm, as
        // deleting null does nothing.
        screen.reset();
        for (QList<QListWidgetItem*>& items : lists)
            qDeleteAll(items);
    }

    // Fills the picker with rows "Row 0" ... and the row numbers as data, from a list the fixture keeps alive as
    // every caller does.
    void fill(VirtualTableKeypad* picker, int rows) {
        // A std::list keeps its elements in place as it grows, so a list that an earlier picker
        // remembers stays valid when fill is called again. A std::vector could move it.
        QList<QListWidgetItem*>& items = lists.emplace_back();
        for (int i = 0; i < rows; ++i) {
            auto* item = new QListWidgetItem(QStringLiteral("Row %1").arg(i));
            item->setData(Qt::UserRole, i);
            items.append(item);
        }
        picker->setTable(items, false);
    }

    static void click(VirtualTableKeypad* picker, int id) { QTest::mouseClick(picker->button(id), Qt::LeftButton); }

    std::list<QList<QListWidgetItem*>> lists;
    std::unique_ptr<QWidget> screen;
};

TEST_F(TableKeypadTest, tableAndButtonsSitUnderTheSingleTitle) {
    VirtualTableKeypad* picker = makePicker(false);
    fill(picker, 3);
    const int s = picker->shadowSize();
    const QRect client = picker->clientRect();
    // The height of 252 holds nine rows of 28 pixels, which is why a page without a header runs
    // from row 0 to row 8 in the paging tests.
    EXPECT_EQ(picker->table()->geometry(), QRect(s, 5 * s + 60, client.width() - 2 * s, 252));
    EXPECT_TRUE(picker->table()->horizontalHeader()->isHidden());
    EXPECT_EQ(picker->table()->rowHeight(1), 28);
    // Ids start at 1 and follow the buttons from left to right: 60 pixels wide at a step of 64
    // leaves a gap of 4.
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(picker->button(id)->geometry(), QRect(s + (id - 1) * 64, client.height() - s - 61, 60, 60)) << id;
    EXPECT_EQ(picker->titleBar()->height(), 60);
}

TEST_F(TableKeypadTest, pagesThroughRowsSkippingHiddenOnes) {
    enum Key { Down, Up, PageDownKey };
    struct Case {
        const char* name;
        int rows;
        bool header;
        std::set<int> hidden;
        int knobStart; // -1: start at row 0
        std::vector<Key> keys;
        // Holds one expected row for each key, at the same index, so the two vectors must have
        // equal length. The fields first and last describe the window after the final key.
        std::vector<int> currentAfter;
        int first;
        int last;
    };
    // A press first goes to the end of the current page, then a page on: with 30 rows Down gives
    // 8, then 17 with window 9 to 17. Up goes to that window's start, 9, then to 0. With row 17
    // hidden the second Down lands on 18, and the nine-row window becomes 10 to 18. From row 26 a
    // full page would pass the end, so Down stops at 29 with window 21 to 29.
    const Case cases[] = {
        {"30 rows: down to the page end, next page, back",
         30,
         false,
         {},
         -1,
         {Down, Down, Up, Up},
         {8, 17, 9, 0},
         0,
         8},
        {"a hidden last row is skipped on the first press", 30, false, {8}, -1, {Down, Down}, {7, 16}, 8, 16},
        {"a hidden row at the next page's end moves the page on", 30, false, {17}, -1, {Down, Down}, {8, 18}, 10, 18},
        {"the end page ends at the last row", 30, false, {}, 26, {Down}, {29}, 21, 29},
        {"the Page Down key pages as the button", 30, false, {}, -1, {PageDownKey, PageDownKey}, {8, 17}, 9, 17},
        {"a short table stops on its last row", 5, false, {}, -1, {Down, Down}, {4, 4}, 0, 4},
        {"header pages are 8 rows", 20, true, {}, -1, {Down, Down}, {7, 15}, 8, 15},
        {"one row never pages", 1, false, {}, -1, {Down, Up}, {0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualTableKeypad* picker = makePicker(c.header);
        fill(picker, c.rows);
        for (int row : c.hidden)
            picker->hideRow(row);
        // Places the window before the first key: row 26 lies below the opening page and so
        // becomes the last row shown.
        if (c.knobStart >= 0)
            picker->onKnobValueChanged(0, c.knobStart);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            // The key event goes to the picker itself, while Down and Up click its buttons; both
            // ways must give the same paging.
            if (c.keys[i] == PageDownKey)
                QTest::keyClick(picker, Qt::Key_PageDown);
            else
                click(picker, c.keys[i] == Down ? VirtualTableKeypad::DownButton : VirtualTableKeypad::UpButton);
            EXPECT_EQ(picker->table()->currentRow(), c.currentAfter[i]) << "press " << i;
        }
        EXPECT_EQ(picker->getFirstShownRow(), c.first);
        EXPECT_EQ(picker->getLastShownRow(), c.last);
        // Removes the picker before the next case, so that cases do not pile up on the shared
        // screen.
        delete picker;
    }
}

TEST_F(TableKeypadTest, cursorKeysSkipHiddenRows) {
    VirtualTableKeypad* picker = makePicker(false);
    fill(picker, 12);
    picker->hideRow(1);
    picker->hideRow(2);
    // One step from row 0 passes the hidden rows 1 and 2 and lands on 3; the step back passes them
    // again.
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(picker->table()->currentRow(), 3);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->table()->currentRow(), 0);
}

TEST_F(TableKeypadTest, knobMovesThePageWindow) {
    VirtualTableKeypad* picker = makePicker(false);
    fill(picker, 30);
    // The window keeps its nine rows wherever the knob sends it: row 20 as the last gives 12 to
    // 20, and row 5 as the first gives 5 to 13.
    picker->onKnobValueChanged(0, 20); // below the window: the window's last row
    EXPECT_EQ(picker->table()->currentRow(), 20);
    EXPECT_EQ(picker->getFirstShownRow(), 12);
    EXPECT_EQ(picker->getLastShownRow(), 20);
    picker->onKnobValueChanged(0, 5); // above it: the first row
    EXPECT_EQ(picker->getFirstShownRow(), 5);
    EXPECT_EQ(picker->getLastShownRow(), 13);
    picker->onKnobValueChanged(0, 9); // inside: the window stays
    EXPECT_EQ(picker->table()->currentRow(), 9);
    EXPECT_EQ(picker->getFirstShownRow(), 5);
    // Each pair must be ignored: a knob other than 0, a negative row, and row 30 where the last
    // row is 29.
    for (auto [knob, row] : {std::pair{1, 2}, {0, -1}, {0, 30}}) {
        picker->onKnobValueChanged(knob, row);
        EXPECT_EQ(picker->table()->currentRow(), 9) << knob << " " << row;
    }
    // The knob's property follows the current row, from the second change of a new table on.
    ASSERT_EQ(picker->knobProperties().size(), 1);
    const Property* knob = picker->knobProperties().first();
    EXPECT_EQ(knob->name(), "Knob");
    EXPECT_EQ(knob->maximum().toInt(), 29);
    EXPECT_EQ(knob->value().toInt(), 9);
    // The knob stood at 9, a row that four rows do not have, so reading 0 shows that a new table
    // resets it.
    fill(picker, 4);
    EXPECT_EQ(picker->knobProperties().first()->value().toInt(), 0);
    picker->table()->setCurrentCell(2, 0);
    EXPECT_EQ(picker->knobProperties().first()->value().toInt(), 2);
}

TEST_F(TableKeypadTest, acceptReportsTheRowAndItsData) {
    VirtualTableKeypad* picker = makePicker(false);
    picker->setTableSize(3, 1);
    QStringList named{QStringLiteral("Cam 1")};
    QStringList plain{QStringLiteral("Cam 2")};
    QVariant data(QStringLiteral("0 5"));
    // Whether a row was given data decides which overload reports it: row 0 sends row and data,
    // row 1 the row alone. Row 2 gets no text at all.
    picker->setRowText(0, &named, data);
    picker->setRowText(1, &plain);
    QSignalSpy withData(picker, kAcceptWithData);
    QSignalSpy rowOnly(picker, kAcceptRowOnly);
    for (int row : {0, 1, 2}) {
        picker->table()->setCurrentCell(row, 0);
        click(picker, VirtualTableKeypad::ApplyButton);
    }
    ASSERT_EQ(withData.count(), 1);
    EXPECT_EQ(withData.at(0).at(0).toInt(), 0);
    EXPECT_EQ(withData.at(0).at(1).toString(), "0 5");
    ASSERT_EQ(rowOnly.count(), 1); // the blank row 2 is not accepted
    EXPECT_EQ(rowOnly.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(picker->isVisible());
    // The current row is still the blank row 2, so Return adds nothing to the two signals counted
    // so far.
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(withData.count() + rowOnly.count(), 2);
}

TEST_F(TableKeypadTest, sortedListIsReadAsItIsWhenARowIsAccepted) {
    VirtualTableKeypad* picker = makePicker(false);
    QList<QListWidgetItem*>& items = lists.emplace_back();
    for (const char* name : {"cherry", "apple", "Banana"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(name));
        item->setData(Qt::UserRole, QString::fromLatin1(name).toUpper());
        items.append(item);
    }
    // Sorting ignores case: "Banana" comes between "apple" and "cherry", where a plain character
    // comparison would put the capital first. The upper-case data shows that each item keeps its
    // own data when it moves.
    picker->setTable(items, true);
    EXPECT_EQ(items.at(0)->text(), "apple"); // the caller's list is sorted too
    QList<QListWidgetItem*> none;
    picker->setTable(none, false); // an empty list changes nothing, the remembered list included
    QSignalSpy withData(picker, kAcceptWithData);
    QSignalSpy rowOnly(picker, kAcceptRowOnly);
    // Calls the slot directly, so the test covers what accepting reads and not the button click.
    auto accept = [&](int row) {
        picker->table()->setCurrentCell(row, 0);
        picker->onAcceptButtonClicked(true);
    };
    const QStringList expected{"apple", "Banana", "cherry"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(picker->table()->item(row, 0)->text(), expected[row]);
        accept(row);
        ASSERT_EQ(withData.count(), row + 1);
        EXPECT_EQ(withData.at(row).at(1).toString(), expected[row].toUpper());
    }
    EXPECT_EQ(int(picker->table()->item(0, 0)->textAlignment()), 129);

    // The list is read when a row is accepted: data changed since, a null element, a list grown shorter.
    items.at(1)->setData(Qt::UserRole, QStringLiteral("0 7"));
    accept(1);
    EXPECT_EQ(withData.last().at(1).toString(), "0 7");
    delete items.at(0);
    // Cleared because the item is gone: both the picker and the fixture's destructor go through
    // this list later.
    items[0] = nullptr;
    delete items.takeLast();
    // Row 0 now meets a null element and row 2 lies past the end of the two-element list. Neither
    // sends a signal in any form, so the count stays at 4: three from the loop and one for "0 7".
    accept(0);
    accept(2);
    EXPECT_EQ(withData.count(), 4);
    EXPECT_EQ(rowOnly.count(), 0);
}

TEST_F(TableKeypadTest, withoutATableNothingHappens) {
    VirtualTableKeypad* picker = makePicker(false);
    EXPECT_EQ(picker->rowCount(), -1);
    EXPECT_EQ(picker->columnCount(), -1);
    QSignalSpy rowOnly(picker, kAcceptRowOnly);
    click(picker, VirtualTableKeypad::DownButton);
    click(picker, VirtualTableKeypad::ApplyButton);
    QTest::keyClick(picker, Qt::Key_Down);
    // The test owns this item and deletes it after the call; updating must not create a table
    // where none was set.
    QList<QListWidgetItem*> items{new QListWidgetItem(QStringLiteral("x"))};
    picker->updateTable(items, false);
    qDeleteAll(items);
    EXPECT_EQ(rowOnly.count(), 0);
    EXPECT_EQ(picker->table(), nullptr);
}

class SideButtonKeypadTest : public TableKeypadTest {
protected:
    VirtualTableSelectKeypad* makeSidePicker() {
        auto* picker = new VirtualTableSelectKeypad(screen.get(), QSize(1, 5), true);
        picker->show();
        return picker;
    }
};

TEST_F(SideButtonKeypadTest, tableLeavesRoomForTheSideColumn) {
    VirtualTableSelectKeypad* picker = makeSidePicker();
    const int s = picker->shadowSize();
    const QRect client = picker->clientRect();
    // The table gives up 68 pixels of width to the side column, which is itself 60 wide. Its top
    // is at 5 * s + 60, so this height makes it end at client.height() - s - 64, above the button
    // row.
    EXPECT_EQ(picker->table()->geometry(),
              QRect(s, 5 * s + 60, client.width() - 2 * s - 68, client.height() - 6 * s - 124));
    EXPECT_EQ(picker->sideBox()->geometry(), QRect(s + 192, 5 * s + 59, 60, 252));
    for (int number = 1; number <= 4; ++number) {
        TouchButton* side = picker->sideButton(number);
        EXPECT_EQ(side->text(), QString::number(number));
        // Side buttons are numbered from 1, and the fourth starts disabled.
        EXPECT_EQ(side->isEnabled(), number != 4);
        EXPECT_FALSE(side->isChecked());
    }
    // A result of -1 means that no side button is selected.
    EXPECT_EQ(picker->selectedSideButton(), -1);
}

TEST_F(SideButtonKeypadTest, onlyEnabledSideButtonsReportOnce) {
    VirtualTableSelectKeypad* picker = makeSidePicker();
    QSignalSpy clicked(picker, &VirtualTableSelectKeypad::sideButtonClicked);
    QTest::mouseClick(picker->sideButton(4), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
    // Enabling, disabling and enabling again must not make the button report twice: the single
    // click below has to give exactly one signal.
    picker->setSideButtonEnabledState(4, true);
    picker->setSideButtonEnabledState(4, false);
    picker->setSideButtonEnabledState(4, true);
    QTest::mouseClick(picker->sideButton(4), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toUInt(), 4u);
    EXPECT_EQ(picker->selectedSideButton(), 4);
}

TEST_F(SideButtonKeypadTest, selectingBySettingEmitsNothing) {
    VirtualTableSelectKeypad* picker = makeSidePicker();
    QSignalSpy clicked(picker, &VirtualTableSelectKeypad::sideButtonClicked);
    QTest::mouseClick(picker->sideButton(1), Qt::LeftButton);
    // The setter moves the check mark from button 1 to button 2 without a signal, so the count at
    // the end is still the one from the mouse click.
    picker->setSideButtonSelectedState(2, true);
    EXPECT_TRUE(picker->sideButton(2)->isChecked());
    EXPECT_FALSE(picker->sideButton(1)->isChecked());
    EXPECT_EQ(picker->selectedSideButton(), 2);
    // Numbers 5 and 0 lie outside 1 to 4 and are ignored, leaving button 2 selected.
    picker->setSideButtonSelectedState(5, true);
    picker->setSideButtonText(0, QStringLiteral("x"));
    EXPECT_EQ(picker->selectedSideButton(), 2);
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
