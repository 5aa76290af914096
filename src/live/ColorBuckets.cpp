/*
 * Builds one live bucket per index over the settings and status records of that same index, and
 * passes batch edges to them in index order.
 */
#include "live/ColorBuckets.h"

ColorBuckets::ColorBuckets(ColorBucketsSettings& settings, ColorBucketsStatus& status) {
    for (unsigned char i = 0; i < kColorBuckets; ++i)
        m_apBuckets[i] = std::make_unique<ColorBucket>(settings.GetBucket(i), status.GetBucket(i), i);
}

int ColorBuckets::StartChunk() {
    for (auto& bucket : m_apBuckets)
        bucket->CtrlStartChunk();
    return SYS_OK;
}

int ColorBuckets::EndChunk() {
    for (auto& bucket : m_apBuckets)
        bucket->CtrlEndChunk();
    return SYS_OK;
}
