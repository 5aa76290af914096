#include "live/Shadow.h"

Shadow::Shadow(ShadowSettings& settings, ShadowStatus& status, unsigned char card, unsigned char channel,
               unsigned char keyFrame)
    : m_rSettings(settings), m_ucCard(card), m_ucChannel(channel), m_ucKeyFrame(keyFrame),
      m_Rect(card, kRectSelector, channel, CONNECTOR_BNC, settings.GetRectSettings(), true),
      m_Color(COLOR_PARENT_DVE_SHADOW, settings.GetShadowColorSettings(), status.GetShadowColorStatus(),
              COLOR_CALLER_DVE, card + 1, channel + 1, keyFrame + 1, true) {}

int Shadow::SetShadowOpacity(float value) {
    const int result = m_rSettings.SetShadowOpacity(value);
    if (result == SYS_OK)
        UpdateObserversF(kEventOpacity, "%d %d %d %f", m_ucCard + 1, m_ucChannel + 1, m_ucKeyFrame + 1,
                         static_cast<double>(value));
    return result;
}

int Shadow::SetShadowMode(Mode value) {
    const int result = m_rSettings.SetShadowMode(value);
    if (result == SYS_OK)
        UpdateObserversF(kEventMode, "%d %d %d %d", m_ucCard + 1, m_ucChannel + 1, m_ucKeyFrame + 1, value);
    return result;
}

int Shadow::SetShadowEdgeWidth(unsigned int value) {
    const int result = m_rSettings.SetShadowEdgeWidth(value);
    if (result == SYS_OK)
        UpdateObserversF(kEventEdgeWidth, "%d %d %d %d", m_ucCard + 1, m_ucChannel + 1, m_ucKeyFrame + 1,
                         static_cast<int>(value));
    return result;
}

int Shadow::StartChunk() {
    m_Rect.StartChunk();
    m_Color.CtrlStartChunk();
    return 0;
}

int Shadow::FinishChunk() {
    m_Color.CtrlFinishChunk();
    RectSettings* rect = m_rSettings.GetRectSettings();
    if (rect->AnythingSet()) {
        rect->UnSetAll();
        UpdateObserversF(kEventRect, "%d %d %d %d %d %d %d", m_ucCard + 1, m_ucChannel + 1, m_ucKeyFrame + 1,
                         rect->GetHPos(), rect->GetVPos(), static_cast<int>(rect->GetHSize()),
                         static_cast<int>(rect->GetVSize()));
    }
    return 0;
}
