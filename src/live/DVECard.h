#pragma once

#include "live/Card.h"
#include "live/DVEChannel.h"
#include "live/LiveEntity.h"
#include "model/DVECard.h"

#include <array>
#include <memory>

// The live DVE card over the frame's records of one card: the card part and both channels, which it builds, owns
// and brackets. Built without records it has neither, and hands out no interfaces.
class DVECard : public DVECardSetIF, public DVECardCmdIF, public DVECardSetStatusIF, public LiveEntity {
public:
    // What the card part reports when the card's states changed in a batch.
    static constexpr eFrameListenerEvent kEventCard = 11;

    // Neither record is owned.
    DVECard(int card, DVECardSettings* settings, DVECardStatus* status);
    ~DVECard() override;
    DVECard(const DVECard&) = delete;
    DVECard& operator=(const DVECard&) = delete;

    // The card part's batch, then channel 0's and channel 1's.
    int StartChunk() override;
    int FinishChunk();

    // Registers with the card part's subject; nothing without a card part or an observer.
    void CardRegisterObserver(FrameObserverInterface* observer);
    // The same, remembered so that the observer can leave again.
    void CardRegisterObserver(ObserverRegistrations& registrations);

    CardSetIF* GetCardSetIF() override { return m_pCard.get(); }
    DVEChannelSetIF* GetDVEChannelSetIF(unsigned char channel) override { return GetDVEChannel(channel); }
    CardCmdIF* GetCardCmdIF() override { return m_pCard.get(); }
    DVEChannelCmdIF* GetDVEChannelCmdIF(unsigned char channel) override { return GetDVEChannel(channel); }
    CardSetStatusIF* GetCardSetStatusIF() override { return m_pCard.get(); }
    DVEChannelSetStatusIF* GetDVEChannelSetStatusIF(unsigned char channel) override { return GetDVEChannel(channel); }

    // The live children, for the observers that follow them; none for a channel other than 0 and 1.
    Card* GetCard() { return m_pCard.get(); }
    DVEChannel* GetDVEChannel(unsigned char channel) {
        return channel < m_apChannels.size() ? m_apChannels[channel].get() : nullptr;
    }

private:
    [[maybe_unused]] int m_iCard;
    [[maybe_unused]] DVECardSettings* m_pSettings;
    [[maybe_unused]] DVECardStatus* m_pStatus;
    std::unique_ptr<Card> m_pCard;
    std::array<std::unique_ptr<DVEChannel>, DVECardSettings::kChannels> m_apChannels;
};
