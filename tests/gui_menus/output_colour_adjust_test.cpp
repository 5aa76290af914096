// The M/E output colour adjustment page on the page rig. No menu leads to it, so the test builds it on the window as
// the program would, then shows it by its title: its knob pages, what a knob sends for the table's row, and the
// output chosen on the table or on the card drawing.
#include "foundation/Property.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemOutputAdjustScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/PageRig.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QTableWidgetItem>

#include <functional>
#include <string>
#include <vector>

namespace {

using OutAdj = SystemOutputAdjustScreen;
const char* const kOutAdjTitle = "System Menu > Output Setup > Output Color Adjustment";

// Each test, and each row of a case table, builds one of these afresh, so a checked button, a
// moved row or an unread send cannot leak from one to the next.
class OutAdjPage {
public:
    // The page is created on the window before showPage looks for its title. The takeSent at the
    // end throws away whatever opening the page sent, so a later takeSent holds only what the test
    // itself caused.
    OutAdjPage() {
        page = new OutAdj(&rig.window());
        rig.showPage(QString::fromLatin1(kOutAdjTitle));
        rig.takeSent();
    }
    // Emitting the signal by hand stores no value in the knob and does not ask whether it is
    // visible, so a case can also turn a knob that the page keeps hidden.
    void turnTo(int knob, const QVariant& value) { emit rig.knobButton(knob)->valueChanged(value); }
    void connector(int instance) {
        // The slot is found by its name at run time, so renaming it still compiles and shows up
        // here only as a row that does not move. The direct connection runs it before the call
        // returns, which lets a test check the result on its next line.
        QMetaObject::invokeMethod(page, "onNewConnectorClicked", Qt::DirectConnection, Q_ARG(int, instance));
    }
    QStringList knobValues() const {
        // Only knobs 0 to 2 are read, as the fourth stays hidden on these knob pages ("EEE-").
        QStringList values;
        for (int knob = 0; knob < 3; ++knob)
            values << rig.knobButton(knob)->value().toString();
        return values;
    }

    PageRig rig;
    OutAdj* page = nullptr;
};

} // namespace

TEST(SystemOutputAdjustScreen, showsTheOutputsWithSampleValues) {
    OutAdjPage t;
    ASSERT_EQ(t.rig.page(), t.page);
    EXPECT_EQ(t.rig.title(), kOutAdjTitle);
    EXPECT_EQ(t.rig.prompt(), "Set output gamma, brightness and contrast for each output");
    EXPECT_EQ(t.page->objectName(), "SystemOutputAdjustScreen");
    // One character per tool bar position, counted from 0: "-" is not shown, "E" enabled and, in
    // later tests, "C" checked. Positions 2 to 4 are the knob page buttons and 9 is Back.
    EXPECT_EQ(t.rig.toolBarStates(), "--EEE----E");
    EXPECT_TRUE(t.page->knobsToolbar()->isVisible()) << "the bar is shown with every knob hidden";
    EXPECT_EQ(t.rig.knobStates(), "----");
    const CustomQTable* table = t.page->outputTable();
    // This must stop the test on a wrong count, because the loops below use the item of each row
    // without a null check.
    ASSERT_EQ(table->rowCount(), 9);
    const char* const names[] = {"Program",      "Preview",      "Clean",        "Program ME 1", "Preview ME 1",
                                 "Clean ME 1",   "Program ME 2", "Preview ME 2", "Clean ME 2"};
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(table->item(row, 0)->text(), names[row]);
    QStringList sample;
    for (int column = 1; column < 8; ++column)
        sample << table->item(0, column)->text();
    // Columns 1 to 7 of row 0, joined so that one comparison covers values and order. Row 1 has
    // its cells too, but the one checked next is empty.
    EXPECT_EQ(sample.join(QLatin1Char('|')), "125|125|9.00|150, 150, 150|150, 150, 150|150|-90");
    EXPECT_TRUE(table->item(1, 1)->text().isEmpty());
    // Every cell keeps the table's own look; only the output names sit to the left.
    struct OutAdjCellLook {
        int row, column;
        Qt::Alignment alignment;
    };
    for (const OutAdjCellLook& cell : {OutAdjCellLook{0, 0, Qt::AlignLeft | Qt::AlignVCenter},
                                       OutAdjCellLook{8, 0, Qt::AlignLeft | Qt::AlignVCenter},
                                       OutAdjCellLook{0, 3, Qt::AlignCenter}, OutAdjCellLook{5, 7, Qt::AlignCenter}}) {
        SCOPED_TRACE(std::to_string(cell.row) + "," + std::to_string(cell.column));
        const QTableWidgetItem* item = table->item(cell.row, cell.column);
        EXPECT_EQ(item->background().color(), Colors::dataTableRowCell);
        EXPECT_EQ(item->foreground().color(), Colors::white);
        EXPECT_EQ(Qt::Alignment(item->textAlignment()), cell.alignment);
    }
    // The table starts on row 0 while no output is selected yet (-1). The two agree only after a
    // row move or a connector, so the current row cannot stand in for the selected output here.
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(t.page->selectedOutput(), -1);
    ASSERT_TRUE(t.rig.pressToolBar(OutAdj::Back));
    EXPECT_EQ(t.rig.title(), "System Menu > Output Setup");
}

