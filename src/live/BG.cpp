#include "live/BG.h"

BG::BG(ePanelType panel, unsigned char me, BGSettings* settings, BGStatus* status)
    : m_ePanel(panel), m_ucME(me), m_pSettings(settings), m_pStatus(status) {
    m_pPSTSrc = std::make_unique<Src>(panel, DL_PSTSrc, me, 0, 0,
                                      settings != nullptr ? settings->GetPSTSrcSettings() : nullptr,
                                      status != nullptr ? status->GetPSTSrcStatus() : nullptr, eChunkProcessSelf,
                                      false);
    m_pPGMSrc = std::make_unique<Src>(panel, DL_PGMSrc, me, 0, 0,
                                      settings != nullptr ? settings->GetPGMSrcSettings() : nullptr,
                                      status != nullptr ? status->GetPGMSrcStatus() : nullptr, eChunkProcessSelf,
                                      false);
}

BG::~BG() = default;

template <class T>
int BG::Deferred(int (BGSetIF::*setter)(T), T value, bool& changed) {
    if (m_pSettings == nullptr)
        return SYS_MISSING_IF;
    const int rc = (static_cast<BGSetIF*>(m_pSettings)->*setter)(value);
    if (rc >= 0) {
        changed = true;
        SignalChange();
    }
    return rc;
}

// The background keeps no changed mark of its own: its flags say what to report.
void BG::SignalChange() { SetPostCheck(true, eChunkME); }

void BG::Send(eFrameListenerEvent event, int value) { UpdateObserversF(event, "%d %d %d", m_ePanel, m_ucME, value); }

int BG::SetArmMode(Mode value) { return Deferred(&BGSetIF::SetArmMode, value, m_bArmModeChanged); }

int BG::SetPVWLastBtn(int value) { return Deferred(&BGSetIF::SetPVWLastBtn, value, m_bPVWLastBtnChanged); }

int BG::SetPGMLastBtn(int value) { return Deferred(&BGSetIF::SetPGMLastBtn, value, m_bPGMLastBtnChanged); }

int BG::StartChunk() {
    m_pPSTSrc->StartChunk();
    m_pPGMSrc->StartChunk();
    return 0;
}

int BG::FinishChunk() {
    if (m_bArmModeChanged) {
        m_bArmModeChanged = false;
        Send(kEventArmMode, m_pSettings->GetArmMode());
    }
    m_pPSTSrc->FinishChunk();
    m_pPGMSrc->FinishChunk();
    if (m_bPVWLastBtnChanged) {
        m_bPVWLastBtnChanged = false;
        Send(kEventPVWLastBtn, m_pSettings->GetPVWLastBtn());
    }
    if (m_bPGMLastBtnChanged) {
        m_bPGMLastBtnChanged = false;
        Send(kEventPGMLastBtn, m_pSettings->GetPGMLastBtn());
    }
    return 0;
}
