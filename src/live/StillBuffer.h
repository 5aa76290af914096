#pragma once

#include "foundation/Debug.h"
#include "live/LiveEntity.h"
#include "model/StillBuffer.h"

// The live still buffer: refuses sources and recall modes the frame cannot play and reports each accepted value at
// once, whether or not it changed.
class StillBuffer : public StillBufferSetIF,
                    public StillBufferCmdIF,
                    public StillBufferSetStatusIF,
                    public LiveEntity,
                    public Debug {
public:
    static constexpr eFrameListenerEvent kEventSource = 703;     // "%d|%d": buffer, source 0 to 100
    static constexpr eFrameListenerEvent kEventRecallMode = 704; // "%d|%d": buffer, recall mode 0 to 2

    StillBuffer(StillBufferSettings& settings, StillBufferStatus& status, unsigned char number);

    int SetSourceSelect(unsigned short value) override;
    int SetRecallMode(eRecallMode value) override;

private:
    StillBufferSettings& m_Settings;
    // Held like every live object's records; nothing reads it yet.
    [[maybe_unused]] StillBufferStatus& m_Status;
};
