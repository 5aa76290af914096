/*
 * Passes each batch bracket on to the colour buckets and then the source buckets, folding their
 * two results into one.
 */
#include "live/Buckets.h"

Buckets::Buckets(BucketsSettings& settings, BucketsStatus& status)
    : m_color(settings.GetColorBuckets(), status.GetColorBuckets()),
      m_src(settings.GetSrcBuckets(), status.GetSrcBuckets()) {}

// The source buckets are opened whatever the colour buckets answered, so both sections always
// enter the batch together.
int Buckets::StartChunk() {
    int result = SYS_OK;
    entity_detail::Keep(result, m_color.StartChunk());
    entity_detail::Keep(result, m_src.StartChunk());
    return result;
}

int Buckets::EndChunk() {
    int result = SYS_OK;
    entity_detail::Keep(result, m_color.EndChunk());
    entity_detail::Keep(result, m_src.EndChunk());
    return result;
}
