/*
 * Sends one placement event when the card closes the clock's batch, however many enable and
 * position sets the batch held, and passes batch and observer calls on to the background colour.
 */
#include "live/MVClock.h"

MVClock::MVClock(MVClockSettings& settings, MVClockStatus& status)
    : LiveEntity({}, LiveRules().PostCheck(eChunkMVR)), m_pSettings(&settings), m_pStatus(&status),
      m_bgColor(COLOR_PARENT_MVR, settings.GetClockBGColorSettings(), status.GetClockBGColorStatus(),
                COLOR_CALLER_MV_CLOCK, 0, 0, 0, true) {}

int MVClock::FinishChunk() {
    if (TakeMark(m_bPlacementChanged))
        Notify(kEventPlacement, m_pSettings->GetClockPosition(), m_pSettings->GetClockEnable());
    // The colour closes after the placement event, and its result becomes the clock's answer.
    return m_bgColor.CtrlFinishChunk();
}

void MVClock::RegisterAllObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    ObserverRegistrations registrations(observer);
    RegisterAllObserver(registrations);
}

void MVClock::RegisterAllObserver(ObserverRegistrations& registrations) {
    registrations.Join(this);
    registrations.Join(m_bgColor);
}
