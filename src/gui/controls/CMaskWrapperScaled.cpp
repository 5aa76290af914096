/*
 * Initialises, compares and copies the windows of a scaled mask, with the geometry itself left to
 * m_crop. Either initDVE or setWin with one rectangle marks the wrapper initialised, and until
 * then both comparisons report no change.
 */
#include "gui/controls/CMaskWrapperScaled.h"

#include <cmath>

int CMaskWrapperScaled::initDVE(unsigned int inWidth, unsigned int inHeight, float inAspect, CRectangle* iwin,
                                CRectangle* owin, CRectangle* uncroppedOwin, float top, float bottom, float left,
                                float right, float pixelFactor) {
    // Set whatever the crop answers, so a failed initDVE still opens the guarded setters.
    m_bInitialised = true;
    return m_crop.initDVE(inWidth, inHeight, inAspect, iwin, owin, uncroppedOwin, top, bottom, left, right,
                          pixelFactor);
}

int CMaskWrapperScaled::setOutputActive(unsigned int width, unsigned int height, int defHPos, int defVPos,
                                        unsigned int defHSize, unsigned int defVSize, float pixelFactor) {
    return m_crop.setOutputActive(width, height, defHPos, defVPos, defHSize, defVSize, pixelFactor);
}

int CMaskWrapperScaled::setInputActive(unsigned int width, unsigned int height, float aspect, int defHPos, int defVPos,
                                       unsigned int defHSize, unsigned int defVSize, float pixelFactor) {
    return m_crop.setInputActive(width, height, aspect, defHPos, defVPos, defHSize, defVSize, pixelFactor);
}

bool CMaskWrapperScaled::hasDVEMaskChanged(float top, float bottom, float left, float right) {
    if (!m_bInitialised)
        return false;
    // Exact comparison on purpose: a value that is not a number never equals and so counts as changed.
    return !(m_crop.getDVEMaskTop() == top) || !(m_crop.getDVEMaskBottom() == bottom) ||
           !(m_crop.getDVEMaskLeft() == left) || !(m_crop.getDVEMaskRight() == right);
}

bool CMaskWrapperScaled::hasWindowChanged(CRectangle& owin, CRectangle& iwin, CRectangle& uncroppedOwin) const {
    if (!m_bInitialised)
        return false;
    // One rectangle is refilled for the output, input and uncropped output window in turn, and the
    // first difference ends the comparison.
    CRectangle current;
    m_crop.getOWin(&current);
    if (current != owin)
        return true;
    m_crop.getIWin(&current);
    if (current != iwin)
        return true;
    m_crop.getUncroppedOWin(&current);
    return current != uncroppedOwin;
}

void CMaskWrapperScaled::setWin(const CRectangle& window) {
    // Position and size are handed over as four plain values, without asking for the flag, since
    // this call may be the first data the wrapper gets.
    m_crop.setOWinDirect({window.hpos, window.vpos, window.hsize, window.vsize});
    m_bInitialised = true;
}

CRectangle CMaskWrapperScaled::win() const {
    CRectangle window;
    m_crop.getOWin(&window);
    return window;
}

// The initialised flag is set once and never cleared: a copy from a wrapper that was never initialised leaves it.
void CMaskWrapperScaled::copyFrom(const CMaskWrapperScaled& other) {
    m_crop.copyWindowsFrom(other.m_crop);
    m_bInitialised = m_bInitialised || other.m_bInitialised;
}

void CMaskWrapperScaled::copyAllFrom(const CMaskWrapperScaled& other) {
    m_iMaskType = other.m_iMaskType;
    // The crop is copied by value. The base was given the address of this object's own m_crop, and
    // that link is left alone, so the two wrappers share nothing afterwards.
    m_crop = other.m_crop;
    m_bInitialised = m_bInitialised || other.m_bInitialised;
}
