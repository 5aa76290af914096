// The colour pickers and the colour-background page on the page rig: what a touch, a shortcut, a user colour, Learn
// and a knob send, and what the controller's colour reports change.
#include "foundation/Enum.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorBackgroundScreen.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/color/ColorPickerWheel.h"
#include "gui/menus/keyer/KeysScreen.h"
#include "gui/menus/wipe/WipesScreen.h"

#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Levels Y Cb Cr as the controller writes them.
constexpr char kColorRedLevels[] = "16015 26198 61440";
// The same text is fed as a report and expected back as a send, so a press must produce these
// levels digit for digit. In HSL this colour is hue 120, saturation 100, luma 50.
constexpr char kColorGreenLevels[] = "44193 10666 6725";
constexpr char kColorWhiteLevels[] = "60160 32768 32768";

// Tool-bar buttons of backgrounds 1 to 4.
constexpr int kColorBG1 = 3, kColorBG2 = 4, kColorBG3 = 5;

// Opens the page on its own rig and wraps the gestures the tests repeat. Device numbers differ by
// property: ColorBucket counts backgrounds from 0, so "1" is background 2, while ColorLearn counts
// user colours from 1, so "3" is user button index 2.
class ColorBGPage {
public:
    // The cast gives null when another page comes up, and the helpers below use the pointer
    // unchecked. Nothing sent is discarded here, so a test that compares sends after feeding
    // reports has to call takeSent first.
    ColorBGPage() { page = dynamic_cast<ColorBackgroundScreen*>(rig.showPage("Color Background Menu")); }

    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(r.device, r.property, QString::fromLatin1(r.value));
    }
    // A touch of the page at an offset from the wheel's centre.
    void touchWheel(QPoint offset) {
        // The event goes to the page itself, not to the wheel's label, so the position is in page
        // coordinates. With the centre at (356, 237), an offset of (80, 0) touches (436, 237).
        QTest::mousePress(page, Qt::LeftButton, {}, page->picker()->wheelCenter() + offset);
        QTest::mouseRelease(page, Qt::LeftButton, {}, page->picker()->wheelCenter() + offset);
    }
    // A knob's value as the knob bar reports a keypad entry.
    void setKnob(int knob, int value) { rig.knobButton(knob)->sendValue(QVariant(value)); }
    // Index 0 is the red shortcut and index 1 the green one, as the sends expected below show.
    bool pressShortcut(int n) { return PageRig::click(page->picker()->shortcutButton(n)); }
    // The index counts from 0, but the triple Learn sends for this button names index + 1.
    bool pressUser(int idx) { return PageRig::click(page->picker()->userColorButton(idx)); }
    bool pressLearn() { return PageRig::click(page->picker()->learnButton()); }
    // The swatch has no colour getter of its own here; its colour is read back from the Window
    // role of its palette.
    QColor swatchColor(int i) const { return page->swatch(i)->palette().color(QPalette::Window); }

    // Declared before the page pointer and alive as long as the fixture. The fixture never deletes
    // the page.
    PageRig rig;
    ColorBackgroundScreen* page = nullptr;
};

TEST(ColorBackgroundScreen, showsFourBackgroundsWithTheFirstSelected) {
    ColorBGPage t;
    // An assertion rather than an expectation, because every line after it goes through the
    // pointer.
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.toolBarTexts().mid(3, 4),
              (QStringList{"Set\nColor BG\n1", "Set\nColor BG\n2", "Set\nColor BG\n3", "Set\nColor BG\n4"}));
    // One character per tool-bar button: C at position 3 is background 1 selected, and the three E
    // after it are backgrounds 2 to 4, enabled but not checked.
    EXPECT_EQ(t.rig.toolBarStates(), "---CEEE---");
    EXPECT_EQ(t.rig.knobTexts().mid(0, 3), (QStringList{"Hue", "Sat", "Luma"}));
    // Comparing the whole remainder with one dash also proves that the bar has exactly four knobs,
    // the last of them not used by this page.
    EXPECT_EQ(t.rig.knobStates().substr(3), "-");
    EXPECT_EQ(t.page->picker()->wheelLabel()->geometry(), QRect(182, 63, 350, 350));
    // The centre is the label's origin plus 174 each way: 182 + 174 = 356 and 63 + 174 = 237.
    // Pixel (174, 174) of the wheel picture therefore lies under it.
    EXPECT_EQ(t.page->picker()->wheelCenter(), QPoint(356, 237));
    EXPECT_EQ(t.page->swatch(3)->geometry(), QRect(433, 423, 64, 20));
    // The page's mode is the first member of the registered "Mode" enumeration, HSL.
    const Enum* modes = Enum::all().value(QStringLiteral("Mode"));
    // The lookup yields null for a name that is not registered, so this must hold before the
    // members are read.
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->memberNames(), (QStringList{"HSL", "RGB"}));
    EXPECT_EQ(t.page->mode(), EnumValue(QStringLiteral("Mode"), 0));
}

