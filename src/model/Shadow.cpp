/*
 * Gives a shadow its default look and serves its console commands. ProcessCmd handles SHADOW here
 * and passes RECT to the child rectangle handler, along with the child side of each interface. The
 * settings, colour and rectangle are reset together by SetDefaults.
 */
#include "model/Shadow.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <string>

ShadowSettings::ShadowSettings() : EntityRecord(0, DL_Shdw) {
    SetDefaults();
}

void ShadowSettings::SetDefaults() {
    SetShadowEdgeWidth(50);
    SetShadowMode(MODE_OFF);
    SetShadowOpacity(defaultOpacity);
    // The children are already constructed when this runs from the constructor, so the rectangle's
    // own zero defaults are replaced below.
    m_Color.SetDefaults();
    // Down and to the right of the picture, as large as it.
    m_Rect.SetHPos(7);
    m_Rect.SetVPos(10);
    m_Rect.SetHSize(100);
    m_Rect.SetVSize(100);
}

int ShadowHandler::ProcessCmd(Command* command, ShadowCmdIF* cmd, ShadowSetIF* set, ShadowGetIF* get,
                              ShadowXMLIF* settings, ShadowSetStatusIF* setStatus, ShadowGetStatusIF* getStatus,
                              ShadowXMLIF* status) {
    // Must come before the switch, because the RECT case calls through these pointers to get the
    // child interfaces.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "ShadowHandler::ProcessCmd %s\n", command->GetCommandStr());
    switch (command->GetCommand()) {
    case kCmdSHADOW:
        return HandleSHADOW(command, cmd, set, get, settings, setStatus, getStatus, status);
    // Of the words the rectangle handler knows, RECT alone is forwarded; CROP and PIP end in the
    // default case.
    case kCmdRECT:
        return m_Rect.ProcessCmd(command, cmd->GetRectCmdIF(), set->GetRectSetIF(), get->GetRectGetIF(),
                                 settings->GetRectXMLIF(), setStatus->GetRectSetStatusIF(),
                                 getStatus->GetRectGetStatusIF(), status->GetRectXMLIF());
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int ShadowHandler::HandleSHADOW(Command* command, ShadowCmdIF*, ShadowSetIF* set, ShadowGetIF*, ShadowXMLIF* settings,
                                ShadowSetStatusIF*, ShadowGetStatusIF*, ShadowXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Options apply in the order edge, mode, opacity, and the last one taken sets the reply: edge
    // 20 with opacity 80 stores both and returns the opacity setter's result.
    int result = SYS_BAD_OPTION;
    WithIntOption(command, "edge", 0, 1000,
                  [&](int v) { result = set->SetShadowEdgeWidth(static_cast<unsigned int>(v)); });
    WithIntOption(command, "mode", 0, 1, [&](int v) { result = set->SetShadowMode(static_cast<Mode>(v)); });
    float opacity = 0;
    // The setter runs only if GetFloat succeeds, so the 0 placed in the local is not stored for a
    // missing option.
    if (command->GetFloat(std::string("opacity"), opacity, ShadowSettings::minOpacity, ShadowSettings::maxOpacity))
        result = set->SetShadowOpacity(opacity);
    return Reply(command, result);
}
