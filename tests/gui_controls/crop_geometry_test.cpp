/*
 * Checks the window arithmetic behind cropping and masking: snapping to even sizes, keeping
 * windows inside a raster, mapping a cropped input onto the output, and expressing masks as
 * percentages. Window literals read horizontal position, vertical position, width, height. The
 * crop tests set the output raster, initialise with input and output windows, change one thing and
 * read the windows back; the wrapper tests also check that calls before initialisation are
 * refused. In the crop classes and wrappers a status of 0 means accepted and a negative one means
 * refused. Several tests sweep sizes and positions to hold the limits over wide ranges.
 */
#include "gui/controls/CMaskWrapperDVE.h"
#include "gui/controls/CMaskWrapperNIC.h"
#include "gui/controls/CMaskWrapperUIC.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CropBase.h"
#include "gui/controls/NICCrop.h"
#include "gui/controls/UICCrop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Win = CropBase::sWinRectProp;

// An odd width is replaced by the even neighbour whose ratio to the height lies closer to the
// wanted one. For 3 x 2 at 1.5 the neighbours give 2/2 = 1 and 4/2 = 2, both 0.5 away, and the
// larger one wins.
TEST(CropGeometryTest, evenWidthSnapsToTheNearerRatio) {
    struct Case {
        int h, v;
        float aspect;
        int expected;
    };
    const Case cases[] = {
        {721, 480, 1.5f, 720},                       // 720 / 480 is exactly the ratio
        {720, 480, 9.0f, 720},                       // an even width stays whatever the ratio
        {720, 480, 0.1f, 720},      {3, 2, 1.5f, 4}, // a tie takes the larger neighbour
        {1441, 1080, 1.778f, 1442}, {1439, 1080, 1.3333f, 1440},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindClosestEvenHActive(c.h, c.v, c.aspect), c.expected) << c.h << "x" << c.v;
}

// The same choice for the height, where a larger height means a smaller ratio. For 1001 x 751,
// 1001/750 = 1.3347 is nearer to 1.3333 than 1001/752 = 1.3311, so the result is 750.
TEST(CropGeometryTest, evenHeightSnapsToTheNearerRatio) {
    struct Case {
        int h, v;
        float aspect;
        int expected;
    };
    const Case cases[] = {
        {960, 541, 960.0f / 540.0f, 540},
        {960, 540, 0.5f, 540},
        {8, 3, 3.0f, 4}, // 8/4 and 8/2 are both 1 away from 3
        {1001, 751, 1.3333f, 750},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindClosestEvenVActive(c.h, c.v, c.aspect), c.expected) << c.h << "x" << c.v;
}

TEST(CropGeometryTest, trackingKeepsTheRatioAtAnEvenSize) {
    // The fields run width, height, horizontal centre, vertical centre, ratio. Tracking to the
    // width derives the height, 1920 / (16/9) = 1080, and leaves the centre alone.
    tag_sWinProp w{1920, 0, 7, 9, 16.0f / 9.0f};
    // Success is reported as 1 here, unlike the 0 returned by the crop classes.
    EXPECT_EQ(TrackWinToHSize(&w), 1);
    EXPECT_EQ(w.vsize, 1080);
    EXPECT_EQ(w.hcenter, 7);
    EXPECT_EQ(w.vcenter, 9);
    tag_sWinProp t{0, 1080, 0, 0, 4.0f / 3.0f};
    EXPECT_EQ(TrackWinToVSize(&t), 1);
    EXPECT_EQ(t.hsize, 1440);
}

TEST(CropGeometryTest, trackedSizesAreEvenAcrossASweep) {
    // The odd step of 37 makes the sizes alternate between even and odd (2, 39, 76 and so on), so
    // both kinds of input are tried.
    for (int size = 2; size <= 4000; size += 37) {
        for (float aspect : {1.0f, 1.25f, 1.3333f, 1.5f, 1.778f, 0.5625f, 2.39f}) {
            tag_sWinProp h{size, 0, 0, 0, aspect};
            TrackWinToHSize(&h);
            EXPECT_EQ(h.vsize % 2, 0) << size << " " << aspect;
            // Two pixels of tolerance leave room for rounding to a whole number and then moving to
            // an even one.
            EXPECT_LE(std::abs(h.vsize - size / aspect), 2.0f) << size << " " << aspect;
            tag_sWinProp v{0, size, 0, 0, aspect};
            TrackWinToVSize(&v);
            EXPECT_EQ(v.hsize % 2, 0) << size << " " << aspect;
            EXPECT_LE(std::abs(v.hsize - size * aspect), 2.0f) << size << " " << aspect;
        }
    }
}

