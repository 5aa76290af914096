/*
 * Tests how a menu page turns joystick input into changes of a mask's windows. Raw values are
 * first scaled; the pan-zoom and size-position handlers then take steps that are already scaled,
 * so the tests feed each stage on its own. The fixture's mask is the one the page moves, while a
 * second mask receives plain setter calls and supplies the expected result, limits and cropping
 * included. Both must start from the same set-up and go through the same steps in the same order,
 * or the comparison means nothing.
 */
#include "foundation/Enum.h"
#include "gui/controls/CMaskWrapperDVE.h"
#include "gui/controls/CRectangle.h"
#include "gui/kit/Colors.h"
#include "gui/shell/MenuScreen.h"

#include "support/FakeGuiData.h"
#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

namespace {

class JoystickPage : public MenuScreen {
public:
    // The controls are built here and not by the base constructor, so a page type has to make this
    // call itself. With no parent widget, the fixture's unique_ptr is the page's only owner.
    JoystickPage() : MenuScreen(nullptr) { createControls(); }
};

// The centre-based view of one of the mask's windows: position and size.
struct CentreWindow {
    int h;
    int v;
    unsigned hsize;
    unsigned vsize;
    bool operator==(const CentreWindow&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CentreWindow; otherwise a failed comparison prints raw bytes.
void PrintTo(const CentreWindow& w, std::ostream* os) {
    *os << "{" << w.h << ", " << w.v << ", " << w.hsize << " x " << w.vsize << "}";
}

enum class Window { Input, Output };

class MenuScreenJoystickTest : public ::testing::Test {
protected:
    MenuScreenJoystickTest() {
        ensureGuiApplication();
        // The page is a widget and needs the application object first, hence its creation in the
        // constructor body and not in a member initializer.
        page = std::make_unique<JoystickPage>();
        initMask(mask);
    }

    // A 1920 x 1080 picture, its input and output windows each a centred half.
    static void initMask(CMaskWrapperDVE& m) {
        // Centred means equal margins: (1920 - 960) / 2 = 480 at the sides and (1080 - 540) / 2 =
        // 270 above and below.
        CRectangle input(480, 270, 960, 540);
        CRectangle output(480, 270, 960, 540);
        m.setOutputActive(1920, 1080, 0, 0, 1920, 1080, 1.0f);
        m.initDVE(1920, 1080, 1.778f, &input, &output, nullptr, 0, 0, 0, 0, 1.0f);
    }

    CentreWindow centre(Window which) {
        CRectangle r;
        if (which == Window::Input)
            mask.getIWinCenterBased(&r);
        else
            mask.getOWinCenterBased(&r);
        return {r.getHPos(), r.getVPos(), r.getHSize(), r.getVSize()};
    }
    unsigned minVSize(Window which) {
        // The getter fills all four limits at once; only the vertical minimum matters, because a
        // zoom is driven by the vertical size.
        unsigned minH = 0, maxH = 0, minV = 0, maxV = 0;
        if (which == Window::Input)
            mask.getIWinSizeLimitCenterBased(&minH, &maxH, &minV, &maxV);
        else
            mask.getOWinSizeLimitCenterBased(&minH, &maxH, &minV, &maxV);
        return minV;
    }
    // The steps go straight to the handlers without preProcessJoystickValue, so dx = 40 means 40
    // units of position and not a raw reading.
    void move(Window which, CMaskWrapperScaled* target, int dx, int dy, int dz) {
        if (which == Window::Input)
            page->processPanZoomJoystick(target, dx, dy, dz);
        else
            page->processSizePosJoystick(target, dx, dy, dz);
    }

    std::unique_ptr<JoystickPage> page;
    CMaskWrapperDVE mask;
    CMaskWrapperDVE expected;
};

// Raw values are divided (by 100, by 200 in fine-adjust mode, truncating), optionally inverted, and the third is
// made even toward zero.
TEST_F(MenuScreenJoystickTest, rawValuesAreScaledAndTheZoomMadeEven) {
    const struct {
        std::optional<bool> fineAdjust; // none: no data interface
        bool invert;
        int in[3];
        int out[3];
    } cases[] = {
        {false, false, {250, -250, 300}, {2, -2, 2}},        {false, true, {250, -250, 300}, {-2, 2, -2}},
        {true, false, {250, -250, 300}, {1, -1, 0}},         {false, false, {99, 99, 99}, {0, 0, 0}},
        {false, false, {-350, 0, -500}, {-3, 0, -4}},        {true, true, {-450, 401, -1000}, {2, -2, 4}},
        {std::nullopt, false, {250, -250, 300}, {2, -2, 2}},
    };
    for (const auto& c : cases) {
        // The page is never handed this object; it is enough that it exists. Its scope is one
        // case, so it is gone before the case that needs no data interface.
        std::unique_ptr<FakeGuiData> data;
        if (c.fineAdjust) {
            data = std::make_unique<FakeGuiData>();
            data->fineAdjust = *c.fineAdjust;
        }
        // The order of the steps shows in the third value: -500 / 100 = -5 becomes -4, and in fine
        // adjustment -1000 / 200 = -5 is inverted to 5 and then becomes 4. A fine 300 gives 1,
        // which evens down to 0.
        int x = c.in[0], y = c.in[1], z = c.in[2];
        page->preProcessJoystickValue(&x, &y, &z, c.invert);
        EXPECT_EQ(x, c.out[0]) << c.in[0] << " fine " << c.fineAdjust.value_or(false) << " invert " << c.invert;
        EXPECT_EQ(y, c.out[1]) << c.in[1];
        EXPECT_EQ(z, c.out[2]) << c.in[2];
    }
}

// Pan-zoom works on the input window, size-position on the output window, in the same way: a move sets both
// positions, a zoom sets the vertical size (at the window's aspect ratio) to the old one plus dz, and a zoom below
// the minimum asks for the minimum. A second mask given those calls directly shows what the crop makes of them.
TEST_F(MenuScreenJoystickTest, movesAndZoomsTheWindowAboutItsCentre) {
    for (Window which : {Window::Input, Window::Output}) {
        const char* name = which == Window::Input ? "input window" : "output window";
        // Both masks are set up again for each window, so the moves made on the input window can't
        // affect the pass for the output window.
        initMask(mask);
        initMask(expected);
        // Changes only what it is given and leaves the rest of the expected mask as earlier steps
        // left it. Each move of the tested mask therefore needs its matching call here, or the two
        // drift apart.
        const auto setDirectly = [&](std::optional<std::pair<int, int>> position, std::optional<unsigned> vsize) {
            if (position) {
                if (which == Window::Input) {
                    expected.setIWinHPosCenterBased(position->first);
                    expected.setIWinVPosCenterBased(position->second);
                } else {
                    expected.setOWinHPosCenterBased(position->first);
                    expected.setOWinVPosCenterBased(position->second);
                }
            }
            if (vsize) {
                if (which == Window::Input)
                    expected.setIWinVSizeCenterBased(*vsize, true);
                else
                    expected.setOWinVSizeCenterBased(*vsize, true);
            }
            CRectangle r;
            if (which == Window::Input)
                expected.getIWinCenterBased(&r);
            else
                expected.getOWinCenterBased(&r);
            return CentreWindow{r.getHPos(), r.getVPos(), r.getHSize(), r.getVSize()};
        };
        const CentreWindow start = centre(which);

        move(which, &mask, 0, 0, 0);
        EXPECT_EQ(centre(which), start) << name << ": no movement";

        move(which, &mask, 40, -20, 0);
        EXPECT_EQ(centre(which), setDirectly(std::pair{start.h + 40, start.v - 20}, std::nullopt)) << name;
        EXPECT_NE(centre(which), start) << name;

        const CentreWindow moved = centre(which);
        move(which, &mask, 0, 0, -60);
        EXPECT_EQ(centre(which), setDirectly(std::nullopt, moved.vsize - 60)) << name;
        EXPECT_LT(centre(which).hsize, moved.hsize) << name << ": the aspect ratio is kept";

        // The size is unsigned, so adding this dz without a check would wrap to a huge number and
        // end at the maximum. The comparison with the earlier size rules that out.
        move(which, &mask, 0, 0, -100000);
        EXPECT_EQ(centre(which), setDirectly(std::nullopt, minVSize(which)))
            << name << ": the minimum, not the maximum";
        EXPECT_LT(centre(which).vsize, moved.vsize) << name;

        const CentreWindow before = centre(which);
        move(which, nullptr, 40, 40, 40);
        EXPECT_EQ(centre(which), before) << name << ": a null mask is ignored";
    }
}

TEST_F(MenuScreenJoystickTest, aspectMemberSetsTheOutputWindowRatio) {
    // Built once and kept for the whole run, since the values below refer to it by name. Members
    // count from 0, so 3 is "4:3" and 6 is one past the last, "16:9" at 5.
    static Enum* aspects = [] {
        auto* e = new Enum("AspectRatio");
        for (const char* member : {"Custom", "1:1", "3:2", "4:3", "5:4", "16:9"})
            e->addMember(member, Colors::functionButtonColor, Colors::white);
        return e;
    }();
    ASSERT_NE(aspects, nullptr);
    EXPECT_FALSE(page->processSizePosAspectRatio(&mask, EnumValue("NoSuchEnum", 3)));
    EXPECT_FALSE(page->processSizePosAspectRatio(&mask, EnumValue("AspectRatio", 6)));
    EXPECT_FALSE(page->processSizePosAspectRatio(nullptr, EnumValue("AspectRatio", 3)));

    // The custom flag is raised first so that finding it lowered proves the call did it. The local
    // starts as true for the same reason: a getter that wrote nothing would fail the test.
    mask.setOWinAspectRatioCustomFlag(true);
    ASSERT_TRUE(page->processSizePosAspectRatio(&mask, EnumValue("AspectRatio", 3)));
    bool custom = true;
    mask.getOWinAspectRatioCustomFlag(&custom);
    EXPECT_FALSE(custom);
    unsigned ratio = 0;
    mask.getOWinAspectRatio(&ratio);
    // The ratio is held in thousandths, cut to a whole number: 4 / 3 = 1.333 gives 1333.
    EXPECT_EQ(ratio, 1333U);
}

} // namespace
