#pragma once

#include <QString>

class CustomQTable;
class QWidget;

// The list handling the selection pop-ups share: one-column tables of entries whose first cell carries the entry's
// device text as user data.
namespace PopUpTables {

// The item type of a list entry.
inline constexpr int kEntryItemType = 1000;

CustomQTable* createListTable(QWidget* parent);
void appendEntry(CustomQTable* table, const QString& text, const QString& device);
// Sorts the entries by text, ignoring case, keeping each entry's user data.
void sortCaseInsensitive(CustomQTable* table);
// The first cell becomes current, and the first column's text is aligned left and centred vertically.
void makeFirstCellCurrent(CustomQTable* table);

} // namespace PopUpTables
