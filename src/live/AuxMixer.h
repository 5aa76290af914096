#pragma once

#include "foundation/FrameEnums.h"
#include "live/LiveEntity.h"
#include "live/Src.h"
#include "model/AuxMixer.h"

// The live mixer of one aux output, over records it does not own. It stores and reports the mixer type (event 415),
// the transition time (416) and the frame's auto-transition state (419) at once, each as "%d %d %d %d": module type,
// card instance, output number, value. The frame runs the transition itself, so position and curve are only
// acknowledged and the commands do nothing.
class AuxMixer : public AuxMixerSetIF, public AuxMixerCmdIF, public AuxMixerSetStatusIF, public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventMixerType = 415;
    static constexpr eFrameListenerEvent kEventTransTime = 416;
    static constexpr eFrameListenerEvent kEventAutoTransInProgress = 419;

    // The owner's sources and their records are kept for the owner; the mixer itself does not use them.
    AuxMixer(AuxMixerSettings* settings, AuxMixerStatus* status, ModuleType module, int cardInstance,
             unsigned char output, Src* program, Src* preview, SrcSettings* programSettings,
             SrcSettings* previewSettings, SrcStatus* programStatus, SrcStatus* previewStatus);

    int SetMixerType(eAuxMixerType value) override {
        return StoreAndNotify(m_pSettings, &AuxMixerSetIF::SetMixerType, value, kEventMixerType);
    }
    int SetTransPos(unsigned short) override { return 0; }
    int SetTransCurve(TransCurve) override { return 0; }
    int SetTransTime(unsigned short value) override {
        return StoreAndNotify(m_pSettings, &AuxMixerSetIF::SetTransTime, value, kEventTransTime);
    }

    int AutoTrans() override { return 0; }
    int Trans(unsigned short) override { return 0; }
    int Cut() override { return 0; }

    // The frame's word is passed on whatever the record answered.
    int SetAutoTransInProgress(unsigned char value) override {
        return StoreAndNotify(m_pStatus, &AuxMixerSetStatusIF::SetAutoTransInProgress, value, kEventAutoTransInProgress,
                              LiveReport::Always);
    }

    ModuleType GetModule() const { return m_eModule; }
    int GetCardInstance() const { return m_iCardInstance; }
    unsigned char GetOutput() const { return m_ucOutput; }
    Src* GetProgram() const { return m_pProgram; }
    Src* GetPreview() const { return m_pPreview; }
    SrcSettings* GetProgramSettings() const { return m_pProgramSettings; }
    SrcSettings* GetPreviewSettings() const { return m_pPreviewSettings; }
    SrcStatus* GetProgramStatus() const { return m_pProgramStatus; }
    SrcStatus* GetPreviewStatus() const { return m_pPreviewStatus; }

private:
    ModuleType m_eModule;
    int m_iCardInstance;
    unsigned char m_ucOutput;
    AuxMixerSettings* m_pSettings;
    AuxMixerStatus* m_pStatus;
    Src* m_pProgram;
    Src* m_pPreview;
    SrcSettings* m_pProgramSettings;
    SrcSettings* m_pPreviewSettings;
    SrcStatus* m_pProgramStatus;
    SrcStatus* m_pPreviewStatus;
};
