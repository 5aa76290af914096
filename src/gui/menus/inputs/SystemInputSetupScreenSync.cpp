// The frame-facing half of the input setup page: connector colours by sync status and bus mapping, the input-loss
// and invalid-input errors, the table and tool bar kept in step with reports, card status and card info changes,
// and the colour legend behind "Info".
#include "gui/menus/inputs/SystemInputSetupScreen.h"

#include "foundation/PropertyNames.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/Stub.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageSeverity.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QStringList>

namespace {

// Where each connector of a universal channel sits on the drawing, by channel.
struct InputSyncConnector {
    int type;
    // Indexed by channel - 1. Channel 2 mirrors channel 1 on the drawing, so the two entries of a
    // row add up to 5: BNC 2 and 3, HD15 0 and 5, DVI 1 and 4.
    int positions[2]; // channel 1, channel 2
};
constexpr InputSyncConnector kInputSyncConnectors[] = {
    {CONNECTOR_BNC, {2, 3}},
    {CONNECTOR_HD15, {0, 5}},
    {CONNECTOR_DVI, {1, 4}},
};

// The card-info elements the page follows (the window's numbering of reported input settings).
constexpr int kInputElementName = 1;
// Both freeze elements lead to the same answer in slotCardInfoChanged: the tool bar is set up
// again if the input's row is the current one.
constexpr int kInputElementFreezeMode = 2;
constexpr int kInputElementFreezeType = 3;
constexpr int kInputElementActiveConn = 7;

// The fields of an input connector's device string: module, slot, input, connector type.
struct InputDeviceFields {
    // The -1 values stay when the string has fewer than four fields, so complete has to be tested
    // before slot is used.
    int module = -1;
    int slot = -1;
    int input = -1;
    int connector = -1;
    bool complete = false;
};

// Splits at blanks and drops empty parts, so doubled blanks do no harm, and fields after the
// fourth are ignored. "2 3 1 0" gives module 2, slot 3, input 1, connector 0. A field that is not
// a number becomes 0.
InputDeviceFields readInputDevice(const QString& device) {
    InputDeviceFields f;
    const QStringList parts = device.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return f;
    f.module = parts.at(0).toInt();
    f.slot = parts.at(1).toInt();
    f.input = parts.at(2).toInt();
    f.connector = parts.at(3).toInt();
    // Only the slot's range is checked, so a slot of 0 or 8 leaves complete false. Callers test
    // module, input and connector themselves where these matter.
    f.complete = f.slot >= 1 && f.slot <= SystemInputSetupScreen::kInputSlots;
    return f;
}

} // namespace

FrameCard::ConnectorState SystemInputSetupScreen::convertStatusToState(int status, const CardInputInfo* record,
                                                                        int busButton) {
    // A bus button without an input record counts as un-mapped. With a record, status 1 and bus
    // button 4 give red; the same status with bus button -1 gives yellow.
    const bool mapped = record != nullptr && busButton >= 0;
    switch (status) {
    case 0:
        return mapped ? FrameCard::ConnectorRed : FrameCard::ConnectorWhite;
    case 1:
        return mapped ? FrameCard::ConnectorRed : FrameCard::ConnectorYellow;
    case 2:
        return mapped ? FrameCard::ConnectorGreen : FrameCard::ConnectorYellow;
    default:
        return FrameCard::ConnectorGrey;
    }
}

// Errors count only where reporting is on and the input is mapped with a bad signal; otherwise both go.
void SystemInputSetupScreen::applyErrorRule(int slot, int input, int status, int state, int errorReporting) {
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    if (errors == nullptr)
        return;
    // The red state carries the "is mapped" condition: convertStatusToState gives red only to a
    // mapped input with status 0 or 1.
    const bool reported = errorReporting == 1 && state == FrameCard::ConnectorRed;
    if (reported && status == 0) {
        // Posting one error removes the other, so that an input going from no signal to a bad
        // signal does not keep both.
        errors->postError(InputLOS, slot, input, 0);
        errors->removeError(InputInvalid, slot, input, 0);
    } else if (reported && status == 1) {
        errors->postError(InputInvalid, slot, input, 0);
        errors->removeError(InputLOS, slot, input, 0);
    } else {
        errors->removeError(InputLOS, slot, input, 0);
        errors->removeError(InputInvalid, slot, input, 0);
    }
}

