#pragma once

#include "foundation/SBCDataInterface.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QString>

class TitleBar;

// The reset page: factory reset (all settings, or keeping the IP settings), reset to the ZRV-5104 configuration,
// and a soft reset of the frame. Each asks in the global message window and, on the answer, sends one
// "RST_SystemReset" triple whose device says what is reset and whose value how.
class SystemResetScreen : public MenuScreen {
    Q_OBJECT

public:
    explicit SystemResetScreen(QWidget* parent);

    static QString getLabelText();
    TitleBar* overviewLabel() const { return m_label; }

    void createControls() override;
    void doLayout() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;

signals:
    void signalReset(QString oValue);

public slots:
    void onHorizToolBarClicked() override;
    virtual void onMessageWindowButtonClick(tag_eMessageWindowButton button);
    virtual void slotEthernetSettingUpdated(eNICInfo info);
    virtual void slotSendReset(QString oValue);

private:
    TitleBar* m_label = nullptr;
    int m_resetDevice = 3;
    QString m_resetValue;
};
