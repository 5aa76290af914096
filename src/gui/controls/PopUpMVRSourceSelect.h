#pragma once

#include "gui/controls/VirtualTableSelectKeypad.h"

// Chooses the source of a multiviewer window from one of three tables: inputs (1), aux outputs (2) and M/E outputs
// and still buffers (3); the side buttons switch between them.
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

    void setupMEOutputs();
    QString getMEOutputName(unsigned index);
    void setKeypadTitle(QString prompt);
    void showSelectedTable(unsigned table);
    void updateWindowDisplay(int window);

    CustomQTable* inputTable() const { return table(); }
    CustomQTable* auxTable() const { return m_pAuxTable; }
    CustomQTable* meTable() const { return m_pMETable; }
    CustomQTable* currentTable() const override { return m_pShown; }
    QString windowText() const { return m_sWindowText; }

protected:
    void onSideButton(int id) override;

private:
    CustomQTable* m_pAuxTable = nullptr;
    CustomQTable* m_pMETable = nullptr;
    CustomQTable* m_pShown = nullptr;
    QString m_sWindowText;
    QString m_sPrompt;
};
