/*
 * Checks colour conversions between HSL, HSV, RGB and 16-bit video levels with hand-computed
 * values. In those levels luma runs from 4096 for black to 60160 for white, and chroma is centred
 * on 32768 with a top of 61440. Results come back through pointers, in some functions through the
 * same variables that carried the input. The order of Cr, Y and Cb differs between functions, so
 * each call has to be read against its own signature.
 */
#include "foundation/ColorConversions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Field order follows the output order of HSL_2_YCbCr: Cr, then Y, then Cb. The braced
// expectations depend on it, so white is {32768, 60160, 32768}.
struct Levels {
    unsigned short cr;
    unsigned short y;
    unsigned short cb;
};

TEST(ColorConversions, hslGoesToTheFramesVideoLevels) {
    const struct {
        double h, s, l;
        Levels expected;
    } cases[] = {
        {0, 0, 100, {32768, 60160, 32768}}, // white
        {0, 0, 0, {32768, 4096, 32768}},    // black
        // Red: Y 0.2126, Cb 0.385428, Cr at its top; the levels round with 0.49.
        {0, 100, 50, {61440, 16015, 26198}},
        // Blue: Y 0.0722, Cr 0.454153, Cb at its top.
        {240, 100, 50, {30139, 8144, 61440}},
    };
    // Red traced: Y is 4096 + 0.2126 * 56064 = 16015.2, and Cb is 4096 + 0.385428 * 57344 =
    // 26197.98. Adding 0.49 and dropping the fraction gives 16015 and 26198.
    for (const auto& c : cases) {
        Levels got{};
        EXPECT_EQ(HSL_2_YCbCr(c.h, c.s, c.l, &got.cr, &got.y, &got.cb), 0);
        EXPECT_EQ(got.cr, c.expected.cr) << c.h << " " << c.s << " " << c.l;
        EXPECT_EQ(got.y, c.expected.y) << c.h << " " << c.s << " " << c.l;
        EXPECT_EQ(got.cb, c.expected.cb) << c.h << " " << c.s << " " << c.l;
    }
}

TEST(ColorConversions, outOfRangeInputsFailAndChangeNothing) {
    for (const auto& hsl : {std::array<double, 3>{361, 50, 50}, {-1, 50, 50}, {0, -1, 50}, {0, 50, 101}}) {
        // Three different starting values, so that a write to one of the outputs shows up after
        // the failed call.
        Levels got{1, 2, 3};
        EXPECT_EQ(HSL_2_YCbCr(hsl[0], hsl[1], hsl[2], &got.cr, &got.y, &got.cb), -1) << hsl[0] << " " << hsl[1];
        EXPECT_EQ(got.cr, 1);
        EXPECT_EQ(got.y, 2);
        EXPECT_EQ(got.cb, 3);
    }
    // The bad value sits between two good ones. The conversion works in place, so the inputs must
    // be tested before the first result is stored, or r would already be changed.
    double r = 0.5, g = 1.5, b = 0.25;
    EXPECT_EQ(RGB2CrYCb_double(&r, &g, &b), -1);
    EXPECT_EQ(r, 0.5);
    EXPECT_EQ(g, 1.5);
    EXPECT_EQ(b, 0.25);
    double cr = 70000, y = 4096, cb = 32768;
    EXPECT_EQ(CrYCb2RGB_16bit(&cr, &y, &cb), -1);
    EXPECT_EQ(cr, 70000);
    EXPECT_EQ(y, 4096);
    EXPECT_EQ(cb, 32768);
}

