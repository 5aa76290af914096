/*
 * Numbers the records of a mix/effect bank and routes its console lines. A line enters at
 * ProcessCmd, which refuses null interfaces once for all and then picks a child handler or one of
 * the bank's own handlers by the command word. Child handlers receive the child interfaces fetched
 * from the bank's, so handler and data always belong to the same child. Requests from a frame data
 * store come in through ApplyCommands instead, and both paths end in the same KeySwap call.
 */
#include "model/FME.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <cassert>

namespace {

// The mix/effect card holds two full banks.
constexpr unsigned char kFullBanks = 2;

} // namespace

// The bank takes the new number while its keyers are numbered 0 and 1 within it. The background
// and transition records are not touched, so they keep their values.
void FMESettings::Init(unsigned char bank) {
    Renumber(bank, DL_FME);
    for (int i = 0; i < kFMEKeys; ++i)
        m_Key[i].Init(static_cast<unsigned char>(i));
}

// Follows the same scheme as the settings, so both records of a bank carry the same numbers.
void FMEStatus::Init(unsigned char bank) {
    Renumber(bank, DL_FME);
    for (int i = 0; i < kFMEKeys; ++i)
        m_Key[i].Init(static_cast<unsigned char>(i));
}

// The children are built before the body runs, each with the bank number, and the keyers also with
// their index.
FMEHandler::FMEHandler(unsigned char bank)
    : EntityHandler(bank, DL_FME), m_Key{KeyHandler(bank, 0), KeyHandler(bank, 1)}, m_BG(bank), m_ME(bank) {
    assert(bank < kFullBanks && "me < MECardHandler::NUM_FME");
}

// The presence of the element is the whole request; without it nothing is called and the answer is
// SYS_OK.
int FMEHandler::ApplyCommands(FrameDataStorage& store, FMECmdIF* cmd) {
    return store.Exist(DL_KeySwap) ? cmd->KeySwap() : SYS_OK;
}

int FMEHandler::ProcessCmd(Command* command, FMECmdIF* cmd, FMESetIF* set, FMEGetIF* get, FMEXMLIF* settings,
                           FMESetStatusIF* setStatus, FMEGetStatusIF* getStatus, FMEXMLIF* status) {
    // This check covers all the branches below, which dereference the interfaces to fetch the
    // child ones. No reply is sent on this path.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    const int number = command->GetCommand();
    // Tested ahead of the switch because the output words are a set checked by IsCmdIn, not single
    // case labels.
    if (number == kCmdCLN || number == kCmdME || IsCmdIn(number, kOutputCmds))
        return m_ME.ProcessCmd(command, cmd->GetMECmdIF(), set->GetMESetIF(), get->GetMEGetIF(), settings->GetMEXMLIF(),
                               setStatus->GetMESetStatusIF(), getStatus->GetMEGetStatusIF(), status->GetMEXMLIF());
    switch (number) {
    case kCmdTRN:
        return HandleTRN(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdBGSRC:
    case kCmdBG:
        return m_BG.ProcessCmd(command, cmd->GetBGCmdIF(), set->GetBGSetIF(), get->GetBGGetIF(), settings->GetBGXMLIF(),
                               setStatus->GetBGSetStatusIF(), getStatus->GetBGGetStatusIF(), status->GetBGXMLIF());
    case kCmdKEYZ:
        return HandleKEYZ(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdKEYC:
    case kCmdKEYL:
    case kCmdKEYSRC:
    case kCmdKEY:
        return ProcessKeyCmd(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdFME:
        return HandleFME(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int FMEHandler::HandleFME(Command* command, FMECmdIF*, FMESetIF*, FMEGetIF*, FMEXMLIF* settings, FMESetStatusIF*,
                          FMEGetStatusIF*, FMEXMLIF* status) {
    // The bank has no options of its own, so whatever is not a successful query, SYS_NOT_FOUND
    // included, is answered with SYS_BAD_OPTION.
    return Reply(command, HandleXMLQuery(command, settings, status) == SYS_OK ? SYS_OK : SYS_BAD_OPTION);
}

int FMEHandler::HandleKEYZ(Command* command, FMECmdIF* cmd, FMESetIF*, FMEGetIF*, FMEXMLIF*, FMESetStatusIF*,
                           FMEGetStatusIF*, FMEXMLIF*) {
    if (command == nullptr || cmd == nullptr)
        return SYS_NULL_ARGUMENT;
    return Reply(command, cmd->KeySwap());
}

int FMEHandler::HandleTRN(Command* command, FMECmdIF* cmd, FMESetIF* set, FMEGetIF*, FMEXMLIF*, FMESetStatusIF*,
                          FMEGetStatusIF*, FMEXMLIF*) {
    if (command == nullptr || AnyNull(cmd, set))
        return SYS_NULL_ARGUMENT;
    return MEHandler::ApplyTRNLine(command, cmd->GetMECmdIF());
}

int FMEHandler::ProcessKeyCmd(Command* command, FMECmdIF* cmd, FMESetIF* set, FMEGetIF* get, FMEXMLIF* settings,
                              FMESetStatusIF* setStatus, FMEGetStatusIF* getStatus, FMEXMLIF* status) {
    int key = 0;
    // The keyer must be named, as 0 or 1; there is no default, and a line without a usable "key"
    // is answered as an unknown command. The range also keeps the index inside m_Key.
    if (!command->GetInt(std::string("key"), key, 0, kFMEKeys - 1))
        return Reply(command, SYS_CMD_UNKNOWN);
    return m_Key[key].ProcessCmd(command, cmd->GetKeyCmdIF(key), set->GetKeySetIF(key), get->GetKeyGetIF(key),
                                 settings->GetKeyXMLIF(key), setStatus->GetKeySetStatusIF(key),
                                 getStatus->GetKeyGetStatusIF(key), status->GetKeyXMLIF(key));
}
