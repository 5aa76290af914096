/*
 * Numbers the children of the still store's settings, status and handler, applies the store-wide
 * commands found in messages and routes console commands. The manager itself carries out only the
 * store-wide delete and erase; the other command words are passed to a child handler together with
 * that child's share of each interface. Handler, settings and status must use the same child
 * numbering for this to reach the right still or buffer.
 */
#include "model/StillStoreMgr.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

StillStoreMgrSettings::StillStoreMgrSettings() : EntityRecord(0, DL_StillMgr) {
    // The array elements were default-constructed as number 0; without this loop every still would
    // keep that number and share one section.
    for (unsigned char i = 0; i < kStillCount; ++i)
        m_Stills[i].Init(i);
    for (unsigned char i = 0; i < kStillBufferCount; ++i)
        m_Buffers[i].Init(i);
}

StillStoreMgrStatus::StillStoreMgrStatus() : EntityRecord(0, DL_StillMgr) {
    for (unsigned char i = 0; i < kStillCount; ++i)
        m_Stills[i].Init(i);
    for (unsigned char i = 0; i < kStillBufferCount; ++i)
        m_Buffers[i].Init(i);
}

StillStoreMgrHandler::StillStoreMgrHandler() : EntityHandler(0, DL_StillMgr) {
    // Handlers are replaced by numbered ones, since the number decides which section a handler
    // selects in a message.
    for (unsigned char i = 0; i < kStillCount; ++i)
        m_Stills[i] = StillStoreHandler(i);
    for (unsigned char i = 0; i < kStillBufferCount; ++i)
        m_Buffers[i] = StillBufferHandler(i);
}

int StillStoreMgrHandler::ApplyCommands(FrameDataStorage& store, StillStoreMgrCmdIF* cmd) {
    int result = SYS_OK;
    // The two checks are independent: a message with both keys deletes first and then erases, even
    // when the delete fails.
    if (store.Exist(DL_DeleteAllCmd))
        entity_detail::Keep(result, cmd->DeleteAllStills());
    if (store.Exist(DL_EraseAllCmd))
        entity_detail::Keep(result, cmd->EraseAllStills());
    return result;
}

int StillStoreMgrHandler::ProcessCmd(Command* command, StillStoreMgrCmdIF* cmd, StillStoreMgrSetIF* set,
                                     StillStoreMgrGetIF* get, StillStoreMgrXMLIF* settings,
                                     StillStoreMgrSetStatusIF* setStatus, StillStoreMgrGetStatusIF* getStatus,
                                     StillStoreMgrXMLIF* status) {
    // Checked apart from the interfaces because the trace line already reads the command.
    if (command == nullptr)
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "StillStoreMgrHandler::ProcessCmd %s\n", command->GetCommandStr());
    if (AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    int index = 0;
    switch (command->GetCommand()) {
    case kCmdSTMGR:
        return HandleSTMGR(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdSTILL: {
        // Range 0 to 99. The check has to come before m_Stills[i], which is a plain array access
        // without the child 0 fallback of the interface accessors.
        if (!command->GetInt(std::string("still"), index, 0, kStillCount - 1))
            return Reply(command, SYS_BAD_OPTION);
        const auto i = static_cast<unsigned char>(index);
        return m_Stills[i].ProcessCmd(command, cmd->GetStillStoreCmdIF(i), set->GetStillStoreSetIF(i),
                                      get->GetStillStoreGetIF(i), settings->GetStillStoreXMLIF(i),
                                      setStatus->GetStillStoreSetStatusIF(i), getStatus->GetStillStoreGetStatusIF(i),
                                      status->GetStillStoreXMLIF(i));
    }
    case kCmdSTBUF: {
        if (!command->GetInt(std::string("buffer"), index, 0, kStillBufferCount - 1))
            return Reply(command, SYS_BAD_OPTION);
        const auto i = static_cast<unsigned char>(index);
        return m_Buffers[i].ProcessCmd(command, cmd->GetStillBufferCmdIF(i), set->GetStillBufferSetIF(i),
                                       get->GetStillBufferGetIF(i), settings->GetStillBufferXMLIF(i),
                                       setStatus->GetStillBufferSetStatusIF(i), getStatus->GetStillBufferGetStatusIF(i),
                                       status->GetStillBufferXMLIF(i));
    }
    // There is one capture source, so no number option is read here.
    case kCmdSTSRC:
        return m_CaptureSrc.ProcessCmd(command, cmd->GetCaptureSrcCmdIF(), set->GetCaptureSrcSetIF(),
                                       get->GetCaptureSrcGetIF(), settings->GetCaptureSrcXMLIF(),
                                       setStatus->GetCaptureSrcSetStatusIF(), getStatus->GetCaptureSrcGetStatusIF(),
                                       status->GetCaptureSrcXMLIF());
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int StillStoreMgrHandler::HandleSTMGR(Command* command, StillStoreMgrCmdIF* cmd, StillStoreMgrSetIF*,
                                      StillStoreMgrGetIF*, StillStoreMgrXMLIF* settings, StillStoreMgrSetStatusIF*,
                                      StillStoreMgrGetStatusIF*, StillStoreMgrXMLIF* status) {
    DebugPrint(100, "StillStoreMgrHandler::HandleSTMGR\n");
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Remains the answer when neither option is given; with both, both run and the erase's code is
    // the reply.
    int result = SYS_BAD_OPTION;
    if (command->OptionPresent(std::string("deleteall")))
        result = cmd->DeleteAllStills();
    if (command->OptionPresent(std::string("eraseall")))
        result = cmd->EraseAllStills();
    return Reply(command, result);
}
