/*
 * Answers lookups in the cached slot, card and key state and takes writes to slot states and card
 * types. A slot or index out of range gives null, a zero state or MODULE_NONE, and a write to such
 * a slot is dropped. Front and rear card states take two steps: CardRecordIndex turns slot and
 * type into a record index, and cardStateRecord turns that index into a pointer into the array for
 * the type. File finder reports and errors are passed on to the network state, the hooks and the
 * error list.
 */
#include "gui/state/GuiFrameState.h"

#include "foundation/GuiSlotTranslation.h"

namespace {

// The modules the frame ships with, by slot 1-14, until the frame reports its own.
constexpr ModuleType kInitialCardTypes[GuiFrameState::kSlots] = {
    MODULE_NATIVE_INPUT,
    MODULE_NATIVE_INPUT,
    MODULE_UNIVERSAL_INPUT,
    MODULE_UNIVERSAL_INPUT,
    MODULE_UNIVERSAL_INPUT,
    MODULE_UNIVERSAL_INPUT,
    MODULE_UNIVERSAL_INPUT,
    MODULE_ME,
    MODULE_DVE,
    MODULE_DVE,
    MODULE_NONE,
    MODULE_NAC,
    MODULE_UNIVERSAL_OUTPUT,
    MODULE_SYSTEM,
};

// Slots count from 1 and the arrays from 0, so the accessors below run this check before they
// index with slot - 1.
bool StateSlotValid(SlotNumber slot) {
    return slot >= 1 && slot <= GuiFrameState::kSlots;
}

} // namespace

GuiFrameState::GuiFrameState() {
    for (int i = 0; i < kSlots; ++i)
        m_cardTypes[i] = kInitialCardTypes[i];
    InitAUXOutputInfo();
}

KeyInfo* GuiFrameState::getKeyInfoPointer(unsigned int index) {
    return index < kKeys ? &m_keys[index] : nullptr;
}

// Keys lie in one array: ME1 has 0 and 1, ME2 has 2 and 3, PGM has 4. Any key other than 0 selects
// the second record of its M/E, and PGM ignores the key, so ME2 with key 1 gives record 3.
KeyInfo* GuiFrameState::getKeyInfoPointer(BankEnum bank, signed char key) {
    switch (bank) {
    case BANK_ME1:
        return getKeyInfoPointer(key == 0 ? 0U : 1U);
    case BANK_ME2:
        return getKeyInfoPointer(key == 0 ? 2U : 3U);
    case BANK_PGM:
        return getKeyInfoPointer(4U);
    default:
        return nullptr;
    }
}

SlotState GuiFrameState::getSlotState(SlotNumber slot) {
    return StateSlotValid(slot) ? m_slotStates[slot - 1] : SlotState{0};
}

void GuiFrameState::setSlotState(SlotNumber slot, SlotState state) {
    if (StateSlotValid(slot))
        m_slotStates[slot - 1] = state;
}

ModuleType GuiFrameState::getCardType(SlotNumber slot) {
    return StateSlotValid(slot) ? m_cardTypes[slot - 1] : MODULE_NONE;
}

void GuiFrameState::setCardType(SlotNumber slot, ModuleType type) {
    if (StateSlotValid(slot))
        m_cardTypes[slot - 1] = type;
}

CardState GuiFrameState::getDVEFrontCardState(unsigned char card) {
    return CardState{card < kDVECards ? m_dveCardStates[card].iCardState : 0};
}

CardStateInfo* GuiFrameState::cardStateRecord(ModuleType type, int index) {
    // Both bounds are tested because CardRecordIndex reports "no such card" as -1, which must end
    // as null here and not index an array.
    const auto pick = [index](CardStateInfo* records, int count) {
        return index >= 0 && index < count ? &records[index] : nullptr;
    };
    switch (type) {
    case MODULE_ME:
        return pick(&m_meCardState, 1);
    case MODULE_NATIVE_INPUT:
        return pick(m_nicCardStates, kInputSlots);
    case MODULE_UNIVERSAL_INPUT:
        return pick(m_uicCardStates, kInputSlots);
    case MODULE_UNIVERSAL_OUTPUT:
        return pick(m_uocCardStates, kOutputSlots);
    case MODULE_NAC:
        return pick(m_nacCardStates, kOutputSlots);
    case MODULE_MULTIVIEWER:
        return pick(&m_mvrCardState, 1);
    case MODULE_DVE:
        return pick(m_dveCardStates, kDVECards);
    default:
        return nullptr;
    }
}

namespace {

// The record index of the card of a type in a slot: the M/E ignores the slot, inputs count their own slots, output
// cards and NAC cards count from slot 11, the multiviewer sits in slot 11 only, DVE cards count from slot 9.
int CardRecordIndex(SlotNumber slot, ModuleType type) {
    switch (type) {
    case MODULE_ME:
        return 0;
    case MODULE_NATIVE_INPUT:
    case MODULE_UNIVERSAL_INPUT:
        return GUIGetIndexNumber(slot, type);
    case MODULE_UNIVERSAL_OUTPUT:
    case MODULE_NAC:
        // Slot 12 gives record 1. The -1 for other slots becomes a null record in cardStateRecord.
        return slot >= 11 && slot <= 13 ? slot - 11 : -1;
    case MODULE_MULTIVIEWER:
        return slot == 11 ? 0 : -1;
    case MODULE_DVE:
        return slot == 9 || slot == 10 ? slot - 9 : -1;
    default:
        return -1;
    }
}

} // namespace

// The type comes from the caller and is not compared with the stored card type of the slot.
// MODULE_DVE in slot 10, for example, reads m_dveCardStates[1]. Without a record the state is 0.
CardState GuiFrameState::getFrontCardState(SlotNumber slot, ModuleType type) {
    const CardStateInfo* record = cardStateRecord(type, CardRecordIndex(slot, type));
    return CardState{record != nullptr ? record->iCardState : 0};
}

RearCardState GuiFrameState::getRearCardState(SlotNumber slot, ModuleType type) {
    const CardStateInfo* record = cardStateRecord(type, CardRecordIndex(slot, type));
    return RearCardState{record != nullptr ? record->iRearCardState : 0};
}

bool GuiFrameState::getFineAdjustMode() {
    // The output and preference set-up pages always adjust in fine steps.
    if (isActiveScreen(kMenuUserPreferences) || isActiveScreen(kMenuOutSetup))
        return true;
    return m_bFineAdjustMode;
}

// The network state takes the report before the hook runs, so a listener that reads the cache from
// the hook finds the new report there. A null path is passed on as a null text.
void GuiFrameState::onFileFinderUpdate(const char* path, const sFileFinderState& state) {
    const QString text = path != nullptr ? QString::fromLocal8Bit(path) : QString();
    m_network.applyFileFinderReport(text, state);
    notifyFileFinderUpdate(text, state);
}

void GuiFrameState::postError(int error, const QString& param1) {
    if (m_pErrorList != nullptr)
        m_pErrorList->postError(error, param1, {}, {});
}

void GuiFrameState::removeError(int error, const QString& param1) {
    if (m_pErrorList != nullptr)
        m_pErrorList->removeError(error, param1, {}, {});
}
