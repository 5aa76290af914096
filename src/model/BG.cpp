/*
 * Manages a background's arm mode and last buttons together with its preset and program sources.
 * For frame messages the handler opens the background section, applies its own fields and lets the
 * two source handlers work inside it. Console commands are split by command number: one is
 * forwarded to the source handler its bus option names, the other serves queries only. Flag groups
 * go through one visitor, which pairs a button's flag with its source.
 */
#include "model/BG.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <type_traits>

BGSettings::BGSettings() : EntityRecord(0, DL_BG) {
    SetArmMode(MODE_ON);
    SetPVWLastBtn(0);
    SetPGMLastBtn(0);
}

// Self is deduced as const when AnythingSet calls, so one switch serves both reading and writing.
// A number that names no group calls neither callback: the setters then change nothing and
// AnythingSet returns false.
template <class Self, class OnFlag, class OnSource>
void BGSettings::VisitGroup(Self& self, tag_eBGEnables group, OnFlag&& onFlag, OnSource&& onSource) {
    switch (group) {
    case BG_ENABLES_ARM:
        onFlag(self.m_ArmMode.set);
        break;
    case BG_ENABLES_PVW:
        onFlag(self.m_PVWLastBtn.set);
        onSource(self.m_PSTSrc);
        break;
    case BG_ENABLES_PGM:
        onFlag(self.m_PGMLastBtn.set);
        onSource(self.m_PGMSrc);
        break;
    }
}

void BGSettings::SetEnables(tag_eBGEnables group) {
    VisitGroup(*this, group, [](bool& flag) { flag = true; }, [](SrcSettings& src) { src.SetAll(); });
}

void BGSettings::UnSetEnables(tag_eBGEnables group) {
    VisitGroup(*this, group, [](bool& flag) { flag = false; }, [](SrcSettings& src) { src.UnSetAll(); });
}

bool BGSettings::AnythingSet(tag_eBGEnables group) const {
    // True if either part of the group is set: for BG_ENABLES_PVW, a clear button flag with
    // something set in the preset source still gives true.
    bool any = false;
    VisitGroup(
        *this, group, [&](const bool& flag) { any = any || flag; },
        [&](const SrcSettings& src) { any = any || src.AnythingSet(); });
    return any;
}

void BGStatus::DebugMode(unsigned short level, std::string tag, bool flag) {
    Debug::DebugMode(level, tag, flag);
    // Each source extends the tag it is given: "X" becomes "XPSTSRC" here and "XPGMSRC" below,
    // which keeps their traces apart.
    m_PSTSrc.DebugMode(level, tag + "PSTSRC", flag);
    m_PGMSrc.DebugMode(level, tag + "PGMSRC", flag);
}

int BGHandler::ProcessXMLSettings(FrameDataStorage& store, BGSetIF* set, BGSetStatusIF* setStatus) {
    // One side may be null, but not both; this is checked before the store is touched.
    if (set == nullptr && setStatus == nullptr)
        return SYS_NULL_ARGUMENT;
    // A message without a background section is not an error: there is nothing to apply.
    if (store.SelectSection(DL_BG, 0) != SYS_OK)
        return SYS_OK;
    DebugPrint(100, "BGHandler::ProcessXMLSettings\n");
    // The handler's own fields exist only on the settings side, so a call with just setStatus
    // skips them and still visits both sources.
    if (set != nullptr) {
        BGSettings::ForEachField([&](const auto& f) { ApplyField(store, set, f); });
    }
    // Either parent may be null at this point, so the child interfaces are fetched through
    // ChildVia instead of by calling the getters directly.
    m_PGMSrc.ProcessXMLSettings(store, ChildVia(set, &BGSetIF::GetPGMSrcSetIF),
                                ChildVia(setStatus, &BGSetStatusIF::GetPGMSrcSetStatusIF));
    m_PSTSrc.ProcessXMLSettings(store, ChildVia(set, &BGSetIF::GetPSTSrcSetIF),
                                ChildVia(setStatus, &BGSetStatusIF::GetPSTSrcSetStatusIF));
    // Undoes the selection above. A return added between the two would leave the caller's store
    // inside the background section.
    store.UnSelectSection(DL_BG, 0);
    return SYS_OK;
}

int BGHandler::ProcessXMLCommand(FrameDataStorage& store, BGCmdIF* cmd) {
    if (cmd == nullptr)
        return SYS_NULL_ARGUMENT;
    if (store.SelectSection(DL_BG, 0) != SYS_OK)
        return SYS_OK;
    // The getters can be called directly here, as cmd was checked above.
    m_PGMSrc.ProcessXMLCommand(store, cmd->GetPGMSrcCmdIF());
    m_PSTSrc.ProcessXMLCommand(store, cmd->GetPSTSrcCmdIF());
    store.UnSelectSection(DL_BG, 0);
    return SYS_OK;
}

int BGHandler::ProcessCmd(Command* command, BGCmdIF* cmd, BGSetIF* set, BGGetIF* get, BGXMLIF* settings,
                          BGSetStatusIF* setStatus, BGGetStatusIF* getStatus, BGXMLIF* status) {
    // Every interface is required whichever command arrives, because HandleBGSRC dereferences all
    // seven without checking again.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "BGHandler::ProcessCmd %s\n", command->GetCommandStr());
    switch (command->GetCommand()) {
    case kCmdBGSRC:
        return HandleBGSRC(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdBG:
        return HandleBG(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int BGHandler::HandleBGSRC(Command* command, BGCmdIF* cmd, BGSetIF* set, BGGetIF* get, BGXMLIF* settings,
                           BGSetStatusIF* setStatus, BGGetStatusIF* getStatus, BGXMLIF* status) {
    int bus = -1;
    // Without a usable bus number neither source is chosen and the command is answered as unknown.
    // Past this point bus is 0 for preset or 1 for program, so the code after the test for 0 needs
    // no check of its own.
    if (!command->GetInt(std::string("bus"), bus, 0, 1))
        return Reply(command, SYS_CMD_UNKNOWN);
    if (bus == 0)
        return m_PSTSrc.ProcessCmd(command, cmd->GetPSTSrcCmdIF(), set->GetPSTSrcSetIF(), get->GetPSTSrcGetIF(),
                                   settings->GetPSTSrcXMLIF(), setStatus->GetPSTSrcSetStatusIF(),
                                   getStatus->GetPSTSrcGetStatusIF(), status->GetPSTSrcXMLIF());
    return m_PGMSrc.ProcessCmd(command, cmd->GetPGMSrcCmdIF(), set->GetPGMSrcSetIF(), get->GetPGMSrcGetIF(),
                               settings->GetPGMSrcXMLIF(), setStatus->GetPGMSrcSetStatusIF(),
                               getStatus->GetPGMSrcGetStatusIF(), status->GetPGMSrcXMLIF());
}

// The background has no console settings of its own: only the query is served, and anything else goes unanswered.
int BGHandler::HandleBG(Command* command, BGCmdIF*, BGSetIF*, BGGetIF*, BGXMLIF* settings, BGSetStatusIF*,
                        BGGetStatusIF*, BGXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    return SYS_BAD_OPTION;
}
