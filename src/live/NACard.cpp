/*
 * Builds the live card part and the aux buses over records taken by reference, which must outlive
 * the card, and passes the close of a batch on to them.
 */
#include "live/NACard.h"

NACard::NACard(unsigned char cardNumber, SlotNumber slot, NACardSettings& settings, NACardStatus& status)
    : m_Card(cardNumber, kEventCard, settings.GetCardSettings(), status.GetCardStatus()), m_ucCardNumber(cardNumber),
      m_eSlot(slot), m_pSettings(&settings), m_pStatus(&status) {
    for (unsigned char i = 0; i < kNACardAuxCount; ++i)
        m_apAux[i] = std::make_unique<AUX>(MODULE_NAC, cardNumber, i, m_pSettings->GetAUXSettings(i),
                                           m_pStatus->GetAUXStatus(i));
}

NACard::~NACard() = default;

int NACard::FinishChunk() {
    m_Card.FinishChunk();
    // The constructor filled every slot, so no bus is tested for null.
    for (const auto& bus : m_apAux)
        bus->FinishChunk();
    return 0;
}
