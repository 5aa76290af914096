/*
 * Checks two pop-ups built on the table keypad, one for picking a type and one for an output
 * format: titles, the rows made from an enumeration, what accepting a row reports, font and column
 * widths. The enumeration tests build an Enum, wrap it in an EnumValue and hand that to the
 * pop-up. Accepting a row then shows whether the row number or separate data names the member.
 */
#include "gui/controls/CustomQTable.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/kit/AppSettings.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <memory>

namespace {

class TypeAndFormatPopUpTest : public ::testing::Test {
protected:
    TypeAndFormatPopUpTest() {
        ensureGuiApplication();
        screen = std::make_unique<QWidget>();
        screen->resize(800, 600);
    }

    // Returns the enumeration to the caller, who has to keep it alive while an EnumValue points to
    // it. The text array has five entries, so members must not exceed 5.
    static std::unique_ptr<Enum> makeEnum(const char* name, int members) {
        auto type = std::make_unique<Enum>(name);
        static const char* const texts[] = {"Soft\nEdge", "Hard\nEdge", "Bevel\nEdge", "Glow\nEdge", "Drop\nShadow"};
        for (int i = 0; i < members; ++i)
            type->addMember(texts[i], texts[i], Qt::gray, Qt::white);
        return type;
    }

    std::unique_ptr<QWidget> screen;
};

TEST_F(TypeAndFormatPopUpTest, titlesAreExact) {
    // A size of -1 by -1 creates no table until one is set up, while a real size creates it in the
    // constructor.
    PopUpTypeSelect type(screen.get(), QSize(-1, -1));
    PopUpOutputFormat format(screen.get(), QSize(1, 3));
    EXPECT_EQ(type.title(), "Select the desired type\nfrom the list");
    EXPECT_EQ(format.title(), "Select the desired output\nformat from the list");
    EXPECT_EQ(type.table(), nullptr);
    EXPECT_TRUE(type.isWindow());
    ASSERT_NE(format.table(), nullptr);
    EXPECT_TRUE(format.table()->horizontalHeader()->isHidden());
}

TEST_F(TypeAndFormatPopUpTest, enumerationMembersBecomeRowsAndTheRowIsTheMember) {
    PopUpTypeSelect popUp(screen.get(), QSize(-1, -1));
    std::unique_ptr<Enum> edges = makeEnum("PopUpTestEdges", 4);
    // The value is set to member 3, so that the later check for current row 0 can tell the start
    // row from the value's member.
    EnumValue value(edges.get(), 3);
    popUp.setupTableUsingEnumValue(value, false);
    ASSERT_EQ(popUp.rowCount(), 4);
    EXPECT_EQ(popUp.table()->item(2, 0)->text(), "Bevel\nEdge");
    EXPECT_EQ(popUp.table()->currentRow(), 0); // the current member is not selected
    // With all members listed, row and member index are the same, so the signal with the row alone
    // is enough: row 2 is member 2.
    QSignalSpy rowOnly(&popUp, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked));
    QSignalSpy withData(&popUp, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked));
    popUp.table()->setCurrentCell(2, 0);
    popUp.onAcceptButtonClicked(true);
    ASSERT_EQ(rowOnly.count(), 1);
    EXPECT_EQ(rowOnly.at(0).at(0).toInt(), 2);
    EXPECT_EQ(withData.count(), 0);

    // A second, shorter enumeration has to replace the rows of the first, not add to them.
    std::unique_ptr<Enum> shadows = makeEnum("PopUpTestShadows", 2);
    EnumValue other(shadows.get(), 0);
    popUp.setupTableUsingEnumValue(other, false);
    ASSERT_EQ(popUp.rowCount(), 2);
    EXPECT_EQ(popUp.table()->item(1, 0)->text(), "Hard\nEdge");
}

TEST_F(TypeAndFormatPopUpTest, enabledOnlyListsTheEnabledMembersWithTheirIndexes) {
    PopUpTypeSelect popUp(screen.get(), QSize(-1, -1));
    std::unique_ptr<Enum> edges = makeEnum("PopUpTestEnabledEdges", 5);
    edges->setMemberEnabled("Soft\nEdge", false);
    edges->setMemberEnabled("Glow\nEdge", false);
    EnumValue value(edges.get(), 0);
    popUp.setupTableUsingEnumValue(value, true);
    ASSERT_EQ(popUp.rowCount(), 3);
    // Leaving out members 0 and 3 moves the rows away from the indexes: row 2 is member 4. The
    // member index therefore travels as the data of the second signal argument.
    const std::pair<const char*, int> rows[] = {{"Hard\nEdge", 1}, {"Bevel\nEdge", 2}, {"Drop\nShadow", 4}};
    QSignalSpy withData(&popUp, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(popUp.table()->item(row, 0)->text(), rows[row].first);
        popUp.table()->setCurrentCell(row, 0);
        popUp.onAcceptButtonClicked(true);
        ASSERT_EQ(withData.count(), row + 1);
        EXPECT_EQ(withData.at(row).at(1).toInt(), rows[row].second);
    }
}

TEST_F(TypeAndFormatPopUpTest, everyNewTableTakesThePickerFontAndAlignment) {
    // The settings are shared beyond this test, so the old font is kept here and put back at the
    // end. The checks in between are EXPECTs, which do not leave the test early when they fail.
    const QVariant saved = Settings().value("TablePopup/TableFont");
    // The 17 stands in the point size field of Qt's font string, yet the table has to come out
    // with 17 pixels.
    Settings().setValue("TablePopup/TableFont", QStringLiteral("Liberation Sans,17,-1,5,700,0,0,0,0,0"));
    PopUpOutputFormat format(screen.get(), QSize(-1, -1));
    PopUpTypeSelect type(screen.get(), QSize(-1, -1));
    for (VirtualTableKeypad* popUp :
         {static_cast<VirtualTableKeypad*>(&format), static_cast<VirtualTableKeypad*>(&type)}) {
        // Creates the table after the pop-up was built, so the font and alignment must be applied
        // to each new table and not just once in the constructor.
        popUp->setTableSize(3, 2);
        EXPECT_EQ(popUp->table()->font().pixelSize(), 17);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(int(popUp->table()->item(row, 0)->textAlignment()), 129) << row;
    }
    Settings().setValue("TablePopup/TableFont", saved);
}

TEST_F(TypeAndFormatPopUpTest, columnWidthOnlyForAnExistingNarrowerColumn) {
    PopUpOutputFormat popUp(screen.get(), QSize(2, 4));
    const int tableWidth = popUp.table()->width();
    struct Case {
        int column;
        int width;
        bool applied;
    };
    // A width is applied when the column exists and the width is above 0 and below that of the
    // table. The last two cases test the upper limit: tableWidth is refused and tableWidth - 1
    // accepted. The table has columns 0 and 1, so 2 and -1 are ignored.
    const Case cases[] = {{0, 160, true}, {2, 50, false},         {-1, 50, false},          {1, 0, false},
                          {1, -5, false}, {1, tableWidth, false}, {1, tableWidth - 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " " << c.width);
        // Read before the call, so that a refused width can be checked as leaving the column
        // unchanged.
        const int before = c.column >= 0 && c.column < 2 ? popUp.table()->columnWidth(c.column) : 0;
        popUp.setTableColumnWidth(c.column, c.width);
        if (c.column >= 0 && c.column < 2) {
            EXPECT_EQ(popUp.table()->columnWidth(c.column), c.applied ? c.width : before);
        }
    }
}

} // namespace
