#pragma once

#include "live/Src.h"
#include "model/SrcBuckets.h"

#include <array>
#include <memory>

// One live source bucket: stores through its bucket's settings record and reports a changed batch as event 61 when
// the bucket collection closes the batch.
class SrcBucket : public SrcBase {
public:
    static constexpr eFrameListenerEvent kEventSrcBucket = 61;

    // Neither record is owned.
    SrcBucket(SrcSettings& settings, SrcStatus& status, unsigned char bucket);

    int CtrlStartChunk() { return 0; }
    int CtrlEndChunk();
    // The same as CtrlEndChunk.
    int FinishChunk() override { return CtrlEndChunk(); }

    unsigned char GetBucket() const { return m_ucBucket; }

private:
    unsigned char m_ucBucket;
};

// The 75 live source buckets over the source-bucket records; no observer subject of its own, each bucket is one.
class SrcBuckets : public SrcBucketsSetIF, public SrcBucketsCmdIF, public SrcBucketsSetStatusIF, public Debug {
public:
    // Neither record is owned; both outlive the buckets.
    SrcBuckets(SrcBucketsSettings& settings, SrcBucketsStatus& status);

    SrcSetIF* GetSrcSetIF(unsigned char bucket) override { return &GetSrcBucket(bucket); }
    SrcCmdIF* GetSrcCmdIF(unsigned char bucket) override { return &GetSrcBucket(bucket); }
    SrcSetStatusIF* GetSrcSetStatusIF(unsigned char bucket) override { return &GetSrcBucket(bucket); }

    // The subject that observers of one bucket register with; a number of 75 or more gives bucket 0.
    SrcBucket& GetSrcBucket(unsigned char bucket) { return *m_apBuckets[SrcBucketIndex(bucket)]; }

    int StartChunk();
    // Every bucket changed in the batch reports, in bucket order.
    int EndChunk();

private:
    std::array<std::unique_ptr<SrcBucket>, kSrcBuckets> m_apBuckets;
};
