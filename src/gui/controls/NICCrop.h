/*
 * Declares the crop state of one connector as a window plus four edge cuts measured inward from
 * the raster's sides. Callers set the raster with init, then change either the whole window or a
 * single edge; both routes answer 0 when accepted, and an edge outside its limits answers
 * kGeomOutOfRange. The cuts and their limits are not declared here but come from CropBase, while
 * the window is held here.
 */
#pragma once

#include "gui/controls/CropBase.h"

// The crop of a native input connector: window and edge cuts live in one raster (the connector's active picture)
// and are kept consistent with each other. No scaling, mask or flips.
class NICCrop : public CropBase {
public:
    NICCrop() = default;

    int init(unsigned int width, unsigned int height, CRectangle* window);
    int setOutputActive(unsigned int width, unsigned int height);
    int setWin(CRectangle* window);
    int getWin(CRectangle* window) const;
    // Only tests a window against the raster; it neither corrects nor stores it, unlike setWin.
    bool isValidWin(const CRectangle* window) const;

    // The limits are read at the moment of the call, so the order matters when two opposite edges
    // change: a cut that is too large now may be accepted once the other has been reduced.
    int setLeft(unsigned int value) { return setEdge(m_uLeft, m_uLeftMin, m_uLeftMax, value, Left); }
    int setRight(unsigned int value) { return setEdge(m_uRight, m_uRightMin, m_uRightMax, value, Right); }
    int setTop(unsigned int value) { return setEdge(m_uTop, m_uTopMin, m_uTopMax, value, Top); }
    int setBottom(unsigned int value) { return setEdge(m_uBottom, m_uBottomMin, m_uBottomMax, value, Bottom); }
    unsigned int getLeft() const { return m_uLeft; }
    unsigned int getRight() const { return m_uRight; }
    unsigned int getTop() const { return m_uTop; }
    unsigned int getBottom() const { return m_uBottom; }
    unsigned int getLeftMin() const { return m_uLeftMin; }
    unsigned int getRightMin() const { return m_uRightMin; }
    unsigned int getTopMin() const { return m_uTopMin; }
    unsigned int getBottomMin() const { return m_uBottomMin; }
    unsigned int getLeftMax() const { return m_uLeftMax; }
    unsigned int getRightMax() const { return m_uRightMax; }
    unsigned int getTopMax() const { return m_uTopMax; }
    unsigned int getBottomMax() const { return m_uBottomMax; }

    int resetAll() override;
    // Masks are refused with an error code, so callers must be ready for a result other than 0.
    int doAspectRatioBasedMask(unsigned int) override { return kGeomRefused; }
    int processMaskJoystick(int, int, int) override { return kGeomRefused; }
    void calcWin() override;
    void updateLimit(CropDirectionType dir) override;
    void updateCropParamsAndLimits() override;

private:
    int setEdge(unsigned int& edge, unsigned int minimum, unsigned int maximum, unsigned int value,
                CropDirectionType dir);

    sWinRectProp m_window;
};
