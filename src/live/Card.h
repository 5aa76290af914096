#pragma once

#include "live/LiveEntity.h"
#include "model/Card.h"

// The live card part of a card container: stores the frame's report of the card in the status record and, when the
// card's states changed, tells its observers once at the end of the batch. The hardware identity changes silently.
class Card : public CardSetIF, public CardCmdIF, public CardSetStatusIF, public LiveEntity {
public:
    // number: the card's index among the cards of its kind, not its slot. event: what FinishChunk sends.
    // Neither record is owned.
    Card(int number, eFrameListenerEvent event, CardSettings& settings, CardStatus& status);

    int SetCardState(CardState value) override {
        return StoreAndMark(m_pStatus, &CardSetStatusIF::SetCardState, value);
    }
    int SetRearCardState(RearCardState value) override {
        return StoreAndMark(m_pStatus, &CardSetStatusIF::SetRearCardState, value);
    }
    int SetCodeState(CodeState value) override {
        return StoreAndMark(m_pStatus, &CardSetStatusIF::SetCodeState, value);
    }
    int SetHWCardID(unsigned char value) override { return m_pStatus->SetHWCardID(value); }
    int SetHWCardFab(unsigned char value) override { return m_pStatus->SetHWCardFab(value); }
    int SetHWCardAssembly(unsigned char value) override { return m_pStatus->SetHWCardAssembly(value); }
    int SetHWRearCardID(unsigned char value) override { return m_pStatus->SetHWRearCardID(value); }

    int StartChunk() { return 0; }
    // Called by the parent card when its batch closes.
    int FinishChunk();

    bool CardIsReady() const { return m_pStatus->GetCardState() == CardStatus::kCardReady; }

private:
    eFrameListenerEvent m_eEvent;
    [[maybe_unused]] CardSettings* m_pSettings;
    CardStatus* m_pStatus;
};
