/*
 * Wraps a UICCrop for windows that are scaled from an input raster to an output raster. Callers
 * initialise it with initDVE or with the one-rectangle setWin, then read and change the windows
 * through calls that forward to the crop. m_bInitialised decides which calls get through: guarded
 * ones return kGeomRefused without touching the crop, the others forward at once. The comparison
 * and copy functions let a caller hold a second wrapper and bring it up to date.
 */
#pragma once

#include "gui/controls/CRectangle.h"
#include "gui/controls/MaskWrapper.h"
#include "gui/controls/UICCrop.h"

// The wrapper of a scaled window (an output channel, a universal input connector or, as CMaskWrapperDVE, a DVE key
// frame). It contains its crop; the window setters and most getters answer -9998 until initialised.
class CMaskWrapperScaled : public MaskWrapper {
public:
    // Hands the base the address of a member that is not constructed yet, so the base constructor
    // may store it but not use it.
    explicit CMaskWrapperScaled(int maskType) : MaskWrapper(maskType, &m_crop) {}

    // Calls made through this reference bypass the initialised check, and they do not set the flag
    // either.
    UICCrop& scaledCrop() { return m_crop; }
    const UICCrop& scaledCrop() const { return m_crop; }

    int initDVE(unsigned int inWidth, unsigned int inHeight, float inAspect, CRectangle* iwin, CRectangle* owin,
                CRectangle* uncroppedOwin, float top, float bottom, float left, float right, float pixelFactor);

    // Forwarded whether or not initialised.
    int setOutputActive(unsigned int width, unsigned int height, int defHPos, int defVPos, unsigned int defHSize,
                        unsigned int defVSize, float pixelFactor) override;
    // Not an override, unlike setOutputActive, so it can be called only through this type or one
    // derived from it.
    int setInputActive(unsigned int width, unsigned int height, float aspect, int defHPos, int defVPos,
                       unsigned int defHSize, unsigned int defVSize, float pixelFactor);
    // The mask values and their limits come back directly, with no status beside them. A caller
    // that needs to know whether they rest on real data must find out some other way.
    float getDVEMaskTop() { return m_crop.getDVEMaskTop(); }
    float getDVEMaskBottom() { return m_crop.getDVEMaskBottom(); }
    float getDVEMaskLeft() { return m_crop.getDVEMaskLeft(); }
    float getDVEMaskRight() { return m_crop.getDVEMaskRight(); }
    float getDVEMaskTopMin() { return m_crop.getDVEMaskTopMin(); }
    float getDVEMaskBottomMin() { return m_crop.getDVEMaskBottomMin(); }
    float getDVEMaskLeftMin() { return m_crop.getDVEMaskLeftMin(); }
    float getDVEMaskRightMin() { return m_crop.getDVEMaskRightMin(); }
    float getDVEMaskTopMax() { return m_crop.getDVEMaskTopMax(); }
    float getDVEMaskBottomMax() { return m_crop.getDVEMaskBottomMax(); }
    float getDVEMaskLeftMax() { return m_crop.getDVEMaskLeftMax(); }
    float getDVEMaskRightMax() { return m_crop.getDVEMaskRightMax(); }
    // The input window can be read at any time, while getOWin below is refused before
    // initialisation; the return value is the crop's status and the window goes out through the
    // pointer.
    int getIWin(CRectangle* rect) const { return m_crop.getIWin(rect); }
    int getIWinCenterBased(CRectangle* rect) { return m_crop.getIWinCenterBased(rect); }
    int getIWinAspectRatio(unsigned int* aspect) const { return m_crop.getIWinAspectRatio(aspect); }
    int getOWinAspectRatioCustomFlag(bool* custom) const { return m_crop.getOWinAspectRatioCustomFlag(custom); }
    int setOWinAspectRatioCustomFlag(bool custom) { return m_crop.setOWinAspectRatioCustomFlag(custom); }
    int setDVEImageFlipMode(eDVEFlipMode mode) { return m_crop.setDVEImageFlipMode(mode); }
    int getDVEImageFlipMode(eDVEFlipMode* mode) const { return m_crop.getDVEImageFlipMode(mode); }
    // The three resets are not guarded, so they reach the crop even before initialisation.
    int resetDVE_IWin() { return m_crop.resetDVE_IWin(); }
    int resetDVE_OWin() { return m_crop.resetDVE_OWin(); }
    int resetDVEMask() { return m_crop.resetDVEMask(); }

