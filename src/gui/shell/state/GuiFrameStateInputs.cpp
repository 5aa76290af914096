/*
 * Finds input and connector records by slot, input and card type. Native and universal input cards
 * have separate tables, both indexed by slot and input, and the connector lookups go through the
 * record of the matching table. Slots and inputs count from 1, while the DSK connectors count from
 * 0. A position out of range gives null or false, and returned pointers lead into the shared
 * state.
 */
#include "gui/shell/state/GuiFrameState.h"

#include "foundation/Debug.h"

namespace {

bool InputSlotValid(int slot) {
    return slot >= 1 && slot <= GuiFrameState::kInputSlots;
}

} // namespace

CardInputInfo* GuiFrameState::getInputMapPointer(SlotNumber slot, unsigned char input, ModuleType type) {
    // MODULE_NONE asks for the type of the card in the slot. With an explicit type the table is
    // chosen by that type alone, whatever card is there.
    if (type == MODULE_NONE)
        type = getCardType(slot);
    if (type == MODULE_NATIVE_INPUT)
        return getInputMapPointerNIC(slot, input);
    if (type == MODULE_UNIVERSAL_INPUT)
        return getInputMapPointerUIC(slot, input);
    return nullptr;
}

CardInputInfoNIC* GuiFrameState::getInputMapPointerNIC(SlotNumber slot, unsigned char input) {
    return InputSlotValid(slot) && input >= 1 && input <= kNativeInputs ? &m_nicInputs[slot - 1][input - 1] : nullptr;
}

CardInputInfoUIC* GuiFrameState::getInputMapPointerUIC(SlotNumber slot, unsigned char input) {
    return InputSlotValid(slot) && input >= 1 && input <= kUniversalInputs ? &m_uicInputs[slot - 1][input - 1]
                                                                           : nullptr;
}

CardConnectorInfoNIC* GuiFrameState::getInputConnectorPointerNIC(SlotNumber slot, unsigned char input,
                                                                 tag_eConnectorType connector) {
    // The table lookup accepts any valid slot, so without this test a slot holding another type of
    // card would still yield a native record.
    if (getCardType(slot) != MODULE_NATIVE_INPUT)
        return nullptr;
    CardInputInfoNIC* record = getInputMapPointerNIC(slot, input);
    return record != nullptr ? record->GetCardConnectorInfo(connector) : nullptr;
}

CardConnectorInfoUIC* GuiFrameState::getInputConnectorPointerUIC(SlotNumber slot, unsigned char input,
                                                                 tag_eConnectorType connector) {
    if (getCardType(slot) != MODULE_UNIVERSAL_INPUT)
        return nullptr;
    CardInputInfoUIC* record = getInputMapPointerUIC(slot, input);
    return record != nullptr ? record->GetCardConnectorInfo(connector) : nullptr;
}

// A position that names no connector answers null: handing out slot 1 input 1's record instead would let a page
// overwrite that input's settings.
CardConnectorInfo* GuiFrameState::getInputConnector(SlotNumber slot, unsigned char input,
                                                    tag_eConnectorType connector) {
    // The two lookups demand different card types, so at most one of them can find a record for a
    // slot.
    if (CardConnectorInfo* native = getInputConnectorPointerNIC(slot, input, connector))
        return native;
    return getInputConnectorPointerUIC(slot, input, connector);
}

CardConnectorInfo* GuiFrameState::getInputConnectorPointer(SlotNumber slot, unsigned char input,
                                                           tag_eConnectorType connector) {
    // On an ME card the input number selects a DSK connector and the slot serves only to find the
    // card type. Input 1 becomes index 0, and input 0 becomes -1, which gives null.
    if (getCardType(slot) == MODULE_ME)
        return getDSKExtConnector(input - 1);
    return getInputConnector(slot, input, connector);
}

CardConnectorInfoNIC* GuiFrameState::getDSKExtConnector(int index) {
    CardDSKExtInfo* record = getDSKExtCard(index);
    return record != nullptr ? &record->connector : nullptr;
}

CardDSKExtInfo* GuiFrameState::getDSKExtCard(int index) {
    return index >= 0 && index < 2 ? &m_dskExt[index] : nullptr;
}

bool GuiFrameState::GetInputActiveConnector(SlotNumber slot, int input, tag_eConnectorType* connector) {
    // The range is tested before the cast to unsigned char, which would turn 257 into input 1. On
    // false, *connector is left as it was.
    if (input < 1 || input > kUniversalInputs || connector == nullptr)
        return false;
    const CardInputInfoUIC* record = getInputMapPointerUIC(slot, static_cast<unsigned char>(input));
    if (record == nullptr)
        return false;
    *connector = static_cast<tag_eConnectorType>(record->iActiveConnector);
    return true;
}
