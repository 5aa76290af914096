/*
 * Assembles one key frame from five live children, each working on its own part of the two
 * records, and passes the start and finish of a batch on to four of them. The colour corrector
 * takes no part in the batch.
 */
#include "live/KeyFrame.h"

// Card 0, channel 1, key frame 0 is reported as 1|2|1. The children get the zero-based numbers,
// except the colour corrector, whose key frame number is already raised by one.
KeyFrame::KeyFrame(int card, KeyFrameSettings& settings, KeyFrameStatus& status, unsigned char channel,
                   unsigned char keyFrame)
    : LiveEntity(EventAddress{card + 1, channel + 1, keyFrame + 1}.Separated('|').Fractions("%5.2f")),
      m_rSettings(settings), m_rStatus(status),
      m_PIP(card, PIP_SEL_PARENT_KEYFRAME, channel, keyFrame, CONNECTOR_BNC, &settings.GetPIPSettings(), true),
      m_Src(DVE_PANEL, DL_DVESrc, static_cast<unsigned char>(card), channel, keyFrame, &settings.GetSrcSettings(),
            &status.GetSrcStatus(), eChunkProcessSelf, false),
      m_VideoColor(card, INPUT_TYPE_PARENT_KEYFRAME, channel, static_cast<unsigned char>(keyFrame + 1), true,
                   &settings.GetVideoColorSettings()),
      m_Border(settings.GetBorderSettings(), status.GetBorderStatus(), static_cast<unsigned char>(card), channel,
               keyFrame),
      m_Shadow(settings.GetShadowSettings(), status.GetShadowStatus(), static_cast<unsigned char>(card), channel,
               keyFrame) {}

int KeyFrame::StartChunk() {
    m_PIP.StartChunk();
    m_Src.StartChunk();
    m_Border.StartChunk();
    m_Shadow.StartChunk();
    return 0;
}

// Closes the children in the order they were opened.
int KeyFrame::FinishChunk() {
    m_PIP.FinishChunk();
    m_Src.FinishChunk();
    m_Border.FinishChunk();
    m_Shadow.FinishChunk();
    return 0;
}
