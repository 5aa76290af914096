/*
 * Gives a native input its defaults and copy rule, and routes its XML settings and console
 * commands to the generic input and the crop it contains. A command enters at ProcessCmd, which
 * keeps NINPUT for HandleNINPUT and passes the others to a child handler with that child's part of
 * each interface. NINPUT tries a query first and then its options, so changes go through the set
 * and command interfaces the caller passes in.
 */
#include "model/NativeInput.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/ElementCommands.h"
#include "model/EntityConsole.h"
#include "model/VideoFormat.h"

namespace {

// The picture a crop covers before the input's own format is known.
constexpr const char* kDefaultCropFormat = "1920x1080i @59.94";
} // namespace

// Only the crop gets a format here; the generic input keeps what its own constructor gave it,
// while SetDefaults resets both.
NativeInputSettings::NativeInputSettings() : EntityRecord(0, DL_NativeInput) {
    tag_eSysErrors found = SYS_OK;
    const VideoFormatSettings format(kDefaultCropFormat, &found);
    m_crop.SetDefaults(format);
    SetFreezeType(FREEZE_FRAME);
}

void NativeInputSettings::SetDefaults(VideoFormatSettings& format) {
    m_input.SetDefaults(format);
    m_crop.SetDefaults(format);
    SetFreezeType(FREEZE_FRAME);
}

void NativeInputSettings::Copy(const NativeInputSettings& other) {
    if (&other == this)
        return;
    // Read before the assignment, which overwrites the label along with the rest. Copying live
    // input 3 onto its saved record thus leaves number 3 under the saved label.
    const eDataLabel own = GetDataLabel();
    *this = other;
    SetDataLabel(own);
}

int NativeInputHandler::ProcessXMLSettings(FrameDataStorage& store, NativeInputSetIF* set,
                                           NativeInputSetStatusIF* setStatus) {
    if (set == nullptr)
        return SYS_NULL_ARGUMENT;
    return EntityHandler::ProcessXMLSettings(store, set, setStatus);
}

int NativeInputHandler::ApplyCommands(FrameDataStorage& store, NativeInputCmdIF* cmd) {
    return ApplySavedCopyCommands(store, cmd);
}

void NativeInputHandler::DebugMode(unsigned short level, std::string tag, bool flag) {
    Debug::DebugMode(level, tag, flag);
    // The tag grows by one part per level: "NI:" becomes "NI:INPUT:" here and "NI:CROP:" for the
    // crop.
    m_input.DebugMode(level, tag + "INPUT:", flag);
    m_crop.Debug::DebugMode(level, tag + "CROP:", flag);
}

int NativeInputHandler::ProcessCmd(Command* command, NativeInputCmdIF* cmd, NativeInputSetIF* set,
                                   NativeInputGetIF* get, NativeInputXMLIF* settings, NativeInputSetStatusIF* setStatus,
                                   NativeInputGetStatusIF* getStatus, NativeInputXMLIF* status) {
    // Comes before the trace and the routing because both dereference these pointers. One null is
    // enough to refuse a command, and the code is returned without a Reply.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "NativeInputHandler::ProcessCmd %s\n", command->GetCommandStr());
    switch (command->GetCommand()) {
    case kCmdNINPUT:
        return HandleNINPUT(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdCROP:
        return m_crop.ProcessCmd(command, cmd->GetCropCmdIF(), set->GetCropSetIF(), get->GetCropGetIF(),
                                 settings->GetCropXMLIF(), setStatus->GetCropSetStatusIF(),
                                 getStatus->GetCropGetStatusIF(), status->GetCropXMLIF());
    case kCmdINPUT:
    case kCmdVFS:
    case kCmdVIDCOL:
        return m_input.ProcessCmd(command, cmd->GetInputCmdIF(), set->GetInputSetIF(), get->GetInputGetIF(),
                                  settings->GetInputXMLIF(), setStatus->GetInputSetStatusIF(),
                                  getStatus->GetInputGetStatusIF(), status->GetInputXMLIF());
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int NativeInputHandler::HandleNINPUT(Command* command, NativeInputCmdIF* cmd, NativeInputSetIF* set, NativeInputGetIF*,
                                     NativeInputXMLIF* settings, NativeInputSetStatusIF*, NativeInputGetStatusIF*,
                                     NativeInputXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Stands until an operation replaces it: freezetype 1 leaves the code from SetFreezeType, and
    // a saved-copy option in the same command can then overwrite that.
    int result = SYS_BAD_OPTION;
    WithIntOption(command, "freezetype", 0, 2,
                  [&](int v) { result = set->SetFreezeType(static_cast<eFreezeType>(v)); });
    WithSavedCopyOptions(command, cmd, result);
    return Reply(command, result);
}
