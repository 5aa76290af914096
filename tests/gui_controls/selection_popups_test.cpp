#include "gui/controls/CustomQTable.h"
#include "gui/controls/PopUpDiscovery.h"
#include "gui/controls/PopUpInputSelect.h"
#include "gui/controls/PopUpMVRSourceSelect.h"
#include "gui/controls/PopUpMapSelect.h"
#include "gui/controls/PopUpTables.h"
#include "gui/controls/StillStoreCaptureSourceSelectPopup.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

class SelectionPopUpsTest : public ::testing::Test {
protected:
    SelectionPopUpsTest() { ensureGuiApplication(); }

    static QStringList entries(const CustomQTable* table, int role = Qt::DisplayRole) {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->item(row, 0)->data(role).toString();
        return texts;
    }
};

TEST_F(SelectionPopUpsTest, promptsAreExact) {
    EXPECT_EQ(PopUpDiscovery::sksDiscoveredTitle, "Select the ZRV-5300 to which\n you want to connect");
    EXPECT_EQ(PopUpInputSelect::sksTitle, "Select the source to map to\n");
    EXPECT_EQ(PopUpMVRSourceSelect::sksSourceTitle, "Select the source to \nassign to ");
    EXPECT_EQ(PopUpMVRSourceSelect::sksMETitle, "Select the M/E Output to \nassign to ");
    EXPECT_EQ(PopUpMVRSourceSelect::sksAuxTitle, "Select the Aux to \nassign to ");
    EXPECT_EQ(PopUpMapSelect::sksSourceTitle, "Select the source to\n map to\n");
    EXPECT_EQ(PopUpMapSelect::sksFillTitle, "Select the linear key fill\nto map to\n");
    PopUpDiscovery discovery(nullptr);
    EXPECT_EQ(discovery.title(), PopUpDiscovery::sksDiscoveredTitle);
}

TEST_F(SelectionPopUpsTest, inputAndMapPopUpsNameTheButton) {
    PopUpInputSelect input(nullptr);
    EXPECT_EQ(input.title(), "Select the source to map to\nButton 1");
    input.updateButtonDisplay(12);
    EXPECT_EQ(input.title(), "Select the source to map to\nButton :12");

    PopUpMapSelect map(nullptr);
    map.updateButtonDisplay(12);
    EXPECT_EQ(map.title(), "Select the source to\n map to\nButton : 12");
    map.setKeypadTitle(false);
    EXPECT_EQ(map.title(), "Select the linear key fill\nto map to\nButton : 12");
    for (int meButton : {61, 62, 71}) {
        map.updateButtonDisplay(meButton);
        EXPECT_EQ(map.title(), "Select the linear key fill\nto map to\nButton : M/E");
    }
}

TEST_F(SelectionPopUpsTest, multiviewerBusTableAndItsDalvexList) {
    const QStringList names = {"PROGRAM",  "PREVIEW",  "CLNFEED",  "M/E1 PGM", "M/E1 PVW", "M/E1 CLN",
                               "M/E2 PGM", "M/E2 PVW", "M/E2 CLN", "STL BUF1", "STL BUF2", "STL BUF3"};
    for (int row = 0; row < 12; ++row) {
        const auto& data = PopUpMVRSourceSelect::sMEData[row];
        EXPECT_EQ(data.name, names[row]);
        EXPECT_EQ(data.slot, row < 9 ? 8 : 14);
        EXPECT_EQ(data.index, row < 9 ? row : row - 9);
    }
    PopUpMVRSourceSelect popUp(nullptr);
    EXPECT_EQ(popUp.getMEOutputName(0), "PROGRAM");
    EXPECT_EQ(popUp.getMEOutputName(11), "STL BUF3");
    EXPECT_EQ(popUp.getMEOutputName(12), "");
    popUp.setupMEOutputs();
    EXPECT_EQ(entries(popUp.meTable()), QStringList({"STL BUF1", "STL BUF2", "STL BUF3"}));
    EXPECT_EQ(entries(popUp.meTable(), Qt::UserRole), QStringList({"1 32 14 0 0", "1 32 14 1 0", "1 32 14 2 0"}));
    EXPECT_EQ(popUp.meTable()->item(0, 0)->type(), 1000);
}

TEST_F(SelectionPopUpsTest, stillCaptureListsTheNineOutputs) {
    StillStoreCaptureSourceSelectPopup popUp(nullptr);
    popUp.setupMEOutputs();
    const CustomQTable* list = popUp.table();
    ASSERT_EQ(list->rowCount(), 9);
    EXPECT_EQ(list->item(0, 0)->text(), "PROGRAM");
    EXPECT_EQ(list->item(8, 0)->text(), "M/E2 CLN");
    EXPECT_EQ(list->item(0, 0)->data(Qt::UserRole).toString(), "1 0 8 0 1");
    EXPECT_EQ(list->item(8, 0)->data(Qt::UserRole).toString(), "1 0 8 8 1");
}

TEST_F(SelectionPopUpsTest, multiviewerTablesAndTitles) {
    PopUpMVRSourceSelect popUp(nullptr);
    PopUpTables::appendEntry(popUp.inputTable(), "cam 2", "a");
    PopUpTables::appendEntry(popUp.inputTable(), "Cam 1", "b");
    PopUpTables::appendEntry(popUp.inputTable(), "VTR", "c");
    popUp.setupMEOutputs();
    popUp.updateWindowDisplay(5);
    popUp.showSelectedTable(1);
    EXPECT_EQ(popUp.currentTable(), popUp.inputTable());
    EXPECT_EQ(entries(popUp.inputTable()), QStringList({"Cam 1", "cam 2", "VTR"}));
    EXPECT_EQ(entries(popUp.inputTable(), Qt::UserRole), QStringList({"b", "a", "c"}));
    EXPECT_EQ(popUp.inputTable()->currentRow(), 0);
    EXPECT_EQ(popUp.title(), "Select the source to \nassign to PIP : 5");
    popUp.showSelectedTable(3);
    EXPECT_EQ(popUp.title(), "Select the M/E Output to \nassign to PIP : 5");
    EXPECT_EQ(popUp.currentTable(), popUp.meTable());
    popUp.updateWindowDisplay(6);
    EXPECT_EQ(popUp.title(), "Select the M/E Output to \nassign to PIP : 6");
    for (unsigned ignored : {0u, 4u}) {
        popUp.showSelectedTable(ignored);
        EXPECT_EQ(popUp.currentTable(), popUp.meTable());
        EXPECT_EQ(popUp.title(), "Select the M/E Output to \nassign to PIP : 6");
    }
    popUp.setKeypadTitle(""); // an empty prompt leaves the title
    EXPECT_EQ(popUp.title(), "Select the M/E Output to \nassign to PIP : 6");

    QSignalSpy ready(&popUp, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked));
    popUp.onAcceptButtonClicked(false);
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(1).toString(), "1 32 14 0 0");
}

} // namespace
