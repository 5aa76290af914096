/*
 * Keeps three rectangles in step: m_iwin, the part of the input being shown, m_owin, where that
 * part lands on the output, and m_uncroppedOwin, where the whole input would land at the same
 * scale. The centre-based setters change a copy of one window, clamp it, turn it back into
 * top-left coordinates and pass it to setWin(), which derives the uncropped window, the unmasked
 * windows and the limits. Mask edits run the other way: calcDVEMaskWin() applies percentages to
 * m_unmaskedIwin and maps the result through the uncropped window to get m_owin. Masks and flips
 * take effect for scaled windows, which initDVE() marks with m_bScaled. The first fill set-up
 * waits until both initDVE() has run and an output size is known.
 */
#include "gui/controls/UICCrop.h"

#include "model/HD15Input.h"
#include "model/PIP.h"
#include "model/WindowGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
using UicWin = CropBase::sWinRectProp;

// The pointer is read without a test, so callers check for null first.
UicWin uicFromRect(const CRectangle* r) {
    return {r->hpos, r->vpos, r->hsize, r->vsize};
}

// "Plus one half, truncated" whatever the sign.
int uicPlusHalfTrunc(float value) {
    // Below zero this pulls the result towards zero: -2.7 gives -2, and -2 itself gives -1.
    // Offsets mapped by CalcWinProp() inherit this, so another rounding would shift windows by a
    // pixel.
    return static_cast<int>(value + 0.5f);
}

// value times to, divided by from, in that order: a ratio taken first loses exact halves (108 * 210 / 720 is 31.5,
// which rounds up to 32, but 108 * (210 / 720) falls just short of it).
float uicScaled(float value, unsigned int to, unsigned int from) {
    return value * static_cast<float>(to) / static_cast<float>(from);
}

// The minimum is tested first and the limits need not be in order. If the minimum exceeds the
// maximum, a value below the minimum gets the minimum and any other value gets the maximum.
template <typename T> T uicClampInto(T value, T minimum, T maximum) {
    if (value < minimum)
        return minimum;
    return std::min(value, maximum);
}
} // namespace

// ---- life cycle

int UICCrop::initDVE(unsigned int inWidth, unsigned int inHeight, float inAspect, CRectangle* iwin, CRectangle* owin,
                     CRectangle* uncroppedOwin, float top, float bottom, float left, float right, float pixelFactor) {
    // Set before anything else because the unmasked-window, flip and limit code below tests it.
    // Without it the mask would be ignored and the unmasked windows would be plain copies.
    m_bScaled = true;
    m_uInWidth = inWidth;
    m_uInHeight = inHeight;
    m_fInAspect = inAspect;
    // Zero or a negative factor means "keep the present one".
    if (pixelFactor > 0)
        m_fPixelFactor = pixelFactor;
    m_fullInput = {0, 0, inWidth, inHeight};
    m_fTop = RoundFloat2DigitPrecision(top);
    m_fBottom = RoundFloat2DigitPrecision(bottom);
    m_fLeft = RoundFloat2DigitPrecision(left);
    m_fRight = RoundFloat2DigitPrecision(right);
    // The maxima are derived from the four rounded percentages, so this has to follow them.
    updateAllDVEMaskLimits();
    if (iwin)
        m_iwin = uicFromRect(iwin);
    if (owin)
        m_owin = uicFromRect(owin);
    // The uncropped window has three possible sources. With the whole input shown it equals the
    // output window; otherwise a caller's window with a non-zero size is taken; failing that, it
    // is worked out by extending the input-to-output mapping to the full input.
    if (!isIWinCropped(&m_iwin))
        m_uncroppedOwin = m_owin;
    else if (uncroppedOwin && uncroppedOwin->hsize != 0 && uncroppedOwin->vsize != 0)
        m_uncroppedOwin = uicFromRect(uncroppedOwin);
    else
        CalcWinProp(&m_iwin, &m_owin, &m_fullInput, &m_uncroppedOwin);
    // The unmasked windows come before the limits, because the room an input window has to move is
    // measured from m_unmaskedIwin.
    CalcUnmaskedWinFromWin(m_uInWidth, m_uInHeight, &m_iwin, &m_unmaskedIwin);
    CalcUnmaskedOWinFromOWin(m_uOutWidth, m_uOutHeight, &m_owin, &m_unmaskedOwin);
    updateWinSizePosLimit();
    updateCropParamsAndLimits();
    updateAllWinAR(false);
    // Must be set before the next call, which returns at once while it is false.
    m_bInitialised = true;
    initFillUncroppedOWinAndCropAR();
    return 0;
}

int UICCrop::initNewUIC(unsigned int inWidth, unsigned int inHeight, float inAspect, CRectangle* iwin, CRectangle* owin,
                        CRectangle* uncroppedOwin, float top, float bottom, float left, float right,
                        float pixelFactor) {
    // Set ahead of initDVE() because the flip tests it reaches read this flag. It turns mirroring
    // off and makes resetAll() start from the default output window instead of the whole output.
    m_bInputConnector = true;
    return initDVE(inWidth, inHeight, inAspect, iwin, owin, uncroppedOwin, top, bottom, left, right, pixelFactor);
}

int UICCrop::setOutputActive(unsigned int outWidth, unsigned int outHeight, int defHPos, int defVPos,
                             unsigned int defHSize, unsigned int defVSize, float pixelFactor) {
    // The arguments are this method's own copies, passed by reference and clamped in place, so the
    // default window stored next is already within the current output limits.
    limitOWinIfNecessary(defHPos, defVPos, defHSize, defVSize);
    setDefaultOWin(defHPos, defVPos, defHSize, defVSize);
    if (pixelFactor > 0)
        m_fPixelFactor = pixelFactor;
    m_uOutWidth = outWidth;
    m_uOutHeight = outHeight;
    // Completes the fill set-up when initDVE() ran while the output size was still zero; once that
    // set-up is done, the call has no effect.
    initFillUncroppedOWinAndCropAR();
    return 0;
}

int UICCrop::setInputActive(unsigned int inWidth, unsigned int inHeight, float inAspect, int defHPos, int defVPos,
                            unsigned int defHSize, unsigned int defVSize, float pixelFactor) {
    limitOWinIfNecessary(defHPos, defVPos, defHSize, defVSize);
    setDefaultOWin(defHPos, defVPos, defHSize, defVSize);
    if (pixelFactor > 0)
        m_fPixelFactor = pixelFactor;
    // An unchanged input size keeps the current windows. A new size invalidates windows expressed
    // in the old one's pixels, so resetAll() starts again from the full input.
    if (inWidth == m_uInWidth && inHeight == m_uInHeight)
        return 0;
    m_uInWidth = inWidth;
    m_uInHeight = inHeight;
    m_fInAspect = inAspect;
    return resetAll();
}

int UICCrop::setDefaultOWin(int hpos, int vpos, unsigned int hsize, unsigned int vsize) {
    m_defaultOwin = {hpos, vpos, hsize, vsize};
    return 0;
}

int UICCrop::resetAll() {
    m_fullInput = {0, 0, m_uInWidth, m_uInHeight};
    // An unscaled window goes back to its default output window and full input, and clearMask()
    // finishes the job. The scaled branch below rebuilds its own mask, unmasked windows and
    // limits.
    if (!m_bScaled) {
        resetUncroppedOWin();
        m_iwin = m_fullInput;
        m_owin = m_uncroppedOwin;
        return clearMask();
    }
    m_uncroppedOwin = m_bInputConnector ? m_defaultOwin : UicWin{0, 0, m_uOutWidth, m_uOutHeight};
    m_unmaskedOwin = m_uncroppedOwin;
    m_unmaskedIwin = m_fullInput;
    m_owin = m_uncroppedOwin;
    m_iwin = m_fullInput;
    m_fTop = m_fBottom = m_fLeft = m_fRight = 0;
    // With all four percentages at zero, this raises each edge's maximum back to 100.
    updateAllDVEMaskLimits();
    updateWinSizePosLimit();
    updateAllWinAR(true);
    // Clamping waits until updateWinSizePosLimit() has derived the output limits from the new
    // input window; the limits from before the reset may belong to another size. The references
    // let it correct the members directly.
    limitOWinIfNecessary(m_uncroppedOwin.hpos, m_uncroppedOwin.vpos, m_uncroppedOwin.hsize, m_uncroppedOwin.vsize);
    limitOWinIfNecessary(m_owin.hpos, m_owin.vpos, m_owin.hsize, m_owin.vsize);
    return 0;
}

// ---- mapping and crop values

void UICCrop::CalcWinProp(const UicWin* a, const UicWin* b, const UicWin* c, UicWin* d) {
    // Finds the scale and shift that take a to b and applies them to c. For example, a at 0 with
    // width 720, b at 100 with width 360 and c at 180 with width 360 give width 180 and position
    // 180 * 360 / 720 + 100 = 190. The result is built in a local, so d may be the same object as
    // one of the inputs.
    UicWin out;
    // A source of zero size has no scale, so this axis of b is taken as it stands, which also
    // avoids a division by zero.
    if (a->hsize != 0) {
        out.hsize =
            static_cast<unsigned int>(uicPlusHalfTrunc(uicScaled(static_cast<float>(c->hsize), b->hsize, a->hsize)));
        out.hpos = uicPlusHalfTrunc(uicScaled(static_cast<float>(c->hpos - a->hpos), b->hsize, a->hsize)) + b->hpos;
    } else {
        out.hsize = b->hsize;
        out.hpos = b->hpos;
    }
    if (a->vsize != 0) {
        out.vsize =
            static_cast<unsigned int>(uicPlusHalfTrunc(uicScaled(static_cast<float>(c->vsize), b->vsize, a->vsize)));
        out.vpos = uicPlusHalfTrunc(uicScaled(static_cast<float>(c->vpos - a->vpos), b->vsize, a->vsize)) + b->vpos;
    } else {
        out.vsize = b->vsize;
        out.vpos = b->vpos;
    }
    *d = out;
}

