#pragma once

#include "live/Crop.h"
#include "live/Input.h"
#include "live/LiveEntity.h"
#include "model/NativeInput.h"

#include <memory>

// The live native input over records it does not own: it reports its freeze type at once and owns the live
// generic input and crop, which report for themselves. Save, recall and reset are carried out by the frame.
class NativeInput : public NativeInputSetIF, public NativeInputCmdIF, public NativeInputSetStatusIF, public LiveEntity {
public:
    // Text: 1, card + 1, index + 1, 1, the freeze type.
    static constexpr eFrameListenerEvent kEventFreezeType = 101;

    // Either record may be null; without a settings record the freeze type counts as taken. The card builds its saved
    // copies without notify: they store and never report.
    NativeInput(int card, unsigned char index, NativeInputSettings* settings, NativeInputStatus* status, bool notify);
    NativeInput(const NativeInput&) = delete;
    NativeInput& operator=(const NativeInput&) = delete;

    int SetFreezeType(eFreezeType value) override {
        return StoreAndNotify(m_pSettings, &NativeInputSetIF::SetFreezeType, value, kEventFreezeType);
    }
    InputSetIF* GetInputSetIF() override { return &m_input; }
    CropSetIF* GetCropSetIF() override { return &m_crop; }

    int Save() override { return SYS_OK; }
    int Recall() override { return SYS_OK; }
    int Reset() override { return SYS_OK; }
    InputCmdIF* GetInputCmdIF() override { return &m_input; }
    CropCmdIF* GetCropCmdIF() override { return &m_crop; }

    InputSetStatusIF* GetInputSetStatusIF() override { return &m_input; }
    CropSetStatusIF* GetCropSetStatusIF() override { return &m_crop; }

    // The live children, for the observers that follow them.
    Input* GetInput() { return &m_input; }
    Crop* GetCrop() { return &m_crop; }

    // Called by the card around its batch; the crop reports at the finish. Both answer SYS_OK.
    int StartChunk() { return m_crop.StartChunk(); }
    int FinishChunk() { return m_crop.FinishChunk(); }

private:
    NativeInputSettings* m_pSettings;
    [[maybe_unused]] NativeInputStatus* m_pStatus;
    Input m_input;
    Crop m_crop;
};
