#include "live/VideoColor.h"

namespace {
// The numbers an owner reports under: the downstream key's external fill always reports as panel 7, number 1;
// key frames and universal output channels shift their panel past the other owners'.
int EventPanel(int panel, eInputTypeParent parent) {
    switch (parent) {
    case INPUT_TYPE_PARENT_DSK:
        return 7;
    case INPUT_TYPE_PARENT_KEYFRAME:
        return panel + 8;
    case INPUT_TYPE_PARENT_UO_CHANNEL:
        return panel + 10;
    default:
        return panel;
    }
}
} // namespace

VideoColor::VideoColor(int panel, eInputTypeParent parent, unsigned char number, unsigned char value, bool notify,
                       VideoColorSettings* settings)
    : m_eParent(parent), m_iEventPanel(EventPanel(panel, parent)),
      m_ucEventNumber(parent == INPUT_TYPE_PARENT_DSK ? 1 : number), m_ucValue(value), m_bNotify(notify),
      m_pSettings(settings) {}

template <class T> int VideoColor::Forward(int (VideoColorSetIF::*setter)(T), T value, eFrameListenerEvent event) {
    if (m_pSettings == nullptr)
        return SYS_MISSING_IF;
    const int result = (static_cast<VideoColorSetIF*>(m_pSettings)->*setter)(value);
    if (result >= 0 && m_bNotify)
        UpdateObserversF(event, "%d %d %d %d %d", m_eParent, m_iEventPanel + 1, m_ucEventNumber + 1, m_ucValue,
                         static_cast<int>(value));
    return result;
}

int VideoColor::SetBrightness(short value) {
    return Forward(&VideoColorSetIF::SetBrightness, value, kEventBrightness);
}
int VideoColor::SetBrightnessRed(short value) {
    return Forward(&VideoColorSetIF::SetBrightnessRed, value, kEventBrightnessRed);
}
int VideoColor::SetBrightnessGreen(short value) {
    return Forward(&VideoColorSetIF::SetBrightnessGreen, value, kEventBrightnessGreen);
}
int VideoColor::SetBrightnessBlue(short value) {
    return Forward(&VideoColorSetIF::SetBrightnessBlue, value, kEventBrightnessBlue);
}
int VideoColor::SetContrast(short value) {
    return Forward(&VideoColorSetIF::SetContrast, value, kEventContrast);
}
int VideoColor::SetContrastRed(short value) {
    return Forward(&VideoColorSetIF::SetContrastRed, value, kEventContrastRed);
}
int VideoColor::SetContrastGreen(short value) {
    return Forward(&VideoColorSetIF::SetContrastGreen, value, kEventContrastGreen);
}
int VideoColor::SetContrastBlue(short value) {
    return Forward(&VideoColorSetIF::SetContrastBlue, value, kEventContrastBlue);
}
int VideoColor::SetHue(short value) {
    return Forward(&VideoColorSetIF::SetHue, value, kEventHue);
}
int VideoColor::SetSaturation(short value) {
    return Forward(&VideoColorSetIF::SetSaturation, value, kEventSaturation);
}
int VideoColor::SetColorInvert(Mode value) {
    return Forward(&VideoColorSetIF::SetColorInvert, value, kEventColorInvert);
}
int VideoColor::SetColorSpace(ColorSpace value) {
    return Forward(&VideoColorSetIF::SetColorSpace, value, kEventColorSpace);
}
int VideoColor::SetMonochromeMode(Mode value) {
    return Forward(&VideoColorSetIF::SetMonochromeMode, value, kEventMonochrome);
}

// Gamma is the one fractional value: it reports with six decimals.
int VideoColor::SetGamma(float value) {
    if (m_pSettings == nullptr)
        return SYS_MISSING_IF;
    const int result = m_pSettings->SetGamma(value);
    if (result >= 0 && m_bNotify)
        UpdateObserversF(kEventGamma, "%d %d %d %d %3.6f", m_eParent, m_iEventPanel + 1, m_ucEventNumber + 1, m_ucValue,
                         static_cast<double>(value));
    return result;
}
