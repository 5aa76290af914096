/*
 * Turns set and clear masks, read from an XML command section or from a console command, into
 * calls on a GPIOCmdIF, with the set call first in both paths.
 */
#include "model/GPIO.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

int GPIOHandler::ProcessXMLCommand(FrameDataStorage& store, GPIOCmdIF* cmd) {
    if (cmd == nullptr)
        return SYS_NULL_ARGUMENT;
    const int selected = store.SelectSection(GetDataLabel(), GetInstance());
    if (selected != SYS_OK)
        return selected;
    DebugPrint(1000, "GPIOHandler::ProcessXMLSettings\n");
    unsigned int outputs = 0;
    // Each mask is read on its own, so a section may carry either, both or neither. A mask of 5
    // (bits 0 and 2) names outputs 1 and 3.
    if (store.GetUINT32(DL_Set, &outputs, false, 0, 0, 0) == SYS_OK)
        cmd->SetGPO(outputs);
    if (store.GetUINT32(DL_Clear, &outputs, false, 0, 0, 0) == SYS_OK)
        cmd->ClearGPO(outputs);
    store.UnSelectSection(GetDataLabel(), GetInstance());
    return SYS_OK;
}

int GPIOHandler::ProcessCmd(Command* command, GPIOSetIF* set, GPIOGetIF* get, GPIOCmdIF* cmd) {
    if (command == nullptr || AnyNull(set, get, cmd))
        return SYS_NULL_ARGUMENT;
    if (command->GetCommand() == kCmdGPIO)
        return HandleGPIO(command, set, get, cmd);
    return SYS_CMD_UNKNOWN;
}

int GPIOHandler::HandleGPIO(Command* command, GPIOSetIF*, GPIOGetIF*, GPIOCmdIF* cmd) {
    int result = SYS_OK;
    unsigned int outputs = 0;
    // The clear option is still tried when the set call fails; Keep folds both codes into the one
    // that Reply is given.
    if (command->GetHex('s', outputs))
        entity_detail::Keep(result, cmd->SetGPO(outputs));
    if (command->GetHex('c', outputs))
        entity_detail::Keep(result, cmd->ClearGPO(outputs));
    return Reply(command, result);
}