TEST(CropGeometryTest, rectanglesCompareAllFourFields) {
    const CRectangle a(1, 2, 3, 4);
    EXPECT_TRUE(a == CRectangle(1, 2, 3, 4));
    EXPECT_TRUE(a != CRectangle(1, 2, 3, 5));
    EXPECT_TRUE(a != CRectangle(0, 2, 3, 4));
    const CRectangle copy(&a);
    EXPECT_EQ(copy, a);
    CRectangle b;
    // The setter returns a status and not the previous value. A negative position is stored as
    // given; keeping windows inside a raster is left to the crop classes.
    EXPECT_EQ(b.setHPos(-5), 0);
    EXPECT_EQ(b.getHPos(), -5);
    EXPECT_EQ(b, CRectangle(-5, 0, 0, 0));
}

// An edge is the number of pixels cut from that side, and its maximum is what remains once the
// opposite edge is taken off. For the first case below, right = 720 - 10 - 700 = 10 and leftMax =
// 720 - 10 = 710.
struct NicCase {
    CRectangle win;
    CRectangle expectedWin;
    unsigned left, right, top, bottom;
    unsigned leftMax, rightMax, topMax, bottomMax;
};

TEST(CropGeometryTest, nativeCropFollowsTheWindow) {
    // A window that does not fit is first limited in size and then moved, so its size survives
    // where possible: 100 + 700 passes 720 by 80, and the position drops from 100 to 20.
    const NicCase cases[] = {
        {{10, 5, 700, 480}, {10, 5, 700, 480}, 10, 10, 5, 1, 710, 710, 485, 481},
        {{0, 0, 800, 486}, {0, 0, 720, 486}, 0, 0, 0, 0, 720, 720, 486, 486},         // width capped
        {{100, 0, 700, 486}, {20, 0, 700, 486}, 20, 0, 0, 0, 720, 700, 486, 486},     // moved back inside
        {{-30, -20, 100, 100}, {0, 0, 100, 100}, 0, 620, 0, 386, 100, 720, 100, 486}, // clamped at 0, no wrap
    };
    for (const NicCase& c : cases) {
        NICCrop crop;
        crop.init(720, 486, nullptr);
        // setWin() takes a pointer to a modifiable rectangle and the cases are const, so a copy is
        // passed.
        CRectangle win = c.win;
        EXPECT_EQ(crop.setWin(&win), 0);
        CRectangle got;
        crop.getWin(&got);
        EXPECT_EQ(got, c.expectedWin) << c.win.hpos;
        EXPECT_EQ(crop.getLeft(), c.left) << c.win.hpos;
        EXPECT_EQ(crop.getRight(), c.right) << c.win.hpos;
        EXPECT_EQ(crop.getTop(), c.top) << c.win.hpos;
        EXPECT_EQ(crop.getBottom(), c.bottom) << c.win.hpos;
        EXPECT_EQ(crop.getLeftMax(), c.leftMax) << c.win.hpos;
        EXPECT_EQ(crop.getRightMax(), c.rightMax) << c.win.hpos;
        EXPECT_EQ(crop.getTopMax(), c.topMax) << c.win.hpos;
        EXPECT_EQ(crop.getBottomMax(), c.bottomMax) << c.win.hpos;
    }
}

TEST(CropGeometryTest, nativeCropRefusesEdgesBeyondTheirLimits) {
    NICCrop crop;
    // A window 10 wide at the left border puts the right edge at 710, which leaves the left edge a
    // maximum of 10.
    CRectangle win(0, 0, 10, 486);
    crop.init(720, 486, &win);
    ASSERT_EQ(crop.getRight(), 710u);
    // One past the maximum is refused outright and not clamped, so the left edge keeps its old
    // value.
    EXPECT_EQ(crop.setLeft(11), -9994);
    EXPECT_EQ(crop.getLeft(), 0u);
    // The maximum itself is allowed, even though the window is then 0 wide.
    EXPECT_EQ(crop.setLeft(10), 0);
    crop.getWin(&win);
    EXPECT_EQ(win, CRectangle(10, 0, 0, 486));
    // A top cut changes only the bottom's maximum among the limits.
    EXPECT_EQ(crop.setTop(6), 0);
    // The bottom may take what the top leaves, 486 - 6 = 480. The horizontal limits still follow
    // from left 10 and right 710.
    EXPECT_EQ(crop.getBottomMax(), 480u);
    EXPECT_EQ(crop.getTopMax(), 486u);
    EXPECT_EQ(crop.getLeftMax(), 10u);
    EXPECT_EQ(crop.getRightMax(), 710u);
    EXPECT_EQ(crop.clearMask(), 0);
    crop.getWin(&win);
    EXPECT_EQ(win, CRectangle(0, 0, 720, 486));
    // With no edge cut, each maximum equals the full extent of its axis, and there are two per
    // axis.
    EXPECT_EQ(crop.getLeftMax() + crop.getTopMax() + crop.getRightMax() + crop.getBottomMax(), 2u * (720 + 486));
}

