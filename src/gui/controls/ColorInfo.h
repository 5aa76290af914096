#pragma once

#include <cstdint>

// A colour adjustment of a video path as the colour menus show it; brightness and contrast per component are
// percentages (100 unchanged). Every level is signed: the frame reports hue from -180 to 180.
struct ColorInfo {
    // A corrector record of a derived kind may be deleted through this type.
    virtual ~ColorInfo() = default;
    ColorInfo() = default;
    ColorInfo(const ColorInfo&) = default;
    ColorInfo& operator=(const ColorInfo&) = default;

    int colorSpace = 0; // 0 RGB, 1 SMPTE
    int16_t brightness = 0;
    int16_t contrast = 0;
    float gamma = 1.0f;
    int16_t redBrightness = 100;
    int16_t greenBrightness = 100;
    int16_t blueBrightness = 100;
    int16_t redContrast = 100;
    int16_t greenContrast = 100;
    int16_t blueContrast = 100;
    int16_t hue = 0;
    int16_t saturation = 100;
    int monoMode = 0;
    int invertMode = 0;
};