// Does the work of CalcWinProp() with the picture mirrored on either axis. Sizes scale the same
// way; only positions differ, because a mirrored far edge lands on the near side. Unscaled windows
// have no flip and take the plain mapping.
void UICCrop::CalcWinPropCheckFlip(const UicWin* a, const UicWin* b, const UicWin* c, UicWin* d) {
    if (!m_bScaled) {
        CalcWinProp(a, b, c, d);
        return;
    }
    const bool h = isHFlipModeOn();
    const bool v = isVFlipModeOn();
    UicWin out;
    if (a->hsize != 0) {
        out.hsize =
            static_cast<unsigned int>(uicPlusHalfTrunc(uicScaled(static_cast<float>(c->hsize), b->hsize, a->hsize)));
        // Under a flip, distances are measured between far edges and then negated. With a at 180
        // and width 360, c at 0 and width 720, and b at 100 and width 180, the far edges are 540
        // and 720, the offset is 180 * 180 / 360 = 90, and the position becomes 100 - 90 = 10.
        const int aRef = h ? a->hpos + static_cast<int>(a->hsize) : a->hpos;
        const int cRef = h ? c->hpos + static_cast<int>(c->hsize) : c->hpos;
        const int offset = uicPlusHalfTrunc(uicScaled(static_cast<float>(cRef - aRef), b->hsize, a->hsize));
        out.hpos = (h ? -offset : offset) + b->hpos;
    } else {
        out.hsize = b->hsize;
        out.hpos = b->hpos;
    }
    if (a->vsize != 0) {
        out.vsize =
            static_cast<unsigned int>(uicPlusHalfTrunc(uicScaled(static_cast<float>(c->vsize), b->vsize, a->vsize)));
        const int aRef = v ? a->vpos + static_cast<int>(a->vsize) : a->vpos;
        const int cRef = v ? c->vpos + static_cast<int>(c->vsize) : c->vpos;
        const int offset = uicPlusHalfTrunc(uicScaled(static_cast<float>(cRef - aRef), b->vsize, a->vsize));
        out.vpos = (v ? -offset : offset) + b->vpos;
    } else {
        out.vsize = b->vsize;
        out.vpos = b->vpos;
    }
    *d = out;
}

// Turns the four cuts into a window inside full. The subtraction is unsigned, so the two cuts of
// an axis must not add up to more than the full size; the maxima kept by updateLimit() express
// that rule.
void UICCrop::CalcWinFromCropParams(const UicWin* full, UicWin* out) const {
    out->hpos = full->hpos + static_cast<int>(m_uLeft);
    out->vpos = full->vpos + static_cast<int>(m_uTop);
    out->hsize = full->hsize - m_uRight - m_uLeft;
    out->vsize = full->vsize - m_uBottom - m_uTop;
}

void UICCrop::calcWin() {
    // Has to run before m_iwin is replaced: it places the uncropped window from the old input and
    // output positions, which still belong together here.
    syncUncroppedOWinHVPos(false);
    CalcWinFromCropParams(&m_fullInput, &m_iwin);
    CalcWinProp(&m_fullInput, &m_uncroppedOwin, &m_iwin, &m_owin);
}

// Stores all four cuts before processing once, so no intermediate combination is applied. The
// values are taken as given, without a test against the stored maxima.
void UICCrop::setCropValues(unsigned int top, unsigned int bottom, unsigned int left, unsigned int right) {
    m_uTop = top;
    m_uBottom = bottom;
    m_uLeft = left;
    m_uRight = right;
    processCropParams();
}

namespace {
// One axis of the IWIN inside the full input: a position before the near edge starts at it, one past the far edge
// is moved back keeping the size. Answers whether the position moved.
bool fitUicAxis(int fullPos, unsigned int fullSize, int& pos, unsigned int size, unsigned int& nearCut,
                unsigned int& farCut) {
    int p = pos;
    if (p < fullPos)
        p = fullPos;
    // Computed in 64 bits so that a position plus an unsigned size cannot overflow. With a full
    // range of 0 to 720, position 700 and size 100 move back to 620, giving a near cut of 620 and
    // a far cut of 0.
    const long long farEdge = static_cast<long long>(fullPos) + fullSize;
    if (static_cast<long long>(p) + size > farEdge)
        p = static_cast<int>(farEdge - size);
    // A window larger than the full input ends up before the near edge; the lower bound of zero
    // keeps that from becoming a huge unsigned cut.
    nearCut = static_cast<unsigned int>(std::max(0, p - fullPos));
    farCut = static_cast<unsigned int>(std::max(0LL, farEdge - (static_cast<long long>(p) + size)));
    const bool moved = p != pos;
    pos = p;
    return moved;
}
} // namespace

// Derives the cuts from the input window, the reverse of CalcWinFromCropParams(). The positions go
// in by reference, so m_iwin itself is moved when it reaches outside the full input. The limits
// follow because they depend on the new cuts.
void UICCrop::updateCropParamsAndLimits() {
    fitUicAxis(m_fullInput.hpos, m_fullInput.hsize, m_iwin.hpos, m_iwin.hsize, m_uLeft, m_uRight);
    fitUicAxis(m_fullInput.vpos, m_fullInput.vsize, m_iwin.vpos, m_iwin.vsize, m_uTop, m_uBottom);
    updateAllLimits();
}

// Each cut bounds the opposite one, so dir names the edge that changed, not the one whose maximum
// is written. On a 720 pixel wide input, a left cut of 100 leaves at most 620 for the right.
void UICCrop::updateLimit(CropDirectionType dir) {
    switch (dir) {
    case Left:
        m_uRightMax = m_fullInput.hsize - m_uLeft;
        break;
    case Right:
        m_uLeftMax = m_fullInput.hsize - m_uRight;
        break;
    case Top:
        m_uBottomMax = m_fullInput.vsize - m_uTop;
        break;
    case Bottom:
        m_uTopMax = m_fullInput.vsize - m_uBottom;
        break;
    }
}

// Places the uncropped window so that the current input window again lands at the output window's
// position. An unforced call acts only after a fill has set m_bFillApplied, and clearing the flag
// makes it act once per fill.
void UICCrop::syncUncroppedOWinHVPos(bool force) {
    if (!force && !m_bFillApplied)
        return;
    // For example, an output position of 50, an input position of 180 in a width of 720 and an
    // uncropped width of 360 give 50 - 90 = -40. Zero sizes skip the axis, as there is no scale to
    // work with.
    if (m_uncroppedOwin.hsize != 0 && m_fullInput.hsize != 0)
        m_uncroppedOwin.hpos = m_owin.hpos - uicPlusHalfTrunc(static_cast<float>(m_iwin.hpos - m_fullInput.hpos) *
                                                              static_cast<float>(m_uncroppedOwin.hsize) /
                                                              static_cast<float>(m_fullInput.hsize));
    if (m_uncroppedOwin.vsize != 0 && m_fullInput.vsize != 0)
        m_uncroppedOwin.vpos = m_owin.vpos - uicPlusHalfTrunc(static_cast<float>(m_iwin.vpos - m_fullInput.vpos) *
                                                              static_cast<float>(m_uncroppedOwin.vsize) /
                                                              static_cast<float>(m_fullInput.vsize));
    m_bFillApplied = false;
}

// The mirroring code asks here instead of reading m_eFlipMode, so a stored flip mode has no effect
// on unscaled windows or input connectors.
bool UICCrop::isHFlipModeOn() {
    return m_bScaled && !m_bInputConnector && (m_eFlipMode == DVE_FLIP_H || m_eFlipMode == DVE_FLIP_HV);
}

bool UICCrop::isVFlipModeOn() {
    return m_bScaled && !m_bInputConnector && (m_eFlipMode == DVE_FLIP_V || m_eFlipMode == DVE_FLIP_HV);
}

// ---- windows

int UICCrop::setWin(const UicWin* iwin, const UicWin* owin, const UicWin*, bool updateAspect) {
    // The third window is unnamed because the uncropped window is derived again from the other
    // two. Both comparisons come before the members are overwritten, and an unchanged pair ends
    // the call without touching limits or ratios.
    const bool owinChanged = !(*owin == m_owin);
    const bool iwinChanged = !(*iwin == m_iwin);
    if (!owinChanged && !iwinChanged)
        return 0;
    m_iwin = *iwin;
    m_owin = *owin;
    // Mapping the full input through the input-to-output scale gives the uncropped window. With
    // nothing cropped the two output windows are equal, and copying avoids any rounding.
    if (isIWinCropped(&m_iwin)) {
        UicWin uncropped;
        CalcWinPropCheckFlip(&m_iwin, &m_owin, &m_fullInput, &uncropped);
        setUncroppedOWin(&uncropped);
    } else {
        m_uncroppedOwin = m_owin;
    }
    if (m_bScaled) {
        CalcUnmaskedWinFromWin(m_uInWidth, m_uInHeight, &m_iwin, &m_unmaskedIwin);
        CalcUnmaskedOWinFromOWin(m_uOutWidth, m_uOutHeight, &m_owin, &m_unmaskedOwin);
    }
    updateWinSizePosLimit();
    // Needs the new output and uncropped windows, since the fill windows prepared from here are
    // scaled by the relation between those two.
    updateCropAR();
    if (!m_bScaled)
        updateCropParamsAndLimits();
    // Moves and ratio-keeping resizes pass false, so the stored ratio is not replaced by one
    // recalculated from rounded pixel sizes and does not drift over repeated steps.
    if (updateAspect)
        updateAllWinAR(false);
    return 0;
}

int UICCrop::setWin(CRectangle* iwin, CRectangle* owin, CRectangle* uncroppedOwin, bool updateAspect) {
    // A null rectangle means that this window stays as it is.
    const UicWin i = iwin ? uicFromRect(iwin) : m_iwin;
    const UicWin o = owin ? uicFromRect(owin) : m_owin;
    const UicWin u = uncroppedOwin ? uicFromRect(uncroppedOwin) : m_uncroppedOwin;
    return setWin(&i, &o, &u, updateAspect);
}

int UICCrop::setWin(CRectangle* iwin, CRectangle* owin, CRectangle* uncroppedOwin, float top, float bottom, float left,
                    float right, bool updateAspect) {
    // Noted before the inner setWin() overwrites the members; afterwards the comparison would find
    // no difference.
    const bool owinChanged = owin && !(uicFromRect(owin) == m_owin);
    const bool iwinChanged = iwin && !(uicFromRect(iwin) == m_iwin);
    setWin(iwin, owin, uncroppedOwin, updateAspect);
    if (top != m_fTop || bottom != m_fBottom || left != m_fLeft || right != m_fRight) {
        m_fTop = RoundFloat2DigitPrecision(top);
        m_fBottom = RoundFloat2DigitPrecision(bottom);
        m_fLeft = RoundFloat2DigitPrecision(left);
        m_fRight = RoundFloat2DigitPrecision(right);
    }
    // An input window that covers the full input should agree with the mask. If applying the
    // percentages to the unmasked window gives anything else, the mask is dropped to zero, and the
    // limits are then derived from whatever remains.
    if (!isIWinCropped(&m_iwin)) {
        UicWin masked;
        CalcWinFromDVEMaskParams(&m_unmaskedIwin, &masked, m_fTop, m_fBottom, m_fLeft, m_fRight);
        if (!(masked == m_iwin))
            m_fTop = m_fBottom = m_fLeft = m_fRight = 0;
        updateAllDVEMaskLimits();
    }
    // The inner setWin() worked out the unmasked windows with the previous percentages, so the
    // windows that changed are done again with the new ones.
    if (iwinChanged)
        CalcUnmaskedWinFromWin(m_uInWidth, m_uInHeight, &m_iwin, &m_unmaskedIwin);
    if (owinChanged)
        CalcUnmaskedOWinFromOWin(m_uOutWidth, m_uOutHeight, &m_owin, &m_unmaskedOwin);
    return 0;
}

