/*
 * Puts the crop of a native input behind the common MaskWrapper interface. The wrapper owns the
 * crop and passes calls on to it. init must come before the edge setters and getWin, which are
 * refused until then, whereas the raster size, setWin and the edge getters go straight through.
 */
#pragma once

#include "gui/controls/MaskWrapper.h"
#include "gui/controls/NICCrop.h"

// The window and crop of a native input connector; the mask joystick and aspect mask are not offered.
class CMaskWrapperNIC : public MaskWrapper {
public:
    // The base is built before m_crop, so its constructor may keep this address but must not use
    // the crop yet.
    CMaskWrapperNIC() : MaskWrapper(NativeInput, &m_crop) {}

    int init(unsigned int width, unsigned int height, CRectangle* window) {
        // The flag goes up before the crop has checked the window, so it stays set even when init
        // returns an error.
        m_bInitialised = true;
        return m_crop.init(width, height, window);
    }
    // Only the raster size matters to a native input.
    int setOutputActive(unsigned int width, unsigned int height, int, int, unsigned int, unsigned int, float) override {
        // Two arguments select the overload below, not this function again.
        return setOutputActive(width, height);
    }
    int setOutputActive(unsigned int width, unsigned int height) { return m_crop.setOutputActive(width, height); }
    int setWin(CRectangle* window) { return m_crop.setWin(window); }
    // The edge getters return plain unsigned numbers, which leave no room for the negative refusal
    // code, so they do not test the flag.
    unsigned int getLeft() const { return m_crop.getLeft(); }
    unsigned int getRight() const { return m_crop.getRight(); }
    unsigned int getTop() const { return m_crop.getTop(); }
    unsigned int getBottom() const { return m_crop.getBottom(); }
    unsigned int getLeftMin() const { return m_crop.getLeftMin(); }
    unsigned int getRightMin() const { return m_crop.getRightMin(); }
    unsigned int getTopMin() const { return m_crop.getTopMin(); }
    unsigned int getBottomMin() const { return m_crop.getBottomMin(); }
    unsigned int getLeftMax() const { return m_crop.getLeftMax(); }
    unsigned int getRightMax() const { return m_crop.getRightMax(); }
    unsigned int getTopMax() const { return m_crop.getTopMax(); }
    unsigned int getBottomMax() const { return m_crop.getBottomMax(); }

    int getWin(CRectangle* window) const { return m_bInitialised ? m_crop.getWin(window) : kGeomRefused; }
    int setLeft(unsigned int v) { return m_bInitialised ? m_crop.setLeft(v) : kGeomRefused; }
    int setRight(unsigned int v) { return m_bInitialised ? m_crop.setRight(v) : kGeomRefused; }
    int setTop(unsigned int v) { return m_bInitialised ? m_crop.setTop(v) : kGeomRefused; }
    int setBottom(unsigned int v) { return m_bInitialised ? m_crop.setBottom(v) : kGeomRefused; }
    // A null window is answered with false and never reaches the crop.
    bool isValidWin(CRectangle* window) const { return m_bInitialised && window && m_crop.isValidWin(window); }

private:
    NICCrop m_crop;
};
