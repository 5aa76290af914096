#include "live/MVPIP.h"

#include <utility>

MVPIP::MVPIP(unsigned short index, MVPIPSettings& settings, MVPIPStatus& status)
    : m_usIndex(index), m_pSettings(&settings), m_pStatus(&status),
      m_source(MVR_PANEL, DL_PIPSrc, static_cast<unsigned char>(index), 0, 0, settings.GetPIPSrcSettings(),
               status.GetPIPSrcStatus(), eChunkProcessOwner, false),
      m_userColor(COLOR_PARENT_MVR, settings.GetUserUMDColorSettings(), status.GetUserUMDColorStatus(),
                  COLOR_CALLER_MV_PIP, index, 0, 0, true),
      m_actualColor(COLOR_PARENT_MVR, settings.GetUMDColorSettings(), status.GetUMDColorStatus(),
                    COLOR_CALLER_MV_PIP_UMD, index, 0, 0, false) {}

int MVPIP::SetPIPEnable(Mode value) {
    m_pSettings->SetPIPEnable(value);
    UpdateObserversF(kEventEnable, "%d %d", m_usIndex, value);
    return 0;
}

int MVPIP::SetUMDTextCustom(Mode value) {
    if (m_pSettings->SetUMDTextCustom(value) == SYS_OK) {
        m_bTitleModeChanged = true;
        SignalChange();
    }
    return 0;
}

int MVPIP::SetUMDTitle(std::string value) {
    if (m_pSettings->SetUMDTitle(std::move(value)) == SYS_OK) {
        m_bTitleChanged = true;
        SignalChange();
    }
    return 0;
}

void MVPIP::SignalChange() {
    SetPostCheck(true, eChunkMVR);
}

int MVPIP::StartChunk() {
    m_source.StartChunk();
    m_userColor.CtrlStartChunk();
    m_actualColor.CtrlStartChunk();
    return 0;
}

int MVPIP::FinishChunk() {
    if (m_bTitleModeChanged || m_bTitleChanged) {
        UpdateObserversF(kEventTitle, "%d|%d|%s", m_usIndex, m_pSettings->GetUMDTextCustom(),
                         m_pSettings->GetUMDTitle().c_str());
        m_bTitleModeChanged = false;
        m_bTitleChanged = false;
    }
    if (m_source.AnythingSet()) {
        const SrcSettings& s = *m_pSettings->GetPIPSrcSettings();
        UpdateObserversF(kEventSource, "%d %d %d %d %d %d %d %d %d", m_usIndex, s.GetSrcType(), s.GetXPTInput(),
                         s.GetMatteY(), s.GetMatteCb(), s.GetMatteCr(), s.GetTestPattern(), s.GetMatteSrc(),
                         s.GetSrcBucket());
    }
    m_source.FinishChunk();
    m_userColor.CtrlFinishChunk();
    m_actualColor.CtrlFinishChunk();
    return 0;
}

void MVPIP::RegisterAllObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    RegisterObserver(observer);
    m_source.RegisterObserver(observer);
    m_userColor.RegisterObserver(observer);
    m_actualColor.RegisterObserver(observer);
}
