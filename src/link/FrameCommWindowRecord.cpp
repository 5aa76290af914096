/*
 * Writes one picture-in-picture record into whatever section is current, as a PIP 0 section
 * holding three window rectangles, a mask and the aspect settings. Each section is closed before
 * its neighbour opens, so the caller finds its own section current again.
 */
#include "link/FrameCommWindowRecord.h"

#include "foundation/DataLabels.h"

namespace {
// Opens and closes its own section, so successive rectangles become neighbours inside PIP 0 and
// not nested in one another.
void WriteRect(FrameXMLData& document, eDataLabel section, const FrameComm::DVEWindow& window) {
    document.CreateAndSelectSection(section, 0, true);
    document.AddINT32(DL_HPos_147, window.hPos, true);
    document.AddINT32(DL_Vpos, window.vPos, true);
    document.AddINT32(DL_HSize, window.hSize, true);
    document.AddINT32(DL_VSize, window.vSize, true);
    document.UnSelectSection(section, 0);
}
} // namespace

void WriteWindowRecord(FrameXMLData& document, const FrameComm::DVEWindow& output, const FrameComm::DVEWindow& input,
                       const FrameComm::DVEWindow& uncropped, double maskTop, double maskBottom, double maskLeft,
                       double maskRight, int aspectMode, double customAspect) {
    document.CreateAndSelectSection(DL_PIP, 0, true);
    WriteRect(document, DL_IWIN, input);
    WriteRect(document, DL_OWIN, output);
    WriteRect(document, DL_UncroppedOWIN, uncropped);
    document.CreateAndSelectSection(DL_PipMask, 0, true);
    document.AddDouble(DL_MaskTop, maskTop, true);
    document.AddDouble(DL_MaskBottom, maskBottom, true);
    document.AddDouble(DL_MaskLeft, maskLeft, true);
    document.AddDouble(DL_MaskRight, maskRight, true);
    document.UnSelectSection(DL_PipMask, 0);
    // The mask is closed first, so both aspect values belong to PIP 0 itself. The custom ratio is
    // written whatever the mode is.
    document.AddINT32(DL_PipAR, aspectMode, true);
    document.AddDouble(DL_PipCustomAR, customAspect, true);
    document.UnSelectSection(DL_PIP, 0);
}
