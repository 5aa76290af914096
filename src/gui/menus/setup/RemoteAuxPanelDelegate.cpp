/*
 * Gives each cell its own highlight brushes before the base class draws it: paint passes the
 * option through cellOption, which finds the row's record through the page and picks colours by
 * column. Only highlight colours change, so unselected cells are drawn as usual, and nothing is
 * cached between paints.
 */
#include "gui/menus/setup/RemoteAuxPanelDelegate.h"

#include "gui/kit/Colors.h"
#include "gui/menus/setup/RemotePanelInfo.h"
#include "gui/menus/setup/SystemOtherAssignAuxScreen.h"

#include <QPainter>

RemoteAuxPanelDelegate::RemoteAuxPanelDelegate(QWidget* parent, SystemOtherAssignAuxScreen* page)
    : QItemDelegate(parent), m_pPage(page) {}

void RemoteAuxPanelDelegate::setPaletteColors(QPalette& palette, const QColor& back, const QColor& text) {
    // The disabled group is left out, so a disabled table keeps its ordinary highlight.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, QPalette::Highlight, QBrush(back));
        palette.setBrush(group, QPalette::HighlightedText, QBrush(text));
    }
}

QStyleOptionViewItem RemoteAuxPanelDelegate::cellOption(const QStyleOptionViewItem& option,
                                                        const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    const RemotePanelInfo* panel = m_pPage != nullptr ? m_pPage->panelAtRow(index.row()) : nullptr;
    if (panel == nullptr)
        return cell;
    // A conflicting address gets black text, while a status cell's text takes the background's own
    // colour, so a selected one shows as a plain block.
    if (index.column() == SystemOtherAssignAuxScreen::kAddressColumn && panel->addressConflict)
        setPaletteColors(cell.palette, panel->getAddressColumnBackground(), Colors::black);
    else if (index.column() == SystemOtherAssignAuxScreen::kStatusColumn)
        setPaletteColors(cell.palette, panel->getStatusColumnBackground(), panel->getStatusColumnBackground());
    return cell;
}

void RemoteAuxPanelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QItemDelegate::paint(painter, cellOption(option, index), index);
}
