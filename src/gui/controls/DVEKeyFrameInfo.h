#pragma once

#include "foundation/ColorConversions.h"
#include "gui/controls/CMaskWrapperDVE.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/ColorInfo.h"

#include <cstdint>

// The GUI's copy of one key frame of a DVE channel. Fields in the order the cache and the DVE menu use them; the
// comments name the property that fills each.
class DVEKeyFrameInfo {
public:
    DVEKeyFrameInfo() = default;
    virtual ~DVEKeyFrameInfo() = default;
    DVEKeyFrameInfo(const DVEKeyFrameInfo&) = delete;
    DVEKeyFrameInfo& operator=(const DVEKeyFrameInfo&) = delete;

    // A border colour as three levels, with the hue, saturation and lightness the knobs show and turn from.
    void setBorderLevels(uint16_t y, uint16_t cb, uint16_t cr) {
        borderY = y;
        borderCb = cb;
        borderCr = cr;
        YCbCr_2_HSL_UINT(y, cb, cr, &borderHue, &borderSaturation, &borderLightness);
    }

    bool bFreezeMode = false;      // "DVEKF_AdvHVFrzMode"
    int iStrobeMode = 0;           // "DVEKF_AdvHVStbMode"
    unsigned int uStrobeRate = 0;  // "DVEKF_AdvHVStbRate"
    int iFlipMode = 0;             // "DVEKF_AdvHVFlip"
    ColorInfo video;               // "DVEV_..."
    CMaskWrapperDVE window;        // "DVEW_Window"
    CMaskWrapperDVE appliedWindow; // the last accepted window, to tell a change
    int iBorderMode = 0;           // "DVEB_BorderMode"
    int iBorderUnits = 1;          // "DVEB_BorderUnits"
    float fBorderWidth = 0;        // "DVEB_BorderWidth"
    uint16_t borderY = 0;          // "DVEB_BorderColor"
    uint16_t borderCb = 0;
    uint16_t borderCr = 0;
    int iShadowMode = 0;               // "DVEB_ShadowMode"
    float fShadowOpacity = 100;        // "DVEB_ShadowOpacity"
    float fOpacity = 100;              // "DVEKF_Opacity"
    unsigned int uShadowEdgeWidth = 0; // "DVEB_ShadowEdgeWidth"
    uint16_t shadowY = 0;              // "DVEB_ShadowColor"
    uint16_t shadowCb = 0;
    uint16_t shadowCr = 0;
    CRectangle shadowWindow; // "DVEB_ShadowWindow"
    // From the border colour; at the start the levels of Y, Cb, Cr 0, as the DVE page shows them, so a knob turn on
    // a colour never reported moves one level of what is shown.
    uint16_t borderHue = 120;
    uint16_t borderSaturation = 100;
    uint16_t borderLightness = 15;
    uint16_t shadowLuma = 0;         // from the shadow colour's Y
    float fShadowAspectRatio = 1.0f; // set by the DVE menu
    uint16_t shotBoxButton = 0;      // 0: none
};
