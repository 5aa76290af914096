/*
 * Models the whole still store as a tree of settings, status and handler objects, each with one
 * capture source, a hundred stills and three buffers. Callers work through abstract interfaces
 * whose accessors lead to the matching interface of a child; the settings and status records
 * implement them by returning their own members. The static ForEach templates list fields and
 * children with their accessors for a visitor to walk. Child objects live inside their parent, so
 * a pointer from a record's accessor is valid only as long as that record.
 */
#pragma once

#include "model/Entity.h"
#include "model/Src.h"
#include "model/StillBuffer.h"
#include "model/StillStore.h"

class Command;

// The frame's still store as one entity: the capture source, the hundred stills, the three buffers, and the flags of
// a store-wide operation in progress on the frame.
//
// A child accessor given a number past its children (100 stills, 3 buffers) answers child 0.
class StillStoreMgrXMLIF : public XMLIF {
public:
    // Settings and status both implement this interface, so whether a settings or a status child
    // comes back depends on the object asked.
    virtual SrcXMLIF* GetCaptureSrcXMLIF() = 0;
    virtual StillStoreXMLIF* GetStillStoreXMLIF(unsigned char still) = 0;
    virtual StillBufferXMLIF* GetStillBufferXMLIF(unsigned char buffer) = 0;
};

// The store has no settings of its own to write; this interface only leads to the set interfaces
// of its children.
class StillStoreMgrSetIF {
public:
    virtual ~StillStoreMgrSetIF() = default;
    virtual SrcSetIF* GetCaptureSrcSetIF() = 0;
    virtual StillStoreSetIF* GetStillStoreSetIF(unsigned char still) = 0;
    virtual StillBufferSetIF* GetStillBufferSetIF(unsigned char buffer) = 0;
};

// Read side of the settings, likewise only a way to the children. Its accessors are not const, so
// a const object cannot be walked through it.
class StillStoreMgrGetIF {
public:
    virtual ~StillStoreMgrGetIF() = default;
    virtual SrcGetIF* GetCaptureSrcGetIF() = 0;
    virtual StillStoreGetIF* GetStillStoreGetIF(unsigned char still) = 0;
    virtual StillBufferGetIF* GetStillBufferGetIF(unsigned char buffer) = 0;
};

// The store-wide operations run in the frame, which reports them through the in-progress flags and the stills.
class StillStoreMgrCmdIF {
public:
    virtual ~StillStoreMgrCmdIF() = default;
    virtual int DeleteAllStills() = 0;
    virtual int EraseAllStills() = 0;
    virtual SrcCmdIF* GetCaptureSrcCmdIF() = 0;
    virtual StillStoreCmdIF* GetStillStoreCmdIF(unsigned char still) = 0;
    virtual StillBufferCmdIF* GetStillBufferCmdIF(unsigned char buffer) = 0;
};

class StillStoreMgrSetStatusIF {
public:
    virtual ~StillStoreMgrSetStatusIF() = default;
    virtual int SetLoadAllInProgress(bool value) = 0;
    virtual int SetDeleteAllInProgress(bool value) = 0;
    virtual int SetEraseAllInProgress(bool value) = 0;
    virtual SrcSetStatusIF* GetCaptureSrcSetStatusIF() = 0;
    virtual StillStoreSetStatusIF* GetStillStoreSetStatusIF(unsigned char still) = 0;
    virtual StillBufferSetStatusIF* GetStillBufferSetStatusIF(unsigned char buffer) = 0;
};

// The flag getters are const but the child accessors are not: a const pointer to this interface
// can read the flags and nothing below them.
class StillStoreMgrGetStatusIF {
public:
    virtual ~StillStoreMgrGetStatusIF() = default;
    virtual bool GetLoadAllInProgress() const = 0;
    virtual bool GetDeleteAllInProgress() const = 0;
    virtual bool GetEraseAllInProgress() const = 0;
    virtual SrcGetStatusIF* GetCaptureSrcGetStatusIF() = 0;
    virtual StillStoreGetStatusIF* GetStillStoreGetStatusIF(unsigned char still) = 0;
    virtual StillBufferGetStatusIF* GetStillBufferGetStatusIF(unsigned char buffer) = 0;
};

