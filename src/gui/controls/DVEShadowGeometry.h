#pragma once

#include "gui/controls/CRectangle.h"

#include <cstdint>

// The DVE shadow as the operator sees it and as the frame holds it. The shadow colour is a grey whose level the
// operator sets as a percentage of white; the shadow window is kept by the frame with its top-left corner and a
// downward vertical axis, and shown to the operator as the offset of its centre with an upward axis. Sizes are
// percentages of the picture (100 to 200 for the operator), positions -100 to 100.

// The shadow level Y as a percentage: black (4096) is 0, white (60159) is 100, anything else rounded.
uint16_t CalcShadowLuma(uint16_t y);
// The shadow level Y of a percentage (0 to 100): the inverse of CalcShadowLuma.
uint16_t CalcShadowY(unsigned int percent);

// Frame form to operator form, in place.
void ConvertShadowForGUI(CRectangle* window);
// Operator form to frame form, in place.
void ConvertShadowForFrame(CRectangle* window);
// Fits the sizes of an operator-form window to the aspect ratio, both held to 100 to 200 (the ratio gives way at
// the limits);
// nothing for a ratio that is not positive.
void AdjustTrackShadowSize(CRectangle* window, float aspect);

// Rounded to the nearest integer, halves away from zero.
int DVENearest(double value);