TEST(ColorConversions, videoLevelsToRgb) {
    const struct {
        double cr, y, cb;
        double r, g, b;
    } cases[] = {
        {32768, 4096, 32768, 0, 0, 0},
        {32768, 60160, 32768, 65535, 65535, 65535},
        // Below black clamps to 0; there is no lower input test.
        {32768, 0, 32768, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The conversion overwrites its inputs: the Cr variable returns red, Y returns green and
        // Cb returns blue. The copies keep the table row intact.
        double cr = c.cr, y = c.y, cb = c.cb;
        EXPECT_EQ(CrYCb2RGB_16bit(&cr, &y, &cb), 0);
        EXPECT_NEAR(cr, c.r, 1e-6) << c.y;
        EXPECT_NEAR(y, c.g, 1e-6) << c.y;
        EXPECT_NEAR(cb, c.b, 1e-6) << c.y;
    }
}

// With red as the largest channel the hue is 60 * (g - b) / (max - min), with no wrap to a
// positive angle. Magenta gives 60 * (0 - 65535) / 65535 = -60, not 300. HSL_2_YCbCr refuses a hue
// of -1, so such a result needs 360 added before it is passed there.
TEST(ColorConversions, rgbToHslKeepsARedMostHueNegative) {
    const struct {
        double r, g, b;
        double h, s, l;
    } cases[] = {
        {65535, 0, 0, 0, 100, 50},
        {65535, 0, 65535, -60, 100, 50},
        {0, 65535, 0, 120, 100, 50},
        {0, 0, 65535, 240, 100, 50},
        {30000, 30000, 30000, 0, 0, 30000 * 100.0 / 65535},
    };
    for (const auto& c : cases) {
        // Starting at 1 proves that the zeros expected for grey are really written.
        double h = 1, s = 1, l = 1;
        EXPECT_EQ(RGB_2_HSL(c.r, c.g, c.b, &h, &s, &l), 0);
        EXPECT_NEAR(h, c.h, 1e-9) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(s, c.s, 1e-9) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(l, c.l, 1e-9) << c.r << " " << c.g << " " << c.b;
    }
}

TEST(ColorConversions, levelsToHslAndColourInBothArgumentOrders) {
    // Magenta: full Cr and Cb, Y from BT.709.
    Levels magenta{};
    ASSERT_EQ(HSL_2_YCbCr(300, 100, 50, &magenta.cr, &magenta.y, &magenta.cb), 0);

    double h = 0, s = 0, l = 0;
    // This call takes Cr first, while the calls below take Y, Cb, Cr. The hue comes back as 300
    // here, unlike the -60 from RGB_2_HSL.
    YCbCr_2_HSL(magenta.cr, magenta.y, magenta.cb, &h, &s, &l);
    EXPECT_NEAR(h, 300, 1);
    EXPECT_NEAR(s, 100, 0.5);
    EXPECT_NEAR(l, 50, 0.5);

    unsigned short uh = 0, us = 0, ul = 0;
    YCbCr_2_HSL_UINT(magenta.y, magenta.cb, magenta.cr, &uh, &us, &ul);
    EXPECT_EQ(uh, 300);
    EXPECT_EQ(us, 100);
    EXPECT_EQ(ul, 50);

    const QColor colour = YCbCr_2_HSL_And_RGB(magenta.y, magenta.cb, magenta.cr, &uh, &us, &ul);
    EXPECT_EQ(uh, 300);
    EXPECT_EQ(colour, QColor(255, 0, 255, 255));

    EXPECT_EQ(YCbCr_2_RGB(60160, 32768, 32768), QColor(255, 255, 255, 255));
    EXPECT_EQ(YCbCr_2_RGB(4096, 32768, 32768), QColor(0, 0, 0, 255));
}

TEST(ColorConversions, levelsRoundWithAnOffsetJustUnderAHalf) {
    Levels got{};
    // 0.5 of the luma range is 28032 exactly; 1/57344 above a level's half rounds down.
    EXPECT_EQ(CrYCb_double_2_16bit(0.5, 0.5, 0.5 + 0.495 / 57344, &got.cr, &got.y, &got.cb), 0);
    EXPECT_EQ(got.cr, 32768);
    EXPECT_EQ(got.y, 4096 + 28032);
    EXPECT_EQ(got.cb, 32768);
    // Cb lands on 32768.515, and adding 0.49 gives 32769.005, which truncates to 32769. The
    // earlier 32768.495 reached just 32768.985 and stayed at 32768.
    EXPECT_EQ(CrYCb_double_2_16bit(0.5, 0.5, 0.5 + 0.515 / 57344, &got.cr, &got.y, &got.cb), 0);
    EXPECT_EQ(got.cb, 32769);
}

// Hue, saturation, lightness and value run from 0 to 1 here, not in degrees and percent. For full
// saturation and value, the lightness is 1 * (1 - 1 / 2) = 0.5.
TEST(ColorConversions, hsvAndHslConvertBothWaysAndBlackHasNoSaturation) {
    double h = 0, s = 0, l = 0;
    hsv_to_hsl(0.5, 1, 1, &h, &s, &l);
    EXPECT_DOUBLE_EQ(h, 0.5);
    EXPECT_DOUBLE_EQ(s, 1);
    EXPECT_DOUBLE_EQ(l, 0.5);
    double v = 0;
    hsl_to_hsv(0.5, 1, 0.5, &h, &s, &v);
    EXPECT_DOUBLE_EQ(s, 1);
    EXPECT_DOUBLE_EQ(v, 1);

    // Black makes the saturation formula divide zero by zero, so both directions must return 0 in
    // that case. The input saturation of 0.5 shows that it is not simply passed through.
    hsv_to_hsl(0.2, 0.5, 0, &h, &s, &l);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(l, 0);
    hsl_to_hsv(0.2, 0.5, 0, &h, &s, &v);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(std::isnan(s));
}

} // namespace