// Each case runs on a fresh page: reports first, then the gesture, then a comparison of everything
// sent. Gestures that should be silent, such as selecting a background, are checked too, since an
// extra triple would make the lists differ.
TEST(ColorBackgroundScreen, pressesSendTheirTriples) {
    const struct {
        const char* what;
        // Reports that set the scene; whatever they cause to be sent is dropped before the press.
        std::vector<ReportedTriple> before;
        std::function<void(ColorBGPage&)> press;
        // The complete list in order, so an empty one demands that nothing goes out.
        std::vector<SentTriple> sends;
    } cases[] = {
        {"hue knob of background 2 to 120 at S100 L50 sends pure green",
         {{"1", "ColorBucket", kColorRedLevels}},
         [](ColorBGPage& t) {
             // The knob acts on the selected background, so this must come first. The red report
             // gave background 2 the values 0, 100, 50; changing hue alone to 120 makes 120, 100,
             // 50, which is green.
             t.rig.pressToolBar(kColorBG2);
             t.setKnob(0, 120);
         },
         {sent("1", "ColorBucket", kColorGreenLevels)}},
        {"a knob left where it is sends nothing",
         {{"0", "ColorBucket", kColorRedLevels}},
         [](ColorBGPage& t) { t.setKnob(1, 100); },
         {}},
        {"a touch at radius 80 straight right picks full red",
         {},
         [](ColorBGPage& t) { t.touchWheel({80, 0}); },
         {sent("0", "ColorBucket", kColorRedLevels)}},
        {"a touch at the centre picks white", {}, [](ColorBGPage& t) { t.touchWheel({0, 0}); },
         {sent("0", "ColorBucket", kColorWhiteLevels)}},
        {"the green shortcut on background 3",
         {},
         [](ColorBGPage& t) {
             t.rig.pressToolBar(kColorBG3);
             t.pressShortcut(1);
         },
         {sent("2", "ColorBucket", kColorGreenLevels)}},
        {"a user colour sends its stored levels exactly",
         {{"3", "ColorLearn", "20000 30000 40000"}},
         [](ColorBGPage& t) { t.pressUser(2); },
         {sent("0", "ColorBucket", "20000 30000 40000")}},
        {"Learn then the fourth user colour stores the current colour in slot 4",
         {},
         [](ColorBGPage& t) {
             // The shortcut does two jobs: it sends red to background 1 and makes red the current
             // colour, which Learn then stores.
             t.pressShortcut(0);
             t.pressLearn();
             // With Learn armed this press stores instead of picking, so it adds a ColorLearn
             // triple and no second ColorBucket. Index 3 goes out as device "4".
             t.pressUser(3);
         },
         {sent("0", "ColorBucket", kColorRedLevels), sent("4", "ColorLearn", kColorRedLevels)}},
        {"Learn pressed twice leaves learn mode and a user press selects",
         {{"1", "ColorLearn", "20000 30000 40000"}},
         [](ColorBGPage& t) {
             t.pressLearn();
             // The second press disarms Learn, so the next user button picks its colour for the
             // background again.
             t.pressLearn();
             t.pressUser(0);
         },
         {sent("0", "ColorBucket", "20000 30000 40000")}},
        {"a re-selected background gives Learn the colour its knobs set",
         {{"2", "ColorBucket", kColorRedLevels}},
         [](ColorBGPage& t) {
             t.rig.pressToolBar(kColorBG3);
             t.setKnob(0, 120);
             // Leaving and returning reloads the wheel from what the page holds for background 3.
             // No echo has arrived, so reloading the last report would bring back red and make
             // Learn store the wrong colour.
             t.rig.pressToolBar(kColorBG1);
             t.rig.pressToolBar(kColorBG3);
             t.pressLearn();
             t.pressUser(0);
         },
         {sent("2", "ColorBucket", kColorGreenLevels), sent("1", "ColorLearn", kColorGreenLevels)}},
        {"a button tagged 1 on the page's own shortcut slot uses the green swatch; tag 8 nothing",
         {},
         [](ColorBGPage& t) {
             // Tag 1 is the green shortcut. Tag 8 is one past the last shortcut, 7, and must be
             // ignored; the single expected triple covers both passes.
             for (int tag : {1, 8}) {
                 // Lives for one pass only; its destructor takes it off the page again.
                 TouchButton button(t.page);
                 button.setTag(tag);
                 // The slot takes no argument, so the clicked button's tag has to tell it which
                 // swatch is meant. A connection by name is resolved at run time, which keeps the
                 // slot's name part of what is tested.
                 QObject::connect(&button, SIGNAL(clicked(bool)), t.page, SLOT(onColorBGShortcutButtonClick()));
                 // A child added to a page already on screen stays hidden until it is shown.
                 button.show();
                 PageRig::click(&button);
             }
         },
         {sent("0", "ColorBucket", kColorGreenLevels)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ColorBGPage t;
        t.feed(c.before);
        // Keeps only what the press itself sends in the comparison below.
        t.rig.takeSent();
        c.press(t);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// The swatch and knobs show the pick at once; the window's colour cache keeps what the controller reported until the
// echo, so that a pick the frame never takes can give way to it.
TEST(ColorBackgroundScreen, aKnobChangeUpdatesTheSwatchBeforeTheEchoAndTheCacheWithIt) {
    ColorBGPage t;
    t.feed({{"1", "ColorBucket", kColorRedLevels}});
    t.rig.pressToolBar(kColorBG2);
    t.setKnob(0, 120);
    const ColorComponents red{16015, 26198, 61440};
    // The index counts from 0 as in the report. The cache still says red here although the swatch
    // and the knobs below already say green.
    EXPECT_EQ(*GetDUZData()->getColorBG(1), red);
    EXPECT_EQ(t.swatchColor(1), QColor(0, 255, 0));
    EXPECT_EQ(t.page->knobValues(1), (QList<int>{120, 100, 50}));
    EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), 120);
    t.feed({{"1", "ColorBucket", kColorGreenLevels}});
    const ColorComponents green{44193, 10666, 6725};
    EXPECT_EQ(*GetDUZData()->getColorBG(1), green);
    // The echo is converted from levels back to hue, saturation and luma; the round trip must land
    // on the same whole numbers, or the knobs would jump after each turn.
    EXPECT_EQ(t.page->knobValues(1), (QList<int>{120, 100, 50}));
}

TEST(ColorBackgroundScreen, reportsChangeWhatThePageShows) {
    const struct {
        const char* what;
        std::vector<ReportedTriple> reports;
        int background;
        // Hue, saturation and luma. White has no hue or saturation, so it reads 0, 0, 100.
        QList<int> knobs;
        QColor swatch;
    } cases[] = {
        {"a green bucket 2 sets background 3", {{"2", "ColorBucket", kColorGreenLevels}}, 2, {120, 100, 50},
         QColor(0, 255, 0)},
        {"a white bucket 0", {{"0", "ColorBucket", kColorWhiteLevels}}, 0, {0, 0, 100}, QColor(255, 255, 255)},
        {"an echo of what the knobs say keeps them",
         {{"3", "ColorBucket", kColorGreenLevels}, {"3", "ColorBucket", kColorGreenLevels}},
         3,
         {120, 100, 50},
         QColor(0, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ColorBGPage t;
        t.feed(c.reports);
        EXPECT_EQ(t.page->knobValues(c.background), c.knobs);
        EXPECT_EQ(t.swatchColor(c.background), c.swatch);
    }
}

// Bucket numbers index the four backgrounds from 0, so 7 has no background. The values are noted
// first and compared one by one, which catches a number that is wrapped or clamped onto a real
// background.
TEST(ColorBackgroundScreen, aBucketAboveThreeChangesNothing) {
    ColorBGPage t;
    QList<QList<int>> before;
    for (int i = 0; i < ColorBackgroundScreen::kBackgrounds; ++i)
        before.append(t.page->knobValues(i));
    t.feed({{"7", "ColorBucket", kColorGreenLevels}});
    for (int i = 0; i < ColorBackgroundScreen::kBackgrounds; ++i)
        EXPECT_EQ(t.page->knobValues(i), before.at(i)) << i;
}

TEST(ColorBackgroundScreen, pressingTheSelectedBackgroundKeepsItSelected) {
    ColorBGPage t;
    EXPECT_TRUE(t.rig.pressToolBar(kColorBG2));
    // The second press must not toggle the button off: one background stays selected, and the
    // knobs keep their labels.
    EXPECT_TRUE(t.rig.pressToolBar(kColorBG2));
    EXPECT_EQ(t.page->selectedBackground(), 1);
    EXPECT_EQ(t.rig.toolBarStates(), "---ECEE---");
    EXPECT_EQ(t.rig.knobTexts().mid(0, 3), (QStringList{"Hue", "Sat", "Luma"}));
}

// A colour picked as the frame link drops, or as the frame starts initialising, is never taken. After the link is
// back, or the frame is ready, the frame reports its own colour (red) again, and every path of the page shows red: the
// swatch, the knobs, the wheel, the wheel after the background is selected again, and what Learn stores.
TEST(ColorBackgroundScreen, aPickTheFrameNeverTookGivesWayAfterTheLinkIsBack) {
    const struct {
        const char* what;
        // Each pick must lead away from red and send exactly one triple; the checks before the
        // loss depend on both.
        std::function<void(ColorBGPage&)> pick;
    } cases[] = {
        {"a user colour", [](ColorBGPage& t) { t.pressUser(2); }},
        {"a touch of the wheel", [](ColorBGPage& t) { t.touchWheel({0, 0}); }},
        {"the hue knob", [](ColorBGPage& t) { t.setKnob(0, 120); }},
    };
    const struct {
        const char* what;
        std::function<void(ColorBGPage&)> lose;
    } losses[] = {
        {"the link drops and comes back",
         [](ColorBGPage& t) {
             // Both calls are needed: the first drops the link with the pick still unanswered, the
             // second brings it back before the frame reports again.
             t.rig.setFrameLink(false);
             t.rig.setFrameLink(true);
         }},
        {"the frame initialises",
         [](ColorBGPage& t) {
             // Status 0 and then 1 under an empty device, with the link itself up throughout.
             t.feed({{"", "FrameStatus", "0"}, {"", "FrameStatus", "1"}});
         }},
    };
    const std::vector<ReportedTriple> red = {{"0", "ColorBucket", kColorRedLevels}};
    for (const auto& loss : losses) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + loss.what);
            ColorBGPage t;
            // Device "3" fills user button index 2, which the first pick presses.
            t.feed({{"3", "ColorLearn", "20000 30000 40000"}});
            t.feed(red);
            t.rig.takeSent();
            c.pick(t);
            ASSERT_EQ(t.rig.takeSent().size(), 1u);
            // Without this the later checks for red would pass even if the pick had never shown on
            // the page.
            ASSERT_NE(t.swatchColor(0), QColor(255, 0, 0));

            loss.lose(t);
            // The same levels as before the pick. The page must take them although they equal the
            // last report, since what it shows has moved on.
            t.feed(red);
            ASSERT_EQ(t.rig.showPage("Color Background Menu"), t.page);
            EXPECT_EQ(t.swatchColor(0), QColor(255, 0, 0));
            EXPECT_EQ(t.page->knobValues(0), (QList<int>{0, 100, 50}));
            // The knob bar's own value, checked apart from the page's stored values because the
            // two could drift.
            EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), 0);
            EXPECT_EQ(t.page->picker()->getRGB(), qRgb(255, 0, 0));
            // Selecting another background and coming back reloads the wheel, which would bring
            // the lost pick back if the page still held it.
            t.rig.pressToolBar(kColorBG2);
            t.rig.pressToolBar(kColorBG1);
            EXPECT_EQ(t.page->picker()->getRGB(), qRgb(255, 0, 0));
            t.pressLearn();
            t.pressUser(0);
            // The list covers everything since the pick, so it also shows that the loss, the
            // repeated report and the reselecting sent nothing.
            EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1", "ColorLearn", kColorRedLevels)}));
        }
    }
}

