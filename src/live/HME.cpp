/*
 * Builds the half bank's four children from sub-records of the two records it is given, and passes
 * the start and finish of each message batch on to three of them.
 */
#include "live/HME.h"

#include <cassert>

HME::HME(HMESettings* settings, HMEStatus* status) : m_pSettings(settings), m_pStatus(status) {
    assert(m_pSettings != nullptr && "m_pSettings");
    assert(m_pStatus != nullptr && "m_pStatus");
    // Fade to black takes its settings alone, without the panel kind, bank number and status
    // record the others get.
    m_pFTB = std::make_unique<FTB>(settings->GetFTBSettings());
    m_pDSK = std::make_unique<DSK>(HALF_MIXER_PANEL, m_ucME, settings->GetDSKSettings(), status->GetDSKStatus());
    m_pBG = std::make_unique<BG>(HALF_MIXER_PANEL, m_ucME, settings->GetBGSettings(), status->GetBGStatus());
    m_pME = std::make_unique<ME>(HALF_MIXER_PANEL, m_ucME, settings->GetMESettings(), status->GetMEStatus());
}

HME::~HME() = default;

int HME::StartChunk() {
    m_pBG->StartChunk();
    m_pDSK->StartChunk();
    m_pME->StartChunk();
    return 0;
}

int HME::FinishChunk() {
    m_pBG->FinishChunk();
    m_pDSK->FinishChunk();
    m_pME->FinishChunk();
    return 0;
}
