/*
 * Wires one output channel's children to their parts of the records and closes their batches.
 * Sources and window finish first; the last bus buttons follow, read from the settings record at
 * that moment rather than carried over from the setter.
 */
#include "live/UOChannel.h"

// The base address is card and channel, while button reports use the separate bus address: card 1,
// channel 0, button 5 reads "1|3|0|5".
UOChannel::UOChannel(int card, UOChannelSettings& settings, UOChannelStatus& status, unsigned char channel)
    : LiveEntity({card, channel}, LiveRules().PostCheck(eChunkGeneral)),
      m_busAddress(EventAddress{card, MODULE_UNIVERSAL_OUTPUT, channel}.Separated('|')), m_pSettings(&settings),
      m_pStatus(&status), m_Src(UOC_PANEL, DL_Src, static_cast<unsigned char>(card), channel, 0,
                                settings.GetSrcSettings(), status.GetSrcStatus(), eChunkProcessSelf, false),
      // The preview source reports under the program source's element too; its preview flag tells them apart.
      m_PvwSrc(UOC_PANEL, DL_Src, static_cast<unsigned char>(card), channel, 0, settings.GetPvwSrcSettings(),
               status.GetPvwSrcStatus(), eChunkProcessSelf, true),
      m_PIP(card, PIP_SEL_PARENT_UO_CHANNEL, channel, 0, CONNECTOR_BNC, settings.GetPIPSettings(), true),
      m_Output(settings.GetOutputSettings(), status.GetOutputStatus(), OUTPUT_SEL_UO_CHANNEL, UOC_PANEL,
               static_cast<unsigned char>(card), channel),
      m_AuxMixer(settings.GetAuxMixerSettings(), status.GetAuxMixerStatus(), MODULE_UNIVERSAL_OUTPUT, card, channel,
                 &m_Src, &m_PvwSrc, settings.GetSrcSettings(), settings.GetPvwSrcSettings(), status.GetSrcStatus(),
                 status.GetPvwSrcStatus()) {
    // The format is default-built and silent, so it can report only after this call gives it a
    // record, an address and the notify flag.
    m_VideoFormat.Init(settings.GetVideoFormatSettings(), FORMAT_IMPL_OUTPUT_CHANNEL, MODULE_UNIVERSAL_OUTPUT,
                       static_cast<unsigned>(card), channel, CONNECTOR_BNC, true);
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
    // Storing 3 and then 5 in one batch sends a single report with 5, because only a mark is kept
    // and the value comes from the record.
    if (TakeMark(m_bPVWChanged))
        NotifyAt(m_busAddress, kEventPVWLastBtn, m_pSettings->GetPVWLastBtn());
    if (TakeMark(m_bPGMChanged))
        NotifyAt(m_busAddress, kEventPGMLastBtn, m_pSettings->GetPGMLastBtn());
    return 0;
}
