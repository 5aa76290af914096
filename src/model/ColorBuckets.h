/*
 * Declares an array of eleven colours as a settings record, a status record and a handler, all
 * built on shared bucket-array templates. ColorBucketsDesc tells those templates which types,
 * labels and accessors to use. Each array interface only hands out the matching interface of one
 * bucket, so a caller picks a bucket first and then works with it as a plain colour.
 */
#pragma once

#include "foundation/PanelEnums.h"
#include "model/BucketArray.h"
#include "model/CmdNumbers.h"
#include "model/Color.h"
#include "model/Entity.h"

class Command;

// The frame's eleven stored colours, referred to by number: 0 to 3 the colour backgrounds, 4 to 7 the multiviewer's,
// 8 to 10 the colours of the bus-button lamp values. Every accessor answers a number above 10 with bucket 0.
class ColorBucketsXMLIF : public XMLIF {
public:
    virtual ColorXMLIF* GetColorXMLIF(unsigned char bucket) = 0;
};

// The way to change a bucket: its setters are reached through the pointer returned here.
class ColorBucketsSetIF {
public:
    virtual ~ColorBucketsSetIF() = default;
    virtual ColorSetIF* GetColorSetIF(unsigned char bucket) = 0;
};

// The accessor is not const, although the colour interface it returns only reads.
class ColorBucketsGetIF {
public:
    virtual ~ColorBucketsGetIF() = default;
    virtual ColorGetIF* GetColorGetIF(unsigned char bucket) = 0;
};

// ColorCmdIF has no operations, but ColorHandler::ProcessCmd refuses a null one, so each bucket
// still has to supply it.
class ColorBucketsCmdIF {
public:
    virtual ~ColorBucketsCmdIF() = default;
    virtual ColorCmdIF* GetColorCmdIF(unsigned char bucket) = 0;
};

class ColorBucketsSetStatusIF {
public:
    virtual ~ColorBucketsSetStatusIF() = default;
    virtual ColorSetStatusIF* GetColorSetStatusIF(unsigned char bucket) = 0;
};

class ColorBucketsGetStatusIF {
public:
    virtual ~ColorBucketsGetStatusIF() = default;
    virtual ColorGetStatusIF* GetColorGetStatusIF(unsigned char bucket) = 0;
};

// The highest index, 10, equals COLOR_TYPE_LAST, so the two must change together for a colour type
// to name an existing bucket.
constexpr unsigned char kColorBuckets = 11;

// Any number outside the buckets addresses bucket 0.
constexpr unsigned char ColorBucketIndex(unsigned char bucket) {
    // 10 stays 10, while 11 and 255 both become 0; the type is unsigned, so no lower bound is
    // needed.
    return bucket < kColorBuckets ? bucket : 0;
}

// Declared ahead because ColorBucketsDesc names these classes, while they in turn derive from
// templates that take ColorBucketsDesc.
class ColorBucketsSettings;
class ColorBucketsStatus;
class ColorBucketsHandler;

// The array as its shared shape sees it.
struct ColorBucketsDesc {
    using XMLIF = ColorBucketsXMLIF;
    using SetIF = ColorBucketsSetIF;
    using GetIF = ColorBucketsGetIF;
    using CmdIF = ColorBucketsCmdIF;
    using SetStatusIF = ColorBucketsSetStatusIF;
    using GetStatusIF = ColorBucketsGetStatusIF;
    using SettingsRecord = ColorBucketsSettings;
    using StatusRecord = ColorBucketsStatus;
    using BucketSettings = ColorSettings;
    using BucketStatus = ColorStatus;
    using BucketHandler = ColorHandler;
    static constexpr unsigned char kCount = kColorBuckets;
    // kLabel marks the whole array, kBucketLabel a single colour within it.
    static constexpr eDataLabel kLabel = DL_ClrBkts;
    static constexpr eDataLabel kBucketLabel = DL_Color;
    // Member pointers let shared code call these accessors without knowing their names; the
    // interfaces must be complete above for that.
    static constexpr auto kXML = &ColorBucketsXMLIF::GetColorXMLIF;
    static constexpr auto kSet = &ColorBucketsSetIF::GetColorSetIF;
    static constexpr auto kGet = &ColorBucketsGetIF::GetColorGetIF;
    static constexpr auto kCmd = &ColorBucketsCmdIF::GetColorCmdIF;
    static constexpr auto kSetStatus = &ColorBucketsSetStatusIF::GetColorSetStatusIF;
    static constexpr auto kGetStatus = &ColorBucketsGetStatusIF::GetColorGetStatusIF;
    // ColorHandler::ProcessCmd lists this number too, which is why a bucket accepts the line when
    // it is passed on.
    static constexpr int kCommand = kCmdCBUCKETS;
};

// One ColorSettings object per bucket serves as XML, set and get interface at once, so a value set
// through one is what the others see. The pointers refer to the record's buckets and are not the
// caller's to delete.
class ColorBucketsSettings : public BucketArrayRecord<ColorBucketsSettings, ColorBucketsDesc, RecordKind::Settings> {
public:
    ColorBucketsSettings();

    ColorXMLIF* GetColorXMLIF(unsigned char bucket) override { return &GetBucket(bucket); }
    ColorSetIF* GetColorSetIF(unsigned char bucket) override { return &GetBucket(bucket); }
    ColorGetIF* GetColorGetIF(unsigned char bucket) override { return &GetBucket(bucket); }
};

class ColorBucketsStatus : public BucketArrayRecord<ColorBucketsStatus, ColorBucketsDesc, RecordKind::Status> {
public:
    ColorXMLIF* GetColorXMLIF(unsigned char bucket) override { return &GetBucket(bucket); }
    ColorSetStatusIF* GetColorSetStatusIF(unsigned char bucket) override { return &GetBucket(bucket); }
    ColorGetStatusIF* GetColorGetStatusIF(unsigned char bucket) override { return &GetBucket(bucket); }
};

class ColorBucketsHandler : public BucketArrayHandler<ColorBucketsHandler, ColorBucketsDesc> {
public:
    void TraceSettings() { DebugPrint(100, "ColorBucketsHandler::ProcessXMLSettings\n"); }

    int HandleCBUCKETS(Command* command, ColorBucketsCmdIF* cmd, ColorBucketsSetIF* set, ColorBucketsGetIF* get,
                       ColorBucketsXMLIF* settings, ColorBucketsSetStatusIF* setStatus,
                       ColorBucketsGetStatusIF* getStatus, ColorBucketsXMLIF* status);
    // Has to stand below HandleCBUCKETS, since the initializer sees only members already declared.
    static constexpr auto kHandleLine = &ColorBucketsHandler::HandleCBUCKETS;
};

// The colour bucket that stands for a bus button's lamp value, or -2 (COLOR_TYPE_NONE) when the lamp value has no
// colour. SYS_NULL_ARGUMENT without a place to write it.
int TranslateLEDValueToColorBucket(eLEDValue lamp, eColorType* bucket);
