/*
 * Ties a shadow's rectangle and colour to one batch: StartChunk opens both, then FinishChunk
 * closes the colour first and sends one rectangle event if a flag was set.
 */
#include "live/Shadow.h"

Shadow::Shadow(ShadowSettings& settings, ShadowStatus& status, unsigned char card, unsigned char channel,
               unsigned char keyFrame)
    : LiveEntity({card + 1, channel + 1, keyFrame + 1}), m_rSettings(settings),
      m_Rect(card, kRectSelector, channel, CONNECTOR_BNC, settings.GetRectSettings(), true),
      m_Color(COLOR_PARENT_DVE_SHADOW, settings.GetShadowColorSettings(), status.GetShadowColorStatus(),
              COLOR_CALLER_DVE, card + 1, channel + 1, keyFrame + 1, true) {}

int Shadow::StartChunk() {
    m_Rect.StartChunk();
    m_Color.CtrlStartChunk();
    return 0;
}

int Shadow::FinishChunk() {
    m_Color.CtrlFinishChunk();
    RectSettings* rect = m_rSettings.GetRectSettings();
    if (rect->AnythingSet()) {
        // Cleared before the event, so a second finish without a new set reports no rectangle.
        rect->UnSetAll();
        Notify(kEventRect, rect->GetHPos(), rect->GetVPos(), rect->GetHSize(), rect->GetVSize());
    }
    return 0;
}
