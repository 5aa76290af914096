#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/shell/DSKDeviceString.h"
#include "gui/shell/MenuScreen.h"

#include <QList>
#include <QString>
#include <QVariant>

class CustomQTable;
class FrameCard;
class FrameSlot;
class Property;
class TitleBar;
class ToolBox;
class TouchButton;

// The set-up page of the M/E card's two external DSK inputs (slot 8): the cut input (connector 10 of the card
// drawing, device getDSKDeviceString(true)) and the fill input (connector 11, getDSKDeviceString(false)). The
// operator picks one in the table or on the drawing and sets its error reporting, freeze, freeze type and sync mode,
// refreshes its sync, and saves or restores its settings. Every sync-status report of either input colours its
// connector and posts or clears its loss-of-signal and invalid-input errors, whether the page is shown or not.
class SystemExtDSKScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kInputs = 2;
    // The card drawing's connectors of the cut and fill inputs.
    static constexpr int kCutConnector = 10;
    static constexpr int kFillConnector = 11;
    // Tool-bar entries by index (their tags).
    enum ExtDSKToolBarIndex {
        kInfo = 0,
        kFreeze = 2,
        kFreezeMode = 3,
        kErrorReporting = 4,
        kSaveSettings = 5,
        kRestoreSaved = 6,
        kRestoreDefault = 7,
        kBack = 9
    };
    // The sync buttons by index (their tags).
    enum ExtDSKSyncIndex { kSyncMode = 0, kRefreshSync = 1 };

    explicit SystemExtDSKScreen(QWidget* parent);
    ~SystemExtDSKScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    ButtonData* getHorizToolBarData(int* count) override;

    // What the page shows and holds, for its callers and tests.
    const QString& device() const { return m_sDevice; }
    CustomQTable* inputTable() const { return m_pInputTable; }
    FrameSlot* frameSlot() const { return m_pFrameSlot; }
    TitleBar* syncPanel() const { return m_pSyncTitle; }
    TouchButton* syncButton(int index) const;
    // The selected input's device while the M/E card runs: Freeze Mode and Sync Mode act on it.
    QVariant selectedItem() const override;
    const EnumValue& syncModeValue() const { return m_evSyncMode; }
    // The page's last known value of an input's "Enable", "Freeze" or "FreezeType"; -1 for no such property.
    int inputProperty(int row, const QString& name) const;
    // The value buttons start again from the frame's last reported values.
    void takeControllerState() override;

public slots:
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onKnobButtonValueChanged(QVariant value) override;
    virtual void setUpKnobsToolBar();
    virtual void refreshConnectorSyncStatus(int index);

protected slots:
    virtual void slotCardStatusChanged(SlotNumber slot);
    virtual void slotCardInfoChanged(SlotNumber slot, int input, eCardInputElement element);
    virtual void slotOutSettingChanged();
    virtual void onSlotFrameValueChanged(QString dev, QString propertyName, QString value);

private slots:
    void onNewConnectorClicked(int connector);
    void onSyncButtonValueChanged(QVariant value);
    void onRefreshSyncButtonClicked(bool checked);
    void slotTableSelectedState(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void setFreezeTypeEnabled();

private:
    void createProperties();
    void setupTable();
    void updateTable();
    void updateRefreshSyncVisible(FrameSyncMode mode);
    // The selected input: 1 cut, 2 fill, 0 before the first selection.
    int selectedInput() const;
    // The slot drawing's M/E card when it is ready and drawn; null for the placeholder.
    FrameCard* usableCard() const;
    TouchButton* toolBarButton(int index) const;
    Property* inputPropertyObject(int row, const QString& name) const;

    QString m_sDevice;
    CustomQTable* m_pInputTable = nullptr;
    FrameSlot* m_pFrameSlot = nullptr;
    TitleBar* m_pSyncTitle = nullptr;
    ToolBox* m_pSyncBox = nullptr;
    EnumValue m_evDSKOnOff;
    EnumValue m_evFreezeOnOff;
    EnumValue m_evFreezeType;
    EnumValue m_evSyncMode;
    QList<Property*> m_vecInputProperties[kInputs];
};
