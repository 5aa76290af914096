#pragma once

#include "foundation/FrameEnums.h"
#include "model/Entity.h"
#include "model/VideoColor.h"

class Command;
class VideoFormatSettings;

// What every video input of the frame has, whatever card it sits on: its timing to the frame, its strobe, whether
// its signal errors are reported, its freeze and lock, the signal state the frame reports and its colour corrector.
// It never stands alone: a universal or native input holds it as its "Input" 0.
class InputXMLIF : public XMLIF {
public:
    virtual VideoColorXMLIF* GetVideoColorXMLIF() = 0;
};

class InputSetIF {
public:
    virtual ~InputSetIF() = default;
    virtual int SetStrobeMode(Mode value) = 0;
    virtual int SetStrobeInterval(unsigned short value) = 0;
    virtual int SetFrameSyncMode(FrameSyncMode value) = 0;
    virtual int SetErrorReportingMode(Mode value) = 0;
    virtual VideoColorSetIF* GetVideoColorSetIF() = 0;
};

class InputGetIF {
public:
    virtual ~InputGetIF() = default;
    virtual Mode GetStrobeMode() const = 0;
    virtual unsigned short GetStrobeInterval() const = 0;
    virtual FrameSyncMode GetFrameSyncMode() const = 0;
    virtual Mode GetErrorReportingMode() const = 0;
    virtual VideoColorGetIF* GetVideoColorGetIF() = 0;
};

// Both commands are carried out by the frame.
class InputCmdIF {
public:
    virtual ~InputCmdIF() = default;
    virtual int Lock() = 0;
    virtual int Freeze(Mode mode) = 0;
    virtual VideoColorCmdIF* GetVideoColorCmdIF() = 0;
};

// The status values of one message arrive between StartChunk and EndChunk, so that a live input can sum up the
// signal state once.
class InputSetStatusIF {
public:
    virtual ~InputSetStatusIF() = default;
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual int SetSyncDetected(unsigned char value) = 0;
    virtual int SetLockedToFrame(unsigned char value) = 0;
    virtual int SetMinDelayCapable(unsigned char value) = 0;
    virtual int SetNativeFormatMatch(unsigned char value) = 0;
    virtual int SetHwFrameSyncMode(FrameSyncMode value) = 0;
    virtual int SetFreezeMode(Mode value) = 0;
    virtual VideoColorSetStatusIF* GetVideoColorSetStatusIF() = 0;
};

class InputGetStatusIF {
public:
    virtual ~InputGetStatusIF() = default;
    virtual unsigned char GetSyncDetected() const = 0;
    virtual unsigned char GetLockedToFrame() const = 0;
    virtual unsigned char GetMinDelayCapable() const = 0;
    virtual unsigned char GetNativeFormatMatch() const = 0;
    virtual FrameSyncMode GetHwFrameSyncMode() const = 0;
    virtual Mode GetFreezeMode() const = 0;
    virtual VideoColorGetStatusIF* GetVideoColorGetStatusIF() = 0;
};

