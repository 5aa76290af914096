#pragma once

#include "link/FrameComm.h"

// The picture-in-picture record that a DVE key frame, a universal input and an output converter channel share:
// PIP 0 with the input, output and uncropped output windows, the mask, then the aspect-ratio mode and custom ratio.
// Written into the current section, which stays current.
void WriteWindowRecord(FrameXMLData& document, const FrameComm::DVEWindow& output, const FrameComm::DVEWindow& input,
                       const FrameComm::DVEWindow& uncropped, double maskTop, double maskBottom, double maskLeft,
                       double maskRight, int aspectMode, double customAspect);
