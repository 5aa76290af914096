/*
 * Keeps one DVE channel's name, picture processing values and crosspoint output, and passes
 * commands on to its effect. Each value carries a flag saying whether it takes part in a store or
 * recall, and the flags are switched in two groups, assignment and effect. The handler takes the
 * channel's own command itself: a query is answered first, otherwise the options go to the setters
 * of the interface it was given. Commands for the effect or a key frame go one level further down.
 */
#include "model/DVEChannel.h"

#include "foundation/PropertyNames.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <string>

namespace {

// DVE card n sits in slot 9 + n.
constexpr int kFirstDVESlot = 9;
} // namespace

// The name stands only until Init replaces it. Flicker filter 20 and motion threshold 15 are the
// tops of the ranges the command accepts.
DVEChannelSettings::DVEChannelSettings() : EntityRecord(0, DL_DVEChnl) {
    SetName("NoName");
    SetSharpness(0);
    SetFlickerFilter(20);
    SetMotionThreshold(15);
    SetDeinterlacerType(static_cast<eDeinterlacerType>(0));
    SetXPTOutput(kNoXPTOutput);
}

// Card 1, channel 0 gives slot 9 + 1 and channel 0 + 1, so "DVE_10_1". The effect is number 0
// because a channel has just one.
void DVEChannelSettings::Init(unsigned char channel, unsigned char card) {
    Renumber(channel, DL_DVEChnl);
    m_DVEEffect.Init(0);
    SetName(prop::DVE_ + std::to_string(kFirstDVESlot + card) + "_" + std::to_string(channel + 1));
}

// Changes flags, not values. The effect's arm mode is in neither group, so it keeps its flag. A
// field added to a group belongs in UnSetEnables and AnythingSet as well, or the three disagree.
void DVEChannelSettings::SetEnables(tag_eDVEChnlEnables group) {
    switch (group) {
    case DVE_CHANNEL_ENABLES_ASSIGNMENT:
        m_Name.set = m_XPTOutput.set = true;
        break;
    case DVE_CHANNEL_ENABLES_EFFECT:
        m_Sharpness.set = m_FlickerFilter.set = m_MotionThreshold.set = m_DeinterlacerType.set = true;
        m_DVEEffect.SetEnables(DVEEffectSettings::DVE_EFFECT_ENABLES_EFFECT);
        break;
    }
}

void DVEChannelSettings::UnSetEnables(tag_eDVEChnlEnables group) {
    switch (group) {
    case DVE_CHANNEL_ENABLES_ASSIGNMENT:
        m_Name.set = m_XPTOutput.set = false;
        break;
    case DVE_CHANNEL_ENABLES_EFFECT:
        m_Sharpness.set = m_FlickerFilter.set = m_MotionThreshold.set = m_DeinterlacerType.set = false;
        m_DVEEffect.UnSetEnables(DVEEffectSettings::DVE_EFFECT_ENABLES_EFFECT);
        break;
    }
}

// A group value outside the enumeration matches no case and answers false.
bool DVEChannelSettings::AnythingSet(tag_eDVEChnlEnables group) const {
    switch (group) {
    case DVE_CHANNEL_ENABLES_ASSIGNMENT:
        return m_Name.set || m_XPTOutput.set;
    case DVE_CHANNEL_ENABLES_EFFECT:
        return m_Sharpness.set || m_FlickerFilter.set || m_MotionThreshold.set || m_DeinterlacerType.set ||
               m_DVEEffect.AnythingSet(DVEEffectSettings::DVE_EFFECT_ENABLES_EFFECT);
    }
    return false;
}

// Traced without the record name, unlike the fields the table traces.
int DVEChannelSettings::SetXPTOutput(XPTOutput value) {
    DebugPrint("SetXPTOutput(%d)\n", value);
    return Store(m_XPTOutput, value);
}

void DVEChannelStatus::Init(unsigned char channel) {
    Renumber(channel, DL_DVEChnl);
    m_DVEEffect.Init(0);
}

void DVEChannelHandler::Init(unsigned char channel) {
    m_DVEEffect.Init(0);
    Renumber(channel, DL_DVEChnl);
}

int DVEChannelHandler::ProcessCmd(Command* command, DVEChannelCmdIF* cmd, DVEChannelSetIF* set, DVEChannelGetIF* get,
                                  DVEChannelXMLIF* settings, DVEChannelSetStatusIF* setStatus,
                                  DVEChannelGetStatusIF* getStatus, DVEChannelXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "DVEChannelHandler::ProcessCmd\n");
    const int number = command->GetCommand();
    if (number == kCmdDVECHAN)
        return HandleDVECHAN(command, cmd, set, get, settings, setStatus, getStatus, status);
    // Unknown numbers are refused here, before any of the effect's interfaces are fetched.
    if (number != kCmdDVEEFFECT && !IsCmdIn(number, kKeyFrameCmds))
        return Reply(command, SYS_CMD_UNKNOWN);
    return m_DVEEffect.ProcessCmd(command, cmd->GetDVEEffectCmdIF(), set->GetDVEEffectSetIF(), get->GetDVEEffectGetIF(),
                                  settings->GetDVEEffectXMLIF(), setStatus->GetDVEEffectSetStatusIF(),
                                  getStatus->GetDVEEffectGetStatusIF(), status->GetDVEEffectXMLIF());
}

int DVEChannelHandler::HandleDVECHAN(Command* command, DVEChannelCmdIF*, DVEChannelSetIF* set, DVEChannelGetIF*,
                                     DVEChannelXMLIF* settings, DVEChannelSetStatusIF*, DVEChannelGetStatusIF*,
                                     DVEChannelXMLIF* status) {
    // An answered query ends the command; set options given along with it are not looked at.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Starts as SYS_OK, so a command without options succeeds. Each setter that runs replaces the
    // result, and the reply carries the last one's answer.
    int result = SYS_OK;
    std::string name;
    if (command->GetString('n', name))
        result = set->SetName(name);
    auto level = [](int v) { return static_cast<short>(v); };
    WithIntOption(command, "sharp", -10, 10, [&](int v) { result = set->SetSharpness(level(v)); });
    WithIntOption(command, "flicker", 0, 20, [&](int v) { result = set->SetFlickerFilter(level(v)); });
    WithIntOption(command, "motion", 0, 15, [&](int v) { result = set->SetMotionThreshold(level(v)); });
    WithIntOption(command, "deint", 0, 1,
                  [&](int v) { result = set->SetDeinterlacerType(static_cast<eDeinterlacerType>(v)); });
    // 71 is kNoXPTOutput, so "x" with 71 takes the assignment away.
    WithIntOption(command, 'x', 0, 71, [&](int v) { result = set->SetXPTOutput(static_cast<XPTOutput>(v)); });
    return Reply(command, result);
}
