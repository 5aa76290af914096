#pragma once

#include "gui/controls/CMaskWrapperScaled.h"

// The window of a universal input connector: a scaled mask of type 1 that has no flips and resets to the default
// output window.
class CMaskWrapperUIC : public CMaskWrapperScaled {
public:
    CMaskWrapperUIC() : CMaskWrapperScaled(Scaled) {}

    int initNewUIC(unsigned int inWidth, unsigned int inHeight, float inAspect, CRectangle* iwin, CRectangle* owin,
                   CRectangle* uncroppedOwin, float top, float bottom, float left, float right, float pixelFactor) {
        m_bInitialised = true;
        return m_crop.initNewUIC(inWidth, inHeight, inAspect, iwin, owin, uncroppedOwin, top, bottom, left, right,
                                 pixelFactor);
    }
    int setConnType(tag_eConnectorType type) { return m_crop.setConnType(type); }
};
