/*
 * Serves the downstream key's section from two sides: frame messages enter at ProcessXMLCommand
 * and console commands at ProcessCmd. Both hand most of the work to the child handlers, giving
 * each the matching child interface taken from the parent's. HandleDSK deals with what belongs to
 * the section itself: its query, the saved copy options and the cut/fill mode.
 */
#include "model/DSK.h"

#include "model/CmdNumbers.h"
#include "model/ElementCommands.h"
#include "model/EntityConsole.h"

DSKSettings::DSKSettings() : EntityRecord(0, DL_DSK) {
    // Called during construction, so this resolves to DSKSettings' own setter even if a derived
    // class overrides it.
    SetExtCutFillMode(MODE_OFF);
}

int DSKSettings::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) {
    EntityRecord::ToXML(store, query, recursive);
    return SYS_OK;
}

int DSKHandler::ProcessXMLCommand(FrameDataStorage& store, DSKCmdIF* cmd) {
    DebugPrint(100, "DSKHandler::ProcessXMLCommand\n");
    if (cmd == nullptr)
        return SYS_NULL_ARGUMENT;
    // A message without this section is no error. Nothing was selected, so nothing has to be
    // unselected on this way out.
    if (store.SelectSection(DL_DSK, 0) != SYS_OK)
        return SYS_OK;
    // There is no early return from here to UnSelectSection: each child gets its turn even after
    // another failed, and the selection is always undone.
    int result = ApplySavedCopyCommands(store, cmd);
    entity_detail::Keep(result, m_Key.ProcessXMLCommand(store, cmd->GetKeyCmdIF()));
    entity_detail::Keep(result, m_DSKInput.ProcessXMLCommand(store, cmd->GetDSKInputCmdIF()));
    entity_detail::Keep(result, m_ExtFillVideoColor.ProcessXMLCommand(store, cmd->GetExtFillVideoColorCmdIF()));
    store.UnSelectSection(DL_DSK, 0);
    return result;
}

int DSKHandler::ProcessCmd(Command* command, DSKCmdIF* cmd, DSKSetIF* set, DSKGetIF* get, DSKXMLIF* settings,
                           DSKSetStatusIF* setStatus, DSKGetStatusIF* getStatus, DSKXMLIF* status) {
    // The cases below call through these pointers without a further test, so all seven must be
    // present.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "DSKHandler::ProcessCmd %s\n", command->GetCommandStr());
    switch (command->GetCommand()) {
    case kCmdKEYC:
    case kCmdKEYL:
    case kCmdKEYSRC:
    case kCmdKEY:
        return m_Key.ProcessCmd(command, cmd->GetKeyCmdIF(), set->GetKeySetIF(), get->GetKeyGetIF(),
                                settings->GetKeyXMLIF(), setStatus->GetKeySetStatusIF(), getStatus->GetKeyGetStatusIF(),
                                status->GetKeyXMLIF());
    case kCmdDSK:
        return HandleDSK(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdVIDCOL:
        return m_ExtFillVideoColor.ProcessCmd(
            command, cmd->GetExtFillVideoColorCmdIF(), set->GetExtFillVideoColorSetIF(),
            get->GetExtFillVideoColorGetIF(), settings->GetExtFillVideoColorXMLIF(),
            setStatus->GetExtFillVideoColorSetStatusIF(), getStatus->GetExtFillVideoColorGetStatusIF(),
            status->GetExtFillVideoColorXMLIF());
    case kCmdDSKINPUT:
        if (command->OptionPresent(std::string("saved")))
            return m_SavedDSKInput.ProcessCmd(
                command, cmd->GetSavedDSKInputCmdIF(), set->GetSavedDSKInputSetIF(), get->GetSavedDSKInputGetIF(),
                settings->GetSavedDSKInputXMLIF(), setStatus->GetSavedDSKInputSetStatusIF(),
                getStatus->GetSavedDSKInputGetStatusIF(), status->GetSavedDSKInputXMLIF());
        return m_DSKInput.ProcessCmd(command, cmd->GetDSKInputCmdIF(), set->GetDSKInputSetIF(), get->GetDSKInputGetIF(),
                                     settings->GetDSKInputXMLIF(), setStatus->GetDSKInputSetStatusIF(),
                                     getStatus->GetDSKInputGetStatusIF(), status->GetDSKInputXMLIF());
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int DSKHandler::HandleDSK(Command* command, DSKCmdIF* cmd, DSKSetIF* set, DSKGetIF*, DSKXMLIF* settings,
                          DSKSetStatusIF*, DSKGetStatusIF*, DSKXMLIF* status) {
    // A query that was served ends the command, so other options on the same line are not looked
    // at.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // This answer stands if no option applies. When option m is taken, the setter's answer
    // replaces whatever the saved copy options left in result.
    int result = SYS_BAD_OPTION;
    WithSavedCopyOptions(command, cmd, result);
    WithIntOption(command, 'm', 0, 1, [&](int v) { result = set->SetExtCutFillMode(static_cast<Mode>(v)); });
    return Reply(command, result);
}
