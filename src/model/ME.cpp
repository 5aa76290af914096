/*
 * Gives a bank's transition settings their defaults, groups their flags, limits the wipe edge and
 * carries out the commands that act on them. A console line enters at ProcessCmd, which routes it
 * to the transition options, the clean-feed selection or one of three output handlers; message
 * commands enter at ApplyCommands. The handler writes through the interfaces it is given and
 * replies with their result. The edge limit depends on the wipe pattern and the frame's raster, so
 * ResetMaxWipeEdgeWidth has to run again after either changes.
 */
#include "model/ME.h"

#include "model/CmdNumbers.h"
#include "model/ElementCommands.h"
#include "model/EntityConsole.h"
#include "model/Key.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

// The defaults centre a wipe on a 1920 by 1080 raster.
constexpr int kDefaultWipeHPos = 960;
constexpr int kDefaultWipeVPos = 540;
constexpr unsigned short kDefaultTransTime = 30;
constexpr unsigned short kDefaultWipeEdgeWidth = 100;
// 16:9 to three decimals: 1920 / 1080 = 1.7778.
constexpr float kDefaultCustomAspectRatio = 1.778f;
} // namespace

MESettings::MESettings()
    : EntityRecord(0, DL_ME), m_wipeEdgeColor(0, DL_WipeEdgeColor, COLOR_TYPE_CUSTOM), m_pgmOutput(0, DL_PGMOutput),
      m_pstOutput(0, DL_PSTOutput), m_clnOutput(0, DL_CLNOutput) {
    // Runs after the member initialisers, so the edge limit is already 2048 and the default width
    // of 100 goes in uncut. The setters are virtual, but during construction they resolve to this
    // class.
    SetDefaults();
}

// Uses the setters, so a default takes the same path as a caller's value, including the trace and
// the limit of the edge width. The child records and the limit itself are left alone; a limit
// below 100 would still cut the default width.
void MESettings::SetDefaults() {
    SetTransPos(0);
    // Same number as the last Clamp argument in CLNOutField; keep the two equal. The edge type's 1
    // below matches WipeEdgeTypeField in the same way.
    SetCLNOut(static_cast<eCLNOut>(2));
    SetTransCurve(TRANS_CURVE_LINEAR);
    SetTransTime(kDefaultTransTime);
    SetTransType(static_cast<TransType>(0));
    SetWipeType(static_cast<WipeType>(0));
    SetWipeEdgeType(static_cast<WipeEdgeType>(1));
    SetWipeEdgeWidth(kDefaultWipeEdgeWidth);
    SetWipeDirection(static_cast<WipeDirection>(0));
    SetWipeHPos(kDefaultWipeHPos);
    SetWipeVPos(kDefaultWipeVPos);
    SetWipeAspectRatioType(ASPECT_RATIO_CUSTOM);
    SetWipeCustomAspectRatio(kDefaultCustomAspectRatio);
}

// Traces the width asked for; the stored width is limited to the maximum.
int MESettings::SetWipeEdgeWidth(unsigned short value) {
    DebugPrint("MESettings::SetWipeEdgeWidth(%d)\n", value);
    // With a limit of 1080, a width of 1500 is stored as 1080 and one of 100 stays 100. The result
    // is that of Store alone, so a caller learns of the cut only by reading the width back.
    return Store(m_WipeEdgeWidth, std::min(value, m_usMaxWipeEdgeWidth));
}

