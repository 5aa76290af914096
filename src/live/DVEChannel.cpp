#include "live/DVEChannel.h"

DVEChannel::DVEChannel(int card, DVECard* dveCard, DVEChannelSettings& settings, DVEChannelStatus& status,
                       unsigned char channel)
    : m_iCard(card), m_pDVECard(dveCard), m_rSettings(settings), m_rStatus(status), m_ucChannel(channel),
      m_DVEEffect(card, dveCard, *settings.GetDVEEffectSettings(), *status.GetDVEEffectStatus(), channel) {}

void DVEChannel::Report(eFrameListenerEvent event, int value) {
    UpdateObserversF(event, "%d|%d|%d", m_iCard + 1, m_ucChannel + 1, value);
}

int DVEChannel::SetName(std::string value) {
    m_rSettings.SetName(value);
    UpdateObserversF(kEventName, "%d|%d|%s", m_iCard + 1, m_ucChannel + 1, value.c_str());
    return 0;
}

int DVEChannel::SetSharpness(short value) {
    m_rSettings.SetSharpness(value);
    Report(kEventSharpness, value);
    return 0;
}

int DVEChannel::SetFlickerFilter(short value) {
    m_rSettings.SetFlickerFilter(value);
    Report(kEventFlickerFilter, value);
    return 0;
}

int DVEChannel::SetMotionThreshold(short value) {
    m_rSettings.SetMotionThreshold(value);
    Report(kEventMotionThreshold, value);
    return 0;
}

int DVEChannel::SetDeinterlacerType(eDeinterlacerType value) {
    m_rSettings.SetDeinterlacerType(value);
    Report(kEventDeinterlacerType, value);
    return 0;
}

int DVEChannel::SetXPTOutput(XPTOutput value) {
    const int result = m_rSettings.SetXPTOutput(value);
    if (result == SYS_OK) {
        SignalChange();
        m_bXPTOutputChanged = true;
    }
    return result;
}

void DVEChannel::SignalChange() {
    m_bChanged = true;
    SetPostCheck(true, eChunkDVE);
}

int DVEChannel::StartChunk() {
    return m_DVEEffect.StartChunk();
}

int DVEChannel::FinishChunk() {
    m_DVEEffect.FinishChunk();
    if (!m_bChanged)
        return 0;
    m_bChanged = false;
    if (m_bXPTOutputChanged) {
        m_bXPTOutputChanged = false;
        Report(kEventXPTOutput, m_rSettings.GetXPTOutput());
    }
    return 0;
}
