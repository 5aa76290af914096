/*
 * Gathers a window's title and source sets during a batch and sends them when the batch closes,
 * ahead of the source's and colours' own closing. The events carry the values the records hold at
 * that moment, so several sets of one field give one report.
 */
#include "live/MVPIP.h"

MVPIP::MVPIP(unsigned short index, MVPIPSettings& settings, MVPIPStatus& status)
    : LiveEntity({index}, LiveRules().PostCheck(eChunkMVR).AnswerOk()), m_pSettings(&settings), m_pStatus(&status),
      m_source(MVR_PANEL, DL_PIPSrc, static_cast<unsigned char>(index), 0, 0, settings.GetPIPSrcSettings(),
               status.GetPIPSrcStatus(), eChunkProcessOwner, false),
      m_userColor(COLOR_PARENT_MVR, settings.GetUserUMDColorSettings(), status.GetUserUMDColorStatus(),
                  COLOR_CALLER_MV_PIP, index, 0, 0, true),
      m_actualColor(COLOR_PARENT_MVR, settings.GetUMDColorSettings(), status.GetUMDColorStatus(),
                    COLOR_CALLER_MV_PIP_UMD, index, 0, 0, false) {}

int MVPIP::StartChunk() {
    m_source.StartChunk();
    m_userColor.CtrlStartChunk();
    m_actualColor.CtrlStartChunk();
    return 0;
}

int MVPIP::FinishChunk() {
    // The title mode and the title are reported together.
    if (m_bTitleModeChanged || m_bTitleChanged) {
        // Both marks are cleared before the event goes out, so a title set by an observer while it
        // is being told marks the window again for the next close.
        m_bTitleModeChanged = m_bTitleChanged = false;
        Notify(kEventTitle, m_pSettings->GetUMDTextCustom(), m_pSettings->GetUMDTitle());
    }
    // The source is asked while its batch is still open, before its FinishChunk. One changed field
    // is enough to send all eight.
    if (m_source.AnythingSet()) {
        const SrcSettings& s = *m_pSettings->GetPIPSrcSettings();
        Notify(kEventSource, s.GetSrcType(), s.GetXPTInput(), s.GetMatteY(), s.GetMatteCb(), s.GetMatteCr(),
               s.GetTestPattern(), s.GetMatteSrc(), s.GetSrcBucket());
    }
    m_source.FinishChunk();
    m_userColor.CtrlFinishChunk();
    m_actualColor.CtrlFinishChunk();
    return 0;
}

void MVPIP::RegisterAllObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    ObserverRegistrations registrations(observer);
    RegisterAllObserver(registrations);
}

void MVPIP::RegisterAllObserver(ObserverRegistrations& registrations) {
    registrations.Join(this);
    registrations.Join(m_source);
    registrations.Join(m_userColor);
    registrations.Join(m_actualColor);
}