// Self is deduced as MESettings or const MESettings, so one list of groups serves the two changing
// calls and the const query. Being defined in this source file, the template can be used only from
// here.
template <class Self, class OnFlag, class OnChild>
void MESettings::VisitGroup(Self& self, tag_eMEEnables group, OnFlag&& onFlag, OnChild&& onChild) {
    switch (group) {
    case ME_ENABLES_TRANSITION:
        // A new wipe or transition field that belongs to this group must be added here; otherwise
        // it is neither marked, cleared nor noticed with the rest.
        for (auto* flag :
             {&self.m_TransType.set, &self.m_TransCurve.set, &self.m_WipeType.set, &self.m_WipeDirection.set,
              &self.m_WipeEdgeType.set, &self.m_WipeEdgeWidth.set, &self.m_WipeHPos.set, &self.m_WipeVPos.set,
              &self.m_WipeAspectRatioType.set, &self.m_WipeCustomAspectRatio.set})
            onFlag(*flag);
        onChild(self.m_wipeEdgeColor);
        break;
    case ME_ENABLES_TRANS_TIME:
        onFlag(self.m_TransTime.set);
        break;
    case ME_ENABLES_TRANS_POS:
        onFlag(self.m_TransPos.set);
        break;
    case ME_ENABLES_PGM_OUTPUT:
        onChild(self.m_pgmOutput);
        break;
    case ME_ENABLES_PST_OUTPUT:
        onChild(self.m_pstOutput);
        break;
    case ME_ENABLES_CLN_OUTPUT:
        onChild(self.m_clnOutput);
        break;
    // An unknown group visits nothing: marking or clearing it has no effect and AnythingSet
    // answers false.
    default:
        break;
    }
}

void MESettings::SetEnables(tag_eMEEnables group) {
    VisitGroup(
        *this, group, [](bool& flag) { flag = true; }, [](auto& child) { child.SetAll(); });
}

// Clears flags and leaves this record's own values alone: after ME_ENABLES_TRANS_TIME is cleared,
// a time of 30 still reads 30 but no longer counts as set.
void MESettings::UnSetEnables(tag_eMEEnables group) {
    VisitGroup(
        *this, group, [](bool& flag) { flag = false; }, [](auto& child) { child.UnSetAll(); });
}

bool MESettings::AnythingSet(tag_eMEEnables group) const {
    bool any = false;
    // The walk runs to its end, but once one flag was found set, the test of any comes first and
    // the child is no longer asked.
    VisitGroup(
        *this, group, [&](const bool& flag) { any = any || flag; },
        [&](const auto& child) { any = any || child.AnythingSet(); });
    return any;
}

void MESettings::ResetMaxWipeEdgeWidth() {
    unsigned short pixels = 0;
    unsigned short lines = 0;
    GetFrameActiveSize(pixels, lines);
    // On a 1920 by 1080 raster, pattern 1 gives 1080, pattern 0 gives 1920 and pattern 4 gives
    // min(1920, 1080) = 1080. A pattern outside 0 to 12 keeps the earlier limit.
    const int pattern = m_WipeType.value;
    // Straight edges travel across one dimension of the picture; shaped patterns are bound by the shorter one.
    if (pattern == 1 || pattern == 3)
        m_usMaxWipeEdgeWidth = lines;
    else if (pattern == 0 || pattern == 2)
        m_usMaxWipeEdgeWidth = pixels;
    else if (pattern >= 4 && pattern <= 12)
        m_usMaxWipeEdgeWidth = std::min(pixels, lines);
    // Stores the width again so that the new limit takes effect: on that raster, 1500 under
    // pattern 0 becomes 1080 under pattern 1. The old width is overwritten, so going back to
    // pattern 0 does not restore it.
    SetWipeEdgeWidth(m_WipeEdgeWidth.value);
}

MEStatus::MEStatus()
    : EntityRecord(0, DL_ME), m_wipeEdgeColor(0, DL_WipeEdgeColor), m_pgmOutput(0, DL_PGMOutput),
      m_pstOutput(0, DL_PSTOutput), m_clnOutput(0, DL_CLNOutput) {
    // Written to the value directly, since SetTBarDead would go through Store: the fader reads as
    // dead, yet nothing counts as reported.
    m_TBarDead.value = 1;
}

MEHandler::MEHandler(unsigned char bank)
    : EntityHandler(0, DL_ME), m_ucBank(bank), m_wipeEdgeColor(0, DL_WipeEdgeColor), m_pgmOutput(0, DL_PGMOutput),
      m_pstOutput(0, DL_PSTOutput), m_clnOutput(0, DL_CLNOutput) {}

