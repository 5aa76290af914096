/*
 * Holds the 75 source selections as one array and gives access to each through the interfaces of
 * Src.h. SrcBucketsDesc gathers the types, labels and accessor pointers by which the shared
 * BucketArray templates work with this array. The settings and status records answer each accessor
 * with the same stored bucket seen through a different interface. On the console the handler
 * passes a line that names a bucket to that bucket's own SrcHandler and itself answers only
 * queries for the whole array.
 */
#pragma once

#include "model/BucketArray.h"
#include "model/CmdNumbers.h"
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

// Also the upper bound of the console's bucket option and of the preview range; Src.cpp repeats
// the number as kBucketCount.
constexpr unsigned char kSrcBuckets = 75;

// Any number outside the buckets addresses bucket 0.
constexpr unsigned char SrcBucketIndex(unsigned char bucket) {
    // 74 stays 74, while 75 and 255 both become 0, so an index from here is always within the
    // array.
    return bucket < kSrcBuckets ? bucket : 0;
}

// Buckets 0 to 35 are the program side of the aux and output-card outputs, 39 to 74 their preview side.
bool IsAuxProgramBucket(unsigned char bucket);
// The bank buckets 36 to 38 belong to neither side, so a false answer here does not mean program.
bool IsAuxPreviewBucket(unsigned char bucket);

// Declared ahead because SrcBucketsDesc names these classes, while each of them needs the finished
// SrcBucketsDesc for its base.
class SrcBucketsSettings;
class SrcBucketsStatus;
class SrcBucketsHandler;

// The array as its shared shape sees it.
struct SrcBucketsDesc {
    using XMLIF = SrcBucketsXMLIF;
    using SetIF = SrcBucketsSetIF;
    using GetIF = SrcBucketsGetIF;
    using CmdIF = SrcBucketsCmdIF;
    using SetStatusIF = SrcBucketsSetStatusIF;
    using GetStatusIF = SrcBucketsGetStatusIF;
    using SettingsRecord = SrcBucketsSettings;
    using StatusRecord = SrcBucketsStatus;
    using BucketSettings = SrcSettings;
    using BucketStatus = SrcStatus;
    using BucketHandler = SrcHandler;
    static constexpr unsigned char kCount = kSrcBuckets;
    // The array has its own label; each bucket inside it keeps DL_Src, the label of a source
    // standing alone.
    static constexpr eDataLabel kLabel = DL_SrcBkt;
    static constexpr eDataLabel kBucketLabel = DL_Src;
    // Pointers to the virtual accessors, so shared code can ask any implementer of these
    // interfaces for a bucket, not just the records below.
    static constexpr auto kXML = &SrcBucketsXMLIF::GetSrcXMLIF;
    static constexpr auto kSet = &SrcBucketsSetIF::GetSrcSetIF;
    static constexpr auto kGet = &SrcBucketsGetIF::GetSrcGetIF;
    static constexpr auto kCmd = &SrcBucketsCmdIF::GetSrcCmdIF;
    static constexpr auto kSetStatus = &SrcBucketsSetStatusIF::GetSrcSetStatusIF;
    static constexpr auto kGetStatus = &SrcBucketsGetStatusIF::GetSrcGetStatusIF;
    static constexpr int kCommand = kCmdSRCBUCKETS;
};

class SrcBucketsSettings : public BucketArrayRecord<SrcBucketsSettings, SrcBucketsDesc, RecordKind::Settings> {
public:
    // Puts buckets 36, 37 and 38 on crosspoint inputs 17, 61 and 41 and then clears their set
    // marks; the others keep the defaults of SrcSettings.
    SrcBucketsSettings();

    // The pointer leads to the stored bucket, not to a copy, and remains the record's property: a
    // change made through it changes the array.
    SrcXMLIF* GetSrcXMLIF(unsigned char bucket) override { return &GetBucket(bucket); }
    SrcSetIF* GetSrcSetIF(unsigned char bucket) override { return &GetBucket(bucket); }
    SrcGetIF* GetSrcGetIF(unsigned char bucket) override { return &GetBucket(bucket); }
};

class SrcBucketsStatus : public BucketArrayRecord<SrcBucketsStatus, SrcBucketsDesc, RecordKind::Status> {
public:
    SrcXMLIF* GetSrcXMLIF(unsigned char bucket) override { return &GetBucket(bucket); }
    SrcSetStatusIF* GetSrcSetStatusIF(unsigned char bucket) override { return &GetBucket(bucket); }
    SrcGetStatusIF* GetSrcGetStatusIF(unsigned char bucket) override { return &GetBucket(bucket); }
};

class SrcBucketsHandler : public BucketArrayHandler<SrcBucketsHandler, SrcBucketsDesc> {
public:
    void TraceSettings() { DebugPrint(100, "SrcBucketsHandler::ProcessXMLSettings\n"); }

    int HandleSRCBUCKETS(Command* command, SrcBucketsCmdIF* cmd, SrcBucketsSetIF* set, SrcBucketsGetIF* get,
                         SrcBucketsXMLIF* settings, SrcBucketsSetStatusIF* setStatus, SrcBucketsGetStatusIF* getStatus,
                         SrcBucketsXMLIF* status);
    // Has to stand below the declaration it names, because a static member's initializer sees only
    // what the class has declared so far.
    static constexpr auto kHandleLine = &SrcBucketsHandler::HandleSRCBUCKETS;
};
