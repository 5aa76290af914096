#pragma once

#include "foundation/FrameEnums.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/VirtualTableKeypad.h"

#include <QList>

class QListWidgetItem;

// Chooses an input of the frame's ready input cards, listed by name; accepting reports the input's device string.
// The list follows the window's card and input signals, shown or not.
class PopUpInputSelect : public VirtualTableKeypad {
    Q_OBJECT

public:
    static const QString sksTitle;

    // size: columns x rows of the table.
    explicit PopUpInputSelect(QWidget* parent, QSize size = QSize(1, 1));
    ~PopUpInputSelect() override;

    virtual QString getDeviceForRow(int row, QVariant data);
    const QList<QListWidgetItem*>& listItems() const { return m_items; }

public slots:
    virtual void updateInputs(SlotNumber eSlot, eCardInputElement eElementChanged);
    void updateInputs(SlotNumber eSlot);
    virtual void updateInputs(SlotNumber eSlot, int iInputIndex, eCardInputElement eElementChanged);
    void updateInputs(SlotNumber eSlot, int iInputIndex);
    virtual void updateButtonDisplay(int iButton);

private:
    QList<QListWidgetItem*> m_items;
    bool m_bFirstFill = true;
};
