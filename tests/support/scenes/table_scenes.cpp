// The horizontal tool bar, the tables and the frame's slots.
#include "gui/controls/CustomQTable.h"
#include "gui/controls/DVE.h"
#include "gui/controls/DataTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"

#include "support/FakeGuiData.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace picture;

// Sets up single controls on small sheets, without a window or a page around them. Each function
// makes a sheet, builds its control on it, fills in texts and sizes and returns the sheet. The
// frame slots differ in that they read their cards from a shared fake data object, which is filled
// before each slot is told to refresh.
std::unique_ptr<QWidget> horizontalToolBar() {
    auto sheet = makeSheet(800, 100);
    auto* bar = new HorizontalToolBar(sheet.get(), false);
    // The bar starts 8 down and is 84 high, which leaves 8 below it in the 100 high sheet.
    bar->setGeometry(0, 8, 800, 84);
    bar->setMarginX(2);
    bar->setMarginY(8);
    const char* captions[] = {"Keyer\nMenu", "Trans", "Wipe", "DVE", "Memory", "Still", "Aux", "Setup"};
    for (int i = 0; i < 8; ++i) {
        // The button is created without a parent and then handed to the bar. Its number is the
        // position of its caption, from 0 to 7.
        TouchButton* button = Utils::createStdButton(QString::fromLatin1(captions[i]), i, nullptr);
        // Positions 0, 3 and 6 (Keyer Menu, DVE and Aux) get the function colour, the other five
        // the sub-menu colour.
        button->setBackColor(i % 3 == 0 ? Colors::functionButtonColor : Colors::subMenuButtonColor);
        bar->addButton(button, false);
    }
    // Called once after the last button, when the bar knows how many it has to lay out.
    bar->finishedAddingButtons();
    return sheet;
}

std::unique_ptr<QWidget> menuTable() {
    auto sheet = makeSheet(420, 220);
    auto* table = new CustomQTable(6, 3, sheet.get());
    table->setGeometry(8, 8, 404, 204);
    table->setColumnWidth(0, 180);
    table->setColumnWidth(1, 100);
    table->setColumnWidth(2, 80);
    table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Slot")});
    const char* names[] = {"Cam 1", "Cam 2", "VTR", "Graphics", "Still 1", "Black"};
    for (int row = 0; row < 6; ++row) {
        // No items are created here, so this relies on the table having filled its cells on
        // construction. A plain QTableWidget returns null for a cell that was never set.
        table->item(row, 0)->setText(QString::fromLatin1(names[row]));
        table->item(row, 1)->setText(row < 4 ? QStringLiteral("SDI") : QStringLiteral("Internal"));
        table->item(row, 2)->setText(QString::number(row + 1));
    }
    table->setCurrentCell(2, 0);
    table->selectRow(2);
    return sheet;
}

// The frame as a setup screen draws it: fourteen slots in the states the cache can report.
std::unique_ptr<QWidget> frameSlots() {
    // Static, so the data stays alive after the sheet is returned and is built once however often
    // the scene runs.
    static FakeGuiData data;
    // Entry 0 describes slot 1, so the three empty entries at 4, 6 and 13 are slots 5, 7 and 14.
    // The second number is passed on to setCard as it stands.
    const std::pair<ModuleType, int> cards[14] = {
        {MODULE_NATIVE_INPUT, 2},
        {MODULE_UNIVERSAL_INPUT, 2},
        {MODULE_UNIVERSAL_INPUT, 1},
        {MODULE_NATIVE_INPUT, 3},
        {MODULE_NONE, 0},
        {MODULE_NATIVE_INPUT, 4},
        {MODULE_NONE, 0},
        {MODULE_ME, 2},
        {MODULE_DVE, 2},
        {MODULE_DVE, 1},
        {MODULE_UNIVERSAL_OUTPUT, 2},
        {MODULE_NAC, 2},
        {MODULE_MULTIVIEWER, 2},
        {MODULE_NONE, 0},
    };
    // 14 slots of 56 plus a margin of 8 on both sides make 800. The last slot starts at 8 + 13 *
    // 56 = 736 and ends at 792.
    auto sheet = makeSheet(14 * 56 + 16, 480);
    for (int i = 0; i < 14; ++i) {
        data.setCard(i + 1, cards[i].first, cards[i].second);
        auto* slot = new FrameSlot(sheet.get(), nullptr, nullptr);
        slot->setGeometry(8 + i * 56, 8, 56, 460);
        slot->setSlotNumber(i + 1);
        slot->topLabel()->setText(QStringLiteral("Slot %1").arg(i + 1));
        // The card is stored and the slot number set before this call, which makes the slot look
        // up its card. currentCard is asked for afterwards.
        slot->doSlotCardStatusChanged();
        // The cast gives null for an empty slot or another kind of card, so channel names are set
        // on DVE cards alone.
        if (auto* dve = qobject_cast<DVE*>(slot->currentCard())) {
            dve->setChannelName(1, QStringLiteral("Studio Left"));
            dve->setChannelChecked(2);
        }
    }
    return sheet;
}

std::unique_ptr<QWidget> dataTable() {
    auto sheet = makeSheet(280, 170);
    auto* table = new DataTable(sheet.get());
    table->setGeometry(8, 8, 264, 154);
    table->header()->setText(QStringLiteral("Mounted media"));
    // The size is set before column widths and cell texts, which need the rows and columns to
    // exist.
    table->setSize(4, 2);
    table->setColumnWidth(0, 180);
    table->setColumnWidth(1, 84);
    const char* rows[][2] = {{"Device", "Point"}, {"sdb1", "0"}, {"sdc1", "1"}, {"sdd1", "2"}};
    for (int r = 0; r < 4; ++r) {
        table->item(r, 0)->setText(QString::fromLatin1(rows[r][0]));
        table->item(r, 1)->setText(QString::fromLatin1(rows[r][1]));
    }
    // Row 0 holds the captions Device and Point as ordinary cells, so row 2 is sdc1.
    table->setSelectedRow(2);
    return sheet;
}

const SceneFamily kTableScenes(30, {
    {"horizontal-tool-bar", horizontalToolBar},
    {"menu-table", menuTable},
    {"frame-slots", frameSlots},
    {"data-table", dataTable},
});

} // namespace
