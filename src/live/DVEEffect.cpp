#include "live/DVEEffect.h"

DVEEffect::DVEEffect(int card, DVECard* dveCard, DVEEffectSettings& settings, DVEEffectStatus& status,
                     unsigned char channel)
    : m_iCard(card), m_pDVECard(dveCard), m_rSettings(settings), m_rStatus(status), m_ucChannel(channel) {
    for (unsigned char k = 0; k < m_apKeyFrames.size(); ++k)
        m_apKeyFrames[k] = std::make_unique<KeyFrame>(card, *settings.GetKeyFrameSettings(k),
                                                      *status.GetKeyFrameStatus(k), channel, k);
}

DVEEffect::~DVEEffect() = default;

int DVEEffect::StartChunk() {
    for (auto& keyFrame : m_apKeyFrames)
        keyFrame->StartChunk();
    return 0;
}

int DVEEffect::FinishChunk() {
    for (auto& keyFrame : m_apKeyFrames)
        keyFrame->FinishChunk();
    if (!m_bChanged)
        return 0;
    m_bChanged = false;
    const int card = m_iCard + 1;
    const int channel = m_ucChannel + 1;
    if (m_bPositionChanged || m_bIgnoreChanged) {
        m_bPositionChanged = m_bIgnoreChanged = false;
        UpdateObserversF(kEventTransPos, "%d %d %d %d", card, channel, m_rSettings.GetTransPos(),
                         m_rStatus.GetIgnoreMETrans());
    }
    if (m_bNumKeyFramesChanged) {
        m_bNumKeyFramesChanged = false;
        UpdateObserversF(kEventNumKeyFrames, "%d %d %d", card, channel, m_rSettings.GetNumKeyFrames());
    }
    if (m_bActiveKeyFrameChanged) {
        m_bActiveKeyFrameChanged = false;
        UpdateObserversF(kEventActiveKeyFrame, "%d %d %d", card, channel, m_rSettings.GetActiveKeyFrame() + 1);
    }
    if (m_bArmChanged) {
        m_bArmChanged = false;
        UpdateObserversF(kEventArmMode, "%d %d %d", card, channel, m_rSettings.GetArmMode());
    }
    return 0;
}

void DVEEffect::SignalChange() {
    m_bChanged = true;
    SetPostCheck(true, eChunkDVE);
}

int DVEEffect::SetTransFreezeMode(Mode value) {
    const int result = m_rSettings.SetTransFreezeMode(value);
    if (result == SYS_OK)
        UpdateObserversF(kEventTransFreezeMode, "%d %d %d", m_iCard + 1, m_ucChannel + 1, value);
    return result;
}

int DVEEffect::SetTransCurve(TransCurve value) {
    const int result = m_rSettings.SetTransCurve(value);
    if (result == SYS_OK)
        UpdateObserversF(kEventTransCurve, "%d %d %d", m_iCard + 1, m_ucChannel + 1, value);
    return result;
}

int DVEEffect::SetTransTime(unsigned short value) {
    const int result = m_rSettings.SetTransTime(value);
    if (result == SYS_OK)
        UpdateObserversF(kEventTransTime, "%d %d %d", m_iCard + 1, m_ucChannel + 1, value);
    return result;
}

int DVEEffect::SetArmMode(Mode value) {
    const int result = m_rSettings.SetArmMode(value);
    if (result == SYS_OK) {
        SignalChange();
        m_bArmChanged = true;
    }
    return result;
}

int DVEEffect::SetTransPos(unsigned short value) {
    const int result = m_rSettings.SetTransPos(value);
    if (result == SYS_OK) {
        SignalChange();
        m_bPositionChanged = true;
    }
    return result;
}

int DVEEffect::SetActiveKeyFrame(unsigned char value) {
    const int result = m_rSettings.SetActiveKeyFrame(value);
    if (result == SYS_OK) {
        SignalChange();
        m_bActiveKeyFrameChanged = true;
    }
    return result;
}

int DVEEffect::SetNumKeyFrames(unsigned char value) {
    const int result = m_rSettings.SetNumKeyFrames(value);
    if (result == SYS_OK) {
        SignalChange();
        m_bNumKeyFramesChanged = true;
    }
    return result;
}

int DVEEffect::SetAutoTransInProgress(unsigned char value) {
    m_rStatus.SetAutoTransInProgress(value);
    return 0;
}

int DVEEffect::SetIgnoreMETrans(unsigned char value) {
    const int result = m_rStatus.SetIgnoreMETrans(value);
    if (result == SYS_OK) {
        SignalChange();
        m_bIgnoreChanged = true;
    }
    return result;
}
