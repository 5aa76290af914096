#include "live/Card.h"

Card::Card(int number, eFrameListenerEvent event, CardSettings& settings, CardStatus& status)
    : m_iNumber(number), m_eEvent(event), m_pSettings(&settings), m_pStatus(&status) {}

template <class T> int Card::StoreState(int (CardSetStatusIF::*setter)(T), T value) {
    const int result = (static_cast<CardSetStatusIF*>(m_pStatus)->*setter)(value);
    if (result == SYS_OK) {
        m_bChanged = true;
        SignalChange();
    }
    return result;
}

int Card::SetCardState(CardState value) {
    return StoreState(&CardSetStatusIF::SetCardState, value);
}

int Card::SetRearCardState(RearCardState value) {
    return StoreState(&CardSetStatusIF::SetRearCardState, value);
}

int Card::SetCodeState(CodeState value) {
    return StoreState(&CardSetStatusIF::SetCodeState, value);
}

void Card::SignalChange() {
    SetPostCheck(true, eChunkGeneral);
}

int Card::FinishChunk() {
    if (!m_bChanged)
        return SYS_OK;
    UpdateObserversF(m_eEvent, "%d %d %d %d", m_iNumber, static_cast<int>(m_pStatus->GetCardState()),
                     static_cast<int>(m_pStatus->GetRearCardState()), static_cast<int>(m_pStatus->GetCodeState()));
    m_bChanged = false;
    return SYS_OK;
}
