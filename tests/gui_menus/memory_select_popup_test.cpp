// The memory-select pop-up: the available registers from the register cache, and the side buttons' jumps.
#include "gui/controls/CustomQTable.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/memory/MemorySelectPopup.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

class MemorySelectDescriptions : public MemoryDescriptionSource {
public:
    QString getMemoryDesc(int memoryRegister) override { return QString("Desc %1").arg(memoryRegister); }
};

class MemorySelectPopupTest : public ::testing::Test {
protected:
    MemorySelectPopupTest() {
        ensureGuiApplication();
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
        owner = std::make_unique<QWidget>();
        owner->resize(800, 600);
    }
    ~MemorySelectPopupTest() override {
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
    }
    void makeAvailable(int first, int last) {
        for (int n = first; n <= last; ++n)
            MemoryScreen::sMemInfo[n].available = true;
    }
    // The first and the last row wholly inside the table's view.
    static std::pair<int, int> shownRows(CustomQTable* table) {
        int top = -1, bottom = -1;
        const QRect view = table->viewport()->rect();
        for (int row = 0; row < table->rowCount(); ++row) {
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
    const int lastShown = popUp.getLastShownRow();
    ASSERT_EQ(lastShown, 8);
    struct MemorySelectJump {
        int button;
        int top;    // -1: not checked
        int bottom; // -1: not checked
    };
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
        EXPECT_EQ(popUp.getLastShownRow(), lastShown);
        EXPECT_EQ(table->currentRow(), 0);
    }
}

} // namespace
