/*
 * Builds the input card's live parts over whatever records exist and passes the start and finish
 * of a batch on to them. The card part exists only when both records do, so both batch calls test
 * it first, while the inputs are built in every case and are called without a test.
 */
#include "live/NICard.h"

#include "foundation/Debug.h"

NICard::NICard(int index, NICardSettings* settings, NICardStatus* status)
    : m_iIndex(index), m_pSettings(settings), m_pStatus(status) {
    if (settings != nullptr && status != nullptr)
        m_pCard = std::make_unique<Card>(index, kEventCard, settings->GetCardSettings(), status->GetCardStatus());
    else
        DebugPrintf("Constr: NIC Card Settings and/or Status are null!\r\n");
    // A missing record reaches each input as a null part, so both arrays are full whatever was
    // passed. The last argument separates the reporting inputs from the silent saved copies.
    for (unsigned char i = 0; i < kInputs; ++i) {
        m_nativeInput[i] =
            std::make_unique<NativeInput>(index, i, settings != nullptr ? settings->GetNativeInputSettings(i) : nullptr,
                                          status != nullptr ? status->GetNativeInputStatus(i) : nullptr, true);
        m_savedNativeInput[i] = std::make_unique<NativeInput>(
            index, i, settings != nullptr ? settings->GetSavedNativeInputSettings(i) : nullptr,
            status != nullptr ? status->GetSavedNativeInputStatus(i) : nullptr, false);
    }
}

int NICard::StartChunk() {
    if (m_pCard)
        m_pCard->StartChunk();
    for (auto& input : m_nativeInput)
        input->StartChunk();
    return SYS_OK;
}

int NICard::FinishChunk() {
    if (m_pCard)
        m_pCard->FinishChunk();
    for (auto& input : m_nativeInput)
        input->FinishChunk();
    return SYS_OK;
}

void NICard::CardRegisterObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    ObserverRegistrations registrations(observer);
    CardRegisterObserver(registrations);
}

void NICard::CardRegisterObserver(ObserverRegistrations& registrations) {
    registrations.Join(m_pCard.get());
}
