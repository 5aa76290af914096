#pragma once

#include <QItemDelegate>

class QTableWidget;
class SystemAuxSetupScreen;

// Paints the Out Setup table: the current side of the current row (and of the rows of the current output's
// widescreen) in the selection blue with white text; everything else as the table paints it.
class AuxSetupDelegate : public QItemDelegate {
    Q_OBJECT

public:
    AuxSetupDelegate(QTableWidget* table, SystemAuxSetupScreen* page);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTableWidget* m_pTable;
    SystemAuxSetupScreen* m_pPage;
};
