#include "gui/menus/mapbuttons/InputTableDelegate.h"

#include "gui/controls/CustomQTable.h"
#include "gui/kit/Colors.h"

#include <QPainter>
#include <QStyle>

InputTableDelegate::InputTableDelegate(QWidget* parent, CustomQTable* table) : QItemDelegate(parent), m_pTable(table) {}

QStyleOptionViewItem InputTableDelegate::cellOption(const QStyleOptionViewItem& option,
                                                    const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    if (index.column() == 0 || !(option.state & QStyle::State_Selected))
        return cell;
    if (m_pTable != nullptr && index.column() == m_pTable->currentColumn()) {
        cell.palette.setBrush(QPalette::Disabled, QPalette::Highlight, QBrush(Colors::blue));
        cell.palette.setBrush(QPalette::Active, QPalette::HighlightedText, QBrush(Colors::white));
        cell.palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, QBrush(Colors::white));
    } else {
        cell.palette.setBrush(QPalette::Active, QPalette::HighlightedText, QBrush(Colors::black));
        cell.palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, QBrush(Colors::black));
    }
    return cell;
}

void InputTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    QItemDelegate::paint(painter, cellOption(option, index), index);
    painter->restore();
}
