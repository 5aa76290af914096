#pragma once

#include "model/Entity.h"
#include "model/Src.h"

class Command;

// The frame's 75 stored source selections, one per output side: every output's source of type 3 refers to its
// bucket, so the selection itself is made, stored and reported here. Every accessor answers a number of 75 or more
// with bucket 0.
class SrcBucketsXMLIF : public XMLIF {
public:
    virtual SrcXMLIF* GetSrcXMLIF(unsigned char bucket) = 0;
};

class SrcBucketsSetIF {
public:
    virtual ~SrcBucketsSetIF() = default;
    virtual SrcSetIF* GetSrcSetIF(unsigned char bucket) = 0;
};

class SrcBucketsGetIF {
public:
    virtual ~SrcBucketsGetIF() = default;
    virtual SrcGetIF* GetSrcGetIF(unsigned char bucket) = 0;
};

class SrcBucketsCmdIF {
public:
    virtual ~SrcBucketsCmdIF() = default;
    virtual SrcCmdIF* GetSrcCmdIF(unsigned char bucket) = 0;
};

class SrcBucketsSetStatusIF {
public:
    virtual ~SrcBucketsSetStatusIF() = default;
    virtual SrcSetStatusIF* GetSrcSetStatusIF(unsigned char bucket) = 0;
};

class SrcBucketsGetStatusIF {
public:
    virtual ~SrcBucketsGetStatusIF() = default;
    virtual SrcGetStatusIF* GetSrcGetStatusIF(unsigned char bucket) = 0;
};

constexpr unsigned char kSrcBuckets = 75;

// Any number outside the buckets addresses bucket 0.
constexpr unsigned char SrcBucketIndex(unsigned char bucket) {
    return bucket < kSrcBuckets ? bucket : 0;
}

// Buckets 0 to 35 are the program side of the aux and output-card outputs, 39 to 74 their preview side.
bool IsAuxProgramBucket(unsigned char bucket);
bool IsAuxPreviewBucket(unsigned char bucket);

class SrcBucketsSettings
    : public EntityRecord<SrcBucketsSettings, SrcBucketsXMLIF, SrcBucketsSetIF, SrcBucketsGetIF, RecordKind::Settings> {
public:
    SrcBucketsSettings();

    SrcXMLIF* GetSrcXMLIF(unsigned char bucket) override { return &GetBucket(bucket); }
    SrcSetIF* GetSrcSetIF(unsigned char bucket) override { return &GetBucket(bucket); }
    SrcGetIF* GetSrcGetIF(unsigned char bucket) override { return &GetBucket(bucket); }

    // The live buckets are built over these records.
    SrcSettings& GetBucket(unsigned char bucket) { return m_buckets[SrcBucketIndex(bucket)]; }

    template <class V> static void ForEachChild(V&& v) {
        v(Children(&SrcBucketsSettings::m_buckets, &SrcBucketsSetIF::GetSrcSetIF, &SrcBucketsGetIF::GetSrcGetIF,
                   "COL"));
    }

private:
    SrcSettings m_buckets[kSrcBuckets];
};

class SrcBucketsStatus : public EntityRecord<SrcBucketsStatus, SrcBucketsXMLIF, SrcBucketsSetStatusIF,
                                             SrcBucketsGetStatusIF, RecordKind::Status> {
public:
    SrcBucketsStatus();

    SrcXMLIF* GetSrcXMLIF(unsigned char bucket) override { return &GetBucket(bucket); }
    SrcSetStatusIF* GetSrcSetStatusIF(unsigned char bucket) override { return &GetBucket(bucket); }
    SrcGetStatusIF* GetSrcGetStatusIF(unsigned char bucket) override { return &GetBucket(bucket); }

    SrcStatus& GetBucket(unsigned char bucket) { return m_buckets[SrcBucketIndex(bucket)]; }

    template <class V> static void ForEachChild(V&& v) {
        v(Children(&SrcBucketsStatus::m_buckets, &SrcBucketsSetStatusIF::GetSrcSetStatusIF,
                   &SrcBucketsGetStatusIF::GetSrcGetStatusIF, "COL"));
    }

private:
    SrcStatus m_buckets[kSrcBuckets];
};

class SrcBucketsHandler : public EntityHandler<SrcBucketsHandler, SrcBucketsSettings, SrcBucketsStatus, SrcBucketsXMLIF,
                                               SrcBucketsSetIF, SrcBucketsSetStatusIF, SrcBucketsCmdIF> {
public:
    SrcBucketsHandler();

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandlers(&SrcBucketsHandler::m_buckets, &SrcBucketsSetIF::GetSrcSetIF,
                        &SrcBucketsSetStatusIF::GetSrcSetStatusIF, &SrcBucketsXMLIF::GetSrcXMLIF,
                        &SrcBucketsCmdIF::GetSrcCmdIF, "CBS:"));
    }
    void TraceSettings() { DebugPrint(100, "SrcBucketsHandler::ProcessXMLSettings\n"); }

    int ProcessCmd(Command* command, SrcBucketsCmdIF* cmd, SrcBucketsSetIF* set, SrcBucketsGetIF* get,
                   SrcBucketsXMLIF* settings, SrcBucketsSetStatusIF* setStatus, SrcBucketsGetStatusIF* getStatus,
                   SrcBucketsXMLIF* status);
    int HandleSRCBUCKETS(Command* command, SrcBucketsCmdIF* cmd, SrcBucketsSetIF* set, SrcBucketsGetIF* get,
                         SrcBucketsXMLIF* settings, SrcBucketsSetStatusIF* setStatus, SrcBucketsGetStatusIF* getStatus,
                         SrcBucketsXMLIF* status);

private:
    SrcHandler m_buckets[kSrcBuckets];
};
