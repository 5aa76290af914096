#include "live/FTB.h"

FTB::FTB(FTBSettings* settings) : m_pSettings(settings) {}

FTB::~FTB() = default;

template <class T> int FTB::StoreAndNotify(int (FTBSetIF::*setter)(T), T value, eFrameListenerEvent event) {
    if (m_pSettings == nullptr)
        return SYS_MISSING_IF;
    const int result = (m_pSettings->*setter)(value);
    if (result >= 0)
        UpdateObserversF(event, "%d", static_cast<int>(value));
    return result;
}

int FTB::SetTransCurve(TransCurve value) {
    return StoreAndNotify(&FTBSetIF::SetTransCurve, value, kEventTransCurve);
}

int FTB::SetTransTime(unsigned short value) {
    StoreAndNotify(&FTBSetIF::SetTransTime, value, kEventTransTime);
    return 0;
}

// The frame's fade state is passed on, not kept: the record's mode is left alone.
int FTB::SetMode(unsigned char value) {
    UpdateObserversF(kEventMode, "%d", value);
    return 0;
}

int FTB::SetAutoTransInProgress(unsigned char value) {
    UpdateObserversF(kEventAutoTransInProgress, "%d", value);
    return 0;
}
