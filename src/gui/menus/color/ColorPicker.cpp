/*
 * Holds one current colour for the picker classes as RGB, video levels and HSL. SetCurrentColor
 * derives the other two forms from the RGB, and the getters hand back what was stored then.
 */
#include "gui/menus/color/ColorPicker.h"

#include "foundation/ColorConversions.h"

#include <cmath>

// No Qt parent is set, so whoever creates the picker must delete it.
ColorPicker::ColorPicker(QWidget* host) : QWidget(nullptr), m_pParentWidget(host) {}

namespace {

unsigned short roundedColorComponent(double v) {
    return static_cast<unsigned short>(std::lround(v));
}

} // namespace

void ColorPicker::SetCurrentColor(unsigned int rgb) {
    m_uiColor = rgb;
    double r = qRed(rgb) / 255.0;
    double g = qGreen(rgb) / 255.0;
    double b = qBlue(rgb) / 255.0;

    double hue = 0;
    double sat = 0;
    double lum = 0;
    RGB_2_HSL(r * 65535.0, g * 65535.0, b * 65535.0, &hue, &sat, &lum);
    // A negative hue is moved up one turn, so -30 becomes 330; the unsigned fields could not hold
    // it otherwise.
    if (hue < 0)
        hue += 360.0;
    m_usHue = roundedColorComponent(hue);
    m_usSat = roundedColorComponent(std::max(sat, 0.0));
    m_usLum = roundedColorComponent(std::max(lum, 0.0));

    // In place: red becomes Cr, green Y, blue Cb.
    if (RGB2CrYCb_double(&r, &g, &b) == 0)
        CrYCb_double_2_16bit(r, g, b, &m_usCr, &m_usY, &m_usCb);
}

void ColorPicker::getYCbCr(unsigned short* y, unsigned short* cb, unsigned short* cr) const {
    *y = m_usY;
    *cb = m_usCb;
    *cr = m_usCr;
}

void ColorPicker::getHSL(unsigned short* hue, unsigned short* sat, unsigned short* lum) const {
    *hue = m_usHue;
    *sat = m_usSat;
    *lum = m_usLum;
}

QImage ColorPicker::GetShortcutImage(unsigned int) const {
    return {};
}

QImage ColorPicker::GetPickerGamutImage() const {
    return {};
}
