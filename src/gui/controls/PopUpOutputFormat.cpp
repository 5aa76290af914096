/*
 * Gives a titled table keypad the font the type picker also uses, both at construction and
 * whenever the table is resized, and filters column widths before they reach the table.
 */
#include "gui/controls/PopUpOutputFormat.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/PopUpTypeSelect.h"

const QString PopUpOutputFormat::sksTitle = QStringLiteral("Select the desired output\nformat from the list");

PopUpOutputFormat::PopUpOutputFormat(QWidget* parent, QSize size) : VirtualTableKeypad(parent, false, size, false) {
    setTitle(sksTitle);
    // A table the base made at construction did not reach the override.
    if (table())
        styleListTable(PopUpTypeSelect::tablePopupFont());
}

void PopUpOutputFormat::setTableSize(int rows, int columns) {
    // The base call comes first because it makes the table that is styled next.
    VirtualTableKeypad::setTableSize(rows, columns);
    styleListTable(PopUpTypeSelect::tablePopupFont());
}

void PopUpOutputFormat::setTableColumnWidth(int column, int width) {
    CustomQTable* list = table();
    // The upper bound is strict: for a table 300 wide, 299 is applied and 300 is ignored.
    if (list && column >= 0 && column < list->columnCount() && width > 0 && width < list->width())
        list->setColumnWidth(column, width);
}