// A null rect is skipped and still answers 0, whereas the centre-based getters answer
// kGeomRefused.
int UICCrop::getIWin(CRectangle* rect) const {
    if (rect)
        setRect(&m_iwin, rect);
    return 0;
}

int UICCrop::getOWin(CRectangle* rect) const {
    if (rect)
        setRect(&m_owin, rect);
    return 0;
}

int UICCrop::getUncroppedOWin(CRectangle* rect) const {
    if (rect)
        setRect(&m_uncroppedOwin, rect);
    return 0;
}

// Under a flip the centre is reported with its sign reversed, so the operator sees positions in
// the mirrored picture. The position setters reverse it again, so both sides must change together.
int UICCrop::getIWinCenterBased(CRectangle* rect) {
    if (!rect)
        return kGeomRefused;
    int cx = 0;
    int cy = 0;
    centreOf(m_iwin, m_uInWidth, m_uInHeight, &cx, &cy);
    *rect = CRectangle(isHFlipModeOn() ? -cx : cx, isVFlipModeOn() ? -cy : cy, m_iwin.hsize, m_iwin.vsize);
    return 0;
}

int UICCrop::getOWinCenterBased(CRectangle* rect) const {
    if (!rect)
        return kGeomRefused;
    int cx = 0;
    int cy = 0;
    centreOf(m_owin, m_uOutWidth, m_uOutHeight, &cx, &cy);
    *rect = CRectangle(cx, cy, m_owin.hsize, m_owin.vsize);
    return 0;
}

void UICCrop::centreOf(const UicWin& w, unsigned int areaW, unsigned int areaH, int* cx, int* cy) const {
    CalcTopLeftToCenter(w.hpos, w.vpos, w.hsize, w.vsize, areaW, areaH, cx, cy);
}

// After a fill the position handed in may be replaced at once by the sync, which reads m_iwin and
// m_owin; both must already hold their new values.
void UICCrop::setUncroppedOWin(const UicWin* window) {
    m_uncroppedOwin = *window;
    syncUncroppedOWinHVPos(false);
}

// Only a window at 0,0 with exactly the active input size counts as uncropped. An input window
// reduced by a mask therefore counts as cropped too.
bool UICCrop::isIWinCropped(const UicWin* window) const {
    return window->hpos != 0 || window->vpos != 0 || window->hsize != m_uInWidth || window->vsize != m_uInHeight;
}

bool UICCrop::isValidWin(const CRectangle* iwin, const CRectangle* owin, const CRectangle* uncropped) const {
    if (!iwin || !owin || !uncropped)
        return false;
    if (iwin->hsize > m_uInWidth || iwin->vsize > m_uInHeight ||
        static_cast<unsigned int>(iwin->hpos) + iwin->hsize > m_uInWidth ||
        static_cast<unsigned int>(iwin->vpos) + iwin->vsize > m_uInHeight)
        return false;
    const UicWin i = uicFromRect(iwin);
    if (!isIWinCropped(&i)) {
        // With the whole input shown, the two output windows should coincide; one pixel of
        // difference is allowed for rounding.
        const auto near1 = [](long long a, long long b) { return std::llabs(a - b) <= 1; };
        return near1(uncropped->hpos, owin->hpos) && near1(uncropped->vpos, owin->vpos) &&
               near1(uncropped->hsize, owin->hsize) && near1(uncropped->vsize, owin->vsize);
    }
    // These four values are divisors below, so a zero is refused first.
    if (m_uInWidth == 0 || m_uInHeight == 0 || uncropped->hsize == 0 || uncropped->vsize == 0)
        return false;
    // The visible share of the input must match the visible share of the uncropped output to
    // within one pixel of the smaller width. With an input window of 360 in 720 and an uncropped
    // width of 1000, an output width of 501 is off by 0.001 and passes, since 1 / 720 is about
    // 0.0014; 502 is off by 0.002 and fails.
    const double dh =
        std::fabs(static_cast<double>(iwin->hsize) / m_uInWidth - static_cast<double>(owin->hsize) / uncropped->hsize);
    const double dv =
        std::fabs(static_cast<double>(iwin->vsize) / m_uInHeight - static_cast<double>(owin->vsize) / uncropped->vsize);
    return dh < 1.0 / std::min(m_uInWidth, uncropped->hsize) && dv < 1.0 / std::min(m_uInHeight, uncropped->vsize);
}

// ---- limits

void UICCrop::updateWinSizePosLimit() {
    // The input limits depend on the output size and the output limits on the input size, so a
    // change to either window calls for both updates.
    updateIWinSizePosLimit();
    updateOWinSizePosLimit();
}

void UICCrop::updateIWinSizePosLimit() {
    unsigned int hMin = 0, hMax = 0, vMin = 0, vMax = 0;
    GetMinMaxForIWIN(static_cast<unsigned short>(m_uInWidth), m_owin.hsize, &hMin, &hMax);
    GetMinMaxForIWIN(static_cast<unsigned short>(m_uInHeight), m_owin.vsize, &vMin, &vMax);
    if (m_bScaled) {
        // Sets the limits the mask allows; the scaling limits for the current output size then
        // narrow them.
        CalcMaskedWinLimitsBasedOnUnmaskedWin(m_uInWidth, m_uInHeight, &m_unmaskedIwin, &m_iwin);
        m_uIWinHSizeMin = std::max(m_uIWinHSizeMin, hMin);
        m_uIWinHSizeMax = std::min(m_uIWinHSizeMax, hMax);
        // Narrowing can push the minimum above the maximum. The maximum wins, which keeps the
        // range in order for the clamps.
        m_uIWinHSizeMin = std::min(m_uIWinHSizeMin, m_uIWinHSizeMax);
        m_uIWinVSizeMin = std::max(m_uIWinVSizeMin, vMin);
        m_uIWinVSizeMax = std::min(m_uIWinVSizeMax, vMax);
        m_uIWinVSizeMin = std::min(m_uIWinVSizeMin, m_uIWinVSizeMax);
        return;
    }
    m_uIWinHSizeMin = hMin;
    m_uIWinVSizeMin = vMin;
    // An unscaled window grows around its centre, so its largest size is twice the distance from
    // the centre to the nearer edge. At position 100 with width 200 in an input of 720 the centre
    // is 200, and the maximum is 2 * 200 = 400.
    const long long ch = m_iwin.hpos + static_cast<long long>(m_iwin.hsize / 2);
    const long long cv = m_iwin.vpos + static_cast<long long>(m_iwin.vsize / 2);
    m_uIWinHSizeMax = static_cast<unsigned int>(std::max(0LL, 2 * std::min(ch, m_uInWidth - ch)));
    m_uIWinVSizeMax = static_cast<unsigned int>(std::max(0LL, 2 * std::min(cv, m_uInHeight - cv)));
    m_iIWinHPosMin = 0;
    m_iIWinHPosMax = static_cast<int>(m_uInWidth) - static_cast<int>(m_iwin.hsize);
    m_iIWinVPosMin = 0;
    m_iIWinVPosMax = static_cast<int>(m_uInHeight) - static_cast<int>(m_iwin.vsize);
}

void UICCrop::CalcMaskedWinLimitsBasedOnUnmaskedWin(unsigned int inWidth, unsigned int inHeight, const UicWin* u,
                                                    const UicWin* w) {
    // Empty windows, or a masked window larger than the unmasked one, leave the previous limits in
    // force.
    if (w->hsize > u->hsize || w->vsize > u->vsize || u->hsize == 0 || u->vsize == 0 || w->hsize == 0 || w->vsize == 0)
        return;
    int ucx = 0, ucy = 0;
    CalcTopLeftToCenter(u->hpos, u->vpos, u->hsize, u->vsize, inWidth, inHeight, &ucx, &ucy);
    // The four rooms tell how far the unmasked window can travel before it meets the input's edge.
    // Centre-based y grows upwards, so ucy adds to the bottom room and reduces the top one. The
    // paired halves, one rounded down and one up, keep odd sizes consistent.
    const int leftRoom = ucx - static_cast<int>(u->hsize / 2) + static_cast<int>(inWidth / 2);
    const int rightRoom = static_cast<int>(inWidth * 0.5 + 0.5) - static_cast<int>(u->hsize * 0.5 + 0.5) - ucx;
    const int bottomRoom = ucy - static_cast<int>(u->vsize / 2) + static_cast<int>(inHeight / 2);
    const int topRoom = static_cast<int>(inHeight * 0.5 + 0.5) - ucy - static_cast<int>(u->vsize * 0.5 + 0.5);
    m_uIWinHSizeMin = 0;
    // The mask leaves this share of the input as the largest size: 10 percent left and 15 percent
    // right of 720 give 75 percent, or 540.
    m_uIWinHSizeMax = static_cast<unsigned int>(
        std::max(0.0, std::floor((100.0 - (static_cast<double>(m_fLeft) + m_fRight)) * inWidth / 100.0)));
    m_uIWinVSizeMin = 0;
    m_uIWinVSizeMax = static_cast<unsigned int>(
        std::max(0.0, std::floor((100.0 - (static_cast<double>(m_fTop) + m_fBottom)) * inHeight / 100.0)));
    // The masked window travels with the unmasked one, so its position may change by the unmasked
    // window's room and no more.
    m_iIWinHPosMin = std::max(0, w->hpos - std::max(0, leftRoom));
    m_iIWinHPosMax = std::min(static_cast<int>(inWidth), w->hpos + std::max(0, rightRoom));
    m_iIWinVPosMin = std::max(0, w->vpos - std::max(0, topRoom));
    m_iIWinVPosMax = std::min(static_cast<int>(inHeight), w->vpos + std::max(0, bottomRoom));
}

void UICCrop::updateOWinSizePosLimit() {
    getLimitsForOWIN(m_iwin.hsize, m_iwin.vsize, &m_uOWinHSizeMin, &m_uOWinHSizeMax, &m_uOWinVSizeMin,
                     &m_uOWinVSizeMax);
    // Output positions have a fixed range that does not depend on the output size, so a window may
    // lie partly or wholly outside the picture.
    m_iOWinHPosMin = m_iOWinVPosMin = -32767;
    m_iOWinHPosMax = m_iOWinVPosMax = 32767;
}

