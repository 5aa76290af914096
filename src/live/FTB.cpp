/*
 * Stores and reports the transition time, answering SYS_OK whatever the store returned.
 */
#include "live/FTB.h"

FTB::FTB(FTBSettings* settings) : m_pSettings(settings) {}

FTB::~FTB() = default;

int FTB::SetTransTime(unsigned short value) {
    StoreAndNotify(m_pSettings, &FTBSetIF::SetTransTime, value, kEventTransTime);
    return SYS_OK;
}
