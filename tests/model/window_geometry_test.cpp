/*
 * Checks the window geometry functions with tables of cases and hand-worked results. Centre
 * positions count from the middle of the area with y growing upwards, while top-left positions
 * count from its corner with y growing downwards. Results come back through pointers or
 * references, so several tests preset the variables to show whether a call wrote to them.
 */
#include "model/WindowGeometry.h"

#include "foundation/Enum.h"
#include "model/VideoFormat.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(WindowGeometry, centreAndTopLeftPositionsConvertBothWays) {
    struct Case {
        int cx, cy;
        unsigned w, h, areaW, areaH;
        int x, y;
    };
    // In the second case x is (720 - 100) / 2 - 20 = 290 and y is (480 - 50) / 2 - 30 = 185: a
    // positive cy moves the window up.
    const Case cases[] = {
        {0, 0, 100, 50, 720, 480, 310, 215},  {-20, 30, 100, 50, 720, 480, 290, 185},
        {0, 0, 720, 480, 720, 480, 0, 0},     {5, -7, 101, 51, 720, 480, 314, 221}, // halves truncate toward zero
        {0, 0, 800, 600, 720, 480, -40, -60},                                       // a window larger than the area
    };
    for (const Case& c : cases) {
        int x = 0;
        int y = 0;
        CalcCenterToTopLeft(c.cx, c.cy, c.w, c.h, c.areaW, c.areaH, &x, &y);
        EXPECT_EQ(x, c.x) << c.cx << "," << c.cy;
        EXPECT_EQ(y, c.y) << c.cx << "," << c.cy;
        // No case expects 99, so a conversion that writes nothing fails. For the 101 x 51 window
        // it must drop the same half pixel as the first conversion to get back to 5, -7.
        int cx = 99;
        int cy = 99;
        CalcTopLeftToCenter(x, y, c.w, c.h, c.areaW, c.areaH, &cx, &cy);
        EXPECT_EQ(cx, c.cx);
        EXPECT_EQ(cy, c.cy);
    }
}

TEST(WindowGeometry, aWindowOverAnEdgeShrinksToItAtItsAspectRatio) {
    struct Case {
        const char* name;
        int cx, cy;
        unsigned w, h;
        unsigned wantW, wantH;
    };
    // Area 720 x 480: edges at -360 and 360, -240 and 240.
    const Case cases[] = {
        {"inside", 0, 0, 200, 100, 200, 100},
        {"left 20 outside", -300, 0, 160, 90, 120, 68},
        {"right", 320, 0, 100, 100, 80, 80},
        {"top", 0, 200, 160, 100, 128, 80},
        {"bottom", 0, -220, 100, 60, 66, 40}, // 66.7 wide at the ratio: the nearest even count
        {"narrowed, still inside vertically", -330, 200, 120, 120, 60, 60},
        {"narrowed, then over the top", -330, 230, 120, 120, 20, 20},
        // 258 / 1.7794 is 145.0 lines: of 144 and 146, 146 gives the ratio nearer the window's.
        {"narrowed to an odd height", -231, 0, 500, 281, 258, 146},
    };
    // The centre stays put, so an overhang is taken off both sides. At -300 a width of 160 reaches
    // -380, 20 too far: 160 - 2 * 20 = 120, and 120 * 90 / 160 = 67.5 goes to the even 68. Height
    // is judged after narrowing: at -330, 230 the square shrinks to 60, still reaches 260, and
    // ends at 20.
    for (const Case& c : cases) {
        unsigned w = c.w;
        unsigned h = c.h;
        AdjustWinEdgesIfNecessary(c.cx, c.cy, &w, &h, 720, 480);
        EXPECT_EQ(w, c.wantW) << c.name;
        EXPECT_EQ(h, c.wantH) << c.name;
    }
}

