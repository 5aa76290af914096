/*
 * Builds and drives the table and scroll knob of the list pages, keeping no state of its own:
 * callers pass in the table or the knob bar. A page sets the knob up once, gives it the row count
 * as its maximum after a fill, and then passes selections to the knob and knob turns to the table.
 * Both directions ignore a value that is already set, which stops the two from triggering each
 * other endlessly.
 */
#include "gui/menus/system/SystemListTable.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TouchButton.h"

#include <QHeaderView>

namespace systemlist {

namespace {
constexpr int kListStartRows = 100;
} // namespace

// The parent owns the table through Qt, so callers do not delete it.
CustomQTable* makeTable(QWidget* parent, int columns) {
    auto* table = new CustomQTable(kListStartRows, columns, parent);
    table->verticalHeader()->hide();
    table->setHorizHeaderColors(Colors::red, Colors::white);
    table->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One whole row at a time is what lets the pages treat currentRow() as the selected entry.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    return table;
}

void setColumns(CustomQTable* table, const QStringList& labels) {
    table->baseSetHorizontalHeaderLabels(labels);
    table->setHorizHeaderColors(Colors::red, Colors::white);
    // Colours as many columns as there are labels; the column count itself is not changed here and
    // has to be set by the caller.
    for (int column = 0; column < labels.size(); ++column)
        table->setColumnColors(column, Colors::dataTableRowCell, Colors::white);
}

void setCell(CustomQTable* table, int row, int column, const QString& text, bool centred) {
    QTableWidgetItem* item = table->item(row, column);
    if (item == nullptr)
        return;
    item->setText(text);
    item->setData(Qt::BackgroundRole, Colors::dataTableRowCell);
    item->setData(Qt::ForegroundRole, Colors::white);
    item->setTextAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

void setupScrollKnob(KnobsToolBar* knobs) {
    TouchButton* knob = knobs != nullptr ? knobs->knobButton(0) : nullptr;
    if (knob == nullptr)
        return;
    knob->setText(QStringLiteral("Scroll"));
    // The range stays 0 to 0 until setScrollMaximum() supplies a row count.
    knob->setMinimum(0);
    knob->setMaximum(0);
    knob->setValue(0);
    knob->setKnobWhenHidden(true);
}

void setScrollMaximum(KnobsToolBar* knobs, int rows, bool hideButtons) {
    if (knobs == nullptr)
        return;
    if (TouchButton* knob = knobs->knobButton(0))
        knob->setMaximum(rows);
    // With false the buttons keep their present visibility; they are not shown again.
    if (!hideButtons)
        return;
    for (int i = 0; i < KnobsToolBar::kKnobCount; ++i) {
        if (TouchButton* button = knobs->knobButton(i))
            button->setVisible(false);
    }
}

void setScrollValue(KnobsToolBar* knobs, int value) {
    TouchButton* knob = knobs != nullptr ? knobs->knobButton(0) : nullptr;
    if (knob != nullptr && knob->value().toInt() != value)
        knob->setValue(value);
}

void selectByKnob(CustomQTable* table, const QVariant& value) {
    // Value 3 selects row 2. Value 0, or one that is not a number, gives row -1 and is rejected,
    // as is 6 in a table of five rows.
    const int row = value.toInt() - 1;
    if (row < 0 || row >= table->rowCount() || row == table->currentRow())
        return;
    table->selectRow(row);
    if (QTableWidgetItem* first = table->item(row, 0))
        table->scrollToItem(first, QAbstractItemView::EnsureVisible);
}

void goToTop(CustomQTable* table) {
    table->scrollToTop();
    if (table->rowCount() > 0)
        table->selectRow(0);
}

void goToBottom(CustomQTable* table) {
    table->scrollToBottom();
    if (table->rowCount() > 0)
        table->selectRow(table->rowCount() - 1);
}

} // namespace systemlist
