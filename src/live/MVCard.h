#pragma once

#include "foundation/Debug.h"
#include "live/Card.h"
#include "live/Color.h"
#include "live/LiveEntity.h"
#include "live/MVClock.h"
#include "live/MVLayout.h"
#include "live/MVOutput.h"
#include "live/MVPIP.h"
#include "model/MVCard.h"

#include <array>
#include <memory>

// The live multiviewer card over records it does not own. It builds and owns the live layout, clock, outputs and
// windows over the matching child records and holds the card part and the border and marker colours. The output
// format and the sync polarity are reported at once, whatever the record answered (events 553 and 554, "%d"), and
// answer SYS_OK; the children report what a batch
// changed when the frame root ends the card's batch (EndChunk).
class MVCard : public MVCardSetIF, public MVCardCmdIF, public MVCardSetStatusIF, public LiveEntity, public Debug {
public:
    static constexpr eFrameListenerEvent kEventOutputFormat = 553;
    static constexpr eFrameListenerEvent kEventDVISyncPolarity = 554;
    static constexpr eFrameListenerEvent kEventCard = 12;

    MVCard(MVCardSettings& settings, MVCardStatus& status);
    ~MVCard() override;
    MVCard(const MVCard&) = delete;
    MVCard& operator=(const MVCard&) = delete;

    int SetOutputFormat(eMVFormat value) override {
        return StoreAndNotify(m_pSettings, &MVCardSetIF::SetOutputFormat, value, kEventOutputFormat,
                              LiveReport::Always);
    }
    int SetDVISyncPolarity(eSyncPolarity value) override {
        return StoreAndNotify(m_pSettings, &MVCardSetIF::SetDVISyncPolarity, value, kEventDVISyncPolarity,
                              LiveReport::Always);
    }

    int StartChunk() override;
    int EndChunk() override;

    bool CardIsReady() const { return m_card.CardIsReady(); }

    // The card, its card part, layout, colours, clock, outputs (each with its test pattern and raster box) and
    // windows, in this order; a list that refuses the observer does not stop the others.
    void RegisterAllObserver(FrameObserverInterface* observer);
    void RegisterAllObserver(ObserverRegistrations& registrations);
    void CardRegisterObserver(FrameObserverInterface* observer);

    // The live children, for the objects that follow them.
    MVPIP* GetMVPIP(unsigned char window) { return m_windows[window].get(); }
    MVClock* GetMVClock() { return m_pClock.get(); }
    MVLayout* GetMVLayout() { return m_pLayout.get(); }
    MVOutput* GetMVOutput(unsigned char output) { return m_outputs[output].get(); }

    MVLayoutSetIF* GetMVLayoutSetIF() override { return m_pLayout.get(); }
    MVPIPSetIF* GetMVPIPSetIF(unsigned char window) override { return m_windows[window].get(); }
    MVOutputSetIF* GetMVOutputSetIF(unsigned char output) override { return m_outputs[output].get(); }
    MVClockSetIF* GetMVClockSetIF() override { return m_pClock.get(); }
    CardSetIF* GetCardSetIF() override { return &m_card; }
    ColorSetIF* GetBorderColorSetIF() override { return &m_borderColor; }
    ColorSetIF* GetWidescreenMarkerColorSetIF() override { return &m_markerColor; }

    MVLayoutCmdIF* GetMVLayoutCmdIF() override { return m_pLayout.get(); }
    MVPIPCmdIF* GetMVPIPCmdIF(unsigned char window) override { return m_windows[window].get(); }
    MVOutputCmdIF* GetMVOutputCmdIF(unsigned char output) override { return m_outputs[output].get(); }
    MVClockCmdIF* GetMVClockCmdIF() override { return m_pClock.get(); }
    CardCmdIF* GetCardCmdIF() override { return &m_card; }
    ColorCmdIF* GetBorderColorCmdIF() override { return &m_borderColor; }
    ColorCmdIF* GetWidescreenMarkerColorCmdIF() override { return &m_markerColor; }

    MVLayoutSetStatusIF* GetMVLayoutSetStatusIF() override { return m_pLayout.get(); }
    MVPIPSetStatusIF* GetMVPIPSetStatusIF(unsigned char window) override { return m_windows[window].get(); }
    MVOutputSetStatusIF* GetMVOutputSetStatusIF(unsigned char output) override { return m_outputs[output].get(); }
    MVClockSetStatusIF* GetMVClockSetStatusIF() override { return m_pClock.get(); }
    CardSetStatusIF* GetCardSetStatusIF() override { return &m_card; }
    ColorSetStatusIF* GetBorderColorSetStatusIF() override { return &m_borderColor; }
    ColorSetStatusIF* GetWidescreenMarkerColorSetStatusIF() override { return &m_markerColor; }

private:
    MVCardSettings* m_pSettings;
    [[maybe_unused]] MVCardStatus* m_pStatus;
    Card m_card;
    Color m_borderColor;
    Color m_markerColor;
    std::unique_ptr<MVLayout> m_pLayout;
    std::unique_ptr<MVClock> m_pClock;
    std::array<std::unique_ptr<MVOutput>, MVCardSettings::kOutputCount> m_outputs;
    std::array<std::unique_ptr<MVPIP>, MVCardSettings::kWindowCount> m_windows;
};