// Sizes the arrays in the settings, status and handler classes, the loops that number them and the
// console's accepted range, here 0 to 99.
constexpr unsigned char kStillCount = 100;
constexpr unsigned char kStillBufferCount = 3;

// The child the index names, child 0 for any index past the last; shared by every accessor of the family.
template <class T, std::size_t N> T* StillChildAt(T (&children)[N], unsigned char index) {
    // Never null. N comes from the array itself: among 100 stills, index 99 gives the last one,
    // while 100 and 255 give still 0. A caller that must refuse a bad number has to test it
    // beforehand, as ProcessCmd does.
    return index < N ? &children[index] : &children[0];
}

// Holds no field of its own, only children. Each child object implements the XML, set and get
// interfaces at once, so the three accessor families below return the same objects under different
// base types.
class StillStoreMgrSettings : public EntityRecord<StillStoreMgrSettings, StillStoreMgrXMLIF, StillStoreMgrSetIF,
                                                  StillStoreMgrGetIF, RecordKind::Settings> {
public:
    StillStoreMgrSettings();

    SrcXMLIF* GetCaptureSrcXMLIF() override { return &m_CaptureSrc; }
    StillStoreXMLIF* GetStillStoreXMLIF(unsigned char still) override { return StillChildAt(m_Stills, still); }
    StillBufferXMLIF* GetStillBufferXMLIF(unsigned char buffer) override { return StillChildAt(m_Buffers, buffer); }
    SrcSetIF* GetCaptureSrcSetIF() override { return &m_CaptureSrc; }
    StillStoreSetIF* GetStillStoreSetIF(unsigned char still) override { return StillChildAt(m_Stills, still); }
    StillBufferSetIF* GetStillBufferSetIF(unsigned char buffer) override { return StillChildAt(m_Buffers, buffer); }
    SrcGetIF* GetCaptureSrcGetIF() override { return &m_CaptureSrc; }
    StillStoreGetIF* GetStillStoreGetIF(unsigned char still) override { return StillChildAt(m_Stills, still); }
    StillBufferGetIF* GetStillBufferGetIF(unsigned char buffer) override { return StillChildAt(m_Buffers, buffer); }

    SrcSettings& GetCaptureSrcSettings() { return m_CaptureSrc; }
    StillStoreSettings* GetStillStoreSettings(unsigned char still) { return StillChildAt(m_Stills, still); }
    StillBufferSettings* GetStillBufferSettings(unsigned char buffer) { return StillChildAt(m_Buffers, buffer); }

    void TraceOperation(const char* name) const { DebugPrint(100, "StillStoreMgrSettings::%s\n", name); }
    void TraceToXML() { TraceOperation("ToXML"); }
    void TraceCallIF() const { TraceOperation("CallIF"); }

    // Fixed order: source, stills, buffers. Each entry ties a member to the accessors that find
    // its counterpart behind an interface, so a child left out here is skipped by anything that
    // walks the tree this way.
    template <class V> static void ForEachChild(V&& v) {
        using S = StillStoreMgrSettings;
        v(Child(&S::m_CaptureSrc, &StillStoreMgrSetIF::GetCaptureSrcSetIF, &StillStoreMgrGetIF::GetCaptureSrcGetIF,
                "CAPSRC"));
        v(Children(&S::m_Stills, &StillStoreMgrSetIF::GetStillStoreSetIF, &StillStoreMgrGetIF::GetStillStoreGetIF,
                   "ST%d:"));
        v(Children(&S::m_Buffers, &StillStoreMgrSetIF::GetStillBufferSetIF, &StillStoreMgrGetIF::GetStillBufferGetIF,
                   "STBUF%d:"));
    }

private:
    // Number 0 and DL_CapSrc are repeated in the status and the handler, and the three have to
    // agree on the section.
    SrcSettings m_CaptureSrc{0, DL_CapSrc};
    // Default-constructed with number 0; the constructor gives each element its index as number.
    StillStoreSettings m_Stills[kStillCount];
    StillBufferSettings m_Buffers[kStillBufferCount];
};

