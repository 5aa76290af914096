#pragma once

#include "live/LiveEntity.h"
#include "model/GPIO.h"

// The live GPIO stores the reported output and input masks in its status record and announces each at once, whatever
// the record answered; the GPIO manager listens. It has no batch of its own.
class GPIO : public GPIOSetIF, public GPIOCmdIF, public GPIOSetStatusIF, public Debug, public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventOutputs = 421;
    static constexpr eFrameListenerEvent kEventInputs = 422;

    explicit GPIO(GPIOStatus& status) : m_status(status) {}

    int SetGPOState(unsigned int mask) override {
        return StoreAndNotify(&m_status, &GPIOSetStatusIF::SetGPOState, mask, kEventOutputs, LiveReport::Always);
    }
    int SetGPIState(unsigned int mask) override {
        return StoreAndNotify(&m_status, &GPIOSetStatusIF::SetGPIState, mask, kEventInputs, LiveReport::Always);
    }
    // The frame switches its outputs itself.
    int SetGPO(unsigned int) override { return 0; }
    int ClearGPO(unsigned int) override { return 0; }

private:
    GPIOStatus& m_status;
};