TEST(CropGeometryTest, nativeValidityAndRasterChanges) {
    NICCrop crop;
    CRectangle win(10, 10, 700, 400);
    crop.init(720, 486, &win);
    // Validity does not ask for a window fully inside the raster. This one spans -10 to 90 and
    // still overlaps it, while the next ends at -100, before the raster begins.
    CRectangle left(-10, 0, 100, 100);
    CRectangle farLeft(-200, 0, 100, 100);
    EXPECT_TRUE(crop.isValidWin(&left));
    EXPECT_FALSE(crop.isValidWin(&farLeft));
    crop.setOutputActive(1920, 1080);
    EXPECT_EQ(crop.getRight(), 10u); // a larger raster recomputes nothing
    // The smaller raster refits the window: 700 is capped at 640, which forces the position to 0.
    // Vertically 10 + 400 still fits in 480, so that part stays and the bottom becomes 480 - 410 =
    // 70.
    crop.setOutputActive(640, 480);
    crop.getWin(&win);
    EXPECT_EQ(win, CRectangle(0, 10, 640, 400));
    EXPECT_EQ(crop.getRight(), 0u);
    EXPECT_EQ(crop.getBottom(), 70u);
}

TEST(CropGeometryTest, nativeWindowStaysInsideAcrossASweep) {
    for (unsigned width : {720u, 1280u, 1920u}) {
        for (int pos = -400; pos <= 2000; pos += 97) {
            // The sizes include 0 and values beyond the widest raster, and the positions run from
            // well left of it to beyond its right border.
            for (unsigned size = 0; size <= 2100; size += 131) {
                NICCrop crop;
                crop.init(width, 486, nullptr);
                CRectangle win(pos, pos / 3, size, size / 4);
                crop.setWin(&win);
                // Reusing `win` replaces the requested window with the stored one, so the checks
                // below see the result and not the request.
                crop.getWin(&win);
                ASSERT_GE(win.hpos, 0) << width << " " << pos << " " << size;
                ASSERT_GE(win.vpos, 0);
                // Adding in long long keeps the sum of position and size from wrapping.
                ASSERT_LE(win.hpos + static_cast<long long>(win.hsize), width);
                ASSERT_LE(win.vpos + static_cast<long long>(win.vsize), 486);
                // The invariant of the native crop: on each axis the two edges and the window add
                // up to exactly the raster size.
                ASSERT_EQ(crop.getLeft() + win.hsize + crop.getRight(), width);
                ASSERT_EQ(crop.getTop() + win.vsize + crop.getBottom(), 486u);
                ASSERT_EQ(crop.getRightMax(), width - crop.getLeft());
                ASSERT_EQ(crop.getTopMax(), 486u - crop.getBottom());
            }
        }
    }
}

// A 1920 x 1080 input scaled into a 1920 x 1080 output at the given windows.
void initHd(UICCrop& crop, CRectangle iwin, CRectangle owin, float pixelFactor = 1.0f) {
    // The output raster is set before the windows are initialised, and the other tests keep the
    // same order.
    crop.setOutputActive(1920, 1080, 0, 0, 1920, 1080, pixelFactor);
    // The null pointer is the uncropped output window, which the crop then works out from the
    // input and output windows. The four zeros are the mask percentages in the order top, bottom,
    // left, right.
    crop.initDVE(1920, 1080, 1.778f, &iwin, &owin, nullptr, 0, 0, 0, 0, pixelFactor);
}

TEST(CropGeometryTest, croppingTheInputShrinksTheOutputInsideTheUncroppedWindow) {
    UICCrop crop;
    initHd(crop, {0, 0, 1920, 1080}, {480, 270, 960, 540});
    EXPECT_EQ(crop.uncroppedOwin(), (Win{480, 270, 960, 540}));
    // The last two values are the left and right cuts in input pixels. Dropping 960 of 1920 leaves
    // half the input, so the output shrinks from 960 to 480 while its left border stays at 480.
    crop.setCropValues(0, 0, 0, 960);
    EXPECT_EQ(crop.iwin(), (Win{0, 0, 960, 1080}));
    EXPECT_EQ(crop.owin(), (Win{480, 270, 480, 540}));
}