    // Refused with -9998 until initialised.
    int getOWin(CRectangle* rect) const { return m_bInitialised ? m_crop.getOWin(rect) : kGeomRefused; }
    // On refusal the rectangle is not written, so the caller must test the result before using it.
    // The same holds for the other guarded getters.
    int getUncroppedOWin(CRectangle* rect) const {
        return m_bInitialised ? m_crop.getUncroppedOWin(rect) : kGeomRefused;
    }
    int getOWinCenterBased(CRectangle* rect) const {
        return m_bInitialised ? m_crop.getOWinCenterBased(rect) : kGeomRefused;
    }
    int getOWinAspectRatio(unsigned int* aspect) const {
        return m_bInitialised ? m_crop.getOWinAspectRatio(aspect) : kGeomRefused;
    }
    // Changes an initialised wrapper and cannot initialise one; the overload that takes a single
    // rectangle does that. The windows, the mask and the aspect choice go to the crop in one call,
    // so they are judged there together.
    int setWin(CRectangle* iwin, CRectangle* owin, CRectangle* uncroppedOwin, float top, float bottom, float left,
               float right, bool updateAspect) {
        return m_bInitialised ? m_crop.setWin(iwin, owin, uncroppedOwin, top, bottom, left, right, updateAspect)
                              : kGeomRefused;
    }
    int fill(int mode) { return m_bInitialised ? m_crop.fill(mode) : kGeomRefused; }
    // A value that gets past the flag is not checked here; the crop's own status is returned
    // unchanged.
    int setDVEMaskTop(float v) { return m_bInitialised ? m_crop.setDVEMaskTop(v) : kGeomRefused; }
    int setDVEMaskBottom(float v) { return m_bInitialised ? m_crop.setDVEMaskBottom(v) : kGeomRefused; }
    int setDVEMaskLeft(float v) { return m_bInitialised ? m_crop.setDVEMaskLeft(v) : kGeomRefused; }
    int setDVEMaskRight(float v) { return m_bInitialised ? m_crop.setDVEMaskRight(v) : kGeomRefused; }
    // The centre-based setters pass their numbers on unconverted, so changing between centre and
    // corner coordinates is the crop's work. Callers must not mix these values with the
    // corner-based hpos and vpos of a CRectangle.
    int setIWinHPosCenterBased(int x) { return m_bInitialised ? m_crop.setIWinHPosCenterBased(x) : kGeomRefused; }
    int setIWinVPosCenterBased(int y) { return m_bInitialised ? m_crop.setIWinVPosCenterBased(y) : kGeomRefused; }
    int setIWinHSizeCenterBased(unsigned int h, bool keep) {
        return m_bInitialised ? m_crop.setIWinHSizeCenterBased(h, keep) : kGeomRefused;
    }
    int setIWinVSizeCenterBased(unsigned int v, bool keep) {
        return m_bInitialised ? m_crop.setIWinVSizeCenterBased(v, keep) : kGeomRefused;
    }
    int setIWinAspectRatioCenterBased(unsigned int a) {
        return m_bInitialised ? m_crop.setIWinAspectRatioCenterBased(a) : kGeomRefused;
    }
    int setOWinHPosCenterBased(int x) { return m_bInitialised ? m_crop.setOWinHPosCenterBased(x) : kGeomRefused; }
    int setOWinVPosCenterBased(int y) { return m_bInitialised ? m_crop.setOWinVPosCenterBased(y) : kGeomRefused; }
    int setOWinHSizeCenterBased(unsigned int h, bool keep) {
        return m_bInitialised ? m_crop.setOWinHSizeCenterBased(h, keep) : kGeomRefused;
    }
    int setOWinVSizeCenterBased(unsigned int v, bool keep) {
        return m_bInitialised ? m_crop.setOWinVSizeCenterBased(v, keep) : kGeomRefused;
    }
    int setOWinAspectRatioCenterBased(unsigned int a) {
        return m_bInitialised ? m_crop.setOWinAspectRatioCenterBased(a) : kGeomRefused;
    }
    // All four results are left as they were on refusal, so variables that were not set beforehand
    // hold no usable limits.
    int getIWinPosLimitCenterBased(int* a, int* b, int* c, int* d) {
        return m_bInitialised ? m_crop.getIWinPosLimitCenterBased(a, b, c, d) : kGeomRefused;
    }
    // The size limits are unsigned, unlike the position limits, because a position measured from
    // the centre can be negative.
    int getIWinSizeLimitCenterBased(unsigned int* a, unsigned int* b, unsigned int* c, unsigned int* d) {
        return m_bInitialised ? m_crop.getIWinSizeLimitCenterBased(a, b, c, d) : kGeomRefused;
    }
    int getOWinPosLimitCenterBased(int* a, int* b, int* c, int* d) {
        return m_bInitialised ? m_crop.getOWinPosLimitCenterBased(a, b, c, d) : kGeomRefused;
    }
    int getOWinSizeLimitCenterBased(unsigned int* a, unsigned int* b, unsigned int* c, unsigned int* d) {
        return m_bInitialised ? m_crop.getOWinSizeLimitCenterBased(a, b, c, d) : kGeomRefused;
    }
    // False can mean two things: the wrapper is not initialised, or the crop rejects the windows.
    bool isValidWin(CRectangle* iwin, CRectangle* owin, CRectangle* uncroppedOwin) const {
        return m_bInitialised && m_crop.isValidWin(iwin, owin, uncroppedOwin);
    }

    float getRawDVEMaskTop() const { return m_crop.rawTop(); }
    float getRawDVEMaskBottom() const { return m_crop.rawBottom(); }
    float getRawDVEMaskLeft() const { return m_crop.rawLeft(); }
    float getRawDVEMaskRight() const { return m_crop.rawRight(); }
    // An uninitialised wrapper answers false here and in hasWindowChanged, so false does not prove
    // that the values are equal.
    bool hasDVEMaskChanged(float top, float bottom, float left, float right);
    bool hasWindowChanged(CRectangle& owin, CRectangle& iwin, CRectangle& uncroppedOwin) const;

    // The output window as a window message carried it, stored as it is; it counts as the initialising data.
    void setWin(const CRectangle& window);
    // Returns a copy, so changing it does not move the window. It is not guarded and gives no
    // status.
    CRectangle win() const;
    // Takes the other wrapper's windows and flip mode (the applied copy of a received window); becomes initialised
    // when the other is, and stays so when it already was.
    void copyFrom(const CMaskWrapperScaled& other);
    // Becomes a copy of the other wrapper: mask type and the whole crop state, into its own crop; the initialised
    // flag as for copyFrom.
    void copyAllFrom(const CMaskWrapperScaled& other);

protected:
    // Open to derived classes: CMaskWrapperUIC calls the crop directly in initNewUIC and therefore
    // has to set the initialised flag itself.
    UICCrop m_crop;
};
