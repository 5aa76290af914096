#pragma once

#include "foundation/Debug.h"
#include "live/Color.h"
#include "live/LiveEntity.h"
#include "model/MVLayout.h"

// The live multiviewer layout over records it does not own. Every set of the layout is reported at once, whatever
// the record answered (event 550, "%d": the layout); the background colour reports at the end of a batch as colour
// caller 8.
class MVLayout : public MVLayoutSetIF,
                 public MVLayoutCmdIF,
                 public MVLayoutSetStatusIF,
                 public LiveEntity,
                 public Debug {
public:
    static constexpr eFrameListenerEvent kEventLayout = 550;

    MVLayout(MVLayoutSettings& settings, MVLayoutStatus& status);

    int SetMVLayoutType(eMVLayoutType value) override {
        return StoreAndNotify(m_pSettings, &MVLayoutSetIF::SetMVLayoutType, value, kEventLayout, LiveReport::Always);
    }
    // The frame resets its layout; the model takes the layout it then reports.
    int ResetMVLayoutType(eMVLayoutType) override { return 0; }

    int StartChunk() { return m_bgColor.CtrlStartChunk(); }
    int FinishChunk() { return m_bgColor.CtrlFinishChunk(); }

    // The layout and its colour.
    void RegisterAllObserver(FrameObserverInterface* observer);
    void RegisterAllObserver(ObserverRegistrations& registrations);

    ColorSetIF* GetBGColorSetIF() override { return &m_bgColor; }
    ColorCmdIF* GetBGColorCmdIF() override { return &m_bgColor; }
    ColorSetStatusIF* GetBGColorSetStatusIF() override { return &m_bgColor; }

private:
    MVLayoutSettings* m_pSettings;
    [[maybe_unused]] MVLayoutStatus* m_pStatus;
    Color m_bgColor;
};
