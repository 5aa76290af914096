#pragma once

#include <QItemDelegate>

class SystemWidescreenSetupScreen;

// Paints the widescreen table: in the current widescreen's row, once that widescreen has all its outputs, the two
// cells of the side being worked on (program or preview) in the selection blue with white text; every other cell as
// the table paints it.
class WidescreenInfoDelegate : public QItemDelegate {
    Q_OBJECT

public:
    WidescreenInfoDelegate(QObject* parent, SystemWidescreenSetupScreen* page);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    SystemWidescreenSetupScreen* m_pPage;
};
