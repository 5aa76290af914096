/*
 * Sets and clears tally outputs, either from a message's command section or from a TALLY command.
 * Both ways call Set before Clear on the command interface, and neither uses the settings. A TALLY
 * query is answered from the state the frame reports.
 */
#include "model/Tally.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <algorithm>
#include <cstdio>

int TallyHandler::ProcessXMLCommand(FrameDataStorage& store, TallyCmdIF* cmd) {
    if (cmd == nullptr)
        return SYS_NULL_ARGUMENT;
    const int selected = store.SelectSection(GetDataLabel(), GetInstance());
    if (selected != SYS_OK)
        return selected;
    DebugPrint("TallyHandler::ProcessXMLCommand\n");
    int result = SYS_OK;
    unsigned int outputs = 0;
    // An absent element does not stop the other: with Clear alone present, Clear still runs and
    // the answer is the read result for Set.
    int read = store.GetUINT32(DL_Set, &outputs, false, 0, 0, 0);
    if (read == SYS_OK)
        cmd->Set(outputs);
    else
        result = read;
    read = store.GetUINT32(DL_Clear, &outputs, false, 0, 0, 0);
    if (read == SYS_OK)
        cmd->Clear(outputs);
    else
        result = read;
    store.UnSelectSection(GetDataLabel(), GetInstance());
    return result;
}

int TallyHandler::ProcessCmd(Command* command, TallySetIF* set, TallyGetIF* get, TallyCmdIF* cmd,
                             const TallyGetStatusIF* frameState) {
    // frameState is left out of this check because it may be null; HandleTALLY tests it for a
    // query.
    if (command == nullptr || AnyNull(set, get, cmd))
        return SYS_NULL_ARGUMENT;
    if (command->GetCommand() == kCmdTALLY)
        return HandleTALLY(command, set, get, cmd, frameState);
    return SYS_CMD_UNKNOWN;
}

int TallyHandler::HandleTALLY(Command* command, TallySetIF*, TallyGetIF*, TallyCmdIF* cmd,
                              const TallyGetStatusIF* frameState) {
    if (command->IsQuery()) {
        if (frameState == nullptr)
            return Reply(command, SYS_MISSING_IF);
        command->SendCommandName();
        char text[32];
        const int length = std::snprintf(text, sizeof text, " -t %d\n", frameState->GetState());
        // snprintf returns the length the full text needs, so it is capped at the 31 characters
        // that fit before the terminator. State 5 gives " -t 5\n", which is 6.
        command->SendBinary(text, static_cast<unsigned short>(std::min<int>(length, sizeof text - 1)));
        return SYS_OK;
    }
    int result = SYS_OK;
    unsigned int outputs = 0;
    // Both options may come together: s 3 with c 1 calls Set(3) and then Clear(1).
    if (command->GetHex('s', outputs))
        entity_detail::Keep(result, cmd->Set(outputs));
    if (command->GetHex('c', outputs))
        entity_detail::Keep(result, cmd->Clear(outputs));
    return Reply(command, result);
}
