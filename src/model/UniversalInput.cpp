/*
 * Gives a universal input its start values, keeps its picture window inside the active picture,
 * and applies console commands to it. Init uses fixed values that need no format. SetDefaults
 * derives them from a known format and leaves a copy of that format in the record, which
 * CheckIWINSetting later measures the window against. Commands enter through ProcessCmd, which
 * hands them to the child handler for that command number or lets HandleUINPUT change the own
 * fields through the set interface.
 */
#include "model/UniversalInput.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

namespace {

// The smallest input window the scaler takes.
constexpr unsigned int kMinIWINSize = 8;

// Fits one dimension of a window (position and size) into `active`.
void FitDimension(int& pos, unsigned int& size, unsigned int active) {
    // The size is settled first because the room for the position depends on it. With 1280 active,
    // size 1000 and position 500 leave a room of 280, so the position becomes 280. Size 2000 is
    // cut to 1280, which leaves no room and moves position 500 to 0.
    if (size > active)
        size = active;
    else if (size < kMinIWINSize)
        size = kMinIWINSize;
    // Both operands are made signed so that a negative position is compared as a negative number
    // below.
    const int room = static_cast<int>(active) - static_cast<int>(size);
    if (pos > room)
        pos = room;
    else if (pos < 0)
        pos = 0;
}
} // namespace

void UniversalInputSettings::Init(unsigned char) {
    SetAutoAcquireMode(MODE_ON);
    SetSharpness(0);
    SetFlickerFilter(12);
    SetPullDownDetection(MODE_OFF);
    SetMotionThreshold(15);
    SetDeinterlacerType(eDeinterlacerType{0});
    m_videoFormat.SetFormatByName("1280x720p @60");
    m_input.Init(0);
    m_pip.Init(0, DL_PIP);
}

bool UniversalInputSettings::IsStandardFormatForDeinterlacer(const VideoFormatSettings& format) {
    // These are total lines, blanking included: a 720-line picture with 750 lines in total gives
    // false, so SetDefaults picks type 1 for it. The scan type is not looked at.
    const unsigned short total = format.FormatGetVertTotalLines();
    return total == 525 || total == 625 || total == 1125;
}

void UniversalInputSettings::SetDefaults(VideoFormatSettings& format, const VideoFormatSettings& outputFormat) {
    SetSharpness(0);
    SetFlickerFilter(12);
    SetPullDownDetection(MODE_OFF);
    SetMotionThreshold(15);
    SetDeinterlacerType(eDeinterlacerType{IsStandardFormatForDeinterlacer(format) ? 0 : 1});
    m_input.SetDefaults(format);
    m_pip.SetDefaults(format, outputFormat);
    // The copy takes the format's name, timing and flags; the child's own debug settings stay.
    const unsigned short level = m_videoFormat.GetDebugLevel();
    // An own string, so the text survives the assignment below, which overwrites the record it was
    // read from.
    const std::string tag = m_videoFormat.GetDebugTag();
    const bool flag = m_videoFormat.GetDebugFlag();
    m_videoFormat = format;
    m_videoFormat.DebugMode(level, tag, flag);
}

int UniversalInputSettings::CheckIWINSetting() {
    // Without a format there is no active size to fit to, so the window stays untouched and the
    // answer is still success.
    if (!m_videoFormat.AnythingSet())
        return SYS_OK;
    RectSettings& iwin = *m_pip.GetIWINRectSettings();
    int hpos = iwin.GetHPos();
    int vpos = iwin.GetVPos();
    unsigned int hsize = iwin.GetHSize();
    unsigned int vsize = iwin.GetVSize();
    FitDimension(hpos, hsize, m_videoFormat.FormatGetHorActivePixels());
    FitDimension(vpos, vsize, m_videoFormat.FormatGetVertActiveLines());
    iwin.SetHSize(hsize);
    iwin.SetHPos(hpos);
    iwin.SetVSize(vsize);
    iwin.SetVPos(vpos);
    return SYS_OK;
}

int UniversalInputHandler::ProcessCmd(Command* command, UniversalInputCmdIF* cmd, UniversalInputSetIF* set,
                                      UniversalInputGetIF* get, UniversalInputXMLIF* settings,
                                      UniversalInputSetStatusIF* setStatus, UniversalInputGetStatusIF* getStatus,
                                      UniversalInputXMLIF* status) {
    // The cases below call through these interfaces to reach the child's own, so a null one has to
    // be caught before the switch. This path returns without a Reply, as the command itself may be
    // null.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    switch (command->GetCommand()) {
    case kCmdUINPUT:
        return HandleUINPUT(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdPIP:
        return m_pip.ProcessCmd(command, cmd->GetPIPCmdIF(), set->GetPIPSetIF(), get->GetPIPGetIF(),
                                settings->GetPIPXMLIF(), setStatus->GetPIPSetStatusIF(), getStatus->GetPIPGetStatusIF(),
                                status->GetPIPXMLIF());
    case kCmdINPUT:
    case kCmdVIDCOL:
        return m_input.ProcessCmd(command, cmd->GetInputCmdIF(), set->GetInputSetIF(), get->GetInputGetIF(),
                                  settings->GetInputXMLIF(), setStatus->GetInputSetStatusIF(),
                                  getStatus->GetInputGetStatusIF(), status->GetInputXMLIF());
    case kCmdVFS:
        return m_videoFormat.ProcessCmd(command, cmd->GetVideoFormatCmdIF(), set->GetVideoFormatSetIF(),
                                        get->GetVideoFormatGetIF(), settings->GetVideoFormatXMLIF(),
                                        setStatus->GetVideoFormatSetStatusIF(), getStatus->GetVideoFormatGetStatusIF(),
                                        status->GetVideoFormatXMLIF());
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int UniversalInputHandler::HandleUINPUT(Command* command, UniversalInputCmdIF*, UniversalInputSetIF* set,
                                        UniversalInputGetIF*, UniversalInputXMLIF* settings, UniversalInputSetStatusIF*,
                                        UniversalInputGetStatusIF*, UniversalInputXMLIF* status) {
    // A command answered as an XML query ends here, and its options are not looked at.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Kept unless a lambda below runs. They run in code order, not in the order typed: when
    // "motion" and "acq" are both applied, the answer is that of SetMotionThreshold.
    int result = SYS_BAD_OPTION;
    WithIntOption(command, "acq", 0, 1, [&](int v) { result = set->SetAutoAcquireMode(static_cast<Mode>(v)); });
    WithIntOption(command, "sharp", -10, 10, [&](int v) { result = set->SetSharpness(static_cast<short>(v)); });
    WithIntOption(command, "flicker", 0, 20, [&](int v) { result = set->SetFlickerFilter(static_cast<short>(v)); });
    WithIntOption(command, "pulldown", 0, 1, [&](int v) { result = set->SetPullDownDetection(static_cast<Mode>(v)); });
    WithIntOption(command, "motion", 0, 15, [&](int v) { result = set->SetMotionThreshold(static_cast<short>(v)); });
    WithIntOption(command, "deint", 0, 1,
                  [&](int v) { result = set->SetDeinterlacerType(static_cast<eDeinterlacerType>(v)); });
    return Reply(command, result);
}
