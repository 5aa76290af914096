/*
 * Creates the two sources of a background and carries them through each batch together with the
 * background's own values. The setters in the class store a value and leave a mark; FinishChunk
 * reads the record again for each mark, so several changes to one value end in a single event with
 * the last one stored.
 */
#include "live/BG.h"

// The background keeps no batch mark of its own: its field marks say what to report.
BG::BG(ePanelType panel, unsigned char me, BGSettings* settings, BGStatus* status)
    : LiveEntity({panel, me}, LiveRules().PostCheck(eChunkME)), m_pSettings(settings), m_pStatus(status) {
    // Null settings or status is passed on as null records for the source.
    m_pPSTSrc =
        std::make_unique<Src>(panel, DL_PSTSrc, me, 0, 0, settings != nullptr ? settings->GetPSTSrcSettings() : nullptr,
                              status != nullptr ? status->GetPSTSrcStatus() : nullptr, eChunkProcessSelf, false);
    m_pPGMSrc =
        std::make_unique<Src>(panel, DL_PGMSrc, me, 0, 0, settings != nullptr ? settings->GetPGMSrcSettings() : nullptr,
                              status != nullptr ? status->GetPGMSrcStatus() : nullptr, eChunkProcessSelf, false);
}

BG::~BG() = default;

int BG::StartChunk() {
    m_pPSTSrc->StartChunk();
    m_pPGMSrc->StartChunk();
    return 0;
}

int BG::FinishChunk() {
    if (TakeMark(m_bArmModeChanged))
        Notify(kEventArmMode, m_pSettings->GetArmMode());
    // The sources close between the arm mode and the button events; moving these calls changes the
    // order in which listeners hear of a batch.
    m_pPSTSrc->FinishChunk();
    m_pPGMSrc->FinishChunk();
    if (TakeMark(m_bPVWLastBtnChanged))
        Notify(kEventPVWLastBtn, m_pSettings->GetPVWLastBtn());
    if (TakeMark(m_bPGMLastBtnChanged))
        Notify(kEventPGMLastBtn, m_pSettings->GetPGMLastBtn());
    return 0;
}
