/*
 * Turns hue, saturation and lightness into 16-bit video levels, and levels back into HSL or a
 * colour to paint. The way out runs HSL2RGB_double, RGB2CrYCb_double and CrYCb_double_2_16bit in
 * turn on channel values of 0 to 1, the first two overwriting their arguments. The way back goes
 * through LevelsToRGB16 and works with RGB of 0 to 65535, so RGB from one direction needs
 * rescaling before it fits the other. The hsv and hsl pair stands apart from both.
 */
#include "foundation/ColorConversions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLumaRange = 56064;   // Y 4096 to 60160
constexpr double kChromaRange = 57344; // Cr and Cb 4096 to 61440
constexpr double kLevelFloor = 4096;
constexpr double kFullScale16 = 65535;
// The frame's levels keep a rounding offset just under a half.
constexpr double kLevelRounding = 0.49;

// NaN fails both comparisons and so counts as outside.
bool InUnitRange(double value) {
    return value >= 0 && value <= 1;
}

double ClampColor(double value, double high) {
    return std::clamp(value, 0.0, high);
}

// The RGB component of one channel position t (brought into 0 to 1 first) between p and q.
double HueToChannel(double p, double q, double t) {
    // Callers shift a hue fraction by at most a third, so t lies between -1/3 and 4/3 and one turn
    // is enough.
    if (t > 1)
        t -= 1;
    else if (t < 0)
        t += 1;
    // The channel climbs from p to q in the first sixth, holds q up to a half, falls to p by two
    // thirds and stays there. With p 0 and q 1, t = 1/12 gives 0.5.
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 1.0 / 2)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * 6 * (2.0 / 3 - t);
    return p;
}

unsigned short RoundHalfUp(double value) {
    return static_cast<unsigned short>(std::floor(value + 0.5));
}

// Levels in the Y, Cb, Cr order to 16-bit RGB, whose first value is red.
struct ColorRGB16 {
    double red;
    double green;
    double blue;
};
ColorRGB16 LevelsToRGB16(double y, double cb, double cr) {
    // The conversion works in place on these by-value parameters: afterwards cr holds red, y green
    // and cb blue.
    CrYCb2RGB_16bit(&cr, &y, &cb);
    return {cr, y, cb};
}

void RGB16ToRoundedHSL(const ColorRGB16& rgb, unsigned short* hue, unsigned short* saturation,
                       unsigned short* lightness) {
    double h = 0;
    double s = 0;
    double l = 0;
    RGB_2_HSL(rgb.red, rgb.green, rgb.blue, &h, &s, &l);
    // A negative hue has to be wrapped before the unsigned cast: -30 becomes 330.
    if (h < 0)
        h += 360;
    *hue = RoundHalfUp(h);
    *saturation = RoundHalfUp(s);
    *lightness = RoundHalfUp(l);
}

QColor RGB16ToColor(const ColorRGB16& rgb) {
    constexpr double kTo8Bit = 0.0038910505836575876; // 255/65535
    // Full scale becomes 255; 32768 comes to 127.502 and rounds to 128.
    return QColor(RoundHalfUp(rgb.red * kTo8Bit), RoundHalfUp(rgb.green * kTo8Bit), RoundHalfUp(rgb.blue * kTo8Bit),
                  255);
}

} // namespace

int RGB2CrYCb_double(double* red, double* green, double* blue) {
    // The results go back into the same variables, so all inputs are read before the first write.
    const double r = *red;
    const double g = *green;
    const double b = *blue;
    if (!InUnitRange(r) || !InUnitRange(g) || !InUnitRange(b))
        return -1;
    // The luma weights add up to 1 and the weights of each colour difference to 0, so a grey keeps
    // its value as Y and lands on 0.5 in Cb and Cr. Pure red gives Y 0.2126, Cb 0.385428 and Cr 1.
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double cb = -0.114572 * r - 0.385428 * g + 0.5 * b + 0.5;
    const double cr = 0.5 * r - 0.454153 * g - 0.045847 * b + 0.5;
    *red = ClampColor(cr, 1);
    *green = ClampColor(y, 1);
    *blue = ClampColor(cb, 1);
    return 0;
}

int CrYCb_double_2_16bit(double cr, double y, double cb, unsigned short* crLevel, unsigned short* yLevel,
                         unsigned short* cbLevel) {
    if (!InUnitRange(cr) || !InUnitRange(y) || !InUnitRange(cb))
        return -1;
    // Unit Y 0.2126 scales to 11919.21, is cut to 11919 after the rounding offset and becomes
    // level 16015. Unit chroma 0.5 gives 28672 + 4096 = 32768, the neutral level.
    const auto level = [](double unit, double range) {
        return static_cast<unsigned short>(std::trunc(unit * range + kLevelRounding) + kLevelFloor);
    };
    *crLevel = level(cr, kChromaRange);
    *yLevel = level(y, kLumaRange);
    *cbLevel = level(cb, kChromaRange);
    return 0;
}

int HSL2RGB_double(double* hue, double* saturation, double* lightness) {
    if (*hue < 0 || *hue > 360 || *saturation < 0 || *saturation > 100 || *lightness < 0 || *lightness > 100)
        return -1;
    const double s = *saturation / 100;
    const double l = *lightness / 100;
    if (s == 0) {
        *hue = *saturation = *lightness = l;
        return 0;
    }
    // q is the largest channel value and p the smallest. Hue 0, saturation 100 and lightness 50
    // give q 1 and p 0, and the positions 1/3, 0 and -1/3 then yield pure red.
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    const double h = *hue / 360;
    *hue = ClampColor(HueToChannel(p, q, h + 1.0 / 3), 1);
    *saturation = ClampColor(HueToChannel(p, q, h), 1);
    *lightness = ClampColor(HueToChannel(p, q, h - 1.0 / 3), 1);
    return 0;
}