// Adds three progress flags to the same tree of children. It implements both the set and the get
// status interface, so a value written through one is read back through the other.
class StillStoreMgrStatus : public EntityRecord<StillStoreMgrStatus, StillStoreMgrXMLIF, StillStoreMgrSetStatusIF,
                                                StillStoreMgrGetStatusIF, RecordKind::Status> {
public:
    static constexpr const char* kTraceName = "StillStoreMgrStatus";
    // The in-progress flags start false and unset: nothing is reported until the frame says so.
    StillStoreMgrStatus();

    SrcXMLIF* GetCaptureSrcXMLIF() override { return &m_CaptureSrc; }
    StillStoreXMLIF* GetStillStoreXMLIF(unsigned char still) override { return StillChildAt(m_Stills, still); }
    StillBufferXMLIF* GetStillBufferXMLIF(unsigned char buffer) override { return StillChildAt(m_Buffers, buffer); }
    SrcSetStatusIF* GetCaptureSrcSetStatusIF() override { return &m_CaptureSrc; }
    StillStoreSetStatusIF* GetStillStoreSetStatusIF(unsigned char still) override {
        return StillChildAt(m_Stills, still);
    }
    StillBufferSetStatusIF* GetStillBufferSetStatusIF(unsigned char buffer) override {
        return StillChildAt(m_Buffers, buffer);
    }
    SrcGetStatusIF* GetCaptureSrcGetStatusIF() override { return &m_CaptureSrc; }
    StillStoreGetStatusIF* GetStillStoreGetStatusIF(unsigned char still) override {
        return StillChildAt(m_Stills, still);
    }
    StillBufferGetStatusIF* GetStillBufferGetStatusIF(unsigned char buffer) override {
        return StillChildAt(m_Buffers, buffer);
    }

    SrcStatus& GetCaptureSrcStatus() { return m_CaptureSrc; }
    StillStoreStatus* GetStillStoreStatus(unsigned char still) { return StillChildAt(m_Stills, still); }
    StillBufferStatus* GetStillBufferStatus(unsigned char buffer) { return StillChildAt(m_Buffers, buffer); }

    // Goes through Store rather than assigning the value, because a Flagged also records whether
    // it has been set.
    int SetLoadAllInProgress(bool value) override { return Store(m_LoadAllInProgress, value); }
    int SetDeleteAllInProgress(bool value) override { return Store(m_DeleteAllInProgress, value); }
    int SetEraseAllInProgress(bool value) override { return Store(m_EraseAllInProgress, value); }
    // Gives the bare value: false can mean that the frame reported false or that it has not
    // reported yet.
    bool GetLoadAllInProgress() const override { return m_LoadAllInProgress.value; }
    bool GetDeleteAllInProgress() const override { return m_DeleteAllInProgress.value; }
    bool GetEraseAllInProgress() const override { return m_EraseAllInProgress.value; }

    void TraceOperation(const char* name) const { DebugPrint(100, "StillStoreMgrStatus::%s\n", name); }
    void TraceToXML() { TraceOperation("ToXML"); }
    void TraceCallIF() const { TraceOperation("CallIF"); }

    // Any non-zero number reads as true; written as 0 or 1.
    template <class V> static void ForEachField(V&& v) {
        using S = StillStoreMgrStatus;
        using Set = StillStoreMgrSetStatusIF;
        using Get = StillStoreMgrGetStatusIF;
        // All three flags share their types, so an entry that pairs a key with another flag's
        // member or setter would still compile. Load-all has a flag here although
        // StillStoreMgrCmdIF has no command for it.
        v(Field<codec::UINT8>(DL_LoadAllIP, &S::m_LoadAllInProgress, &Set::SetLoadAllInProgress,
                              &Get::GetLoadAllInProgress)
              .Traced("SetLoadAllInProgress"));
        v(Field<codec::UINT8>(DL_DeleteAllIP, &S::m_DeleteAllInProgress, &Set::SetDeleteAllInProgress,
                              &Get::GetDeleteAllInProgress)
              .Traced("SetDeleteAllInProgress"));
        v(Field<codec::UINT8>(DL_EraseAllIP, &S::m_EraseAllInProgress, &Set::SetEraseAllInProgress,
                              &Get::GetEraseAllInProgress)
              .Traced("SetEraseAllInProgress"));
    }

    template <class V> static void ForEachChild(V&& v) {
        using S = StillStoreMgrStatus;
        using Set = StillStoreMgrSetStatusIF;
        using Get = StillStoreMgrGetStatusIF;
        v(Child(&S::m_CaptureSrc, &Set::GetCaptureSrcSetStatusIF, &Get::GetCaptureSrcGetStatusIF, "CAPSRC"));
        v(Children(&S::m_Stills, &Set::GetStillStoreSetStatusIF, &Get::GetStillStoreGetStatusIF, "ST%d:"));
        v(Children(&S::m_Buffers, &Set::GetStillBufferSetStatusIF, &Get::GetStillBufferGetStatusIF, "STBUF%d:"));
    }

private:
    Flagged<bool> m_LoadAllInProgress;
    Flagged<bool> m_DeleteAllInProgress;
    Flagged<bool> m_EraseAllInProgress;

    SrcStatus m_CaptureSrc{0, DL_CapSrc};
    StillStoreStatus m_Stills[kStillCount];
    StillBufferStatus m_Buffers[kStillBufferCount];
};

