#pragma once

#include "foundation/FrameSubject.h"
#include "model/GPIO.h"

// The live GPIO stores the reported output and input masks in its status record and announces each at once; the
// GPIO manager listens. It has no batch of its own.
class GPIO : public GPIOSetIF, public GPIOCmdIF, public GPIOSetStatusIF, public Debug, public FrameSubjectInterface {
public:
    static constexpr eFrameListenerEvent kEventOutputs = 421;
    static constexpr eFrameListenerEvent kEventInputs = 422;

    explicit GPIO(GPIOStatus& status) : m_status(status) {}

    int SetGPOState(unsigned int mask) override;
    int SetGPIState(unsigned int mask) override;
    // The frame switches its outputs itself.
    int SetGPO(unsigned int) override { return 0; }
    int ClearGPO(unsigned int) override { return 0; }

private:
    GPIOStatus& m_status;
};
