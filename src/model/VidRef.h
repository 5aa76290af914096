/*
 * Declares the settings, the status and the command handler for the reference input and outputs.
 * Control goes from the handler through the set interface into a Flagged member of the settings
 * record; the status record is filled through its own set interface. Static tables describe the
 * fields to the Entity base templates, which use them to move values between records and messages.
 * The status has two such tables, because its elements are applied in a different order from the
 * one in which its fields are listed.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Entity.h"

class Command;
class VideoFormatGetIF;

// How the frame locks to its reference input and times its outputs and its reference output (settings), and what
// it reports of the reference input and the output lock (status).
class VidRefXMLIF : public XMLIF {};

class VidRefSetIF {
public:
    virtual ~VidRefSetIF() = default;
    // Phases are signed: the console accepts offsets on both sides of zero. The interface itself
    // sets no limits, as these depend on the output format, which only the handler is given.
    virtual int SetRefOutHPhase(int value) = 0;
    virtual int SetRefOutVPhase(int value) = 0;
    virtual int SetRefOutType(VidRefOutType value) = 0;
    virtual int SetLockToInRef(Mode value) = 0;
    virtual int SetVLockMode(Mode value) = 0;
    virtual int SetOutHPhase(int value) = 0;
    virtual int SetOutVPhase(int value) = 0;
};

class VidRefGetIF {
public:
    virtual ~VidRefGetIF() = default;
    virtual int GetRefOutHPhase() const = 0;
    virtual int GetRefOutVPhase() const = 0;
    virtual VidRefOutType GetRefOutType() const = 0;
    virtual Mode GetLockToInRef() const = 0;
    virtual Mode GetVLockMode() const = 0;
    virtual int GetOutHPhase() const = 0;
    virtual int GetOutVPhase() const = 0;
};

class VidRefSetStatusIF {
public:
    virtual ~VidRefSetStatusIF() = default;
    // The status setters mirror the settings side: they return an int result, so both kinds of
    // record can be filled in the same way.
    virtual int SetInRefFormat(eFrameFormat value) = 0;
    virtual int SetInRefStatus(SyncStatus value) = 0;
    virtual int SetOutSyncLocked(bool value) = 0;
};

class VidRefGetStatusIF {
public:
    virtual ~VidRefGetStatusIF() = default;
    virtual eFrameFormat GetInRefFormat() const = 0;
    virtual SyncStatus GetInRefStatus() const = 0;
    virtual bool GetOutSyncLocked() const = 0;
};

class VidRefCmdIF {
public:
    // There is nothing to call here, but ProcessCmd still requires a non-null object. The type
    // also fills the command slot in the EntityHandler template arguments.
    virtual ~VidRefCmdIF() = default;
};

// Passing the class itself to EntityRecord lets the base use ForEachField without a virtual call.
// There are no children here, hence no child table.
class VidRefSettings
    : public EntityRecord<VidRefSettings, VidRefXMLIF, VidRefSetIF, VidRefGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "VidRefSettings";
    // The defaults are in place once the constructor returns, so Init is needed only to change
    // number or label, or to start again.
    explicit VidRefSettings(unsigned char instance = 0, eDataLabel label = DL_VidRef);
    void Init(unsigned char instance, eDataLabel label);
    void SetDefaults();
    void ResetPhases();

    // Stores whatever it is given. HandleVIDREF checks an offset against the output format
    // beforehand, so a caller that comes by another way has to keep the limits itself.
    int SetRefOutHPhase(int value) override { return Store(m_RefOutHPhase, value); }
    int SetRefOutVPhase(int value) override { return Store(m_RefOutVPhase, value); }
    int SetRefOutType(VidRefOutType value) override { return Store(m_RefOutType, value); }
    int SetLockToInRef(Mode value) override { return Store(m_LockToInRef, value); }
    int SetVLockMode(Mode value) override { return Store(m_VLockMode, value); }
    int SetOutHPhase(int value) override { return Store(m_OutHPhase, value); }
    int SetOutVPhase(int value) override { return Store(m_OutVPhase, value); }
    // Getters return the value alone. The flag beside it is reachable only inside the record and
    // through the member pointers in the table.
    int GetRefOutHPhase() const override { return m_RefOutHPhase.value; }
    int GetRefOutVPhase() const override { return m_RefOutVPhase.value; }
    VidRefOutType GetRefOutType() const override { return m_RefOutType.value; }
    Mode GetLockToInRef() const override { return m_LockToInRef.value; }
    Mode GetVLockMode() const override { return m_VLockMode.value; }
    int GetOutHPhase() const override { return m_OutHPhase.value; }
    int GetOutVPhase() const override { return m_OutVPhase.value; }

    // Its callers ask it only for settings; it writes whatever it is asked.
    int ToXML(FrameDataStorage& store, eXMLQueryType, bool recursive) override {
        // The qualified name selects the base version. An unqualified ToXML would call this
        // override again and never end. The base's result is passed on, which the status record
        // does not do.
        return EntityRecord::ToXML(store, XML_QUERY_SETTINGS, recursive);
    }

    template <class V>
    static void ForEachField(V&& v) {
        using S = VidRefSettings;
        // A descriptor ties the label to the member, setter and getter. All four must name the
        // same value, since the two horizontal and the two vertical phases have equal types and a
        // mix-up would compile.
        v(Field<codec::INT32>(DL_RefHOffset, &S::m_RefOutHPhase, &VidRefSetIF::SetRefOutHPhase,
                              &VidRefGetIF::GetRefOutHPhase)
              .Traced("SetRefOutHPhase"));
        v(Field<codec::INT32>(DL_RefVOffset, &S::m_RefOutVPhase, &VidRefSetIF::SetRefOutVPhase,
                              &VidRefGetIF::GetRefOutVPhase)
              .Traced("SetRefOutVPhase"));
        // The limits 0 and 1 are those of the console option "type". The offsets in this table
        // have no Clamp, because their limits change with the output format.
        v(Field<codec::INT32>(DL_RefType, &S::m_RefOutType, &VidRefSetIF::SetRefOutType, &VidRefGetIF::GetRefOutType)
              .Traced("SetRefOutType")
              .Clamp(0, 1, 0));
        // Written under a mode label although the member is named for the lock: the console option
        // for it is called "mode" as well.
        v(Field<codec::INT32>(DL_Mode_144, &S::m_LockToInRef, &VidRefSetIF::SetLockToInRef,
                              &VidRefGetIF::GetLockToInRef)
              .Traced("SetLockToInRef")
              .Clamp(0, 1, 0));
        v(Field<codec::INT32>(DL_VLockMode, &S::m_VLockMode, &VidRefSetIF::SetVLockMode, &VidRefGetIF::GetVLockMode)
              .Traced("SetVLockMode")
              .Clamp(0, 1, 0));
        v(Field<codec::INT32>(DL_HOffset_142, &S::m_OutHPhase, &VidRefSetIF::SetOutHPhase, &VidRefGetIF::GetOutHPhase)
              .Traced("SetOutHPhase"));
        v(Field<codec::INT32>(DL_VOffset_143, &S::m_OutVPhase, &VidRefSetIF::SetOutVPhase, &VidRefGetIF::GetOutVPhase)
              .Traced("SetOutVPhase"));
    }

private:
    // The first two phases belong to the reference output, set by "refhoffset" and "refvoffset";
    // the last two belong to the outputs, set by "hoffset" and "voffset". ResetPhases clears all
    // four.
    Flagged<int> m_RefOutHPhase;
    Flagged<int> m_RefOutVPhase;
    Flagged<VidRefOutType> m_RefOutType;
    Flagged<Mode> m_LockToInRef;
    Flagged<Mode> m_VLockMode;
    Flagged<int> m_OutHPhase;
    Flagged<int> m_OutVPhase;
};

// Separate from the settings so that reported values and requested ones cannot overwrite each
// other, while both can be handed to the handler as a VidRefXMLIF.
class VidRefStatus
    : public EntityRecord<VidRefStatus, VidRefXMLIF, VidRefSetStatusIF, VidRefGetStatusIF, RecordKind::Status> {
public:
    static constexpr const char* kTraceName = "VidRefStatus";
    explicit VidRefStatus(unsigned char instance = 0, eDataLabel label = DL_VidRef);
    // Renumbers the record and puts the status defaults back, so earlier reports are lost.
    void Init(unsigned char instance, eDataLabel label);
    void SetDefaults();

    // Store keeps the value with its flag, as in the settings record. The limits for messages
    // stand in the field descriptors below, not here.
    int SetInRefFormat(eFrameFormat value) override { return Store(m_InRefFormat, value); }
    int SetInRefStatus(SyncStatus value) override { return Store(m_InRefStatus, value); }
    int SetOutSyncLocked(bool value) override { return Store(m_OutSyncLocked, value); }
    eFrameFormat GetInRefFormat() const override { return m_InRefFormat.value; }
    SyncStatus GetInRefStatus() const override { return m_InRefStatus.value; }
    bool GetOutSyncLocked() const override { return m_OutSyncLocked.value; }

    // Its callers ask it only for status; it writes whatever it is asked and answers 0.
    int ToXML(FrameDataStorage& store, eXMLQueryType, bool recursive) override {
        EntityRecord::ToXML(store, XML_QUERY_STATUS, recursive);
        // Success is returned even if the base call above reports something else, so a caller
        // cannot learn from this result whether anything was written.
        return SYS_OK;
    }

private:
    // Before the tables that call them: a deduced return type must be known where it is first used.
    static constexpr auto Format() {
        // The descriptor is built in one place because both tables below use it. A change to the
        // label or the limits thus reaches both of them.
        return Field<codec::INT32>(DL_FrameFormat, &VidRefStatus::m_InRefFormat, &VidRefSetStatusIF::SetInRefFormat,
                                   &VidRefGetStatusIF::GetInRefFormat)
            .Traced("SetInRefFormat")
            .Clamp(0, 34, 34);
    }
    // The limits are 0 to 2, and the last Clamp number, 0, equals the default that SetDefaults
    // stores.
    static constexpr auto Sync() {
        return Field<codec::INT32>(DL_SyncStatus, &VidRefStatus::m_InRefStatus, &VidRefSetStatusIF::SetInRefStatus,
                                   &VidRefGetStatusIF::GetInRefStatus)
            .Traced("SetInRefStatus")
            .Clamp(0, 2, 0);
    }
    // Any non-zero number means locked; written as 0 or 1.
    static constexpr auto Locked() {
        // The member is a bool but travels as an 8-bit number. It needs no Clamp, since each
        // number maps to one of two states.
        return Field<codec::UINT8>(DL_Locked, &VidRefStatus::m_OutSyncLocked, &VidRefSetStatusIF::SetOutSyncLocked,
                                   &VidRefGetStatusIF::GetOutSyncLocked)
            .Traced("SetOutSyncLocked");
    }

public:
    template <class V>
    static void ForEachField(V&& v) {
        // Lists the format before the sync state, the reverse of the table below. A new status
        // field has to be added to both tables.
        v(Format());
        v(Sync());
        v(Locked());
    }
    // The order in which a message's elements are applied.
    template <class V>
    static void ForEachElementToApply(V&& v) {
        // The sync state comes before the format here, so its setter has run by the time the
        // format's setter is called.
        v(Sync());
        v(Format());
        v(Locked());
    }

private:
    Flagged<eFrameFormat> m_InRefFormat;
    Flagged<SyncStatus> m_InRefStatus;
    Flagged<bool> m_OutSyncLocked;
};

class VidRefHandler : public EntityHandler<VidRefHandler, VidRefSettings, VidRefStatus, VidRefXMLIF, VidRefSetIF,
                                           VidRefSetStatusIF, VidRefCmdIF> {
public:
    // Applying a section answers the read result of the last element that was absent.
    static constexpr SettingsResult kSettingsResult = SettingsResult::LastMissingRead;

    // Only passes number and label to the base. The handler has no data members of its own; the
    // records to work on come with each call.
    explicit VidRefHandler(unsigned char instance = 0, eDataLabel label = DL_VidRef) : EntityHandler(instance, label) {}

    template <class V>
    static void ForEachStatusElement(V&& v) {
        // Hands the base the apply order instead of the order of ForEachField. The visitor is
        // passed on as an lvalue, so the caller's own object is used and not a copy.
        VidRefStatus::ForEachElementToApply(v);
    }

    // The offsets are limited by the frame's output format (half its totals either way), which the caller hands
    // down from the frame settings; without one no offset is accepted.
    int ProcessCmd(Command* command, VidRefCmdIF* cmd, VidRefSetIF* set, VidRefGetIF* get, VidRefXMLIF* settings,
                   VidRefSetStatusIF* setStatus, VidRefGetStatusIF* getStatus, VidRefXMLIF* status,
                   const VideoFormatGetIF* outputFormat);
    // Expects pointers already checked by ProcessCmd: the set interface is used without a test of
    // its own, and only the output format may be null.
    int HandleVIDREF(Command* command, VidRefCmdIF* cmd, VidRefSetIF* set, VidRefGetIF* get, VidRefXMLIF* settings,
                     VidRefSetStatusIF* setStatus, VidRefGetStatusIF* getStatus, VidRefXMLIF* status,
                     const VideoFormatGetIF* outputFormat);
};
