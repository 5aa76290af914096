// The memory-select pop-up: the available registers from the register cache, and the side buttons' jumps.
#include "gui/controls/CustomQTable.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/memory/MemorySelectPopup.h"
#include "gui/shell/MenuTable.h"

#include "support/GuiApplication.h"
#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Builds each text from the register number it is asked about, so a row's description shows both
// that the right register was asked for and that the text came from here and not from the register
// cache.
class MemorySelectDescriptions : public MemoryDescriptionSource {
public:
    QString getMemoryDesc(int memoryRegister) override { return QString("Desc %1").arg(memoryRegister); }
};

class MemorySelectPopupTest : public ::testing::Test {
protected:
    MemorySelectPopupTest() {
        ensureGuiApplication();
        // The cache is static and outlives a test, so registers made available by an earlier one
        // would add rows here. The application comes first because a QWidget cannot be built
        // without one.
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
        owner = std::make_unique<QWidget>();
        owner->resize(800, 600);
    }
    ~MemorySelectPopupTest() override {
        // Leaves the cache empty for whatever runs next in the same process.
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
    }
    // Both ends are included: 1 to 250 gives 250 rows.
    void makeAvailable(int first, int last) {
        for (int n = first; n <= last; ++n)
            MemoryScreen::sMemInfo[n].available = true;
    }
    // The first and the last row wholly inside the table's view.
    static std::pair<int, int> shownRows(CustomQTable* table) {
        // Both stay -1 when no row fits wholly in the view.
        int top = -1, bottom = -1;
        const QRect view = table->viewport()->rect();
        for (int row = 0; row < table->rowCount(); ++row) {
            // The item's rectangle is in viewport coordinates, so it moves as the table scrolls. A
            // row cut by the upper or lower edge is not contained and does not count.
            if (view.contains(table->visualItemRect(table->item(row, 0)))) {
                if (top < 0)
                    top = row;
                bottom = row;
            }
        }
        return {top, bottom};
    }

    std::unique_ptr<QWidget> owner;
};

TEST_F(MemorySelectPopupTest, listsTheAvailableRegistersWithTheOwnersDescriptions) {
    MemorySelectDescriptions descriptions;
    MemorySelectPopup popUp(owner.get(), &descriptions);
    // With nothing to list no table is built, so table() may be used only after a load that found
    // registers.
    EXPECT_EQ(popUp.loadMemoryInfo(), 0) << "no register available";
    EXPECT_EQ(popUp.table(), nullptr);
    for (int n : {3, 17, 999})
        MemoryScreen::sMemInfo[n].available = true;
    MemoryScreen::sMemInfo[0].available = true; // register 0 is never listed
    ASSERT_EQ(popUp.loadMemoryInfo(), 3);
    QStringList rows;
    for (int row = 0; row < popUp.table()->rowCount(); ++row)
        rows << popUp.table()->item(row, 0)->text() + ":" + popUp.table()->item(row, 1)->text();
    EXPECT_EQ(rows, QStringList({"3:Desc 3", "17:Desc 17", "999:Desc 999"}));
    EXPECT_EQ(popUp.table()->columnWidth(0), 50);
    // The rest of the 187-pixel table: wider, a description would be cut by the table's edge.
    EXPECT_EQ(popUp.table()->columnWidth(1), 137);

    QSignalSpy accepted(&popUp, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked));
    // Row 1 holds register 17. The signal carries the row first and the register second, so the
    // two must not be swapped by whoever receives it.
    popUp.table()->setCurrentCell(1, 0);
    popUp.onAcceptButtonClicked();
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted.at(0).at(0).toInt(), 1);
    EXPECT_EQ(accepted.at(0).at(1).toInt(), 17);

    popUp.setMemorySelectPopupTitle(12);
    EXPECT_TRUE(popUp.title().endsWith("to map to button 12")) << popUp.title().toStdString();
}

TEST_F(MemorySelectPopupTest, withoutAnOwnerSourceTheRegisterCacheDescribes) {
    MemorySelectPopup popUp(owner.get());
    // The values are available, locked and description, in that order; without the first the
    // register would not be listed.
    MemoryScreen::sMemInfo[5] = {true, false, "News desk"};
    ASSERT_EQ(popUp.loadMemoryInfo(), 1);
    EXPECT_EQ(popUp.table()->item(0, 1)->text(), "News desk");
}

