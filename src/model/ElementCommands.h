#pragma once

// Commands a message gives as elements of a family's section: an element's presence (or its value) calls one
// operation of the family's command interface. Sets of such elements that several families share are applied here
// once; the last failing operation decides the answer.

#include "foundation/FrameDataStorage.h"
#include "foundation/SysErrors.h"
#include "model/Entity.h"

#include <cstddef>

// An element whose presence alone calls an operation.
template <class CmdIF> struct PresenceCommand {
    eDataLabel label;
    int (CmdIF::*operation)();
};

// Calls, in the table's order, the operation of every element the selected section holds.
template <class CmdIF, std::size_t N>
void CallPresentCommands(const FrameDataStorage& store, CmdIF* cmd, const PresenceCommand<CmdIF> (&commands)[N],
                         int& result) {
    for (const PresenceCommand<CmdIF>& command : commands)
        if (store.Exist(command.label))
            entity_detail::Keep(result, (cmd->*command.operation)());
}

// A stored copy's requests: "Save", "Recall", "Reset".
template <class CmdIF> int ApplySavedCopyCommands(const FrameDataStorage& store, CmdIF* cmd) {
    int result = SYS_OK;
    CallPresentCommands<CmdIF>(
        store, cmd, {{DL_Save, &CmdIF::Save}, {DL_Recall, &CmdIF::Recall}, {DL_Reset, &CmdIF::Reset}}, result);
    return result;
}

// A transition's: "Trans" with its "Pos", then "AutoTrans" and "Cut".
template <class CmdIF> int ApplyTransitionCommands(FrameDataStorage& store, CmdIF* cmd) {
    int result = SYS_OK;
    if (store.SelectSection(DL_Trans, 0) == SYS_OK) {
        unsigned short position = 0;
        if (store.GetUINT16(DL_Pos, &position, false, 0, 0, 0) == SYS_OK)
            entity_detail::Keep(result, cmd->Trans(position));
        store.UnSelectSection(DL_Trans, 0);
    }
    CallPresentCommands<CmdIF>(store, cmd, {{DL_AutoTrans, &CmdIF::AutoTrans}, {DL_Cut, &CmdIF::Cut}}, result);
    return result;
}

// An input picture's: the lock, then the freeze with its mode (0 or 1; anything else freezes off).
template <class CmdIF> int ApplyLockFreezeCommands(const FrameDataStorage& store, CmdIF* cmd) {
    int result = SYS_OK;
    CallPresentCommands<CmdIF>(store, cmd, {{DL_Lock_118, &CmdIF::Lock}}, result);
    Mode mode = MODE_OFF;
    if (store.GetMode(DL_FreezeMode, &mode, true, 0, 1, 0) == SYS_OK)
        entity_detail::Keep(result, cmd->Freeze(mode));
    return result;
}
