#pragma once

#include "live/LiveEntity.h"
#include "model/FTB.h"

// The live fade to black over the settings record only: the frame's fade state (mode, auto transition) is reported,
// not kept. Every change is reported at once with the value alone ("%d").
class FTB : public FTBSetIF, public LiveEntity, public FTBCmdIF, public FTBSetStatusIF {
public:
    static constexpr eFrameListenerEvent kEventTransTime = 151;
    static constexpr eFrameListenerEvent kEventTransCurve = 152;
    static constexpr eFrameListenerEvent kEventAutoTransInProgress = 154;
    static constexpr eFrameListenerEvent kEventMode = 155;

    explicit FTB(FTBSettings* settings);
    ~FTB() override;
    FTB(const FTB&) = delete;
    FTB& operator=(const FTB&) = delete;

    // The curve answers what the record answered (SYS_MISSING_IF without one); the time answers SYS_OK. The mode is
    // reported with any value, stored nowhere, and answers SYS_OK.
    int SetTransCurve(TransCurve value) override {
        return StoreAndNotify(m_pSettings, &FTBSetIF::SetTransCurve, value, kEventTransCurve);
    }
    int SetTransTime(unsigned short value) override;
    int SetMode(unsigned char value) override { return PassOn(kEventMode, value); }

    // The frame runs the fade.
    int AutoTrans() override { return 0; }

    int SetAutoTransInProgress(unsigned char value) override { return PassOn(kEventAutoTransInProgress, value); }

private:
    FTBSettings* m_pSettings;
};
