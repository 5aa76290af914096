#pragma once

#include "live/Card.h"
#include "live/LiveEntity.h"
#include "live/UIChannel.h"
#include "model/UICard.h"

#include <array>
#include <memory>

// The live universal input card over the frame's records of one card: the card part and both channels, which it
// builds, owns and brackets. Built without records it has neither, and hands out no interfaces.
class UICard : public UICardSetIF, public UICardCmdIF, public UICardSetStatusIF, public LiveEntity {
public:
    // What the card part reports when the card's states changed in a batch.
    static constexpr eFrameListenerEvent kEventCard = 7;

    // Neither record is owned.
    UICard(int card, UICardSettings* settings, UICardStatus* status);
    ~UICard() override;
    UICard(const UICard&) = delete;
    UICard& operator=(const UICard&) = delete;

    // The card part's batch, then channel 0's and channel 1's.
    int StartChunk() override;
    int FinishChunk();

    // Registers with the card part's subject; nothing without a card part or an observer.
    void CardRegisterObserver(FrameObserverInterface* observer);
    // The same, remembered so that the observer can leave again.
    void CardRegisterObserver(ObserverRegistrations& registrations);

    CardSetIF* GetCardSetIF() override { return m_pCard.get(); }
    UIChannelSetIF* GetUIChannelSetIF(unsigned char channel) override { return GetUIChannel(channel); }
    CardCmdIF* GetCardCmdIF() override { return m_pCard.get(); }
    UIChannelCmdIF* GetUIChannelCmdIF(unsigned char channel) override { return GetUIChannel(channel); }
    CardSetStatusIF* GetCardSetStatusIF() override { return m_pCard.get(); }
    UIChannelSetStatusIF* GetUIChannelSetStatusIF(unsigned char channel) override { return GetUIChannel(channel); }

    // The live children, for the observers that follow them; none for a channel other than 0 and 1.
    Card* GetCard() { return m_pCard.get(); }
    UIChannel* GetUIChannel(unsigned char channel) {
        return channel < m_apChannels.size() ? m_apChannels[channel].get() : nullptr;
    }

private:
    std::unique_ptr<Card> m_pCard;
    std::array<std::unique_ptr<UIChannel>, UICardSettings::kChannels> m_apChannels;
};
