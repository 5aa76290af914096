#pragma once

#include "gui/shell/MenuScreen.h"

#include <QString>
#include <QVariant>

class CustomQTable;

// The list of the controller's active errors, most important first, with the troubleshooting guidelines of the
// selected error and the technical-support text. It only reads the error manager; it sends nothing.
class SystemErrorScreen : public MenuScreen {
    Q_OBJECT

public:
    explicit SystemErrorScreen(QWidget* parent);

    CustomQTable* table() const { return m_pTable; }
    QString troubleshootingText() const { return m_sTroubleshooting; }

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    ButtonData* getHorizToolBarData(int* count) override;

public slots:
    void onHorizToolBarClicked() override;
    void onKnobButtonValueChanged(QVariant value) override;
    void doErrorCountChanged(int iErrorCount);
    void tableSelectionChanged();

private:
    void populateTable();

    CustomQTable* m_pTable = nullptr;
    QString m_sTroubleshooting;
};