TEST(CropGeometryTest, mappedWindowsRoundExactHalvesUp) {
    // 108 x 210 / 720 is exactly 31.5: the cropped output window's position and width both round up to 32.
    UICCrop crop;
    CRectangle iwin(0, 0, 720, 486), owin(0, 0, 210, 142);
    crop.setOutputActive(1920, 1080, 0, 0, 1920, 1080, 1.0f);
    crop.initDVE(720, 486, 1.333f, &iwin, &owin, nullptr, 0, 0, 0, 0, 1.0f);
    // The cuts leave 720 - 108 - 504 = 108 input pixels, so position and width go through the same
    // scaling.
    crop.setCropValues(0, 0, 108, 504);
    EXPECT_EQ(crop.iwin(), (Win{108, 0, 108, 486}));
    EXPECT_EQ(crop.owin(), (Win{32, 0, 32, 142}));
}

TEST(CropGeometryTest, settingTheSameWindowsChangesNothing) {
    UICCrop crop;
    initHd(crop, {0, 0, 960, 1080}, {480, 270, 480, 540});
    const Win uncropped = crop.uncroppedOwin();
    // `u` is a deliberately different uncropped window. With input and output unchanged the call
    // must return before using it, or the stored uncropped window would become 1, 2, 3, 4.
    CRectangle i(0, 0, 960, 1080), o(480, 270, 480, 540), u(1, 2, 3, 4);
    EXPECT_EQ(crop.setWin(&i, &o, &u, true), 0);
    EXPECT_EQ(crop.uncroppedOwin(), uncropped);
}

TEST(CropGeometryTest, aWindowPastTheInputIsMovedBack) {
    UICCrop crop;
    // 100 + 1900 passes 1920 by 80, so the window keeps its width and moves to 20, which leaves
    // nothing cut on the right.
    initHd(crop, {100, 0, 1900, 1080}, {0, 0, 1900, 1080});
    EXPECT_EQ(crop.iwin().hpos, 20);
    EXPECT_EQ(crop.left(), 20u);
    EXPECT_EQ(crop.right(), 0u);
}

// The ratio being kept is 4:3. FillH takes the full width, so the height becomes 1920 / (4/3) =
// 1440, and centring puts the top at (1080 - 1440) / 2 = -180. FillHV gives up the ratio to cover
// the raster, and an unknown mode reports an error and leaves the window unchanged.
TEST(CropGeometryTest, fillModesShapeTheOutputWindow) {
    struct Case {
        int mode;
        int status;
        Win expected;
    };
    const Case cases[] = {
        {UICCrop::FillH, 0, {0, -180, 1920, 1440}}, {UICCrop::FillV, 0, {240, 0, 1440, 1080}},
        {UICCrop::FillHV, 0, {0, 0, 1920, 1080}},   {7, -9984, {240, 0, 1440, 1080}},
        {-1, -9984, {240, 0, 1440, 1080}},
    };
    for (const Case& c : cases) {
        UICCrop crop;
        initHd(crop, {0, 0, 1920, 1080}, {240, 0, 1440, 1080}); // a 4:3 window, which gives the crop its ratio
        ASSERT_FLOAT_EQ(crop.cropAspectRatio(), 4.0f / 3.0f);
        EXPECT_EQ(crop.fill(c.mode), c.status) << c.mode;
        EXPECT_EQ(crop.owin(), c.expected) << c.mode;
    }
}

TEST(CropGeometryTest, fillShapesWithoutARatioLeaveTheWindow) {
    UICCrop crop;
    initHd(crop, {0, 0, 1920, 1080}, {10, 20, 300, 200});
    Win w{10, 20, 300, 200};
    // A ratio of zero or below cannot give a height, so the window is left as it is.
    // calcFillOWin() still returns 0 in that case, so its status does not show that nothing was
    // shaped.
    crop.AdjustWin_Fill_H(&w, 0.0f);
    EXPECT_EQ(w, (Win{10, 20, 300, 200}));
    EXPECT_EQ(crop.calcFillOWin(UICCrop::FillH, -1.0f, &w), 0);
    EXPECT_EQ(w, (Win{10, 20, 300, 200}));
}

