/*
 * Sets the defaults of the reference settings and status and applies the console command for them.
 * Both records take their defaults on construction and again on Init, so they hold defined values
 * from the start. ProcessCmd checks its arguments and passes the one command it knows to
 * HandleVIDREF, which derives the offset limits from the output format and writes through the set
 * interface.
 */
#include "model/VidRef.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"
#include "model/VideoFormat.h"

VidRefSettings::VidRefSettings(unsigned char instance, eDataLabel label) : EntityRecord(instance, label) {
    // The setters called from here are virtual. During construction they resolve to this class, so
    // an override in a derived class would not be reached.
    SetDefaults();
}

void VidRefSettings::Init(unsigned char instance, eDataLabel label) {
    // Init serves an object that already exists, such as an array element built with the default
    // number: it gets a new identity and loses the values it held.
    Renumber(instance, label);
    SetDefaults();
}

void VidRefSettings::SetDefaults() {
    ResetPhases();
    SetRefOutType(static_cast<VidRefOutType>(1));
    SetLockToInRef(MODE_ON);
    SetVLockMode(MODE_OFF);
}

// Clears the four offsets only; output type and lock modes keep their values.
void VidRefSettings::ResetPhases() {
    SetRefOutHPhase(0);
    SetRefOutVPhase(0);
    SetOutHPhase(0);
    SetOutVPhase(0);
}

VidRefStatus::VidRefStatus(unsigned char instance, eDataLabel label) : EntityRecord(instance, label) {
    SetDefaults();
}

void VidRefStatus::Init(unsigned char instance, eDataLabel label) {
    Renumber(instance, label);
    SetDefaults();
}

void VidRefStatus::SetDefaults() {
    // 34 is also the upper limit of this field's Clamp in the header.
    SetInRefFormat(static_cast<eFrameFormat>(34));
    SetInRefStatus(static_cast<SyncStatus>(0));
    SetOutSyncLocked(false);
}

int VidRefHandler::ProcessCmd(Command* command, VidRefCmdIF* cmd, VidRefSetIF* set, VidRefGetIF* get,
                              VidRefXMLIF* settings, VidRefSetStatusIF* setStatus, VidRefGetStatusIF* getStatus,
                              VidRefXMLIF* status, const VideoFormatGetIF* outputFormat) {
    // The output format is left out of the check because null is a valid value for it;
    // HandleVIDREF then refuses the offsets.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "VidRefHandler::ProcessCmd %s\n", command->GetCommandStr());
    if (command->GetCommand() == kCmdVIDREF)
        return HandleVIDREF(command, cmd, set, get, settings, setStatus, getStatus, status, outputFormat);
    return Reply(command, SYS_CMD_UNKNOWN);
}

int VidRefHandler::HandleVIDREF(Command* command, VidRefCmdIF*, VidRefSetIF* set, VidRefGetIF*, VidRefXMLIF* settings,
                                VidRefSetStatusIF*, VidRefGetStatusIF*, VidRefXMLIF* status,
                                const VideoFormatGetIF* outputFormat) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);

    // Half the totals either way; without a format the ranges are empty and refuse every offset.
    int minH = 1, maxH = 0, minV = 1, maxV = 0;
    // A format with 1650 by 750 totals allows -825 to 825 and -375 to 375. Odd totals round down:
    // 525 lines give -262 to 262.
    if (outputFormat != nullptr) {
        maxH = outputFormat->FormatGetHorTotalPixels() / 2;
        maxV = outputFormat->FormatGetVertTotalLines() / 2;
        minH = -maxH;
        minV = -maxV;
    }

    // Starts as success, so a command from which no option is applied answers SYS_OK, unlike in
    // HandleUINPUT. With several applied, the last one in code order decides.
    int result = SYS_OK;
    WithIntOption(command, "mode", 0, 1, [&](int v) { result = set->SetLockToInRef(static_cast<Mode>(v)); });
    WithIntOption(command, "vlockmode", 0, 1, [&](int v) { result = set->SetVLockMode(static_cast<Mode>(v)); });
    WithIntOption(command, "refhoffset", minH, maxH, [&](int v) { result = set->SetRefOutHPhase(v); });
    WithIntOption(command, "refvoffset", minV, maxV, [&](int v) { result = set->SetRefOutVPhase(v); });
    WithIntOption(command, "type", 0, 1, [&](int v) { result = set->SetRefOutType(static_cast<VidRefOutType>(v)); });
    WithIntOption(command, "hoffset", minH, maxH, [&](int v) { result = set->SetOutHPhase(v); });
    WithIntOption(command, "voffset", minV, maxV, [&](int v) { result = set->SetOutVPhase(v); });
    return Reply(command, result);
}
