/*
 * Sets a still buffer's starting values and carries out its console line, which either asks for
 * XML or sets the recall mode and the source.
 */
#include "model/StillBuffer.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

StillBufferSettings::StillBufferSettings(unsigned char number) : EntityRecord(number, DL_StillBuf) {
    SetSourceSelect(0);
    SetRecallMode(RECALL_MODE_FRAME);
}

int StillBufferHandler::HandleSTBUF(Command* command, StillBufferCmdIF*, StillBufferSetIF* set, StillBufferGetIF*,
                                    StillBufferXMLIF* settings, StillBufferSetStatusIF*, StillBufferGetStatusIF*,
                                    StillBufferXMLIF* status) {
    DebugPrint(100, "StillBufferHandler::HandleSTBUF\n");
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Remains the answer when neither option is applied, so an empty line is refused. When both
    // are given, the source setter runs last and its code is the one replied.
    int result = SYS_BAD_OPTION;
    WithIntOption(command, "recallmode", RECALL_MODE_FRAME, RECALL_MODE_FIELD2,
                  [&](int v) { result = set->SetRecallMode(static_cast<eRecallMode>(v)); });
    WithIntOption(command, "source", 0, StillBufferSettings::kSourceBlack,
                  [&](int v) { result = set->SetSourceSelect(static_cast<unsigned short>(v)); });
    return Reply(command, result);
}
