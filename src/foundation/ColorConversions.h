#pragma once

#include <QColor>

// Conversions between the frame's colour form (three 16-bit video levels, BT.709: Y 4096 black to 60160 white, Cr and
// Cb 4096 to 61440 with 32768 neutral), the operator's hue, saturation and lightness (hue 0 to 360, the others 0 to
// 100) and the RGB the GUI paints. Pure functions; the GUI and the controller both use them.
//
// Mind the argument order: the levels go Cr, Y, Cb into CrYCb_double_2_16bit, CrYCb2RGB_16bit, HSL_2_YCbCr (its
// outputs) and YCbCr_2_HSL, but Y, Cb, Cr into YCbCr_2_HSL_UINT, YCbCr_2_HSL_And_RGB and YCbCr_2_RGB.

// Unit RGB (0 to 1) to unit Cr, Y, Cb in place (Cr into the red argument, Y into green, Cb into blue); -1, nothing
// changed, when an input is outside 0 to 1.
int RGB2CrYCb_double(double* red, double* green, double* blue);
// Unit Cr, Y, Cb to video levels; -1, outputs untouched, when an input is outside 0 to 1.
int CrYCb_double_2_16bit(double cr, double y, double cb, unsigned short* crLevel, unsigned short* yLevel,
                         unsigned short* cbLevel);
// Hue, saturation, lightness to unit RGB in place; -1, nothing changed, outside their ranges.
int HSL2RGB_double(double* hue, double* saturation, double* lightness);
// Hue, saturation, lightness to video levels; -1, outputs untouched, when any is outside its range.
int HSL_2_YCbCr(double hue, double saturation, double lightness, unsigned short* cr, unsigned short* y,
                unsigned short* cb);
// Video levels Cr, Y, Cb to 16-bit RGB in place (red into the Cr argument, green into Y, blue into Cb); -1, nothing
// changed, when an input exceeds 65535.
int CrYCb2RGB_16bit(double* cr, double* y, double* cb);
// 16-bit RGB to hue (-60 to 300: a red-most colour may come out negative), saturation and lightness; 0.
int RGB_2_HSL(double red, double green, double blue, double* hue, double* saturation, double* lightness);
// Video levels to hue 0 to 360, saturation and lightness.
void YCbCr_2_HSL(double cr, double y, double cb, double* hue, double* saturation, double* lightness);
// The same from Y, Cb, Cr, each rounded to a whole number.
void YCbCr_2_HSL_UINT(double y, double cb, double cr, unsigned short* hue, unsigned short* saturation,
                      unsigned short* lightness);
// The rounded hue, saturation and lightness and the 8-bit colour of the levels Y, Cb, Cr.
QColor YCbCr_2_HSL_And_RGB(double y, double cb, double cr, unsigned short* hue, unsigned short* saturation,
                           unsigned short* lightness);
QColor YCbCr_2_RGB(double y, double cb, double cr);
// Between hue-saturation-value and hue-saturation-lightness, all components 0 to 1. Where the saturation would divide
// by zero (black, and white from value) it is 0.
void hsv_to_hsl(double h, double s, double v, double* hh, double* ss, double* ll);
void hsl_to_hsv(double h, double s, double l, double* hh, double* ss, double* vv);
