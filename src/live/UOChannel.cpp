#include "live/UOChannel.h"

namespace {
constexpr int kOutputCardModule = MODULE_UNIVERSAL_OUTPUT;
} // namespace

UOChannel::UOChannel(int card, UOChannelSettings& settings, UOChannelStatus& status, unsigned char channel)
    : m_iCard(card), m_ucChannel(channel), m_pSettings(&settings), m_pStatus(&status),
      m_Src(UOC_PANEL, DL_Src, static_cast<unsigned char>(card), channel, 0, settings.GetSrcSettings(),
            status.GetSrcStatus(), eChunkProcessSelf, false),
      // The preview source reports under the program source's element too; its preview flag tells them apart.
      m_PvwSrc(UOC_PANEL, DL_Src, static_cast<unsigned char>(card), channel, 0, settings.GetPvwSrcSettings(),
               status.GetPvwSrcStatus(), eChunkProcessSelf, true),
      m_PIP(card, PIP_SEL_PARENT_UO_CHANNEL, channel, 0, CONNECTOR_BNC, settings.GetPIPSettings(), true),
      m_Output(settings.GetOutputSettings(), status.GetOutputStatus(), OUTPUT_SEL_UO_CHANNEL, UOC_PANEL,
               static_cast<unsigned char>(card), channel),
      m_AuxMixer(settings.GetAuxMixerSettings(), status.GetAuxMixerStatus(), MODULE_UNIVERSAL_OUTPUT, card, channel,
                 &m_Src, &m_PvwSrc, settings.GetSrcSettings(), settings.GetPvwSrcSettings(), status.GetSrcStatus(),
                 status.GetPvwSrcStatus()) {
    m_VideoFormat.Init(settings.GetVideoFormatSettings(), FORMAT_IMPL_OUTPUT_CHANNEL, MODULE_UNIVERSAL_OUTPUT,
                       static_cast<unsigned>(card), channel, CONNECTOR_BNC, true);
}

void UOChannel::Notify(eFrameListenerEvent event, int value) {
    UpdateObserversF(event, "%d %d %d", m_iCard, m_ucChannel, value);
}

void UOChannel::SignalChange() {
    SetPostCheck(true, eChunkGeneral);
}

int UOChannel::StartChunk() {
    m_Src.StartChunk();
    m_PIP.StartChunk();
    return 0;
}

int UOChannel::FinishChunk() {
    m_Src.FinishChunk();
    m_PvwSrc.FinishChunk();
    m_PIP.FinishChunk();
    if (m_bPVWChanged) {
        m_bPVWChanged = false;
        UpdateObserversF(kEventPVWLastBtn, "%d|%d|%d|%d", m_iCard, kOutputCardModule, m_ucChannel,
                         m_pSettings->GetPVWLastBtn());
    }
    if (m_bPGMChanged) {
        m_bPGMChanged = false;
        UpdateObserversF(kEventPGMLastBtn, "%d|%d|%d|%d", m_iCard, kOutputCardModule, m_ucChannel,
                         m_pSettings->GetPGMLastBtn());
    }
    return 0;
}

// The record's answer does not stop the report: the observers learn what was asked.
int UOChannel::SetHClockOffset(int value) {
    m_pSettings->SetHClockOffset(value);
    Notify(kEventHClockOffset, value);
    return 0;
}

int UOChannel::SetVClockOffset(int value) {
    m_pSettings->SetVClockOffset(value);
    Notify(kEventVClockOffset, value);
    return 0;
}

int UOChannel::SetSharpness(short value) {
    m_pSettings->SetSharpness(value);
    Notify(kEventSharpness, value);
    return 0;
}

int UOChannel::SetFlickerFilter(short value) {
    m_pSettings->SetFlickerFilter(value);
    Notify(kEventFlickerFilter, value);
    return 0;
}

int UOChannel::SetMotionThreshold(short value) {
    m_pSettings->SetMotionThreshold(value);
    Notify(kEventMotionThreshold, value);
    return 0;
}

int UOChannel::SetDeinterlacerType(eDeinterlacerType value) {
    m_pSettings->SetDeinterlacerType(value);
    Notify(kEventDeinterlacerType, value);
    return 0;
}

int UOChannel::SetHD15SyncType(eHD15SyncType value) {
    m_pSettings->SetHD15SyncType(value);
    Notify(kEventHD15SyncType, value);
    return 0;
}

int UOChannel::SetHD15SyncPolarity(eSyncPolarity value) {
    m_pSettings->SetHD15SyncPolarity(value);
    Notify(kEventHD15SyncPolarity, value);
    return 0;
}

int UOChannel::SetHD15SOGType(eSOGType value) {
    m_pSettings->SetHD15SOGType(value);
    return 0;
}

int UOChannel::SetDVISyncPolarity(eSyncPolarity value) {
    m_pSettings->SetDVISyncPolarity(value);
    Notify(kEventDVISyncPolarity, value);
    return 0;
}

int UOChannel::SetPVWLastBtn(int value) {
    const int result = m_pSettings->SetPVWLastBtn(value);
    if (result >= 0) {
        SignalChange();
        m_bPVWChanged = true;
    }
    return result;
}

int UOChannel::SetPGMLastBtn(int value) {
    const int result = m_pSettings->SetPGMLastBtn(value);
    if (result >= 0) {
        SignalChange();
        m_bPGMChanged = true;
    }
    return result;
}