int MEHandler::ApplyCommands(FrameDataStorage& store, MECmdIF* cmd) {
    int result = ApplyTransitionCommands(store, cmd);
    // The presence of the label is the whole command. Its value is not read, and this step never
    // revives the fader.
    if (store.Exist(DL_TransDead))
        entity_detail::Keep(result, cmd->SetTBarDead(true));
    return result;
}

int MEHandler::ApplyTRNLine(Command* command, MECmdIF* transition) {
    if (command == nullptr || transition == nullptr)
        return SYS_NULL_ARGUMENT;
    // Tested first, so a line with both "dead" and a position makes the fader dead and moves
    // nothing.
    if (command->OptionPresent(std::string("dead")))
        return transition->SetTBarDead(true);
    int position = 0;
    // Sets 0 again so that the outcome does not depend on what GetInt leaves behind when it fails.
    if (!command->GetInt('t', position, 0, kMaxTransPosition))
        position = 0;
    // The result of Trans is dropped, while the "dead" branch returns the result of its command.
    transition->Trans(static_cast<unsigned short>(position));
    return SYS_OK;
}

int MEHandler::ProcessCmd(Command* command, MECmdIF* cmd, MESetIF* set, MEGetIF* get, MEXMLIF* settings,
                          MESetStatusIF* setStatus, MEGetStatusIF* getStatus, MEXMLIF* status) {
    // The one null test for all the interfaces; the methods called below follow them untested.
    // This refusal returns without a Reply.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    if (IsCmdIn(command->GetCommand(), kOutputCmds))
        return ProcessOutputCmd(command, cmd, set, get, settings, setStatus, getStatus, status);
    switch (command->GetCommand()) {
    case kCmdCLN:
        return HandleCLN(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdME:
        return HandleME(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int MEHandler::HandleME(Command* command, MECmdIF* cmd, MESetIF* set, MEGetIF*, MEXMLIF* settings, MESetStatusIF*,
                        MEGetStatusIF*, MEXMLIF* status) {
    // An answered query ends the command, so changing options on the same line are ignored.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // An abbreviation such as "--t" must not reach every option it begins.
    command->SetWordOptions({"qstatus", "qsettings", "qall", "norecurse", "cut", "atrn", "pos", "ttype", "wtype",
                             "wdir", "wetype", "wewidth", "tcurve", "ttime", "hpos", "vpos", "artype", "car"});
    // Stays when no option applies. Otherwise each applied option overwrites it, so the reply
    // carries the result of the last one. The order is that of the code, not of the line: "--pos
    // 10 --cut" cuts first and then sets the position.
    int result = SYS_BAD_OPTION;
    if (command->OptionPresent(std::string("cut"))) {
        printf("Cut");
        result = cmd->Cut();
    }
    if (command->OptionPresent(std::string("atrn"))) {
        printf("AutoTrans");
        result = cmd->AutoTrans();
    }
    WithIntOption(command, "pos", 0, 4096, [&](int v) { result = set->SetTransPos(static_cast<unsigned short>(v)); });
    WithIntOption(command, "ttype", 0, 1, [&](int v) { result = set->SetTransType(static_cast<TransType>(v)); });
    WithIntOption(command, "wtype", 0, 12, [&](int v) { result = set->SetWipeType(static_cast<WipeType>(v)); });
    WithIntOption(command, "wdir", 0, 2, [&](int v) { result = set->SetWipeDirection(static_cast<WipeDirection>(v)); });
    WithIntOption(command, "wetype", 0, 5, [&](int v) { result = set->SetWipeEdgeType(static_cast<WipeEdgeType>(v)); });
    // The bound is the fixed 2048, not the current limit. MESettings cuts further: with a limit of
    // 1080, 2000 is accepted and stored as 1080.
    WithIntOption(command, "wewidth", 0, MESettings::kDefaultMaxWipeEdgeWidth,
                  [&](int v) { result = set->SetWipeEdgeWidth(static_cast<unsigned short>(v)); });
    WithIntOption(command, "tcurve", 0, 3, [&](int v) { result = set->SetTransCurve(static_cast<TransCurve>(v)); });
    WithIntOption(command, "ttime", 0, 999, [&](int v) { result = set->SetTransTime(static_cast<unsigned short>(v)); });
    WithIntOption(command, "hpos", -1000000, 1000000, [&](int v) { result = set->SetWipeHPos(v); });
    WithIntOption(command, "vpos", -1000000, 1000000, [&](int v) { result = set->SetWipeVPos(v); });
    WithIntOption(command, "artype", 0, 1778,
                  [&](int v) { result = set->SetWipeAspectRatioType(static_cast<eAspectRatio>(v)); });
    // Read directly because WithIntOption handles integers. Without a valid ratio, the result of
    // the earlier options stands.
    float ratio = 0;
    if (command->GetFloat(std::string("car"), ratio, -100.0f, 100.0f))
        result = set->SetWipeCustomAspectRatio(ratio);
    return Reply(command, result);
}

int MEHandler::HandleCLN(Command* command, MECmdIF*, MESetIF* set, MEGetIF* get, MEXMLIF*, MESetStatusIF*,
                         MEGetStatusIF*, MEXMLIF*) {
    if (command->IsQuery()) {
        char text[32];
        // The longest text is 4 characters, 11 for the smallest 32-bit int and a newline, 16 in
        // all. It fits the 32 bytes, so the returned length is the number of characters to send,
        // without the terminator.
        const int length = std::snprintf(text, sizeof text, " -c %d\n", static_cast<int>(get->GetCLNOut()));
        command->SendCommandName();
        command->SendBinary(text, static_cast<unsigned short>(length));
        return Reply(command, SYS_OK);
    }
    int result = SYS_BAD_OPTION;
    WithIntOption(command, 'c', 0, 6, [&](int v) { result = set->SetCLNOut(static_cast<eCLNOut>(v)); });
    return Reply(command, result);
}

int MEHandler::ProcessOutputCmd(Command* command, MECmdIF* cmd, MESetIF* set, MEGetIF* get, MEXMLIF* settings,
                                MESetStatusIF* setStatus, MEGetStatusIF* getStatus, MEXMLIF* status) {
    int output = 0;
    // The option alone tells which output is meant, so a line without a number from 0 to 2 cannot
    // be routed and is answered as unknown.
    if (!command->GetInt(std::string("output"), output, 0, 2))
        return Reply(command, SYS_CMD_UNKNOWN);
    switch (output) {
    case 0:
        return m_pgmOutput.ProcessCmd(command, cmd->GetPGMOutputCmdIF(), set->GetPGMOutputSetIF(),
                                      get->GetPGMOutputGetIF(), settings->GetPGMOutputXMLIF(),
                                      setStatus->GetPGMOutputSetStatusIF(), getStatus->GetPGMOutputGetStatusIF(),
                                      status->GetPGMOutputXMLIF());
    case 1:
        return m_pstOutput.ProcessCmd(command, cmd->GetPSTOutputCmdIF(), set->GetPSTOutputSetIF(),
                                      get->GetPSTOutputGetIF(), settings->GetPSTOutputXMLIF(),
                                      setStatus->GetPSTOutputSetStatusIF(), getStatus->GetPSTOutputGetStatusIF(),
                                      status->GetPSTOutputXMLIF());
    // GetInt admits only 0 to 2, so this is output 2, the clean feed.
    default:
        return m_clnOutput.ProcessCmd(command, cmd->GetCLNOutputCmdIF(), set->GetCLNOutputSetIF(),
                                      get->GetCLNOutputGetIF(), settings->GetCLNOutputXMLIF(),
                                      setStatus->GetCLNOutputSetStatusIF(), getStatus->GetCLNOutputGetStatusIF(),
                                      status->GetCLNOutputXMLIF());
    }
}
