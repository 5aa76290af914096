#pragma once

#include "foundation/FrameEnums.h"
#include "live/LiveEntity.h"
#include "live/VideoColor.h"
#include "model/Input.h"

#include <memory>

// The kind of card an input sits on: it chooses the kind its events report and how its signal state is summed up.
enum InputSel : int {
    INPUT_SEL_NATIVE = 0,
    INPUT_SEL_UNIVERSAL = 1,
};

// The live generic input over records it does not own. Its mode setters report at once; the signal values of one
// message are summed up in one event when the handler closes the status batch. Strobe, lock and freeze are the
// frame's business: those calls are accepted and change nothing here.
class Input : public InputSetIF, public LiveEntity, public InputCmdIF, public InputSetStatusIF {
public:
    // Text: kind (1 native, 2 universal), card + 1, index + 1, connector, then the value.
    static constexpr eFrameListenerEvent kEventFreezeMode = 100;
    static constexpr eFrameListenerEvent kEventErrorReportingMode = 102;
    static constexpr eFrameListenerEvent kEventFrameSyncMode = 103;
    static constexpr eFrameListenerEvent kEventHwFrameSyncMode = 104;
    // The same four numbers and the signal state: 0 no sync; a native input 1 with sync in another format and 2 in
    // the native one, a universal input 2 with sync.
    static constexpr eFrameListenerEvent kEventSignalState = 107;

    // Neither record is owned and either may be null; without a record a value counts as taken. An input without
    // notify stores alike but reports nothing. Only the native and universal kinds get a colour corrector.
    Input(int card, InputSel selector, unsigned char index, tag_eConnectorType connector, InputSettings* settings,
          InputStatus* status, bool notify);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    int SetStrobeMode(Mode) override { return SYS_OK; }
    int SetStrobeInterval(unsigned short) override { return SYS_OK; }
    int SetFrameSyncMode(FrameSyncMode value) override {
        return StoreAndNotify(m_pSettings, &InputSetIF::SetFrameSyncMode, value, kEventFrameSyncMode);
    }
    int SetErrorReportingMode(Mode value) override {
        return StoreAndNotify(m_pSettings, &InputSetIF::SetErrorReportingMode, value, kEventErrorReportingMode);
    }
    VideoColorSetIF* GetVideoColorSetIF() override { return m_pVideoColor.get(); }

    int Lock() override { return SYS_OK; }
    int Freeze(Mode) override { return SYS_OK; }
    VideoColorCmdIF* GetVideoColorCmdIF() override { return m_pVideoColor.get(); }

    int StartChunk() override { return SYS_OK; }
    int EndChunk() override;
    int SetSyncDetected(unsigned char value) override;
    int SetLockedToFrame(unsigned char value) override;
    int SetMinDelayCapable(unsigned char value) override;
    int SetNativeFormatMatch(unsigned char value) override;
    int SetHwFrameSyncMode(FrameSyncMode value) override {
        return StoreAndNotify(m_pStatus, &InputSetStatusIF::SetHwFrameSyncMode, value, kEventHwFrameSyncMode);
    }
    int SetFreezeMode(Mode value) override;
    VideoColorSetStatusIF* GetVideoColorSetStatusIF() override { return m_pVideoColor.get(); }

    // The live colour corrector, for the observers that follow it; null for other kinds.
    VideoColor* GetVideoColor() { return m_pVideoColor.get(); }
    // What the frame last reported; the lock, delay and freeze reports are held here only.
    unsigned char GetLockedToFrame() const { return m_ucLockedToFrame; }
    unsigned char GetMinDelayCapable() const { return m_ucMinDelayCapable; }
    Mode GetFreezeMode() const { return m_eFreezeMode; }

private:
    int SignalState() const;

    InputSel m_eSelector;
    unsigned char m_ucSyncDetected = 0;
    unsigned char m_ucLockedToFrame = 0;
    unsigned char m_ucMinDelayCapable = 0;
    unsigned char m_ucNativeFormatMatch = 0;
    Mode m_eFreezeMode = MODE_OFF;
    InputSettings* m_pSettings;
    InputStatus* m_pStatus;
    std::unique_ptr<VideoColor> m_pVideoColor;
};
