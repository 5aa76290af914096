/*
 * Places and sizes windows inside an area, and converts aspect ratios between menu members and
 * thousandths. Window positions come in two forms, an offset from the area's centre with y
 * pointing up and a top left corner with y pointing down, and a pair of functions converts between
 * them. Fitting a window keeps its centre and shrinks one size, and the other follows at the
 * incoming aspect ratio through the rounding helpers. The default output window is computed from
 * format records that are first turned into settings objects, and a record that fails this ends
 * the call with false.
 */
#include "model/WindowGeometry.h"

#include "foundation/Debug.h"
#include "foundation/Enum.h"
#include "model/PIP.h"
#include "model/VideoFormat.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace {

// Ratios x 1000 of the "AspectRatio" members, by member index.
constexpr unsigned kAspectRatios[] = {0, 1000, 1500, 1333, 1250, 1778};
constexpr int kAspect16x9 = 5;

// The window's aspect ratio (width over height) from its incoming sizes; none for a window without a size.
std::optional<float> AspectOf(unsigned width, unsigned height) {
    if (width == 0 || height == 0)
        return std::nullopt;
    return static_cast<float>(width) / static_cast<float>(height);
}

// The cast cuts towards zero, so the half is added with the value's own sign: 2.5 becomes 3 and
// -2.5 becomes -3.
int RoundHalfAwayFromZero(double value) {
    return static_cast<int>(value >= 0 ? value + 0.5 : value - 0.5);
}

// How far a width-over-height ratio lies from the aspect; a size of 0 has no ratio and lies nowhere near.
float RatioDistance(float aspect, float width, float height) {
    return height != 0 ? std::fabs(aspect - width / height) : std::numeric_limits<float>::infinity();
}

// One size follows the other at the aspect ratio, as the crops' window tracking does it: the followed size rounded,
// and an odd result moved to the even neighbour whose ratio lies nearer the aspect (a tie takes the larger).
int HeightFollowingWidth(int width, float aspect) {
    // Width 900 at 4:3 gives 675, which is odd; 900 / 676 lies slightly nearer the aspect than 900
    // / 674, so the result is 676. For a result of 1 the lower neighbour 0 counts as infinitely
    // far, which gives 2.
    const int v = RoundHalfAwayFromZero(static_cast<double>(width) / aspect);
    if (v % 2 == 0)
        return v;
    const auto h = static_cast<float>(width);
    const float up = RatioDistance(aspect, h, static_cast<float>(v + 1));
    const float down = RatioDistance(aspect, h, static_cast<float>(v - 1));
    return up > down ? v - 1 : v + 1;
}

int WidthFollowingHeight(int height, float aspect) {
    // Height 103 at 1.25 gives 128.75, rounded to 129; 128 / 103 lies nearer 1.25 than 130 / 103,
    // so the result is 128.
    const int h = RoundHalfAwayFromZero(static_cast<double>(height) * aspect);
    if (h % 2 == 0)
        return h;
    const auto v = static_cast<float>(height);
    const float up = RatioDistance(aspect, static_cast<float>(h + 1), v);
    const float down = RatioDistance(aspect, static_cast<float>(h - 1), v);
    return up > down ? h - 1 : h + 1;
}

std::optional<VideoFormatSettings> SettingsOfRecord(const tag_vidf& record) {
    tag_eSysErrors status = SYS_OK;
    VideoFormatSettings settings(record, &status, false);
    // Only a negative status rejects the record; the constructor reports through it, so it must be
    // read before the object is used.
    if (status < 0) {
        DebugPrintf(" Window Format setting error %d", static_cast<int>(status));
        return std::nullopt;
    }
    return settings;
}

} // namespace

// In a 1920 x 1080 area, a 960 x 540 window centred at (100, 50) has its corner at x = 100 + 480 =
// 580 and y = -50 + 270 = 220. The sizes become signed before the subtraction because a window
// smaller than the area would otherwise wrap around.
void CalcCenterToTopLeft(int cx, int cy, unsigned w, unsigned h, unsigned areaW, unsigned areaH, int* x, int* y) {
    *x = cx - (static_cast<int>(w) - static_cast<int>(areaW)) / 2;
    *y = -cy - (static_cast<int>(h) - static_cast<int>(areaH)) / 2;
}

// Uses the same halved differences as CalcCenterToTopLeft, so converting there and back is exact
// even when a difference is odd.
void CalcTopLeftToCenter(int x, int y, unsigned w, unsigned h, unsigned areaW, unsigned areaH, int* cx, int* cy) {
    *cx = x + (static_cast<int>(w) - static_cast<int>(areaW)) / 2;
    *cy = -(y + (static_cast<int>(h) - static_cast<int>(areaH)) / 2);
}

