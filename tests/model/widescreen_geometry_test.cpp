/*
 * Checks the free functions that turn a widescreen arrangement into numbers: its grid, the output
 * card channel behind a screen, the size and aspect of the whole picture, and the input window.
 * Some take formats and overlaps as arguments; others take a widescreen's number and work from the
 * records and outputs that a test first puts into FakeGuiData. Results come back through reference
 * parameters, so several tests preload those with odd values to tell a written result from one
 * left alone.
 */
#include "model/WidescreenGeometry.h"

#include "foundation/XPTTranslation.h"
#include "model/UOCOutputFormatInfo.h"
#include "model/VideoFormat.h"
#include "support/FakeGuiData.h"

#include <gtest/gtest.h>

namespace {

UOCOutputFormatInfo Output(const char* format) {
    tag_eSysErrors status = SYS_OK;
    UOCOutputFormatInfo output{VideoFormatContainer(format, &status), eHD15SyncType{0}};
    // Has to be an EXPECT: the fatal ASSERT macros need a function returning void. A bad format
    // name therefore fails the test but still yields an output.
    EXPECT_EQ(status, SYS_OK) << format;
    return output;
}

TEST(WidescreenArrangement, eachArrangementHasItsColumnsRowsScreensAndLabel) {
    struct Case {
        int type;
        int columns;
        int rows;
        int screens;
        const char* label;
    };
    // Types 9 and -1 lie outside the enum and act like type 0: a 1 by 1 grid that nevertheless
    // counts zero screens.
    const Case cases[] = {
        {0, 1, 1, 0, "N/A"},        {1, 2, 1, 2, "H: 2\nV: 1"}, {2, 3, 1, 3, "H: 3\nV: 1"}, {3, 1, 2, 2, "H: 1\nV: 2"},
        {4, 2, 2, 4, "H: 2\nV: 2"}, {5, 3, 2, 6, "H: 3\nV: 2"}, {9, 1, 1, 0, "N/A"},        {-1, 1, 1, 0, "N/A"},
    };
    for (const Case& c : cases) {
        const auto type = static_cast<eWidescreenType>(c.type);
        int columns = 0;
        int rows = 0;
        GetWSScreenNumbers(type, columns, rows);
        EXPECT_EQ(columns, c.columns) << c.type;
        EXPECT_EQ(rows, c.rows) << c.type;
        EXPECT_EQ(GetWSTotalNumberOfScreens(type), c.screens) << c.type;
        EXPECT_EQ(TranslateWidescreenTypeToString(type), QString::fromLatin1(c.label)) << c.type;
    }
}

TEST(WidescreenArrangement, screensAreTheOutputsOfTheThreeOutputCards) {
    struct Case {
        int slot;
        int output;
        int screen;
    };
    // A screen is (slot - 11) * 2 + output, so slot 12, output 1 gives 3. A slot outside 11 to 13
    // or an output other than 0 and 1 gives 6.
    const Case cases[] = {{11, 0, 0}, {11, 1, 1}, {12, 0, 2}, {12, 1, 3}, {13, 0, 4},
                          {13, 1, 5}, {12, 2, 6}, {10, 0, 6}, {14, 1, 6}, {11, -1, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(TranslateUOCardChannelToWideScreenChannelEnum(SlotNumber{c.slot}, c.output), c.screen)
            << c.slot << "/" << c.output;
    for (int screen : {6, 7, -1}) {
        // Starting from 9 shows that a screen without a card overwrites both results, with slot 0
        // and output -1.
        SlotNumber slot = SlotNumber{9};
        int output = 9;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, output);
        EXPECT_EQ(slot, 0) << screen;
        EXPECT_EQ(output, -1) << screen;
    }
}

TEST(WidescreenArrangement, theWholePictureLosesAnOverlapBetweenNeighbours) {
    struct Case {
        int type;
        int width;
        int height;
        int hOverlap;
        int vOverlap;
        int totalWidth;
        int totalHeight;
    };
    // A total is count * size - (count - 1) * overlap. Type 5 gives 3 * 1920 - 2 * 100 = 5560
    // across and 2 * 1080 - 50 = 2110 down. With a single row or column that overlap drops out, as
    // the 99 does for type 1.
    const Case cases[] = {
        {5, 1920, 1080, 100, 50, 5560, 2110},
        {1, 1280, 720, 64, 99, 2496, 720},
        {3, 1280, 720, 64, 20, 1280, 1420},
        {0, 1280, 720, 64, 20, 1280, 720},
    };
    for (const Case& c : cases) {
        int width = -5;
        int height = -5;
        GetWidescreenScreenTotals(static_cast<eWidescreenType>(c.type), c.width, c.height, c.hOverlap, c.vOverlap,
                                  width, height);
        EXPECT_EQ(width, c.totalWidth) << c.type;
        EXPECT_EQ(height, c.totalHeight) << c.type;
    }
}

TEST(WidescreenArrangement, aWidescreensSizeAndAspectComeFromItsFirstScreensFormat) {
    FakeGuiData data;
    // Screen 3 is listed first, so the format comes from slot 12, output 1, although screen 2 has
    // the lower number. The width is 2 * 1920 - 128 = 3712.
    data.Add(1, WIDESCREEN_2X1, {3, 2});
    data.records[1].setHOverlap(128);
    data.outputs[{12, 1}] = Output("1920x1080i @50");
    int width = 0;
    int height = 0;
    GetWidescreenScreenTotals(1, width, height);
    EXPECT_EQ(width, 3712);
    EXPECT_EQ(height, 1080);
    float ratio = 0.0f;
    GetFinalScreenAR(1, ratio);
    const float pixelAspect = data.outputs[{12, 1}].format.FormatGetPixelAspectRatio();
    EXPECT_FLOAT_EQ(ratio, 3712.0f / 1080.0f * pixelAspect);

    // No record of the first screen's output, no screen, no such widescreen: the totals stay and the ratio is 1.
    data.Add(0, WIDESCREEN_2X1, {0, 1});
    data.Add(2, WIDESCREEN_2X1, {});
    for (int widescreen : {0, 2, 3, -1}) {
        width = 7;
        height = 8;
        GetWidescreenScreenTotals(widescreen, width, height);
        EXPECT_EQ(width, 7) << widescreen;
        EXPECT_EQ(height, 8) << widescreen;
        GetFinalScreenAR(widescreen, ratio);
        EXPECT_FLOAT_EQ(ratio, 1.0f) << widescreen;
    }
}

TEST(WidescreenArrangement, theInputWindowSpansARowOrAColumnOfScreens) {
    tag_eSysErrors status = SYS_OK;
    const VideoFormatSettings source("1920x1080i @50", &status);
    const VideoFormatSettings output("1280x720p @50", &status);
    ASSERT_EQ(status, SYS_OK);
    int width = 0;
    int height = 0;
    GetWidescreenIWINWindowSize(&source, &output, WIDESCREEN_2X1, 640, 1, width, height);
    EXPECT_EQ(width, 2 * 1920);
    EXPECT_EQ(height, static_cast<int>(2 * 1920 * output.FormatGetAspectRatio()));
    GetWidescreenIWINWindowSize(&source, &output, WIDESCREEN_1X2, 1, 360, width, height);
    EXPECT_EQ(height, 2 * 1080);
    EXPECT_EQ(width, static_cast<int>(2 * 1080 * output.FormatGetAspectRatio()));
    // A grid with both several rows and columns has no such window, nor does a zero size along the
    // row or column; both results become -1. A null format, below, leaves them as they were.
    for (const auto& [type, h, v] :
         {std::tuple{WIDESCREEN_2X2, 1, 1}, std::tuple{WIDESCREEN_2X1, 0, 1}, std::tuple{WIDESCREEN_1X2, 1, 0}}) {
        GetWidescreenIWINWindowSize(&source, &output, type, h, v, width, height);
        EXPECT_EQ(width, -1) << type;
        EXPECT_EQ(height, -1) << type;
    }
    width = 5;
    GetWidescreenIWINWindowSize(nullptr, &output, WIDESCREEN_2X1, 1, 1, width, height);
    EXPECT_EQ(width, 5);
}

} // namespace
