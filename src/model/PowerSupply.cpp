/*
 * Gives a power supply's status record its number, label and starting values, all 0; both
 * constructors end in Init, which can also reset a record.
 */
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
