/*
 * Sets the starting values of the input's records and carries out its commands, from frame
 * messages and from the console word DSKINPUT.
 */
#include "model/DSKInput.h"

#include "model/CmdNumbers.h"
#include "model/ElementCommands.h"
#include "model/EntityConsole.h"

DSKInputSettings::DSKInputSettings(unsigned char instance, eDataLabel label) : EntityRecord(instance, label) {
    SetDefaults();
}

void DSKInputSettings::SetDefaults() {
    SetFrameSyncMode(static_cast<FrameSyncMode>(2));
    SetFreezeType(static_cast<eFreezeType>(0));
}

DSKInputStatus::DSKInputStatus(unsigned char instance, eDataLabel label) : EntityRecord(instance, label) {
    SetDefaults();
}

void DSKInputStatus::SetDefaults() {
    // The braces pass a value-initialised argument, so each listed field is set to zero. A field
    // added to the table is covered without a change here.
    ForEachField([&](const auto& f) { (this->*(f.setter))({}); });
}

int DSKInputHandler::ApplyCommands(FrameDataStorage& store, DSKInputCmdIF* cmd) {
    return ApplyLockFreezeCommands(store, cmd);
}

int DSKInputHandler::HandleDSKINPUT(Command* command, DSKInputCmdIF* cmd, DSKInputSetIF* set, DSKInputGetIF*,
                                    DSKInputXMLIF* settings, DSKInputSetStatusIF*, DSKInputGetStatusIF*,
                                    DSKInputXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Options are tried in turn and each one taken overwrites result. With both freezemode and
    // freezetype accepted, the answer is the freezetype setter's; with no option taken, it stays
    // SYS_BAD_OPTION.
    int result = SYS_BAD_OPTION;
    if (cmd != nullptr)
        WithIntOption(command, "freezemode", 0, 1, [&](int v) { result = cmd->Freeze(static_cast<Mode>(v)); });
    if (set != nullptr) {
        WithIntOption(command, "framesync", 0, 2,
                      [&](int v) { result = set->SetFrameSyncMode(static_cast<FrameSyncMode>(v)); });
        WithIntOption(command, "freezetype", 0, 2,
                      [&](int v) { result = set->SetFreezeType(static_cast<eFreezeType>(v)); });
    }
    return Reply(command, result);
}
