/*
 * Declares the clock's interfaces, the two records that hold its settings and status, and the
 * handler that works on them. The records implement the XML, set and get interfaces over their own
 * members, and list those members in ForEachField and ForEachChild for generic code. The time of
 * day travels a separate way, from the console or a data store through the handler to
 * MVClockCmdIF, and no record stores it. The background colour is a child with its own record and
 * handler.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/CmdNumbers.h"
#include "model/Color.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"

class Command;

// The multiviewer's clock: whether and where it is shown, 12- or 24-hour form, internal time or LTC, and its
// background colour; the frame reports whether it detects LTC and whether its clock was set. The time itself is
// the frame's and is set by command. Section "MVClock" 0.
class MVClockXMLIF : public XMLIF {
public:
    virtual ColorXMLIF* GetClockBGColorXMLIF() = 0;
};

// The target for settings. Each setter answers with a result code, which the console handler
// passes back in its reply.
class MVClockSetIF {
public:
    virtual ~MVClockSetIF() = default;
    virtual int SetClockEnable(Mode value) = 0;
    virtual int SetClockPosition(unsigned char value) = 0;
    virtual int SetClock24HourMode(Mode value) = 0;
    virtual int SetClockLTCMode(Mode value) = 0;
    virtual ColorSetIF* GetClockBGColorSetIF() = 0;
};

// The read side of the settings; the values can be read through a const pointer, the colour
// cannot.
class MVClockGetIF {
public:
    virtual ~MVClockGetIF() = default;
    virtual Mode GetClockEnable() const = 0;
    virtual unsigned char GetClockPosition() const = 0;
    virtual Mode GetClock24HourMode() const = 0;
    virtual Mode GetClockLTCMode() const = 0;
    virtual ColorGetIF* GetClockBGColorGetIF() = 0;
};

// Hour, minute and second are three separate calls, so a target sees a new time arrive in parts
// and may get only one of them.
class MVClockCmdIF {
public:
    virtual ~MVClockCmdIF() = default;
    virtual int SetClockHour(unsigned short value) = 0;
    virtual int SetClockMinute(unsigned short value) = 0;
    virtual int SetClockSecond(unsigned short value) = 0;
    virtual ColorCmdIF* GetClockBGColorCmdIF() = 0;
};

// Takes what is reported about the clock, apart from the settings, so a status update cannot
// overwrite a setting.
class MVClockSetStatusIF {
public:
    virtual ~MVClockSetStatusIF() = default;
    virtual int SetLTCDetected(unsigned char value) = 0;
    virtual int SetClockIsSet(unsigned char value) = 0;
    virtual ColorSetStatusIF* GetClockBGColorSetStatusIF() = 0;
};

class MVClockGetStatusIF {
public:
    virtual ~MVClockGetStatusIF() = default;
    virtual unsigned char GetLTCDetected() const = 0;
    virtual unsigned char GetClockIsSet() const = 0;
    virtual ColorGetStatusIF* GetClockBGColorGetStatusIF() = 0;
};

// The clock's settings held in memory. A setting added here needs a member, a setter, a getter and
// an entry in ForEachField.
class MVClockSettings
    : public EntityRecord<MVClockSettings, MVClockXMLIF, MVClockSetIF, MVClockGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "MVClockSettings";
    // Starts with the clock off at position 0 and both modes off, set through the setters.
    MVClockSettings();
    void Init(unsigned char index) { Renumber(index, DL_MVClock); }

    // A comparing copy applies what differs and answers 0 whatever the setters answered.
    static constexpr CallPolicy kCallPolicy{.diffAnswer = CallAnswer::Zero};

    // The setters check no range themselves; the bounds for the three modes stand in ForEachField.
    int SetClockEnable(Mode value) override { return Store(m_ClockEnable, value); }
    int SetClockPosition(unsigned char value) override { return Store(m_ClockPosition, value); }
    int SetClock24HourMode(Mode value) override { return Store(m_Clock24HourMode, value); }
    int SetClockLTCMode(Mode value) override { return Store(m_ClockLTCMode, value); }
    Mode GetClockEnable() const override { return m_ClockEnable.value; }
    unsigned char GetClockPosition() const override { return m_ClockPosition.value; }
    Mode GetClock24HourMode() const override { return m_Clock24HourMode.value; }
    Mode GetClockLTCMode() const override { return m_ClockLTCMode.value; }

    // The three interface accessors and the typed one below lead to the same colour object, which
    // belongs to this record and must not be deleted.
    ColorSetIF* GetClockBGColorSetIF() override { return &m_bgColor; }
    ColorGetIF* GetClockBGColorGetIF() override { return &m_bgColor; }
    ColorXMLIF* GetClockBGColorXMLIF() override { return &m_bgColor; }
    ColorSettings* GetClockBGColorSettings() { return &m_bgColor; }

    // Calls v once for each field, in this order, with what is needed to read, store and pass on
    // the value.
    template <class V> static void ForEachField(V&& v) {
        using S = MVClockSettings;
        // The third argument of Clamp equals the constructor's starting value, here and for the
        // other two modes.
        v(Field<codec::INT32>(DL_ClckEn, &S::m_ClockEnable, &MVClockSetIF::SetClockEnable,
                              &MVClockGetIF::GetClockEnable)
              .Traced("SetClockEnable")
              .Clamp(MODE_OFF, MODE_ON, MODE_OFF));
        // Which window holds the clock; the frame's own range, taken as read.
        v(Field<codec::UINT8>(DL_ClckPos, &S::m_ClockPosition, &MVClockSetIF::SetClockPosition,
                              &MVClockGetIF::GetClockPosition)
              .Traced("SetClockPosition"));
        v(Field<codec::INT32>(DL_Clck24, &S::m_Clock24HourMode, &MVClockSetIF::SetClock24HourMode,
                              &MVClockGetIF::GetClock24HourMode)
              .Traced("SetClock24HourMode")
              .Clamp(MODE_OFF, MODE_ON, MODE_OFF));
        v(Field<codec::INT32>(DL_ClckLTC, &S::m_ClockLTCMode, &MVClockSetIF::SetClockLTCMode,
                              &MVClockGetIF::GetClockLTCMode)
              .Traced("SetClockLTCMode")
              .Clamp(MODE_OFF, MODE_ON, MODE_OFF));
    }
    // The colour is listed apart from the fields because it is a record with its own section.
    template <class V> static void ForEachChild(V&& v) {
        v(Child(&MVClockSettings::m_bgColor, &MVClockSetIF::GetClockBGColorSetIF, &MVClockGetIF::GetClockBGColorGetIF,
                "Col:"));
    }

private:
    Flagged<Mode> m_ClockEnable;
    Flagged<unsigned char> m_ClockPosition;
    Flagged<Mode> m_Clock24HourMode;
    Flagged<Mode> m_ClockLTCMode;
    // The label must agree with that of the colour in MVClockStatus and in the handler, which use
    // DL_Color 0 as well.
    ColorSettings m_bgColor{0, DL_Color, COLOR_TYPE_CUSTOM};
};

// The clock's status held in memory, built like the settings record but with the status
// interfaces.
class MVClockStatus
    : public EntityRecord<MVClockStatus, MVClockXMLIF, MVClockSetStatusIF, MVClockGetStatusIF, RecordKind::Status> {
public:
    // Starts with both reports at 0: no LTC detected and the clock not set.
    MVClockStatus();
    void Init(unsigned char index) { Renumber(index, DL_MVClock); }

    // Both reports are kept as plain bytes, so a value other than 0 or 1 is not turned into one of
    // these here.
    int SetLTCDetected(unsigned char value) override { return Store(m_LTCDetected, value); }
    int SetClockIsSet(unsigned char value) override { return Store(m_ClockIsSet, value); }
    unsigned char GetLTCDetected() const override { return m_LTCDetected.value; }
    unsigned char GetClockIsSet() const override { return m_ClockIsSet.value; }

    ColorSetStatusIF* GetClockBGColorSetStatusIF() override { return &m_bgColor; }
    ColorGetStatusIF* GetClockBGColorGetStatusIF() override { return &m_bgColor; }
    ColorXMLIF* GetClockBGColorXMLIF() override { return &m_bgColor; }
    ColorStatus* GetClockBGColorStatus() { return &m_bgColor; }

    // No Clamp and no Traced here, unlike the mode fields of the settings.
    template <class V> static void ForEachField(V&& v) {
        using S = MVClockStatus;
        v(Field<codec::UINT8>(DL_LTCDetect, &S::m_LTCDetected, &MVClockSetStatusIF::SetLTCDetected,
                              &MVClockGetStatusIF::GetLTCDetected));
        v(Field<codec::UINT8>(DL_ClkSet, &S::m_ClockIsSet, &MVClockSetStatusIF::SetClockIsSet,
                              &MVClockGetStatusIF::GetClockIsSet));
    }
    // Uses the same text as the settings record, with the status accessors for the colour.
    template <class V> static void ForEachChild(V&& v) {
        v(Child(&MVClockStatus::m_bgColor, &MVClockSetStatusIF::GetClockBGColorSetStatusIF,
                &MVClockGetStatusIF::GetClockBGColorGetStatusIF, "Col:"));
    }

private:
    Flagged<unsigned char> m_LTCDetected;
    Flagged<unsigned char> m_ClockIsSet;
    ColorStatus m_bgColor{0, DL_Color};
};

// Joins the clock's console word, its time commands and its colour handler. It declares no clock
// values, so settings, status and commands go to the interfaces given with each call.
class MVClockHandler : public EntityHandler<MVClockHandler, MVClockSettings, MVClockStatus, MVClockXMLIF, MVClockSetIF,
                                            MVClockSetStatusIF, MVClockCmdIF> {
public:
    // Takes no index: the clock is always numbered 0, as the records are when built.
    MVClockHandler() : EntityHandler(0, DL_MVClock) {}

    // "Hour", "Minute" and "Second", each taken as read.
    int ApplyCommands(FrameDataStorage& store, MVClockCmdIF* cmd);

    // Lets generic code reach the colour handler with the colour's part of each interface. The
    // three time values are not in this list; ApplyCommands deals with them.
    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&MVClockHandler::m_bgColor, &MVClockSetIF::GetClockBGColorSetIF,
                       &MVClockSetStatusIF::GetClockBGColorSetStatusIF, &MVClockXMLIF::GetClockBGColorXMLIF,
                       &MVClockCmdIF::GetClockBGColorCmdIF, "Col:"));
    }

    // Defined here in the class, which is why the header needs the command numbers and the console
    // helpers. It only ties the word to HandleMVCLOCK and leaves the serving to ServeConsoleWord.
    int ProcessCmd(Command* command, MVClockCmdIF* cmd, MVClockSetIF* set, MVClockGetIF* get, MVClockXMLIF* settings,
                   MVClockSetStatusIF* setStatus, MVClockGetStatusIF* getStatus, MVClockXMLIF* status) {
        return ServeConsoleWord(*this, {.word = kCmdMVCLOCK}, &MVClockHandler::HandleMVCLOCK, command, cmd, set, get,
                                settings, setStatus, getStatus, status);
    }
    // Uses its pointers without testing them, so a direct caller must pass none that is null.
    int HandleMVCLOCK(Command* command, MVClockCmdIF* cmd, MVClockSetIF* set, MVClockGetIF* get, MVClockXMLIF* settings,
                      MVClockSetStatusIF* setStatus, MVClockGetStatusIF* getStatus, MVClockXMLIF* status);

private:
    // Serves a whole "MVCLOCK" line when that line has the "color" option.
    ColorHandler m_bgColor{0, DL_Color};
};
