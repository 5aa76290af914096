/*
 * Spreads the half bank's work over its four children: the transition stage, fade to black,
 * background and downstream key. The settings record copies itself by handing each child the
 * matching part of the target interface. The handler picks a child by command number and narrows
 * every bank-level interface to that child's own before passing the command on. ProcessCmd checks
 * all its pointers once, and the private forwarding helpers rely on that.
 */
#include "model/HME.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

int HMESettings::CallIF(HMESetIF* target) const {
    if (target == nullptr)
        return SYS_NULL_ARGUMENT;
    int result = SYS_OK;
    // Children are visited in ForEachChild's order, ME, FTB, BG, DSK, and a failing one does not
    // stop those after it. `At` yields the child record and `Via` fetches the target's interface
    // for that same child.
    ForEachChild([&](const auto& c) { entity_detail::Keep(result, c.At(*this, 0).CallIF(c.Via(target, c.set, 0))); });
    return result;
}

int HMESettings::DiffAndCallIF(HMESetIF* target, HMEGetIF* current) const {
    if (target == nullptr || current == nullptr)
        return SYS_NULL_ARGUMENT;
    int result = SYS_OK;
    ForEachChild([&](const auto& c) {
        // Each child is given both its setter interface from the target and its getter interface
        // from the current state, which is why neither pointer may be null.
        entity_detail::Keep(result, c.At(*this, 0).DiffAndCallIF(c.Via(target, c.set, 0), c.Via(current, c.get, 0)));
    });
    return result;
}

int HMEStatus::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) {
    // The qualified name selects the base version; a plain ToXML call would enter this override
    // again.
    EntityRecord::ToXML(store, query, recursive);
    return SYS_OK;
}

int HMEHandler::ProcessCmd(Command* command, HMECmdIF* cmd, HMESetIF* set, HMEGetIF* get, HMEXMLIF* settings,
                           HMESetStatusIF* setStatus, HMEGetStatusIF* getStatus, HMEXMLIF* status) {
    // The branches below call through these pointers without further tests, so even a command that
    // needs only one interface requires all of them.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "HMEHandler::ProcessCmd %s\n", command->GetCommandStr());
    switch (command->GetCommand()) {
    case kCmdCLN:
    case kCmdME:
    case kCmdOUTPUT:
    case kCmdTP:
    case kCmdCOLOR:
    case kCmdRASTER:
    case kCmdRASTERCOL:
        return ToME(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdTRN:
        return HandleTRN(command, cmd);
    case kCmdBGSRC:
    case kCmdBG:
        // `settings` and `status` have the same type, so the compiler would not notice them being
        // swapped; the settings one goes fourth and the status one last.
        return m_BG.ProcessCmd(command, cmd->GetBGCmdIF(), set->GetBGSetIF(), get->GetBGGetIF(), settings->GetBGXMLIF(),
                               setStatus->GetBGSetStatusIF(), getStatus->GetBGGetStatusIF(), status->GetBGXMLIF());
    case kCmdKEYC:
    case kCmdKEYL:
    case kCmdKEYSRC:
    case kCmdDSK:
    case kCmdKEY:
    case kCmdDSKINPUT:
        return ToDSK(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdFTB:
        return m_FTB.ProcessCmd(command, cmd->GetFTBCmdIF(), set->GetFTBSetIF(), get->GetFTBGetIF(),
                                settings->GetFTBXMLIF(), setStatus->GetFTBSetStatusIF(), getStatus->GetFTBGetStatusIF(),
                                status->GetFTBXMLIF());
    case kCmdHME:
        return HandleHME(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdVIDCOL:
        return HandleVIDCOL(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        // An unknown word is answered from here, whereas a null argument above returns its code
        // without a reply.
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int HMEHandler::HandleTRN(Command* command, HMECmdIF* cmd) {
    // ProcessCmd has already ruled out a null `cmd`, but this method is public and can be called
    // directly; a null is then passed on as a null MECmdIF.
    return MEHandler::ApplyTRNLine(command, cmd != nullptr ? cmd->GetMECmdIF() : nullptr);
}

int HMEHandler::HandleVIDCOL(Command* command, HMECmdIF* cmd, HMESetIF* set, HMEGetIF* get, HMEXMLIF* settings,
                             HMESetStatusIF* setStatus, HMEGetStatusIF* getStatus, HMEXMLIF* status) {
    // "output" is tested first, so a command carrying both options goes to the transition stage
    // and "dsk" does not affect the routing.
    if (command->OptionPresent(std::string("output")))
        return ToME(command, cmd, set, get, settings, setStatus, getStatus, status);
    if (command->OptionPresent(std::string("dsk")))
        return ToDSK(command, cmd, set, get, settings, setStatus, getStatus, status);
    return Reply(command, SYS_BAD_OPTION);
}

int HMEHandler::HandleHME(Command* command, HMECmdIF*, HMESetIF*, HMEGetIF*, HMEXMLIF* settings, HMESetStatusIF*,
                          HMEGetStatusIF*, HMEXMLIF* status) {
    // Whatever code a failed query gives, the sender sees SYS_BAD_OPTION.
    return Reply(command, HandleXMLQuery(command, settings, status) == SYS_OK ? SYS_OK : SYS_BAD_OPTION);
}

int HMEHandler::ToME(Command* command, HMECmdIF* cmd, HMESetIF* set, HMEGetIF* get, HMEXMLIF* settings,
                     HMESetStatusIF* setStatus, HMEGetStatusIF* getStatus, HMEXMLIF* status) {
    return m_ME.ProcessCmd(command, cmd->GetMECmdIF(), set->GetMESetIF(), get->GetMEGetIF(), settings->GetMEXMLIF(),
                           setStatus->GetMESetStatusIF(), getStatus->GetMEGetStatusIF(), status->GetMEXMLIF());
}

int HMEHandler::ToDSK(Command* command, HMECmdIF* cmd, HMESetIF* set, HMEGetIF* get, HMEXMLIF* settings,
                      HMESetStatusIF* setStatus, HMEGetStatusIF* getStatus, HMEXMLIF* status) {
    // Serves the key commands from ProcessCmd as well as the "dsk" form of VIDCOL, so a change
    // here affects both.
    return m_DSK.ProcessCmd(command, cmd->GetDSKCmdIF(), set->GetDSKSetIF(), get->GetDSKGetIF(),
                            settings->GetDSKXMLIF(), setStatus->GetDSKSetStatusIF(), getStatus->GetDSKGetStatusIF(),
                            status->GetDSKXMLIF());
}
