#pragma once

#include "live/AUXOut.h"
#include "live/Card.h"
#include "live/FME.h"
#include "live/HME.h"
#include "live/LiveEntity.h"
#include "model/MECard.h"

#include <array>
#include <memory>

// The live mix/effect card over the frame's card records, which it does not own. It builds and owns the half bank,
// the card part, both full banks and the six aux buses of the card, and opens and closes their batches. It reports
// one thing itself: when a message changed whether any bank runs an auto transition, the state of all three at once,
// before the banks report their own.
class MECard : public MECardSetIF, public MECardCmdIF, public MECardSetStatusIF, public LiveEntity {
public:
    // What the card part reports when the card's states changed.
    static constexpr eFrameListenerEvent kEventCard = 8;
    // "%d %d %d": auto transition in progress (0 or 1) on the half bank, full bank 0 and full bank 1.
    static constexpr eFrameListenerEvent kEventAutoTrans = 303;

    MECard(MECardSettings& settings, MECardStatus& status);
    ~MECard() override;
    MECard(const MECard&) = delete;
    MECard& operator=(const MECard&) = delete;

    // The card part, the half bank, full banks 0 and 1, then aux buses 0 to 5.
    int StartChunk() override;
    // Called by the frame when the message that it applied touched the card: the card part, the banks' auto
    // transitions, then the half bank, full banks 0 and 1 and aux buses 0 to 5 close their batches.
    int FinishChunk();

    // Registers with the card part, which reports the card's states.
    void CardRegisterObserver(FrameObserverInterface* observer);
    // The same, remembered so that the observer can leave again.
    void CardRegisterObserver(ObserverRegistrations& registrations);

    // The live children, for the observers that follow them; null for a bus past the sixth or a bank past the
    // second.
    Card* GetCard() { return m_pCard.get(); }
    HME* GetHME() { return &m_HME; }
    FME* GetFME(unsigned char index) { return index < m_apFME.size() ? m_apFME[index].get() : nullptr; }
    AUX* GetAUX(unsigned char index) { return index < m_apAUX.size() ? m_apAUX[index].get() : nullptr; }

    CardSetIF* GetCardSetIF() override { return m_pCard.get(); }
    AUXSetIF* GetAUXSetIF(unsigned char index) override { return GetAUX(index); }
    FMESetIF* GetFMESetIF(unsigned char index) override { return GetFME(index); }
    HMESetIF* GetHMESetIF() override { return &m_HME; }

    CardCmdIF* GetCardCmdIF() override { return m_pCard.get(); }
    AUXCmdIF* GetAUXCmdIF(unsigned char index) override { return GetAUX(index); }
    FMECmdIF* GetFMECmdIF(unsigned char index) override { return GetFME(index); }
    HMECmdIF* GetHMECmdIF() override { return &m_HME; }

    CardSetStatusIF* GetCardSetStatusIF() override { return m_pCard.get(); }
    AUXSetStatusIF* GetAUXSetStatusIF(unsigned char index) override { return GetAUX(index); }
    FMESetStatusIF* GetFMESetStatusIF(unsigned char index) override { return GetFME(index); }
    HMESetStatusIF* GetHMESetStatusIF() override { return &m_HME; }

private:
    void ReportAutoTransitions();

    [[maybe_unused]] MECardSettings* m_pSettings;
    [[maybe_unused]] MECardStatus* m_pStatus;
    HME m_HME;
    std::unique_ptr<Card> m_pCard;
    std::array<std::unique_ptr<FME>, kMECardFullBanks> m_apFME;
    std::array<std::unique_ptr<AUX>, kMECardAuxBuses> m_apAUX;
};
