/*
 * Holds two fixed tables that pair display text with numbers, one for output formats and one for
 * test patterns, and the shared "OnOff" enum. The enum is built while the program loads, and
 * onOffEnum hands out that same object.
 */
#include "gui/shell/Colors.h"

#include "foundation/Enum.h"

// The numbers do not follow the row order (the second row has 26), so a row's index cannot stand
// in for them. The last row, with a null name and kOutputFormatEndMarker, closes the list.
const tag_sOutputFormatData m_sOutputFormatData[kOutputFormatRows] = {
    {QStringLiteral("NTSC (480i)"), 0, 0},        {QStringLiteral("NTSC Anamorphic"), 26, 0},
    {QStringLiteral("PAL (576i)"), 1, 0},         {QStringLiteral("PAL Anamorphic"), 27, 0},
    {QStringLiteral("1280x720p @50"), 12, 2},     {QStringLiteral("1280x720p @59.94"), 10, 2},
    {QStringLiteral("1920x1080i @50"), 6, 2},     {QStringLiteral("1920x1080i @59.94"), 2, 2},
    {QStringLiteral("1920x1080p @23.98"), 24, 1}, {QStringLiteral("1920x1080p @24"), 25, 1},
    {QStringLiteral("1920x1080p @25"), 23, 2},    {QStringLiteral("1920x1080p @29.97"), 21, 2},
    {QStringLiteral("1920x1080p @50"), 20, 2},    {QStringLiteral("1920x1080p @59.94"), 18, 2},
    {QStringLiteral("1920x1080sF@23.98"), 8, 1},  {QStringLiteral("1920x1080sF@24"), 9, 1},
    {QStringLiteral("1920x1080sF@25"), 7, 2},     {QStringLiteral("1920x1080sF@29.97"), 4, 2},
    {QStringLiteral("OrvelLink @50"), 30, 2},     {QStringLiteral("OrvelLink @59.94"), 28, 2},
    {QStringLiteral("SMPTE 2K @50"), 33, 2},      {QStringLiteral("SMPTE 2K @59.94"), 31, 2},
    {QString(), kOutputFormatEndMarker, 2},
};

// This table has no closing row, so a loop over it has to stop at kTestPatternRows. Here too
// number and position differ: "75% Color Bars" is fourth but has 7.
const tag_sTestPatternData m_sTestPatternData[kTestPatternRows] = {
    {QStringLiteral("H Ramp"), 1},         {QStringLiteral("V Ramp"), 2},       {QStringLiteral("100% Color Bars"), 3},
    {QStringLiteral("75% Color Bars"), 7}, {QStringLiteral("16 x 16 Grid"), 4}, {QStringLiteral("32 x 32 Grid"), 5},
    {QStringLiteral("Burst"), 6},          {QStringLiteral("50% Gray"), 8},     {QStringLiteral("Gray Steps 1"), 9},
    {QStringLiteral("Gray Steps 2"), 10},  {QStringLiteral("White"), 12},       {QStringLiteral("Black"), 13},
    {QStringLiteral("SMPTE Bars"), 11},
};

namespace {

Enum* buildOnOffEnum() {
    // Never destroyed, so it stays registered through the whole shutdown.
    auto* onOff = new Enum("OnOff");
    onOff->addMember("Off", Colors::functionButtonColor, Colors::white);
    onOff->addMember("On", Colors::functionButtonColor, Colors::white);
    return onOff;
}

// Registered at load time, as pages name "OnOff" in values before they build anything themselves.
const Enum* const g_onOffAtLoad = buildOnOffEnum();

} // namespace

// Usable once this file's statics are initialised; before that the pointer is still null.
const Enum& onOffEnum() {
    return *g_onOffAtLoad;
}
