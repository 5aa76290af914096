#pragma once

#include "gui/controls/VirtualTableSelectKeypad.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class QListWidgetItem;

// A table picker whose four side buttons each own a list of rows and a title: pressing a side button shows its list
// (in insertion order) and its title. Subclasses fill the lists; the accepted row's data is the item's data.
class PopupVirtualTableSelect : public VirtualTableSelectKeypad {
    Q_OBJECT

public:
    explicit PopupVirtualTableSelect(QWidget* parent);
    ~PopupVirtualTableSelect() override;

    virtual void addListItem(int button, QString text, const QVariant& data);
    virtual void deleteButtonItems(int button);
    virtual void setButtonTableTitle(int button, QString title);
    // The row's data as an integer; -1 when the row has none.
    virtual int getRowValue(int row);
    virtual void deleteButtonItems(QList<QListWidgetItem*>* items);
    virtual QList<QListWidgetItem*>* getButtonItems(int button);

public slots:
    virtual void showSelectedTable(unsigned int iSelectedBtn);

private:
    QMap<int, QList<QListWidgetItem*>*> m_buttonItems;
    QMap<int, QString> m_buttonTitles;
};
