#include "live/AUXOut.h"

#include "foundation/PanelTypes.h"

AUX::AUX(ModuleType module, unsigned char cardInstance, unsigned char bus, AUXSettings* settings, AUXStatus* status)
    : m_eModule(module), m_ucCardInstance(cardInstance), m_ucBus(bus), m_pSettings(settings), m_pStatus(status) {
    const bool onAuxOutputCard = module == MODULE_NAC;
    const ePanelType parentKind = onAuxOutputCard ? NAC_PANEL : AUX_PANEL;

    SrcSettings* programSettings = settings != nullptr ? settings->GetAuxSrcSettings() : nullptr;
    SrcSettings* previewSettings = settings != nullptr ? settings->GetPvwSrcSettings() : nullptr;
    SrcStatus* programStatus = status != nullptr ? status->GetAuxSrcStatus() : nullptr;
    SrcStatus* previewStatus = status != nullptr ? status->GetPvwSrcStatus() : nullptr;

    // The sources report their own changes once per batch.
    m_pAuxSrc = std::make_unique<Src>(parentKind, DL_AuxSource, cardInstance, bus, 0, programSettings, programStatus,
                                      eChunkProcessSelf, false);
    m_pPvwSrc = std::make_unique<Src>(parentKind, DL_PvwSrc, cardInstance, bus, 0, previewSettings, previewStatus,
                                      eChunkProcessSelf, true);
    m_pAuxMixer = std::make_unique<AuxMixer>(settings != nullptr ? settings->GetAuxMixerSettings() : nullptr,
                                             status != nullptr ? status->GetAuxMixerStatus() : nullptr, module,
                                             cardInstance, bus, m_pAuxSrc.get(), m_pPvwSrc.get(), programSettings,
                                             previewSettings, programStatus, previewStatus);
    // The mix/effect card's six buses are output kinds 3 to 8.
    const auto outputKind =
        static_cast<eOutputSelParent>(onAuxOutputCard ? OUTPUT_SEL_AUX_OUT_CARD : OUTPUT_SEL_AUX1 + bus);
    m_pOutput = std::make_unique<Output>(settings != nullptr ? settings->GetOutputSettings() : nullptr,
                                         m_pStatus != nullptr ? m_pStatus->GetOutputStatus() : nullptr, outputKind,
                                         parentKind, cardInstance, bus);
}

AUX::~AUX() = default;

int AUX::StartChunk() {
    m_pAuxSrc->StartChunk();
    m_pPvwSrc->StartChunk();
    return 0;
}

int AUX::FinishChunk() {
    m_pAuxSrc->FinishChunk();
    m_pPvwSrc->FinishChunk();
    if (m_bPreviewChanged) {
        m_bPreviewChanged = false;
        SendButton(kEventPreviewButton, m_pSettings->GetPVWLastBtn());
    }
    if (m_bProgramChanged) {
        m_bProgramChanged = false;
        SendButton(kEventProgramButton, m_pSettings->GetPGMLastBtn());
    }
    return 0;
}

void AUX::SignalChange() {
    switch (m_eModule) {
    case MODULE_ME:
        SetPostCheck(true, eChunkME);
        break;
    case MODULE_NAC:
        SetPostCheck(true, eChunkNAC);
        break;
    default:
        SetPostCheck(true, eChunkGeneral);
        break;
    }
}

int AUX::SetPVWLastBtn(int value) {
    return StoreButton(&AUXSetIF::SetPVWLastBtn, value, m_bPreviewChanged);
}

int AUX::SetPGMLastBtn(int value) {
    return StoreButton(&AUXSetIF::SetPGMLastBtn, value, m_bProgramChanged);
}

int AUX::StoreButton(int (AUXSetIF::*setter)(int), int value, bool& changed) {
    if (m_pSettings == nullptr)
        return SYS_MISSING_IF;
    const int result = (static_cast<AUXSetIF*>(m_pSettings)->*setter)(value);
    if (result == SYS_OK) {
        SignalChange();
        changed = true;
    }
    return result;
}

void AUX::SendButton(eFrameListenerEvent event, int button) {
    UpdateObserversF(event, "%d|%d|%d|%d", m_ucCardInstance, static_cast<int>(m_eModule), m_ucBus, button);
}
