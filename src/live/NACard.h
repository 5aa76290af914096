#pragma once

#include "foundation/Debug.h"
#include "foundation/FrameEnums.h"
#include "live/AUXOut.h"
#include "live/Card.h"
#include "model/NACard.h"

#include <array>
#include <memory>

// The live aux-output card over records it does not own: its card part and its eight live aux buses, which it builds
// and owns. It reports nothing itself; the card part and the buses report when the frame closes the batch.
class NACard : public NACardSetIF, public NACardCmdIF, public NACardSetStatusIF, public Debug {
public:
    // What the card part reports when its states changed.
    static constexpr eFrameListenerEvent kEventCard = 13;

    NACard(unsigned char cardNumber, SlotNumber slot, NACardSettings& settings, NACardStatus& status);
    ~NACard() override;
    NACard(const NACard&) = delete;
    NACard& operator=(const NACard&) = delete;

    // The card part's batch, then each bus's in bus order.
    int FinishChunk();
    bool CardIsReady() const { return m_Card.CardIsReady(); }
    // The aux-output card has no format of its own to follow.
    int SetNativeFormat(eFrameFormat) { return 0; }

    unsigned char GetCardNumber() const { return m_ucCardNumber; }
    SlotNumber GetSlot() const { return m_eSlot; }

    // The live children, for the observers that follow them; null for a bus past the eighth.
    Card& GetCard() { return m_Card; }
    AUX* GetAUX(unsigned char bus) { return bus < kNACardAuxCount ? m_apAux[bus].get() : nullptr; }

    CardSetIF* GetCardSetIF() override { return &m_Card; }
    AUXSetIF* GetAUXSetIF(unsigned char bus) override { return GetAUX(bus); }
    CardCmdIF* GetCardCmdIF() override { return &m_Card; }
    AUXCmdIF* GetAUXCmdIF(unsigned char bus) override { return GetAUX(bus); }
    CardSetStatusIF* GetCardSetStatusIF() override { return &m_Card; }
    AUXSetStatusIF* GetAUXSetStatusIF(unsigned char bus) override { return GetAUX(bus); }

private:
    Card m_Card;
    std::array<std::unique_ptr<AUX>, kNACardAuxCount> m_apAux;
    unsigned char m_ucCardNumber;
    SlotNumber m_eSlot;
    NACardSettings* m_pSettings;
    NACardStatus* m_pStatus;
};
