/*
 * Sets the border record's starting values and answers the border's console lines. ProcessCmd
 * picks a handler by command number: a colour line goes down to the colour handler with the
 * colour's own interfaces, a border line to HandleBORDER. That one tries the line as an XML query
 * first and only then as options, which it writes through the set interface it was given.
 */
#include "model/Border.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <string>

BorderSettings::BorderSettings() : EntityRecord(0, DL_Brdr) {
    SetDefaults();
}

void BorderSettings::SetDefaults() {
    SetBorderUnitType(UNIT_PERCENT);
    SetBorderType(BORDER_OFF);
    SetBorderWidth(defaultBorderWidth);
    m_Color.SetDefaults();
    // Comes after the colour's own defaults, so that the border's grey has the last word on Y.
    m_Color.SetY(kDefaultColorY);
}

int BorderHandler::ProcessCmd(Command* command, BorderCmdIF* cmd, BorderSetIF* set, BorderGetIF* get,
                              BorderXMLIF* settings, BorderSetStatusIF* setStatus, BorderGetStatusIF* getStatus,
                              BorderXMLIF* status) {
    // The colour branch calls through all seven interfaces, so one missing pointer ends the call
    // here.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "BorderHandler::ProcessCmd %s\n", command->GetCommandStr());
    switch (command->GetCommand()) {
    case kCmdCOLOR:
        return m_Color.ProcessCmd(command, cmd->GetBorderColorCmdIF(), set->GetBorderColorSetIF(),
                                  get->GetBorderColorGetIF(), settings->GetBorderColorXMLIF(),
                                  setStatus->GetBorderColorSetStatusIF(), getStatus->GetBorderColorGetStatusIF(),
                                  status->GetBorderColorXMLIF());
    case kCmdBORDER:
        return HandleBORDER(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int BorderHandler::HandleBORDER(Command* command, BorderCmdIF*, BorderSetIF* set, BorderGetIF*, BorderXMLIF* settings,
                                BorderSetStatusIF*, BorderGetStatusIF*, BorderXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // The reply when none of the options is taken. Each one taken overwrites it, so with both
    // utype and bwidth the width setter's result is replied.
    int result = SYS_BAD_OPTION;
    WithIntOption(command, "utype", 0, 1, [&](int v) { result = set->SetBorderUnitType(static_cast<eUnitType>(v)); });
    WithIntOption(command, "btype", 0, 5, [&](int v) { result = set->SetBorderType(static_cast<eBorderType>(v)); });
    float width = 0;
    if (command->GetFloat(std::string("bwidth"), width, BorderSettings::minBorderWidth,
                         BorderSettings::maxBorderWidth))
        result = set->SetBorderWidth(width);
    return Reply(command, result);
}
