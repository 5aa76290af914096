#pragma once

#include "foundation/FrameSubject.h"
#include "model/VideoColor.h"

// The live video colour: stores through its settings record, which judges the ranges, and reports each accepted
// value at once. Outputs other than the universal output channel build it without a record; it then stores nothing.
class VideoColor : public VideoColorSetIF,
                   public FrameSubjectInterface,
                   public VideoColorCmdIF,
                   public VideoColorSetStatusIF {
public:
    static constexpr eFrameListenerEvent kEventBrightness = 119;
    static constexpr eFrameListenerEvent kEventBrightnessRed = 120;
    static constexpr eFrameListenerEvent kEventBrightnessGreen = 121;
    static constexpr eFrameListenerEvent kEventBrightnessBlue = 122;
    static constexpr eFrameListenerEvent kEventContrast = 123;
    static constexpr eFrameListenerEvent kEventContrastRed = 124;
    static constexpr eFrameListenerEvent kEventContrastGreen = 125;
    static constexpr eFrameListenerEvent kEventContrastBlue = 126;
    static constexpr eFrameListenerEvent kEventSaturation = 127;
    static constexpr eFrameListenerEvent kEventHue = 128;
    static constexpr eFrameListenerEvent kEventGamma = 129;
    static constexpr eFrameListenerEvent kEventColorSpace = 130;
    static constexpr eFrameListenerEvent kEventColorInvert = 131;
    static constexpr eFrameListenerEvent kEventMonochrome = 132;

    // settings is not owned and may be null.
    VideoColor(int panel, eInputTypeParent parent, unsigned char number, unsigned char value, bool notify,
               VideoColorSettings* settings);

    int SetBrightness(short value) override;
    int SetBrightnessRed(short value) override;
    int SetBrightnessGreen(short value) override;
    int SetBrightnessBlue(short value) override;
    int SetContrast(short value) override;
    int SetContrastRed(short value) override;
    int SetContrastGreen(short value) override;
    int SetContrastBlue(short value) override;
    int SetHue(short value) override;
    int SetSaturation(short value) override;
    int SetColorInvert(Mode value) override;
    int SetColorSpace(ColorSpace value) override;
    int SetGamma(float value) override;
    int SetMonochromeMode(Mode value) override;

private:
    template <class T> int Forward(int (VideoColorSetIF::*setter)(T), T value, eFrameListenerEvent event);

    eInputTypeParent m_eParent;
    int m_iEventPanel;
    unsigned char m_ucEventNumber;
    unsigned char m_ucValue;
    bool m_bNotify;
    VideoColorSettings* m_pSettings;
};
