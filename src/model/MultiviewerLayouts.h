#pragma once

// The multiviewer's output formats by name and code, which of them carry SMPTE bars or go out on SDI or suit the
// frame's native format, and its layouts: how many windows each has and which window may carry the clock.
#include "foundation/FrameEnums.h"

#include <QString>

struct tag_sMVROutputFormatData {
    QString name;
    eMVFormat format;
};

// The table of the multiviewer output formats, from its first row; the row of code 14 (empty name) ends it.
const tag_sMVROutputFormatData* GetMVROutputFormatData();
// The name of the format with that code; empty for none.
QString getMVROutputFormatName(eMVFormat format);
bool isMVFormatValidForSMPTEBars(eMVFormat format);
// HD formats and 1920x1080p at 50 and 59.94 Hz.
bool isMVFormatValidForSDI(eMVFormat format);
bool isMVFormatCompatibleWithNativeFormat(eMVFormat format, eFrameFormat native);

int getMVRNumberOfPips(eMVLayoutType layout);
// Whether window (from 0) may carry the clock in the layout; never in a layout whose clock is fixed.
bool isMVRPIPValidForClock(eMVLayoutType layout, int pip);
// False for the layouts whose clock may be placed on a window (0, 4, 6 and 8).
bool isMVRFixedClockLayout(eMVLayoutType layout);
