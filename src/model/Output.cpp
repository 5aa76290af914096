/*
 * Routes an output's console commands to its colour, test pattern and raster box handlers, and
 * tells a target when a whole output record has been handed over. ProcessCmd offers a command to
 * the test pattern and raster box first, then deals with OUTPUT and VIDCOL. CallIF and
 * DiffAndCallIF leave the copying to the common record code and add the closing EndChunk call.
 */
#include "model/Output.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"
#include "model/OutputParts.h"

#include <optional>

// The number is not kept: every parent's output is section number 0 until Init renumbers it.
OutputSettings::OutputSettings(unsigned char, eDataLabel label) : EntityRecord(0, label) {}

int OutputSettings::CallIF(OutputSetIF* target) const {
    const int result = EntityRecord::CallIF(target);
    // EndChunk follows whatever code the children gave, and that code is still what the caller
    // gets.
    if (target != nullptr)
        target->EndChunk(this);
    return result;
}

int OutputSettings::DiffAndCallIF(OutputSetIF* target, OutputGetIF* current) const {
    const int result = EntityRecord::DiffAndCallIF(target, current);
    // Needs both pointers, and runs even if nothing differed. The target gets the full record, not
    // just the differences.
    if (target != nullptr && current != nullptr)
        target->EndChunk(this);
    return result;
}

int OutputHandler::ProcessXMLSettings(FrameDataStorage& store, OutputSetIF* set, OutputSetStatusIF* setStatus) {
    DebugPrint(100, "OutputHandler::ProcessXMLSettings\n");
    return EntityHandler::ProcessXMLSettings(store, set, setStatus);
}

int OutputHandler::ProcessCmd(Command* command, OutputCmdIF* cmd, OutputSetIF* set, OutputGetIF* get,
                              OutputXMLIF* settings, OutputSetStatusIF* setStatus, OutputGetStatusIF* getStatus,
                              OutputXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "OutputHandler::ProcessCmd %s\n", command->GetCommandStr());
    // A filled optional means a part took the command, so its code is final even if it is an
    // error. An empty one lets the switch decide. The parts must be asked first, as the switch's
    // default refuses what it does not know.
    if (const std::optional<int> answer =
            ToOutputParts(m_testPattern, m_rasterBox, command, cmd, set, get, settings, setStatus, getStatus, status))
        return *answer;
    switch (command->GetCommand()) {
    case kCmdOUTPUT:
        return HandleOUTPUT(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdVIDCOL:
        return ToVideoColorPart(m_videoColor, command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

// The output has no option of its own: anything but a query is refused.
int OutputHandler::HandleOUTPUT(Command* command, OutputCmdIF*, OutputSetIF*, OutputGetIF*, OutputXMLIF* settings,
                                OutputSetStatusIF*, OutputGetStatusIF*, OutputXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    return Reply(command, SYS_BAD_OPTION);
}
