/*
 * Implements the mask record's setters, its text dump and the handler's answer to console
 * commands. The constructor and Init both number the record first and then zero it through the
 * same four setters that outside callers use, so a fresh record traces four lines. Each setter
 * traces before it stores and hands back what Store answers.
 */
#include "model/Mask.h"

#include "model/EntityConsole.h"

#include <cstdio>

// The settings record is numbered 0 whatever its parent passes.
MaskSettings::MaskSettings(unsigned char, eDataLabel label) : EntityRecord(0, label) {
    StoreZeros();
}

// Unlike the constructor, this uses the instance it is given. The edges go back to zero, so
// earlier values do not survive a renumbering.
void MaskSettings::Init(unsigned char instance, eDataLabel label) {
    Renumber(instance, label);
    StoreZeros();
}

void MaskSettings::StoreZeros() {
    SetLeft(0);
    SetRight(0);
    SetTop(0);
    SetBottom(0);
}

// The edges trace with two decimals, not the table's default float form.
int MaskSettings::SetLeft(float value) {
    // The format pads to five characters: 0.5 traces as " 0.50".
    DebugPrint("MaskSettings::SetLeft(%5.2f)\n", static_cast<double>(value));
    return Store(m_Left, value);
}

int MaskSettings::SetRight(float value) {
    DebugPrint("MaskSettings::SetRight(%5.2f)\n", static_cast<double>(value));
    return Store(m_Right, value);
}

int MaskSettings::SetTop(float value) {
    DebugPrint("MaskSettings::SetTop(%5.2f)\n", static_cast<double>(value));
    return Store(m_Top, value);
}

int MaskSettings::SetBottom(float value) {
    DebugPrint("MaskSettings::SetBottom(%5.2f)\n", static_cast<double>(value));
    return Store(m_Bottom, value);
}

void MaskSettings::Print() const {
    printf("left(%5.2f), right(%5.2f), top(%5.2f), bottom(%5.2f)\n", static_cast<double>(m_Left.value),
           static_cast<double>(m_Right.value), static_cast<double>(m_Top.value), static_cast<double>(m_Bottom.value));
}

int MaskHandler::ProcessCmd(Command* command, MaskCmdIF* cmd, MaskSetIF* set, MaskGetIF* get, MaskXMLIF* settings,
                            MaskSetStatusIF* setStatus, MaskGetStatusIF* getStatus, MaskXMLIF* status) {
    // A missing interface is answered by return code alone, without a Reply; only a complete call
    // gets SYS_CMD_UNKNOWN on the command.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    return Reply(command, SYS_CMD_UNKNOWN);
}
