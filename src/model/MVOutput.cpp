/*
 * Routes a console command for an output: its test pattern and raster box get the first chance to
 * take it, and what they leave is either the output's own word or unknown.
 */
#include "model/MVOutput.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"
#include "model/OutputParts.h"

#include <optional>

int MVOutputHandler::ProcessCmd(Command* command, MVOutputCmdIF* cmd, MVOutputSetIF* set, MVOutputGetIF* get,
                                MVOutputXMLIF* settings, MVOutputSetStatusIF* setStatus, MVOutputGetStatusIF* getStatus,
                                MVOutputXMLIF* status) {
    // Comes first because the parts' interfaces are reached through these pointers; this return
    // sends no reply.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    // An empty optional means the word was not for a part. A filled one is the final result, even
    // if it holds an error.
    if (const std::optional<int> answer =
            ToOutputParts(m_testPattern, m_rasterBox, command, cmd, set, get, settings, setStatus, getStatus, status))
        return *answer;
    switch (command->GetCommand()) {
    case kCmdMVOUTPUT:
        return HandleMVOUTPUT(command, settings, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

// The output has no option of its own: anything but a query is refused.
int MVOutputHandler::HandleMVOUTPUT(Command* command, MVOutputXMLIF* settings, MVOutputXMLIF* status) {
    return Reply(command, HandleXMLQuery(command, settings, status) == SYS_OK ? SYS_OK : SYS_CMD_UNKNOWN);
}
