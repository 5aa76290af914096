/*
 * Holds the aux output assigned to one bus button and moves it in and out of a DataStorage. The
 * button number is fixed at construction; it is handed to the output's Init and also numbers the
 * stored section, so a save and a later load must use objects with the same button. Loading goes
 * through the single-field setters.
 */
#include "foundation/BusAUXOutInfo.h"

BusAUXOutInfo::BusAUXOutInfo(int button) : m_button(button) { InitButtonState(); }

void BusAUXOutInfo::InitButtonState() { m_output.Init(static_cast<unsigned short>(m_button)); }

int BusAUXOutInfo::GetInstanceNumber(int* button) const {
    *button = m_button;
    return SYS_OK;
}

int BusAUXOutInfo::SetOutputInfo(const CtrlAuxOutElement& output) {
    m_output = output;
    return SYS_OK;
}

int BusAUXOutInfo::SetOutType(eAuxBusOutputType outType) {
    m_output.SetOutType(outType);
    return SYS_OK;
}

int BusAUXOutInfo::SetSlotNumber(SlotNumber slot) {
    m_output.SetSlotNumber(slot);
    return SYS_OK;
}

int BusAUXOutInfo::SetModuleType(ModuleType module) {
    m_output.SetModuleType(module);
    return SYS_OK;
}

int BusAUXOutInfo::SetIndex(unsigned short index) {
    m_output.SetIndex(index);
    return SYS_OK;
}

int BusAUXOutInfo::SaveData(DataStorage* store) const {
    if (store == nullptr)
        return SYS_FAILURE;
    // The button numbers the section, so button 3 writes AUXMap section 3. On failure no value is
    // written.
    const int result = store->CreateAndSelectSection(DL_AUXMap, m_button, true);
    if (result != SYS_OK)
        return result;
    store->AddUINT16(DL_Type_18, static_cast<unsigned short>(m_output.GetOutType()), true);
    store->AddUINT16(DL_Slot, static_cast<unsigned short>(m_output.GetSlotNumber()), true);
    store->AddUINT32(DL_SlotModuleType, static_cast<unsigned int>(m_output.GetModuleType()), true);
    store->AddUINT16(DL_Conn, m_output.GetIndex(), true);
    // Pairs with the select above, so the caller's next section is not looked for inside this one.
    store->UnSelectSection(DL_AUXMap, m_button);
    return result;
}

int BusAUXOutInfo::LoadData(DataStorage* store, bool) {
    if (store == nullptr)
        return SYS_FAILURE;
    // An absent section returns here with all fields untouched.
    const int result = store->SelectSection(DL_AUXMap, m_button);
    if (result != SYS_OK)
        return result;
    unsigned short outType = 0;
    if (store->GetUINT16(DL_Type_18, &outType, false, 0, 0, 0) == SYS_OK)
        SetOutType(static_cast<eAuxBusOutputType>(outType));
    unsigned short slot = 0;
    if (store->GetUINT16(DL_Slot, &slot, false, 0, 0, 0) == SYS_OK)
        SetSlotNumber(static_cast<SlotNumber>(slot));
    unsigned int module = 0;
    // The module type is stored as 32 bits and the other values as 16; each read must keep the
    // width SaveData used.
    if (store->GetUINT32(DL_SlotModuleType, &module, false, 0, 0, 0) == SYS_OK)
        SetModuleType(static_cast<ModuleType>(module));
    unsigned short index = 0;
    if (store->GetUINT16(DL_Conn, &index, false, 0, 0, 0) == SYS_OK)
        SetIndex(index);
    store->UnSelectSection(DL_AUXMap, m_button);
    return result;
}

int BusAUXOutInfo::VerifyData(DataStorage* store) const { return store == nullptr ? SYS_FAILURE : SYS_OK; }
