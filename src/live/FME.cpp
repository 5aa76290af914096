/*
 * Builds the bank's keyers, background and transition stage from the matching parts of its
 * records, then passes every batch start and finish to them in a fixed order.
 */
#include "live/FME.h"

#include <cassert>

FME::FME(unsigned char me, FMESettings* settings, FMEStatus* status)
    : m_ucME(me), m_pSettings(settings), m_pStatus(status) {
    // Both records are dereferenced below to reach the children's parts, so neither may be null.
    assert(m_pSettings != nullptr && "m_pSettings");
    assert(m_pStatus != nullptr && "m_pStatus");
    for (int i = 0; i < kFMEKeys; ++i)
        m_pKey[i] = std::make_unique<Key>(MIXER_PANEL, me, static_cast<unsigned char>(i), settings->GetKeySettings(i),
                                          status->GetKeyStatus(i));
    m_pBG = std::make_unique<BG>(MIXER_PANEL, me, settings->GetBGSettings(), status->GetBGStatus());
    m_pME = std::make_unique<ME>(MIXER_PANEL, me, settings->GetMESettings(), status->GetMEStatus());
}

FME::~FME() = default;

int FME::StartChunk() {
    // No null checks are needed here, since the constructor builds every child.
    for (auto& key : m_pKey)
        key->StartChunk();
    m_pBG->StartChunk();
    m_pME->StartChunk();
    return 0;
}

int FME::FinishChunk() {
    for (auto& key : m_pKey)
        key->FinishChunk();
    m_pBG->FinishChunk();
    m_pME->FinishChunk();
    return 0;
}