TEST(ColorPickerWheel, picksOnlyStrictlyInsideRadius165) {
    const struct {
        const char* what;
        // Offset from the centre, in pixels. (-170, -170) lands at (186, 67), inside the label,
        // but about 240 pixels from the centre; (-200, 0) lands at x = 156, left of the label's
        // edge at 182.
        QPoint offset;
        bool picks;
    } cases[] = {
        {"164 right", {164, 0}, true},
        {"165 right", {165, 0}, false},
        {"164 up", {0, -164}, true},
        {"inside the label's corner, beyond the rim", {-170, -170}, false},
        {"left of the label", {-200, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ColorBGPage t;
        // The signal is overloaded, so the form that carries only a colour has to be named.
        QSignalSpy picks(t.page->picker(), qOverload<QRgb>(&ColorPicker::ColorPickerSelect));
        t.touchWheel(c.offset);
        EXPECT_EQ(picks.count(), c.picks ? 1 : 0);
        // A touch that picks nothing must leave the list empty. It was not cleared beforehand, so
        // opening the page must be silent as well.
        EXPECT_EQ(t.rig.takeSent().size(), c.picks ? 1u : 0u);
    }
}

// One wheel takes all the colours in turn, so each must fully replace the one before it. Luma
// levels run from 4096 for black to 60160 for white, and greys keep both colour levels at 32768.
TEST(ColorPickerWheel, currentColourInEveryForm) {
    const struct {
        QRgb rgb;
        unsigned short hsl[3];
        unsigned short levels[3];
    } cases[] = {
        {qRgb(255, 255, 255), {0, 0, 100}, {60160, 32768, 32768}},
        {qRgb(255, 0, 0), {0, 100, 50}, {16015, 26198, 61440}},
        {qRgb(0, 255, 0), {120, 100, 50}, {44193, 10666, 6725}},
        {qRgb(0, 0, 0), {0, 0, 0}, {4096, 32768, 32768}},
    };
    PageRig rig;
    QWidget host;
    // Declared after its host so that it is destroyed first; a Qt parent deletes the children it
    // still has, which must not happen to an object on the stack.
    ColorPickerWheel wheel(&host, 0, 0);
    for (const auto& c : cases) {
        wheel.SetCurrentColor(c.rgb);
        unsigned short h = 0, s = 0, l = 0, y = 0, cb = 0, cr = 0;
        wheel.getHSL(&h, &s, &l);
        wheel.getYCbCr(&y, &cb, &cr);
        // Vectors are compared element by element, where plain arrays would compare as pointers.
        EXPECT_EQ((std::vector<unsigned short>{h, s, l}), (std::vector<unsigned short>(c.hsl, c.hsl + 3)));
        EXPECT_EQ((std::vector<unsigned short>{y, cb, cr}), (std::vector<unsigned short>(c.levels, c.levels + 3)));
    }
}

TEST(ColorPickerWheel, outOfRangeIndexesAreRefused) {
    PageRig rig;
    QWidget host;
    ColorPickerWheel wheel(&host, 0, 0);
    // Shortcuts count from 0 to 7 and user colours from 0 to 5, so 8 and 6 are the first indexes
    // past the end.
    EXPECT_TRUE(wheel.GetShortcutImage(8).isNull());
    EXPECT_FALSE(wheel.getUserRGBColor(6).isValid());
    QImage blank;
    // The index is valid here, so the refusal comes from the null image alone.
    EXPECT_FALSE(wheel.SetShortcutImage(3, blank));
    QImage any(4, 4, QImage::Format_RGB32);
    // The reverse case: a usable image, refused only for its index.
    EXPECT_FALSE(wheel.SetShortcutImage(8, any));
    // A learned-colour signal outside 1 to 6 names no button.
    wheel.onColorLearnChange(0);
    wheel.onColorLearnChange(7);
    const QImage wheelPicture = wheel.GetPickerGamutImage();
    EXPECT_EQ(wheelPicture.size(), QSize(350, 350));
    // The corner lies outside the disc and must be transparent, while the centre pixel below is
    // opaque white, the colour a touch at the centre picks.
    EXPECT_EQ(qAlpha(wheelPicture.pixel(0, 0)), 0);
    EXPECT_EQ(wheelPicture.pixel(174, 174), qRgb(255, 255, 255));
}

TEST(ColorPickerWheel, aLearnedColourRepaintsThatButtonOfEveryWheelOnItsEcho) {
    ColorBGPage t;
    QWidget host;
    // A second wheel on an unrelated widget, sharing nothing with the page's wheel but the
    // reports.
    ColorPickerWheel other(&host, 0, 0);
    const QColor before = t.page->picker()->userColorButton(3)->backColor();
    t.pressShortcut(1);
    t.pressLearn();
    t.pressUser(3);
    // Storing only sends; the button keeps its old colour until the controller confirms. Learn
    // mode, though, ends at once with the press.
    EXPECT_EQ(t.page->picker()->userColorButton(3)->backColor(), before);
    EXPECT_FALSE(t.page->picker()->learnMode());
    t.feed({{"4", "ColorLearn", kColorGreenLevels}});
    EXPECT_EQ(t.page->picker()->userColorButton(3)->backColor(), QColor(0, 255, 0));
    EXPECT_EQ(other.userColorButton(3)->backColor(), QColor(0, 255, 0));
}

class ColorPopUpRig {
public:
    // The pop-up is built on the rig's window, so the rig must stay declared before it: members
    // are constructed in that order and destroyed in reverse.
    ColorPopUpRig() : popUp(&rig.window()) {}
    PageRig rig;
    ColorPickerPopUp popUp;
};

// Setting the colour from code must not look like a pick. A signal here would make a page that
// sets the pop-up from a report treat that report as the operator's choice.
TEST(ColorPickerPopUp, setCurrentColorUpdatesSwatchAndWheelWithoutASignal) {
    ColorPopUpRig t;
    QSignalSpy picks(&t.popUp, qOverload<QRgb>(&ColorPickerPopUp::ColorPickerSelect));
    t.popUp.SetCurrentColor(qRgb(0, 255, 0));
    unsigned short y = 0, cb = 0, cr = 0;
    t.popUp.getYCbCr(&y, &cb, &cr);
    EXPECT_EQ((std::vector<unsigned short>{y, cb, cr}), (std::vector<unsigned short>{44193, 10666, 6725}));
    EXPECT_EQ(t.popUp.currentColorButton()->backColor(), QColor(0, 255, 0));
    EXPECT_EQ(picks.count(), 0);
    EXPECT_FALSE(t.popUp.isVisible());
    EXPECT_EQ(t.popUp.size(), QSize(630, 490));
    EXPECT_EQ(t.popUp.closeButton()->geometry(), QRect(545, 408, 60, 60));
    // The wheel sits 40 pixels lower than on the background page, at y = 103 instead of 63, with
    // its x unchanged.
    EXPECT_EQ(t.popUp.wheel()->wheelLabel()->geometry().topLeft(), QPoint(182, 103));
    EXPECT_EQ(t.popUp.wheel()->learnButton()->geometry().topLeft(), QPoint(6, 46));
}

TEST(ColorPickerPopUp, aTouchPicksOnceAndCloseEmitsNoColour) {
    ColorPopUpRig t;
    t.popUp.show();
    QSignalSpy picks(&t.popUp, qOverload<QRgb>(&ColorPickerPopUp::ColorPickerSelect));
    // The two-argument form carries a button number and a colour; it is watched to show that
    // storing a colour does not also pick it.
    QSignalSpy userPicks(&t.popUp, qOverload<unsigned char, QRgb>(&ColorPickerPopUp::ColorPickerSelect));
    // Only a press and no release: the pick is made when the finger goes down.
    QTest::mousePress(&t.popUp, Qt::LeftButton, {}, t.popUp.wheel()->wheelCenter() + QPoint(80, 0));
    ASSERT_EQ(picks.count(), 1);
    EXPECT_EQ(picks.at(0).at(0).value<QRgb>(), qRgb(255, 0, 0));
    EXPECT_EQ(t.popUp.currentColorButton()->backColor(), QColor(255, 0, 0));

    // In learn mode a user colour is stored by the wheel, not picked through the pop-up.
    EXPECT_TRUE(PageRig::click(t.popUp.wheel()->learnButton()));
    EXPECT_TRUE(PageRig::click(t.popUp.wheel()->userColorButton(0)));
    EXPECT_EQ(userPicks.count(), 0);
    // The touch made red current, so red is stored. The list starts at the pop-up's creation, so
    // it also proves that the touch itself sent no triple; using the pick is left to the listener.
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1", "ColorLearn", kColorRedLevels)}));

    EXPECT_TRUE(PageRig::click(t.popUp.closeButton()));
    EXPECT_FALSE(t.popUp.isVisible());
    // Still the one pick from the touch, so neither the learn steps nor closing added another.
    EXPECT_EQ(picks.count(), 1);
}

// A page with a colour pop-up: the keyer's matte, or the wipe's edge, of the keyer or bank the page shows first.
struct ColourPopUpPage {
    const char* what;
    const char* title;
    // Device and property together name the triple that carries the page's colour, both as a
    // report and as a send.
    const char* device;
    const char* property;
    // Reports the page's colour as red and brings its colour knobs and colour-wheel button up.
    std::function<bool(PageRig&)> colourKnobs;
    // Both functions take the base page type so that one table can serve two page classes; each
    // casts to its own class and needs that page to be the one shown.
    std::function<ColorPickerPopUp*(MenuScreen*)> popUp;
    std::function<TouchButton*(MenuScreen*)> wheelButton;
};

const ColourPopUpPage kKeyerMattePopUp{
    "the keyer's matte",
    "Keyer Menu",
    "M/E 1, Key 1",
    "KY_FillMatte",
    [](PageRig& rig) {
        // The fill type is reported before the colour, and the button-bar press comes last. Its
        // result tells openRedPopUp whether the knobs could be reached.
        rig.report("M/E 1, Key 1", "KY_FillType", "3");
        rig.report("M/E 1, Key 1", "KY_FillMatte", kColorRedLevels);
        return rig.pressButtonBar(5);
    },
    [](MenuScreen* page) { return dynamic_cast<KeysScreen*>(page)->colorPickerPopUp(); },
    [](MenuScreen* page) { return dynamic_cast<KeysScreen*>(page)->colorWheelButton(); }};

const ColourPopUpPage kWipeEdgePopUp{
    "the wipe's edge",
    "Wipe Menu",
    "M/E 1",
    "WP_EdgeColor",
    [](PageRig& rig) {
        rig.report("M/E 1", "WP_EdgeColor", kColorRedLevels);
        auto* wipe = dynamic_cast<WipesScreen*>(rig.page());
        // The steps run strictly in this order, and the first that fails skips the rest and gives
        // false. Apply acts on the row just selected, and the button bar is pressed only after
        // that.
        return rig.pressToolBar(3) && rig.selectRow(1) &&
               PageRig::click(wipe->edgeTypeSelect()->button(VirtualTableKeypad::ApplyButton)) && rig.pressButtonBar(3);
    },
    [](MenuScreen* page) { return dynamic_cast<WipesScreen*>(page)->colorPickerPopUp(); },
    [](MenuScreen* page) { return dynamic_cast<WipesScreen*>(page)->colorWheelButton(); }};

// Opens the page's pop-up on its red: false when something on the way is missing.
ColorPickerPopUp* openRedPopUp(PageRig& rig, const ColourPopUpPage& c) {
    MenuScreen* page = rig.showPage(QString::fromLatin1(c.title));
    // The order matters: the colour knobs must be up before the wheel button is looked for and
    // clicked, and a failure at any step stops before the pop-up is used.
    if (page == nullptr || !c.colourKnobs(rig) || !PageRig::click(c.wheelButton(page)))
        return nullptr;
    ColorPickerPopUp* popUp = c.popUp(page);
    // A click that went through but opened nothing counts as a failure too.
    return popUp->isVisible() ? popUp : nullptr;
}

// The pop-up a page opened on its colour follows the page's colour knobs while it is open, as it follows the
// frame's reports: the frame's echo of the turned colour brings nothing new. Learn then stores the colour the frame
// has, not the one the pop-up was opened on.
TEST(ColorPickerPopUp, anOpenPopUpFollowsItsPagesColourKnobs) {
    for (const ColourPopUpPage& c : {kKeyerMattePopUp, kWipeEdgePopUp}) {
        SCOPED_TRACE(c.what);
        PageRig rig;
        ColorPickerPopUp* popUp = openRedPopUp(rig, c);
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(popUp->currentColorButton()->backColor(), QColor(255, 0, 0));
        rig.takeSent();
        // Knob 0 is hue: red stands at 0, so the step of 120 gives exactly green, and one turn
        // must send one triple.
        rig.turnKnob(0, 25); // 25 detents in one report: an accelerated step of 120 degrees
        const SentTriple green{QString::fromLatin1(c.device), QString::fromLatin1(c.property),
                               QVariant(QString::fromLatin1(kColorGreenLevels))};
        EXPECT_EQ(rig.takeSent(), std::vector<SentTriple>{green});
        // Feeds the page's own send back unchanged, as the frame would echo it.
        rig.report(green.device, green.property, green.value);
        EXPECT_EQ(popUp->currentColorButton()->backColor(), QColor(0, 255, 0));
        ASSERT_TRUE(PageRig::click(popUp->wheel()->learnButton()));
        ASSERT_TRUE(PageRig::click(popUp->wheel()->userColorButton(0)));
        EXPECT_EQ(rig.takeSent(), (std::vector<SentTriple>{sent("1", "ColorLearn", kColorGreenLevels)}));
    }
}

// The frame reports the colour of another keyer or bank than the one the pop-up was opened for: the pop-up keeps its
// own, and Learn stores the colour of the keyer or bank on display.
TEST(ColorPickerPopUp, anOpenPopUpFollowsOnlyItsOwnKeyerOrBank) {
    const struct {
        // A reference to one of the constants above, which outlive the test. The keyer cases
        // change the key and the M/E separately, so a page that compared only one of them would
        // fail.
        const ColourPopUpPage& page;
        const char* other;
    } cases[] = {
        {kKeyerMattePopUp, "M/E 1, Key 2"},
        {kKeyerMattePopUp, "M/E 2, Key 1"},
        {kWipeEdgePopUp, "PGM"},
        {kWipeEdgePopUp, "M/E 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page.what) + ", " + c.other);
        PageRig rig;
        ColorPickerPopUp* popUp = openRedPopUp(rig, c.page);
        ASSERT_NE(popUp, nullptr);
        rig.report(QString::fromLatin1(c.other), QString::fromLatin1(c.page.property),
                   QString::fromLatin1(kColorGreenLevels));
        // The foreign report carries the same property, so only its device can tell the page to
        // leave the pop-up alone.
        EXPECT_EQ(popUp->currentColorButton()->backColor(), QColor(255, 0, 0));
        rig.takeSent();
        ASSERT_TRUE(PageRig::click(popUp->wheel()->learnButton()));
        ASSERT_TRUE(PageRig::click(popUp->wheel()->userColorButton(0)));
        // Learn reads the wheel, not the swatch checked above, so this catches a green that
        // reached the wheel unseen.
        EXPECT_EQ(rig.takeSent(), (std::vector<SentTriple>{sent("1", "ColorLearn", kColorRedLevels)}));
    }
}

} // namespace
