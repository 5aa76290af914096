#pragma once

#include <QImage>

// The pictures of the four transition curves (0 Linear, 1 S-Curve, 2 Logarithm, 3 Exponent), drawn by the program:
// the curve from the bottom-left to the top-right corner, in colour or in grey for a disabled button.
namespace TransitionCurvePictures {

inline constexpr int kCurveCount = 4;
inline constexpr int kPictureSize = 52;

// A null image for a curve outside 0 to 3.
QImage curvePicture(int curve, bool grey);

} // namespace TransitionCurvePictures
