/*
 * Models one external cut and fill input pair: the values that can be set, the state that is
 * reported, and the lock and freeze commands. The two records keep their values in flagged members
 * and list them in ForEachField, which gives the generic entity code each value's label, codec,
 * setter and getter. A console command enters at ProcessCmd, passes through ServeConsoleWord and
 * ends in HandleDSKINPUT, which acts on the interfaces it was given. The section label comes in
 * through the constructors, so the same classes serve both the working input and the saved copy.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/CmdNumbers.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"

class Command;

// The external cut (key) and fill input pair of the downstream key. The downstream key holds two: the input itself
// and the saved copy, each in a section named at construction.
class DSKInputXMLIF : public XMLIF {};

// Holds only what is stored as a setting. Freezing itself is a command in DSKInputCmdIF; what is
// set here is the type of freeze.
class DSKInputSetIF {
public:
    virtual ~DSKInputSetIF() = default;
    virtual int SetFrameSyncMode(FrameSyncMode value) = 0;
    virtual int SetFreezeType(eFreezeType value) = 0;
};

class DSKInputGetIF {
public:
    virtual ~DSKInputGetIF() = default;
    virtual FrameSyncMode GetFrameSyncMode() const = 0;
    virtual eFreezeType GetFreezeType() const = 0;
};

// Both commands are performed by the frame.
class DSKInputCmdIF {
public:
    virtual ~DSKInputCmdIF() = default;
    // Takes no argument, unlike Freeze, which is told the wanted mode. The console word offers
    // only the freeze; HandleDSKINPUT has no option that calls this.
    virtual int Lock() = 0;
    virtual int Freeze(Mode mode) = 0;
};

// Cut and fill each have their own four values, so one signal can be reported as locked while the
// other is not. The frame sync mode and the freeze mode exist once and apply to the pair.
class DSKInputSetStatusIF {
public:
    virtual ~DSKInputSetStatusIF() = default;
    virtual int SetCutSyncDetected(unsigned char value) = 0;
    virtual int SetCutLockedToFrame(unsigned char value) = 0;
    virtual int SetCutMinDelayCapable(unsigned char value) = 0;
    virtual int SetCutNativeFormatMatch(unsigned char value) = 0;
    virtual int SetFillSyncDetected(unsigned char value) = 0;
    virtual int SetFillLockedToFrame(unsigned char value) = 0;
    virtual int SetFillMinDelayCapable(unsigned char value) = 0;
    virtual int SetFillNativeFormatMatch(unsigned char value) = 0;
    // Kept apart from the frame sync mode in DSKInputSettings: that one is the setting, this one
    // the reported state. Nothing in these classes copies one to the other, so the two can differ.
    virtual int SetHwFrameSyncMode(FrameSyncMode value) = 0;
    // The freeze mode has no setting to match it. It is asked for through DSKInputCmdIF::Freeze
    // and stored only as status.
    virtual int SetFreezeMode(Mode value) = 0;
};

class DSKInputGetStatusIF {
public:
    virtual ~DSKInputGetStatusIF() = default;
    virtual unsigned char GetCutSyncDetected() const = 0;
    virtual unsigned char GetCutLockedToFrame() const = 0;
    virtual unsigned char GetCutMinDelayCapable() const = 0;
    virtual unsigned char GetCutNativeFormatMatch() const = 0;
    virtual unsigned char GetFillSyncDetected() const = 0;
    virtual unsigned char GetFillLockedToFrame() const = 0;
    virtual unsigned char GetFillMinDelayCapable() const = 0;
    virtual unsigned char GetFillNativeFormatMatch() const = 0;
    virtual FrameSyncMode GetHwFrameSyncMode() const = 0;
    virtual Mode GetFreezeMode() const = 0;
};

class DSKInputSettings
    : public EntityRecord<DSKInputSettings, DSKInputXMLIF, DSKInputSetIF, DSKInputGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "DSKInputSettings";
    // Ends by calling SetDefaults, so a new record starts with frame sync mode 2 and freeze type
    // 0.
    DSKInputSettings(unsigned char instance, eDataLabel label);

    // Works through the setters, so the defaults take the same way through Store as any later
    // change. It may also be called on a record in use, where it replaces both values.
    void SetDefaults();

    int SetFrameSyncMode(FrameSyncMode value) override { return Store(m_FrameSyncMode, value); }
    int SetFreezeType(eFreezeType value) override { return Store(m_FreezeType, value); }
    FrameSyncMode GetFrameSyncMode() const override { return m_FrameSyncMode.value; }
    eFreezeType GetFreezeType() const override { return m_FreezeType.value; }

    void TraceToXML() { DebugPrint("DSKInputSettings::ToXML\n"); }

    // The limits 0 and 2 for the frame sync mode are the same pair the console gives for its
    // framesync option. The last 0 in Clamp is not the record's starting value, which SetDefaults
    // puts at 2.
    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::INT32>(DL_FrameSyncMode, &DSKInputSettings::m_FrameSyncMode, &DSKInputSetIF::SetFrameSyncMode,
                              &DSKInputGetIF::GetFrameSyncMode)
              .Traced("SetFrameSyncMode")
              .Clamp(0, 2, 0));
        v(Field<codec::INT32>(DL_FreezeType, &DSKInputSettings::m_FreezeType, &DSKInputSetIF::SetFreezeType,
                              &DSKInputGetIF::GetFreezeType)
              .Traced("SetFreezeType"));
    }

private:
    Flagged<FrameSyncMode> m_FrameSyncMode;
    Flagged<eFreezeType> m_FreezeType;
};

class DSKInputStatus
    : public EntityRecord<DSKInputStatus, DSKInputXMLIF, DSKInputSetStatusIF, DSKInputGetStatusIF, RecordKind::Status> {
public:
    // Ends by calling SetDefaults, so a getter called before anything was reported returns zero
    // and not an indeterminate value.
    DSKInputStatus(unsigned char instance, eDataLabel label);

    // Walks ForEachField and calls each listed setter with zero. It covers exactly what the table
    // lists, so a member missing there would not be reset.
    void SetDefaults();

    // The byte is handed to Store as it came, with no reduction to 0 or 1 here. Code that compares
    // such a value with 1 instead of testing for nonzero depends on what the sender wrote.
    int SetCutSyncDetected(unsigned char value) override { return Store(m_CutSyncDetected, value); }
    int SetCutLockedToFrame(unsigned char value) override { return Store(m_CutLockedToFrame, value); }
    int SetCutMinDelayCapable(unsigned char value) override { return Store(m_CutMinDelayCapable, value); }
    int SetCutNativeFormatMatch(unsigned char value) override { return Store(m_CutNativeFormatMatch, value); }
    int SetFillSyncDetected(unsigned char value) override { return Store(m_FillSyncDetected, value); }
    int SetFillLockedToFrame(unsigned char value) override { return Store(m_FillLockedToFrame, value); }
    int SetFillMinDelayCapable(unsigned char value) override { return Store(m_FillMinDelayCapable, value); }
    int SetFillNativeFormatMatch(unsigned char value) override { return Store(m_FillNativeFormatMatch, value); }
    int SetHwFrameSyncMode(FrameSyncMode value) override { return Store(m_HwFrameSyncMode, value); }
    int SetFreezeMode(Mode value) override { return Store(m_FreezeMode, value); }

    // Zero has two possible meanings: it was reported, or nothing has been reported since
    // SetDefaults. The getters return the value without its flag, so they cannot tell the two
    // apart.
    unsigned char GetCutSyncDetected() const override { return m_CutSyncDetected.value; }
    unsigned char GetCutLockedToFrame() const override { return m_CutLockedToFrame.value; }
    unsigned char GetCutMinDelayCapable() const override { return m_CutMinDelayCapable.value; }
    unsigned char GetCutNativeFormatMatch() const override { return m_CutNativeFormatMatch.value; }
    unsigned char GetFillSyncDetected() const override { return m_FillSyncDetected.value; }
    unsigned char GetFillLockedToFrame() const override { return m_FillLockedToFrame.value; }
    unsigned char GetFillMinDelayCapable() const override { return m_FillMinDelayCapable.value; }
    unsigned char GetFillNativeFormatMatch() const override { return m_FillNativeFormatMatch.value; }
    FrameSyncMode GetHwFrameSyncMode() const override { return m_HwFrameSyncMode.value; }
    Mode GetFreezeMode() const override { return m_FreezeMode.value; }

    void TraceToXML() { DebugPrint("DSKInputStatus::ToXML\n"); }

    // Storage order, which is also the order in which a message is applied (it differs from the interface's).
    template <class V> static void ForEachField(V&& v) {
        using S = DSKInputStatus;
        using Set = DSKInputSetStatusIF;
        using Get = DSKInputGetStatusIF;
        v(Field<codec::UINT8>(DL_CutSyncDet, &S::m_CutSyncDetected, &Set::SetCutSyncDetected,
                              &Get::GetCutSyncDetected));
        v(Field<codec::UINT8>(DL_CutLock, &S::m_CutLockedToFrame, &Set::SetCutLockedToFrame,
                              &Get::GetCutLockedToFrame));
        // One place where the order differs from the interface: the native format match comes
        // before the minimum delay value here and after it there. The fill side does the same.
        v(Field<codec::UINT8>(DL_CutNtvMtch, &S::m_CutNativeFormatMatch, &Set::SetCutNativeFormatMatch,
                              &Get::GetCutNativeFormatMatch));
        v(Field<codec::UINT8>(DL_CutMinDlyCap, &S::m_CutMinDelayCapable, &Set::SetCutMinDelayCapable,
                              &Get::GetCutMinDelayCapable));
        v(Field<codec::UINT8>(DL_FillSyncDet, &S::m_FillSyncDetected, &Set::SetFillSyncDetected,
                              &Get::GetFillSyncDetected));
        v(Field<codec::UINT8>(DL_FillLock, &S::m_FillLockedToFrame, &Set::SetFillLockedToFrame,
                              &Get::GetFillLockedToFrame));
        v(Field<codec::UINT8>(DL_FillNtvMtch, &S::m_FillNativeFormatMatch, &Set::SetFillNativeFormatMatch,
                              &Get::GetFillNativeFormatMatch));
        v(Field<codec::UINT8>(DL_FillMinDlyCap, &S::m_FillMinDelayCapable, &Set::SetFillMinDelayCapable,
                              &Get::GetFillMinDelayCapable));
        // The two enumerations go through the INT32 codec and have limits, while the eight bytes
        // above use UINT8 without any. A reported frame sync mode has the same limits, 0 to 2, as
        // the one in the settings.
        v(Field<codec::INT32>(DL_HWFrmSyncMd, &S::m_HwFrameSyncMode, &Set::SetHwFrameSyncMode, &Get::GetHwFrameSyncMode)
              .Clamp(0, 2, 0));
        v(Field<codec::INT32>(DL_FreezeMode, &S::m_FreezeMode, &Set::SetFreezeMode, &Get::GetFreezeMode)
              .Clamp(0, 1, 0));
    }

private:
    // Declared in the order of ForEachField, not in that of the setters above. Keeping the two
    // lists alike makes a missing entry easy to spot.
    Flagged<unsigned char> m_CutSyncDetected;
    Flagged<unsigned char> m_CutLockedToFrame;
    Flagged<unsigned char> m_CutNativeFormatMatch;
    Flagged<unsigned char> m_CutMinDelayCapable;
    Flagged<unsigned char> m_FillSyncDetected;
    Flagged<unsigned char> m_FillLockedToFrame;
    Flagged<unsigned char> m_FillNativeFormatMatch;
    Flagged<unsigned char> m_FillMinDelayCapable;
    Flagged<FrameSyncMode> m_HwFrameSyncMode;
    Flagged<Mode> m_FreezeMode;
};

class DSKInputHandler : public EntityHandler<DSKInputHandler, DSKInputSettings, DSKInputStatus, DSKInputXMLIF,
                                             DSKInputSetIF, DSKInputSetStatusIF, DSKInputCmdIF> {
public:
    // The instance and label must be those of the records this handler serves. DSKHandler builds
    // one handler for DL_DSKInpt and one for DL_SvdDSKInpt, both with instance 0.
    DSKInputHandler(unsigned char instance, eDataLabel label) : EntityHandler(instance, label) {}

    // Applies whatever side is given and always answers 0: the setters' results do not count.
    static constexpr SettingsResult kSettingsResult = SettingsResult::Always;
    // Handles the lock and freeze commands and nothing else. This class declares no
    // ProcessXMLCommand, so the one DSKHandler calls on the input comes from the EntityHandler
    // base.
    int ApplyCommands(FrameDataStorage& store, DSKInputCmdIF* cmd);

    void TraceSettings() { DebugPrint(100, "DSKInputHandler::ProcessXMLSettings\n"); }
    void TraceCommand() { DebugPrint(100, "DSKInputHandler::ProcessXMLCommand\n"); }
    void TraceQuery() { DebugPrint(100, "DSKInputHandler::ProcessXMLQuery\n"); }

    // Only the command is required: the saved copy reaches here without live interfaces, and HandleDSKINPUT skips
    // whatever side is missing.
    int ProcessCmd(Command* command, DSKInputCmdIF* cmd, DSKInputSetIF* set, DSKInputGetIF* get,
                   DSKInputXMLIF* settings, DSKInputSetStatusIF* setStatus, DSKInputGetStatusIF* getStatus,
                   DSKInputXMLIF* status) {
        // The designated initialisers must stay in the order in which the options type declares
        // its members, or this does not compile. With checkInterfaces off, HandleDSKINPUT has to
        // test for itself each pointer it calls through.
        return ServeConsoleWord(
            *this, {.word = kCmdDSKINPUT, .traceName = "DSKInputHandler", .traceLine = false, .checkInterfaces = false},
            &DSKInputHandler::HandleDSKINPUT, command, cmd, set, get, settings, setStatus, getStatus, status);
    }
    // A query is tried first and, when served, ends the command. After that, freezemode needs cmd,
    // while framesync and freezetype need set. If set is null, framesync with the value 1 is not
    // even looked at, and the answer stays SYS_BAD_OPTION unless freezemode was taken. The get and
    // both status interfaces are accepted only to match the common signature and are not used.
    int HandleDSKINPUT(Command* command, DSKInputCmdIF* cmd, DSKInputSetIF* set, DSKInputGetIF* get,
                       DSKInputXMLIF* settings, DSKInputSetStatusIF* setStatus, DSKInputGetStatusIF* getStatus,
                       DSKInputXMLIF* status);
};
