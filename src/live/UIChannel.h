#pragma once

#include "foundation/Debug.h"
#include "live/DVIInput.h"
#include "live/HD15Input.h"
#include "live/LiveEntity.h"
#include "live/SDIInput.h"
#include "model/UIChannel.h"

// The live channel of a universal input card over records it does not own. It builds and owns its three connectors
// and their saved copies; the saved copies mirror the frame silently and take no part in batches.
class UIChannel : public UIChannelSetIF,
                  public UIChannelCmdIF,
                  public UIChannelSetStatusIF,
                  public Debug,
                  public LiveEntity {
public:
    // Text: 1, card + 1, channel + 1, the connector, the connector again.
    static constexpr eFrameListenerEvent kEventActiveConnector = 105;

    UIChannel(int card, UIChannelSettings& settings, UIChannelStatus& status, unsigned char channel);
    UIChannel(const UIChannel&) = delete;
    UIChannel& operator=(const UIChannel&) = delete;

    // Opens the batch of the three live connectors. SYS_OK.
    int StartChunk() override;
    DVIInputSetIF* GetDVIInputSetIF() override { return &m_dvi; }
    SDIInputSetIF* GetSDIInputSetIF() override { return &m_sdi; }
    HD15InputSetIF* GetHD15InputSetIF() override { return &m_hd15; }
    DVIInputSetIF* GetSavedDVIInputSetIF() override { return &m_savedDVI; }
    SDIInputSetIF* GetSavedSDIInputSetIF() override { return &m_savedSDI; }
    HD15InputSetIF* GetSavedHD15InputSetIF() override { return &m_savedHD15; }
    int SetActiveConnector(tag_eConnectorType value) override;

    DVIInputCmdIF* GetDVIInputCmdIF() override { return &m_dvi; }
    SDIInputCmdIF* GetSDIInputCmdIF() override { return &m_sdi; }
    HD15InputCmdIF* GetHD15InputCmdIF() override { return &m_hd15; }
    DVIInputCmdIF* GetSavedDVIInputCmdIF() override { return &m_savedDVI; }
    SDIInputCmdIF* GetSavedSDIInputCmdIF() override { return &m_savedSDI; }
    HD15InputCmdIF* GetSavedHD15InputCmdIF() override { return &m_savedHD15; }

    DVIInputSetStatusIF* GetDVIInputSetStatusIF() override { return &m_dvi; }
    SDIInputSetStatusIF* GetSDIInputSetStatusIF() override { return &m_sdi; }
    HD15InputSetStatusIF* GetHD15InputSetStatusIF() override { return &m_hd15; }
    DVIInputSetStatusIF* GetSavedDVIInputSetStatusIF() override { return &m_savedDVI; }
    SDIInputSetStatusIF* GetSavedSDIInputSetStatusIF() override { return &m_savedSDI; }
    HD15InputSetStatusIF* GetSavedHD15InputSetStatusIF() override { return &m_savedHD15; }

    // Closes the batch of the three live connectors, DVI, SDI then HD15: their windows report what it changed.
    // The HD15 connector's result.
    int FinishChunk();

    // The live connectors, for the observers that follow them.
    DVIInput& GetDVIInput() { return m_dvi; }
    SDIInput& GetSDIInput() { return m_sdi; }
    HD15Input& GetHD15Input() { return m_hd15; }
    DVIInput& GetSavedDVIInput() { return m_savedDVI; }
    SDIInput& GetSavedSDIInput() { return m_savedSDI; }
    HD15Input& GetSavedHD15Input() { return m_savedHD15; }

private:
    UIChannelSettings& m_rSettings;
    DVIInput m_dvi;
    SDIInput m_sdi;
    HD15Input m_hd15;
    DVIInput m_savedDVI;
    SDIInput m_savedSDI;
    HD15Input m_savedHD15;
};
