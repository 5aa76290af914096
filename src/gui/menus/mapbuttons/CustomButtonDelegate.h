#pragma once

#include <QItemDelegate>

class CustomQTable;

// Paints the map-buttons Customs and User Def Aux tables; a name label standing in column 1 takes the table's
// highlighted text colour while its row is selected and its cell's text colour otherwise, so it follows the row.
class CustomButtonDelegate : public QItemDelegate {
    Q_OBJECT

public:
    CustomButtonDelegate(QWidget* parent, CustomQTable* table);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CustomQTable* m_pTable = nullptr;
};
