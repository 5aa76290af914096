#pragma once

#include "foundation/PanelEnums.h"
#include "model/Color.h"
#include "model/Entity.h"

class Command;

// The frame's eleven stored colours, referred to by number: 0 to 3 the colour backgrounds, 4 to 7 the multiviewer's,
// 8 to 10 the colours of the bus-button lamp values. Every accessor answers a number above 10 with bucket 0.
class ColorBucketsXMLIF : public XMLIF {
public:
    virtual ColorXMLIF* GetColorXMLIF(unsigned char bucket) = 0;
};

class ColorBucketsSetIF {
public:
    virtual ~ColorBucketsSetIF() = default;
    virtual ColorSetIF* GetColorSetIF(unsigned char bucket) = 0;
};

class ColorBucketsGetIF {
public:
    virtual ~ColorBucketsGetIF() = default;
    virtual ColorGetIF* GetColorGetIF(unsigned char bucket) = 0;
};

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

constexpr unsigned char kColorBuckets = 11;

// Any number outside the buckets addresses bucket 0.
constexpr unsigned char ColorBucketIndex(unsigned char bucket) {
    return bucket < kColorBuckets ? bucket : 0;
}

class ColorBucketsSettings : public EntityRecord<ColorBucketsSettings, ColorBucketsXMLIF, ColorBucketsSetIF,
                                                 ColorBucketsGetIF, RecordKind::Settings> {
public:
    ColorBucketsSettings();

    ColorXMLIF* GetColorXMLIF(unsigned char bucket) override { return &GetBucket(bucket); }
    ColorSetIF* GetColorSetIF(unsigned char bucket) override { return &GetBucket(bucket); }
    ColorGetIF* GetColorGetIF(unsigned char bucket) override { return &GetBucket(bucket); }

    // The live buckets are built over these records.
    ColorSettings& GetBucket(unsigned char bucket) { return m_buckets[ColorBucketIndex(bucket)]; }

    template <class V> static void ForEachChild(V&& v) {
        v(Children(&ColorBucketsSettings::m_buckets, &ColorBucketsSetIF::GetColorSetIF,
                   &ColorBucketsGetIF::GetColorGetIF, "COL"));
    }

private:
    ColorSettings m_buckets[kColorBuckets];
};

class ColorBucketsStatus : public EntityRecord<ColorBucketsStatus, ColorBucketsXMLIF, ColorBucketsSetStatusIF,
                                               ColorBucketsGetStatusIF, RecordKind::Status> {
public:
    ColorBucketsStatus();

    ColorXMLIF* GetColorXMLIF(unsigned char bucket) override { return &GetBucket(bucket); }
    ColorSetStatusIF* GetColorSetStatusIF(unsigned char bucket) override { return &GetBucket(bucket); }
    ColorGetStatusIF* GetColorGetStatusIF(unsigned char bucket) override { return &GetBucket(bucket); }

    ColorStatus& GetBucket(unsigned char bucket) { return m_buckets[ColorBucketIndex(bucket)]; }

    template <class V> static void ForEachChild(V&& v) {
        v(Children(&ColorBucketsStatus::m_buckets, &ColorBucketsSetStatusIF::GetColorSetStatusIF,
                   &ColorBucketsGetStatusIF::GetColorGetStatusIF, "COL"));
    }

private:
    ColorStatus m_buckets[kColorBuckets];
};

class ColorBucketsHandler
    : public EntityHandler<ColorBucketsHandler, ColorBucketsSettings, ColorBucketsStatus, ColorBucketsXMLIF,
                           ColorBucketsSetIF, ColorBucketsSetStatusIF, ColorBucketsCmdIF> {
public:
    ColorBucketsHandler();

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandlers(&ColorBucketsHandler::m_buckets, &ColorBucketsSetIF::GetColorSetIF,
                        &ColorBucketsSetStatusIF::GetColorSetStatusIF, &ColorBucketsXMLIF::GetColorXMLIF,
                        &ColorBucketsCmdIF::GetColorCmdIF, "CBS:"));
    }
    void TraceSettings() { DebugPrint(100, "ColorBucketsHandler::ProcessXMLSettings\n"); }

    int ProcessCmd(Command* command, ColorBucketsCmdIF* cmd, ColorBucketsSetIF* set, ColorBucketsGetIF* get,
                   ColorBucketsXMLIF* settings, ColorBucketsSetStatusIF* setStatus, ColorBucketsGetStatusIF* getStatus,
                   ColorBucketsXMLIF* status);
    int HandleCBUCKETS(Command* command, ColorBucketsCmdIF* cmd, ColorBucketsSetIF* set, ColorBucketsGetIF* get,
                       ColorBucketsXMLIF* settings, ColorBucketsSetStatusIF* setStatus,
                       ColorBucketsGetStatusIF* getStatus, ColorBucketsXMLIF* status);

private:
    ColorHandler m_buckets[kColorBuckets];
};

// The colour bucket that stands for a bus button's lamp value, or -2 (COLOR_TYPE_NONE) when the lamp value has no
// colour. SYS_NULL_ARGUMENT without a place to write it.
int TranslateLEDValueToColorBucket(eLEDValue lamp, eColorType* bucket);
