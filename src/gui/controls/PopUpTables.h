#pragma once

#include "foundation/FrameEnums.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

class CustomQTable;
class QListWidgetItem;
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
// The first column's text aligned left and centred vertically.
void alignEntries(CustomQTable* table);

// One input of a ready input card as the source pickers list it: its name (or the default name) and the device
// string the window gives for it.
struct ReadyInput {
    QString name;
    QString device;
};

// Element codes of the window's input notifications that rebuild an input list: every element, and an input or
// its name.
inline constexpr int kAllInputElements = 34;
inline constexpr int kInputNameElement = 1;
inline constexpr int kLastInputSlot = 7;

// Whether a notification about (slot, element) rebuilds the input lists.
bool rebuildsInputs(int slot, int element);
// The inputs of every ready input card in slots 1 to 7, in slot order. Unnamed inputs are "NIC  " or "UIC  " and a
// number that runs on over the ready cards of that kind; cards that are not ready add nothing and no numbers.
std::vector<ReadyInput> readyInputs();

// Picker lists of items the picker owns: a new item (type 1000) with a text and user data, and deleting them all.
QListWidgetItem* newListItem(const QString& text, const QVariant& data);
void deleteListItems(QList<QListWidgetItem*>& items);

} // namespace PopUpTables
