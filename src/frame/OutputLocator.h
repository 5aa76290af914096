#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/PanelTypes.h"

#include <cstddef>

// Room for the longest locator text, its terminator included.
constexpr std::size_t kOutputLocatorSize = 40;

// Writes "slot,output,kind" of the output that owns a test pattern or raster box, the text the GUI knows the output
// by: the M/E card's outputs as slot 8 (half M/E 0-2, M/E 1 3-5, M/E 2 6-8, aux buses 12-17), aux-output cards,
// the multiviewer and output converters by their slot and output. out holds at least kOutputLocatorSize characters.
// 0, or -9994 for an owner the panel does not have: on the half M/E, M/E 1 or 2 and the aux panel out is left empty,
// elsewhere unchanged.
int TranslateOutputDataToString(ePanelType panel, int index, int output, eTestPatternSelParent parent, char* out);
