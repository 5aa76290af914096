#pragma once

#include "foundation/SysErrors.h"
#include "model/VideoFormat.h"

#include <QString>

// A standard format's whole timing record as the frame reports it ("OS_Format", "UOC_Format", the format events),
// built from the format table independently of the program's own writer, so that tests comparing with it check
// that writer.
inline QString reportedFormatText(const char* name) {
    tag_eSysErrors status{};
    const VideoFormatSettings format(name, &status);
    const tag_vidf& f = *format.FormatGetVideoFormatStruct();
    return QString::asprintf("%s,%d,%d,%d,%d,%d,%f,%d,%d,%d,%d,%f,%d,%d,%f,%d,%d,%d", f.szName, f.uliHorFreq,
                             f.usHorSyncPixels, f.usHorActivePixels, f.usHorFrPorchPixels, f.usHorTotalPixels,
                             f.fVertFreq, f.usVertSyncLines, f.usVertActiveLines, f.usVertFrPorchLines,
                             f.usVertTotalLines, f.fPixelClock, f.cHSyncPolarity, f.cVSyncPolarity, f.fAspectRatio,
                             f.cInterlaced, f.eType, f.eFormatNumber);
}
