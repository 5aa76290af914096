#pragma once

#include "foundation/Debug.h"
#include "live/Input.h"
#include "live/LiveEntity.h"
#include "live/NativeInput.h"
#include "model/DSKInput.h"

// The live external cut/fill input of the downstream key, over records it does not own. Settings and the frame's
// freeze and sync modes are reported at once, whatever the record answered, for the cut and then the fill signal;
// each signal's state (no sync, sync, native format) is reported once per batch when one of its four flags was set.
// Event texts: "0 8 <1 cut | 2 fill> 1 <value>", the input as the controller names it (the mix/effect card, slot 8).
// Every setter answers SYS_OK.
class DSKInput : public DSKInputSetIF,
                 public DSKInputCmdIF,
                 public DSKInputSetStatusIF,
                 public Debug,
                 public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventFreezeMode = Input::kEventFreezeMode;
    static constexpr eFrameListenerEvent kEventFreezeType = NativeInput::kEventFreezeType;
    static constexpr eFrameListenerEvent kEventFrameSyncMode = Input::kEventFrameSyncMode;
    static constexpr eFrameListenerEvent kEventHwFrameSyncMode = Input::kEventHwFrameSyncMode;
    static constexpr eFrameListenerEvent kEventSignalState = Input::kEventSignalState;

    // The reported state of one signal.
    static constexpr int kSignalNoSync = 0;
    static constexpr int kSignalSync = 1;
    static constexpr int kSignalNativeFormat = 2;

    // The cut signal's address is the object's own; the fill signal's is the second one.
    static constexpr EventAddress kCutAddress{0, 8, 1, 1};
    static constexpr EventAddress kFillAddress{0, 8, 2, 1};

    DSKInput(DSKInputSettings* settings, DSKInputStatus* status);

    int StartChunk() { return 0; }
    int FinishChunk();

    int SetFrameSyncMode(FrameSyncMode value) override;
    int SetFreezeType(eFreezeType value) override;

    // The frame locks and freezes the input.
    int Lock() override { return 0; }
    int Freeze(Mode mode) override;

    int SetCutSyncDetected(unsigned char value) override {
        return StoreAndMark(m_pStatus, &DSKInputSetStatusIF::SetCutSyncDetected, value, m_bCutChanged,
                            LiveReport::Always);
    }
    int SetCutLockedToFrame(unsigned char value) override {
        return StoreAndMark(m_pStatus, &DSKInputSetStatusIF::SetCutLockedToFrame, value, m_bCutChanged,
                            LiveReport::Always);
    }
    int SetCutMinDelayCapable(unsigned char value) override {
        return StoreAndMark(m_pStatus, &DSKInputSetStatusIF::SetCutMinDelayCapable, value, m_bCutChanged,
                            LiveReport::Always);
    }
    int SetCutNativeFormatMatch(unsigned char value) override {
        return StoreAndMark(m_pStatus, &DSKInputSetStatusIF::SetCutNativeFormatMatch, value, m_bCutChanged,
                            LiveReport::Always);
    }
    int SetFillSyncDetected(unsigned char value) override {
        return StoreAndMark(m_pStatus, &DSKInputSetStatusIF::SetFillSyncDetected, value, m_bFillChanged,
                            LiveReport::Always);
    }
    int SetFillLockedToFrame(unsigned char value) override {
        return StoreAndMark(m_pStatus, &DSKInputSetStatusIF::SetFillLockedToFrame, value, m_bFillChanged,
                            LiveReport::Always);
    }
    int SetFillMinDelayCapable(unsigned char value) override {
        return StoreAndMark(m_pStatus, &DSKInputSetStatusIF::SetFillMinDelayCapable, value, m_bFillChanged,
                            LiveReport::Always);
    }
    int SetFillNativeFormatMatch(unsigned char value) override {
        return StoreAndMark(m_pStatus, &DSKInputSetStatusIF::SetFillNativeFormatMatch, value, m_bFillChanged,
                            LiveReport::Always);
    }
    int SetHwFrameSyncMode(FrameSyncMode value) override;
    int SetFreezeMode(Mode value) override;

private:
    void SendSignalState(const EventAddress& signal, unsigned char syncDetected, unsigned char nativeFormatMatch);

    DSKInputSettings* m_pSettings;
    DSKInputStatus* m_pStatus;
    // The first batch reports both signals.
    bool m_bCutChanged = true;
    bool m_bFillChanged = true;
};