TEST(CropGeometryTest, aspectRatioMaskCutsTheSides) {
    UICCrop crop;
    initHd(crop, {0, 0, 1920, 1080}, {0, 0, 1920, 1080});
    // The wanted ratio is given in thousandths. At 4:3 a height of 1080 needs 1440 of the 1920
    // columns, which leaves 240 on each side, or 12.5 % of the width.
    EXPECT_EQ(crop.doAspectRatioBasedMask(1333), 0);
    EXPECT_FLOAT_EQ(crop.rawLeft(), 12.5f);
    EXPECT_FLOAT_EQ(crop.rawRight(), 12.5f);
    EXPECT_FLOAT_EQ(crop.rawTop(), 0.0f);
    EXPECT_EQ(crop.owin(), (Win{240, 0, 1440, 1080}));
    // Already at the wanted ratio: nothing changes.
    EXPECT_EQ(crop.doAspectRatioBasedMask(1333), 0);
    EXPECT_FLOAT_EQ(crop.rawLeft(), 12.5f);
    EXPECT_EQ(crop.owin(), (Win{240, 0, 1440, 1080}));
}

TEST(CropGeometryTest, maskEdgesFollowTheFlip) {
    // The raw getters return the edges as stored, while the plain ones return them as seen after
    // the flip. A horizontal flip swaps what left and right refer to without touching the stored
    // values.
    CMaskWrapperDVE wrapper;
    CRectangle i(0, 0, 1920, 1080), o(0, 0, 1920, 1080);
    wrapper.setOutputActive(1920, 1080, 0, 0, 1920, 1080, 1.0f);
    wrapper.initDVE(1920, 1080, 1.778f, &i, &o, nullptr, 0, 0, 10, 0, 1.0f);
    // Opposite edges may not add up to more than 100 %. With 10 on the left, the right can reach
    // 90, so 95 is refused and the old value stays.
    EXPECT_EQ(wrapper.setDVEMaskRight(95), -9994);
    EXPECT_FLOAT_EQ(wrapper.getRawDVEMaskRight(), 0.0f);
    EXPECT_EQ(wrapper.setDVEImageFlipMode(DVE_FLIP_H), 0);
    EXPECT_FLOAT_EQ(wrapper.getDVEMaskLeft(), 0.0f); // the stored right
    EXPECT_FLOAT_EQ(wrapper.getDVEMaskRight(), 10.0f);
    EXPECT_FLOAT_EQ(wrapper.getDVEMaskRightMax(), 100.0f);
    // The same 95 is accepted after the flip because it now goes to the stored left edge, whose
    // opposite is 0.
    EXPECT_EQ(wrapper.setDVEMaskRight(95), 0);
    EXPECT_FLOAT_EQ(wrapper.getRawDVEMaskLeft(), 95.0f);
}

TEST(CropGeometryTest, everyMaskRecalculationIsTraced) {
    CMaskWrapperDVE wrapper;
    CRectangle i(0, 0, 1920, 1080), o(0, 0, 1920, 1080);
    wrapper.setOutputActive(1920, 1080, 0, 0, 1920, 1080, 1.0f);
    wrapper.initDVE(1920, 1080, 1.778f, &i, &o, nullptr, 5, 0, 0, 0, 1.0f);
    // Capturing starts after the initialisation so that the setter's output alone is compared. The
    // trace lists top, bottom, left and right, and ends without a line break.
    testing::internal::CaptureStdout();
    EXPECT_EQ(wrapper.setDVEMaskLeft(12.5f), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ">>> calcDVEMaskWin 5.00 0.00 12.50 0.00");
    testing::internal::CaptureStdout();
    // 95 and the 12.5 already on the left exceed 100 %, so the edge is refused before any
    // recalculation.
    EXPECT_EQ(wrapper.setDVEMaskRight(95), -9994);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a refused edge recalculates nothing";
}

TEST(CropGeometryTest, maskWindowsOfAPairRoundTrip) {
    const Win unmasked{100, 50, 1000, 500};
    Win masked;
    // The percentages refer to the unmasked window, in the order top, bottom, left, right. Left 5
    // % of 1000 moves the position from 100 to 150, and right 15 % takes another 150, which leaves
    // a width of 800.
    UICCrop::CalcWinFromDVEMaskParams(&unmasked, &masked, 10, 20, 5, 15);
    EXPECT_EQ(masked, (Win{150, 100, 800, 350}));
    // Starting at -1, which none of the expected results equals, shows up an output that was not
    // written.
    float t = -1, b = -1, l = -1, r = -1;
    UICCrop::CalcDVEMaskParamsFromWinPair(&unmasked, &masked, &t, &b, &l, &r);
    EXPECT_FLOAT_EQ(t, 10);
    EXPECT_FLOAT_EQ(b, 20);
    EXPECT_FLOAT_EQ(l, 5);
    EXPECT_FLOAT_EQ(r, 15);
    EXPECT_FLOAT_EQ(UICCrop::RoundFloat2DigitPrecision(12.345f), 12.35f);
    EXPECT_FLOAT_EQ(UICCrop::TrimFloat2DigitPrecision(12.349f), 12.34f);
}

