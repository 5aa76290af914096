#pragma once

#include "foundation/FrameEnums.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/VirtualTableSelectKeypad.h"

// Chooses the source of a multiviewer window from one of three lists: inputs (side button 1), aux outputs (2) and
// M/E outputs and still buffers (3). Each row carries the source string the controller parses as its data. The
// input and aux lists follow the frame: the window's card, input and aux signals rebuild them, shown or not.
class PopUpMVRSourceSelect : public VirtualTableSelectKeypad {
    Q_OBJECT

public:
    struct sMEDataRow {
        QString name;
        int slot;
        int index;
    };
    static constexpr int kMERows = 12;
    static const sMEDataRow sMEData[kMERows];
    static const QString sksSourceTitle;
    static const QString sksMETitle;
    static const QString sksAuxTitle;

    explicit PopUpMVRSourceSelect(QWidget* parent);

    virtual QString getDeviceForRow(int row, QVariant data);
    virtual void updateWindowDisplay(int window);
    virtual void setDefaultState();
    virtual void setupInputs();
    virtual void setupMEOutputs();
    virtual void setupAuxOutputs();
    QString getMEOutputName(unsigned index);
    void setKeypadTitle(QString prompt);

    CustomQTable* inputTable() const { return table(); }
    CustomQTable* auxTable() const { return m_pAuxTable; }
    CustomQTable* meTable() const { return m_pMETable; }
    CustomQTable* currentTable() const override { return m_pShown; }
    QString windowText() const { return m_sWindowText; }

public slots:
    virtual void slotCardStatusChanged(SlotNumber eSlot);
    virtual void updateInputs(SlotNumber eSlot, eCardInputElement eElementChanged);
    void updateInputs(SlotNumber eSlot);
    virtual void updateInputs(SlotNumber eSlot, int iInputIndex, eCardInputElement eElementChanged);
    void updateInputs(SlotNumber eSlot, int iInputIndex);
    virtual void updateAuxOutputs();
    virtual void showSelectedTable(unsigned int iSelectedBtn);

protected:
    void onSideButton(int id) override;
    // Every list table in the table's place, in the table's font, one column wide, without headers.
    void styleListTables();
    // A list table of its own, hidden until shown, whose current row the knob follows while it is shown.
    CustomQTable* createList();
    // Shows `list` in place of the others (every list table is a direct child), starts its paging and knob afresh
    // on its first page and makes its first row current.
    void showList(CustomQTable* list, bool sort);
    // After a rebuild of a shown list: the rows sorted again, the paging and knob afresh for the new rows, and the
    // entry `chosen` before it current again wherever it moved (none when it has gone); a list empty since it was
    // shown starts on its first row.
    void refreshShownList(CustomQTable* list, const QVariant& chosen);

private:
    CustomQTable* m_pAuxTable = nullptr;
    // The list shown has had no rows since it was shown, so nothing was ever picked in it.
    bool m_bShownEmpty = false;
    CustomQTable* m_pMETable = nullptr;
    CustomQTable* m_pShown = nullptr;
    QString m_sWindowText;
};
