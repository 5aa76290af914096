#include "model/PowerSupply.h"

PowerSupplyStatus::PowerSupplyStatus() : PowerSupplyStatus(0, DL_PowerSupply) {}

PowerSupplyStatus::PowerSupplyStatus(unsigned char number, eDataLabel label) : EntityRecord(number, label) {
    Init(number, label);
}

void PowerSupplyStatus::Init(unsigned char number, eDataLabel label) {
    Renumber(number, label);
    SetDCState(0);
    SetACState(0);
    SetPresent(0);
    SetFanFail(0);
    SetOverTemp(0);
}

int PowerSupplyHandler::ProcessXMLSettings(FrameDataStorage& store, PowerSupplySetStatusIF* setStatus) {
    if (setStatus == nullptr)
        return SYS_NULL_ARGUMENT;
    if (store.SelectSection(m_eLabel, m_ucInstance) != SYS_OK)
        return SYS_OK;
    DebugPrint(100, "PowerSupplyHandler::ProcessXMLSettings\n");
    int result = SYS_OK;
    PowerSupplyStatus::ForEachField([&](const auto& f) {
        unsigned char value = 0;
        if (f.codec.Get(store, f.label, value, f.read) == SYS_OK)
            entity_detail::Keep(result, (setStatus->*(f.setter))(value));
    });
    store.UnSelectSection(m_eLabel, m_ucInstance);
    return result;
}
