#include "live/MVLayout.h"

MVLayout::MVLayout(MVLayoutSettings& settings, MVLayoutStatus& status)
    : m_pSettings(&settings), m_pStatus(&status),
      m_bgColor(COLOR_PARENT_MVR, settings.GetBGColorSettings(), status.GetBGColorStatus(), COLOR_CALLER_MV_LAYOUT, 0,
                0, 0, true) {}

void MVLayout::RegisterAllObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    RegisterObserver(observer);
    m_bgColor.RegisterObserver(observer);
}