TEST(CropGeometryTest, aspectConversionsUseThePixelFactor) {
    UICCrop crop;
    initHd(crop, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 0.9f);
    // The adjusted ratio is the native one times the pixel factor: 1.4815 x 0.9 = 1.3333, stored
    // as 1333.
    EXPECT_EQ(crop.ConvertToAdjustedOWinARFromFloat(1.4815f), 1333u);
    EXPECT_EQ(crop.ConvertToNativeOWinAR(1333), 1481u);
    // 1481 x 0.9 is 1332.9, so the conversion must round; truncating would give 1332 and break the
    // round trip.
    EXPECT_EQ(crop.ConvertToAdjustedOWinAR(1481), 1333u);
}

TEST(CropGeometryTest, outputAspectAndSizeAboutTheCentre) {
    UICCrop crop;
    initHd(crop, {0, 0, 1920, 1080}, {0, 0, 1920, 1080});
    bool custom = false;
    // A ratio of 0 marks the output ratio as custom without reshaping the window. The flag then
    // survives updateAllWinAR(false) and is cleared by updateAllWinAR(true).
    EXPECT_EQ(crop.setOWinAspectRatioCenterBased(0), 0);
    crop.getOWinAspectRatioCustomFlag(&custom);
    EXPECT_TRUE(custom);
    EXPECT_EQ(crop.owin(), (Win{0, 0, 1920, 1080}));
    crop.updateAllWinAR(false);
    crop.getOWinAspectRatioCustomFlag(&custom);
    EXPECT_TRUE(custom);
    crop.updateAllWinAR(true);
    crop.getOWinAspectRatioCustomFlag(&custom);
    EXPECT_FALSE(custom);
    // With the second argument true the height follows the width to keep the ratio, and the window
    // shrinks about its centre at 960, 540.
    EXPECT_EQ(crop.setOWinHSizeCenterBased(960, true), 0);
    EXPECT_EQ(crop.owin(), (Win{480, 270, 960, 540}));
    // With false the width changes by itself: 480 about the centre at 960 starts at 720, and the
    // height stays 540.
    EXPECT_EQ(crop.setOWinHSizeCenterBased(480, false), 0);
    EXPECT_EQ(crop.owin(), (Win{720, 270, 480, 540}));
}

TEST(CropGeometryTest, centredInputWindowStaysInsideItsLimits) {
    for (int x = -1200; x <= 1200; x += 150) {
        for (unsigned size = 100; size <= 1920; size += 260) {
            UICCrop crop;
            initHd(crop, {0, 0, 1920, 1080}, {0, 0, 1920, 1080});
            // The size is set before the position because the room to move depends on it. The last
            // size is the full 1920, where no horizontal movement is possible.
            crop.setIWinHSizeCenterBased(size, false);
            crop.setIWinHPosCenterBased(x);
            crop.setIWinVPosCenterBased(x / 2);
            const Win& w = crop.iwin();
            ASSERT_GE(w.hpos, 0) << x << " " << size;
            ASSERT_GE(w.vpos, 0) << x << " " << size;
            ASSERT_LE(w.hpos + static_cast<long long>(w.hsize), 1920) << x << " " << size;
            ASSERT_LE(w.vpos + static_cast<long long>(w.vsize), 1080) << x << " " << size;
        }
    }
}

TEST(CropGeometryTest, wrappersRefuseUntilInitialised) {
    CMaskWrapperUIC uic;
    // Calls that would change or read the crop answer -9998 until initialisation, but not all
    // calls do: getIWin() succeeds with an empty rectangle, resetDVEMask() succeeds, and
    // isValidWin() simply answers false.
    EXPECT_EQ(uic.fill(2), -9998);
    EXPECT_EQ(uic.processMaskJoystick(1, 0, 0), -9998);
    EXPECT_EQ(uic.doAspectRatioBasedMask(1333), -9998);
    EXPECT_EQ(uic.setDVEMaskTop(1), -9998);
    CRectangle r(1, 1, 1, 1);
    EXPECT_EQ(uic.getOWin(&r), -9998);
    EXPECT_EQ(uic.getIWin(&r), 0);
    EXPECT_EQ(r, CRectangle());
    EXPECT_EQ(uic.resetDVEMask(), 0);
    EXPECT_FALSE(uic.isValidWin(&r, &r, &r));
    uic.setOutputActive(1920, 1080, 0, 0, 1920, 1080, 1.0f);
    CRectangle i(0, 0, 1920, 1080), o(0, 0, 1920, 1080);
    uic.initNewUIC(1920, 1080, 1.778f, &i, &o, nullptr, 0, 0, 0, 0, 1.0f);
    EXPECT_EQ(uic.fill(2), 0);

    CMaskWrapperNIC nic;
    EXPECT_EQ(nic.getWin(&r), -9998);
    EXPECT_EQ(nic.setLeft(0), -9998);
    nic.init(720, 486, &r);
    // The joystick stays refused on the native wrapper even after init(), while its edge setters
    // begin to work.
    EXPECT_EQ(nic.processMaskJoystick(1, 0, 0), -9998);
    EXPECT_EQ(nic.setLeft(0), 0);
}

