/*
 * Recolours the widget standing in column 1 of a table while that cell is being painted, then
 * hands the cell to the stock item painting. The repaint Qt already does when a selection changes
 * thus updates the widget too, with no selection signal to connect.
 */
#include "gui/menus/mapbuttons/CustomButtonDelegate.h"

#include "gui/controls/CustomQTable.h"

#include <QBrush>
#include <QPalette>
#include <QStyle>
#include <QWidget>

CustomButtonDelegate::CustomButtonDelegate(QWidget* parent, CustomQTable* table)
    : QItemDelegate(parent), m_pTable(table) {}

void CustomButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QWidget* widget = m_pTable != nullptr && index.column() == 1 ? m_pTable->cellWidget(index.row(), 1) : nullptr;
    if (widget != nullptr) {
        const QTableWidgetItem* item = m_pTable->item(index.row(), 1);
        const bool selected = item != nullptr ? item->isSelected() : bool(option.state & QStyle::State_Selected);
        // The cell's own text colour when it has one (the table's cells are white on grey), else the palette's.
        QColor text = m_pTable->palette().color(QPalette::Active, QPalette::HighlightedText);
        if (!selected)
            text = item != nullptr && item->foreground().style() != Qt::NoBrush
                       ? item->foreground().color()
                       : m_pTable->palette().color(QPalette::Active, QPalette::Text);
        QPalette palette = widget->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
            palette.setColor(role, text);
        // Setting a palette makes the widget ask for another repaint, so an unconditional set
        // inside paint could keep the table repainting itself without end.
        if (palette != widget->palette())
            widget->setPalette(palette);
    }
    QItemDelegate::paint(painter, option, index);
}
