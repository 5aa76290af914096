/*
 * Brackets the effect's batch and reports the crosspoint output at its end.
 */
#include "live/DVEChannel.h"

// Card 0 with channel 1 reports under the address "1|2".
DVEChannel::DVEChannel(int card, DVECard* dveCard, DVEChannelSettings& settings, DVEChannelStatus& status,
                       unsigned char channel)
    : LiveEntity(EventAddress{card + 1, channel + 1}.Separated('|'), LiveRules().PostCheck(eChunkDVE)),
      m_pDVECard(dveCard), m_rSettings(settings), m_rStatus(status),
      m_DVEEffect(card, dveCard, *settings.GetDVEEffectSettings(), *status.GetDVEEffectStatus(), channel) {}

int DVEChannel::StartChunk() {
    return m_DVEEffect.StartChunk();
}

int DVEChannel::FinishChunk() {
    // The effect's batch is closed even when the channel itself has nothing to report.
    m_DVEEffect.FinishChunk();
    if (!TakeChanged())
        return 0;
    if (TakeMark(m_bXPTOutputChanged))
        Notify(kEventXPTOutput, m_rSettings.GetXPTOutput());
    return 0;
}