// Presses and knob turns: the device is the M/E slot and the table's row, the value the knob's as text.
TEST(SystemOutputAdjustScreen, knobTurnsSendTheCheckedPagesProperty) {
    struct OutAdjCase {
        const char* name;
        // The steps run on a fresh page. What they send is then compared as a whole list, so an
        // extra, missing or reordered triple fails the case.
        std::function<void(OutAdjPage&)> act;
        std::vector<SentTriple> expected;
    };
    const std::vector<OutAdjCase> cases = {
        {"brightness, with its colon, on row Clean",
         [](OutAdjPage& t) {
             t.rig.pressToolBar(OutAdj::BrightContrastGamma);
             // Names count from row 0, so row 2 is Clean and the device becomes "8 2". The row is
             // set before the turn that has to use it.
             t.page->outputTable()->setCurrentCell(2, 0);
             t.turnTo(0, 120);
         },
         {sent("8 2", "OCC_Brightness:", "120")}},
        {"contrast and gamma on row 0",
         [](OutAdjPage& t) {
             t.rig.pressToolBar(OutAdj::BrightContrastGamma);
             t.turnTo(1, 80);
             // A fractional turn keeps its fraction and gains no padding: 1.5 is expected as
             // "1.5".
             t.turnTo(2, 1.5);
         },
         {sent("8 0", "OCC_Contrast", "80"), sent("8 0", "OCC_Gamma", "1.5")}},
        {"RGB contrast on row Program ME 1",
         [](OutAdjPage& t) {
             t.rig.pressToolBar(OutAdj::RGBContrast);
             t.page->outputTable()->setCurrentCell(3, 0);
             t.turnTo(0, 90);
             t.turnTo(1, 91);
             t.turnTo(2, 92);
         },
         {sent("8 3", "OCC_RedContrast", "90"), sent("8 3", "OCC_GreenContrast", "91"),
          sent("8 3", "OCC_BlueContrast", "92")}},
        {"RGB brightness; knob 3 sends nothing",
         [](OutAdjPage& t) {
             t.rig.pressToolBar(OutAdj::RGBBright);
             // Knob 2 is the blue one and gives the single expected triple; knob 3, turned to the
             // same 60, must add none.
             t.turnTo(2, 60);
             t.turnTo(3, 60);
         },
         {sent("8 0", "OCC_BlueBrightness", "60")}},
        {"no page checked", [](OutAdjPage& t) { t.turnTo(0, 120); }, {}},
        {"the checked page pressed again: its knobs stay but send nothing",
         [](OutAdjPage& t) {
             t.rig.pressToolBar(OutAdj::RGBBright);
             // The second press unchecks the button. The knobs are still shown afterwards, so
             // visible knobs do not prove that a page is checked.
             t.rig.pressToolBar(OutAdj::RGBBright);
             EXPECT_EQ(t.rig.knobStates(), "EEE-");
             t.turnTo(0, 60);
         },
         {}},
    };
    for (const OutAdjCase& c : cases) {
        SCOPED_TRACE(c.name);
        OutAdjPage t;
        c.act(t);
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

TEST(SystemOutputAdjustScreen, onePageButtonAtATimeWithFixedKnobValues) {
    OutAdjPage t;
    t.rig.pressToolBar(OutAdj::BrightContrastGamma);
    EXPECT_EQ(t.rig.toolBarStates(), "--CEE----E");
    EXPECT_EQ(t.rig.knobStates(), "EEE-");
    EXPECT_EQ(t.knobValues().join(QLatin1Char('|')), "100|50|50.00") << "gamma as a fraction";
    t.rig.pressToolBar(OutAdj::RGBBright);
    // Position 2 falls back from "C" to "E" as position 4 becomes "C": checking one page button
    // releases the other.
    EXPECT_EQ(t.rig.toolBarStates(), "--EEC----E");
    EXPECT_EQ(t.rig.knobTexts().mid(0, 3).join(QLatin1Char('|')), "Red\nBrightness|Green\nBrightness|Blue\nBrightness");
    EXPECT_EQ(t.knobValues().join(QLatin1Char('|')), "100|75|50");
    EXPECT_EQ(t.rig.knobStates(), "EEE-");
}

// The output follows the connector touched or the row moved to; connector 9 (the second program output) is row 0.
TEST(SystemOutputAdjustScreen, theSelectedOutputFollowsConnectorsAndRows) {
    OutAdjPage t;
    CustomQTable* table = t.page->outputTable();
    // Starting away from row 0 makes connector 9 a real row move. From row 0 the table would have
    // nothing to change.
    table->setCurrentCell(4, 0);
    t.connector(9);
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(t.page->selectedOutput(), 0) << "the row's move marks output 0";
    // Connector 12 matches no output: neither the row nor the selected output may change.
    t.connector(12);
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(t.page->selectedOutput(), 0);
    // Connectors within the table's range map straight to the row of the same number, here 5.
    t.connector(5);
    EXPECT_EQ(table->currentRow(), 5);
    EXPECT_EQ(t.page->selectedOutput(), 5);
    table->setCurrentCell(4, 0);
    table->setCurrentCell(6, 0);
    EXPECT_EQ(t.page->selectedOutput(), 6);
    table->setCurrentCell(6, 3);
    EXPECT_EQ(t.page->selectedOutput(), 6) << "a move within the row changes nothing";
}
