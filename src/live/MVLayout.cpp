/*
 * Builds the layout with its background colour over the same pair of records, and joins an
 * observer to both, the layout first; a null observer is ignored.
 */
#include "live/MVLayout.h"

MVLayout::MVLayout(MVLayoutSettings& settings, MVLayoutStatus& status)
    : m_pSettings(&settings), m_pStatus(&status),
      m_bgColor(COLOR_PARENT_MVR, settings.GetBGColorSettings(), status.GetBGColorStatus(), COLOR_CALLER_MV_LAYOUT, 0,
                0, 0, true) {}

void MVLayout::RegisterAllObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    ObserverRegistrations registrations(observer);
    RegisterAllObserver(registrations);
}

void MVLayout::RegisterAllObserver(ObserverRegistrations& registrations) {
    registrations.Join(this);
    registrations.Join(m_bgColor);
}
