#pragma once

#include <cstdint>

// A colour adjustment of a video path as the colour menus show it; brightness and contrast per component are
// percentages (100 unchanged).
struct ColorInfo {
    int iColorSpace = 0; // 0 RGB, 1 SMPTE
    int16_t brightness = 0;
    int16_t contrast = 0;
    double gamma = 1.0;
    uint16_t redBrightness = 100;
    uint16_t greenBrightness = 100;
    uint16_t blueBrightness = 100;
    uint16_t redContrast = 100;
    uint16_t greenContrast = 100;
    uint16_t blueContrast = 100;
    uint16_t hue = 0;
    uint16_t saturation = 100;
    int monoMode = 0;
    int invertMode = 0;
};
