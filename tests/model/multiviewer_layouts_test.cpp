/*
 * Checks the lookups by output format code and layout type against tables written out here. Codes
 * just outside the valid range are tried as well, which pins the answers for unknown input. The
 * tests share no state, so they can run in any order.
 */
#include "model/MultiviewerLayouts.h"

#include "model/MVCard.h"

#include <gtest/gtest.h>

namespace {

TEST(MultiviewerLayouts, outputFormatsByCode) {
    const char* const names[] = {"1280x720p @50",  "1280x720p @59.94",  "1366x768  @50",     "1366x768  @59.94",
                                 "1920x1080i @50", "1920x1080i @59.94", "1920x1080p @23.98", "1920x1080p @24",
                                 "1920x1080p @25", "1920x1080p @29.97", "1920x1080p @50",    "1920x1080p @59.94",
                                 "1920x1200p @50", "1920x1200p @59.94"};
    const tag_sMVROutputFormatData* row = GetMVROutputFormatData();
    // row moves in step with code, so the table must list its rows in code order. After 14 steps
    // it rests on the end marker, which the two checks below read.
    for (int code = 0; code < 14; ++code, ++row) {
        EXPECT_EQ(getMVROutputFormatName(eMVFormat{code}), QString::fromLatin1(names[code])) << code;
        EXPECT_EQ(row->format, code);
    }
    EXPECT_EQ(row->format, MV_FORMAT_NONE);
    EXPECT_TRUE(row->name.isEmpty());
    for (int code : {14, 20, -1})
        EXPECT_TRUE(getMVROutputFormatName(eMVFormat{code}).isEmpty()) << code;
}

TEST(MultiviewerLayouts, barsAndSDIAreForTheHDFormats) {
    for (int code = -1; code <= 15; ++code) {
        // Codes 2, 3, 12 and 13 are the 1366x768 and 1920x1200 formats and must be refused, as
        // must -1, 14 and 15.
        const bool hd = code == 0 || code == 1 || (code >= 4 && code <= 11);
        EXPECT_EQ(isMVFormatValidForSMPTEBars(eMVFormat{code}), hd) << code;
        EXPECT_EQ(isMVFormatValidForSDI(eMVFormat{code}), hd) << code;
    }
}

TEST(MultiviewerLayouts, nativeFormatCompatibilityIsTheCardsTable) {
    // 33 is the last native format code and 34 the first one past it.
    for (int native : {0, 6, 20, 33, 34})
        for (int code = 0; code <= 14; ++code)
            EXPECT_EQ(isMVFormatCompatibleWithNativeFormat(eMVFormat{code}, eFrameFormat{native}),
                      IsOutputFormatSupported(eFrameFormat{native}, eMVFormat{code}))
                << native << " " << code;
}

TEST(MultiviewerLayouts, windowsAndClockPlacesOfEachLayout) {
    struct Case {
        int layout;
        int pips;
        int firstClock; // -1: fixed clock
        int lastClock;
    };
    const Case cases[] = {
        {0, 16, 2, 15},   {1, 16, -1, -1},  {3, 14, -1, -1},  {4, 4, 0, 3},     {5, 6, -1, -1},
        {6, 9, 0, 8},     {7, 12, -1, -1},  {8, 16, 0, 15},   {9, 16, -1, -1},  {14, 14, -1, -1},
        {16, 13, -1, -1}, {17, 15, -1, -1}, {18, 12, -1, -1}, {20, 15, -1, -1}, {21, 16, -1, -1},
    };
    for (const Case& c : cases) {
        const auto layout = eMVLayoutType{c.layout};
        EXPECT_EQ(getMVRNumberOfPips(layout), c.pips) << c.layout;
        EXPECT_EQ(isMVRFixedClockLayout(layout), c.firstClock < 0) << c.layout;
        // -1, 16 and 17 lie outside the windows 0 to 15 of the largest layouts. Layout 0 takes a
        // clock in windows 2 to 15, so 0 and 1 are refused too.
        for (int pip = -1; pip <= 17; ++pip)
            EXPECT_EQ(isMVRPIPValidForClock(layout, pip),
                      c.firstClock >= 0 && pip >= c.firstClock && pip <= c.lastClock)
                << c.layout << " window " << pip;
    }
}

} // namespace