class InputSettings : public EntityRecord<InputSettings, InputXMLIF, InputSetIF, InputGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "InputSettings";
    // Strobe off every 2, automatic frame sync, errors reported; all four flagged.
    InputSettings();

    void Init(unsigned char index) { Renumber(index, DL_Input); }
    // Error reporting is the operator's choice and survives a reset to defaults.
    void SetDefaults(VideoFormatSettings& format);

    int SetStrobeMode(Mode value) override { return Store(m_StrobeMode, value); }
    int SetStrobeInterval(unsigned short value) override { return Store(m_StrobeInterval, value); }
    int SetFrameSyncMode(FrameSyncMode value) override { return Store(m_FrameSyncMode, value); }
    int SetErrorReportingMode(Mode value) override { return Store(m_ErrorReportingMode, value); }
    Mode GetStrobeMode() const override { return m_StrobeMode.value; }
    unsigned short GetStrobeInterval() const override { return m_StrobeInterval.value; }
    FrameSyncMode GetFrameSyncMode() const override { return m_FrameSyncMode.value; }
    Mode GetErrorReportingMode() const override { return m_ErrorReportingMode.value; }

    VideoColorXMLIF* GetVideoColorXMLIF() override { return &m_videoColor; }
    VideoColorSetIF* GetVideoColorSetIF() override { return &m_videoColor; }
    VideoColorGetIF* GetVideoColorGetIF() override { return &m_videoColor; }
    // The child record itself, for the live input built over it.
    VideoColorSettings* GetVideoColorSettings() { return &m_videoColor; }

    void TraceToXML() { DebugPrint(100, "InputSettings::ToXML\n"); }

    // The order of copying, writing and reading, which differs from the record's.
    template <class V> static void ForEachField(V&& v) {
        using S = InputSettings;
        v(Field<codec::INT32>(DL_ErrRprt, &S::m_ErrorReportingMode, &InputSetIF::SetErrorReportingMode,
                              &InputGetIF::GetErrorReportingMode)
              .Traced("SetErrorReportingMode")
              .Clamp(0, 1, 0));
        v(Field<codec::INT32>(DL_StrobeMode, &S::m_StrobeMode, &InputSetIF::SetStrobeMode, &InputGetIF::GetStrobeMode)
              .Traced("SetStrobeMode")
              .Clamp(0, 1, 0));
        // Written and read as 32 bits; only the low 16 are kept.
        v(Field<codec::UINT32>(DL_StrobeInt, &S::m_StrobeInterval, &InputSetIF::SetStrobeInterval,
                               &InputGetIF::GetStrobeInterval)
              .Traced("SetStrobeInterval"));
        v(Field<codec::INT32>(DL_FrameSyncMode, &S::m_FrameSyncMode, &InputSetIF::SetFrameSyncMode,
                              &InputGetIF::GetFrameSyncMode)
              .Traced("SetFrameSyncMode")
              .Clamp(0, 2, 0));
    }
    template <class V> static void ForEachChild(V&& v) {
        v(Child(&InputSettings::m_videoColor, &InputSetIF::GetVideoColorSetIF, &InputGetIF::GetVideoColorGetIF, "VC:"));
    }

private:
    Flagged<Mode> m_StrobeMode;
    Flagged<unsigned short> m_StrobeInterval;
    Flagged<FrameSyncMode> m_FrameSyncMode;
    Flagged<Mode> m_ErrorReportingMode;
    VideoColorSettings m_videoColor{DL_VideoColor, VIDCOL_SETTING_INPUT};
};

