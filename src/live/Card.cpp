/*
 * Sends all three current card states in one event when a batch closes, even if a single one of
 * them changed.
 */
#include "live/Card.h"

Card::Card(int number, eFrameListenerEvent event, CardSettings& settings, CardStatus& status)
    : LiveEntity({number}, LiveRules().PostCheck(eChunkGeneral)), m_eEvent(event), m_pSettings(&settings),
      m_pStatus(&status) {}

int Card::FinishChunk() {
    if (TakeChanged())
        Notify(m_eEvent, m_pStatus->GetCardState(), m_pStatus->GetRearCardState(), m_pStatus->GetCodeState());
    return SYS_OK;
}
