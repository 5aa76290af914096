/*
 * Builds the live parts of a mix/effect card from its records and drives their batches. Between
 * StartChunk and FinishChunk the banks collect marks; FinishChunk first looks at the auto
 * transition marks of all three banks, then lets each bank send and clear its own. Observers of
 * the card's states are passed on to the card part.
 */
#include "live/MECard.h"

#include "foundation/FrameEnums.h"

namespace {
// 1 while the bank's status reports an auto transition, else 0 (also without a status record).
int AutoTransRunning(const ME* transition) {
    const MEStatus* status = transition->GetStatus();
    return status != nullptr && status->GetAutoTransInProgress() != 0 ? 1 : 0;
}
} // namespace

MECard::MECard(MECardSettings& settings, MECardStatus& status)
    : m_pSettings(&settings), m_pStatus(&status), m_HME(&settings.GetHMESettings(), &status.GetHMEStatus()) {
    m_pCard = std::make_unique<Card>(0, kEventCard, settings.GetCardSettings(), status.GetCardStatus());
    for (unsigned char k = 0; k < kMECardFullBanks; ++k)
        m_apFME[k] = std::make_unique<FME>(k, settings.GetFMESettings(k), status.GetFMEStatus(k));
    for (unsigned char i = 0; i < kMECardAuxBuses; ++i)
        m_apAUX[i] = std::make_unique<AUX>(MODULE_ME, 0, i, settings.GetAUXSettings(i), status.GetAUXStatus(i));
}

MECard::~MECard() = default;

int MECard::StartChunk() {
    if (m_pCard != nullptr)
        m_pCard->StartChunk();
    m_HME.StartChunk();
    for (auto& bank : m_apFME)
        bank->StartChunk();
    for (auto& bus : m_apAUX)
        bus->StartChunk();
    return 0;
}

int MECard::FinishChunk() {
    if (m_pCard != nullptr)
        m_pCard->FinishChunk();
    ReportAutoTransitions();
    m_HME.FinishChunk();
    for (auto& bank : m_apFME)
        bank->FinishChunk();
    for (auto& bus : m_apAUX)
        bus->FinishChunk();
    return 0;
}

// The banks clear their own change marks when they finish, so this must run before them.
void MECard::ReportAutoTransitions() {
    const ME* half = m_HME.GetME();
    const ME* full0 = m_apFME[0]->GetME();
    const ME* full1 = m_apFME[1]->GetME();
    // One changed bank is enough to report all three, so the unchanged banks' states are read from
    // their records too.
    if (!half->IsAutoTransInProgressChanged() && !full0->IsAutoTransInProgressChanged() &&
        !full1->IsAutoTransInProgressChanged())
        return;
    // The card gives LiveEntity no address numbers, so the text is just the three states: "0 1 0"
    // when only full bank 0 is running.
    Notify(kEventAutoTrans, AutoTransRunning(half), AutoTransRunning(full0), AutoTransRunning(full1));
}

void MECard::CardRegisterObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    ObserverRegistrations registrations(observer);
    CardRegisterObserver(registrations);
}

void MECard::CardRegisterObserver(ObserverRegistrations& registrations) {
    // Only the card part is joined. The combined auto transition event is sent by this object
    // itself, so its observers have to register here directly.
    registrations.Join(m_pCard.get());
}
