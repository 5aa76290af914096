// The running program against the fake frame, driven at the aux page (built by hand: this configuration's main menu
// holds the screens page in its place): a row the frame's map and card states enable is selected through the
// controller's echo, and a source assigned to it reaches the frame as a document on the command link.
#include "ProgramPageSession.h"

#include "gui/controls/AuxSourceSelectPopup.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/auxmenu/AuxScreen.h"

#include <QTableWidgetItem>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kAuxProgramAssign = 1;

TEST(ProgramAuxPages, aSourceAssignedToTheSelectedAuxReachesTheFrame) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    new AuxScreen(&session.window());
    auto* page = dynamic_cast<AuxScreen*>(session.showPage("Aux Menu"));
    ASSERT_NE(page, nullptr);
    CustomQTable* table = page->auxTable(0);
    QTableWidgetItem* aux1 = table->item(0, 0);
    // Built after the frame's aux maps came in, the page learns its rows from the next card status of each slot.
    for (int slot : {int(kMECardSlot), 11, 12, 13})
        emit session.window().signalCardStatusChanged(static_cast<SlotNumber>(slot));
    ASSERT_TRUE(ProcessEventsUntil([&] { return (aux1->flags() & Qt::ItemIsSelectable) != 0; }, 10000))
        << "aux 1 never became usable";

    // The page selects the row only when the controller echoes the selection.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(aux1).center());
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->getSelectedAuxNumbers(false) == "1"; }, 10000))
        << page->getSelectedAuxNumbers(false).toStdString();

    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kAuxProgramAssign)));
    AuxSourceSelectPopup* popup = page->auxSourcePopup();
    ASSERT_TRUE(popup->isVisible());
    popup->selectRow(0, false);
    ASSERT_TRUE(session.press(popup->button(VirtualTableKeypad::ApplyButton)));
    const auto document =
        session.waitForCommand([](const std::string& d) { return d.find("<SrcBkt") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no assignment reached the frame";
    EXPECT_EQ(FakeFrame::CommandType(*document), 2) << *document;
    EXPECT_NE(document->find("<XPTInput>"), std::string::npos) << *document;
}

} // namespace