int HSL_2_YCbCr(double hue, double saturation, double lightness, unsigned short* cr, unsigned short* y,
                unsigned short* cb) {
    // An out-of-range triple passes the first two steps unchanged and fails the range test of the last.
    HSL2RGB_double(&hue, &saturation, &lightness);
    // The variables now hold red, green and blue; this call leaves Cr, Y and Cb in them, the order
    // the last step takes.
    RGB2CrYCb_double(&hue, &saturation, &lightness);
    return CrYCb_double_2_16bit(hue, saturation, lightness, cr, y, cb);
}

int CrYCb2RGB_16bit(double* cr, double* y, double* cb) {
    if (*cr > kFullScale16 || *y > kFullScale16 || *cb > kFullScale16)
        return -1;
    // Studio levels to full range: 256/219 for luma, 8/7 for the colour differences.
    const double luma = (*y - kLevelFloor) * 1.1689497716894977;
    const double red = (*cr - kLevelFloor) * 1.1428571428571428 - 32768;
    const double blue = (*cb - kLevelFloor) * 1.1428571428571428 - 32768;
    // Y 60160 scales to about 65536, one above full scale. Red and blue start from the limited
    // luma, green from the unlimited one, and the clamps below bound all three.
    const double lumaLimited = std::min(luma, kFullScale16);
    const double g = luma + (blue * -12276.27834 + red * -30678.50634) / 65536;
    const double b = lumaLimited + blue * 121606.746 / 65536;
    const double r = lumaLimited + red * 103204.518 / 65536;
    *cr = ClampColor(r, kFullScale16);
    *y = ClampColor(g, kFullScale16);
    *cb = ClampColor(b, kFullScale16);
    return 0;
}

int RGB_2_HSL(double red, double green, double blue, double* hue, double* saturation, double* lightness) {
    enum { kRed, kGreen, kBlue } largest = kBlue;
    // On a tie red wins over green and green over blue.
    if (red >= green && red >= blue)
        largest = kRed;
    else if (green >= red && green >= blue)
        largest = kGreen;
    double smallest = blue;
    if (green >= red && blue >= red)
        smallest = red;
    else if (red >= green && blue >= green)
        smallest = green;
    const double most = largest == kRed ? red : largest == kGreen ? green : blue;
    const double l = (most + smallest) * 0.5 / kFullScale16;
    double h = 0;
    double s = 0;
    if (most != smallest) {
        const double d = most - smallest;
        switch (largest) {
        case kRed:
            // Whole degrees, remainder with the dividend's sign: a red-most colour lies between -60 and 60.
            h = static_cast<double>(static_cast<long>((green - blue) / d * 60) % 360);
            break;
        case kGreen:
            h = (blue - red) / d * 60 + 120;
            break;
        case kBlue:
            h = (red - green) / d * 60 + 240;
            break;
        }
        // For channels within 0 to 65535, l is 0 or 1 only when all three are equal, which the
        // test above excludes, so neither divisor is zero. Pure red has l 0.5 and s 1.
        s = l <= 0.5 ? (d / kFullScale16) / (2 * l) : (d / kFullScale16) / (2 - 2 * l);
    }
    *hue = h;
    *saturation = s * 100;
    *lightness = l * 100;
    return 0;
}

void YCbCr_2_HSL(double cr, double y, double cb, double* hue, double* saturation, double* lightness) {
    const ColorRGB16 rgb = LevelsToRGB16(y, cb, cr);
    RGB_2_HSL(rgb.red, rgb.green, rgb.blue, hue, saturation, lightness);
    if (*hue < 0)
        *hue += 360;
    *saturation = std::max(*saturation, 0.0);
    *lightness = std::max(*lightness, 0.0);
}

void YCbCr_2_HSL_UINT(double y, double cb, double cr, unsigned short* hue, unsigned short* saturation,
                      unsigned short* lightness) {
    RGB16ToRoundedHSL(LevelsToRGB16(y, cb, cr), hue, saturation, lightness);
}

QColor YCbCr_2_HSL_And_RGB(double y, double cb, double cr, unsigned short* hue, unsigned short* saturation,
                           unsigned short* lightness) {
    // Both results come from this one triple, so the colour does not suffer from the rounding of
    // the HSL values.
    const ColorRGB16 rgb = LevelsToRGB16(y, cb, cr);
    RGB16ToRoundedHSL(rgb, hue, saturation, lightness);
    return RGB16ToColor(rgb);
}

QColor YCbCr_2_RGB(double y, double cb, double cr) {
    return RGB16ToColor(LevelsToRGB16(y, cb, cr));
}

void hsv_to_hsl(double h, double s, double v, double* hh, double* ss, double* ll) {
    // This is twice the lightness. Saturation 0.5 and value 1 give 1.5, a divisor of 0.5, and so
    // saturation 1 and lightness 0.75.
    const double lightness2 = (2 - s) * v;
    const double divisor = lightness2 <= 1 ? lightness2 : 2 - lightness2;
    *hh = h;
    *ss = divisor == 0 ? 0 : s * v / divisor;
    *ll = lightness2 / 2;
}

void hsl_to_hsv(double h, double s, double l, double* hh, double* ss, double* vv) {
    const double l2 = 2 * l;
    const double m = l2 <= 1 ? l2 : 2 - l2;
    // l2 + t is twice the value. Saturation 1 and lightness 0.75 give t 0.5, value 1 and
    // saturation 0.5, which undoes the example in hsv_to_hsl.
    const double t = m * s;
    *hh = h;
    *vv = (l2 + t) / 2;
    *ss = l2 + t == 0 ? 0 : 2 * t / (l2 + t);
}