// An HD-15 connector has its own rule for the width, which also takes the input height and output
// width; the height follows the common rule. Results go to the caller's variables, which lets
// fill() test a window without touching the stored limits.
void UICCrop::getLimitsForOWIN(unsigned int iwinWidth, unsigned int iwinHeight, unsigned int* hMin, unsigned int* hMax,
                               unsigned int* vMin, unsigned int* vMax) const {
    if (m_eConnType == CONNECTOR_HD15)
        HD15GetOWINHSizeMinMax(iwinWidth, static_cast<unsigned short>(m_uInHeight),
                               static_cast<unsigned short>(m_uOutWidth), hMin, hMax);
    else
        GetMinMaxForOWIN(iwinWidth, hMin, hMax);
    GetMinMaxForOWIN(iwinHeight, vMin, vMax);
}

// Clamps each value on its own and writes it back through the reference. Position and size are not
// weighed against each other, and the aspect ratio is not preserved.
void UICCrop::limitOWinIfNecessary(int& hpos, int& vpos, unsigned int& hsize, unsigned int& vsize) const {
    hpos = uicClampInto(hpos, m_iOWinHPosMin, m_iOWinHPosMax);
    vpos = uicClampInto(vpos, m_iOWinVPosMin, m_iOWinVPosMax);
    hsize = uicClampInto(hsize, m_uOWinHSizeMin, m_uOWinHSizeMax);
    vsize = uicClampInto(vsize, m_uOWinVSizeMin, m_uOWinVSizeMax);
}

// The limits are written through all four pointers without a test, so none may be null.
int UICCrop::getIWinSizeLimitCenterBased(unsigned int* hMin, unsigned int* hMax, unsigned int* vMin,
                                         unsigned int* vMax) {
    *hMin = m_uIWinHSizeMin;
    *hMax = m_uIWinHSizeMax;
    *vMin = m_uIWinVSizeMin;
    *vMax = m_uIWinVSizeMax;
    return 0;
}

int UICCrop::getOWinSizeLimitCenterBased(unsigned int* hMin, unsigned int* hMax, unsigned int* vMin,
                                         unsigned int* vMax) {
    *hMin = m_uOWinHSizeMin;
    *hMax = m_uOWinHSizeMax;
    *vMin = m_uOWinVSizeMin;
    *vMax = m_uOWinVSizeMax;
    return 0;
}

// The smallest top-left vpos is the highest place on screen and so the largest centre-based y,
// which is why b becomes the vertical maximum and f the minimum. A flip negates both ends and
// exchanges them: -50 to 80 becomes -80 to 50.
int UICCrop::getIWinPosLimitCenterBased(int* hMin, int* hMax, int* vMin, int* vMax) {
    int a = 0, b = 0, e = 0, f = 0;
    CalcTopLeftToCenter(m_iIWinHPosMin, m_iIWinVPosMin, m_iwin.hsize, m_iwin.vsize, m_uInWidth, m_uInHeight, &a, &b);
    CalcTopLeftToCenter(m_iIWinHPosMax, m_iIWinVPosMax, m_iwin.hsize, m_iwin.vsize, m_uInWidth, m_uInHeight, &e, &f);
    if (isHFlipModeOn()) {
        *hMin = -e;
        *hMax = -a;
    } else {
        *hMin = a;
        *hMax = e;
    }
    if (isVFlipModeOn()) {
        *vMin = -b;
        *vMax = -f;
    } else {
        *vMin = f;
        *vMax = b;
    }
    return 0;
}

int UICCrop::getOWinPosLimitCenterBased(int* hMin, int* hMax, int* vMin, int* vMax) {
    // The vertical outputs are passed in crossed order because y runs upwards in centre-based
    // coordinates. No flip is considered, since mirroring affects the source position and not
    // where the output window sits.
    CalcTopLeftToCenter(m_iOWinHPosMin, m_iOWinVPosMin, m_owin.hsize, m_owin.vsize, m_uOutWidth, m_uOutHeight, hMin,
                        vMax);
    CalcTopLeftToCenter(m_iOWinHPosMax, m_iOWinVPosMax, m_owin.hsize, m_owin.vsize, m_uOutWidth, m_uOutHeight, hMax,
                        vMin);
    return 0;
}

// ---- IWIN, centre-based

int UICCrop::setIWinHPosCenterBased(int x) {
    const UicWin o = m_owin, u = m_uncroppedOwin;
    UicWin i = m_iwin;
    int cx = 0, cy = 0;
    centreOf(m_iwin, m_uInWidth, m_uInHeight, &cx, &cy);
    // The conversion writes both coordinates, so the current vertical centre goes back in with the
    // new x. The sign of x is reversed under a flip, matching getIWinCenterBased().
    CalcCenterToTopLeft(isHFlipModeOn() ? -x : x, cy, i.hsize, i.vsize, m_uInWidth, m_uInHeight, &i.hpos, &i.vpos);
    i.hpos = uicClampInto(i.hpos, m_iIWinHPosMin, m_iIWinHPosMax);
    return setWin(&i, &o, &u, false);
}

int UICCrop::setIWinVPosCenterBased(int y) {
    const UicWin o = m_owin, u = m_uncroppedOwin;
    UicWin i = m_iwin;
    int cx = 0, cy = 0;
    centreOf(m_iwin, m_uInWidth, m_uInHeight, &cx, &cy);
    CalcCenterToTopLeft(cx, isVFlipModeOn() ? -y : y, i.hsize, i.vsize, m_uInWidth, m_uInHeight, &i.hpos, &i.vpos);
    i.vpos = uicClampInto(i.vpos, m_iIWinVPosMin, m_iIWinVPosMax);
    return setWin(&i, &o, &u, false);
}

// Resizes around the current centre. The width is clamped first and the height follows from it
// when the ratio is kept, after which both are adjusted again because the derived height may be
// out of range.
int UICCrop::setIWinHSizeCenterBased(unsigned int h, bool keepAspect) {
    const UicWin o = m_owin, u = m_uncroppedOwin;
    UicWin i = m_iwin;
    h = uicClampInto(h, m_uIWinHSizeMin, m_uIWinHSizeMax);
    unsigned int v = i.vsize;
    // The ratio is stored in thousandths: 1778 gives 1.778, so a width of 640 leads to a height of
    // 360. A stored ratio of zero leaves the height as it was.
    const float ratio = static_cast<float>(m_uIWinAR) / 1000.0f;
    if (keepAspect && ratio > 0)
        v = static_cast<unsigned int>(RoundHalfAway(static_cast<double>(h) / ratio));
    int cx = 0, cy = 0;
    centreOf(m_iwin, m_uInWidth, m_uInHeight, &cx, &cy);
    // Scaled windows are held to the limits that come from the mask and the unmasked window; the
    // others are adjusted around the centre against the input's edges.
    if (m_bScaled)
        AdjustIWinEdgesBasedOnLimitFromUnmaskedWin(h, v, keepAspect);
    else
        AdjustWinEdgesIfNecessary(cx, cy, &h, &v, m_uInWidth, m_uInHeight);
    i.hsize = h;
    i.vsize = v;
    CalcCenterToTopLeft(cx, cy, h, v, m_uInWidth, m_uInHeight, &i.hpos, &i.vpos);
    // A larger window around the same centre can reach past the input, so the position is checked
    // after the conversion.
    ClampIWINPos(&i);
    return setWin(&i, &o, &u, !keepAspect);
}

// Works like setIWinHSizeCenterBased() with the axes exchanged, so the ratio multiplies here: 360
// lines at 1.778 give a width of 640.
int UICCrop::setIWinVSizeCenterBased(unsigned int v, bool keepAspect) {
    const UicWin o = m_owin, u = m_uncroppedOwin;
    UicWin i = m_iwin;
    v = uicClampInto(v, m_uIWinVSizeMin, m_uIWinVSizeMax);
    unsigned int h = i.hsize;
    const float ratio = static_cast<float>(m_uIWinAR) / 1000.0f;
    if (keepAspect && ratio > 0)
        h = static_cast<unsigned int>(RoundHalfAway(static_cast<double>(v) * ratio));
    int cx = 0, cy = 0;
    centreOf(m_iwin, m_uInWidth, m_uInHeight, &cx, &cy);
    if (m_bScaled)
        AdjustIWinEdgesBasedOnLimitFromUnmaskedWin(h, v, keepAspect);
    else
        AdjustWinEdgesIfNecessary(cx, cy, &h, &v, m_uInWidth, m_uInHeight);
    i.hsize = h;
    i.vsize = v;
    CalcCenterToTopLeft(cx, cy, h, v, m_uInWidth, m_uInHeight, &i.hpos, &i.vpos);
    ClampIWINPos(&i);
    return setWin(&i, &o, &u, !keepAspect);
}

// Keeps the height and derives the width: 1333 thousandths of 480 lines is 639.84, which rounds to
// 640. The edge adjustment may alter both sizes, so setWin() is asked to measure the ratio again.
int UICCrop::setIWinAspectRatioCenterBased(unsigned int aspect) {
    const UicWin o = m_owin, u = m_uncroppedOwin;
    UicWin i = m_iwin;
    unsigned int h = static_cast<unsigned int>(uicPlusHalfTrunc(static_cast<float>(aspect) * i.vsize / 1000.0f));
    unsigned int v = i.vsize;
    int cx = 0, cy = 0;
    centreOf(m_iwin, m_uInWidth, m_uInHeight, &cx, &cy);
    AdjustWinEdgesIfNecessary(cx, cy, &h, &v, m_uInWidth, m_uInHeight);
    i.hsize = h;
    i.vsize = v;
    CalcCenterToTopLeft(cx, cy, h, v, m_uInWidth, m_uInHeight, &i.hpos, &i.vpos);
    return setWin(&i, &o, &u, true);
}

