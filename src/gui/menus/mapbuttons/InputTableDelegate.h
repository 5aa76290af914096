#pragma once

#include <QItemDelegate>

class CustomQTable;

// Paints the map-buttons Inputs table so that of the selected row only the cell of the current column reads as
// highlighted text: the row's other cells keep black text on the row highlight.
class InputTableDelegate : public QItemDelegate {
    Q_OBJECT

public:
    InputTableDelegate(QWidget* parent, CustomQTable* table);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The option a cell is painted with; the paint above uses it as it is.
    QStyleOptionViewItem cellOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    CustomQTable* m_pTable = nullptr;
};
