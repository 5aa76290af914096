#pragma once

#include "foundation/FrameSubject.h"
#include "model/FTB.h"

// The live fade to black over the settings record only: the frame's fade state (mode, auto transition) is reported,
// not kept. Every change is reported at once with the value alone ("%d").
class FTB : public FTBSetIF, public FrameSubjectInterface, public FTBCmdIF, public FTBSetStatusIF {
public:
    static constexpr eFrameListenerEvent kEventTransTime = 151;
    static constexpr eFrameListenerEvent kEventTransCurve = 152;
    static constexpr eFrameListenerEvent kEventAutoTransInProgress = 154;
    static constexpr eFrameListenerEvent kEventMode = 155;

    explicit FTB(FTBSettings* settings);
    ~FTB() override;
    FTB(const FTB&) = delete;
    FTB& operator=(const FTB&) = delete;

    // The curve answers what the record answered (-9989 without one); the time answers 0. The mode is reported with
    // any value, stored nowhere, and answers 0.
    int SetTransCurve(TransCurve value) override;
    int SetTransTime(unsigned short value) override;
    int SetMode(unsigned char value) override;

    // The frame runs the fade.
    int AutoTrans() override { return 0; }

    int SetAutoTransInProgress(unsigned char value) override;

private:
    template <class T> int StoreAndNotify(int (FTBSetIF::*setter)(T), T value, eFrameListenerEvent event);

    FTBSettings* m_pSettings;
};
