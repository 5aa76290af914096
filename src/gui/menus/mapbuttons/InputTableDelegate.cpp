/*
 * Decides cell by cell which highlight state and colours the stock item painting receives. paint
 * passes each option through cellOption, which edits a copy, and wraps the drawing in save and
 * restore so that painter settings do not leak into the next cell. Column 0 and a missing table
 * leave the option as it came.
 */
#include "gui/menus/mapbuttons/InputTableDelegate.h"

#include "gui/controls/CustomQTable.h"
#include "gui/kit/Colors.h"

#include <QPainter>
#include <QStyle>

InputTableDelegate::InputTableDelegate(QWidget* parent, CustomQTable* table) : QItemDelegate(parent), m_pTable(table) {}

QStyleOptionViewItem InputTableDelegate::cellOption(const QStyleOptionViewItem& option,
                                                    const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    if (index.column() == 0 || m_pTable == nullptr)
        return cell;
    // The page makes the current cell selectable but not enabled, and Qt never counts a disabled cell as
    // selected: the current cell is painted as selected here, in the disabled group's blue.
    const bool current = index.row() == m_pTable->currentRow() && index.column() == m_pTable->currentColumn();
    if (current)
        cell.state |= QStyle::State_Selected;
    if (!(cell.state & QStyle::State_Selected))
        return cell;
    if (index.column() == m_pTable->currentColumn()) {
        cell.palette.setBrush(QPalette::Disabled, QPalette::Highlight, QBrush(Colors::blue));
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            cell.palette.setBrush(group, QPalette::HighlightedText, QBrush(Colors::white));
    } else {
        // These cells are in the selected row but another column; both groups are set so that the
        // text stays black when the window is not the active one.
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
