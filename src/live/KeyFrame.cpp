#include "live/KeyFrame.h"

KeyFrame::KeyFrame(int card, KeyFrameSettings& settings, KeyFrameStatus& status, unsigned char channel,
                   unsigned char keyFrame)
    : m_rSettings(settings), m_rStatus(status), m_iCard(card), m_ucChannel(channel), m_ucKeyFrame(keyFrame),
      m_PIP(card, PIP_SEL_PARENT_KEYFRAME, channel, keyFrame, CONNECTOR_BNC, &settings.GetPIPSettings(), true),
      m_Src(DVE_PANEL, DL_DVESrc, static_cast<unsigned char>(card), channel, keyFrame, &settings.GetSrcSettings(),
            &status.GetSrcStatus(), eChunkProcessSelf, false),
      m_VideoColor(card, INPUT_TYPE_PARENT_KEYFRAME, channel, static_cast<unsigned char>(keyFrame + 1), true,
                   &settings.GetVideoColorSettings()),
      m_Border(settings.GetBorderSettings(), status.GetBorderStatus(), static_cast<unsigned char>(card), channel,
               keyFrame),
      m_Shadow(settings.GetShadowSettings(), status.GetShadowStatus(), static_cast<unsigned char>(card), channel,
               keyFrame) {}

template <class T> int KeyFrame::Report(int (KeyFrameSetIF::*setter)(T), T value, eFrameListenerEvent event) {
    (static_cast<KeyFrameSetIF&>(m_rSettings).*setter)(value);
    UpdateObserversF(event, "%d|%d|%d|%d", m_iCard + 1, m_ucChannel + 1, m_ucKeyFrame + 1, static_cast<int>(value));
    return 0;
}

int KeyFrame::SetOpacity(float value) {
    m_rSettings.SetOpacity(value);
    UpdateObserversF(kEventOpacity, "%d|%d|%d|%5.2f", m_iCard + 1, m_ucChannel + 1, m_ucKeyFrame + 1,
                     static_cast<double>(value));
    return 0;
}

int KeyFrame::SetDVEFlipMode(eDVEFlipMode value) {
    return Report(&KeyFrameSetIF::SetDVEFlipMode, value, kEventDVEFlipMode);
}

int KeyFrame::SetStrobeMode(Mode value) {
    return Report(&KeyFrameSetIF::SetStrobeMode, value, kEventStrobeMode);
}

int KeyFrame::SetStrobeInterval(unsigned short value) {
    return Report(&KeyFrameSetIF::SetStrobeInterval, value, kEventStrobeInterval);
}

int KeyFrame::SetFreezeMode(Mode value) {
    return Report(&KeyFrameSetIF::SetFreezeMode, value, kEventFreezeMode);
}

int KeyFrame::StartChunk() {
    m_PIP.StartChunk();
    m_Src.StartChunk();
    m_Border.StartChunk();
    m_Shadow.StartChunk();
    return 0;
}

int KeyFrame::FinishChunk() {
    m_PIP.FinishChunk();
    m_Src.FinishChunk();
    m_Border.FinishChunk();
    m_Shadow.FinishChunk();
    return 0;
}
