#pragma once

#include "foundation/Debug.h"
#include "foundation/FrameSubject.h"
#include "live/Color.h"
#include "model/MVClock.h"

// The live multiviewer clock over records it does not own. An enable or position set in a batch is reported once
// when the batch closes (event 557, "%d %d": position, enable); the 12/24-hour mode, the LTC mode and the LTC
// detection are reported at once (events 558, 559 and 560, "%d"). Whether the frame's clock is set changes silently;
// the time itself is the frame's.
class MVClock : public MVClockSetIF,
                public MVClockCmdIF,
                public MVClockSetStatusIF,
                public FrameSubjectInterface,
                public Debug {
public:
    static constexpr eFrameListenerEvent kEventPlacement = 557;
    static constexpr eFrameListenerEvent kEvent24HourMode = 558;
    static constexpr eFrameListenerEvent kEventLTCMode = 559;
    static constexpr eFrameListenerEvent kEventLTCDetected = 560;

    MVClock(MVClockSettings& settings, MVClockStatus& status);

    int SetClockEnable(Mode value) override;
    int SetClockPosition(unsigned char value) override;
    int SetClock24HourMode(Mode value) override;
    int SetClockLTCMode(Mode value) override;

    int SetClockHour(unsigned short) override { return 0; }
    int SetClockMinute(unsigned short) override { return 0; }
    int SetClockSecond(unsigned short) override { return 0; }

    int SetLTCDetected(unsigned char value) override;
    int SetClockIsSet(unsigned char value) override { return m_pStatus->SetClockIsSet(value); }

    int StartChunk() { return m_bgColor.CtrlStartChunk(); }
    int FinishChunk();

    // The clock and its colour.
    void RegisterAllObserver(FrameObserverInterface* observer);

    ColorSetIF* GetClockBGColorSetIF() override { return &m_bgColor; }
    ColorCmdIF* GetClockBGColorCmdIF() override { return &m_bgColor; }
    ColorSetStatusIF* GetClockBGColorSetStatusIF() override { return &m_bgColor; }

private:
    int StorePlacement(int result);

    MVClockSettings* m_pSettings;
    MVClockStatus* m_pStatus;
    bool m_bPlacementChanged = false;
    Color m_bgColor;
};
