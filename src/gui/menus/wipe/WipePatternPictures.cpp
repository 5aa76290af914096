#include "gui/menus/wipe/WipePatternPictures.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace {

constexpr QColor kWipePictureGrey{128, 128, 128};
constexpr QColor kWipePictureWhite{255, 255, 255};
constexpr QColor kWipePictureFrame{60, 60, 60};

// The white part of each pattern as a rectangle in units of the picture's side (0 to 1).
const QRectF kWipePatternShapes[WipePatternPictures::kPatternCount] = {
    {0.0, 0.0, 0.5, 1.0},     // left half
    {0.0, 0.0, 1.0, 0.5},     // top half
    {0.3, 0.0, 0.4, 1.0},     // vertical band
    {0.0, 0.3, 1.0, 0.4},     // horizontal band
    {0.5, 0.0, 0.5, 0.5},     // top right corner
    {0.0, 0.0, 0.5, 0.5},     // top left corner
    {0.5, 0.5, 0.5, 0.5},     // bottom right corner
    {0.0, 0.5, 0.5, 0.5},     // bottom left corner
    {0.25, 0.0, 0.5, 0.5},    // middle of the top edge
    {0.25, 0.5, 0.5, 0.5},    // middle of the bottom edge
    {0.0, 0.25, 0.5, 0.5},    // middle of the left edge
    {0.5, 0.25, 0.5, 0.5},    // middle of the right edge
    {0.25, 0.25, 0.5, 0.5},   // centre
};

} // namespace

QImage WipePatternPictures::patternPicture(int pattern) {
    if (pattern < 0 || pattern >= kPatternCount)
        return {};
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32);
    image.fill(kWipePictureGrey);
    QPainter painter(&image);
    const QRectF& shape = kWipePatternShapes[pattern];
    const double side = kPictureSize;
    painter.fillRect(QRectF(shape.x() * side, shape.y() * side, shape.width() * side, shape.height() * side),
                     kWipePictureWhite);
    painter.setPen(kWipePictureFrame);
    painter.drawRect(0, 0, kPictureSize - 1, kPictureSize - 1);
    return image;
}
