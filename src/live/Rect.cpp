/*
 * Accepts a null settings record; opening a batch then does nothing, otherwise it clears the
 * record's flags.
 */
#include "live/Rect.h"

Rect::Rect(int, RectSel selector, unsigned char, tag_eConnectorType, RectSettings* settings, bool notify)
    : LiveEntity({}, LiveRules().PostCheck(PostCheckOf(selector)).Notify(notify).AnswerOk()), m_pSettings(settings) {}

int Rect::StartChunk() {
    if (m_pSettings != nullptr)
        m_pSettings->UnSetAll();
    return 0;
}
