#pragma once

#include "foundation/Debug.h"
#include "foundation/FrameSubject.h"
#include "model/DSKInput.h"

// The live external cut/fill input of the downstream key, over records it does not own. Settings and the frame's
// freeze and sync modes are reported at once, for the cut and then the fill signal; each signal's state (no sync,
// sync, native format) is reported once per batch when one of its four flags was set.
// Event texts: "0 8 <1 cut | 2 fill> 1 <value>", the input as the controller names it (the mix/effect card, slot 8).
class DSKInput : public DSKInputSetIF,
                 public DSKInputCmdIF,
                 public DSKInputSetStatusIF,
                 public Debug,
                 public FrameSubjectInterface {
public:
    static constexpr eFrameListenerEvent kEventFreezeMode = 100;
    static constexpr eFrameListenerEvent kEventFreezeType = 101;
    static constexpr eFrameListenerEvent kEventFrameSyncMode = 103;
    static constexpr eFrameListenerEvent kEventHwFrameSyncMode = 104;
    static constexpr eFrameListenerEvent kEventSignalState = 107;

    // The reported state of one signal.
    static constexpr int kSignalNoSync = 0;
    static constexpr int kSignalSync = 1;
    static constexpr int kSignalNativeFormat = 2;

    DSKInput(DSKInputSettings* settings, DSKInputStatus* status);

    int StartChunk() { return 0; }
    int FinishChunk();

    int SetFrameSyncMode(FrameSyncMode value) override;
    int SetFreezeType(eFreezeType value) override;

    // The frame locks and freezes the input.
    int Lock() override { return 0; }
    int Freeze(Mode mode) override;

    int SetCutSyncDetected(unsigned char value) override;
    int SetCutLockedToFrame(unsigned char value) override;
    int SetCutMinDelayCapable(unsigned char value) override;
    int SetCutNativeFormatMatch(unsigned char value) override;
    int SetFillSyncDetected(unsigned char value) override;
    int SetFillLockedToFrame(unsigned char value) override;
    int SetFillMinDelayCapable(unsigned char value) override;
    int SetFillNativeFormatMatch(unsigned char value) override;
    int SetHwFrameSyncMode(FrameSyncMode value) override;
    int SetFreezeMode(Mode value) override;

private:
    template <class IF, class T> static int Forward(IF* record, int (IF::*setter)(T), T value) {
        return record == nullptr ? SYS_MISSING_IF : (record->*setter)(value);
    }
    // Stores and reports the value for both signals; the store's answer is not passed on.
    template <class IF, class T> int Immediate(IF* record, int (IF::*setter)(T), T value, eFrameListenerEvent event);
    int SignalFlag(int (DSKInputSetStatusIF::*setter)(unsigned char), unsigned char value, bool& changed);
    void SendSignalState(int signal, unsigned char syncDetected, unsigned char nativeFormatMatch);

    DSKInputSettings* m_pSettings;
    DSKInputStatus* m_pStatus;
    // The first batch reports both signals.
    bool m_bCutChanged = true;
    bool m_bFillChanged = true;
};
