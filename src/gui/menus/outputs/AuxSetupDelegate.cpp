/*
 * Draws the table cells with a selection colour that follows the side of the divider holding the
 * current column. For each cell it asks the page which rows and sides count, recolours a copy of
 * the style option and leaves the drawing to QItemDelegate.
 */
#include "gui/menus/outputs/AuxSetupDelegate.h"

#include "gui/kit/Colors.h"
#include "gui/menus/outputs/SystemAuxSetupScreen.h"

#include <QPainter>
#include <QTableWidget>

AuxSetupDelegate::AuxSetupDelegate(QTableWidget* table, SystemAuxSetupScreen* page)
    : QItemDelegate(table), m_pTable(table), m_pPage(page) {}

void AuxSetupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    QStyleOptionViewItem look(option);
    const int row = index.row();
    const int c = m_pTable->currentColumn();
    if ((row == m_pTable->currentRow() || m_pPage->isRowPartOfWSSelection(row)) &&
        m_pPage->isTableColumnSelectable(c)) {
        // Columns up to and including the divider count as the PGM side, as does -1 when nothing
        // is current.
        const bool pvwSide = c > SystemAuxSetupScreen::ColDivider;
        const int column = index.column();
        const bool onSide =
            pvwSide ? (column == SystemAuxSetupScreen::ColPvwMap || column == SystemAuxSetupScreen::ColPvwName)
                    : (column == SystemAuxSetupScreen::ColPgmMap || column == SystemAuxSetupScreen::ColPgmName);
        if (onSide)
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                // QItemDelegate uses these two roles only for cells whose option is marked as
                // selected.
                look.palette.setColor(group, QPalette::Highlight, Colors::blueButton);
                look.palette.setColor(group, QPalette::HighlightedText, Colors::white);
            }
    }
    QItemDelegate::paint(painter, look, index);
    painter->restore();
}
