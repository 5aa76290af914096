/*
 * Describes one still buffer: the interfaces to it, the record of its two values, and the handler
 * for its messages and console word. SrcSel and RecMode reach the record through the setters of
 * StillBufferSetIF, which keep them with Store. A console line goes from ProcessCmd through
 * ServeConsoleWord to HandleSTBUF and ends in the same setters. Settings, status and handler each
 * carry the buffer's number under the label DL_StillBuf.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/CmdNumbers.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"

class Command;

// One of the three still buffers through which the frame plays stills out: which still it holds (or black) and how
// the still is recalled.
class StillBufferXMLIF : public XMLIF {};

class StillBufferSetIF {
public:
    virtual ~StillBufferSetIF() = default;
    // Default to doing nothing and answering 0, so only an implementer that groups its changes
    // needs to override them.
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual int SetSourceSelect(unsigned short value) = 0;
    virtual int SetRecallMode(eRecallMode value) = 0;
};

class StillBufferGetIF {
public:
    virtual ~StillBufferGetIF() = default;
    virtual unsigned short GetSourceSelect() const = 0;
    virtual eRecallMode GetRecallMode() const = 0;
};

class StillBufferCmdIF {
public:
    virtual ~StillBufferCmdIF() = default;
};

class StillBufferSetStatusIF {
public:
    virtual ~StillBufferSetStatusIF() = default;
};

class StillBufferGetStatusIF {
public:
    virtual ~StillBufferGetStatusIF() = default;
};

class StillBufferSettings : public EntityRecord<StillBufferSettings, StillBufferXMLIF, StillBufferSetIF,
                                                StillBufferGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "StillBufferSettings";
    // It is also the highest source the console accepts, so a larger still store would have to
    // move this number as well.
    static constexpr unsigned short kSourceBlack = 100; // sources 0 to 99 are stills
    static constexpr bool kBrackets = true;

    // Starts on still 0, not on black, and in frame recall. The default number allows building a
    // buffer before its number is known.
    explicit StillBufferSettings(unsigned char number = 0);
    // Changes only the number and keeps the label, for a buffer that was built with the default 0;
    // the status record has the same call and has to be given the same number.
    void Init(unsigned char number) { Renumber(number, DL_StillBuf); }

    // Takes any number, even above kSourceBlack: the 0 to 100 limit is applied to the console
    // option, not here.
    int SetSourceSelect(unsigned short value) override { return Store(m_SourceSelect, value); }
    int SetRecallMode(eRecallMode value) override { return Store(m_RecallMode, value); }
    unsigned short GetSourceSelect() const override { return m_SourceSelect.value; }
    eRecallMode GetRecallMode() const override { return m_RecallMode.value; }

    void TraceOperation(const char* name) const { DebugPrint(100, "StillBufferSettings::%s\n", name); }
    void TraceToXML() { TraceOperation("ToXML"); }
    void TraceCallIF() const { TraceOperation("CallIF"); }

    // The reader checks no range; the live buffer refuses what it cannot play.
    template <class V> static void ForEachField(V&& v) {
        // Without a Clamp, a number such as 500 in a message goes to the setter unchanged, so an
        // implementer of StillBufferSetIF must be ready for one.
        v(Field<codec::UINT16>(DL_SrcSel, &StillBufferSettings::m_SourceSelect, &StillBufferSetIF::SetSourceSelect,
                               &StillBufferGetIF::GetSourceSelect)
              .Traced("SetSourceSelect"));
        // Unclamped like the source, although the console limits it to RECALL_MODE_FRAME up to
        // RECALL_MODE_FIELD2.
        v(Field<codec::INT32>(DL_RecMode, &StillBufferSettings::m_RecallMode, &StillBufferSetIF::SetRecallMode,
                              &StillBufferGetIF::GetRecallMode)
              .Traced("SetRecallMode"));
    }

private:
    Flagged<unsigned short> m_SourceSelect;
    Flagged<eRecallMode> m_RecallMode;
};

// A still buffer reports no values: the status interfaces are empty and no field list is given, so
// the record holds just its place.
class StillBufferStatus : public EntityRecord<StillBufferStatus, StillBufferXMLIF, StillBufferSetStatusIF,
                                              StillBufferGetStatusIF, RecordKind::Status> {
public:
    explicit StillBufferStatus(unsigned char number = 0) : EntityRecord(number, DL_StillBuf) {}
    void Init(unsigned char number) { Renumber(number, DL_StillBuf); }

    void TraceOperation(const char* name) const { DebugPrint(100, "StillBufferStatus::%s\n", name); }
    void TraceToXML() { TraceOperation("ToXML"); }
    void TraceCallIF() const { TraceOperation("CallIF"); }
};

class StillBufferHandler
    : public EntityHandler<StillBufferHandler, StillBufferSettings, StillBufferStatus, StillBufferXMLIF,
                           StillBufferSetIF, StillBufferSetStatusIF, StillBufferCmdIF> {
public:
    static constexpr bool kBrackets = true;

    explicit StillBufferHandler(unsigned char number = 0) : EntityHandler(number, DL_StillBuf) {}

    void TraceSettings() { DebugPrint(100, "StillBufferHandler::ProcessXMLSettings\n"); }
    // The buffer has no commands; the trace only marks that its section was there.
    int ApplyCommands(FrameDataStorage&, StillBufferCmdIF*) {
        DebugPrint(100, "StillBufferHandler::ProcessXMLCommand\n");
        // Answering SYS_OK keeps a message that contains a command section from counting as
        // failed; neither the storage nor the command interface is touched.
        return SYS_OK;
    }
    void TraceQuery() { DebugPrint(100, "StillBufferHandler::ProcessXMLQuery\n"); }

    int ProcessCmd(Command* command, StillBufferCmdIF* cmd, StillBufferSetIF* set, StillBufferGetIF* get,
                   StillBufferXMLIF* settings, StillBufferSetStatusIF* setStatus, StillBufferGetStatusIF* getStatus,
                   StillBufferXMLIF* status) {
        // Names the one word this handler serves, kCmdSTBUF, and the method that carries it out.
        // The designated names have to follow the order in which the options type declares its
        // members.
        return ServeConsoleWord(*this, {.word = kCmdSTBUF, .traceName = "StillBufferHandler", .replyOther = false},
                                &StillBufferHandler::HandleSTBUF, command, cmd, set, get, settings, setStatus,
                                getStatus, status);
    }
    // Has the full common parameter list because ServeConsoleWord is given a pointer to it; only
    // command, set, settings and status are used.
    int HandleSTBUF(Command* command, StillBufferCmdIF* cmd, StillBufferSetIF* set, StillBufferGetIF* get,
                    StillBufferXMLIF* settings, StillBufferSetStatusIF* setStatus, StillBufferGetStatusIF* getStatus,
                    StillBufferXMLIF* status);
};
