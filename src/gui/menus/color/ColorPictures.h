#pragma once

#include <QImage>
#include <QRgb>

// The pictures of the colour pickers, drawn by the program itself: the 350 x 350 colour wheel (white centre, the
// hue around the circle, full colour near radius 80, darkening to about 18 % lightness at radius 160, transparent
// beyond 165) and the eight 107 x 89 single-colour shortcut swatches.
namespace ColorPictures {

inline constexpr int kWheelSize = 350;
inline constexpr int kWheelCentre = 174;
inline constexpr int kShortcutCount = 8;

QImage colorWheel();
// Swatch n (0 to 7); a null image for any other n.
QImage shortcutSwatch(unsigned int n);
QRgb shortcutColor(unsigned int n);

} // namespace ColorPictures