// Fits a size into the input limits and, if asked, keeps its ratio by letting one side follow the
// other. From 800 by 450 with a height limit of 400, the width becomes 711; if the width limit is
// 640, the result is 640 by 360. The height is not clamped a second time after that.
void UICCrop::AdjustIWinEdgesBasedOnLimitFromUnmaskedWin(unsigned int& h, unsigned int& v, bool keepAspect) const {
    const unsigned int v0 = v;
    v = uicClampInto(v, m_uIWinVSizeMin, m_uIWinVSizeMax);
    if (keepAspect && v0 != 0) {
        const double r = static_cast<double>(h) / v0;
        const unsigned int h1 = static_cast<unsigned int>(RoundHalfAway(v * r));
        if (h1 >= m_uIWinHSizeMin && h1 <= m_uIWinHSizeMax) {
            h = h1;
            return;
        }
        h = h1 < m_uIWinHSizeMin ? m_uIWinHSizeMin : m_uIWinHSizeMax;
        v = static_cast<unsigned int>(RoundHalfAway(h / r));
        return;
    }
    // A kept ratio with zero height reaches this point as well; there is no ratio to apply, and
    // the width stays as given.
    if (!keepAspect)
        h = uicClampInto(h, m_uIWinHSizeMin, m_uIWinHSizeMax);
}

// It is the unmasked window that has to stay inside the input, not just the visible part. The
// window is therefore widened by the mask, moved inside, and reduced by the mask again.
void UICCrop::ClampIWINPos(UicWin* window) const {
    UicWin u;
    CalcUnmaskedWinFromWin(m_uInWidth, m_uInHeight, window, &u);
    const auto fit = [](int pos, unsigned int size, unsigned int active) {
        const int far = static_cast<int>(active) - static_cast<int>(size);
        return pos < 0 ? 0 : std::min(pos, far);
    };
    u.hpos = fit(u.hpos, u.hsize, m_uInWidth);
    u.vpos = fit(u.vpos, u.vsize, m_uInHeight);
    CalcWinFromUnmaskedWin(&u, window);
}

// ---- OWIN, centre-based

int UICCrop::setOWinHPosCenterBased(int x) {
    const UicWin i = m_iwin, u = m_uncroppedOwin;
    UicWin o = m_owin;
    int cx = 0, cy = 0;
    centreOf(m_owin, m_uOutWidth, m_uOutHeight, &cx, &cy);
    // Only the horizontal centre is new. Unlike the input setters, x is used without a sign
    // change, because a flip does not move the output window.
    CalcCenterToTopLeft(x, cy, o.hsize, o.vsize, m_uOutWidth, m_uOutHeight, &o.hpos, &o.vpos);
    o.hpos = uicClampInto(o.hpos, m_iOWinHPosMin, m_iOWinHPosMax);
    return setWin(&i, &o, &u, false);
}

int UICCrop::setOWinVPosCenterBased(int y) {
    const UicWin i = m_iwin, u = m_uncroppedOwin;
    UicWin o = m_owin;
    int cx = 0, cy = 0;
    centreOf(m_owin, m_uOutWidth, m_uOutHeight, &cx, &cy);
    CalcCenterToTopLeft(cx, y, o.hsize, o.vsize, m_uOutWidth, m_uOutHeight, &o.hpos, &o.vpos);
    o.vpos = uicClampInto(o.vpos, m_iOWinVPosMin, m_iOWinVPosMax);
    return setWin(&i, &o, &u, false);
}

// Resizes around the centre and, when the ratio is kept, lets a height limit override the
// requested width. At a ratio of 1.5, a width of 600 asks for 400 lines; if 300 is the maximum,
// the width comes back as 450. That second width is not clamped again.
int UICCrop::setOWinHSizeCenterBased(unsigned int h, bool keepAspect) {
    const UicWin i = m_iwin, u = m_uncroppedOwin;
    UicWin o = m_owin;
    h = uicClampInto(h, m_uOWinHSizeMin, m_uOWinHSizeMax);
    int cx = 0, cy = 0;
    centreOf(m_owin, m_uOutWidth, m_uOutHeight, &cx, &cy);
    unsigned int v = o.vsize;
    const float r = m_fOWinAR;
    if (keepAspect && r > 0) {
        v = static_cast<unsigned int>(RoundHalfAway(static_cast<double>(h) / r));
        if (v < m_uOWinVSizeMin) {
            v = m_uOWinVSizeMin;
            h = static_cast<unsigned int>(RoundHalfAway(static_cast<double>(v) * r));
        } else if (v > m_uOWinVSizeMax) {
            v = m_uOWinVSizeMax;
            h = static_cast<unsigned int>(RoundHalfAway(static_cast<double>(v) * r));
        }
    }
    o.hsize = h;
    o.vsize = v;
    CalcCenterToTopLeft(cx, cy, h, v, m_uOutWidth, m_uOutHeight, &o.hpos, &o.vpos);
    return setWin(&i, &o, &u, !keepAspect);
}

// Counterpart of setOWinHSizeCenterBased(): here the width follows the height, and a width limit
// in turn corrects the height.
int UICCrop::setOWinVSizeCenterBased(unsigned int v, bool keepAspect) {
    const UicWin i = m_iwin, u = m_uncroppedOwin;
    UicWin o = m_owin;
    v = uicClampInto(v, m_uOWinVSizeMin, m_uOWinVSizeMax);
    int cx = 0, cy = 0;
    centreOf(m_owin, m_uOutWidth, m_uOutHeight, &cx, &cy);
    unsigned int h = o.hsize;
    const float r = m_fOWinAR;
    if (keepAspect && r > 0) {
        h = static_cast<unsigned int>(RoundHalfAway(static_cast<double>(v) * r));
        if (h < m_uOWinHSizeMin) {
            h = m_uOWinHSizeMin;
            v = static_cast<unsigned int>(RoundHalfAway(static_cast<double>(h) / r));
        } else if (h > m_uOWinHSizeMax) {
            h = m_uOWinHSizeMax;
            v = static_cast<unsigned int>(RoundHalfAway(static_cast<double>(h) / r));
        }
    }
    o.hsize = h;
    o.vsize = v;
    CalcCenterToTopLeft(cx, cy, h, v, m_uOutWidth, m_uOutHeight, &o.hpos, &o.vpos);
    return setWin(&i, &o, &u, !keepAspect);
}

int UICCrop::setOWinAspectRatioCenterBased(unsigned int aspect) {
    const float r = ConvertToFloatNativeOWinAR(aspect);
    // An aspect of zero stands for "custom": the flag is raised and the window stays unchanged.
    if (aspect == 0) {
        m_bOWinARCustom = true;
        return 0;
    }
    const UicWin i = m_iwin, u = m_uncroppedOwin;
    UicWin o = m_owin;
    int cx = 0, cy = 0;
    centreOf(m_owin, m_uOutWidth, m_uOutHeight, &cx, &cy);
    // The height is kept and the width follows, without a clamp to the size limits. The following
    // setWin() can raise the custom flag but does not lower it.
    o.hsize = static_cast<unsigned int>(RoundHalfAway(static_cast<double>(o.vsize) * r));
    CalcCenterToTopLeft(cx, cy, o.hsize, o.vsize, m_uOutWidth, m_uOutHeight, &o.hpos, &o.vpos);
    return setWin(&i, &o, &u, true);
}

// ---- fills

void UICCrop::AdjustWin_Fill_H(UicWin* w, float aspect) const {
    // A ratio of zero or less leaves *w untouched. Otherwise the window takes the full output
    // width and is centred vertically, and its position may be negative: on 1920 by 1080 a ratio
    // of 1.0 gives 1920 lines starting at -420.
    if (aspect <= 0)
        return;
    const int v = RoundHalfAway(static_cast<double>(m_uOutWidth) / aspect);
    *w = {0, (static_cast<int>(m_uOutHeight) - v) / 2, m_uOutWidth, static_cast<unsigned int>(v)};
}

void UICCrop::AdjustWin_Fill_V(UicWin* w, float aspect) const {
    // Takes the full output height and centres the width: on 1920 by 1080, a ratio of 4:3 gives
    // 1440 pixels starting at 240.
    const int h = RoundHalfAway(static_cast<double>(m_uOutHeight) * aspect);
    *w = {(static_cast<int>(m_uOutWidth) - h) / 2, 0, static_cast<unsigned int>(h), m_uOutHeight};
}

void UICCrop::AdjustWin_Fill_HV(UicWin* w) const {
    *w = {0, 0, m_uOutWidth, m_uOutHeight};
}

int UICCrop::calcFillOWin(int mode, float aspect, UicWin* window) {
    switch (mode) {
    case FillH:
        AdjustWin_Fill_H(window, aspect);
        return 0;
    case FillV:
        AdjustWin_Fill_V(window, aspect);
        return 0;
    case FillHV:
        AdjustWin_Fill_HV(window);
        return 0;
    case FillBack:
        // This mode changes m_uncroppedOwin and m_owin directly and leaves *window alone, unlike
        // the three fills above.
        resetFill();
        return 0;
    default:
        return kGeomBadFillMode;
    }
}

int UICCrop::fill(int mode) {
    UicWin w = m_owin;
    // Saved because setWin() below sets the crop ratio from the filled window. Restoring it lets a
    // later fill start from the picture's own ratio and not from the shape of this fill.
    const float a = m_fCropAR;
    int s = calcFillOWin(mode, a, &w);
    if (s < 0)
        return s;
    unsigned int hMin = 0, hMax = 0, vMin = 0, vMax = 0;
    // A fill outside the scaling limits is refused and not clamped, since a clamped window would
    // no longer fill the output.
    getLimitsForOWIN(m_iwin.hsize, m_iwin.vsize, &hMin, &hMax, &vMin, &vMax);
    if (w.hsize < hMin || w.hsize > hMax || w.vsize < vMin || w.vsize > vMax)
        return kGeomOutOfRange;
    // Tells syncUncroppedOWinHVPos() that the uncropped position has to be worked out again before
    // it is next relied on.
    m_bFillApplied = true;
    if (mode <= FillHV) {
        if (m_bScaled) {
            const UicWin i = m_iwin, u = m_uncroppedOwin;
            s = setWin(&i, &w, &u, false);
            m_fCropAR = a;
        } else {
            m_owin = w;
        }
        m_uncroppedOwin = m_fillWin[mode];
    }
    return s;
}

// Prepares, for each fill mode, the uncropped window that goes with the filled output window, by
// applying the present output-to-uncropped scale. If the output window is 400 wide and the
// uncropped one 800, a fill 1920 wide needs an uncropped width of 3840. A ratio of zero or less is
// refused because AdjustWin_Fill_H() would leave w unset.
void UICCrop::updateFillUncroppedOWin(float aspect) {
    if (!m_bInitialised || aspect <= 0)
        return;
    for (int mode = FillH; mode <= FillHV; ++mode) {
        UicWin w;
        calcFillOWin(mode, aspect, &w);
        CalcWinProp(&m_owin, &m_uncroppedOwin, &w, &m_fillWin[mode]);
    }
}

// A window without lines keeps the previous ratio; the fill windows are refreshed either way, as
// the output or uncropped window may have changed.
void UICCrop::updateCropAR(const UicWin* w) {
    if (w->vsize != 0)
        m_fCropAR = static_cast<float>(w->hsize) / static_cast<float>(w->vsize);
    updateFillUncroppedOWin(m_fCropAR);
}

