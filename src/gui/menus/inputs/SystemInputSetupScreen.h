#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/FrameCard.h"
#include "gui/shell/MenuScreen.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

class CustomQTable;
class FrameSlot;
class SystemInputSubScreen;
class TouchButton;

// The input setup page: every input of the native and universal input cards in slots 1-7 as a table row and as a
// connector on the seven slot drawings. The operator picks an input (a row) or a connector (a drawing), names it,
// sets its freeze and error reporting, and opens the connector sub-screen for the rest. Connectors are coloured by
// sync status and bus mapping, and the loss-of-signal and invalid-input errors follow them; that frame-facing half
// is in SystemInputSetupScreenSync.cpp.
//
// A native card's connector positions are its inputs 1-8 (0-7); a universal card's are channel 1 HD15, DVI, BNC
// (0-2) and channel 2 BNC, DVI, HD15 (3-5).
class SystemInputSetupScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kInputSlots = 7;
    static constexpr int kTableRows = 39;
    // A universal card's connector positions per channel (0-2 channel 1, 3-5 channel 2).
    static constexpr int kUniversalPositionsPerChannel = 3;
    // A native card's connector positions, one per input.
    static constexpr int kNativePositions = 8;
    // No module selected.
    static constexpr ModuleType kNoModule = MODULE_NONE;

    explicit SystemInputSetupScreen(QWidget* parent);
    ~SystemInputSetupScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void JoystickEvent(int x, int y, int z) override;
    ButtonData* getHorizToolBarData(int* size) override;
    void takeControllerState() override;

    // The input device string "module slot input" (module 1 native, 2 universal, 0 other); empty for slot <= 0.
    QString getDeviceString(int slot, int input) const;
    // The selected connector's device string "module slot input connector"; empty with no slot selected.
    QString getMsgDeviceString() const;
    // The selected input's name as the page holds it; nothing when its card is not there.
    std::optional<QString> selectedInputName();
    // The selected input ("slot index"): Freeze Mode and the other tool-bar lists act on it.
    QVariant selectedItem() const override;
    // The universal connector's position inside its channel: BNC 2 on channel 1 and 0 on channel 2, HD15 0 and 2,
    // DVI 1; -1 for any other type.
    static int getUICInputForConn(int connectorType, int channel);
    // The connector state of an input: green mapped and valid, yellow un-mapped with a signal, red mapped with an
    // error or no signal, white un-mapped without signal, grey for an unknown status.
    static FrameCard::ConnectorState convertStatusToState(int status, const CardInputInfo* record, int busButton);

    CustomQTable* table() const { return m_pTable; }
    FrameSlot* frameSlot(int slot) const { return m_slots.value(slot, nullptr); }
    TouchButton* infoButton() const { return m_pInfoButton; }
    SystemInputSubScreen* subScreen() const;
    int selectedSlot() const { return m_iSelectedSlot; }
    int selectedIndex() const { return m_iSelectedIndex; }
    ModuleType selectedModuleType() const { return m_eSelectedModuleType; }
    int selectedConnectorType() const { return m_iSelectedConnectorType; }
    int rowCount() const { return static_cast<int>(m_rowMap.size()); }
    const EnumValue& freezeModeValue() const { return m_vFreezeMode; }
    const EnumValue& freezeTypeValue() const { return m_vFreezeType; }
    const EnumValue& errorModeValue() const { return m_vErrorMode; }

public slots:
    void slotFrameValueChanged(QString device, QString propertyName, QString value) override;
    void slotJoystickEvent(int x, int y, int z) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onKnobButtonValueChanged(QVariant value) override;
    virtual void setUpHorizontalToolBar();
    virtual void onKeyboardDataReady(QString caller, QString value);
    virtual void slotCardStatusChanged(SlotNumber slot);
    virtual void onInfoButtonClicked();
    virtual void onUpdateBusMap();
    virtual void slotEthernetSettingUpdated(eNICInfo info);
    virtual void slotTableSelectionChanged();
    void slotCardInfoChanged(SlotNumber slot, int input, eCardInputElement element);
    void onPGMLockedOut(bool locked);
    void onNewConnectorClicked(int position);
    void refreshConnectorSyncStatus();
    void refreshSingleConnectorSyncStatus(int slot);

private:
    // Table columns.
    enum InputColumn { kInputSlotColumn = 0, kInputInColumn = 1, kInputMapColumn = 2, kInputNameColumn = 3,
                       kInputFormatColumn = 4 };
    // Tool-bar entries by index (their tags).
    enum InputToolBarIndex { kMapTo = 0, kInputName = 1, kUnMap = 2, kFreeze = 3, kFreezeMode = 4,
                             kErrorReporting = 5, kRefreshAllSync = 6, kSetup = 8, kBack = 9 };

    void createTable();
    void refreshView();
    // After the rows are listed again: the selected input's row is selected, wherever it now is.
    void followSelectedInput();
    // The scroll knob (knob 0) shows the row, counted from 1.
    void showRowOnScrollKnob(int row);
    void initializeInputTable();
    void updateTable(int slot, int input);
    void updateConnector(int slot, int position);
    void updateAll(int row);
    void updateTableSelection(int row);
    void resetToDefaultSelector();
    void resetToDefaults();
    void initializeActiveConnector(int slot);
    void updatePrompt();
    void loadErrorMode(CardInputInfo* record, int connectorType);
    void applyErrorRule(int slot, int input, int status, int state, int errorReporting);
    void sendSelected(const char* property, int value);
    // The selected input's number: index + 1 on a native card, the channel on a universal card.
    int selectedInputNumber() const;
    // The slot's drawing when the card is available and drawn; null otherwise.
    FrameCard* usableCard(int slot) const;
    TouchButton* toolBarButton(int index) const;

    EnumValue m_vFreezeType;
    EnumValue m_vFreezeMode;
    EnumValue m_vErrorMode;
    int m_iSelectedIndex = -1;
    int m_iSelectedSlot = -1;
    ModuleType m_eSelectedModuleType = kNoModule;
    int m_iSelectedConnectorType = CONNECTOR_BNC;
    QMap<int, FrameSlot*> m_slots;
    QMap<QString, int> m_rowMap;
    // The input the open name keyboard names.
    QString m_sNameDevice;
    CustomQTable* m_pTable = nullptr;
    TouchButton* m_pInfoButton = nullptr;
    // A sibling page under the window, which may delete it first.
    QPointer<SystemInputSubScreen> m_pSubScreen;
};
