/*
 * Joins the colour and source bucket arrays into one section. The settings and status records each
 * own both arrays and hand them out through abstract interfaces, while the handler owns a matching
 * pair of child handlers. ForEachChild and ForEachChildHandler list those pairs for the shared
 * base templates, and ProcessCmd takes a console line down the same two ways. No class here has a
 * value of its own, so whatever a caller reads or sets lies in an array.
 */
#pragma once

#include "model/ColorBuckets.h"
#include "model/Entity.h"
#include "model/SrcBuckets.h"

// Only pointers to it appear below, so the declaration is enough.
class Command;

// The frame's "Bkts" section: the colour buckets, then the source buckets. It only holds and routes them.
class BucketsXMLIF : public XMLIF {
public:
    virtual ColorBucketsXMLIF* GetColorBucketsXMLIF() = 0;
    virtual SrcBucketsXMLIF* GetSrcBucketsXMLIF() = 0;
};

class BucketsSetIF {
public:
    virtual ~BucketsSetIF() = default;
    virtual ColorBucketsSetIF* GetColorBucketsSetIF() = 0;
    virtual SrcBucketsSetIF* GetSrcBucketsSetIF() = 0;
};

class BucketsGetIF {
public:
    virtual ~BucketsGetIF() = default;
    virtual ColorBucketsGetIF* GetColorBucketsGetIF() = 0;
    virtual SrcBucketsGetIF* GetSrcBucketsGetIF() = 0;
};

// Gives out no values, just the way to each array's command interface; ProcessCmd needs it even
// for a line that only queries.
class BucketsCmdIF {
public:
    virtual ~BucketsCmdIF() = default;
    virtual ColorBucketsCmdIF* GetColorBucketsCmdIF() = 0;
    virtual SrcBucketsCmdIF* GetSrcBucketsCmdIF() = 0;
};

// The status side has interfaces of its own, so code handed only the set interface above gets no
// way to the status setters from it.
class BucketsSetStatusIF {
public:
    virtual ~BucketsSetStatusIF() = default;
    virtual ColorBucketsSetStatusIF* GetColorBucketsSetStatusIF() = 0;
    virtual SrcBucketsSetStatusIF* GetSrcBucketsSetStatusIF() = 0;
};

class BucketsGetStatusIF {
public:
    virtual ~BucketsGetStatusIF() = default;
    virtual ColorBucketsGetStatusIF* GetColorBucketsGetStatusIF() = 0;
    virtual SrcBucketsGetStatusIF* GetSrcBucketsGetStatusIF() = 0;
};

class BucketsSettings
    : public EntityRecord<BucketsSettings, BucketsXMLIF, BucketsSetIF, BucketsGetIF, RecordKind::Settings> {
public:
    BucketsSettings() : EntityRecord(0, DL_Bkts) {}

    // The same member is returned under each of its interfaces, so the XML, set and get sides all
    // reach one object.
    ColorBucketsXMLIF* GetColorBucketsXMLIF() override { return &m_color; }
    SrcBucketsXMLIF* GetSrcBucketsXMLIF() override { return &m_src; }
    ColorBucketsSetIF* GetColorBucketsSetIF() override { return &m_color; }
    SrcBucketsSetIF* GetSrcBucketsSetIF() override { return &m_src; }
    ColorBucketsGetIF* GetColorBucketsGetIF() override { return &m_color; }
    SrcBucketsGetIF* GetSrcBucketsGetIF() override { return &m_src; }

    // The live buckets are built over these records.
    ColorBucketsSettings& GetColorBuckets() { return m_color; }
    SrcBucketsSettings& GetSrcBuckets() { return m_src; }

    // Each entry names a member with the set and get accessors that lead to the same array on any
    // implementation of the interfaces. A further array would need an entry here, in the status
    // record and in the handler.
    template <class V> static void ForEachChild(V&& v) {
        v(Child(&BucketsSettings::m_color, &BucketsSetIF::GetColorBucketsSetIF, &BucketsGetIF::GetColorBucketsGetIF,
                "COL"));
        v(Child(&BucketsSettings::m_src, &BucketsSetIF::GetSrcBucketsSetIF, &BucketsGetIF::GetSrcBucketsGetIF, "SRC"));
    }

private:
    // Held by value, so the pointers and references handed out above are valid only as long as
    // this record lives.
    ColorBucketsSettings m_color;
    SrcBucketsSettings m_src;
};

