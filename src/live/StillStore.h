#pragma once

#include "foundation/Debug.h"
#include "live/LiveEntity.h"
#include "model/StillStore.h"

#include <string>

// The live still: stores what the frame reports and tells its observers at once of a new state or name. Whether the
// image fits the native format is held back to the end of the still's next batch, when the frame has reported the
// still's size and scan as well.
class StillStore : public StillStoreSetIF,
                   public StillStoreCmdIF,
                   public StillStoreSetStatusIF,
                   public LiveEntity,
                   public Debug {
public:
    static constexpr eFrameListenerEvent kEventState = 701;    // "%d|%d": still, state
    static constexpr eFrameListenerEvent kEventName = 702;     // "%d|%s": still, name
    static constexpr eFrameListenerEvent kEventValidity = 705; // "%d|%d": still, 1 when it fits the native format

    // Without a native format source no validity is ever reported.
    StillStore(StillStoreSettings& settings, StillStoreStatus& status, unsigned char number,
               const StillNativeFormatIF* nativeFormat);

    int StartChunk() override { return 0; }
    // Builds the native format (an unknown one is reported by the lookup), reports a validity left pending by a
    // state or name change against it, and drops the pending validity in any case.
    int EndChunk() override;

    int CaptureStill() override { return 0; }
    int DeleteStill() override { return 0; }
    int RenameStill(std::string) override { return 0; }

    int SetName(std::string name) override;
    int SetHSize(unsigned short value) override;
    int SetVSize(unsigned short value) override;
    int SetInterlaced(bool value) override;
    int SetState(eStillStoreState value) override;

    bool getIsValidForNativeFormat(const VideoFormatSettings& format) const;

private:
    unsigned char m_ucNumber;
    // Held like every live object's records; nothing reads it yet.
    [[maybe_unused]] StillStoreSettings& m_Settings;
    StillStoreStatus& m_Status;
    const StillNativeFormatIF* m_pNativeFormat;
    bool m_bValidityPending = false;
};
