#pragma once

#include "foundation/Debug.h"
#include "live/Color.h"
#include "live/LiveEntity.h"
#include "model/MVClock.h"

// The live multiviewer clock over records it does not own. An enable or position set in a batch is reported once
// when the batch closes (event 557, "%d %d": position, enable); the 12/24-hour mode, the LTC mode and the LTC
// detection are reported at once, whatever the record answered (events 558, 559 and 560, "%d"). Whether the frame's
// clock is set changes silently; the time itself is the frame's.
class MVClock : public MVClockSetIF, public MVClockCmdIF, public MVClockSetStatusIF, public LiveEntity, public Debug {
public:
    static constexpr eFrameListenerEvent kEventPlacement = 557;
    static constexpr eFrameListenerEvent kEvent24HourMode = 558;
    static constexpr eFrameListenerEvent kEventLTCMode = 559;
    static constexpr eFrameListenerEvent kEventLTCDetected = 560;

    MVClock(MVClockSettings& settings, MVClockStatus& status);

    int SetClockEnable(Mode value) override {
        return StoreAndMark(m_pSettings, &MVClockSetIF::SetClockEnable, value, m_bPlacementChanged);
    }
    int SetClockPosition(unsigned char value) override {
        return StoreAndMark(m_pSettings, &MVClockSetIF::SetClockPosition, value, m_bPlacementChanged);
    }
    int SetClock24HourMode(Mode value) override {
        return StoreAndNotify(m_pSettings, &MVClockSetIF::SetClock24HourMode, value, kEvent24HourMode,
                              LiveReport::Always);
    }
    int SetClockLTCMode(Mode value) override {
        return StoreAndNotify(m_pSettings, &MVClockSetIF::SetClockLTCMode, value, kEventLTCMode, LiveReport::Always);
    }

    int SetClockHour(unsigned short) override { return 0; }
    int SetClockMinute(unsigned short) override { return 0; }
    int SetClockSecond(unsigned short) override { return 0; }

    int SetLTCDetected(unsigned char value) override {
        return StoreAndNotify(m_pStatus, &MVClockSetStatusIF::SetLTCDetected, value, kEventLTCDetected,
                              LiveReport::Always);
    }
    int SetClockIsSet(unsigned char value) override { return m_pStatus->SetClockIsSet(value); }

    int StartChunk() { return m_bgColor.CtrlStartChunk(); }
    int FinishChunk();

    // The clock and its colour.
    void RegisterAllObserver(FrameObserverInterface* observer);
    void RegisterAllObserver(ObserverRegistrations& registrations);

    ColorSetIF* GetClockBGColorSetIF() override { return &m_bgColor; }
    ColorCmdIF* GetClockBGColorCmdIF() override { return &m_bgColor; }
    ColorSetStatusIF* GetClockBGColorSetStatusIF() override { return &m_bgColor; }

private:
    MVClockSettings* m_pSettings;
    MVClockStatus* m_pStatus;
    bool m_bPlacementChanged = false;
    Color m_bgColor;
};