void SystemInputSetupScreen::refreshConnectorSyncStatus() {
    for (int slot = 1; slot <= kInputSlots; ++slot)
        refreshSingleConnectorSyncStatus(slot);
}

// Works out colours and errors for the slot afresh from the data interface, not from a reported
// value, so it can be called after any change. A slot without a usable card is left as it is: no
// colour is set and no error is posted or removed.
void SystemInputSetupScreen::refreshSingleConnectorSyncStatus(int slot) {
    FrameSlot* frameSlot = m_slots.value(slot, nullptr);
    FrameCard* card = usableCard(slot);
    ISBCDataInterface* data = GetDUZData();
    if (slot > kInputSlots || frameSlot == nullptr || card == nullptr || data == nullptr)
        return;
    const auto slotNumber = static_cast<SlotNumber>(slot);
    unsigned short count = 0;
    // The slot's title text decides the layout: with "NIC" in it the card has eight single inputs,
    // otherwise two channels of three connectors.
    if (frameSlot->titleText().contains(QLatin1String("NIC"))) {
        // Inputs count from 1 and connector positions from 0, so input 3 colours position 2.
        for (int n = 1; n <= 8; ++n) {
            const auto input = static_cast<unsigned char>(n);
            CardInputInfoNIC* record = data->getInputMapPointerNIC(slotNumber, input);
            const int busButton = data->getInputBusMap(slotNumber, input, MODULE_NATIVE_INPUT, &count);
            CardConnectorInfo* bnc = record ? record->GetCardConnectorInfo(CONNECTOR_BNC) : nullptr;
            // With no connector record, status and error reporting both fall to 0. The connector
            // then turns red or white by its mapping, and applyErrorRule removes both errors.
            const int status = bnc ? bnc->iSyncStatus : 0;
            const FrameCard::ConnectorState state = convertStatusToState(status, record, busButton);
            applyErrorRule(slot, n, status, state, bnc ? bnc->iErrorReporting : 0);
            card->setConnectorState(n - 1, state);
        }
        return;
    }
    for (int channel = 1; channel <= 2; ++channel) {
        const auto input = static_cast<unsigned char>(channel);
        CardInputInfoUIC* record = data->getInputMapPointerUIC(slotNumber, input);
        if (record == nullptr)
            continue;
        for (const InputSyncConnector& c : kInputSyncConnectors) {
            // Position on the whole drawing: HD15 on channel 2 reads positions[1], which is 5.
            const int position = c.positions[channel - 1];
            // The bus map is asked by channel, not by connector, so the three connectors of a
            // channel share one mapping.
            const int busButton = data->getInputBusMap(slotNumber, input, MODULE_UNIVERSAL_INPUT, &count);
            CardConnectorInfo* connector = record->GetCardConnectorInfo(c.type);
            const int status = connector ? connector->iSyncStatus : 0;
            FrameCard::ConnectorState state;
            // Errors are kept by slot and channel, so only the active connector may run the error
            // rule. An inactive one would otherwise post or remove errors in the active
            // connector's place.
            if (record->iActiveConnector == c.type) {
                state = convertStatusToState(status, record, busButton);
                applyErrorRule(slot, channel, status, state, connector ? connector->iErrorReporting : 0);
            } else {
                // An inactive connector shows only whether a signal is there.
                state = status == 0 ? FrameCard::ConnectorWhite : FrameCard::ConnectorYellow;
            }
            card->setConnectorState(position, state);
            // The selection follows a channel's active connector once it is mapped and valid.
            const int group = card->selectedGroup();
            // Groups count from 0, so channel 1 is group 0. Only the channel that holds the card's
            // selection moves it.
            if (state == FrameCard::ConnectorGreen && group != -1 && group == channel - 1)
                updateConnector(slot, position);
        }
    }
}

