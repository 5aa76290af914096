/*
 * Keeps a crop window and its four edge cuts in step within one raster of m_uOutWidth by
 * m_uOutHeight. A window set from outside is fitted to the raster and the cuts are derived from it
 * in updateCropParamsAndLimits; calcWin goes the other way and rebuilds the window from the cuts.
 * Each cut also bounds the opposite one through updateLimit. The raster size has to be set before
 * setWin, which caps the window against it.
 */
#include "gui/controls/NICCrop.h"

#include "foundation/Debug.h"

int NICCrop::init(unsigned int width, unsigned int height, CRectangle* window) {
    m_uOutWidth = width;
    m_uOutHeight = height;
    if (window)
        setWinProp(window, &m_window);
    updateCropParamsAndLimits();
    m_bInitialised = true;
    return 0;
}

int NICCrop::setOutputActive(unsigned int width, unsigned int height) {
    m_uOutWidth = width;
    m_uOutHeight = height;
    bool cut = false;
    if (m_window.hsize > width) {
        m_window.hsize = width;
        cut = true;
    }
    if (m_window.vsize > height) {
        m_window.vsize = height;
        cut = true;
    }
    if (cut)
        updateCropParamsAndLimits();
    return 0;
}

// A null window is ignored and still answers 0. An oversized window is reported and capped, not
// refused, so the caller reads the result back with getWin.
int NICCrop::setWin(CRectangle* window) {
    if (!window)
        return 0;
    setWinProp(window, &m_window);
    // The size is capped before the position is fitted, because the fit only moves a window and
    // never shrinks it.
    if (m_window.hsize > m_uOutWidth) {
        ErrorPrintf("NIC Rect HSize out of range (%d)! Set to Out HActv (%d)\r\n", static_cast<int>(m_window.hsize),
                    static_cast<int>(m_uOutWidth));
        m_window.hsize = m_uOutWidth;
    }
    if (m_window.vsize > m_uOutHeight) {
        ErrorPrintf("NIC Rect VSize out of range (%d)! Set to Out VActv (%d)\r\n", static_cast<int>(m_window.vsize),
                    static_cast<int>(m_uOutHeight));
        m_window.vsize = m_uOutHeight;
    }
    updateCropParamsAndLimits();
    return 0;
}

int NICCrop::getWin(CRectangle* window) const {
    if (window)
        setRect(&m_window, window);
    return 0;
}

bool NICCrop::isValidWin(const CRectangle* window) const {
    // The sums wrap as unsigned values, so a window a little left of the raster still counts as inside.
    return window->hsize <= m_uOutWidth && window->vsize <= m_uOutHeight &&
           static_cast<unsigned int>(window->hpos) + window->hsize <= m_uOutWidth &&
           static_cast<unsigned int>(window->vpos) + window->vsize <= m_uOutHeight;
}

int NICCrop::setEdge(unsigned int& edge, unsigned int minimum, unsigned int maximum, unsigned int value,
                     CropDirectionType dir) {
    // A value out of range is refused, not clamped, and leaves the cut as it was. The maximum
    // already allows for the opposite cut.
    if (value < minimum || value > maximum)
        return kGeomOutOfRange;
    edge = value;
    processCropParam(dir);
    return 0;
}

int NICCrop::resetAll() {
    m_window = {0, 0, m_uOutWidth, m_uOutHeight};
    return clearMask();
}

void NICCrop::calcWin() {
    m_window.hpos = static_cast<int>(m_uLeft);
    m_window.vpos = static_cast<int>(m_uTop);
    // In a raster 1920 wide, cuts of 100 left and 20 right give hpos 100 and hsize 1800. The
    // subtraction is unsigned, so it relies on opposite cuts never adding up to more than the
    // raster.
    m_window.hsize = m_uOutWidth - m_uRight - m_uLeft;
    m_window.vsize = m_uOutHeight - m_uBottom - m_uTop;
}

// Takes the edge that changed and renews the maximum of the opposite one: with 200 cut at the left
// of 1920, the right may cut at most 1720, which leaves a window of zero width.
void NICCrop::updateLimit(CropDirectionType dir) {
    switch (dir) {
    case Left:
        m_uRightMax = m_uOutWidth - m_uLeft;
        break;
    case Right:
        m_uLeftMax = m_uOutWidth - m_uRight;
        break;
    case Top:
        m_uBottomMax = m_uOutHeight - m_uTop;
        break;
    case Bottom:
        m_uTopMax = m_uOutHeight - m_uBottom;
        break;
    }
}

namespace {
// Places one axis of the window inside [0, active]: a negative position is clamped at 0 (a cut cannot be negative,
// and an unsigned cut would wrap), one past the far edge is moved back keeping the size. Answers the near cut and
// the far cut.
void fitNicAxis(int& pos, unsigned int size, unsigned int active, unsigned int& nearCut, unsigned int& farCut) {
    if (pos < 0)
        pos = 0;
    // The sum is taken in 64 bits so that it cannot wrap. With active 1920, size 800 and pos 1500
    // it is 2300, so pos becomes 1120, the near cut 1120 and the far cut 0.
    if (static_cast<long long>(pos) + size > static_cast<long long>(active))
        pos = static_cast<int>(active) - static_cast<int>(size);
    nearCut = static_cast<unsigned int>(pos);
    farCut = active - (static_cast<unsigned int>(pos) + size);
}
} // namespace

void NICCrop::updateCropParamsAndLimits() {
    // The position is passed by reference, so a corrected one is stored in m_window as well. The
    // cuts are written before the limits, which are computed from them.
    fitNicAxis(m_window.hpos, m_window.hsize, m_uOutWidth, m_uLeft, m_uRight);
    fitNicAxis(m_window.vpos, m_window.vsize, m_uOutHeight, m_uTop, m_uBottom);
    updateAllLimits();
}
