#include "gui/controls/PopUpTables.h"

#include "gui/controls/CustomQTable.h"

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
    const int row = table->rowCount();
    table->insertRow(row);
    auto* entry = new QTableWidgetItem(text, kEntryItemType);
    entry->setData(Qt::UserRole, device);
    table->setItem(row, 0, entry);
}

void sortCaseInsensitive(CustomQTable* table) {
    std::vector<QTableWidgetItem*> entries;
    for (int row = 0; row < table->rowCount(); ++row)
        entries.push_back(table->takeItem(row, 0));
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
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem* entry = table->item(row, 0))
            entry->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

} // namespace PopUpTables