// Mirrors the records with one handler for each child, so the handler at an index serves the
// record child at that index.
class StillStoreMgrHandler
    : public EntityHandler<StillStoreMgrHandler, StillStoreMgrSettings, StillStoreMgrStatus, StillStoreMgrXMLIF,
                           StillStoreMgrSetIF, StillStoreMgrSetStatusIF, StillStoreMgrCmdIF> {
public:
    StillStoreMgrHandler();

    // Each entry carries four accessors, so a child handler can be given its own part of the set,
    // status, XML and command interfaces. The single XML accessor does for settings and status
    // alike.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = StillStoreMgrHandler;
        using Set = StillStoreMgrSetIF;
        using SetStatus = StillStoreMgrSetStatusIF;
        using X = StillStoreMgrXMLIF;
        using Cmd = StillStoreMgrCmdIF;
        v(ChildHandler(&H::m_CaptureSrc, &Set::GetCaptureSrcSetIF, &SetStatus::GetCaptureSrcSetStatusIF,
                       &X::GetCaptureSrcXMLIF, &Cmd::GetCaptureSrcCmdIF, "CAPSRC:"));
        v(ChildHandlers(&H::m_Stills, &Set::GetStillStoreSetIF, &SetStatus::GetStillStoreSetStatusIF,
                        &X::GetStillStoreXMLIF, &Cmd::GetStillStoreCmdIF, "ST%d:"));
        v(ChildHandlers(&H::m_Buffers, &Set::GetStillBufferSetIF, &SetStatus::GetStillBufferSetStatusIF,
                        &X::GetStillBufferXMLIF, &Cmd::GetStillBufferCmdIF, "STBUF%d:"));
    }

    // Covers the two store-wide commands only; a child's commands belong to its own handler.
    int ApplyCommands(FrameDataStorage& store, StillStoreMgrCmdIF* cmd);
    void TraceSettings() { DebugPrint(100, "StillStoreMgrHandler::ProcessXMLSettings\n"); }
    void TraceCommand() { DebugPrint(100, "StillStoreMgrHandler::ProcessXMLCommand\n"); }
    void TraceQuery() { DebugPrint(100, "StillStoreMgrHandler::ProcessXMLQuery\n"); }

    // "STMGR" (86) itself; "STILL" (87) and "STBUF" (88) pick the still or buffer by their option; "STSRC" (89) goes
    // to the capture source.
    int ProcessCmd(Command* command, StillStoreMgrCmdIF* cmd, StillStoreMgrSetIF* set, StillStoreMgrGetIF* get,
                   StillStoreMgrXMLIF* settings, StillStoreMgrSetStatusIF* setStatus,
                   StillStoreMgrGetStatusIF* getStatus, StillStoreMgrXMLIF* status);
    // Sends its own reply, so ProcessCmd returns its result without replying again.
    int HandleSTMGR(Command* command, StillStoreMgrCmdIF* cmd, StillStoreMgrSetIF* set, StillStoreMgrGetIF* get,
                    StillStoreMgrXMLIF* settings, StillStoreMgrSetStatusIF* setStatus,
                    StillStoreMgrGetStatusIF* getStatus, StillStoreMgrXMLIF* status);

private:
    SrcHandler m_CaptureSrc{0, DL_CapSrc};
    // ProcessCmd indexes these arrays directly, without StillChildAt, and so depends on its own
    // range check.
    StillStoreHandler m_Stills[kStillCount];
    StillBufferHandler m_Buffers[kStillBufferCount];
};
