/*
 * Fills the settings and status records of a video input, and turns frame messages and console
 * lines into calls on the interfaces the caller passes in. A message section is walked through the
 * records' field lists, settings before status, and the colour corrector is read last, while the
 * input's section is still selected. Console lines are split by command word between the input's
 * own options and the colour corrector.
 */
#include "model/Input.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/ElementCommands.h"
#include "model/EntityConsole.h"
#include "model/VideoFormat.h"

InputSettings::InputSettings() : EntityRecord(0, DL_Input) {
    SetStrobeMode(MODE_OFF);
    SetStrobeInterval(2);
    SetFrameSyncMode(FRAME_SYNC_AUTO);
    SetErrorReportingMode(MODE_ON);
}

void InputSettings::SetDefaults(VideoFormatSettings& format) {
    SetStrobeMode(MODE_OFF);
    SetStrobeInterval(2);
    SetFrameSyncMode(FRAME_SYNC_AUTO);
    m_videoColor.SetDefaults(format);
}

InputStatus::InputStatus() : EntityRecord(0, DL_Input) {
    SetDefaults();
}

void InputStatus::SetDefaults() {
    // The empty braces value-initialise each setter's argument: 0 for a byte, the enumerator of
    // value 0 for a mode. Only the listed fields are visited, so the colour corrector's status is
    // not touched here.
    ForEachField([&](const auto& f) { (this->*(f.setter))({}); });
}

int InputHandler::ProcessXMLSettings(FrameDataStorage& store, InputSetIF* set, InputSetStatusIF* setStatus) {
    // A section that cannot be selected is no error: the call ends before any setter or chunk
    // call, with nothing to unselect.
    if (store.SelectSection(GetDataLabel(), GetInstance()) != SYS_OK)
        return SYS_OK;
    DebugPrint(100, "InputHandler::ProcessXMLSettings\n");
    if (set != nullptr)
        InputSettings::ForEachField([&](const auto& f) { ApplyField(store, set, f); });
    if (setStatus != nullptr) {
        setStatus->StartChunk();
        InputStatus::ForEachField([&](const auto& f) { ApplyField(store, setStatus, f); });
        setStatus->EndChunk();
    }
    // The corrector's result is held rather than returned at once, so that the unselect below also
    // runs after a failure.
    const int result =
        m_videoColor.ProcessXMLSettings(store, ChildVia(set, &InputSetIF::GetVideoColorSetIF),
                                        ChildVia(setStatus, &InputSetStatusIF::GetVideoColorSetStatusIF));
    store.UnSelectSection(GetDataLabel(), GetInstance());
    return result < 0 ? result : SYS_OK;
}

int InputHandler::ApplyCommands(FrameDataStorage& store, InputCmdIF* cmd) {
    return ApplyLockFreezeCommands(store, cmd);
}

int InputHandler::ProcessCmd(Command* command, InputCmdIF* cmd, InputSetIF* set, InputGetIF* get, InputXMLIF* settings,
                             InputSetStatusIF* setStatus, InputGetStatusIF* getStatus, InputXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "InputHandler::ProcessCmd\n");
    switch (command->GetCommand()) {
    case kCmdINPUT:
        return HandleINPUT(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdVIDCOL:
        return ToVideoColorPart(m_videoColor, command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int InputHandler::HandleINPUT(Command* command, InputCmdIF* cmd, InputSetIF* set, InputGetIF*, InputXMLIF* settings,
                              InputSetStatusIF*, InputGetStatusIF*, InputXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Remains the answer for a line without options. The order is the one coded here, not the one
    // typed: with "strobe" and "framesync" both given, the answer is framesync's result.
    int result = SYS_BAD_OPTION;
    WithIntOption(command, "errormode", 0, 1,
                  [&](int v) { result = set->SetErrorReportingMode(static_cast<Mode>(v)); });
    WithIntOption(command, "freezemode", 0, 1, [&](int v) { result = cmd->Freeze(static_cast<Mode>(v)); });
    WithIntOption(command, "strobe", 0, 1, [&](int v) { result = set->SetStrobeMode(static_cast<Mode>(v)); });
    WithIntOption(command, "interval", 2, 100,
                  [&](int v) { result = set->SetStrobeInterval(static_cast<unsigned short>(v)); });
    WithIntOption(command, "framesync", 0, 2,
                  [&](int v) { result = set->SetFrameSyncMode(static_cast<FrameSyncMode>(v)); });
    return Reply(command, result);
}
