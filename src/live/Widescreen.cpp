#include "live/Widescreen.h"

Widescreen::Widescreen(WidescreenSettings& settings, WidescreenStatus& status, int index)
    : m_pSettings(&settings), m_pStatus(&status), m_iIndex(index) {}

template <class T> int Widescreen::Store(int (WidescreenSetIF::*setter)(T), T value, eFrameListenerEvent event) {
    const int result = (static_cast<WidescreenSetIF*>(m_pSettings)->*setter)(value);
    if (result >= 0)
        UpdateObserversF(event, "%d %d", m_iIndex, static_cast<int>(value));
    return result;
}

int Widescreen::SetName(std::string value) {
    const int result = m_pSettings->SetName(value);
    if (result >= 0)
        UpdateObserversF(kEventName, "%d|%s", m_iIndex, value.c_str());
    return result;
}

int Widescreen::SetType(eWidescreenType value) {
    return Store(&WidescreenSetIF::SetType, value, kEventType);
}

int Widescreen::SetScreenAssigned(unsigned char screen, bool value) {
    const int result = m_pSettings->SetScreenAssigned(screen, value);
    if (result >= 0) {
        const auto flag = [this](unsigned char s) { return m_pSettings->GetScreenAssigned(s) ? 1 : 0; };
        UpdateObserversF(kEventScreenAssigned, "%d %d %d %d %d %d %d", m_iIndex, flag(0), flag(1), flag(2), flag(3),
                         flag(4), flag(5));
    }
    return result;
}

int Widescreen::SetHOverlap(short value) {
    return Store(&WidescreenSetIF::SetHOverlap, value, kEventHOverlap);
}

int Widescreen::SetVOverlap(short value) {
    return Store(&WidescreenSetIF::SetVOverlap, value, kEventVOverlap);
}

int Widescreen::SetFeatherMode(Mode value) {
    return Store(&WidescreenSetIF::SetFeatherMode, value, kEventFeatherMode);
}

int Widescreen::SetHGamma(float value) {
    const int result = m_pSettings->SetHGamma(value);
    if (result >= 0)
        UpdateObserversF(kEventHGamma, "%d %f", m_iIndex, static_cast<double>(value));
    return result;
}

int Widescreen::SetVGamma(float value) {
    const int result = m_pSettings->SetVGamma(value);
    if (result >= 0)
        UpdateObserversF(kEventVGamma, "%d %f", m_iIndex, static_cast<double>(value));
    return result;
}

int Widescreen::SetSourceHPos(short value) {
    return Store(&WidescreenSetIF::SetSourceHPos, value, kEventSourceHPos);
}

int Widescreen::SetSourceVPos(short value) {
    return Store(&WidescreenSetIF::SetSourceVPos, value, kEventSourceVPos);
}
