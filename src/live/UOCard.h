#pragma once

#include "live/Card.h"
#include "live/LiveEntity.h"
#include "live/UOChannel.h"
#include "model/UOCard.h"

#include <array>
#include <memory>

// The live output card over the frame's records of one card: the card part and both channels, which it builds, owns
// and brackets. Built without records it has neither, and hands out no interfaces.
class UOCard : public UOCardSetIF, public UOCardCmdIF, public UOCardSetStatusIF, public LiveEntity {
public:
    // What the card part reports when the card's states changed in a batch.
    static constexpr eFrameListenerEvent kEventCard = 10;
    // The Yxo option, once per channel: "%d %d %d" (card, channel, 0 or 1).
    static constexpr eFrameListenerEvent kEventHasYxo = 609;

    // Neither record is owned.
    UOCard(int card, UOCardSettings* settings, UOCardStatus* status);
    ~UOCard() override;
    UOCard(const UOCard&) = delete;
    UOCard& operator=(const UOCard&) = delete;

    // The card part's batch, then channel 0's and channel 1's.
    int StartChunk() override;
    int FinishChunk();

    // Reported for both channels whatever the record answered; SYS_OK.
    int SetHasYxo(bool value) override;

    // Registers with the card part's subject; nothing without a card part or an observer.
    void CardRegisterObserver(FrameObserverInterface* observer);
    // The same, remembered so that the observer can leave again.
    void CardRegisterObserver(ObserverRegistrations& registrations);

    CardSetIF* GetCardSetIF() override { return m_pCard.get(); }
    UOChannelSetIF* GetUOChannelSetIF(unsigned char channel) override { return GetUOChannel(channel); }
    CardCmdIF* GetCardCmdIF() override { return m_pCard.get(); }
    UOChannelCmdIF* GetUOChannelCmdIF(unsigned char channel) override { return GetUOChannel(channel); }
    CardSetStatusIF* GetCardSetStatusIF() override { return m_pCard.get(); }
    UOChannelSetStatusIF* GetUOChannelSetStatusIF(unsigned char channel) override { return GetUOChannel(channel); }

    // The live children, for the observers that follow them; none for a channel other than 0 and 1.
    Card* GetCard() { return m_pCard.get(); }
    UOChannel* GetUOChannel(unsigned int channel) {
        return channel < m_apChannels.size() ? m_apChannels[channel].get() : nullptr;
    }

private:
    [[maybe_unused]] UOCardSettings* m_pSettings;
    UOCardStatus* m_pStatus;
    std::unique_ptr<Card> m_pCard;
    std::array<std::unique_ptr<UOChannel>, UOCardSettings::kChannels> m_apChannels;
};
