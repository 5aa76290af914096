/*
 * Holds the frame's network port settings and carries out the requests made of them. Console
 * commands go from ProcessCmd to HandleENET, which either reports the current values or passes new
 * ones to the set interface, while a message's section can trigger a reset through the command
 * interface.
 */
#include "model/Enet.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <algorithm>
#include <cstdio>

// The frame has one port: the settings record is numbered 0 whatever its parent passes.
EnetSettings::EnetSettings(unsigned char, eDataLabel label) : EntityRecord(0, label) {
    // Going through the setters stores the defaults the same way as later changes, and traces them
    // too.
    SetIPAddress(kDefaultIPAddress);
    SetNetMask(kDefaultNetMask);
    SetGateway(kDefaultGateway);
    SetDHCPMode(MODE_OFF);
}

// The settings' addresses and mode trace the value after a space, not in brackets.
int EnetSettings::SetIPAddress(std::string value) {
    // The trace has to come before the move, which may leave the string empty.
    DebugPrint("EnetSettings::SetIPAddress %s\n", value.c_str());
    return Store(m_IPAddress, std::move(value));
}

int EnetSettings::SetNetMask(std::string value) {
    DebugPrint("EnetSettings::SetNetMask %s\n", value.c_str());
    return Store(m_NetMask, std::move(value));
}

int EnetSettings::SetGateway(std::string value) {
    DebugPrint("EnetSettings::SetGateway %s\n", value.c_str());
    return Store(m_Gateway, std::move(value));
}

int EnetSettings::SetDHCPMode(Mode value) {
    DebugPrint("EnetSettings::SetDHCPMode %d\n", value);
    return Store(m_DHCPMode, value);
}

int EnetHandler::ProcessXMLCommand(FrameDataStorage& store, EnetCmdIF* cmd) {
    if (cmd == nullptr)
        return SYS_NULL_ARGUMENT;
    const int selected = store.SelectSection(GetDataLabel(), GetInstance());
    if (selected != SYS_OK)
        return selected;
    int result = SYS_OK;
    // Looked up inside the section selected above, which is released again whether or not the
    // reset succeeds.
    if (store.Exist(DL_Reset))
        entity_detail::Keep(result, cmd->Reset());
    store.UnSelectSection(GetDataLabel(), GetInstance());
    return result;
}

int EnetHandler::ProcessCmd(Command* command, EnetSetIF* set, EnetGetIF* get, EnetCmdIF* cmd) {
    if (command == nullptr || AnyNull(set, get, cmd))
        return SYS_NULL_ARGUMENT;
    if (command->GetCommand() == kCmdENET)
        return HandleENET(command, set, get, cmd);
    return SYS_CMD_UNKNOWN;
}

int EnetHandler::HandleENET(Command* command, EnetSetIF* set, EnetGetIF* get, EnetCmdIF* cmd) {
    // A query only reads; any options given with it are ignored.
    if (command->IsQuery()) {
        command->SendCommandName();
        char text[160];
        const int length = std::snprintf(text, sizeof text, " -i %s -n %s -g %s -d %d\n", get->GetIPAddress().c_str(),
                                         get->GetNetMask().c_str(), get->GetGateway().c_str(), get->GetDHCPMode());
        // snprintf returns the length the full text would need, so the count is capped at what the
        // buffer holds: a needed length of 180 sends 159 bytes, without the terminator.
        command->SendBinary(text, static_cast<unsigned short>(std::min<int>(length, sizeof text - 1)));
        return Reply(command, SYS_OK);
    }
    // Each option is optional and applied on its own: a failing setter does not stop the later
    // ones, but its error is kept for the reply.
    int result = SYS_OK;
    std::string text;
    if (command->GetString('i', text))
        entity_detail::Keep(result, set->SetIPAddress(text));
    if (command->GetString('n', text))
        entity_detail::Keep(result, set->SetNetMask(text));
    if (command->GetString('g', text))
        entity_detail::Keep(result, set->SetGateway(text));
    int mode = 0;
    if (command->GetInt('d', mode))
        entity_detail::Keep(result, set->SetDHCPMode(static_cast<Mode>(mode)));
    // Handled last, so a command that also gives addresses passes them on before the reset.
    if (command->OptionPresent(std::string("reset")))
        entity_detail::Keep(result, cmd->Reset());
    return Reply(command, result);
}
