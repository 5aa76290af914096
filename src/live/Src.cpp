#include "live/Src.h"

namespace {
constexpr unsigned char kBucketCount = 75;
} // namespace

int SrcBase::SetSrcBucket(unsigned char value) {
    return Forward(&SrcSetIF::SetSrcBucket, static_cast<unsigned char>(value < kBucketCount ? value : 0));
}

Src::Src(ePanelType parentKind, eDataLabel label, unsigned char cardInstance, unsigned char output,
         unsigned char third, SrcSettings* settings, SrcStatus* status, tag_eChunkProcessType process, bool preview)
    : SrcBase(settings, status), m_eParentKind(parentKind), m_eLabel(label), m_ucCardInstance(cardInstance),
      m_ucOutput(output), m_ucThird(third), m_eProcess(process), m_bPreview(preview) {}

void Src::SignalChange() {
    MarkChanged();
    if (m_eParentKind == DVE_PANEL)
        SetPostCheck(true, eChunkDVE);
    SetPostCheck(true, m_eParentKind == MVR_PANEL ? eChunkMVR : eChunkGeneral);
}

int Src::FinishChunk() {
    if (m_eProcess == eChunkProcessSelf && AnythingSet() && m_pSettings != nullptr) {
        const SrcSettings& s = *m_pSettings;
        UpdateObserversF(kEventSource, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d", m_eParentKind, m_ucCardInstance,
                         m_ucOutput, m_eLabel, s.GetSrcType(), s.GetXPTInput(), s.GetMatteY(), s.GetMatteCb(),
                         s.GetMatteCr(), s.GetTestPattern(), s.GetMatteSrc(), m_ucThird, s.GetSrcBucket(),
                         s.GetLocked(), m_bPreview);
    }
    ClearChange();
    return 0;
}
