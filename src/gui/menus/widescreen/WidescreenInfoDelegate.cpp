/*
 * Recolours the selection in a copy of the cell's style option and leaves the drawing to
 * QItemDelegate. The page is asked at each paint for its current widescreen, side and output
 * state, so a change there shows only when the cell is painted again.
 */
#include "gui/menus/widescreen/WidescreenInfoDelegate.h"

#include "gui/kit/Colors.h"
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"

#include <QPainter>

WidescreenInfoDelegate::WidescreenInfoDelegate(QObject* parent, SystemWidescreenSetupScreen* page)
    : QItemDelegate(parent), m_pPage(page) {}

void WidescreenInfoDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    using Page = SystemWidescreenSetupScreen;
    QStyleOptionViewItem look(option);
    if (index.row() == m_pPage->currentWidescreen() && m_pPage->isCorrectNumberOfOutputsAssigned()) {
        const int column = index.column();
        const bool active = m_pPage->previewSide() ? (column == Page::ColPvwMap || column == Page::ColPvwName)
                                                   : (column == Page::ColPgmMap || column == Page::ColPgmName);
        if (active)
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                // Both groups are set so that the colours hold while the window is inactive;
                // QItemDelegate uses them only for selected cells.
                look.palette.setColor(group, QPalette::Highlight, Colors::blueButton);
                look.palette.setColor(group, QPalette::HighlightedText, Colors::white);
            }
    }
    QItemDelegate::paint(painter, look, index);
}
