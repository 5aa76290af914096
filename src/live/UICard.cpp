/*
 * Wires one universal input card together: the constructor builds the card part and a channel for
 * each channel record, and chunk start and finish pass through them. Registering an observer here
 * reaches the card part alone, so channel observers have to join the channels themselves.
 */
#include "live/UICard.h"

#include "foundation/Debug.h"

UICard::UICard(int card, UICardSettings* settings, UICardStatus* status) {
    if (settings == nullptr || status == nullptr) {
        DebugPrintf("Constr: UI Card Settings and/or Status are null!\r\n");
        // Leaves the card part and channels null, which is why the chunk methods test each
        // pointer.
        return;
    }
    m_pCard = std::make_unique<Card>(card, kEventCard, settings->GetCardSettings(), status->GetCardStatus());
    for (unsigned char c = 0; c < m_apChannels.size(); ++c)
        m_apChannels[c] =
            std::make_unique<UIChannel>(card, *settings->GetUIChannelSettings(c), *status->GetUIChannelStatus(c), c);
}

UICard::~UICard() = default;

int UICard::StartChunk() {
    if (m_pCard != nullptr)
        m_pCard->StartChunk();
    for (auto& channel : m_apChannels)
        if (channel != nullptr)
            channel->StartChunk();
    return SYS_OK;
}

int UICard::FinishChunk() {
    if (m_pCard != nullptr)
        m_pCard->FinishChunk();
    for (auto& channel : m_apChannels)
        if (channel != nullptr)
            channel->FinishChunk();
    return SYS_OK;
}

void UICard::CardRegisterObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    ObserverRegistrations registrations(observer);
    CardRegisterObserver(registrations);
}

void UICard::CardRegisterObserver(ObserverRegistrations& registrations) {
    registrations.Join(m_pCard.get());
}