void UICCrop::updateCropAR() {
    updateCropAR(&m_owin);
}

// Runs to the end just once. initDVE() and setOutputActive() both call it, so whichever supplies
// the last missing piece triggers the work.
void UICCrop::initFillUncroppedOWinAndCropAR() {
    if (!m_bInitialised || m_bFillInitialised || m_uOutWidth == 0 || m_uOutHeight == 0)
        return;
    if (m_bScaled) {
        // A scaled window has no default window to map the IWIN into (it would stay zero and leave the ratio at
        // 1.0): its OWIN already shows the cropped picture, so the OWIN's ratio is the crop's.
        updateCropAR();
    } else {
        UicWin d;
        resetWinProp(&d);
        // The default window shows the whole input, so mapping the cropped input into it gives the
        // shape of the cropped picture. Without a crop the default window's own shape is used.
        UicWin w = d;
        if (isIWinCropped(&m_iwin))
            CalcWinProp(&m_fullInput, &d, &m_iwin, &w);
        updateCropAR(&w);
    }
    m_bFillInitialised = true;
}

// Does nothing for scaled windows, so the reset methods that call it keep a scaled window's
// present uncropped rectangle.
void UICCrop::resetWinProp(UicWin* window) const {
    if (!m_bScaled)
        *window = m_defaultOwin;
}

void UICCrop::resetUncroppedOWin() {
    resetWinProp(&m_uncroppedOwin);
    m_bFillApplied = false;
}

// Restores the uncropped window first and then derives the output window from it, which keeps the
// crop while undoing the fill.
void UICCrop::resetFill(UicWin* uncropped, UicWin* owin) {
    resetWinProp(uncropped);
    CalcWinProp(&m_fullInput, uncropped, &m_iwin, owin);
}

void UICCrop::resetFill() {
    resetFill(&m_uncroppedOwin, &m_owin);
}

// ---- aspect ratios

void UICCrop::updateAllWinAR(bool resetCustom) {
    unsigned int a = 0;
    bool custom = false;
    // A window without lines reports nothing, so the custom flag is then kept.
    if (SmartCalcAspectRatio(m_owin.hsize, m_owin.vsize, m_fPixelFactor, &a, &custom)) {
        // The measured ratio includes the pixel factor; it is stored with the factor taken out,
        // since the setters apply it directly to pixel sizes.
        if (m_owin.hsize != 0 && m_owin.vsize != 0) {
            m_uOWinAR = ConvertToNativeOWinAR(a);
            m_fOWinAR = static_cast<float>(m_uOWinAR) / 1000.0f;
        }
        // A ratio reported as custom raises the flag at any time, but it is lowered only when the
        // caller asks for that.
        if (custom)
            m_bOWinARCustom = true;
        else if (resetCustom)
            m_bOWinARCustom = false;
    }
    // Only the output window has a custom flag, so the answer for the input window is dropped.
    bool iwinCustom = false;
    SmartCalcAspectRatio(m_iwin.hsize, m_iwin.vsize, &m_uIWinAR, &iwinCustom);
}

int UICCrop::getIWinAspectRatio(unsigned int* aspect) const {
    *aspect = m_uIWinAR;
    return 0;
}

// Puts the pixel factor back in: a native ratio of 1.5 with a factor of 1.2 is reported as 1800.
int UICCrop::getOWinAspectRatio(unsigned int* aspect) const {
    *aspect = ConvertToAdjustedOWinARFromFloat(m_fOWinAR);
    return 0;
}

int UICCrop::getOWinAspectRatioCustomFlag(bool* custom) const {
    *custom = m_bOWinARCustom;
    return 0;
}

int UICCrop::setOWinAspectRatioCustomFlag(bool custom) {
    m_bOWinARCustom = custom;
    return 0;
}

// Ratios are in thousandths: 1600 with a pixel factor of 1.25 becomes 1280, and
// ConvertToAdjustedOWinAR() turns it back into 1600. Without a positive factor the value passes
// through, which also avoids a division by zero.
unsigned int UICCrop::ConvertToNativeOWinAR(unsigned int aspect) const {
    if (m_fPixelFactor <= 0)
        return aspect;
    return static_cast<unsigned int>(RoundHalfAway(static_cast<double>(aspect) / m_fPixelFactor));
}

unsigned int UICCrop::ConvertToAdjustedOWinAR(unsigned int aspect) const {
    if (m_fPixelFactor <= 0)
        return aspect;
    return static_cast<unsigned int>(RoundHalfAway(static_cast<double>(aspect) * m_fPixelFactor));
}

// Keeps the fraction that the whole-thousandth version rounds away, which matters when the ratio
// multiplies a large size.
float UICCrop::ConvertToFloatNativeOWinAR(unsigned int aspect) const {
    if (m_fPixelFactor <= 0)
        return static_cast<float>(aspect) / 1000.0f;
    return static_cast<float>(aspect) / m_fPixelFactor / 1000.0f;
}

unsigned int UICCrop::ConvertToAdjustedOWinARFromFloat(float ratio) const {
    if (m_fPixelFactor <= 0)
        return static_cast<unsigned int>(ratio * 1000.0f);
    return static_cast<unsigned int>(RoundHalfAway(static_cast<double>(m_fPixelFactor) * ratio * 1000.0));
}

// ---- DVE mask

float UICCrop::getDVEMaskTop() {
    // The percentages are stored for the source picture, while the operator sees the mirrored one.
    // The mask getters therefore exchange opposite edges under a flip, and the setters do the
    // same.
    return isVFlipModeOn() ? m_fBottom : m_fTop;
}
float UICCrop::getDVEMaskBottom() {
    return isVFlipModeOn() ? m_fTop : m_fBottom;
}
float UICCrop::getDVEMaskLeft() {
    return isHFlipModeOn() ? m_fRight : m_fLeft;
}
float UICCrop::getDVEMaskRight() {
    return isHFlipModeOn() ? m_fLeft : m_fRight;
}
float UICCrop::getDVEMaskTopMin() {
    // The limits are exchanged like the values and rounded to two decimals for display;
    // setDVEMaskEdge() compares with the unrounded ones.
    return RoundFloat2DigitPrecision(isVFlipModeOn() ? m_fBottomMin : m_fTopMin);
}
float UICCrop::getDVEMaskBottomMin() {
    return RoundFloat2DigitPrecision(isVFlipModeOn() ? m_fTopMin : m_fBottomMin);
}
float UICCrop::getDVEMaskLeftMin() {
    return RoundFloat2DigitPrecision(isHFlipModeOn() ? m_fRightMin : m_fLeftMin);
}
float UICCrop::getDVEMaskRightMin() {
    return RoundFloat2DigitPrecision(isHFlipModeOn() ? m_fLeftMin : m_fRightMin);
}
float UICCrop::getDVEMaskTopMax() {
    return RoundFloat2DigitPrecision(isVFlipModeOn() ? m_fBottomMax : m_fTopMax);
}
float UICCrop::getDVEMaskBottomMax() {
    return RoundFloat2DigitPrecision(isVFlipModeOn() ? m_fTopMax : m_fBottomMax);
}
float UICCrop::getDVEMaskLeftMax() {
    return RoundFloat2DigitPrecision(isHFlipModeOn() ? m_fRightMax : m_fLeftMax);
}
float UICCrop::getDVEMaskRightMax() {
    return RoundFloat2DigitPrecision(isHFlipModeOn() ? m_fLeftMax : m_fRightMax);
}

// Under a flip the operator's edge is the mask's opposite one; the value is checked against that edge's limits, and
// a value that is not a number is refused as well.
int UICCrop::setDVEMaskEdge(CropDirectionType edge, CropDirectionType mirrored, bool flip, float value) {
    const CropDirectionType target = flip ? mirrored : edge;
    // The arrays are indexed by CropDirectionType, so their order must match its values: Left,
    // Right, Top, Bottom. With a horizontal flip, setDVEMaskLeft(10) writes m_fRight.
    float* edges[] = {&m_fLeft, &m_fRight, &m_fTop, &m_fBottom};
    const float minimums[] = {m_fLeftMin, m_fRightMin, m_fTopMin, m_fBottomMin};
    const float maximums[] = {m_fLeftMax, m_fRightMax, m_fTopMax, m_fBottomMax};
    if (std::isnan(value) || value < minimums[target] || value > maximums[target])
        return kGeomOutOfRange;
    *edges[target] = value;
    processDVEMaskParam(target);
    return 0;
}

int UICCrop::setDVEMaskTop(float value) {
    return setDVEMaskEdge(Top, Bottom, isVFlipModeOn(), value);
}

int UICCrop::setDVEMaskBottom(float value) {
    return setDVEMaskEdge(Bottom, Top, isVFlipModeOn(), value);
}

int UICCrop::setDVEMaskLeft(float value) {
    return setDVEMaskEdge(Left, Right, isHFlipModeOn(), value);
}

int UICCrop::setDVEMaskRight(float value) {
    return setDVEMaskEdge(Right, Left, isHFlipModeOn(), value);
}

// Without a mask there is nothing to undo, and returning early leaves the windows exactly as they
// are.
int UICCrop::resetDVEMask() {
    if (!isDVEMasked())
        return 0;
    m_fTop = m_fBottom = m_fLeft = m_fRight = 0;
    processDVEMaskParams();
    return 0;
}

bool UICCrop::isDVEMasked() const {
    return m_fTop != 0 || m_fBottom != 0 || m_fLeft != 0 || m_fRight != 0;
}

// The windows come first because calcDVEMaskWin() also rounds the percentages; the limit is then
// taken from the rounded value and the crop ratio from the new output window.
void UICCrop::processDVEMaskParam(CropDirectionType dir) {
    calcDVEMaskWin(true);
    updateDVEMaskLimit(dir);
    updateCropAR();
}

void UICCrop::processDVEMaskParams() {
    calcDVEMaskWin(true);
    updateAllDVEMaskLimits();
    updateCropAR();
}

// Two opposite edges may together hide at most the whole picture: a left mask of 30 leaves a
// maximum of 70 for the right.
void UICCrop::updateDVEMaskLimit(CropDirectionType dir) {
    switch (dir) {
    case Left:
        m_fRightMax = 100 - m_fLeft;
        break;
    case Right:
        m_fLeftMax = 100 - m_fRight;
        break;
    case Top:
        m_fBottomMax = 100 - m_fTop;
        break;
    case Bottom:
        m_fTopMax = 100 - m_fBottom;
        break;
    }
}

