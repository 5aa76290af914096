/*
 * Keeps a separate list of items for each button number and copies the chosen one into view when
 * its side button is pressed. A list comes into being with the first item added for its button and
 * is owned here until it is deleted or the picker goes. A button without a list leaves the rows
 * alone, and one without a title leaves the title alone.
 */
#include "gui/controls/PopupVirtualTableSelect.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/PopUpTables.h"
#include "gui/kit/AppSettings.h"

#include <QListWidgetItem>

PopupVirtualTableSelect::PopupVirtualTableSelect(QWidget* parent)
    : VirtualTableSelectKeypad(parent, QSize(1, 25), true) {
    styleListTable(AppSettings::fontValue(QStringLiteral("TablePopup/TableFont")));
    // The frame takes its width on both sides: a table 300 wide with a frame of 2 gets a column of
    // 296.
    table()->setColumnWidth(0, table()->width() - 2 * table()->frameWidth());
    connect(this, &VirtualTableSelectKeypad::sideButtonClicked, this, &PopupVirtualTableSelect::showSelectedTable);
}

PopupVirtualTableSelect::~PopupVirtualTableSelect() {
    for (QList<QListWidgetItem*>* items : std::as_const(m_buttonItems)) {
        // During destruction this call cannot reach a subclass's override.
        deleteButtonItems(items);
        delete items;
    }
}

void PopupVirtualTableSelect::addListItem(int button, QString text, const QVariant& data) {
    // This is a reference into the map, so assigning the new list below also stores it under the
    // button.
    QList<QListWidgetItem*>*& items = m_buttonItems[button];
    if (!items)
        items = new QList<QListWidgetItem*>;
    items->append(PopUpTables::newListItem(text, data));
}

void PopupVirtualTableSelect::deleteButtonItems(int button) {
    QList<QListWidgetItem*>* items = m_buttonItems.take(button);
    if (!items)
        return;
    // Must come before the deletes, while the item pointers are still valid.
    forgetItems(items);
    deleteButtonItems(items);
    delete items;
}

void PopupVirtualTableSelect::deleteButtonItems(QList<QListWidgetItem*>* items) {
    if (items)
        PopUpTables::deleteListItems(*items);
}

void PopupVirtualTableSelect::setButtonTableTitle(int button, QString title) {
    m_buttonTitles[button] = title;
}

QList<QListWidgetItem*>* PopupVirtualTableSelect::getButtonItems(int button) {
    return m_buttonItems.value(button, nullptr);
}

int PopupVirtualTableSelect::getRowValue(int row) {
    const QVariant data = getRowData(row);
    // Valid data that does not convert gives 0 rather than -1.
    return data.isValid() ? data.toInt() : -1;
}

void PopupVirtualTableSelect::showSelectedTable(unsigned int iSelectedBtn) {
    const int button = int(iSelectedBtn);
    if (QList<QListWidgetItem*>* items = getButtonItems(button))
        updateTable(*items, false);
    if (m_buttonTitles.contains(button))
        setTitle(m_buttonTitles.value(button));
}