void AdjustWinEdgesIfNecessary(int cx, int cy, unsigned* w, unsigned* h, unsigned areaW, unsigned areaH) {
    const int halfW = static_cast<int>(areaW >> 1);
    const int halfH = static_cast<int>(areaH >> 1);
    const unsigned inW = *w;
    const unsigned inH = *h;
    const int halfInW = static_cast<int>(inW >> 1);
    const int halfInH = static_cast<int>(inH >> 1);

    // The new width is twice the distance from the centre to the crossed edge: with area width
    // 1920 and cx 500, a 1200 x 600 window reaches 1100, past 960, and becomes 2 * 460 = 920 wide
    // and 460 high.
    std::optional<int> newW;
    if (cx - halfInW < -halfW)
        newW = 2 * (cx + halfW);
    else if (cx + halfInW > halfW)
        newW = 2 * (halfW - cx);
    const std::optional<float> aspect = AspectOf(inW, inH);
    if (newW) {
        const auto width = static_cast<unsigned>(*newW);
        // A window without a size has no ratio to follow: the other size stays.
        const unsigned height = aspect ? static_cast<unsigned>(HeightFollowingWidth(*newW, *aspect)) : inH;
        const int halfHeight = static_cast<int>(height >> 1);
        // The narrowed window is accepted only if its new height also fits around cy; otherwise it
        // is dropped and the height is examined from the incoming size.
        if (cy + halfHeight <= halfH && cy - halfHeight >= -halfH) {
            *w = width;
            *h = height;
            return;
        }
    }

    std::optional<int> newH;
    if (cy + halfInH > halfH)
        newH = 2 * (halfH - cy);
    else if (cy - halfInH < -halfH)
        newH = 2 * (cy + halfH);
    if (newH) {
        const auto height = static_cast<unsigned>(*newH);
        *w = aspect ? static_cast<unsigned>(WidthFollowingHeight(*newH, *aspect)) : inW;
        *h = height;
        return;
    }
    *w = inW;
    *h = inH;
}

bool GetDefaultOWIN(const tag_vidf* input, const VideoFormatSettings* output, int& x, int& y, unsigned& w,
                    unsigned& h) {
    if (input == nullptr || output == nullptr)
        return false;
    const std::optional<VideoFormatSettings> in = SettingsOfRecord(*input);
    if (!in)
        return false;
    // Local results keep the caller's values unchanged when the calculation fails.
    int wx = 0;
    int wy = 0;
    unsigned ww = 0;
    unsigned wh = 0;
    if (GetDefaultOWIN(*in, *output, wx, wy, ww, wh) != SYS_OK)
        return false;
    x = wx;
    y = wy;
    w = ww;
    h = wh;
    return true;
}

bool GetDefaultOWIN(const tag_vidf* input, const tag_vidf* output, int& x, int& y, unsigned& w, unsigned& h,
                    float& pixelAspectRatio) {
    if (input == nullptr || output == nullptr)
        return false;
    const std::optional<VideoFormatSettings> out = SettingsOfRecord(*output);
    if (!out)
        return false;
    const bool computed = GetDefaultOWIN(input, &*out, x, y, w, h);
    // Written even when no window could be computed, so a false result does not mean that the
    // ratio is untouched.
    pixelAspectRatio = out->FormatGetPixelAspectRatio();
    return computed;
}

unsigned getAspectValueForEnum(const EnumValue& value) {
    const int member = value.value();
    if (member < 0 || member >= static_cast<int>(std::size(kAspectRatios)))
        return 0;
    return kAspectRatios[member];
}

QVariant getEnumValueForAspectRatio(int ratio) {
    // 16:9 is 1777.8 thousandths, so the cut value 1777 and the rounded 1778 must both match. The
    // other members need their exact number: 1333 is found, 1334 gives 0.
    if (ratio >= 1776 && ratio <= 1778)
        return kAspect16x9;
    for (int member = 1; member < kAspect16x9; ++member)
        if (kAspectRatios[member] == static_cast<unsigned>(ratio))
            return member;
    return 0;
}

// The comparison is numeric, but the bound itself is assigned, so a clipped value takes over the
// bound's QVariant type.
void ClipToWithinBounds(QVariant& value, const QVariant& minimum, const QVariant& maximum) {
    const double v = value.toDouble();
    if (v > maximum.toDouble())
        value = maximum;
    else if (v < minimum.toDouble())
        value = minimum;
}
