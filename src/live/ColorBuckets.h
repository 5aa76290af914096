#pragma once

#include "live/Color.h"
#include "model/ColorBuckets.h"

#include <array>
#include <memory>

// The eleven live colour buckets over the colour-bucket records; no observer subject of its own, each bucket is one.
class ColorBuckets : public ColorBucketsSetIF, public ColorBucketsCmdIF, public ColorBucketsSetStatusIF, public Debug {
public:
    // Neither record is owned; both outlive the buckets.
    ColorBuckets(ColorBucketsSettings& settings, ColorBucketsStatus& status);

    ColorSetIF* GetColorSetIF(unsigned char bucket) override { return &GetColorBucket(bucket); }
    ColorCmdIF* GetColorCmdIF(unsigned char bucket) override { return &GetColorBucket(bucket); }
    ColorSetStatusIF* GetColorSetStatusIF(unsigned char bucket) override { return &GetColorBucket(bucket); }

    // The subject that observers of one bucket register with; a number above 10 gives bucket 0.
    ColorBucket& GetColorBucket(unsigned char bucket) { return *m_apBuckets[ColorBucketIndex(bucket)]; }

    int StartChunk();
    // Every bucket changed in the batch reports, in bucket order.
    int EndChunk();

    // The buckets keep their own trace settings.
    void DebugMode(unsigned short, std::string, bool) {}

private:
    std::array<std::unique_ptr<ColorBucket>, kColorBuckets> m_apBuckets;
};