TEST(WindowGeometry, theDefaultOutputWindowIsTheLargestOfTheInputsAspect) {
    tag_eSysErrors status = SYS_OK;
    const VideoFormatSettings sd("NTSC (480i)", &status);
    const VideoFormatSettings hd("1920x1080i @50", &status);
    ASSERT_EQ(status, SYS_OK);
    int x = -1;
    int y = -1;
    unsigned w = 0;
    unsigned h = 0;
    // At 4:3 the full 1080 lines need 1440 pixels, and the 480 left over give 240 on each side.
    ASSERT_TRUE(GetDefaultOWIN(sd.FormatGetVideoFormatStruct(), &hd, x, y, w, h));
    EXPECT_EQ(h, 1080U);
    EXPECT_EQ(w, 1440U);
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 0);

    float pixelAspect = 0.0f;
    int x2 = -1;
    int y2 = -1;
    unsigned w2 = 0;
    unsigned h2 = 0;
    ASSERT_TRUE(
        GetDefaultOWIN(sd.FormatGetVideoFormatStruct(), hd.FormatGetVideoFormatStruct(), x2, y2, w2, h2, pixelAspect));
    // Both overloads must agree on the window; this one also returns the output format's pixel
    // aspect.
    EXPECT_EQ(std::tie(x2, y2, w2, h2), std::tie(x, y, w, h));
    EXPECT_FLOAT_EQ(pixelAspect, hd.FormatGetPixelAspectRatio());
}

TEST(WindowGeometry, aFormatRecordThatIsNoFormatLeavesTheWindowAlone) {
    tag_eSysErrors status = SYS_OK;
    const VideoFormatSettings hd("1920x1080i @50", &status);
    tag_vidf broken{}; // a record without a name is no format
    int x = 7;
    int y = 7;
    unsigned w = 7;
    unsigned h = 7;
    float pixelAspect = 7.0f;
    MessageCapture capture;
    // The same variables go through all five calls, so a single write by a refused call shows up
    // below.
    EXPECT_FALSE(GetDefaultOWIN(&broken, &hd, x, y, w, h));
    EXPECT_FALSE(GetDefaultOWIN(&broken, hd.FormatGetVideoFormatStruct(), x, y, w, h, pixelAspect));
    EXPECT_FALSE(GetDefaultOWIN(hd.FormatGetVideoFormatStruct(), &broken, x, y, w, h, pixelAspect));
    EXPECT_FALSE(GetDefaultOWIN(nullptr, &hd, x, y, w, h));
    EXPECT_FALSE(
        GetDefaultOWIN(hd.FormatGetVideoFormatStruct(), static_cast<const VideoFormatSettings*>(nullptr), x, y, w, h));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(w, 7U);
    EXPECT_EQ(h, 7U);
    EXPECT_TRUE(capture.Contains(" Window Format setting error ")) << capture.All();
}

TEST(WindowGeometry, aspectRatioChoicesAndRatiosMapBothWays) {
    Enum aspect("AspectRatio");
    for (const char* name : {"Custom", "1:1", "3:2", "4:3", "5:4", "16:9"})
        aspect.addMember(name, Qt::black, Qt::white);
    // Width over height times 1000, in the order the members were added; Custom has no ratio and
    // gives 0.
    const unsigned ratios[] = {0, 1000, 1500, 1333, 1250, 1778};
    for (int member = 0; member < 6; ++member) {
        EXPECT_EQ(getAspectValueForEnum(EnumValue(&aspect, member)), ratios[member]) << member;
        if (member > 0) {
            EXPECT_EQ(getEnumValueForAspectRatio(static_cast<int>(ratios[member])).toInt(), member);
        }
    }
    EXPECT_EQ(getAspectValueForEnum(EnumValue(&aspect, 9)), 0U);
    // 16:9 is 1777.8, so the truncated 1777 and even 1776 still match, while 1775 and 1779 fall
    // back to Custom.
    for (int ratio : {1776, 1777, 1778})
        EXPECT_EQ(getEnumValueForAspectRatio(ratio).toInt(), 5) << ratio;
    for (int ratio : {1779, 1775, 0, 1334, -1000})
        EXPECT_EQ(getEnumValueForAspectRatio(ratio).toInt(), 0) << ratio;
}

TEST(WindowGeometry, aKnobValueIsKeptWithinItsBounds) {
    struct Case {
        QVariant value;
        QVariant minimum;
        QVariant maximum;
        QVariant result;
    };
    const Case cases[] = {
        {7, 10, 5, 5}, // the maximum is tested first
        {3, 10, 5, 10}, {4, 1, 9, 4}, {2.5, 2.6, 9, 2.6}, {QString("12"), 0, 10, 10},
    };
    // With crossed bounds 7 exceeds 5 and becomes 5 without being raised to 10, but 3 passes the
    // maximum and is raised to 10.
    for (const Case& c : cases) {
        QVariant value = c.value;
        ClipToWithinBounds(value, c.minimum, c.maximum);
        EXPECT_EQ(value, c.result) << c.value.toString().toStdString();
    }
}

} // namespace
