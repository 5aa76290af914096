/*
 * Runs one batch across the source buckets. The collection builds a bucket over each pair of
 * records, then passes chunk start and chunk end on in index order, and a bucket with a change
 * sends its whole source as one event.
 */
#include "live/SrcBuckets.h"

SrcBucket::SrcBucket(SrcSettings& settings, SrcStatus& status, unsigned char bucket)
    : SrcBase(&settings, &status, {bucket}, LiveRules().PostCheck(eChunkBuckets)), m_ucBucket(bucket) {}

int SrcBucket::CtrlEndChunk() {
    // An unchanged bucket ends its batch without an event.
    if (!TakeChanged())
        return SYS_OK;
    const SrcSettings& s = *m_pSettings;
    Notify(kEventSrcBucket, s.GetSrcType(), s.GetXPTInput(), s.GetMatteY(), s.GetMatteCb(), s.GetMatteCr(),
           s.GetTestPattern(), s.GetMatteSrc(), s.GetSrcBucket(), s.GetLocked());
    return SYS_OK;
}

SrcBuckets::SrcBuckets(SrcBucketsSettings& settings, SrcBucketsStatus& status) {
    for (unsigned char i = 0; i < kSrcBuckets; ++i)
        m_apBuckets[i] = std::make_unique<SrcBucket>(settings.GetBucket(i), status.GetBucket(i), i);
}

int SrcBuckets::StartChunk() {
    for (auto& bucket : m_apBuckets)
        bucket->CtrlStartChunk();
    return SYS_OK;
}

int SrcBuckets::EndChunk() {
    for (auto& bucket : m_apBuckets)
        bucket->CtrlEndChunk();
    return SYS_OK;
}
