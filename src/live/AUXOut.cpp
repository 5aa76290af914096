/*
 * Builds the children of one aux bus over the caller's records and runs the bus through its
 * batches. The constructor wires two sources, a mixer and an output to the same card and bus.
 * Between StartChunk and FinishChunk the button setters in the class only store a value and leave
 * a mark. FinishChunk closes both sources and then turns the marks into events.
 */
#include "live/AUXOut.h"

#include "foundation/PanelTypes.h"

namespace {
// A change raises the post-check flag of the owning card's kind.
tag_eChunkSignalType AuxPostCheck(ModuleType module) {
    // A module that is neither of the two named kinds is not refused; it raises the general flag.
    switch (module) {
    case MODULE_ME:
        return eChunkME;
    case MODULE_NAC:
        return eChunkNAC;
    default:
        return eChunkGeneral;
    }
}
} // namespace

// The card instance comes before the module in this address, whereas the mixer built below puts
// the module first.
AUX::AUX(ModuleType module, unsigned char cardInstance, unsigned char bus, AUXSettings* settings, AUXStatus* status)
    : LiveEntity(EventAddress{cardInstance, module, bus}.Separated('|'), LiveRules().PostCheck(AuxPostCheck(module))),
      m_eModule(module), m_ucCardInstance(cardInstance), m_ucBus(bus), m_pSettings(settings), m_pStatus(status) {
    // Only MODULE_NAC counts as an aux-output card; every other module takes the mix/effect
    // settings here and in the output kind below.
    const bool onAuxOutputCard = module == MODULE_NAC;
    const ePanelType parentKind = onAuxOutputCard ? NAC_PANEL : AUX_PANEL;

    // Either record may be null; its children are then built with null records too.
    SrcSettings* programSettings = settings != nullptr ? settings->GetAuxSrcSettings() : nullptr;
    SrcSettings* previewSettings = settings != nullptr ? settings->GetPvwSrcSettings() : nullptr;
    SrcStatus* programStatus = status != nullptr ? status->GetAuxSrcStatus() : nullptr;
    SrcStatus* previewStatus = status != nullptr ? status->GetPvwSrcStatus() : nullptr;

    // The sources report their own changes once per batch.
    m_pAuxSrc = std::make_unique<Src>(parentKind, DL_AuxSource, cardInstance, bus, 0, programSettings, programStatus,
                                      eChunkProcessSelf, false);
    m_pPvwSrc = std::make_unique<Src>(parentKind, DL_PvwSrc, cardInstance, bus, 0, previewSettings, previewStatus,
                                      eChunkProcessSelf, true);
    // The mixer keeps raw pointers to both sources, so they must exist first. The class declares
    // it after them, which also makes it go before them on destruction.
    m_pAuxMixer = std::make_unique<AuxMixer>(settings != nullptr ? settings->GetAuxMixerSettings() : nullptr,
                                             status != nullptr ? status->GetAuxMixerStatus() : nullptr, module,
                                             cardInstance, bus, m_pAuxSrc.get(), m_pPvwSrc.get(), programSettings,
                                             previewSettings, programStatus, previewStatus);
    // The mix/effect card's six buses are output kinds 3 to 8.
    const auto outputKind =
        static_cast<eOutputSelParent>(onAuxOutputCard ? OUTPUT_SEL_AUX_OUT_CARD : OUTPUT_SEL_AUX1 + bus);
    // On the mix/effect card, bus 0 gets kind 3 and bus 5 gets kind 8. On an aux-output card the
    // kind is the same for every bus, so card instance and bus tell the outputs apart.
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

// Sources close first, so their reports go ahead of the button events.
int AUX::FinishChunk() {
    m_pAuxSrc->FinishChunk();
    m_pPvwSrc->FinishChunk();
    // The button is read from the record now, not when it was set: storing 3 and then 7 in one
    // batch gives one event carrying 7.
    if (TakeMark(m_bPreviewChanged))
        Notify(kEventPreviewButton, m_pSettings->GetPVWLastBtn());
    if (TakeMark(m_bProgramChanged))
        Notify(kEventProgramButton, m_pSettings->GetPGMLastBtn());
    return 0;
}
