#pragma once

// What an output's picture parts answer, for the frame's outputs and the multiviewer's alike: "TP" and "COLOR" go to
// the test pattern, "RASTER" and "RASTERCOL" to the raster box, each with its interfaces as the output's hand them
// out.

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/RasterBox.h"
#include "model/TestPattern.h"

#include <optional>

// The part's answer, or none for a line that is neither part's.
template <class CmdIF, class SetIF, class GetIF, class XMLIFT, class SetStatusIF, class GetStatusIF>
std::optional<int> ToOutputParts(TestPatternHandler& testPattern, RasterBoxHandler& rasterBox, Command* command,
                                 CmdIF* cmd, SetIF* set, GetIF* get, XMLIFT* settings, SetStatusIF* setStatus,
                                 GetStatusIF* getStatus, XMLIFT* status) {
    switch (command->GetCommand()) {
    case kCmdTP:
    case kCmdCOLOR:
        return testPattern.ProcessCmd(command, cmd->GetTestPatternCmdIF(), set->GetTestPatternSetIF(),
                                      get->GetTestPatternGetIF(), settings->GetTestPatternXMLIF(),
                                      setStatus->GetTestPatternSetStatusIF(), getStatus->GetTestPatternGetStatusIF(),
                                      status->GetTestPatternXMLIF());
    case kCmdRASTER:
    case kCmdRASTERCOL:
        return rasterBox.ProcessCmd(command, cmd->GetRasterBoxCmdIF(), set->GetRasterBoxSetIF(),
                                    get->GetRasterBoxGetIF(), settings->GetRasterBoxXMLIF(),
                                    setStatus->GetRasterBoxSetStatusIF(), getStatus->GetRasterBoxGetStatusIF(),
                                    status->GetRasterBoxXMLIF());
    default:
        return std::nullopt;
    }
}