void UICCrop::updateAllDVEMaskLimits() {
    for (CropDirectionType dir : {Left, Right, Top, Bottom})
        updateDVEMaskLimit(dir);
}

void UICCrop::calcDVEMaskWin(bool full) {
    std::printf(">>> calcDVEMaskWin %4.2f %4.2f %4.2f %4.2f", static_cast<double>(m_fTop),
                static_cast<double>(m_fBottom), static_cast<double>(m_fLeft), static_cast<double>(m_fRight));
    // An unmasked window larger than the input is cut to the full size and moved to the origin
    // before the mask is applied; negative positions are raised to zero after that.
    if (m_unmaskedIwin.hsize > m_uInWidth) {
        m_unmaskedIwin.hsize = m_uInWidth;
        m_unmaskedIwin.hpos = 0;
    }
    if (m_unmaskedIwin.vsize > m_uInHeight) {
        m_unmaskedIwin.vsize = m_uInHeight;
        m_unmaskedIwin.vpos = 0;
    }
    m_unmaskedIwin.hpos = std::max(0, m_unmaskedIwin.hpos);
    m_unmaskedIwin.vpos = std::max(0, m_unmaskedIwin.vpos);
    CalcWinFromDVEMaskParams(&m_unmaskedIwin, &m_iwin, m_fTop, m_fBottom, m_fLeft, m_fRight);
    // The uncropped window stays fixed here and the output window follows the masked input, so
    // hiding an edge neither moves nor rescales the rest of the picture.
    CalcWinPropCheckFlip(&m_fullInput, &m_uncroppedOwin, &m_iwin, &m_owin);
    // The short form serves joystick moves. It skips the rounding, so small steps add up instead
    // of being lost, and leaves the unmasked output window and the ratio unchanged.
    if (!full) {
        updateWinSizePosLimit();
        return;
    }
    CalcUnmaskedOWinFromOWin(m_uOutWidth, m_uOutHeight, &m_owin, &m_unmaskedOwin);
    updateAllWinAR(false);
    updateWinSizePosLimit();
    // Comes last, so the windows above are built from the exact percentages.
    RoundAllDVEMaskParams();
}

// The percentages refer to the unmasked window, not the input. A window at 60 with width 600,
// masked 10 left and 15 right, becomes width 450 at position 60 + 60 = 120. Opposite edges that
// add up to 100 give a size of zero.
void UICCrop::CalcWinFromDVEMaskParams(const UicWin* u, UicWin* w, float top, float bottom, float left, float right) {
    const double width = static_cast<double>(u->hsize) * (100.0 - (static_cast<double>(right) + left)) / 100.0;
    const double height = static_cast<double>(u->vsize) * (100.0 - (static_cast<double>(bottom) + top)) / 100.0;
    const double hpos = u->hpos + static_cast<double>(u->hsize) * left / 100.0;
    const double vpos = u->vpos + static_cast<double>(u->vsize) * top / 100.0;
    *w = {RoundHalfAway(hpos), RoundHalfAway(vpos), static_cast<unsigned int>(RoundHalfAway(width)),
          static_cast<unsigned int>(RoundHalfAway(height))};
}

void UICCrop::CalcWinFromUnmaskedWin(const UicWin* unmasked, UicWin* out) const {
    if (isDVEMasked() && m_bScaled)
        CalcWinFromDVEMaskParams(unmasked, out, m_fTop, m_fBottom, m_fLeft, m_fRight);
    else
        *out = *unmasked;
}

// Undoes CalcWinFromDVEMaskParams(): width 450 at 120 with 10 left and 15 right gives 450 * 100 /
// 75 = 600 at 120 - 60 = 60. Without a mask, or for an unscaled window, the result is a plain
// copy.
void UICCrop::CalcUnmaskedWinFromWin(unsigned int dw, unsigned int dh, const UicWin* w, UicWin* u, float top,
                                     float bottom, float left, float right) const {
    const bool masked = top != 0 || bottom != 0 || left != 0 || right != 0;
    if (!masked || !m_bScaled) {
        *u = *w;
        return;
    }
    UicWin out;
    const double hSum = static_cast<double>(left) + right;
    const double vSum = static_cast<double>(top) + bottom;
    // When the two edges hide everything, the original size cannot be recovered by division, so
    // the full size dw or dh is used.
    out.hsize = hSum == 100.0 ? dw : static_cast<unsigned int>(RoundHalfAway(w->hsize * 100.0 / (100.0 - hSum)));
    out.vsize = vSum == 100.0 ? dh : static_cast<unsigned int>(RoundHalfAway(w->vsize * 100.0 / (100.0 - vSum)));
    out.hpos = w->hpos - RoundHalfAway(out.hsize * static_cast<double>(left) / 100.0);
    out.vpos = w->vpos - RoundHalfAway(out.vsize * static_cast<double>(top) / 100.0);
    *u = out;
}

void UICCrop::CalcUnmaskedWinFromWin(unsigned int dw, unsigned int dh, const UicWin* w, UicWin* u) const {
    CalcUnmaskedWinFromWin(dw, dh, w, u, m_fTop, m_fBottom, m_fLeft, m_fRight);
}

// The output shows the mirrored picture, so the percentages are exchanged under a flip before the
// output window is widened. The input side uses them as stored.
void UICCrop::CalcUnmaskedOWinFromOWin(unsigned int dw, unsigned int dh, const UicWin* o, UicWin* u) {
    float t = 0, b = 0, l = 0, r = 0;
    getDVEMaskParamAccountForFlip(&t, &b, &l, &r);
    CalcUnmaskedWinFromWin(dw, dh, o, u, t, b, l, r);
}

// Reads the percentages back from a pair of windows: unmasked 600 at 60 and masked 450 at 120 give
// left 10 and right 100 - (10 + 75) = 15. An empty unmasked window leaves the outputs untouched,
// so callers set them beforehand.
void UICCrop::CalcDVEMaskParamsFromWinPair(const UicWin* u, const UicWin* w, float* top, float* bottom, float* left,
                                           float* right) {
    if (u->hsize == 0 || u->vsize == 0)
        return;
    const float uh = static_cast<float>(u->hsize);
    const float uv = static_cast<float>(u->vsize);
    *top = static_cast<float>(w->vpos - u->vpos) / uv * 100.0f;
    *bottom = 100.0f - (*top + static_cast<float>(w->vsize) / uv * 100.0f);
    *left = static_cast<float>(w->hpos - u->hpos) / uh * 100.0f;
    *right = 100.0f - (*left + static_cast<float>(w->hsize) / uh * 100.0f);
}

void UICCrop::getDVEMaskParamAccountForFlip(float* top, float* bottom, float* left, float* right) {
    *top = getDVEMaskTop();
    *bottom = getDVEMaskBottom();
    *left = getDVEMaskLeft();
    *right = getDVEMaskRight();
}

// Takes values as the operator sees them and stores them for the source picture. The exchange is
// its own inverse, so reading, changing and storing works under a flip as long as the mode stays
// the same.
void UICCrop::setDVEMaskParamAccountForFlip(float top, float bottom, float left, float right) {
    const bool h = isHFlipModeOn();
    const bool v = isVFlipModeOn();
    m_fTop = v ? bottom : top;
    m_fBottom = v ? top : bottom;
    m_fLeft = h ? right : left;
    m_fRight = h ? left : right;
}

void UICCrop::RoundFloat2DigitPrecision(float* value) {
    *value = RoundFloat2DigitPrecision(*value);
}

float UICCrop::RoundFloat2DigitPrecision(float value) {
    return static_cast<float>(RoundHalfAway(static_cast<double>(value) * 100.0)) / 100.0f;
}

// Cuts off instead of rounding: 33.337 becomes 33.33, where the rounding version gives 33.34. The
// aspect-ratio mask uses it so that the added margins do not grow past the calculated ones.
float UICCrop::TrimFloat2DigitPrecision(float value) {
    return static_cast<float>(static_cast<int>(value * 100.0f)) / 100.0f;
}

void UICCrop::RoundAllDVEMaskParams() {
    for (float* value : {&m_fTop, &m_fBottom, &m_fLeft, &m_fRight})
        RoundFloat2DigitPrecision(value);
}

// Opens the unmasked input window to the full input and keeps the mask and output window. As the
// unmasked input is now the whole input, its counterpart on the output is also the uncropped
// window.
int UICCrop::resetDVE_IWin() {
    m_unmaskedIwin = {0, 0, m_uInWidth, m_uInHeight};
    CalcWinFromDVEMaskParams(&m_unmaskedIwin, &m_iwin, m_fTop, m_fBottom, m_fLeft, m_fRight);
    CalcUnmaskedOWinFromOWin(m_uOutWidth, m_uOutHeight, &m_owin, &m_unmaskedOwin);
    m_uncroppedOwin = m_unmaskedOwin;
    updateAllWinAR(false);
    updateWinSizePosLimit();
    return 0;
}

// Puts the unmasked output window back to the default and applies the mask again, exchanged for a
// flip because this is the output side.
int UICCrop::resetDVE_OWin() {
    m_unmaskedOwin = m_defaultOwin;
    float t = 0, b = 0, l = 0, r = 0;
    getDVEMaskParamAccountForFlip(&t, &b, &l, &r);
    CalcWinFromDVEMaskParams(&m_unmaskedOwin, &m_owin, t, b, l, r);
    // A mask alone already makes the input window count as cropped, so the mapping is the usual
    // path; the copy applies when the full input is shown.
    if (isIWinCropped(&m_iwin)) {
        UicWin uncropped;
        CalcWinPropCheckFlip(&m_iwin, &m_owin, &m_fullInput, &uncropped);
        setUncroppedOWin(&uncropped);
    } else {
        m_uncroppedOwin = m_unmaskedOwin;
    }
    updateAllWinAR(true);
    updateWinSizePosLimit();
    return 0;
}

// ---- flips

bool UICCrop::isHFlipModeChanged(eDVEFlipMode oldMode, eDVEFlipMode newMode) const {
    // Looks at one axis by itself: going from DVE_FLIP_H to DVE_FLIP_HV is a change of mode but
    // not of the horizontal flip.
    const auto hasH = [](eDVEFlipMode m) { return m == DVE_FLIP_H || m == DVE_FLIP_HV; };
    return m_bScaled && !m_bInputConnector && oldMode != newMode && hasH(oldMode) != hasH(newMode);
}

bool UICCrop::isVFlipModeChanged(eDVEFlipMode oldMode, eDVEFlipMode newMode) const {
    const auto hasV = [](eDVEFlipMode m) { return m == DVE_FLIP_V || m == DVE_FLIP_HV; };
    return m_bScaled && !m_bInputConnector && oldMode != newMode && hasV(oldMode) != hasV(newMode);
}

