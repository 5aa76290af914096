#pragma once

#include <QImage>

// The pictures of the thirteen wipe patterns, drawn by the program: the part of the picture the wipe brings in is
// white, the rest grey, inside a thin dark frame. Pattern 0 left against right, 1 top against bottom, 2 a vertical
// band, 3 a horizontal band, 4 to 7 a box in the top right, top left, bottom right and bottom left corner, 8 to 11 a
// box at the middle of the top, bottom, left and right edge, 12 a box in the centre.
namespace WipePatternPictures {

inline constexpr int kPatternCount = 13;
inline constexpr int kPictureSize = 56;

// A null image for a pattern outside 0 to 12.
QImage patternPicture(int pattern);

} // namespace WipePatternPictures