TEST_F(MemorySelectPopupTest, sideButtonsScrollTheViewOnly) {
    MemorySelectPopup popUp(owner.get());
    makeAvailable(1, 250);
    ASSERT_EQ(popUp.loadMemoryInfo(), 250);
    owner->show();
    popUp.show();
    CustomQTable* table = popUp.table();
    // Rows 0 to 8 fit, nine in all. The jumps below are counted from this row, not from wherever
    // the view stands.
    const int lastShown = popUp.getLastShownRow();
    ASSERT_EQ(lastShown, 8);
    struct MemorySelectJump {
        int button;
        int top;    // -1: not checked
        int bottom; // -1: not checked
    };
    // Button 3 brings row 8 + 100 = 108 to the bottom, and a second press stays there instead of
    // going on to 208. Button 4 ends on row 249, the last of 250. Buttons 1 and 2 show row 0 at
    // the top; the order matters, as button 1 starts from the end of the list.
    const MemorySelectJump jumps[] = {
        {3, -1, 108}, {3, -1, 108}, {4, -1, 249}, {1, 0, -1}, {2, 0, -1},
    };
    for (const MemorySelectJump& jump : jumps) {
        SCOPED_TRACE(jump.button);
        QTest::mouseClick(popUp.sideButton(jump.button), Qt::LeftButton);
        const auto [top, bottom] = shownRows(table);
        if (jump.top >= 0) {
            EXPECT_EQ(top, jump.top);
        }
        if (jump.bottom >= 0) {
            EXPECT_EQ(bottom, jump.bottom);
        }
        // Scrolling changes neither the row the jumps count from nor the chosen row, so accepting
        // after a jump still takes the row chosen before.
        EXPECT_EQ(popUp.getLastShownRow(), lastShown);
        EXPECT_EQ(table->currentRow(), 0);
    }
}

// The pop-up open on the map-buttons page (Customs, bus 2) follows the register reports while it is up: a register
// deleted elsewhere loses its row, a renamed one shows its new name, the register chosen stays chosen, and a pop-up
// left with no register closes. A pick then maps only a register that is there.
TEST(MemorySelectPopupOnItsPage, followsTheRegisterReportsWhileOpen) {
    PageRig rig;
    for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
        record = tag_sMemoryInfo{};
    const auto feed = [&rig](std::initializer_list<ReportedTriple> reports) {
        for (const ReportedTriple& r : reports)
            rig.report(r.device, r.property, QString::fromLatin1(r.value));
    };
    // The fields are register, available, locked, shortcut key and description. Reported before
    // the page is shown, they are already in the cache when the pop-up loads.
    feed({{"All", "MEM_Info", "3,1,0,0,Three"}, {"All", "MEM_Info", "15,1,0,0,Fifteen"},
          {"All", "MEM_Info", "20,1,0,0,Twenty"}});
    auto* page = dynamic_cast<SystemMapButtonScreen*>(rig.showPage(getMenuScreen(MENU_SYSTEM_MAP_BUTTONS)));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PageRig::click(page->findChild<ToolBox*>()->buttons().value(SystemMapButtonScreen::CUSTOMS)));
    // Emitting the keypad's signal stands for the operator choosing bus 2, which comes back as the
    // first part of the mapping sent below.
    emit page->busListKeypad()->acceptButtonClicked(QVariant(2));
    ASSERT_TRUE(rig.pressButtonBar(2));
    MemorySelectPopup* popup = page->memoryPopup();
    ASSERT_TRUE(popup->isVisible());
    const auto rows = [popup] {
        QStringList shown;
        for (int row = 0; row < popup->table()->rowCount(); ++row)
            shown << popup->table()->item(row, 0)->text() + ":" + popup->table()->item(row, 1)->text();
        return shown.join(' ').toStdString();
    };
    ASSERT_EQ(rows(), "3:Three 15:Fifteen 20:Twenty");
    // Row 2 is register 20, the last of the three.
    popup->selectRow(2, true);

    // Register 15 goes and 20 moves up from row 2 to row 1, so the choice has to be kept by
    // register number; kept by row, it would point past the end.
    feed({{"All", "MEM_Info", "15,0,0,0, "}, {"Description", "MEM_Info", "20,Closing"}});
    EXPECT_EQ(rows(), "3:Three 20:Closing");
    ASSERT_EQ(popup->table()->currentRow(), 1) << "register 20 stays chosen";
    rig.takeSent();
    ASSERT_TRUE(PageRig::click(popup->button(VirtualTableKeypad::ApplyButton)));
    EXPECT_EQ(rig.takeSent(), (std::vector<SentTriple>{sent("2", "CB_MapButton", "0,2,20")}));

    ASSERT_TRUE(rig.pressButtonBar(2));
    ASSERT_TRUE(popup->isVisible());
    // The first report leaves register 20 listed; only the second empties the list and closes the
    // pop-up.
    feed({{"All", "MEM_Info", "3,0,0,0, "}, {"All", "MEM_Info", "20,0,0,0, "}});
    EXPECT_FALSE(popup->isVisible()) << "no register is left to map";
    for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
        record = tag_sMemoryInfo{};
}

} // namespace
