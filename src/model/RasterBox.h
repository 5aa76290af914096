/*
 * Holds one on/off mode in a settings record, pairs it with a status record that has no fields,
 * and gives both a handler for XML and console traffic. Separate abstract interfaces cover
 * writing, reading and commands, so the console code works on whichever settings object it is
 * passed. A console command enters at ProcessCmd and goes through ServeConsoleWord to
 * HandleRASTER, where a mode change ends in the record's SetRasterBoxMode.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/CmdNumbers.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"

class Command;

// Switches the raster box of an output on or off; every output owns one under the fixed section "RasterBox" 0.
class RasterBoxXMLIF : public XMLIF {};

class RasterBoxSetIF {
public:
    virtual ~RasterBoxSetIF() = default;
    virtual int SetRasterBoxMode(Mode value) = 0;
};

class RasterBoxGetIF {
public:
    virtual ~RasterBoxGetIF() = default;
    virtual Mode GetRasterBoxMode() const = 0;
};

// Empty because the raster box has no status values; the type still fills the status slot in the
// record and handler templates.
class RasterBoxSetStatusIF {
public:
    virtual ~RasterBoxSetStatusIF() = default;
};

class RasterBoxGetStatusIF {
public:
    virtual ~RasterBoxGetStatusIF() = default;
};

class RasterBoxCmdIF {
public:
    virtual ~RasterBoxCmdIF() = default;
};

class RasterBoxSettings
    : public EntityRecord<RasterBoxSettings, RasterBoxXMLIF, RasterBoxSetIF, RasterBoxGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "RasterBoxSettings";
    RasterBoxSettings();

    int SetRasterBoxMode(Mode value) override { return Store(m_RasterBoxMode, value); }
    Mode GetRasterBoxMode() const override { return m_RasterBoxMode.value; }

    void TraceToXML() { DebugPrint(100, "RasterBoxSettings::ToXML\n"); }

    template <class V> static void ForEachField(V&& v) {
        // Ties the XML label to the member, its setter and its getter. The clamp spans the same
        // two modes that HandleRASTER accepts from the console.
        v(Field<codec::INT32>(DL_RasterBoxMode, &RasterBoxSettings::m_RasterBoxMode, &RasterBoxSetIF::SetRasterBoxMode,
                              &RasterBoxGetIF::GetRasterBoxMode)
              .Traced("SetRasterBoxMode")
              .Clamp(MODE_OFF, MODE_ON, MODE_OFF));
    }

private:
    Flagged<Mode> m_RasterBoxMode;
};

class RasterBoxStatus : public EntityRecord<RasterBoxStatus, RasterBoxXMLIF, RasterBoxSetStatusIF, RasterBoxGetStatusIF,
                                            RecordKind::Status> {
public:
    RasterBoxStatus() : EntityRecord(0, DL_RasterBox) {}
    // Changes the number but keeps the section label; until this is called the status stays at
    // number 0, as constructed.
    void Init(unsigned char instance) { Renumber(instance, DL_RasterBox); }
    void TraceToXML() { DebugPrint("RasterBoxStatus::ToXML\n"); }
};

class RasterBoxHandler : public EntityHandler<RasterBoxHandler, RasterBoxSettings, RasterBoxStatus, RasterBoxXMLIF,
                                              RasterBoxSetIF, RasterBoxSetStatusIF, RasterBoxCmdIF> {
public:
    RasterBoxHandler() : EntityHandler(0, DL_RasterBox) {}

    void TraceSettings() { DebugPrint("RasterBoxHandler::ProcessXMLSettings\n"); }
    void TraceCommand() { DebugPrint("RasterBoxHandler::ProcessXMLCommand\n"); }

    void TraceQuery() { DebugPrint("RasterBoxHandler::ProcessXMLQuery\n"); }

    int ProcessCmd(Command* command, RasterBoxCmdIF* cmd, RasterBoxSetIF* set, RasterBoxGetIF* get,
                   RasterBoxXMLIF* settings, RasterBoxSetStatusIF* setStatus, RasterBoxGetStatusIF* getStatus,
                   RasterBoxXMLIF* status) {
        // Passes the word to serve and the member to run for it. The arguments after that follow
        // the parameter order of HandleRASTER, so the two lists must change together.
        return ServeConsoleWord(*this, {.word = kCmdRASTER, .traceName = "RasterBoxHandler", .traceLevel = 1},
                                &RasterBoxHandler::HandleRASTER, command, cmd, set, get, settings, setStatus, getStatus,
                                status);
    }
    int HandleRASTER(Command* command, RasterBoxCmdIF* cmd, RasterBoxSetIF* set, RasterBoxGetIF* get,
                     RasterBoxXMLIF* settings, RasterBoxSetStatusIF* setStatus, RasterBoxGetStatusIF* getStatus,
                     RasterBoxXMLIF* status);
};
