#pragma once

#include "foundation/FrameEnums.h"
#include "live/AuxMixer.h"
#include "live/LiveEntity.h"
#include "live/Output.h"
#include "live/Src.h"
#include "model/AUX.h"

#include <memory>

// The live aux bus over records it does not own. It builds and owns its two sources, its output and its mixer. The
// buttons last chosen are reported when the batch closes: event 417 for preview, then 418 for program, each
// "%d|%d|%d|%d": card instance, module type, bus number, button. A button change raises the post-check flag of the
// owning card's kind.
class AUX : public AUXSetIF, public LiveEntity, public AUXCmdIF, public AUXSetStatusIF {
public:
    static constexpr eFrameListenerEvent kEventPreviewButton = 417;
    static constexpr eFrameListenerEvent kEventProgramButton = 418;

    // module: 0 on the mix/effect card, 4 on an aux-output card; cardInstance: the card's number among its kind.
    AUX(ModuleType module, unsigned char cardInstance, unsigned char bus, AUXSettings* settings, AUXStatus* status);
    ~AUX() override;
    AUX(const AUX&) = delete;
    AUX& operator=(const AUX&) = delete;

    // The program source's batch, then the preview source's; FinishChunk then reports the buttons.
    int StartChunk();
    int FinishChunk();

    ModuleType GetModule() const { return m_eModule; }
    unsigned char GetCardInstance() const { return m_ucCardInstance; }
    unsigned char GetBus() const { return m_ucBus; }

    // The live children, for the observers that follow them.
    Src* GetAuxSrc() { return m_pAuxSrc.get(); }
    Src* GetPvwSrc() { return m_pPvwSrc.get(); }
    Output* GetOutput() { return m_pOutput.get(); }
    AuxMixer* GetAuxMixer() { return m_pAuxMixer.get(); }

    int SetPVWLastBtn(int value) override {
        return StoreAndMark(m_pSettings, &AUXSetIF::SetPVWLastBtn, value, m_bPreviewChanged);
    }
    int SetPGMLastBtn(int value) override {
        return StoreAndMark(m_pSettings, &AUXSetIF::SetPGMLastBtn, value, m_bProgramChanged);
    }
    SrcSetIF* GetAuxSrcSetIF() override { return m_pAuxSrc.get(); }
    SrcSetIF* GetPvwSrcSetIF() override { return m_pPvwSrc.get(); }
    OutputSetIF* GetOutputSetIF() override { return m_pOutput.get(); }
    AuxMixerSetIF* GetAuxMixerSetIF() override { return m_pAuxMixer.get(); }

    SrcCmdIF* GetAuxSrcCmdIF() override { return m_pAuxSrc.get(); }
    SrcCmdIF* GetPvwSrcCmdIF() override { return m_pPvwSrc.get(); }
    OutputCmdIF* GetOutputCmdIF() override { return m_pOutput.get(); }
    AuxMixerCmdIF* GetAuxMixerCmdIF() override { return m_pAuxMixer.get(); }

    SrcSetStatusIF* GetAuxSrcSetStatusIF() override { return m_pAuxSrc.get(); }
    SrcSetStatusIF* GetPvwSrcSetStatusIF() override { return m_pPvwSrc.get(); }
    OutputSetStatusIF* GetOutputSetStatusIF() override { return m_pOutput.get(); }
    AuxMixerSetStatusIF* GetAuxMixerSetStatusIF() override { return m_pAuxMixer.get(); }

private:
    ModuleType m_eModule;
    unsigned char m_ucCardInstance;
    unsigned char m_ucBus;
    AUXSettings* m_pSettings;
    AUXStatus* m_pStatus;
    bool m_bPreviewChanged = false;
    bool m_bProgramChanged = false;

    std::unique_ptr<Src> m_pAuxSrc;
    std::unique_ptr<Src> m_pPvwSrc;
    std::unique_ptr<Output> m_pOutput;
    std::unique_ptr<AuxMixer> m_pAuxMixer;
};
