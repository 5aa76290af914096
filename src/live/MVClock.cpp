#include "live/MVClock.h"

MVClock::MVClock(MVClockSettings& settings, MVClockStatus& status)
    : m_pSettings(&settings), m_pStatus(&status),
      m_bgColor(COLOR_PARENT_MVR, settings.GetClockBGColorSettings(), status.GetClockBGColorStatus(),
                COLOR_CALLER_MV_CLOCK, 0, 0, 0, true) {}

// Enable and position are reported together, once per batch.
int MVClock::StorePlacement(int result) {
    if (result == SYS_OK) {
        m_bPlacementChanged = true;
        SetPostCheck(true, eChunkMVR);
    }
    return result;
}

int MVClock::SetClockEnable(Mode value) {
    return StorePlacement(m_pSettings->SetClockEnable(value));
}

int MVClock::SetClockPosition(unsigned char value) {
    return StorePlacement(m_pSettings->SetClockPosition(value));
}

int MVClock::SetClock24HourMode(Mode value) {
    m_pSettings->SetClock24HourMode(value);
    UpdateObserversF(kEvent24HourMode, "%d", value);
    return 0;
}

int MVClock::SetClockLTCMode(Mode value) {
    m_pSettings->SetClockLTCMode(value);
    UpdateObserversF(kEventLTCMode, "%d", value);
    return 0;
}

int MVClock::SetLTCDetected(unsigned char value) {
    m_pStatus->SetLTCDetected(value);
    UpdateObserversF(kEventLTCDetected, "%d", value);
    return 0;
}

int MVClock::FinishChunk() {
    if (m_bPlacementChanged) {
        UpdateObserversF(kEventPlacement, "%d %d", m_pSettings->GetClockPosition(), m_pSettings->GetClockEnable());
        m_bPlacementChanged = false;
    }
    return m_bgColor.CtrlFinishChunk();
}

void MVClock::RegisterAllObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    RegisterObserver(observer);
    m_bgColor.RegisterObserver(observer);
}
