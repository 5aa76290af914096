/*
 * Groups a channel's DVI, SDI and HD15 inputs, each in a working and a saved copy with its own
 * records. Chunk start and finish go to the working three only; the saved three are built but take
 * no part in the batch. The active connector is stored and reported at once, outside the batch.
 */
#include "live/UIChannel.h"

// The address counts from one: card 2, channel 0 gives 1, 3, 1.
UIChannel::UIChannel(int card, UIChannelSettings& settings, UIChannelStatus& status, unsigned char channel)
    : LiveEntity({1, static_cast<unsigned char>(card) + 1, channel + 1}), m_rSettings(settings),
      m_dvi(card, INPUT_SEL_UNIVERSAL, channel, settings.GetDVIInputSettings(), status.GetDVIInputStatus(), true),
      m_sdi(card, INPUT_SEL_UNIVERSAL, channel, settings.GetSDIInputSettings(), status.GetSDIInputStatus(), true),
      m_hd15(card, INPUT_SEL_UNIVERSAL, channel, settings.GetHD15InputSettings(), status.GetHD15InputStatus(), true),
      m_savedDVI(card, INPUT_SEL_UNIVERSAL, channel, settings.GetSavedDVIInputSettings(),
                 status.GetSavedDVIInputStatus(), false),
      m_savedSDI(card, INPUT_SEL_UNIVERSAL, channel, settings.GetSavedSDIInputSettings(),
                 status.GetSavedSDIInputStatus(), false),
      m_savedHD15(card, INPUT_SEL_UNIVERSAL, channel, settings.GetSavedHD15InputSettings(),
                  status.GetSavedHD15InputStatus(), false) {}

int UIChannel::StartChunk() {
    m_dvi.StartChunk();
    m_sdi.StartChunk();
    m_hd15.CtrlStartChunk();
    return SYS_OK;
}

int UIChannel::FinishChunk() {
    m_dvi.FinishChunk();
    m_sdi.FinishChunk();
    // The HD15 answer alone is returned.
    return m_hd15.CtrlFinishChunk();
}

// The channel has no notify switch: every store is reported, changed or not, with the connector twice.
int UIChannel::SetActiveConnector(tag_eConnectorType value) {
    const int result = Store(&m_rSettings, &UIChannelSetIF::SetActiveConnector, value);
    // A refused store is answered with its code and no event.
    if (Taken(result))
        Notify(kEventActiveConnector, value, value);
    return result;
}
