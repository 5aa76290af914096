/*
 * Gives each multiviewer window its starting title and source and serves the console words for a
 * window. Init looks the window up in a fixed table and writes the source as either a crosspoint
 * input or a bucket. Console lines go by their command word to the source or to the window, and a
 * window line with a colour option passes on to that colour. Settings are changed through the
 * interfaces handed in, not through the handler's own members.
 */
#include "model/MVPIP.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <utility>

namespace {

// What each window shows when the controller starts: a crosspoint input, or the bucket of an aux output of the
// M/E card (slot 8).
struct StartingWindow {
    const char* title;
    SrcType type;
    int source; // crosspoint input, or the M/E card's aux output for a bucket
};

// The row number is the window number, so the order matters. A table with too few rows would still
// compile, leaving null titles that cannot be turned into a std::string.
constexpr StartingWindow kStartingWindows[MVPIPSettings::kWindowCount] = {
    {"PREVIEW", SRC_TYPE_XPT, 7},   {"PROGRAM", SRC_TYPE_XPT, 5},  {"M/E1 PVW", SRC_TYPE_XPT, 57},
    {"M/E1 PGM", SRC_TYPE_XPT, 53}, {"AUX 1", SRC_TYPE_BUCKET, 0}, {"AUX 2", SRC_TYPE_BUCKET, 1},
    {"AUX 3", SRC_TYPE_BUCKET, 2},  {"AUX 4", SRC_TYPE_BUCKET, 3}, {"AUX 5", SRC_TYPE_BUCKET, 4},
    {"N1-1", SRC_TYPE_XPT, 19},     {"N1-2", SRC_TYPE_XPT, 47},    {"N1-3", SRC_TYPE_XPT, 27},
    {"N1-4", SRC_TYPE_XPT, 49},     {"N1-5", SRC_TYPE_XPT, 43},    {"N1-6", SRC_TYPE_XPT, 63},
    {"N1-7", SRC_TYPE_XPT, 59},
};

} // namespace

// These values hold until Init runs, and the title of one space remains for a window whose index
// lies outside the table.
MVPIPSettings::MVPIPSettings() : EntityRecord(0, DL_MVPIP) {
    SetPIPEnable(MODE_ON);
    SetUMDTextCustom(MODE_OFF);
    SetUMDTitle(" ");
}

void MVPIPSettings::Init(unsigned char index) {
    Renumber(index, DL_MVPIP);
    // The number is already stored at this point; index 16 and above stop here, before the table
    // is read out of bounds.
    if (index >= kWindowCount)
        return;
    const StartingWindow& start = kStartingWindows[index];
    SetUMDTitle(start.title);
    m_source.SetSrcType(start.type);
    // The type decides how the source number is read. Window 4 has source 0 as a bucket, which is
    // translated to the bucket of the M/E card's output 0; window 0 has source 7 as a crosspoint,
    // which is stored unchanged.
    if (start.type == SRC_TYPE_BUCKET)
        m_source.SetSrcBucket(static_cast<unsigned char>(TranslateModuleSlotOutIndexToSrcBucket(
            MODULE_ME, kMECardSlot, static_cast<unsigned>(start.source), false)));
    else
        m_source.SetXPTInput(static_cast<XPTInput>(start.source));
}

int MVPIPHandler::ProcessCmd(Command* command, MVPIPCmdIF* cmd, MVPIPSetIF* set, MVPIPGetIF* get, MVPIPXMLIF* settings,
                             MVPIPSetStatusIF* setStatus, MVPIPGetStatusIF* getStatus, MVPIPXMLIF* status) {
    // Must precede the switch, which calls through these pointers to fetch the source's
    // interfaces.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    switch (command->GetCommand()) {
    case kCmdSRC:
        return m_source.ProcessCmd(command, cmd->GetPIPSrcCmdIF(), set->GetPIPSrcSetIF(), get->GetPIPSrcGetIF(),
                                   settings->GetPIPSrcXMLIF(), setStatus->GetPIPSrcSetStatusIF(),
                                   getStatus->GetPIPSrcGetStatusIF(), status->GetPIPSrcXMLIF());
    case kCmdMVPIP:
        return HandleMVPIP(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int MVPIPHandler::HandleMVPIP(Command* command, MVPIPCmdIF* cmd, MVPIPSetIF* set, MVPIPGetIF* get, MVPIPXMLIF* settings,
                              MVPIPSetStatusIF* setStatus, MVPIPGetStatusIF* getStatus, MVPIPXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Remains the answer unless the switch or the title is set. With both on one line, both are
    // applied and the title's result is the one sent.
    int result = SYS_CMD_UNKNOWN;
    WithIntOption(command, "enable", MODE_OFF, MODE_ON,
                  [&](int v) { result = set->SetPIPEnable(static_cast<Mode>(v)); });
    std::string title;
    if (command->GetOptionString('t', title))
        result = set->SetUMDTitle(title);
    // A colour option hands the whole line to that colour, which answers it.
    if (command->OptionPresent(std::string("userumdcolor")))
        return m_userColor.ProcessCmd(command, cmd->GetUserUMDColorCmdIF(), set->GetUserUMDColorSetIF(),
                                      get->GetUserUMDColorGetIF(), settings->GetUserUMDColorXMLIF(),
                                      setStatus->GetUserUMDColorSetStatusIF(), getStatus->GetUserUMDColorGetStatusIF(),
                                      status->GetUserUMDColorXMLIF());
    if (command->OptionPresent(std::string("umdcolor")))
        return m_actualColor.ProcessCmd(command, cmd->GetUMDColorCmdIF(), set->GetUMDColorSetIF(),
                                        get->GetUMDColorGetIF(), settings->GetUMDColorXMLIF(),
                                        setStatus->GetUMDColorSetStatusIF(), getStatus->GetUMDColorGetStatusIF(),
                                        status->GetUMDColorXMLIF());
    return Reply(command, result);
}