void SystemInputSetupScreen::slotFrameValueChanged(QString device, QString propertyName, QString value) {
    Q_UNUSED(value);
    // Tested before the device string is read, because this property needs no slot or input: the
    // tool bar is set up again whatever the device is.
    if (propertyName == QLatin1String(prop::OS_Format)) {
        setUpHorizontalToolBar();
        return;
    }
    const InputDeviceFields f = readInputDevice(device);
    if (!f.complete)
        return;
    if (propertyName == QLatin1String(prop::INC_Format)) {
        if ((f.module != MODULE_NATIVE_INPUT && f.module != MODULE_UNIVERSAL_INPUT) || f.input <= 0 ||
            usableCard(f.slot) == nullptr)
            return;
        if (f.module == MODULE_NATIVE_INPUT) {
            // A native input's row is refreshed only by a format report from its BNC connector;
            // reports for other connector types are dropped.
            if (f.connector == CONNECTOR_BNC)
                updateTable(f.slot, f.input);
            return;
        }
        ISBCDataInterface* data = GetDUZData();
        // Only channels 1 and 2 are looked up. For a higher input number the record stays null and
        // the row is left alone.
        CardInputInfoUIC* record =
            data && f.input <= 2 ? data->getInputMapPointerUIC(static_cast<SlotNumber>(f.slot),
                                                               static_cast<unsigned char>(f.input))
                                 : nullptr;
        // A format report from an inactive connector does not touch the channel's row.
        if (record != nullptr && record->iActiveConnector == f.connector)
            updateTable(f.slot, f.input);
    } else if (propertyName == QLatin1String(prop::INC_SyncStatus)) {
        refreshSingleConnectorSyncStatus(f.slot);
        updateTable(f.slot, f.input);
    } else if (propertyName == QLatin1String(prop::INC_ErrorReporting)) {
        // The error mode held by the page belongs to the selected connector, so module, slot,
        // input and connector type are all checked before it is loaded again.
        if ((f.module != MODULE_NATIVE_INPUT && f.module != MODULE_UNIVERSAL_INPUT) || f.slot != m_iSelectedSlot ||
            f.input != selectedInputNumber() || f.connector != m_iSelectedConnectorType)
            return;
        ISBCDataInterface* data = GetDUZData();
        if (data == nullptr)
            return;
        loadErrorMode(data->getInputMapPointer(static_cast<SlotNumber>(f.slot), static_cast<unsigned char>(f.input),
                                               static_cast<ModuleType>(f.module)),
                      m_iSelectedConnectorType);
        // Runs after the new mode is loaded, because turning reporting on or off can post or
        // remove the input's error.
        refreshSingleConnectorSyncStatus(m_iSelectedSlot);
    }
}

void SystemInputSetupScreen::slotCardInfoChanged(SlotNumber slotNumber, int input, eCardInputElement element) {
    const int slot = static_cast<int>(slotNumber);
    FrameSlot* frameSlot = m_slots.value(slot, nullptr);
    ISBCDataInterface* data = GetDUZData();
    if (slot > kInputSlots || frameSlot == nullptr || data == nullptr)
        return;
    // The device string is the key to the row. An input that is not listed gets row -1, which the
    // cases below test before they use the table.
    const auto rowAt = m_rowMap.constFind(getDeviceString(slot, input));
    const int row = rowAt == m_rowMap.cend() ? -1 : *rowAt;
    const bool native = frameSlot->titleText().contains(QLatin1String("NIC"));
    // The record stays null while the card is not available, and each case that needs it checks
    // for that.
    CardInputInfo* record =
        frameSlot->cardAvailable()
            ? data->getInputMapPointer(slotNumber, static_cast<unsigned char>(input),
                                       native ? MODULE_NATIVE_INPUT : MODULE_UNIVERSAL_INPUT)
            : nullptr;
    switch (static_cast<int>(element)) {
    case kInputElementName:
        if (record != nullptr && row >= 0)
            table()->item(row, kInputNameColumn)->setText(record->sName);
        break;
    case kInputElementFreezeMode:
    case kInputElementFreezeType:
        // The tool bar describes the current row only, so a freeze change on another input needs
        // no rebuild.
        if (row >= 0 && row == table()->currentRow() && record != nullptr)
            setUpHorizontalToolBar();
        break;
    case kInputElementActiveConn: {
        FrameCard* card = frameSlot->currentCard();
        if (input < 1 || input > 2 || native || record == nullptr || card == nullptr ||
            card == frameSlot->placeholder())
            break;
        // This position counts inside the channel. HD15 on channel 2 gives 2; updateConnector
        // wants the position on the whole card, so 3 is added and it gets 5, while
        // setSelectedInput takes 2 together with group 1.
        const int position = getUICInputForConn(record->iActiveConnector, input);
        if (position >= 0) {
            if (row >= 0 && row == table()->currentRow() && record->iActiveConnector != m_iSelectedConnectorType)
                updateConnector(slot, position + (input == 2 ? kUniversalPositionsPerChannel : 0));
            else
                card->setSelectedInput(position, input - 1);
            refreshSingleConnectorSyncStatus(slot);
        }
        if (frameSlot->cardAvailable())
            updateTable(slot, input);
        break;
    }
    default:
        break;
    }
}

