/*
 * Binds the live mask to a settings record that may be null; a batch start then clears nothing.
 */
#include "live/DUZMask.h"

DUZMask::DUZMask(int, RectSel selector, unsigned char, tag_eConnectorType, MaskSettings* settings, bool notify)
    : LiveEntity({}, LiveRules().PostCheck(Rect::PostCheckOf(selector)).Notify(notify).AnswerOk()),
      m_pSettings(settings) {}

int DUZMask::StartChunk() {
    if (m_pSettings != nullptr)
        m_pSettings->UnSetAll();
    return 0;
}