class InputStatus
    : public EntityRecord<InputStatus, InputXMLIF, InputSetStatusIF, InputGetStatusIF, RecordKind::Status> {
public:
    // Every value 0 and flagged.
    InputStatus();

    void Init(unsigned char index) { Renumber(index, DL_Input); }
    void SetDefaults();

    int SetSyncDetected(unsigned char value) override { return Store(m_SyncDetected, value); }
    int SetLockedToFrame(unsigned char value) override { return Store(m_LockedToFrame, value); }
    int SetMinDelayCapable(unsigned char value) override { return Store(m_MinDelayCapable, value); }
    int SetNativeFormatMatch(unsigned char value) override { return Store(m_NativeFormatMatch, value); }
    int SetHwFrameSyncMode(FrameSyncMode value) override { return Store(m_HwFrameSyncMode, value); }
    int SetFreezeMode(Mode value) override { return Store(m_FreezeMode, value); }

    unsigned char GetSyncDetected() const override { return m_SyncDetected.value; }
    unsigned char GetLockedToFrame() const override { return m_LockedToFrame.value; }
    unsigned char GetMinDelayCapable() const override { return m_MinDelayCapable.value; }
    unsigned char GetNativeFormatMatch() const override { return m_NativeFormatMatch.value; }
    FrameSyncMode GetHwFrameSyncMode() const override { return m_HwFrameSyncMode.value; }
    Mode GetFreezeMode() const override { return m_FreezeMode.value; }

    VideoColorXMLIF* GetVideoColorXMLIF() override { return &m_videoColor; }
    VideoColorSetStatusIF* GetVideoColorSetStatusIF() override { return &m_videoColor; }
    VideoColorGetStatusIF* GetVideoColorGetStatusIF() override { return &m_videoColor; }

    void TraceToXML() { DebugPrint(100, "InputStatus::ToXML\n"); }

    template <class V> static void ForEachField(V&& v) {
        using S = InputStatus;
        using Set = InputSetStatusIF;
        using Get = InputGetStatusIF;
        v(Field<codec::UINT8>(DL_Sync, &S::m_SyncDetected, &Set::SetSyncDetected, &Get::GetSyncDetected));
        v(Field<codec::UINT8>(DL_Lock_118, &S::m_LockedToFrame, &Set::SetLockedToFrame, &Get::GetLockedToFrame));
        v(Field<codec::UINT8>(DL_NtvFrmtMtch, &S::m_NativeFormatMatch, &Set::SetNativeFormatMatch,
                              &Get::GetNativeFormatMatch));
        v(Field<codec::UINT8>(DL_MinDly, &S::m_MinDelayCapable, &Set::SetMinDelayCapable, &Get::GetMinDelayCapable));
        v(Field<codec::INT32>(DL_HWFrmSyncMd, &S::m_HwFrameSyncMode, &Set::SetHwFrameSyncMode, &Get::GetHwFrameSyncMode)
              .Clamp(0, 2, 0));
        v(Field<codec::INT32>(DL_FreezeMode, &S::m_FreezeMode, &Set::SetFreezeMode, &Get::GetFreezeMode)
              .Clamp(0, 1, 0));
    }
    template <class V> static void ForEachChild(V&& v) {
        v(Child(&InputStatus::m_videoColor, &InputSetStatusIF::GetVideoColorSetStatusIF,
                &InputGetStatusIF::GetVideoColorGetStatusIF, "VC:"));
    }

private:
    Flagged<unsigned char> m_SyncDetected;
    Flagged<unsigned char> m_LockedToFrame;
    Flagged<unsigned char> m_NativeFormatMatch;
    Flagged<unsigned char> m_MinDelayCapable;
    Flagged<FrameSyncMode> m_HwFrameSyncMode;
    Flagged<Mode> m_FreezeMode;
    VideoColorStatus m_videoColor{DL_VideoColor};
};

class InputHandler : public EntityHandler<InputHandler, InputSettings, InputStatus, InputXMLIF, InputSetIF,
                                          InputSetStatusIF, InputCmdIF> {
public:
    explicit InputHandler(unsigned char index = 0)
        : EntityHandler(index, DL_Input), m_videoColor(index, DL_VideoColor) {}
    void Init(unsigned char index) { Renumber(index, DL_Input); }

    // The status values are applied between the status interface's StartChunk and EndChunk, even when the section
    // holds none. The setters' results do not count: only the colour corrector's failure is passed on.
    int ProcessXMLSettings(FrameDataStorage& store, InputSetIF* set, InputSetStatusIF* setStatus);
    // "Lock" (its presence alone) before "FreezeMode", whatever their order in the message.
    int ApplyCommands(FrameDataStorage& store, InputCmdIF* cmd);

    void TraceCommand() { DebugPrint(100, "InputHandler::ProcessXMLCommand\n"); }
    void TraceQuery() { DebugPrint(100, "InputHandler::ProcessXMLQuery\n"); }

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&InputHandler::m_videoColor, &InputSetIF::GetVideoColorSetIF,
                       &InputSetStatusIF::GetVideoColorSetStatusIF, &InputXMLIF::GetVideoColorXMLIF,
                       &InputCmdIF::GetVideoColorCmdIF, "VC:"));
    }

    // "INPUT" sets the input's own values; "VIDCOL" goes to the colour corrector.
    int ProcessCmd(Command* command, InputCmdIF* cmd, InputSetIF* set, InputGetIF* get, InputXMLIF* settings,
                   InputSetStatusIF* setStatus, InputGetStatusIF* getStatus, InputXMLIF* status);
    // Answers the last option applied, SYS_BAD_OPTION when none was.
    int HandleINPUT(Command* command, InputCmdIF* cmd, InputSetIF* set, InputGetIF* get, InputXMLIF* settings,
                    InputSetStatusIF* setStatus, InputGetStatusIF* getStatus, InputXMLIF* status);

private:
    VideoColorHandler m_videoColor;
};