// The slot drawing handles the change first, so that the card type and usable card are read after
// it. A universal card then gets its active connectors marked before the view is refreshed.
void SystemInputSetupScreen::slotCardStatusChanged(SlotNumber slotNumber) {
    const int slot = static_cast<int>(slotNumber);
    if (FrameSlot* frameSlot = m_slots.value(slot, nullptr)) {
        frameSlot->doSlotCardStatusChanged();
        if (frameSlot->getCardType() == MODULE_UNIVERSAL_INPUT && usableCard(slot) != nullptr)
            initializeActiveConnector(slot);
    }
    refreshView();
}

void SystemInputSetupScreen::initializeActiveConnector(int slot) {
    FrameSlot* frameSlot = m_slots.value(slot, nullptr);
    FrameCard* card = usableCard(slot);
    ISBCDataInterface* data = GetDUZData();
    if (slot > kInputSlots || card == nullptr || data == nullptr || !frameSlot->titleText().contains(QLatin1String("UIC")))
        return;
    for (int channel = 1; channel <= 2; ++channel) {
        // Channel 1 is group 0 on the drawing and channel 2 is group 1. A channel without a record
        // keeps its present selection.
        if (CardInputInfoUIC* record =
                data->getInputMapPointerUIC(static_cast<SlotNumber>(slot), static_cast<unsigned char>(channel)))
            card->setSelectedInput(getUICInputForConn(record->iActiveConnector, channel), channel - 1);
    }
}

// A new bus map can change what is mapped in any slot, and colours and errors both depend on that,
// so all slots are refreshed and not just one.
void SystemInputSetupScreen::onUpdateBusMap() {
    initializeInputTable();
    refreshConnectorSyncStatus();
}

void SystemInputSetupScreen::slotEthernetSettingUpdated(eNICInfo info) {
    // Reports about anything other than NIC_INFO_FRAME leave the selection as it is.
    if (info != NIC_INFO_FRAME)
        return;
    resetToDefaultSelector();
    firstShow = true;
}

// The flag itself is not used: the tool bar is set up again on locking and on unlocking alike.
void SystemInputSetupScreen::onPGMLockedOut(bool) {
    setUpHorizontalToolBar();
}

void SystemInputSetupScreen::onInfoButtonClicked() {
    QString legendTitle = QStringLiteral("Input Color Legend");
    if (m_iSelectedSlot >= 0) {
        // A native index counts from 0, so index 4 is input 5. On a universal card several
        // connectors share a channel, so the channel number replaces this value below.
        int input = m_iSelectedIndex + 1;
        FrameSlot* frameSlot = m_slots.value(m_iSelectedSlot, nullptr);
        if (frameSlot && frameSlot->currentCard() && frameSlot->currentCard()->toolTip().contains(QLatin1String("UIC")))
            input = selectedInputNumber();
        legendTitle = QStringLiteral("Slot %1, Input %2\nInput color legend").arg(m_iSelectedSlot).arg(input);
    }
    putUpMessage(QString(), legendTitle, eSeverityNoteMappingLegend, true);
}
