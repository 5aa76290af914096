/*
 * Builds, sorts and aligns one-column tables for the pickers, creates and frees their list items,
 * and gathers the inputs they offer. A table row is a single cell holding both the shown text and
 * the device string, so sorting moves whole cells and the two stay together. readyInputs asks the
 * data interface afresh on each call and keeps nothing between calls; rebuildsInputs tells a
 * caller which notifications should lead to a new list.
 */
#include "gui/controls/PopUpTables.h"

#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/CustomQTable.h"

#include <QListWidgetItem>

#include <QHeaderView>
#include <algorithm>
#include <vector>

namespace PopUpTables {

CustomQTable* createListTable(QWidget* parent) {
    auto* table = new CustomQTable(0, 1, parent);
    table->horizontalHeader()->hide();
    return table;
}

void appendEntry(CustomQTable* table, const QString& text, const QString& device) {
    // The count before the insert is the index of the row about to be added.
    const int row = table->rowCount();
    table->insertRow(row);
    auto* entry = new QTableWidgetItem(text, kEntryItemType);
    entry->setData(Qt::UserRole, device);
    table->setItem(row, 0, entry);
}

// takeItem hands each cell over without deleting it, so the same cells can be reordered and set
// back while the row count stays unchanged.
void sortCaseInsensitive(CustomQTable* table) {
    std::vector<QTableWidgetItem*> entries;
    for (int row = 0; row < table->rowCount(); ++row)
        entries.push_back(table->takeItem(row, 0));
    // A stable sort keeps entries that differ only in case in their earlier order. A missing cell
    // compares as empty text, so it moves to the front.
    std::stable_sort(entries.begin(), entries.end(), [](const QTableWidgetItem* a, const QTableWidgetItem* b) {
        const QString left = a ? a->text() : QString();
        const QString right = b ? b->text() : QString();
        return QString::compare(left, right, Qt::CaseInsensitive) < 0;
    });
    for (int row = 0; row < int(entries.size()); ++row)
        table->setItem(row, 0, entries[size_t(row)]);
}

void makeFirstCellCurrent(CustomQTable* table) {
    if (table->rowCount() == 0)
        return;
    table->setCurrentCell(0, 0);
    alignEntries(table);
}

void alignEntries(CustomQTable* table) {
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem* entry = table->item(row, 0))
            entry->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

namespace {

// A card takes part in the input lists when the window reports its front card state as 2.
constexpr int kInputCardReady = 2;

struct ReadyInputCard {
    ModuleType type;
    int inputs;
    const char* defaultName;
    // Native inputs count from 0 in the window's device string, universal ones from 1.
    int deviceOffset;
};
constexpr ReadyInputCard kReadyInputCards[] = {
    {MODULE_NATIVE_INPUT, 8, "NIC  ", -1},
    {MODULE_UNIVERSAL_INPUT, 2, "UIC  ", 0},
};

} // namespace

bool rebuildsInputs(int slot, int element) {
    // Slot 7 with element 1 or 34 gives true; slot 8 gives false whatever the element.
    return (element == kAllInputElements || element == kInputNameElement) && slot <= kLastInputSlot;
}

std::vector<ReadyInput> readyInputs() {
    std::vector<ReadyInput> inputs;
    ISBCDataInterface* data = GetDUZData();
    if (!data)
        return inputs;
    // One running count per row of kReadyInputCards, kept across slots so that default numbers
    // continue from card to card.
    int seen[std::size(kReadyInputCards)] = {};
    for (int slotNumber = 1; slotNumber <= kLastInputSlot; ++slotNumber) {
        const auto slot = SlotNumber{slotNumber};
        const ModuleType type = data->getCardType(slot);
        if (int(data->getFrontCardState(slot, type)) != kInputCardReady)
            continue;
        for (size_t kind = 0; kind < std::size(kReadyInputCards); ++kind) {
            const ReadyInputCard& card = kReadyInputCards[kind];
            if (card.type != type)
                continue;
            for (int n = 1; n <= card.inputs; ++n) {
                const CardInputInfo* record = data->getInputMapPointer(slot, static_cast<unsigned char>(n), type);
                // With two ready native cards, input 3 of the second has seen = 8, so without a
                // name it is listed with the number 8 + 3 = 11.
                const QString name = record && !record->sName.isEmpty()
                                         ? record->sName
                                         : QString::fromLatin1(card.defaultName) + QString::number(seen[kind] + n);
                inputs.push_back({name, data->translateInputToDeviceString(type, slot, n + card.deviceOffset)});
            }
            // The whole card is counted even if its inputs have names, so a named input still uses
            // up its number.
            seen[kind] += card.inputs;
        }
    }
    return inputs;
}

QListWidgetItem* newListItem(const QString& text, const QVariant& data) {
    // With no list widget as parent, the item stays with the caller until deleteListItems frees
    // it.
    auto* item = new QListWidgetItem(text, nullptr, kEntryItemType);
    item->setData(Qt::UserRole, data);
    return item;
}

void deleteListItems(QList<QListWidgetItem*>& items) {
    qDeleteAll(items);
    // Clearing drops the pointers just freed, so the same list can be filled again.
    items.clear();
}

} // namespace PopUpTables
