#pragma once

#include "live/LiveEntity.h"
#include "live/UniversalInput.h"
#include "model/HD15Input.h"

// The live analogue connector over records it does not own, with the universal input it builds and owns. Its
// sampling values report at once; the decoder is stored silently. The save, recall and reset requests are the
// frame's to carry out.
class HD15Input : public HD15InputSetIF, public HD15InputCmdIF, public HD15InputSetStatusIF, public LiveEntity {
public:
    // Text "%d|%d|%d|%d|%s": 1, card + 1, channel + 1, connector 2, the stored name; only on a universal input card.
    static constexpr eFrameListenerEvent kEventEdidName = 17;
    // Text: selector, card + 1, channel + 1, connector 2, the new value.
    static constexpr eFrameListenerEvent kEventSampleMode = 113;
    static constexpr eFrameListenerEvent kEventSamplePhase = 114;

    HD15Input(int card, InputSel selector, unsigned char channel, HD15InputSettings& settings, HD15InputStatus& status,
              bool notify);
    HD15Input(const HD15Input&) = delete;
    HD15Input& operator=(const HD15Input&) = delete;

    int SetSamplePhase(int value) override {
        return StoreAndNotify(&m_rSettings, &HD15InputSetIF::SetSamplePhase, value, kEventSamplePhase);
    }
    int SetSampleMode(eSampleMode value) override {
        return StoreAndNotify(&m_rSettings, &HD15InputSetIF::SetSampleMode, value, kEventSampleMode);
    }
    int SetDecoderType(eDecoderType value) override { return m_rSettings.SetDecoderType(value); }
    int SetEdidName(const char* name) override;
    UniversalInputSetIF* GetUniversalInputSetIF() override { return &m_universal; }

    int Save() override { return SYS_OK; }
    int Recall() override { return SYS_OK; }
    int Reset() override { return SYS_OK; }
    int SetSampleModeCmd(eSampleMode value) override { return SetSampleMode(value); }
    UniversalInputCmdIF* GetUniversalInputCmdIF() override { return &m_universal; }

    UniversalInputSetStatusIF* GetUniversalInputSetStatusIF() override { return &m_universal; }

    // Called by the channel around every message (the set interface's StartChunk and EndChunk stay empty). Both
    // answer SYS_OK.
    int CtrlStartChunk() { return m_universal.StartChunk(); }
    int CtrlFinishChunk() { return m_universal.FinishChunk(); }

    UniversalInput& GetUniversalInput() { return m_universal; }

private:
    InputSel m_eSelector;
    HD15InputSettings& m_rSettings;
    UniversalInput m_universal;
};
