/*
 * Gives the clock records their starting values and turns two kinds of input into clock calls.
 * ApplyCommands takes the time from a data store, and HandleMVCLOCK takes options from a console
 * line. Settings go to the set interface, while hour, minute and second go to the command
 * interface and have no place in the settings record.
 */
#include "model/MVClock.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

MVClockSettings::MVClockSettings() : EntityRecord(0, DL_MVClock) {
    SetClockEnable(MODE_OFF);
    SetClockPosition(0);
    SetClock24HourMode(MODE_OFF);
    SetClockLTCMode(MODE_OFF);
}

MVClockStatus::MVClockStatus() : EntityRecord(0, DL_MVClock) {
    SetLTCDetected(0);
    SetClockIsSet(0);
}

int MVClockHandler::ApplyCommands(FrameDataStorage& store, MVClockCmdIF* cmd) {
    // Each row pairs a label with the member function that takes its value, so another command of
    // this kind needs only a row.
    const struct {
        eDataLabel label;
        int (MVClockCmdIF::*operation)(unsigned short);
    } commands[] = {
        {DL_Hour, &MVClockCmdIF::SetClockHour},
        {DL_Minute, &MVClockCmdIF::SetClockMinute},
        {DL_Second, &MVClockCmdIF::SetClockSecond},
    };
    int result = SYS_OK;
    // A label that cannot be read is skipped, and no answer stops the later calls. With none of
    // the three read, the answer stays SYS_OK.
    for (const auto& c : commands) {
        unsigned short value = 0;
        if (store.GetUINT16(c.label, &value, false, 0, 0, 0) == SYS_OK)
            entity_detail::Keep(result, (cmd->*(c.operation))(value));
    }
    return result;
}

int MVClockHandler::HandleMVCLOCK(Command* command, MVClockCmdIF* cmd, MVClockSetIF* set, MVClockGetIF* get,
                                  MVClockXMLIF* settings, MVClockSetStatusIF* setStatus, MVClockGetStatusIF* getStatus,
                                  MVClockXMLIF* status) {
    // The colour takes the whole line, a query included, and answers it.
    if (command->OptionPresent(std::string("color")))
        return m_bgColor.ProcessCmd(command, cmd->GetClockBGColorCmdIF(), set->GetClockBGColorSetIF(),
                                    get->GetClockBGColorGetIF(), settings->GetClockBGColorXMLIF(),
                                    setStatus->GetClockBGColorSetStatusIF(), getStatus->GetClockBGColorGetStatusIF(),
                                    status->GetClockBGColorXMLIF());
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);

    // Each option applied overwrites this, so hour 7 with min 30 makes two calls and answers with
    // the result of SetClockMinute.
    int result = SYS_CMD_UNKNOWN;
    const auto option = [&](const char* word, int max, auto apply) {
        WithIntOption(command, word, 0, max, [&](int v) { result = apply(v); });
    };
    option("enable", MODE_ON, [&](int v) { return set->SetClockEnable(static_cast<Mode>(v)); });
    // Positions 0 to 15 match the sixteen windows.
    option("position", 15, [&](int v) { return set->SetClockPosition(static_cast<unsigned char>(v)); });
    option("24hourmode", MODE_ON, [&](int v) { return set->SetClock24HourMode(static_cast<Mode>(v)); });
    option("LTCmode", MODE_ON, [&](int v) { return set->SetClockLTCMode(static_cast<Mode>(v)); });
    // These limits hold for the console alone; ApplyCommands passes on whatever it reads.
    option("hour", 23, [&](int v) { return cmd->SetClockHour(static_cast<unsigned short>(v)); });
    option("min", 59, [&](int v) { return cmd->SetClockMinute(static_cast<unsigned short>(v)); });
    option("sec", 59, [&](int v) { return cmd->SetClockSecond(static_cast<unsigned short>(v)); });
    return Reply(command, result);
}
