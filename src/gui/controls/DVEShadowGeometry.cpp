/*
 * Converts the shadow's level and window between the frame's numbers and the operator's, by plain
 * arithmetic on the arguments. The two window conversions undo each other exactly, odd sizes
 * included.
 */
#include "gui/controls/DVEShadowGeometry.h"

#include <algorithm>

namespace {

constexpr uint16_t kShadowBlack = 4096;
constexpr uint16_t kShadowWhite = 60159;
constexpr int kShadowSizeMin = 100;
constexpr int kShadowSizeMax = 200;

} // namespace

// The cast drops the fraction, so a half is first added away from zero: 2.5 gives 3 and -2.5 gives
// -3.
int DVENearest(double value) {
    return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5);
}

uint16_t CalcShadowLuma(uint16_t y) {
    // Black needs its own case: the scale below starts at zero, so 4096 would otherwise come out
    // as 7.
    if (y == kShadowBlack)
        return 0;
    if (y == kShadowWhite)
        return 100;
    return static_cast<uint16_t>(static_cast<double>(y) / kShadowWhite * 100 + 0.5);
}

uint16_t CalcShadowY(unsigned int percent) {
    if (percent == 0)
        return kShadowBlack;
    if (percent >= 100)
        return kShadowWhite;
    return static_cast<uint16_t>(percent / 100.0 * kShadowWhite + 0.5);
}

void ConvertShadowForGUI(CRectangle* window) {
    // Made signed first, so that the differences from 100 can go below zero. At size 150 both
    // ways, hpos 10 and vpos 10 become 35 and -35.
    const int h = static_cast<int>(window->hsize);
    const int v = static_cast<int>(window->vsize);
    if (h != 100)
        window->hpos += (h - 100) / 2;
    window->vpos = -window->vpos;
    if (v != 100)
        window->vpos += (100 - v) / 2;
}

void ConvertShadowForFrame(CRectangle* window) {
    const int h = static_cast<int>(window->hsize);
    const int v = static_cast<int>(window->vsize);
    if (h != 100)
        window->hpos += (100 - h) / 2;
    // Same vertical steps as in ConvertShadowForGUI, since they are their own inverse: vpos -35 at
    // size 150 gives 35 - 25 = 10.
    window->vpos = -window->vpos;
    if (v != 100)
        window->vpos += (100 - v) / 2;
}

void AdjustTrackShadowSize(CRectangle* window, float aspect) {
    // Written as a negated test so that a NaN ratio is turned away too.
    if (!(aspect > 0))
        return;
    // The height leads: 150 at ratio 1.5 asks for a width of 225, so the width stops at 200 and
    // the height becomes 133.
    const int v = std::clamp(static_cast<int>(window->vsize), kShadowSizeMin, kShadowSizeMax);
    const int h = DVENearest(static_cast<double>(v) * aspect);
    // Only the size taken from the ratio is held to the range; the other follows the ratio, even beyond it.
    if (h > kShadowSizeMax) {
        window->hsize = kShadowSizeMax;
        window->vsize = static_cast<unsigned int>(DVENearest(kShadowSizeMax / static_cast<double>(aspect)));
    } else if (h < kShadowSizeMin) {
        window->hsize = kShadowSizeMin;
        window->vsize = static_cast<unsigned int>(DVENearest(kShadowSizeMin / static_cast<double>(aspect)));
    } else {
        window->hsize = static_cast<unsigned int>(h);
        window->vsize = static_cast<unsigned int>(v);
    }
}
