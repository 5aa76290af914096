#pragma once

#include "foundation/FrameEnums.h"
#include "model/VideoFormat.h"

// The GUI cache's record of one output converter output: the format it carries and its HD-15 sync type, as the
// frame last reported them. The setup menus read it through the GUI's data interface (getUOCMapPointer).
struct UOCOutputFormatInfo {
    VideoFormatContainer format;
    int iHD15SyncType = HD15_SYNC_HV; // an eHD15SyncType, as prop::UOC_HD15SyncType reports it
};
