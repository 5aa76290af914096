#pragma once

// The arrangement of a widescreen (columns and rows of output converter outputs, overlapping by some pixels) and the
// size and aspect ratio of its whole picture. The widescreen forms read the GUI's cache (GetDUZData): the
// widescreen's record, its first screen and that screen's output format.
#include "foundation/FrameEnums.h"

#include <QString>

class VideoFormatSettings;

int GetWSTotalNumberOfScreens(eWidescreenType type);
void GetWSScreenNumbers(const eWidescreenType& type, int& columns, int& rows);
// "H: 2\nV: 1" and the like; "N/A" for none and any other type.
QString TranslateWidescreenTypeToString(const eWidescreenType& type);

// Widescreen 0-2 as the cache holds it; the totals are left as they are when it has no record, no screen, or its
// first screen's output is not cached.
void GetWidescreenScreenTotals(const int& widescreen, int& totalWidth, int& totalHeight);
void GetWidescreenScreenTotals(const eWidescreenType& type, const int& screenWidth, const int& screenHeight,
                               const int& hOverlap, const int& vOverlap, int& totalWidth, int& totalHeight);
// The whole picture's width over its height, times the pixel aspect ratio of the first screen's format; 1.0 when
// the picture has no size or its first screen's output is not cached.
void GetFinalScreenAR(const int& widescreen, float& ratio);
// The input window of a source picture spread over a row (or a column) of screens; -1 and -1 for other
// arrangements and for a divisor of 0.
void GetWidescreenIWINWindowSize(const VideoFormatSettings* source, const VideoFormatSettings* output,
                                 const eWidescreenType& type, const int& hDivisor, const int& vDivisor, int& width,
                                 int& height);
