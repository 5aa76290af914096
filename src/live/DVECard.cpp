/*
 * Builds the card part and the channels from one card's records and passes each batch start and
 * finish down to them, the card part first. Observers join through the card part.
 */
#include "live/DVECard.h"

#include "foundation/Debug.h"

DVECard::DVECard(int card, DVECardSettings* settings, DVECardStatus* status)
    : m_iCard(card), m_pSettings(settings), m_pStatus(status) {
    // With either record missing, the constructor leaves the card part and both channels null, so
    // the batch methods test every child before calling it.
    if (settings == nullptr || status == nullptr) {
        DebugPrintf("Constr: DVE Card Settings and/or Status are null!\r\n");
        return;
    }
    m_pCard = std::make_unique<Card>(card, kEventCard, settings->GetCardSettings(), status->GetCardStatus());
    // Channel c gets part c of both records, which must exist because both pointers are
    // dereferenced here.
    for (unsigned char c = 0; c < m_apChannels.size(); ++c)
        m_apChannels[c] = std::make_unique<DVEChannel>(card, this, *settings->GetDVEChannelSettings(c),
                                                       *status->GetDVEChannelStatus(c), c);
}

DVECard::~DVECard() = default;

int DVECard::StartChunk() {
    if (m_pCard != nullptr)
        m_pCard->StartChunk();
    for (auto& channel : m_apChannels)
        if (channel != nullptr)
            channel->StartChunk();
    return 0;
}

int DVECard::FinishChunk() {
    if (m_pCard != nullptr)
        m_pCard->FinishChunk();
    for (auto& channel : m_apChannels)
        if (channel != nullptr)
            channel->FinishChunk();
    return 0;
}

void DVECard::CardRegisterObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    ObserverRegistrations registrations(observer);
    CardRegisterObserver(registrations);
}

void DVECard::CardRegisterObserver(ObserverRegistrations& registrations) {
    registrations.Join(m_pCard.get());
}
