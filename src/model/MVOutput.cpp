#include "model/MVOutput.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

int MVOutputHandler::ProcessCmd(Command* command, MVOutputCmdIF* cmd, MVOutputSetIF* set, MVOutputGetIF* get,
                                MVOutputXMLIF* settings, MVOutputSetStatusIF* setStatus, MVOutputGetStatusIF* getStatus,
                                MVOutputXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    switch (command->GetCommand()) {
    case kCmdTP:
    case kCmdCOLOR:
        return m_testPattern.ProcessCmd(command, cmd->GetTestPatternCmdIF(), set->GetTestPatternSetIF(),
                                        get->GetTestPatternGetIF(), settings->GetTestPatternXMLIF(),
                                        setStatus->GetTestPatternSetStatusIF(), getStatus->GetTestPatternGetStatusIF(),
                                        status->GetTestPatternXMLIF());
    case kCmdRASTER:
    case kCmdRASTERCOL:
        return m_rasterBox.ProcessCmd(command, cmd->GetRasterBoxCmdIF(), set->GetRasterBoxSetIF(),
                                      get->GetRasterBoxGetIF(), settings->GetRasterBoxXMLIF(),
                                      setStatus->GetRasterBoxSetStatusIF(), getStatus->GetRasterBoxGetStatusIF(),
                                      status->GetRasterBoxXMLIF());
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
