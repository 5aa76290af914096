/*
 * Starts the raster box settings switched off and answers its console command, either as an XML
 * query or as a change of mode.
 */
#include "model/RasterBox.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

RasterBoxSettings::RasterBoxSettings() : EntityRecord(0, DL_RasterBox) {
    SetRasterBoxMode(MODE_OFF);
}

int RasterBoxHandler::HandleRASTER(Command* command, RasterBoxCmdIF*, RasterBoxSetIF* set, RasterBoxGetIF*,
                                   RasterBoxXMLIF* settings, RasterBoxSetStatusIF*, RasterBoxGetStatusIF*,
                                   RasterBoxXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Remains the reply when no 'm' option is taken, since the lambda below is what replaces it.
    int result = SYS_BAD_OPTION;
    WithIntOption(command, 'm', MODE_OFF, MODE_ON,
                  [&](int v) { result = set->SetRasterBoxMode(static_cast<Mode>(v)); });
    return Reply(command, result);
}
