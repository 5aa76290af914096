#include "live/Border.h"

Border::Border(BorderSettings& settings, BorderStatus& status, unsigned char card, unsigned char channel,
               unsigned char keyFrame)
    : m_rSettings(settings), m_ucCard(card), m_ucChannel(channel), m_ucKeyFrame(keyFrame),
      m_Color(COLOR_PARENT_DVE_BORDER, settings.GetBorderColorSettings(), status.GetBorderColorStatus(),
              COLOR_CALLER_DVE, card + 1, channel + 1, keyFrame + 1, true) {}

int Border::SetBorderUnitType(eUnitType value) {
    const int result = m_rSettings.SetBorderUnitType(value);
    if (result == SYS_OK)
        UpdateObserversF(kEventUnitType, "%d %d %d %d", m_ucCard + 1, m_ucChannel + 1, m_ucKeyFrame + 1, value);
    return result;
}

int Border::SetBorderType(eBorderType value) {
    const int result = m_rSettings.SetBorderType(value);
    if (result == SYS_OK)
        UpdateObserversF(kEventType, "%d %d %d %d", m_ucCard + 1, m_ucChannel + 1, m_ucKeyFrame + 1, value);
    return result;
}

int Border::SetBorderWidth(float value) {
    const int result = m_rSettings.SetBorderWidth(value);
    if (result == SYS_OK)
        UpdateObserversF(kEventWidth, "%d %d %d %f", m_ucCard + 1, m_ucChannel + 1, m_ucKeyFrame + 1,
                         static_cast<double>(value));
    return result;
}
