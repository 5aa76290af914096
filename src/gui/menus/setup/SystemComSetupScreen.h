#pragma once

#include "foundation/Enum.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/shell/MenuScreen.h"

#include <QList>
#include <QString>
#include <QVariant>

class CustomQTable;
class PopUpDiscovery;
class Property;
class QFrame;
class QTimer;
class TitleBar;
class TouchButton;
class VirtualIPAddrKeypad;

// The communications set-up page: the Ethernet state of the link to the frame, a new static address and subnet mask
// for the frame (or its default addressing back), and the discovery of frames on the network with a connection to
// the one the operator picks. The page changes nothing itself: it sends "Enet", "Discover" and "FrameConnection"
// triples and shows the network state the GUI cache reports.
class SystemComSetupScreen : public MenuScreen {
    Q_OBJECT

public:
    // "DHCPMode": member 0 "Off" (static addressing), member 1 "On".
    static Enum* const _dhcpEnum;
    static constexpr int kRows = 3;
    // Tool-bar entries by index (their tags).
    enum ComToolBarIndex {
        kDiscover = 0,
        kDHCP = 2,
        kSetIPAddress = 3,
        kSetSubnetMask = 4,
        kApply = 5,
        kRestoreDefault = 8,
        kBack = 9
    };
    // The single-shot timer's waits.
    static constexpr int kDiscoveryWait_ms = 6000;
    static constexpr int kDHCPWait_ms = 3100;

    explicit SystemComSetupScreen(QWidget* parent);
    ~SystemComSetupScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* count) override;

    CustomQTable* table() const { return m_pTable; }
    VirtualIPAddrKeypad* keypad() const { return m_pKeypad; }
    PopUpDiscovery* discoveryPopUp() const { return m_pDiscovery; }
    TitleBar* noteLabel() const { return m_pNote; }
    // The page's one single-shot timer (discovery and DHCP waits).
    QTimer* waitTimer() const { return m_pTimer; }
    int waitState() const { return m_iWaitState; }
    bool ipEntry() const { return m_bIPEntry; }
    bool maskEntry() const { return m_bMaskEntry; }

signals:
    void signalDiscoveryData(QString value);

public slots:
    void slotFrameValueChanged(QString device, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onKnobButtonValueChanged(QVariant value) override;
    void onKeypadHideShow(bool visible) override;
    virtual void onKeypadDataReady(QVariant* value, VirtualKeypad::ValueUsage usage);
    virtual void onDiscoverKeypadHideShow(bool visible);
    virtual void onDiscoverKeypadDataReady(QVariant value);
    virtual void slotEthernetSettingUpdated(eNICInfo link);
    virtual void setUpHorizontalToolBar();
    virtual void setUpKnobsToolBar();
    void updateTableSelectedState(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void slotAutoDiscoverButtonClicked();
    void slotTimerTimeout();

private:
    void createProperties();
    void refreshEthernetTable();
    void refreshEthernetTable(eNICInfo link);
    static QString getLabelText();
    int selectedRow() const;
    TouchButton* toolBarButton(int index) const;
    void closeEntry();
    // Enters wait `state`: the note up, the single-shot timer running.
    void startWait(int state, const char* message, const char* title, bool closeButton, int wait_ms);
    // Whether Apply has something to send for `row` and may send it now.
    bool mayApply(int row) const;
    void apply(int row);

    CustomQTable* m_pTable = nullptr;
    VirtualIPAddrKeypad* m_pKeypad = nullptr;
    PopUpDiscovery* m_pDiscovery = nullptr;
    TitleBar* m_pTitle = nullptr;
    TitleBar* m_pNote = nullptr;
    QFrame* m_pLine = nullptr;
    QTimer* m_pTimer = nullptr;
    QList<Property*> m_properties;
    bool m_bIPEntry = false;
    bool m_bMaskEntry = false;
    bool m_bKnobsAccepted = false;
    QString m_pendingIP[kRows];
    QString m_pendingMask[kRows];
    bool m_bIPChanged[kRows] = {};
    bool m_bMaskChanged[kRows] = {};
    int m_iWaitState = 0;
    // The title of the wait's note, which tells it from a message that replaced it.
};