// Mirrors the settings record with the status accessors in place of set and get. The XML interface
// is common to both, which is why ProcessCmd takes settings and status as the same type.
class BucketsStatus
    : public EntityRecord<BucketsStatus, BucketsXMLIF, BucketsSetStatusIF, BucketsGetStatusIF, RecordKind::Status> {
public:
    BucketsStatus() : EntityRecord(0, DL_Bkts) {}

    ColorBucketsXMLIF* GetColorBucketsXMLIF() override { return &m_color; }
    SrcBucketsXMLIF* GetSrcBucketsXMLIF() override { return &m_src; }
    ColorBucketsSetStatusIF* GetColorBucketsSetStatusIF() override { return &m_color; }
    SrcBucketsSetStatusIF* GetSrcBucketsSetStatusIF() override { return &m_src; }
    ColorBucketsGetStatusIF* GetColorBucketsGetStatusIF() override { return &m_color; }
    SrcBucketsGetStatusIF* GetSrcBucketsGetStatusIF() override { return &m_src; }

    ColorBucketsStatus& GetColorBuckets() { return m_color; }
    SrcBucketsStatus& GetSrcBuckets() { return m_src; }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&BucketsStatus::m_color, &BucketsSetStatusIF::GetColorBucketsSetStatusIF,
                &BucketsGetStatusIF::GetColorBucketsGetStatusIF, "COL"));
        v(Child(&BucketsStatus::m_src, &BucketsSetStatusIF::GetSrcBucketsSetStatusIF,
                &BucketsGetStatusIF::GetSrcBucketsGetStatusIF, "SRC"));
    }

private:
    ColorBucketsStatus m_color;
    SrcBucketsStatus m_src;
};

class BucketsHandler : public EntityHandler<BucketsHandler, BucketsSettings, BucketsStatus, BucketsXMLIF, BucketsSetIF,
                                            BucketsSetStatusIF, BucketsCmdIF> {
public:
    BucketsHandler() : EntityHandler(0, DL_Bkts) {}

    // Each entry gives the child handler and the accessors for its set, set-status, XML and
    // command interfaces. The get interfaces are not among them; ProcessCmd fetches those itself.
    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&BucketsHandler::m_color, &BucketsSetIF::GetColorBucketsSetIF,
                       &BucketsSetStatusIF::GetColorBucketsSetStatusIF, &BucketsXMLIF::GetColorBucketsXMLIF,
                       &BucketsCmdIF::GetColorBucketsCmdIF, "COL"));
        v(ChildHandler(&BucketsHandler::m_src, &BucketsSetIF::GetSrcBucketsSetIF,
                       &BucketsSetStatusIF::GetSrcBucketsSetStatusIF, &BucketsXMLIF::GetSrcBucketsXMLIF,
                       &BucketsCmdIF::GetSrcBucketsCmdIF, "SRC"));
    }
    void TraceSettings() { DebugPrint(100, "BucketsHandler::ProcessXMLSettings\n"); }

    // "CBUCKETS" goes to the colour buckets, "SRCBUCKETS" to the source buckets.
    int ProcessCmd(Command* command, BucketsCmdIF* cmd, BucketsSetIF* set, BucketsGetIF* get, BucketsXMLIF* settings,
                   BucketsSetStatusIF* setStatus, BucketsGetStatusIF* getStatus, BucketsXMLIF* status);

private:
    ColorBucketsHandler m_color;
    SrcBucketsHandler m_src;
};
