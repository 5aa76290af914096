/*
 * Builds the card part and the output channels over one card's records and passes each batch call
 * down to them. Opening and closing both visit the card part first, then the channels in index
 * order. The card's own option takes no part in the batch and is reported as soon as it is stored.
 */
#include "live/UOCard.h"

#include "foundation/Debug.h"

UOCard::UOCard(int card, UOCardSettings* settings, UOCardStatus* status)
    : LiveEntity({card}), m_pSettings(settings), m_pStatus(status) {
    // With either record missing the constructor stops here, so the card part and both channels
    // stay null; that is why the batch methods test each pointer.
    if (settings == nullptr || status == nullptr) {
        DebugPrintf("Constr: UOCard Settings and/or Status are null!\r\n");
        return;
    }
    m_pCard = std::make_unique<Card>(card, kEventCard, settings->GetCardSettings(), status->GetCardStatus());
    for (unsigned char c = 0; c < m_apChannels.size(); ++c)
        m_apChannels[c] =
            std::make_unique<UOChannel>(card, *settings->GetUOChannelSettings(c), *status->GetUOChannelStatus(c), c);
}

UOCard::~UOCard() = default;

int UOCard::StartChunk() {
    if (m_pCard != nullptr)
        m_pCard->StartChunk();
    for (auto& channel : m_apChannels)
        if (channel != nullptr)
            channel->StartChunk();
    return 0;
}

int UOCard::FinishChunk() {
    if (m_pCard != nullptr)
        m_pCard->FinishChunk();
    for (auto& channel : m_apChannels)
        if (channel != nullptr)
            channel->FinishChunk();
    return 0;
}

int UOCard::SetHasYxo(bool value) {
    Store(m_pStatus, &UOCardSetStatusIF::SetHasYxo, value);
    // Card 2 with the option on gives "2 0 1" and then "2 1 1".
    for (int channel = 0; channel < UOCardSettings::kChannels; ++channel)
        Notify(kEventHasYxo, channel, value);
    return SYS_OK;
}

void UOCard::CardRegisterObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    ObserverRegistrations registrations(observer);
    CardRegisterObserver(registrations);
}

void UOCard::CardRegisterObserver(ObserverRegistrations& registrations) {
    registrations.Join(m_pCard.get());
}