// Reflects the uncropped window about the output window's centre, so the visible part stays in
// place while the hidden parts change sides. With the output at 100 and width 200, an uncropped
// window at 50 with width 400 moves to 200 + 200 - 400 - 50 = -50: the 50 pixels hidden on the
// left become 150.
void UICCrop::AdjustFullInputOWinPosDueToFlip(bool h, bool v, const UicWin* o, UicWin* u) {
    if (h)
        u->hpos = static_cast<int>(o->hsize) + 2 * o->hpos - static_cast<int>(u->hsize) - u->hpos;
    if (v)
        u->vpos = static_cast<int>(o->vsize) + 2 * o->vpos - static_cast<int>(u->vsize) - u->vpos;
}

void UICCrop::FlipWinPos(unsigned int width, unsigned int height, bool h, bool v, int* hpos, int* vpos) {
    if (h)
        *hpos += static_cast<int>(width);
    if (v)
        *vpos += static_cast<int>(height);
}

void UICCrop::processDVEImageFlipMode(eDVEFlipMode mode) {
    if (mode == m_eFlipMode)
        return;
    // Both comparisons need the old mode, so they come before the assignment.
    const bool v = isVFlipModeChanged(m_eFlipMode, mode);
    const bool h = isHFlipModeChanged(m_eFlipMode, mode);
    AdjustFullInputOWinPosDueToFlip(h, v, &m_owin, &m_uncroppedOwin);
    m_eFlipMode = mode;
    // Follows the assignment because the exchange of mask edges depends on the new mode.
    CalcUnmaskedOWinFromOWin(m_uOutWidth, m_uOutHeight, &m_owin, &m_unmaskedOwin);
    updateWinSizePosLimit();
}

int UICCrop::setDVEImageFlipMode(eDVEFlipMode mode) {
    processDVEImageFlipMode(mode);
    return 0;
}

int UICCrop::getDVEImageFlipMode(eDVEFlipMode* mode) const {
    *mode = m_eFlipMode;
    return 0;
}

// ---- mask joystick and aspect-ratio mask

int UICCrop::processMaskJoystick(int dx, int dy, int dz) {
    const bool moved = dx != 0 || dy != 0;
    if (moved) {
        float t = 0, b = 0, l = 0, r = 0;
        getDVEMaskParamAccountForFlip(&t, &b, &l, &r);
        // Turns pixels into a percentage of the unmasked window: 6 pixels of 600 are 1 percent.
        // With an empty window the divisor of 100 makes the step count directly as a percentage.
        const float dh = static_cast<float>(dx) * 100.0f /
                         (m_unmaskedIwin.hsize != 0 ? static_cast<float>(m_unmaskedIwin.hsize) : 100.0f);
        // What one edge gains the other loses, so the visible size stays the same. The step is
        // limited to what each edge still has, which keeps both from going below zero.
        const float clampedH = uicClampInto(dh, -l, r);
        l += clampedH;
        r -= clampedH;
        const float dv = static_cast<float>(dy) * 100.0f /
                         (m_unmaskedIwin.vsize != 0 ? static_cast<float>(m_unmaskedIwin.vsize) : 100.0f);
        // A positive dy moves the opening up, so the top mask shrinks and the bottom one grows.
        const float clampedV = uicClampInto(dv, -b, t);
        t -= clampedV;
        b += clampedV;
        setDVEMaskParamAccountForFlip(t, b, l, r);
    }
    if (dz != 0) {
        // Zoom changes the output height by dz lines. The sum is formed in 64 bits, so a large
        // negative step cannot wrap around before the minimum is applied.
        const long long wanted = static_cast<long long>(m_owin.vsize) + dz;
        const long long v = std::max(wanted, static_cast<long long>(m_uOWinVSizeMin));
        CalcNewCenterBasedOWinFromNewVSize(static_cast<unsigned int>(std::max(0LL, v)), &m_owin);
        float t = 0, b = 0, l = 0, r = 0;
        // Here the output window leads: the mask is read back from it, and the input window
        // follows through the reverse mapping from the uncropped window to the full input.
        CalcDVEMaskParamsFromWinPair(&m_unmaskedOwin, &m_owin, &t, &b, &l, &r);
        setDVEMaskParamAccountForFlip(t, b, l, r);
        CalcWinPropCheckFlip(&m_uncroppedOwin, &m_fullInput, &m_owin, &m_iwin);
        updateWinSizePosLimit();
    } else if (moved) {
        calcDVEMaskWin(false);
    }
    updateAllDVEMaskLimits();
    return 0;
}

// Resizes *o around its own centre without leaving the unmasked window, keeping the stored ratio
// if there is one.
void UICCrop::CalcNewCenterBasedOWinFromNewVSize(unsigned int height, UicWin* o) {
    const UicWin& u = m_unmaskedOwin;
    int cx = 0, cy = 0, ux = 0, uy = 0;
    CalcTopLeftToCenter(o->hpos, o->vpos, o->hsize, o->vsize, m_uOutWidth, m_uOutHeight, &cx, &cy);
    CalcTopLeftToCenter(u.hpos, u.vpos, u.hsize, u.vsize, m_uOutWidth, m_uOutHeight, &ux, &uy);
    // The unmasked window's edges, centre-based, its size halved down on the low side and up on the high side.
    const int uLeft = ux - static_cast<int>(u.hsize / 2);
    const int uRight = ux + static_cast<int>(u.hsize * 0.5 + 0.5);
    const int uBottom = uy - static_cast<int>(u.vsize / 2);
    const int uTop = uy + static_cast<int>(u.vsize * 0.5 + 0.5);
    // The nearer edge decides, as the window grows equally on both sides. With edges at -300 and
    // 300 and the centre at 100, the width may reach 2 * 200 = 400.
    const unsigned int hMax = static_cast<unsigned int>(std::max(0, 2 * std::min(cx - uLeft, uRight - cx)));
    const unsigned int vMax = static_cast<unsigned int>(std::max(0, 2 * std::min(cy - uBottom, uTop - cy)));
    const unsigned int hMin = 0;
    unsigned int v = std::min(height, vMax);
    unsigned int h = o->hsize;
    const float r = m_fOWinAR;
    if (r > 0) {
        // The width follows the height until it meets its limit, and then the height follows the
        // width: at a ratio of 1.5, 300 lines ask for 450 pixels, and a limit of 400 reduces this
        // to 267 lines.
        h = static_cast<unsigned int>(RoundHalfAway(static_cast<double>(v) * r));
        if (h < hMin) {
            h = hMin;
            v = static_cast<unsigned int>(RoundHalfAway(h / static_cast<double>(r)));
        } else if (h > hMax) {
            h = hMax;
            v = static_cast<unsigned int>(RoundHalfAway(h / static_cast<double>(r)));
        }
    }
    o->hsize = h;
    o->vsize = v;
    CalcCenterToTopLeft(cx, cy, h, v, m_uOutWidth, m_uOutHeight, &o->hpos, &o->vpos);
}

// Reaches a requested ratio by hiding equal strips on two opposite edges instead of stretching the
// picture. An empty output window, or a ratio that already matches in thousandths, changes
// nothing.
int UICCrop::doAspectRatioBasedMask(unsigned int aspect) {
    const UicWin saved = m_owin;
    const unsigned int n = ConvertToNativeOWinAR(aspect);
    const float r = ConvertToFloatNativeOWinAR(aspect);
    if (saved.hsize == 0 || saved.vsize == 0 || r <= 0)
        return 0;
    const unsigned int c =
        static_cast<unsigned int>(static_cast<float>(saved.hsize) / static_cast<float>(saved.vsize) * 1000.0f + 0.5f);
    if (n == c)
        return 0;
    float marginH = 0;
    float marginV = 0;
    // A wider ratio loses lines and a narrower one loses columns. For 1600 by 1200, a ratio of
    // 1778 needs 900 lines, so 150 are hidden above and 150 below.
    if (n > c) {
        const int h1 = RoundHalfAway(static_cast<double>(saved.hsize) / r);
        m_owin.vsize = static_cast<unsigned int>(h1);
        m_owin.vpos = saved.vpos + static_cast<int>((static_cast<int>(saved.vsize) - h1) * 0.5f);
        marginV = (static_cast<float>(saved.vsize) - static_cast<float>(h1)) * 0.5f;
    } else {
        const int w1 = RoundHalfAway(static_cast<double>(saved.vsize) * r);
        m_owin.hsize = static_cast<unsigned int>(w1);
        m_owin.hpos = saved.hpos + static_cast<int>((static_cast<int>(saved.hsize) - w1) * 0.5f);
        marginH = (static_cast<float>(saved.hsize) - static_cast<float>(w1)) * 0.5f;
    }
    const bool haveUnmasked = m_unmaskedOwin.hsize != 0 && m_unmaskedOwin.vsize != 0;
    // Margins are converted to percentages of the unmasked window, since the mask is stored that
    // way: 150 lines of 1200 are 12.5 percent.
    const float dl = haveUnmasked ? TrimFloat2DigitPrecision(marginH * 100.0f / m_unmaskedOwin.hsize) : 0;
    const float dt = haveUnmasked ? TrimFloat2DigitPrecision(marginV * 100.0f / m_unmaskedOwin.vsize) : 0;
    // The strips are added to the existing mask only if each edge stays within its maximum and
    // opposite edges do not exceed 100 together. Otherwise the saved output window is put back and
    // the mask stays as it was.
    if (haveUnmasked && m_fLeft + dl <= m_fLeftMax && m_fRight + dl <= m_fRightMax && m_fTop + dt <= m_fTopMax &&
        m_fBottom + dt <= m_fBottomMax && m_fLeft + m_fRight + 2 * dl <= 100 && m_fTop + m_fBottom + 2 * dt <= 100) {
        m_fLeft += dl;
        m_fRight += dl;
        m_fTop += dt;
        m_fBottom += dt;
        // Works out m_owin again from the new percentages, so this result replaces the provisional
        // window set above.
        calcDVEMaskWin(true);
    } else {
        m_owin = saved;
    }
    updateAllDVEMaskLimits();
    return 0;
}

// Copies the three windows and the flip mode only. The mask percentages, unmasked windows, limits
// and ratios keep this object's own values, so a caller that relies on them has to bring them up
// to date.
void UICCrop::copyWindowsFrom(const UICCrop& other) {
    m_iwin = other.m_iwin;
    m_owin = other.m_owin;
    m_uncroppedOwin = other.m_uncroppedOwin;
    m_eFlipMode = other.m_eFlipMode;
}
