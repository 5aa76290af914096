/*
 * Resets, prints and edits a rectangle's settings. For a console command, ProcessCmd checks the
 * arguments and picks the handler, then HandleRECT either answers an XML query or applies the
 * position and size options in turn. Construction and Init both end in SetDefaults, so renumbering
 * a record also puts its four values back to 0.
 */
#include "model/Rect.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <cstdio>

// The settings record is numbered 0 whatever its parent passes.
RectSettings::RectSettings(unsigned char, eDataLabel label) : EntityRecord(0, label) { SetDefaults(); }

void RectSettings::Init(unsigned char instance, eDataLabel label) {
    Renumber(instance, label);
    SetDefaults();
}

void RectSettings::SetDefaults() {
    SetHPos(0);
    SetVPos(0);
    SetHSize(0);
    SetVSize(0);
}

void RectSettings::Print() const {
    printf("hpos(%d)vpos(%d)hsize(%d)vsize(%d)\n", m_HPos.value, m_VPos.value, m_HSize.value, m_VSize.value);
}

int RectHandler::ProcessCmd(Command* command, RectCmdIF* cmd, RectSetIF* set, RectGetIF* get, RectXMLIF* settings,
                            RectSetStatusIF* setStatus, RectGetStatusIF* getStatus, RectXMLIF* status) {
    // With no command there is nothing to reply to, so the error is returned without a Reply.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    switch (command->GetCommand()) {
    // These three words take the same options and share one handler.
    case kCmdRECT:
    case kCmdCROP:
    case kCmdPIP:
        return HandleRECT(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int RectHandler::HandleRECT(Command* command, RectCmdIF*, RectSetIF* set, RectGetIF*, RectXMLIF* settings,
                            RectSetStatusIF*, RectGetStatusIF*, RectXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    int result = SYS_BAD_OPTION;
    // Each option taken overwrites the result: hpos 10 with vsize 200 stores both and replies with
    // what SetVSize returned.
    WithIntOption(command, "hpos", -32767, 32767, [&](int v) { result = set->SetHPos(v); });
    WithIntOption(command, "vpos", -32767, 32767, [&](int v) { result = set->SetVPos(v); });
    // The range starts at 0 because the size is stored unsigned.
    WithIntOption(command, "hsize", 0, 32767, [&](int v) { result = set->SetHSize(static_cast<unsigned>(v)); });
    WithIntOption(command, "vsize", 0, 32767, [&](int v) { result = set->SetVSize(static_cast<unsigned>(v)); });
    return Reply(command, result);
}
