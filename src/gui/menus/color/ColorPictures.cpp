/*
 * Computes the pickers' pictures in memory, with no image files. The wheel is drawn pixel by pixel
 * from polar coordinates, the angle giving the hue and the distance giving the lightness, and is
 * then kept for later calls. Swatches are filled afresh at each call from one colour table.
 */
#include "gui/menus/color/ColorPictures.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Red, green, blue, yellow, cyan, magenta, black, white.
constexpr QRgb kColorShortcuts[ColorPictures::kShortcutCount] = {
    qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255), qRgb(255, 255, 0),
    qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(0, 0, 0),   qRgb(255, 255, 255),
};

constexpr double kColorFullRadius = 80.0;
constexpr double kColorDarkRadius = 160.0;
constexpr double kColorEdgeRadius = 165.0;
constexpr double kColorDarkLightness = 0.18;

// Lightness falls from white at the centre to full colour at radius 80, then to the dark rim.
double colorWheelLightness(double radius) {
    // The inner branch runs from 1.0 at the centre through 0.75 at radius 40 to 0.5 at 80. The
    // outer one gives 0.34 at 120 and 0.18 at 160, where min() holds it out to the edge.
    if (radius <= kColorFullRadius)
        return 1.0 - 0.5 * radius / kColorFullRadius;
    const double t = std::min((radius - kColorFullRadius) / (kColorDarkRadius - kColorFullRadius), 1.0);
    return 0.5 - (0.5 - kColorDarkLightness) * t;
}

QImage drawColorWheel() {
    using ColorPictures::kWheelCentre;
    using ColorPictures::kWheelSize;
    QImage image(kWheelSize, kWheelSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < kWheelSize; ++y) {
        for (int x = 0; x < kWheelSize; ++x) {
            const double dx = x - kWheelCentre;
            // Image rows count downwards, so dy is turned round: red lies to the right and the hue
            // grows anticlockwise, with 90 degrees at the top.
            const double dy = kWheelCentre - y;
            const double radius = std::hypot(dx, dy);
            if (radius >= kColorEdgeRadius)
                continue;
            double hue = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
            if (hue < 0)
                hue += 360.0;
            // The cap keeps the hue fraction below 1.0 if adding 360 to a tiny negative angle
            // rounds to 360.
            const QColor c = QColor::fromHslF(static_cast<float>(std::min(hue, 359.999) / 360.0), 1.0f,
                                              static_cast<float>(colorWheelLightness(radius)));
            image.setPixel(x, y, c.rgb());
        }
    }
    return image;
}

} // namespace

// Drawn once: every colour page builds its picker from it, and the pixels never change.
QImage ColorPictures::colorWheel() {
    static const QImage wheel = drawColorWheel();
    return wheel;
}

QImage ColorPictures::shortcutSwatch(unsigned int n) {
    if (n >= kShortcutCount)
        return {};
    QImage image(107, 89, QImage::Format_RGB32);
    image.fill(kColorShortcuts[n]);
    return image;
}

QRgb ColorPictures::shortcutColor(unsigned int n) {
    return n < kShortcutCount ? kColorShortcuts[n] : qRgb(0, 0, 0);
}
