#pragma once

#include "foundation/Debug.h"
#include "live/Color.h"
#include "live/LiveEntity.h"
#include "live/Src.h"
#include "model/MVPIP.h"

// The live multiviewer window over records it does not own. The enable is reported at once (event 551, "%d %d":
// window, enable); a title or a source set in a batch is reported when the card closes the batch (event 555,
// "%d|%d|%s": window, title mode, title; event 552, "%d %d %d %d %d %d %d %d %d": window, source type, crosspoint
// input, matte Y, Cb, Cr, test pattern, matte source, bucket). The user colour reports as colour caller 9; the
// actual colour is the tally logic's and stays silent. Every setter answers SYS_OK.
class MVPIP : public MVPIPSetIF, public MVPIPCmdIF, public MVPIPSetStatusIF, public LiveEntity, public Debug {
public:
    static constexpr eFrameListenerEvent kEventEnable = 551;
    static constexpr eFrameListenerEvent kEventSource = 552;
    static constexpr eFrameListenerEvent kEventTitle = 555;

    MVPIP(unsigned short index, MVPIPSettings& settings, MVPIPStatus& status);

    // Reported whatever the record answered.
    int SetPIPEnable(Mode value) override {
        return StoreAndNotify(m_pSettings, &MVPIPSetIF::SetPIPEnable, value, kEventEnable, LiveReport::Always);
    }
    int SetUMDTextCustom(Mode value) override {
        return StoreAndMark(m_pSettings, &MVPIPSetIF::SetUMDTextCustom, value, m_bTitleModeChanged);
    }
    int SetUMDTitle(std::string value) override {
        return StoreAndMark(m_pSettings, &MVPIPSetIF::SetUMDTitle, std::move(value), m_bTitleChanged);
    }

    int StartChunk();
    int FinishChunk();

    // The window and its three children.
    void RegisterAllObserver(FrameObserverInterface* observer);
    void RegisterAllObserver(ObserverRegistrations& registrations);

    SrcSetIF* GetPIPSrcSetIF() override { return &m_source; }
    ColorSetIF* GetUserUMDColorSetIF() override { return &m_userColor; }
    ColorSetIF* GetUMDColorSetIF() override { return &m_actualColor; }
    SrcCmdIF* GetPIPSrcCmdIF() override { return &m_source; }
    ColorCmdIF* GetUserUMDColorCmdIF() override { return &m_userColor; }
    ColorCmdIF* GetUMDColorCmdIF() override { return &m_actualColor; }
    SrcSetStatusIF* GetPIPSrcSetStatusIF() override { return &m_source; }
    ColorSetStatusIF* GetUserUMDColorSetStatusIF() override { return &m_userColor; }
    ColorSetStatusIF* GetUMDColorSetStatusIF() override { return &m_actualColor; }

private:
    MVPIPSettings* m_pSettings;
    [[maybe_unused]] MVPIPStatus* m_pStatus;
    bool m_bTitleModeChanged = false;
    bool m_bTitleChanged = false;
    Src m_source;
    Color m_userColor;
    Color m_actualColor;
};
