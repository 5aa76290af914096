/*
 * Gives the system card's status its starting values, passes the values that are set on to another
 * status interface, and routes commands for the card. CallIF walks the card's own fields first and
 * then its children, which repeat the step on their own interfaces. The handler serves the card's
 * own word itself and hands the others it knows to a child handler.
 */
#include "model/SystemCard.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

SystemCardStatus::SystemCardStatus() : CardStatusValues(0, DL_SystemCard) {
    SetCardState(static_cast<CardState>(0));
    SetRearCardState(static_cast<RearCardState>(0));
    SetCodeState(static_cast<CodeState>(2));
    SetHWCardID(0);
    SetHWCardFab(0);
    SetHWCardAssembly(0);
    SetHWRearCardID(0);
    SetPowerState(0);
    SetFanAlert(0);
    SetFanTrayPresent(0);
    SetCompactFlashPresent(0);
    SetDDRMemoryPresent(0);
    // Each supply needs its own number to be told apart from its siblings in the DL_PowerSupply
    // sections.
    for (int i = 0; i < kPowerSupplies; ++i)
        m_power[i].Init(static_cast<unsigned char>(i), DL_PowerSupply);
}

int SystemCardStatus::CallIF(SystemCardSetStatusIF* target) const {
    if (target == nullptr)
        return SYS_NULL_ARGUMENT;
    int result = SYS_OK;
    const auto call = [&](const auto& f) {
        const auto& field = this->*(f.member);
        // The target is not called for a value that was never set. A failing setter does not stop
        // the walk.
        if (field.set)
            entity_detail::Keep(result, (target->*(f.setter))(field.value));
    };
    call(CardFields::CardStateField());
    call(CardFields::RearStateField());
    call(CardFields::CodeStateField());
    call(Power());
    CardFields::ForEachIdentity(call);
    call(Fan());
    call(FanTray());
    call(CompactFlash());
    call(DDRMemory());
    ForEachChild([&](const auto& c) {
        // Element i goes to the target's interface for the same i: with a count of 2, child 0 and
        // then child 1 are passed on.
        for (std::size_t i = 0; i < c.count; ++i)
            entity_detail::Keep(result, c.At(*this, i).CallIF(c.Via(target, c.set, i)));
    });
    return result;
}

int SystemCardHandler::ApplyCommands(FrameDataStorage& store, SystemCardCmdIF* cmd) {
    DebugPrint("SystemCardHandler::ProcessXMLCommand\n");
    // A message without DL_Clear is a success with nothing done.
    return store.Exist(DL_Clear) ? cmd->ClearDebugLog() : SYS_OK;
}

int SystemCardHandler::ProcessCmd(Command* command, SystemCardCmdIF* cmd, SystemCardSetIF* set, SystemCardGetIF* get,
                                  SystemCardXMLIF* settings, SystemCardSetStatusIF* setStatus,
                                  SystemCardGetStatusIF* getStatus, SystemCardXMLIF* status,
                                  const VideoFormatGetIF* outputFormat) {
    // The settings, status and outputFormat pointers are left out of the check, so they may be
    // null further down; the video reference case therefore uses ChildVia for the two XML
    // interfaces instead of a plain call.
    if (command == nullptr || AnyNull(cmd, set, get, setStatus, getStatus))
        return SYS_NULL_ARGUMENT;
    DebugPrint("SystemCardHandler::ProcessCmd %s\n", command->GetCommandStr());
    switch (command->GetCommand()) {
    case kCmdGPIO:
        return m_gpio.ProcessCmd(command, set->GetGPIOSetIF(), get->GetGPIOGetIF(), cmd->GetGPIOCmdIF());
    case kCmdTALLY:
        return m_tally.ProcessCmd(command, set->GetTallySetIF(), get->GetTallyGetIF(), cmd->GetTallyCmdIF(),
                                  getStatus->GetTallyGetStatusIF());
    case kCmdENET:
        return m_enet.ProcessCmd(command, set->GetEnetSetIF(), get->GetEnetGetIF(), cmd->GetEnetCmdIF());
    case kCmdVIDREF:
        return m_vidRef.ProcessCmd(command, cmd->GetVidRefCmdIF(), set->GetVidRefSetIF(), get->GetVidRefGetIF(),
                                   ChildVia(settings, &SystemCardXMLIF::GetVidRefXMLIF),
                                   setStatus->GetVidRefSetStatusIF(), getStatus->GetVidRefGetStatusIF(),
                                   ChildVia(status, &SystemCardXMLIF::GetVidRefXMLIF), outputFormat);
    case kCmdSYSCARD:
        return HandleSYSCARD(command, settings, status, cmd);
    case kCmdSYNCGEN: // listed in the frame's table, but no entity serves it
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int SystemCardHandler::HandleSYSCARD(Command* command, SystemCardXMLIF* settings, SystemCardXMLIF* status,
                                     SystemCardCmdIF* cmd) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Reached only when no query was answered above, so a query given together with "clearlog"
    // leaves the log alone.
    const int result = command->OptionPresent(std::string("clearlog")) ? cmd->ClearDebugLog() : SYS_BAD_OPTION;
    return Reply(command, result);
}
