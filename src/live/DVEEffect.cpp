/*
 * Runs the key frames' batches inside the effect's own and, at the end, turns the marks left by
 * the setters into events. Values are read from the records at that point, so several changes to
 * one value in a batch give a single event.
 */
#include "live/DVEEffect.h"

DVEEffect::DVEEffect(int card, DVECard* dveCard, DVEEffectSettings& settings, DVEEffectStatus& status,
                     unsigned char channel)
    : LiveEntity({card + 1, channel + 1}, LiveRules().PostCheck(eChunkDVE)), m_pDVECard(dveCard), m_rSettings(settings),
      m_rStatus(status) {
    // Both records must supply a part for every index k, as the pointers are dereferenced.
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
    if (!TakeChanged())
        return 0;
    // The position and the frame's ignore flag are reported together.
    if (m_bPositionChanged || m_bIgnoreChanged) {
        // One event carries both values, so both marks are cleared together.
        m_bPositionChanged = m_bIgnoreChanged = false;
        Notify(kEventTransPos, m_rSettings.GetTransPos(), m_rStatus.GetIgnoreMETrans());
    }
    if (TakeMark(m_bNumKeyFramesChanged))
        Notify(kEventNumKeyFrames, m_rSettings.GetNumKeyFrames());
    // The index is stored from 0 but reported from 1: key frame 1 goes out as 2.
    if (TakeMark(m_bActiveKeyFrameChanged))
        Notify(kEventActiveKeyFrame, m_rSettings.GetActiveKeyFrame() + 1);
    if (TakeMark(m_bArmChanged))
        Notify(kEventArmMode, m_rSettings.GetArmMode());
    return 0;
}

int DVEEffect::SetAutoTransInProgress(unsigned char value) {
    m_rStatus.SetAutoTransInProgress(value);
    return 0;
}
