#pragma once

#include "live/ColorBuckets.h"
#include "live/SrcBuckets.h"
#include "model/Buckets.h"

// The live "Bkts" section: the colour buckets and the source buckets. The frame root brackets every message with
// StartChunk and EndChunk, so each changed bucket reports once per message, colour buckets first.
class Buckets : public BucketsSetIF, public BucketsCmdIF, public BucketsSetStatusIF, public Debug {
public:
    // Neither record is owned; both outlive the buckets.
    Buckets(BucketsSettings& settings, BucketsStatus& status);

    ColorBucketsSetIF* GetColorBucketsSetIF() override { return &m_color; }
    SrcBucketsSetIF* GetSrcBucketsSetIF() override { return &m_src; }
    ColorBucketsCmdIF* GetColorBucketsCmdIF() override { return &m_color; }
    SrcBucketsCmdIF* GetSrcBucketsCmdIF() override { return &m_src; }
    ColorBucketsSetStatusIF* GetColorBucketsSetStatusIF() override { return &m_color; }
    SrcBucketsSetStatusIF* GetSrcBucketsSetStatusIF() override { return &m_src; }

    // Where observers find the individual buckets.
    ColorBuckets& GetColorBuckets() { return m_color; }
    SrcBuckets& GetSrcBuckets() { return m_src; }

    int StartChunk();
    int EndChunk();

    // The buckets keep their own trace settings.
    void DebugMode(unsigned short, std::string, bool) {}

private:
    ColorBuckets m_color;
    SrcBuckets m_src;
};