TEST(CropGeometryTest, wrapperTellsAChangedWindow) {
    CMaskWrapperDVE wrapper;
    CRectangle i(0, 0, 1920, 1080), o(480, 270, 960, 540);
    wrapper.setOutputActive(1920, 1080, 0, 0, 1920, 1080, 1.0f);
    CRectangle a, b, c;
    EXPECT_FALSE(wrapper.hasWindowChanged(a, b, c)); // not initialised
    wrapper.initDVE(1920, 1080, 1.778f, &i, &o, nullptr, 0, 0, 0, 0, 1.0f);
    // The three copies are passed back in the same order: output, input, uncropped output.
    // hasWindowChanged() compares them with the current windows, so a caller keeps its own
    // snapshot.
    wrapper.getOWin(&a);
    wrapper.getIWin(&b);
    wrapper.getUncroppedOWin(&c);
    EXPECT_FALSE(wrapper.hasWindowChanged(a, b, c));
    EXPECT_FALSE(wrapper.hasDVEMaskChanged(wrapper.getDVEMaskTop(), wrapper.getDVEMaskBottom(),
                                           wrapper.getDVEMaskLeft(), wrapper.getDVEMaskRight()));
    EXPECT_EQ(wrapper.setDVEMaskLeft(20), 0);
    EXPECT_EQ(wrapper.processMaskJoystick(0, 0, -100), 0);
    EXPECT_TRUE(wrapper.hasWindowChanged(a, b, c));
    // The comparison uses the edges as the flip presents them. Raw left and right values therefore
    // count as changed once the flip swaps the sides, although nothing stored has moved.
    wrapper.setDVEImageFlipMode(DVE_FLIP_H);
    EXPECT_TRUE(wrapper.hasDVEMaskChanged(wrapper.getRawDVEMaskTop(), wrapper.getRawDVEMaskBottom(),
                                          wrapper.getRawDVEMaskLeft(), wrapper.getRawDVEMaskRight()));
}

TEST(CropGeometryTest, joystickMovesTheMaskNoFurtherThanTheUnmaskedWindow) {
    struct Case {
        int dx, dy;
        float left, right, top, bottom;
    };
    // Moving the mask shifts the cut from one side to the other, so left plus right stays 10 and
    // top plus bottom stays 5 in each case. A positive dy moves the mask up, which lowers the top
    // edge.
    const Case cases[] = {
        {-1000, 0, 0, 10, 5, 0}, // stops at left 0
        {-96, 0, 5, 5, 5, 0},    // 96 pixels of 1920 are 5 %
        {96, 0, 10, 0, 5, 0},    // no room on the right
        {0, 2000, 10, 0, 0, 5},  // stops at top 0
        {0, -54, 10, 0, 5, 0},   // no room below
    };
    for (const Case& c : cases) {
        UICCrop crop;
        // The input window is the full picture with the mask already applied: 10 % of 1920 is 192
        // on the left and 5 % of 1080 is 54 at the top. The unmasked window is thus the whole
        // input, which is asserted before the move.
        CRectangle i(192, 54, 1728, 1026), o(0, 0, 1920, 1080);
        crop.setOutputActive(1920, 1080, 0, 0, 1920, 1080, 1.0f);
        crop.initDVE(1920, 1080, 1.778f, &i, &o, nullptr, 5, 0, 10, 0, 1.0f);
        ASSERT_EQ(crop.unmaskedIwin(), (Win{0, 0, 1920, 1080}));
        EXPECT_EQ(crop.processMaskJoystick(c.dx, c.dy, 0), 0);
        EXPECT_FLOAT_EQ(crop.rawLeft(), c.left) << c.dx << " " << c.dy;
        EXPECT_FLOAT_EQ(crop.rawRight(), c.right) << c.dx << " " << c.dy;
        EXPECT_FLOAT_EQ(crop.rawTop(), c.top) << c.dx << " " << c.dy;
        EXPECT_FLOAT_EQ(crop.rawBottom(), c.bottom) << c.dx << " " << c.dy;
        EXPECT_GE(crop.iwin().hpos, 0);
        EXPECT_LE(crop.iwin().hpos + static_cast<long long>(crop.iwin().hsize), 1920);
    }
}

