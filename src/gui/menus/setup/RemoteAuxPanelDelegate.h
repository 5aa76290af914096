#pragma once

#include <QColor>
#include <QItemDelegate>
#include <QPalette>

class SystemOtherAssignAuxScreen;

// Paints the remote panel table so that the selected row keeps the meaning of its colours: a conflicting address
// stays bright red, and every panel's status cell keeps its status colour, instead of taking the row highlight.
class RemoteAuxPanelDelegate : public QItemDelegate {
    Q_OBJECT

public:
    RemoteAuxPanelDelegate(QWidget* parent, SystemOtherAssignAuxScreen* page);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The option a cell is painted with; the paint above uses it as it is.
    QStyleOptionViewItem cellOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // The highlight and highlighted text of the active and the inactive colour groups.
    static void setPaletteColors(QPalette& palette, const QColor& back, const QColor& text);

private:
    SystemOtherAssignAuxScreen* m_pPage = nullptr;
};
