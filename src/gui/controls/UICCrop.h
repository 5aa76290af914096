/*
 * Holds the state that maps part of an input picture onto an output picture: the windows on both
 * sides, the crop cuts, the edge mask, the flip mode, the aspect ratios and the permitted ranges.
 * Raster sizes come in through the init and active-area calls, and the window, fill, ratio and
 * mask setters then work on that one shared set of members. The windows describe the same mapping
 * from different sides, so a change to one has to be carried into its uncropped and unmasked
 * partners and into the limits. The overrides let CropBase drive the same recalculation through
 * its virtual calls.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "gui/controls/CropBase.h"

// The scaled window of a universal input connector, an output channel or a DVE key frame. It relates the input
// window (IWIN, in the input raster), the output window (OWIN, in the output raster), the uncropped OWIN (where the
// whole input would land at the same scale) and, for the DVE mask, the windows before the mask cut its edges.
class UICCrop : public CropBase {
public:
    // The first three values double as indexes into m_fillWin. FillBack lies past its last slot,
    // so it is a request only and has no stored window.
    enum FillScreenEnum { FillH = 0, FillV = 1, FillHV = 2, FillBack = 3 };

    // Leaves the input raster at 0 by 0 and the limits at 0, so scaling or clamping has no
    // meaningful basis until the raster sizes and windows have been supplied.
    UICCrop() = default;

    // Life cycle.
    int initDVE(unsigned int inWidth, unsigned int inHeight, float inAspect, CRectangle* iwin, CRectangle* owin,
                CRectangle* uncroppedOwin, float top, float bottom, float left, float right, float pixelFactor);
    // Has exactly the same parameter list as initDVE, so the compiler cannot catch a call to the
    // wrong one. The four edge floats run top, bottom, left, right, and a swapped pair also
    // compiles silently.
    int initNewUIC(unsigned int inWidth, unsigned int inHeight, float inAspect, CRectangle* iwin, CRectangle* owin,
                   CRectangle* uncroppedOwin, float top, float bottom, float left, float right, float pixelFactor);
    // Positions are signed and sizes unsigned. Cast before comparing them: with 32-bit integers,
    // -100 < 1920u is false, because -100 converts to 4294967196.
    int setOutputActive(unsigned int outWidth, unsigned int outHeight, int defHPos, int defVPos, unsigned int defHSize,
                        unsigned int defVSize, float pixelFactor);
    int setInputActive(unsigned int inWidth, unsigned int inHeight, float inAspect, int defHPos, int defVPos,
                       unsigned int defHSize, unsigned int defVSize, float pixelFactor);
    int setDefaultOWin(int hpos, int vpos, unsigned int hsize, unsigned int vsize);
    int resetAll() override;

    // Windows.
    int setWin(CRectangle* iwin, CRectangle* owin, CRectangle* uncroppedOwin, bool updateAspect);
    // Brings mask values along with the windows, whereas the four-argument overloads receive none
    // and leave the mask to the object's own state.
    int setWin(CRectangle* iwin, CRectangle* owin, CRectangle* uncroppedOwin, float top, float bottom, float left,
               float right, bool updateAspect);
    // Chosen over the first overload purely by pointer type, so pass typed pointers rather than
    // bare nullptr for the windows.
    int setWin(const sWinRectProp* iwin, const sWinRectProp* owin, const sWinRectProp* uncroppedOwin,
               bool updateAspect);
    int getIWin(CRectangle* rect) const;
    int getOWin(CRectangle* rect) const;
    int getUncroppedOWin(CRectangle* rect) const;
    int getIWinCenterBased(CRectangle* rect);
    int getOWinCenterBased(CRectangle* rect) const;
    // Despite the prefix, this and the next two fill the caller's rectangle and leave the object
    // unchanged. They drop the status code, so call the matching getter directly when the result
    // matters.
    void setIWinRect(CRectangle* rect) const { getIWin(rect); }
    void setOWinRect(CRectangle* rect) const { getOWin(rect); }
    void setUncroppedOWinRect(CRectangle* rect) const { getUncroppedOWin(rect); }
    void setUncroppedOWin(const sWinRectProp* window);
    bool isIWinCropped(const sWinRectProp* window) const;
    bool isValidWin(const CRectangle* iwin, const CRectangle* owin, const CRectangle* uncroppedOwin) const;

    // Limits.
    void updateWinSizePosLimit();
    void updateIWinSizePosLimit();
    void updateOWinSizePosLimit();
    int getIWinSizeLimitCenterBased(unsigned int* hMin, unsigned int* hMax, unsigned int* vMin, unsigned int* vMax);
    int getOWinSizeLimitCenterBased(unsigned int* hMin, unsigned int* hMax, unsigned int* vMin, unsigned int* vMax);
    int getIWinPosLimitCenterBased(int* hMin, int* hMax, int* vMin, int* vMax);
    int getOWinPosLimitCenterBased(int* hMin, int* hMax, int* vMin, int* vMax);
    // Takes the IWIN size as arguments and is const, so a candidate size can be tried out before
    // anything is stored.
    void getLimitsForOWIN(unsigned int iwinWidth, unsigned int iwinHeight, unsigned int* hMin, unsigned int* hMax,
                          unsigned int* vMin, unsigned int* vMax) const;
    // Works in place on the caller's four values and, being const, does not touch m_owin. The
    // caller must store the adjusted values itself for them to take effect.
    void limitOWinIfNecessary(int& hpos, int& vpos, unsigned int& hsize, unsigned int& vsize) const;

    // IWIN, centre-based.
    int setIWinHPosCenterBased(int x);
    int setIWinVPosCenterBased(int y);
    int setIWinHSizeCenterBased(unsigned int h, bool keepAspect);
    int setIWinVSizeCenterBased(unsigned int v, bool keepAspect);
    int setIWinAspectRatioCenterBased(unsigned int aspect);

    // OWIN, centre-based; fills; aspect ratios.
    int setOWinHPosCenterBased(int x);
    int setOWinVPosCenterBased(int y);
    int setOWinHSizeCenterBased(unsigned int h, bool keepAspect);
    int setOWinVSizeCenterBased(unsigned int v, bool keepAspect);
    int setOWinAspectRatioCenterBased(unsigned int aspect);
    int fill(int mode);
    // Hands its result back through window, while fill has no such argument and acts on the
    // object. It is not const, so do not treat it as a pure query.
    int calcFillOWin(int mode, float aspect, sWinRectProp* window);
    void AdjustWin_Fill_H(sWinRectProp* window, float aspect) const;
    void AdjustWin_Fill_V(sWinRectProp* window, float aspect) const;
    // Unlike the H and V variants it receives no aspect, so the caller has no ratio to keep in
    // step here. All three are const and deliver their result through window alone.
    void AdjustWin_Fill_HV(sWinRectProp* window) const;
    void updateFillUncroppedOWin(float aspect);
    void initFillUncroppedOWinAndCropAR();
    void updateCropAR() override;
    void updateCropAR(const sWinRectProp* window);
    void resetFill();
    void resetFill(sWinRectProp* uncropped, sWinRectProp* owin);
    void resetWinProp(sWinRectProp* window) const;
    void resetUncroppedOWin();
    void updateAllWinAR(bool resetCustom);
    int getIWinAspectRatio(unsigned int* aspect) const;
    int getOWinAspectRatio(unsigned int* aspect) const;
    int getOWinAspectRatioCustomFlag(bool* custom) const;
    int setOWinAspectRatioCustomFlag(bool custom);
    unsigned int ConvertToNativeOWinAR(unsigned int aspect) const;
    unsigned int ConvertToAdjustedOWinAR(unsigned int aspect) const;
    float ConvertToFloatNativeOWinAR(unsigned int aspect) const;
    unsigned int ConvertToAdjustedOWinARFromFloat(float ratio) const;
    float cropAspectRatio() const { return m_fCropAR; }
    // mode is used as an unchecked index into three slots, so it must be 0 to 2; FillHV, for
    // example, reads m_fillWin[2]. The window is returned by value, so the copy stays as it was
    // when the stored one changes later.
    sWinRectProp fillWindow(int mode) const { return m_fillWin[mode]; }

    // DVE mask and flips; the accessors are oriented like the output picture.
    float getDVEMaskTop();
    float getDVEMaskBottom();
    float getDVEMaskLeft();
    float getDVEMaskRight();
    float getDVEMaskTopMin();
    float getDVEMaskBottomMin();
    float getDVEMaskLeftMin();
    float getDVEMaskRightMin();
    float getDVEMaskTopMax();
    float getDVEMaskBottomMax();
    float getDVEMaskLeftMax();
    float getDVEMaskRightMax();
    // Returns the stored value without any flip adjustment. With a flip on, it can therefore
    // belong to the opposite picture edge from the oriented accessor of the same name, so never
    // mix the two sets in one calculation.
    float rawTop() const { return m_fTop; }
    float rawBottom() const { return m_fBottom; }
    float rawLeft() const { return m_fLeft; }
    float rawRight() const { return m_fRight; }
    int setDVEMaskTop(float value);
    int setDVEMaskBottom(float value);
    int setDVEMaskLeft(float value);
    int setDVEMaskRight(float value);
    int resetDVEMask();
    bool isDVEMasked() const;
    void processDVEMaskParam(CropDirectionType dir);
    void processDVEMaskParams();
    void updateDVEMaskLimit(CropDirectionType dir);
    void updateAllDVEMaskLimits();
    void calcDVEMaskWin(bool full);
    // Diagnostic hooks, silent in this build.
    void printInOutActives() const {}
    void printAllWin() const {}
    void printIWINLimit() const {}
    void printDVEMaskParamsAndLimits() const {}
    // Static, so it knows nothing of the flip mode or the stored mask. The caller must pass edge
    // values already in the orientation of the windows.
    static void CalcWinFromDVEMaskParams(const sWinRectProp* unmasked, sWinRectProp* out, float top, float bottom,
                                         float left, float right);
    void CalcWinFromUnmaskedWin(const sWinRectProp* unmasked, sWinRectProp* out) const;
    void CalcUnmaskedWinFromWin(unsigned int width, unsigned int height, const sWinRectProp* masked, sWinRectProp* out,
                                float top, float bottom, float left, float right) const;
    // Has no mask arguments, so the edge values can only come from the object. Use the longer
    // overload when the mask to undo is not the stored one.
    void CalcUnmaskedWinFromWin(unsigned int width, unsigned int height, const sWinRectProp* masked,
                                sWinRectProp* out) const;
    void CalcUnmaskedOWinFromOWin(unsigned int width, unsigned int height, const sWinRectProp* owin, sWinRectProp* out);
    // Runs the opposite way to CalcWinFromDVEMaskParams: it takes the window pair and yields the
    // four edge values.
    static void CalcDVEMaskParamsFromWinPair(const sWinRectProp* unmasked, const sWinRectProp* masked, float* top,
                                             float* bottom, float* left, float* right);
    void getDVEMaskParamAccountForFlip(float* top, float* bottom, float* left, float* right);
    void setDVEMaskParamAccountForFlip(float top, float bottom, float left, float right);
    // Changes the float behind the pointer, while the overload taking a plain float leaves its
    // argument alone and returns the result, which is lost if ignored.
    static void RoundFloat2DigitPrecision(float* value);
    static float RoundFloat2DigitPrecision(float value);
    static float TrimFloat2DigitPrecision(float value);
    void RoundAllDVEMaskParams();
    int resetDVE_IWin();
    int resetDVE_OWin();
    int setDVEImageFlipMode(eDVEFlipMode mode);
    int getDVEImageFlipMode(eDVEFlipMode* mode) const;
    void processDVEImageFlipMode(eDVEFlipMode mode);
    // Both modes are passed in, so the question can be asked before or after m_eFlipMode is
    // overwritten, provided the caller has kept the old mode.
    bool isHFlipModeChanged(eDVEFlipMode oldMode, eDVEFlipMode newMode) const;
    bool isVFlipModeChanged(eDVEFlipMode oldMode, eDVEFlipMode newMode) const;
    static void AdjustFullInputOWinPosDueToFlip(bool h, bool v, const sWinRectProp* owin, sWinRectProp* uncropped);
    // Receives only positions to change, so mirroring moves a window but never alters its size.
    static void FlipWinPos(unsigned int width, unsigned int height, bool h, bool v, int* hpos, int* vpos);
    int processMaskJoystick(int dx, int dy, int dz) override;
    void CalcNewCenterBasedOWinFromNewVSize(unsigned int height, sWinRectProp* owin);
    int doAspectRatioBasedMask(unsigned int aspect) override;

    // Mapping and the crop values of the IWIN inside the full input.
    static void CalcWinProp(const sWinRectProp* a, const sWinRectProp* b, const sWinRectProp* c, sWinRectProp* d);
    // A member rather than static like CalcWinProp, because it needs the object to learn the flip
    // state.
    void CalcWinPropCheckFlip(const sWinRectProp* a, const sWinRectProp* b, const sWinRectProp* c, sWinRectProp* d);
    void CalcWinFromCropParams(const sWinRectProp* full, sWinRectProp* out) const;
    void calcWin() override;
    void updateLimit(CropDirectionType dir) override;
    void updateCropParamsAndLimits() override;
    void syncUncroppedOWinHVPos(bool force);
    void ClampIWINPos(sWinRectProp* window) const;
    void AdjustIWinEdgesBasedOnLimitFromUnmaskedWin(unsigned int& h, unsigned int& v, bool keepAspect) const;
    // Not const, so const methods of this class cannot call it on themselves and have to look at
    // m_eFlipMode instead.
    bool isHFlipModeOn() override;
    bool isVFlipModeOn() override;

    // Read-only views for the wrappers and for tests.
    const sWinRectProp& iwin() const { return m_iwin; }
    const sWinRectProp& owin() const { return m_owin; }
    const sWinRectProp& uncroppedOwin() const { return m_uncroppedOwin; }
    const sWinRectProp& unmaskedIwin() const { return m_unmaskedIwin; }
    const sWinRectProp& unmaskedOwin() const { return m_unmaskedOwin; }
    unsigned int left() const { return m_uLeft; }
    unsigned int right() const { return m_uRight; }
    unsigned int top() const { return m_uTop; }
    unsigned int bottom() const { return m_uBottom; }
    unsigned int leftMax() const { return m_uLeftMax; }
    unsigned int rightMax() const { return m_uRightMax; }
    unsigned int topMax() const { return m_uTopMax; }
    unsigned int bottomMax() const { return m_uBottomMax; }
    // Sets a cut directly and recomputes the windows from the cuts (the crop-value path of an unscaled window).
    void setCropValues(unsigned int top, unsigned int bottom, unsigned int left, unsigned int right);
    // Stores all four windows as they arrived, without any derivation (an applied copy of a received set).
    void copyWindowsFrom(const UICCrop& other);
    // Replaces m_owin alone. The uncropped and unmasked windows, the ratios and the limits keep
    // their previous values, so the caller is responsible for bringing them back into agreement.
    void setOWinDirect(const sWinRectProp& window) { m_owin = window; }

private:
    int setDVEMaskEdge(CropDirectionType edge, CropDirectionType mirrored, bool flip, float value);
    void CalcMaskedWinLimitsBasedOnUnmaskedWin(unsigned int inWidth, unsigned int inHeight,
                                               const sWinRectProp* unmasked, const sWinRectProp* masked);
    // The two edges come in by reference, so writes land directly in the caller's fields. The two
    // maxima are copies: they must be current before the call, and a change to an edge does not
    // refresh them.
    int setMaskEdge(bool flipped, float& mine, float& mirrored, float value, CropDirectionType mineDir,
                    CropDirectionType mirroredDir, float mineMax, float mirroredMax);
    void centreOf(const sWinRectProp& w, unsigned int areaW, unsigned int areaH, int* cx, int* cy) const;

    // Minimum and maximum both start at 0, so clamping against them before a limit update would
    // force any value to 0.
    float m_fTop = 0, m_fTopMin = 0, m_fTopMax = 0;
    float m_fBottom = 0, m_fBottomMin = 0, m_fBottomMax = 0;
    float m_fLeft = 0, m_fLeftMin = 0, m_fLeftMax = 0;
    float m_fRight = 0, m_fRightMin = 0, m_fRightMax = 0;
    float m_fCropAR = 1.0f;
    eDVEFlipMode m_eFlipMode = DVE_FLIP_OFF;
    bool m_bScaled = false;
    bool m_bInputConnector = false;
    // The windows have no initialiser here, so their starting content is whatever sWinRectProp
    // gives itself.
    sWinRectProp m_owin;
    sWinRectProp m_uncroppedOwin;
    sWinRectProp m_iwin;
    sWinRectProp m_fullInput;
    sWinRectProp m_fillWin[3];
    sWinRectProp m_unmaskedOwin;
    sWinRectProp m_unmaskedIwin;
    sWinRectProp m_defaultOwin;
    unsigned int m_uInWidth = 0;
    unsigned int m_uInHeight = 0;
    float m_fInAspect = 1.0f;
    float m_fOWinAR = 1.0f;
    float m_fPixelFactor = 1.0f;
    // The integer ratios start at 1000 while the float ones start at 1.0f, so convert before
    // comparing or assigning between the two forms.
    unsigned int m_uOWinAR = 1000;
    unsigned int m_uIWinAR = 1000;
    bool m_bFillApplied = false;
    bool m_bFillInitialised = false;
    int m_iIWinHPosMin = 0, m_iIWinHPosMax = 0, m_iIWinVPosMin = 0, m_iIWinVPosMax = 0;
    unsigned int m_uIWinHSizeMin = 0, m_uIWinHSizeMax = 0, m_uIWinVSizeMin = 0, m_uIWinVSizeMax = 0;
    int m_iOWinHPosMin = 0, m_iOWinHPosMax = 0, m_iOWinVPosMin = 0, m_iOWinVPosMax = 0;
    unsigned int m_uOWinHSizeMin = 0, m_uOWinHSizeMax = 0, m_uOWinVSizeMin = 0, m_uOWinVSizeMax = 0;
    bool m_bOWinARCustom = false;
};
