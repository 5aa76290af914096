#pragma once

#include "gui/controls/PopupVirtualTableSelect.h"

#include <QMap>
#include <QString>

class CtrlAuxOutElement;

// Chooses what a remote aux panel controls: list 1 the usable aux outputs (data "0 aux"), list 2 the 13 custom
// buses and lists (data "1 bus"). The caller titles it with the panel's name, loads both lists and shows it.
class AuxSelectPopup : public PopupVirtualTableSelect {
    Q_OBJECT

public:
    static constexpr int kCustomBuses = 13;

    explicit AuxSelectPopup(QWidget* parent);

    void show() override;
    virtual void setAuxSelectPopupTitle(QString title);
    // The auxes with a cache entry, assigned, on a card that is up; their count (0 leaves list 1 empty).
    virtual int loadAuxInfo();
    virtual void loadCustomsInfo();

    // Row number of list 1 to aux index (0-29).
    const QMap<int, int>& auxRows() const { return m_auxRows; }

public slots:
    void showSelectedTable(unsigned int iSelectedBtn) override;

protected:
    // Besides closing when its panel goes or is no longer selected, it closes when the aux highlighted has gone
    // meanwhile (unmapped, or its card down), or is mapped to another output than the one its row was loaded for:
    // Assign would give the panel an aux that no longer exists, or one that feeds an output nobody picked.
    void followOpenedItem(const std::optional<QVariant>& shown) override;

private:
    // Mapped, and on a card that is up: an aux a panel can be given.
    static bool auxUsable(int index);
    static const CtrlAuxOutElement* auxEntry(int index);

    QMap<int, int> m_auxRows;
    // Row number of list 1 to the output its aux was mapped to when the list was loaded.
    QMap<int, QString> m_auxOutputs;
    unsigned int m_iShownList = 0;
};
