#pragma once

// Window placement inside an active picture area for the crop, DVE, wipe, input and output menus: the two coordinate
// systems (top-left corner with y down, centre offset with y up), keeping a centred window inside the area at its
// aspect ratio, the default output window of a pair of formats, the menus' aspect-ratio choice as a ratio x 1000,
// and a knob value kept within its range.
#include <QVariant>

class EnumValue;
class VideoFormatSettings;
struct tag_vidf;

void CalcCenterToTopLeft(int cx, int cy, unsigned w, unsigned h, unsigned areaW, unsigned areaH, int* x, int* y);
void CalcTopLeftToCenter(int x, int y, unsigned w, unsigned h, unsigned areaW, unsigned areaH, int* cx, int* cy);
// Narrows (or lowers) a window whose edge lies outside the area so that the edge lies on the area's edge; the other
// size follows at the window's own aspect ratio, to an even count. The centre never moves.
void AdjustWinEdgesIfNecessary(int cx, int cy, unsigned* w, unsigned* h, unsigned areaW, unsigned areaH);

// The largest window of the input's display aspect ratio centred in the output raster; false, with the outputs
// untouched, for a missing format, a record that is no valid format, or a raster without size.
bool GetDefaultOWIN(const tag_vidf* input, const VideoFormatSettings* output, int& x, int& y, unsigned& w, unsigned& h);
// The same for an output record; the output format's pixel aspect ratio is given as well.
bool GetDefaultOWIN(const tag_vidf* input, const tag_vidf* output, int& x, int& y, unsigned& w, unsigned& h,
                    float& pixelAspectRatio);

// Members of "AspectRatio": 0 "Custom", 1 "1:1", 2 "3:2", 3 "4:3", 4 "5:4", 5 "16:9"; ratios x 1000, 0 for custom.
unsigned getAspectValueForEnum(const EnumValue& value);
// The member of a ratio x 1000 (1776 to 1778 all count as 16:9), as an int; 0 for any other ratio.
QVariant getEnumValueForAspectRatio(int ratio);

// Replaces a value above the maximum by the maximum, else one below the minimum by the minimum (compared as doubles).
void ClipToWithinBounds(QVariant& value, const QVariant& minimum, const QVariant& maximum);
