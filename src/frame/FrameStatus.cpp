/*
 * Keeps what is known about the frame's state, its software version and its slots, and writes it
 * with the cards' status as XML. Slots are numbered from 1 and stored from index 0, so the slot
 * methods check the number before subtracting one. Each stored value carries a flag, and ToXML
 * writes only flagged ones. No lock is taken here.
 */
#include "frame/FrameStatus.h"

#include "foundation/FrameDataStorage.h"

#include <utility>

namespace {
constexpr SlotNumber kSystemCardSlot = SlotNumber{14};
constexpr SlotState kSystemCardSlotState = SlotState{2};
} // namespace

// Gives every slot a flagged type and state, so even a new object writes a section for each slot.
// Slot 14 starts as the system card and the others as MODULE_NONE. No software version is stored
// here.
FrameStatus::FrameStatus() {
    SetFrameState(FrameState{0});
    for (int slot = 1; slot <= kFrameSlots; ++slot) {
        const auto number = static_cast<SlotNumber>(slot);
        const bool system = number == kSystemCardSlot;
        SetSlotState(number, system ? kSystemCardSlotState : SlotState{0});
        SetSlotModuleType(number, system ? MODULE_SYSTEM : MODULE_NONE);
    }
    for (unsigned char i = 0; i < kFrameUICards; ++i)
        m_UICard[i].Init(i);
    for (unsigned char i = 0; i < kFrameUOCards; ++i)
        m_UOCard[i].Init(i);
    for (unsigned char i = 0; i < kFrameNICards; ++i)
        m_NICard[i].Init(i);
    for (unsigned char i = 0; i < kFrameDVECards; ++i)
        m_DVECard[i].Init(i);
    for (unsigned char i = 0; i < kFrameNACards; ++i)
        m_NACard[i].Init(i);
    m_MVCard.Init(0);
    for (unsigned char i = 0; i < kFrameWidescreens; ++i)
        m_Widescreen[i].Init(i);
}

// The check comes first because the number becomes an array index: slot 14 lands at index 13. A
// refused number changes nothing.
int FrameStatus::SetSlotModuleType(SlotNumber slot, ModuleType type) {
    if (!IsSlot(slot))
        return SYS_RANGE;
    m_SlotModuleType[slot - 1] = {type, true};
    return SYS_OK;
}

// State and type have separate flags, so storing one leaves the other untouched.
int FrameStatus::SetSlotState(SlotNumber slot, SlotState state) {
    if (!IsSlot(slot))
        return SYS_RANGE;
    m_SlotState[slot - 1] = {state, true};
    return SYS_OK;
}

int FrameStatus::SetFrameSWVersion(std::string version) {
    m_SWVersion.value = std::move(version);
    m_SWVersion.set = true;
    return SYS_OK;
}

int FrameStatus::SetFrameState(FrameState state) {
    m_FrameState = {state, true};
    return SYS_OK;
}

// A number outside the slots gets the same answer as a slot holding MODULE_NONE, so callers cannot
// tell the two apart.
ModuleType FrameStatus::GetSlotModuleType(SlotNumber slot) const {
    return IsSlot(slot) ? m_SlotModuleType[slot - 1].value : MODULE_NONE;
}

SlotState FrameStatus::GetSlotState(SlotNumber slot) const {
    return IsSlot(slot) ? m_SlotState[slot - 1].value : SlotState{0};
}

// Answers SYS_OK in every case; results from the store and the cards are not passed on.
int FrameStatus::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) {
    store.CreateAndSelectSection(DL_Frame, 0, true);
    if (query == XML_QUERY_STATUS || query == XML_QUERY_ALL) {
        if (m_SWVersion.set)
            store.AddString(DL_SWVrsn, m_SWVersion.value.c_str(), true);
        if (m_FrameState.set)
            store.SetFrameState(DL_FrameState, m_FrameState.value);
        for (int slot = 1; slot <= kFrameSlots; ++slot) {
            const Flagged<SlotState>& state = m_SlotState[slot - 1];
            const Flagged<ModuleType>& module = m_SlotModuleType[slot - 1];
            // Skipping here, before the section is created, avoids an empty Slot section.
            if (!state.set && !module.set)
                continue;
            // The section carries the slot number, not the array index.
            store.CreateAndSelectSection(DL_Slot, static_cast<unsigned>(slot), true);
            if (state.set)
                store.SetSlotState(DL_SlotState, state.value);
            if (module.set)
                store.SetSlotModuleType(DL_SlotModuleType, module.value);
            // Closing the slot returns to Frame, so the next slot and the cards are not nested
            // inside this one.
            store.UnSelectSection(DL_Slot, static_cast<unsigned>(slot));
        }
        if (recursive) {
            m_VideoFormat.ToXML(store, query, true);
            m_Buckets.ToXML(store, query, true);
            m_SystemCard.ToXML(store, query, true);
            m_MECard.ToXML(store, query, true);
            m_MVCard.ToXML(store, query, true);
            for (auto& card : m_UICard)
                card.ToXML(store, query, true);
            for (auto& card : m_UOCard)
                card.ToXML(store, query, true);
            for (auto& card : m_NICard)
                card.ToXML(store, query, true);
            for (auto& card : m_DVECard)
                card.ToXML(store, query, true);
            for (auto& card : m_NACard)
                card.ToXML(store, query, true);
            for (auto& widescreen : m_Widescreen)
                widescreen.ToXML(store, query, true);
            m_StillStoreMgr.ToXML(store, query, true);
        }
    }
    store.UnSelectSection(DL_Frame, 0);
    return SYS_OK;
}
