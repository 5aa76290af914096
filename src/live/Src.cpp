/*
 * Keeps source buckets in range and closes a source's batch, sending one event with the source's
 * values if it reports for itself and a setter was called.
 */
#include "live/Src.h"

namespace {
constexpr unsigned char kBucketCount = 75;
} // namespace

// Bucket 74 is stored as it is; 75 and above become 0.
int SrcBase::SetSrcBucket(unsigned char value) {
    return StoreAndMark(m_pSettings, &SrcSetIF::SetSrcBucket,
                        static_cast<unsigned char>(value < kBucketCount ? value : 0), LiveReport::Always);
}

Src::Src(ePanelType parentKind, eDataLabel label, unsigned char cardInstance, unsigned char output, unsigned char third,
         SrcSettings* settings, SrcStatus* status, tag_eChunkProcessType process, bool preview)
    : SrcBase(settings, status, {parentKind, cardInstance, output, label},
              LiveRules().PostCheck(parentKind == MVR_PANEL ? eChunkMVR : eChunkGeneral)),
      m_eParentKind(parentKind), m_ucThird(third), m_eProcess(process), m_bPreview(preview) {}

void Src::SignalChange() {
    if (m_eParentKind == DVE_PANEL)
        SetPostCheck(true, eChunkDVE);
    LiveEntity::SignalChange();
}

int Src::FinishChunk() {
    if (m_eProcess == eChunkProcessSelf && AnythingSet() && m_pSettings != nullptr) {
        const SrcSettings& s = *m_pSettings;
        Notify(kEventSource, s.GetSrcType(), s.GetXPTInput(), s.GetMatteY(), s.GetMatteCb(), s.GetMatteCr(),
               s.GetTestPattern(), s.GetMatteSrc(), m_ucThird, s.GetSrcBucket(), s.GetLocked(), m_bPreview);
    }
    // Also runs when the owner reports, so an owner must read AnythingSet before calling this.
    ClearChanged();
    return 0;
}
