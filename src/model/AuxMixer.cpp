/*
 * Holds the settings of an aux mixer and turns frame messages and console options into calls on
 * its command and settings interfaces. ApplyCommands reads transition commands from a store, while
 * HandleAUXME takes them from console options, and both drive the same command interface. The
 * methods that mark, clear and test a group of flags share a single lookup. Two free functions
 * hold the rules on mixer types.
 */
#include "model/AuxMixer.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <cstdio>

namespace {
constexpr unsigned short kDefaultTransTime = 30;
} // namespace

AuxMixerSettings::AuxMixerSettings() : EntityRecord(0, DL_AuxMixer) {
    SetDefaults();
}

void AuxMixerSettings::SetDefaults() {
    SetMixerType(AUX_MIXER_STANDARD);
    SetTransPos(0);
    SetTransCurve(TRANS_CURVE_LINEAR);
    SetTransTime(kDefaultTransTime);
}

// A template so that one switch serves const and non-const callers: the return type follows Self,
// giving bool* to the two setters and const bool* to AnythingSet.
template <class Self>
auto AuxMixerSettings::GroupFlag(Self& self, tag_eAuxMixerEnables group) -> decltype(&self.m_TransCurve.set) {
    switch (group) {
    case AUX_MIXER_ENABLES_CURVE:
        return &self.m_TransCurve.set;
    case AUX_MIXER_ENABLES_TIME:
        return &self.m_TransTime.set;
    case AUX_MIXER_ENABLES_TYPE:
        return &self.m_MixerType.set;
    }
    return nullptr;
}

void AuxMixerSettings::SetEnables(tag_eAuxMixerEnables group) {
    if (bool* flag = GroupFlag(*this, group))
        *flag = true;
}

void AuxMixerSettings::UnSetEnables(tag_eAuxMixerEnables group) {
    if (bool* flag = GroupFlag(*this, group))
        *flag = false;
}

bool AuxMixerSettings::AnythingSet(tag_eAuxMixerEnables group) const {
    const bool* flag = GroupFlag(*this, group);
    return flag != nullptr && *flag;
}

int AuxMixerHandler::ApplyCommands(FrameDataStorage& store, AuxMixerCmdIF* cmd) {
    int result = SYS_OK;
    // DL_Trans must be unselected again before the lookups below, which look beside it, not inside
    // it. If the position cannot be read, Trans is not called and the result stays SYS_OK.
    if (store.SelectSection(DL_Trans, 0) == SYS_OK) {
        unsigned short position = 0;
        if (store.GetUINT16(DL_Pos, &position, false, 0, 0, 0) == SYS_OK)
            result = cmd->Trans(position);
        store.UnSelectSection(DL_Trans, 0);
    }
    if (store.Exist(DL_AutoTrans))
        entity_detail::Keep(result, cmd->AutoTrans());
    if (store.Exist(DL_Cut))
        entity_detail::Keep(result, cmd->Cut());
    return result;
}

int AuxMixerHandler::HandleAUXME(Command* command, AuxMixerCmdIF* cmd, AuxMixerSetIF* set, AuxMixerGetIF*,
                                 AuxMixerXMLIF* settings, AuxMixerSetStatusIF*, AuxMixerGetStatusIF*,
                                 AuxMixerXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Stays SYS_BAD_OPTION unless an option below runs. Options are not exclusive: each one
    // overwrites the result, so "cut" with "ttime" performs both and replies with what
    // SetTransTime returned.
    int result = SYS_BAD_OPTION;
    if (command->OptionPresent(std::string("cut"))) {
        std::printf("Cut\n");
        result = cmd->Cut();
    }
    if (command->OptionPresent(std::string("atrn"))) {
        std::printf("AutoTrans\n");
        result = cmd->AutoTrans();
    }
    WithIntOption(command, "pos", 0, 4096, [&](int v) { result = cmd->Trans(static_cast<unsigned short>(v)); });
    WithIntOption(command, "tcurve", 0, 3, [&](int v) { result = set->SetTransCurve(static_cast<TransCurve>(v)); });
    WithIntOption(command, "ttime", 0, 999, [&](int v) { result = set->SetTransTime(static_cast<unsigned short>(v)); });
    WithIntOption(command, "ttype", 0, 3, [&](int v) { result = set->SetMixerType(static_cast<eAuxMixerType>(v)); });
    return Reply(command, result);
}

bool IsValidMixerType(ModuleType module, unsigned char output, eAuxMixerType type) {
    // Outputs that can mix take every type but 4; the others only switch (0), show program or preview (3), or 4.
    auto byOutput = [&](bool mixes) {
        if (mixes)
            return type != AUX_MIXER_UNLABELLED;
        return type == AUX_MIXER_STANDARD || type == AUX_MIXER_PGM_PVW || type == AUX_MIXER_UNLABELLED;
    };
    // Example: type 1 on output 6 passes for MODULE_NAC but fails for MODULE_ME, where output 6
    // does not mix. MODULE_UNIVERSAL_OUTPUT ignores the output number.
    switch (module) {
    case MODULE_UNIVERSAL_OUTPUT:
        return type == AUX_MIXER_STANDARD || type == AUX_MIXER_MIXER;
    case MODULE_NAC:
        return byOutput(output == 0 || output == 2 || output == 4 || output == 6);
    case MODULE_ME:
        return byOutput(output == 0 || output == 2 || output == 4);
    default:
        return false;
    }
}

bool MixerTypeNeedToUseFader(eAuxMixerType type) {
    return type == AUX_MIXER_MIXER || type == AUX_MIXER_MIXER_PGM;
}