TEST(CropGeometryTest, validityOfAWindowSet) {
    struct Case {
        CRectangle iwin, owin, uncropped;
        bool valid;
    };
    // The uncropped window may be off by one pixel from what the scaling predicts, but not by two.
    // In the last two cases half of the input is used, so 960 uncropped predicts an output width
    // of 480; 500 is too far off.
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {0, 0, 1920, 1081}, true},
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {0, 0, 1920, 1082}, false},
        {{0, 0, 1921, 1080}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, false},
        {{0, 0, 960, 1080}, {0, 0, 480, 540}, {0, 0, 960, 540}, true},
        {{0, 0, 960, 1080}, {0, 0, 500, 540}, {0, 0, 960, 540}, false},
    };
    UICCrop crop;
    initHd(crop, {0, 0, 1920, 1080}, {0, 0, 1920, 1080});
    for (const Case& c : cases)
        EXPECT_EQ(crop.isValidWin(&c.iwin, &c.owin, &c.uncropped), c.valid) << c.iwin.hsize << " " << c.owin.hsize;
}

TEST(CropGeometryTest, flipsMirrorTheUncroppedWindowAboutTheOutputWindow) {
    UICCrop crop;
    initHd(crop, {0, 0, 960, 540}, {480, 270, 960, 540});
    ASSERT_EQ(crop.uncroppedOwin(), (Win{480, 270, 1920, 1080}));
    crop.setDVEImageFlipMode(DVE_FLIP_H);
    // The output window spans 480 to 1440, with its centre at 960. Mirroring the uncropped span of
    // 480 to 2400 about that centre gives -480 to 1440, so the position becomes -480 and the size
    // stays.
    EXPECT_EQ(crop.uncroppedOwin(), (Win{-480, 270, 1920, 1080}));
    crop.setDVEImageFlipMode(DVE_FLIP_HV); // only the vertical component changes
    // Vertically the centre is 540, so 270 to 1350 turns into -270 to 810.
    EXPECT_EQ(crop.uncroppedOwin(), (Win{-480, -270, 1920, 1080}));

    CMaskWrapperUIC input; // input connectors store the mode and move nothing
    CRectangle i(0, 0, 960, 540), o(480, 270, 960, 540);
    input.setOutputActive(1920, 1080, 0, 0, 1920, 1080, 1.0f);
    input.initNewUIC(1920, 1080, 1.778f, &i, &o, nullptr, 0, 0, 0, 0, 1.0f);
    input.setDVEImageFlipMode(DVE_FLIP_HV);
    eDVEFlipMode mode = DVE_FLIP_OFF;
    input.getDVEImageFlipMode(&mode);
    EXPECT_EQ(mode, DVE_FLIP_HV);
    CRectangle u;
    input.getUncroppedOWin(&u);
    EXPECT_EQ(u, CRectangle(480, 270, 1920, 1080));
}

TEST(CropGeometryTest, outputWindowSizeStaysInsideItsLimitsAcrossASweep) {
    for (unsigned iw : {8u, 60u, 720u, 1920u}) {
        for (unsigned wanted = 0; wanted <= 40000; wanted += 1999) {
            UICCrop crop;
            initHd(crop, {0, 0, iw, iw / 2}, {0, 0, 1920, 1080});
            unsigned hMin = 0, hMax = 0, vMin = 0, vMax = 0;
            // The limits are read before any size is set, and both setters below are held to these
            // same values. Requests run from 0 to 39980, which tests both ends.
            crop.getOWinSizeLimitCenterBased(&hMin, &hMax, &vMin, &vMax);
            crop.setOWinHSizeCenterBased(wanted, false);
            EXPECT_GE(crop.owin().hsize, hMin) << iw << " " << wanted;
            EXPECT_LE(crop.owin().hsize, hMax) << iw << " " << wanted;
            EXPECT_LE(hMax, 32767u);
            // The ratio is not kept, so the vertical request is limited independently of the width
            // set just before.
            crop.setOWinVSizeCenterBased(wanted, false);
            EXPECT_GE(crop.owin().vsize, vMin) << iw << " " << wanted;
            EXPECT_LE(crop.owin().vsize, vMax) << iw << " " << wanted;
        }
    }
    UICCrop crop;
    // An uninitialised crop reports that state even for a null pointer, so the check on
    // initialisation comes before any use of the argument.
    EXPECT_EQ(crop.getIWinCenterBased(nullptr), -9998);
    EXPECT_EQ(crop.getOWinCenterBased(nullptr), -9998);
}

} // namespace
