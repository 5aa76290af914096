/*
 * Sets a channel's defaults and steers commands to its connectors. Commands come by two routes:
 * ProcessXMLCommand offers a stored section to all three live connectors, while ProcessCmd gives a
 * console line to just one of them. The active connector links the two halves: the settings start
 * it at DVI, HandleUICHAN changes it, and ProcessCmd falls back on it when a line names no
 * connector.
 */
#include "model/UIChannel.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

UIChannelSettings::UIChannelSettings() : EntityRecord(0, DL_UIChannel) {
    SetActiveConnector(CONNECTOR_DVI);
}

// A live connector and its saved copy get the same number; their labels, such as DL_DVIConn and
// DL_SvdDVIIn, tell them apart.
void UIChannelSettings::Init(unsigned char index) {
    Renumber(index, DL_UIChannel);
    SetActiveConnector(CONNECTOR_DVI);
    m_dvi.Init(index);
    m_sdi.Init(index);
    m_hd15.Init(index);
    m_savedDVI.Init(index);
    m_savedSDI.Init(index);
    m_savedHD15.Init(index);
}

int UIChannelHandler::ProcessXMLCommand(FrameDataStorage& store, UIChannelCmdIF* cmd) {
    if (cmd == nullptr)
        return SYS_NULL_ARGUMENT;
    // No section for this channel means there is nothing to do, which is no failure. Nothing is
    // unselected on this way out.
    if (store.SelectSection(GetDataLabel(), GetInstance()) != SYS_OK)
        return SYS_OK;
    int result = SYS_OK;
    // Each connector runs whatever the one before it returned; Keep gathers the outcomes into one
    // result.
    entity_detail::Keep(result, m_dvi.ProcessXMLCommand(store, cmd->GetDVIInputCmdIF()));
    entity_detail::Keep(result, m_sdi.ProcessXMLCommand(store, cmd->GetSDIInputCmdIF()));
    entity_detail::Keep(result, m_hd15.ProcessXMLCommand(store, cmd->GetHD15InputCmdIF()));
    // Reached after failures too, as nothing returns between the selection and here; otherwise the
    // store would stay inside this channel's section.
    store.UnSelectSection(GetDataLabel(), GetInstance());
    return result;
}

int UIChannelHandler::ProcessCmd(Command* command, UIChannelCmdIF* cmd, UIChannelSetIF* set, UIChannelGetIF* get,
                                 UIChannelXMLIF* settings, UIChannelSetStatusIF* setStatus,
                                 UIChannelGetStatusIF* getStatus, UIChannelXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    // Must come before "conn" is read below: in a UICHAN line "conn" is the value to set, in the
    // others it is the address.
    if (command->GetCommand() == kCmdUICHAN)
        return HandleUICHAN(command, cmd, set, get, settings, setStatus, getStatus, status);
    if (!IsCmdIn(command->GetCommand(), kUIConnectorCmds))
        return Reply(command, SYS_CMD_UNKNOWN);

    // A "conn" outside 1 to 3 is ignored like any console option out of range: the active connector takes the line.
    int connector = 0;
    // With "conn" 7, for example, the read fails and the connector comes from the settings passed
    // in, not from a copy in the handler.
    if (!command->GetInt(std::string("conn"), connector, 1, 3))
        connector = get->GetActiveConnector();
    switch (connector) {
    case CONNECTOR_BNC:
        return m_sdi.ProcessCmd(command, cmd->GetSDIInputCmdIF(), set->GetSDIInputSetIF(), get->GetSDIInputGetIF(),
                                settings->GetSDIInputXMLIF(), setStatus->GetSDIInputSetStatusIF(),
                                getStatus->GetSDIInputGetStatusIF(), status->GetSDIInputXMLIF());
    case CONNECTOR_HD15:
        return m_hd15.ProcessCmd(command, cmd->GetHD15InputCmdIF(), set->GetHD15InputSetIF(), get->GetHD15InputGetIF(),
                                 settings->GetHD15InputXMLIF(), setStatus->GetHD15InputSetStatusIF(),
                                 getStatus->GetHD15InputGetStatusIF(), status->GetHD15InputXMLIF());
    case CONNECTOR_DVI:
        return m_dvi.ProcessCmd(command, cmd->GetDVIInputCmdIF(), set->GetDVIInputSetIF(), get->GetDVIInputGetIF(),
                                settings->GetDVIInputXMLIF(), setStatus->GetDVIInputSetStatusIF(),
                                getStatus->GetDVIInputGetStatusIF(), status->GetDVIInputXMLIF());
    // Only a stored active connector can lead here, since a "conn" that was read lies in 1 to 3.
    default:
        return Reply(command, SYS_FAILURE);
    }
}

int UIChannelHandler::HandleUICHAN(Command* command, UIChannelCmdIF*, UIChannelSetIF* set, UIChannelGetIF*,
                                   UIChannelXMLIF* settings, UIChannelSetStatusIF*, UIChannelGetStatusIF*,
                                   UIChannelXMLIF* status) {
    // The query is tried first, so a line answered as a query changes nothing.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Stays a bad option unless the lambda below runs and replaces it with the setter's answer.
    int result = SYS_BAD_OPTION;
    WithIntOption(command, "conn", 1, 3,
                  [&](int v) { result = set->SetActiveConnector(static_cast<tag_eConnectorType>(v)); });
    return Reply(command, result);
}
