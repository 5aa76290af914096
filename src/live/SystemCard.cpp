#include "live/SystemCard.h"

SystemCard::SystemCard(SystemCardSettings& settings, SystemCardStatus& status)
    : m_status(status), m_gpio(status.GetGPIOStatus()),
      m_vidRef(settings.GetVidRefSettings(), status.GetVidRefStatus()) {}

template <class T>
int SystemCard::StoreAndNotify(int (SystemCardSetStatusIF::*setter)(T), T value, eFrameListenerEvent event) {
    const int result = (static_cast<SystemCardSetStatusIF&>(m_status).*setter)(value);
    if (result >= 0)
        UpdateObserversF(event, "%d", static_cast<int>(value));
    return result;
}

int SystemCard::SetCardState(CardState value) {
    return StoreAndNotify(&SystemCardSetStatusIF::SetCardState, value, kEventCardState);
}

int SystemCard::SetCodeState(CodeState value) {
    return StoreAndNotify(&SystemCardSetStatusIF::SetCodeState, value, kEventCodeState);
}

int SystemCard::SetFanTrayPresent(unsigned char value) {
    return StoreAndNotify(&SystemCardSetStatusIF::SetFanTrayPresent, value, kEventFanTrayPresent);
}

int SystemCard::SetCompactFlashPresent(unsigned char value) {
    return StoreAndNotify(&SystemCardSetStatusIF::SetCompactFlashPresent, value, kEventCompactFlashPresent);
}

int SystemCard::SetDDRMemoryPresent(unsigned char value) {
    return StoreAndNotify(&SystemCardSetStatusIF::SetDDRMemoryPresent, value, kEventDDRMemoryPresent);
}
