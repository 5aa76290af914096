#pragma once

#include "gui/shell/MenuScreen.h"

#include <QString>

class TitleBar;
class ToolBox;

// The test of the frame's 24 tally relays: a latching button per relay (lit: closed), Open All and Close All. The
// diagnostics page opens the test before showing this page, and the controller then reports every relay's state;
// hiding the page ends the test and gives the relays back to the tally logic.
class SystemDiagTallyScreen : public MenuScreen {
    Q_OBJECT

public:
    explicit SystemDiagTallyScreen(QWidget* parent);
    ~SystemDiagTallyScreen() override;

    static QString getLabelText();

    TitleBar* label() const { return m_pLabel; }
    ToolBox* relayBox() const { return m_pRelayBox; }
    bool allClosed() const { return m_bAllClosed; }

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;

    // Checks or clears every relay button without sending anything.
    void setAllTallys(bool closed);

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    virtual void onButtonClicked(bool bClicked);

private:
    static bool frameLinkUp();

    TitleBar* m_pLabel = nullptr;
    ToolBox* m_pRelayBox = nullptr;
    bool m_bAllClosed = false;
};
