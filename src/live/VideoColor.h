/*
 * Turns each colour setting into one store and one report, both through the inherited
 * StoreAndNotify. The setters differ only in the value's type and in the interface method and
 * event number they pass, so that pairing is what must be right when one is added. There is no
 * batch: three accepted values send three reports, each under the address the constructor built
 * from the owner.
 */
#pragma once

#include "live/LiveEntity.h"
#include "model/VideoColor.h"

// The live video colour: stores through its settings record, which judges the ranges, and reports each accepted
// value at once (the gamma as "%3.6f"). Outputs other than the universal output channel build it without a record; it
// then stores nothing and answers SYS_MISSING_IF.
class VideoColor : public VideoColorSetIF, public LiveEntity, public VideoColorCmdIF, public VideoColorSetStatusIF {
public:
    // Numbers 119 to 132 run without a gap; each overall value comes before its red, green and
    // blue parts.
    static constexpr eFrameListenerEvent kEventBrightness = 119;
    static constexpr eFrameListenerEvent kEventBrightnessRed = 120;
    static constexpr eFrameListenerEvent kEventBrightnessGreen = 121;
    static constexpr eFrameListenerEvent kEventBrightnessBlue = 122;
    static constexpr eFrameListenerEvent kEventContrast = 123;
    static constexpr eFrameListenerEvent kEventContrastRed = 124;
    static constexpr eFrameListenerEvent kEventContrastGreen = 125;
    static constexpr eFrameListenerEvent kEventContrastBlue = 126;
    // Saturation is 127 and hue 128, the reverse of the order of their setters below.
    static constexpr eFrameListenerEvent kEventSaturation = 127;
    static constexpr eFrameListenerEvent kEventHue = 128;
    static constexpr eFrameListenerEvent kEventGamma = 129;
    static constexpr eFrameListenerEvent kEventColorSpace = 130;
    static constexpr eFrameListenerEvent kEventColorInvert = 131;
    static constexpr eFrameListenerEvent kEventMonochrome = 132;

    // settings is not owned and may be null.
    VideoColor(int panel, eInputTypeParent parent, unsigned char number, unsigned char value, bool notify,
               VideoColorSettings* settings);

    // The text starts with the parent, panel, number and the constructor's value. A key frame on
    // panel 2 gives 2 + 8 + 1 = 11 as its panel, and so does a universal output channel on panel 0
    // with 0 + 10 + 1; the parent in front keeps them apart.
    int SetBrightness(short value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetBrightness, value, kEventBrightness);
    }
    int SetBrightnessRed(short value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetBrightnessRed, value, kEventBrightnessRed);
    }
    int SetBrightnessGreen(short value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetBrightnessGreen, value, kEventBrightnessGreen);
    }
    int SetBrightnessBlue(short value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetBrightnessBlue, value, kEventBrightnessBlue);
    }
    int SetContrast(short value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetContrast, value, kEventContrast);
    }
    int SetContrastRed(short value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetContrastRed, value, kEventContrastRed);
    }
    int SetContrastGreen(short value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetContrastGreen, value, kEventContrastGreen);
    }
    int SetContrastBlue(short value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetContrastBlue, value, kEventContrastBlue);
    }
    int SetHue(short value) override { return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetHue, value, kEventHue); }
    int SetSaturation(short value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetSaturation, value, kEventSaturation);
    }
    int SetColorInvert(Mode value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetColorInvert, value, kEventColorInvert);
    }
    int SetColorSpace(ColorSpace value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetColorSpace, value, kEventColorSpace);
    }
    // A gamma of 2.2 is written as "2.200000": six decimals are fixed, and the width of 3 is only
    // a minimum that they already exceed.
    int SetGamma(float value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetGamma, value, kEventGamma);
    }
    int SetMonochromeMode(Mode value) override {
        return StoreAndNotify(m_pSettings, &VideoColorSetIF::SetMonochromeMode, value, kEventMonochrome);
    }

private:
    // Null is a normal state here, so the setters pass the pointer on unchecked and hand the
    // SYS_MISSING_IF answer back to their caller.
    VideoColorSettings* m_pSettings;
};
