/*
 * Turns colour changes into one event per closed batch, for colours owned by a parent and for the
 * colour buckets. Setters mark a change, and the closing call takes the mark and sends the whole
 * colour, so a new Y alone still sends Cb, Cr and type. For parent-owned colours the caller kind
 * picks the post-check flag and decides whether the event goes out.
 */
#include "live/Color.h"

namespace {
// The post-check flag that a colour's change raises, by the kind of owner that built it.
tag_eChunkSignalType ColorPostCheck(eColorClassCaller caller) {
    switch (caller) {
    case COLOR_CALLER_ME1:
    case COLOR_CALLER_ME2:
    case COLOR_CALLER_HALF_ME:
        return eChunkME;
    case COLOR_CALLER_DVE:
        return eChunkDVE;
    case COLOR_CALLER_MV_LAYOUT:
    case COLOR_CALLER_MV_PIP:
    case COLOR_CALLER_MV_PIP_UMD:
    case COLOR_CALLER_MV_CARD_BORDER:
    case COLOR_CALLER_MV_CLOCK:
    case COLOR_CALLER_MV_CARD_MARKER:
        return eChunkMVR;
    default:
        return eChunkGeneral;
    }
}

// Callers whose owners show the colour; the others were built by no known owner.
bool Reports(eColorClassCaller caller) {
    // The range test relies on the enum's order: a new caller placed between the DVE and the card
    // marker would report too.
    return caller == COLOR_CALLER_ME1 || caller == COLOR_CALLER_ME2 || caller == COLOR_CALLER_HALF_ME ||
           (caller >= COLOR_CALLER_DVE && caller <= COLOR_CALLER_MV_CARD_MARKER);
}
} // namespace

Color::Color(eColorParent parent, ColorSettings* settings, ColorStatus* status, eColorClassCaller caller, int a, int b,
             int c, bool notify)
    : LiveEntity({parent, caller},
                 LiveRules().PostCheck(ColorPostCheck(caller)).Notify(notify).MissingRecord(SYS_NULL_ARGUMENT)),
      m_pSettings(settings), m_pStatus(status), m_eCaller(caller), m_iA(a), m_iB(b), m_iC(c) {}

void Color::SignalChange() {
    if (m_eCaller == COLOR_CALLER_TEST_PATTERN || !IsNotifying())
        return;
    LiveEntity::SignalChange();
}

int Color::CtrlFinishChunk() {
    // The mark is taken before the caller is checked, so an unlisted caller's change ends as a
    // trace message and is not kept for the next batch.
    if (TakeChanged()) {
        if (Reports(m_eCaller))
            Notify(kEventColor, m_pSettings->GetY(), m_pSettings->GetCb(), m_pSettings->GetCr(), m_iA, m_iB, m_iC,
                   m_pSettings->GetType());
        else
            DebugPrintf("Color::FinishChunk() 'Strange Caller'");
    }
    return SYS_OK;
}

ColorBucket::ColorBucket(ColorSettings& settings, ColorStatus& status, unsigned char bucket)
    : LiveEntity({bucket}, LiveRules().PostCheck(eChunkBuckets)), m_pSettings(&settings), m_pStatus(&status),
      m_ucBucket(bucket) {}

int ColorBucket::CtrlEndChunk() {
    if (TakeChanged())
        Notify(kEventColorBucket, m_pSettings->GetY(), m_pSettings->GetCb(), m_pSettings->GetCr(),
               m_pSettings->GetType());
    return SYS_OK;
}
