/*
 * Serves a crop as a single rectangle: it sets the default area and passes the crop console line
 * to the rectangle's handler.
 */
#include "model/Crop.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"
#include "model/VideoFormat.h"

// The default crops nothing: the rectangle starts at 0, 0 and spans the format's whole active
// picture.
void CropSettings::SetDefaults(const VideoFormatSettings& format) {
    m_rect.SetHPos(0);
    m_rect.SetVPos(0);
    m_rect.SetHSize(format.FormatGetHorActivePixels());
    m_rect.SetVSize(format.FormatGetVertActiveLines());
}

int CropHandler::ProcessXMLCommand(FrameDataStorage& store, CropCmdIF* cmd) {
    if (cmd == nullptr)
        return SYS_NULL_ARGUMENT;
    // The base handler's result is not passed on; past the null test the answer is SYS_OK.
    EntityHandler::ProcessXMLCommand(store, cmd);
    return SYS_OK;
}

int CropHandler::ProcessCmd(Command* command, CropCmdIF* cmd, CropSetIF* set, CropGetIF* get, CropXMLIF* settings,
                            CropSetStatusIF* setStatus, CropGetStatusIF* getStatus, CropXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(3, "CropHandler::ProcessCmd %s\n", command->GetCommandStr());
    if (command->GetCommand() != kCmdCROP)
        return Reply(command, SYS_CMD_UNKNOWN);
    // The rectangle handler gets the rectangle part of each interface and its result is returned
    // unchanged.
    return m_rect.ProcessCmd(command, cmd->GetRectCmdIF(), set->GetRectSetIF(), get->GetRectGetIF(),
                             settings->GetRectXMLIF(), setStatus->GetRectSetStatusIF(), getStatus->GetRectGetStatusIF(),
                             status->GetRectXMLIF());
}
