/*
 * Holds the settings, status and command routing of one aux bus, with nearly all the work handed
 * to four children: two sources, an output and a mixer. A text command enters at ProcessCmd, which
 * picks the child by command word; AUXOUT alone needs a second choice, made from its options in
 * HandleAUXOUT. The chosen child gets its own part of each interface the caller passed, and its
 * result goes back unchanged.
 */
#include "model/AUX.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <string>

namespace {

constexpr int kBusPreview = 0;
constexpr int kBusProgram = 1;
} // namespace

AUXSettings::AUXSettings() : EntityRecord(0, DL_Aux) {
    // The setters are virtual, but during construction the calls reach this class's own versions,
    // and the fields they store into are already built.
    SetDefaults();
}

// Does not call SetDefaults, so a caller that wants the remembered buttons back at 0 asks for that
// separately.
void AUXSettings::Init(unsigned char number) {
    Renumber(number, DL_Aux);
    m_AuxSrc.Init(0, DL_AuxSource);
    m_PvwSrc.Init(0, DL_PvwSrc);
    m_Output.Init(0, DL_AUXOutput);
}

void AUXSettings::SetDefaults() {
    SetPVWLastBtn(0);
    SetPGMLastBtn(0);
}

int AUXSettings::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) {
    EntityRecord::ToXML(store, query, recursive);
    return SYS_OK;
}

void AUXStatus::Init(unsigned char number) {
    Renumber(number, DL_Aux);
    m_AuxSrc.Init(0, DL_AuxSource);
    m_PvwSrc.Init(0, DL_PvwSrc);
    m_Output.Init(0, DL_AUXOutput);
}

int AUXStatus::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) {
    EntityRecord::ToXML(store, query, recursive);
    return SYS_OK;
}

// The mixer's section is always "AuxMixer" 0; the bus number only tells the mixer handlers apart.
AUXHandler::AUXHandler(unsigned char number) : EntityHandler(number, DL_Aux), m_AuxMixer(number) {}

int AUXHandler::ProcessXMLCommand(FrameDataStorage& store, AUXCmdIF* cmd) {
    DebugPrint(100, "AUXHandler::ProcessXMLCommand\n");
    if (cmd == nullptr)
        return SYS_FAILURE;
    return EntityHandler::ProcessXMLCommand(store, cmd);
}

int AUXHandler::ProcessCmd(Command* command, AUXCmdIF* cmd, AUXSetIF* set, AUXGetIF* get, AUXXMLIF* settings,
                           AUXSetStatusIF* setStatus, AUXGetStatusIF* getStatus, AUXXMLIF* status) {
    // The routes below dereference these pointers without a further test, so one null refuses the
    // command even if its route would not use it. This exit sends no Reply, unlike an unknown
    // word.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "AUXHandler::ProcessCmd %s\n", command->GetCommandStr());
    // Tested before the switch, so a word listed in kOutputCmds never reaches the cases below.
    if (IsCmdIn(command->GetCommand(), kOutputCmds))
        return ToOutput(command, cmd, set, get, settings, setStatus, getStatus, status);
    switch (command->GetCommand()) {
    case kCmdAUXME:
        return m_AuxMixer.ProcessCmd(command, cmd->GetAuxMixerCmdIF(), set->GetAuxMixerSetIF(), get->GetAuxMixerGetIF(),
                                     settings->GetAuxMixerXMLIF(), setStatus->GetAuxMixerSetStatusIF(),
                                     getStatus->GetAuxMixerGetStatusIF(), status->GetAuxMixerXMLIF());
    case kCmdAUXOUT:
        return HandleAUXOUT(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

// Tests no pointer itself; a direct caller must guarantee what ProcessCmd has checked.
int AUXHandler::HandleAUXOUT(Command* command, AUXCmdIF* cmd, AUXSetIF* set, AUXGetIF* get, AUXXMLIF* settings,
                             AUXSetStatusIF* setStatus, AUXGetStatusIF* getStatus, AUXXMLIF* status) {
    // A served query ends the command here, before "out" or "bus" is looked at.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // The output serves none of the bus's own options, so such a line is refused there.
    if (command->OptionPresent(std::string("out")))
        return ToOutput(command, cmd, set, get, settings, setStatus, getStatus, status);
    // Stays program unless the lambda runs: "--bus 0" selects m_PvwSrc, while "--bus 1" or no
    // option selects m_AuxSrc.
    int bus = kBusProgram;
    WithIntOption(command, "bus", kBusPreview, kBusProgram, [&](int v) { bus = v; });
    if (bus == kBusPreview)
        return m_PvwSrc.ProcessCmd(command, cmd->GetPvwSrcCmdIF(), set->GetPvwSrcSetIF(), get->GetPvwSrcGetIF(),
                                   settings->GetPvwSrcXMLIF(), setStatus->GetPvwSrcSetStatusIF(),
                                   getStatus->GetPvwSrcGetStatusIF(), status->GetPvwSrcXMLIF());
    return m_AuxSrc.ProcessCmd(command, cmd->GetAuxSrcCmdIF(), set->GetAuxSrcSetIF(), get->GetAuxSrcGetIF(),
                               settings->GetAuxSrcXMLIF(), setStatus->GetAuxSrcSetStatusIF(),
                               getStatus->GetAuxSrcGetStatusIF(), status->GetAuxSrcXMLIF());
}

int AUXHandler::ToOutput(Command* command, AUXCmdIF* cmd, AUXSetIF* set, AUXGetIF* get, AUXXMLIF* settings,
                         AUXSetStatusIF* setStatus, AUXGetStatusIF* getStatus, AUXXMLIF* status) {
    // Shared by the output words and AUXOUT with "out", so both reach the same handler with the
    // same interfaces.
    return m_Output.ProcessCmd(command, cmd->GetOutputCmdIF(), set->GetOutputSetIF(), get->GetOutputGetIF(),
                               settings->GetOutputXMLIF(), setStatus->GetOutputSetStatusIF(),
                               getStatus->GetOutputGetStatusIF(), status->GetOutputXMLIF());
}
