// The knob keypad on real pages, opened by a click on the knob: what is typed on its keys and on the keyboard is what
// it shows and what the page sends; an entry the value cannot take is refused with the keypad's message.
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/transition/TransSetupSubScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QLabel>

#include "gui_menus/DveRig.h"
#include "support/ReportedFormat.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A page on display with the knob to type into bound.
struct KnobOnPage {
    const char* what;
    std::function<std::unique_ptr<PageRig>()> open;
    int knob;
};

std::unique_ptr<PageRig> keyerGain() {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QStringLiteral("Keyer Menu"));
    return rig;
}

// Channel 1 fed to a keyer in picture-in-picture mode, a border in the units given ("0" pixels, "1" per cent), the
// width and colour knobs shown.
std::unique_ptr<PageRig> dveBorderWidth(const QString& units) {
    auto rig = std::make_unique<DveRig>();
    DVEScreen* page = rig->show();
    const QString device = dveRigDevice(9, 1);
    rig->report(device, QStringLiteral("DVE_Assign"), QStringLiteral("61"));
    rig->report(QStringLiteral("M/E 1, Key 2"), QStringLiteral("KY_PIPMode"), QStringLiteral("1"));
    rig->report(device, QStringLiteral("DVEB_BorderMode"), QStringLiteral("1"));
    rig->report(device, QStringLiteral("DVEB_BorderUnits"), units);
    PageRig::click(page->mainSubMenuToolBox()->buttons().at(DVEScreen::SubMenuBorderShadowOpacity));
    PageRig::click(page->borderToolBox()->buttons().at(1));
    return rig;
}

std::unique_ptr<PageRig> dveBorderWidthPercent() {
    return dveBorderWidth(QStringLiteral("1"));
}

std::unique_ptr<PageRig> dveBorderWidthPixels() {
    return dveBorderWidth(QStringLiteral("0"));
}

// M/E 1 key 1 filled with a matte, the knobs on its hue, saturation and luma.
std::unique_ptr<PageRig> keyerMatte() {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QStringLiteral("Keyer Menu"));
    rig->report(QStringLiteral("M/E 1, Key 1"), QStringLiteral("KY_FillType"), QStringLiteral("3"));
    rig->pressButtonBar(5); // Matte
    return rig;
}

// Screen 0 alone at rate 30.
std::unique_ptr<PageRig> screensRate() {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QStringLiteral("Screens Menu"));
    rig->report(QStringLiteral("2"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("30"));
    rig->pressToolBar(6); // Unselect All
    PageRig::click(rig->pageAs<ScreensScreen>()->view(2)->button); // screen 0's preview
    return rig;
}

// Reference timing on a 1080i reference, the H offset reported as 12.
std::unique_ptr<PageRig> refHOffset() {
    auto rig = std::make_unique<PageRig>();
    rig->report(QString(), QStringLiteral("OS_Format"), reportedFormatText("1920x1080i @59.94"));
    rig->report(QString(), QStringLiteral("OS_VidReferenceType"), QStringLiteral("1"));
    rig->report(QString(), QStringLiteral("RT_VRef"), QStringLiteral("1"));
    rig->showPage(QStringLiteral("System Menu > Output Setup"));
    rig->pressButtonBar(1);
    rig->report(QStringLiteral("1"), QStringLiteral("RT_OutRefHOffset"), QStringLiteral("12"));
    return rig;
}

// Screen 0 alone, with register 5 stored for screens 0 and 2.
std::unique_ptr<PageRig> screensRateWithRegisters() {
    std::unique_ptr<PageRig> rig = screensRate();
    rig->report(QStringLiteral("All"), QStringLiteral("MEM_Info"), QStringLiteral("5,1,0,0,Five"));
    rig->report(QStringLiteral("6"), QStringLiteral("MEM_Module"), QStringLiteral("5,0,2,0,0,0,2"));
    return rig;
}

const KnobOnPage kKeyerClip{"keyer clip", keyerGain, 0};
const KnobOnPage kKeyerGain{"keyer gain", keyerGain, 1};
const KnobOnPage kKeyerMatteHue{"keyer matte hue", keyerMatte, 0};
const KnobOnPage kDveBorderWidthPixels{"DVE border width in pixels", dveBorderWidthPixels, 3};
const KnobOnPage kScreensRateWithRegisters{"screens rate", screensRateWithRegisters, 0};
const KnobOnPage kDveBorderWidth{"DVE border width in per cent", dveBorderWidthPercent, 3};
const KnobOnPage kScreensRate{"screens rate", screensRate, 0};
const KnobOnPage kRefHOffset{"reference H offset", refHOffset, 2};

const QString kWholeNumbersOnly = QStringLiteral("Keypad: Whole numbers only");

QString shownMessageTitle() {
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    return popup != nullptr && popup->isVisible() ? popup->titleLabel()->text() : QString();
}

// Clicks the keypad's keys: digits, '.', '~' (+/-), 'E' (Enter), '+' (Trim +).
bool clickKeys(VirtualKeypad* keypad, const char* keys) {
    for (const char* k = keys; *k != '\0'; ++k) {
        int id = *k - '0';
        if (*k == '.')
            id = VirtualKeypad::Period;
        else if (*k == '~')
            id = VirtualKeypad::Invert;
        else if (*k == 'E')
            id = VirtualKeypad::Enter;
        else if (*k == '+')
            id = VirtualKeypad::TrimPlus;
        if (!PageRig::click(keypad->buttonById(id)))
            return false;
    }
    return true;
}

TEST(KnobKeypad, whatIsTypedIsWhatIsShownAndSent) {
    const struct {
        KnobOnPage knob;
        const char* keys;
        std::vector<Qt::Key> typed;
        const char* shown; // null: the refusal's message closed the keypad
        std::vector<SentTriple> sends;
        QString message;
    } cases[] = {
        {kKeyerGain, "1.5E", {}, "1.5", {sent("M/E 1, Key 1", "KY_Gain", "1.5")}, {}},
        {kKeyerGain, "", {Qt::Key_2, Qt::Key_Period, Qt::Key_5, Qt::Key_Return}, "2.5",
         {sent("M/E 1, Key 1", "KY_Gain", "2.5")}, {}},
        {kDveBorderWidth, "2.5E", {}, "2.5", {sent("", "COMM", "1"), sent("6 9 1 1", "DVEB_BorderWidth", 2.5),
                                              sent("", "COMM", "0")}, {}},
        {kScreensRate, "1.5E", {}, nullptr, {}, kWholeNumbersOnly},
        {kScreensRate, "1.5+", {}, nullptr, {}, kWholeNumbersOnly},
        {kScreensRate, "", {Qt::Key_1, Qt::Key_Period, Qt::Key_5, Qt::Key_Return}, nullptr, {},
         kWholeNumbersOnly},
        {kScreensRate, "1.", {}, "1.", {}, {}},
        {kScreensRate, "45E", {}, "45", {sent("1", "AUX_OutTransRate", 45)}, {}},
        {kRefHOffset, "~5E", {}, "-5", {sent("1", "RT_OutRefHOffset", -5)}, {}},
        {kRefHOffset, "~E", {}, "-12", {sent("1", "RT_OutRefHOffset", -12)}, {}},
        {kRefHOffset, "", {Qt::Key_Minus, Qt::Key_2, Qt::Key_5, Qt::Key_Return}, "-25",
         {sent("1", "RT_OutRefHOffset", -25)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.knob.what) + ": " + c.keys);
        std::unique_ptr<PageRig> rig = c.knob.open();
        KnobsToolBar* knobs = rig->page()->knobsToolbar();
        ASSERT_TRUE(rig->pressKnob(c.knob.knob));
        VirtualKeypad* keypad = knobs->keypad();
        ASSERT_TRUE(keypad->isVisible());
        rig->takeSent();
        ASSERT_TRUE(clickKeys(keypad, c.keys));
        for (Qt::Key key : c.typed)
            QTest::keyClick(keypad, key);
        if (c.shown != nullptr) {
            EXPECT_EQ(keypad->text(), QString::fromLatin1(c.shown));
        }
        EXPECT_EQ(keypad->isVisible(), c.shown != nullptr);
        EXPECT_EQ(rig->takeSent(), c.sends);
        EXPECT_EQ(shownMessageTitle(), c.message);
        DUZUtilities::HideGlobalMessage();
    }
}

// Types the keys of clickKeys on the physical keyboard instead ('~' is the minus key, 'E' Return).
void typeKeys(VirtualKeypad* keypad, const char* keys) {
    for (const char* k = keys; *k != '\0'; ++k) {
        Qt::Key key = static_cast<Qt::Key>(Qt::Key_0 + (*k - '0'));
        if (*k == '.')
            key = Qt::Key_Period;
        else if (*k == '~')
            key = Qt::Key_Minus;
        else if (*k == 'E')
            key = Qt::Key_Return;
        QTest::keyClick(keypad, key);
    }
}

// What changes the knob's value while the operator types: a report, or the echo of a knob turn.
void reportScreensRate60(PageRig& rig) {
    rig.report(QStringLiteral("2"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("60"));
}
void turnScreensRateAndEcho(PageRig& rig) {
    rig.turnKnob(0, 1);
    rig.report(QStringLiteral("2"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("31"));
}
void reportKeyerGain3(PageRig& rig) {
    rig.report(QStringLiteral("M/E 1, Key 1"), QStringLiteral("KY_Gain"), QStringLiteral("3"));
}
void reportRefHOffset40(PageRig& rig) {
    rig.report(QStringLiteral("1"), QStringLiteral("RT_OutRefHOffset"), QStringLiteral("40"));
}

// The knob's value changes while the operator types (the frame reports one, or the operator's own turn comes back):
// the keypad keeps what was typed, and Enter sends it.
TEST(KnobKeypad, aValueThatChangesWhileTypingLeavesTheEntryAlone) {
    const std::vector<SentTriple> turnedThenTyped = {sent("1", "AUX_OutTransRate", 31),
                                                     sent("1", "AUX_OutTransRate", 45)};
    const struct {
        KnobOnPage knob;
        bool keyboard; // the keys typed on the physical keyboard, not clicked
        const char* before;
        std::function<void(PageRig&)> change;
        const char* after;
        const char* shown;
        std::vector<SentTriple> sends;
    } cases[] = {
        {kScreensRate, false, "4", reportScreensRate60, "5E", "45", {sent("1", "AUX_OutTransRate", 45)}},
        {kScreensRate, true, "4", reportScreensRate60, "5E", "45", {sent("1", "AUX_OutTransRate", 45)}},
        {kScreensRate, false, "4", turnScreensRateAndEcho, "5E", "45", turnedThenTyped},
        {kKeyerGain, false, "1", reportKeyerGain3, ".5E", "1.5", {sent("M/E 1, Key 1", "KY_Gain", "1.5")}},
        {kRefHOffset, false, "~", reportRefHOffset40, "E", "-12", {sent("1", "RT_OutRefHOffset", -12)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.knob.what) + ": " + c.before + " | " + c.after + (c.keyboard ? " typed" : ""));
        std::unique_ptr<PageRig> rig = c.knob.open();
        ASSERT_TRUE(rig->pressKnob(c.knob.knob));
        VirtualKeypad* keypad = rig->page()->knobsToolbar()->keypad();
        rig->takeSent();
        const auto press = [&](const char* keys) {
            if (c.keyboard)
                typeKeys(keypad, keys);
            else
                ASSERT_TRUE(clickKeys(keypad, keys));
        };
        press(c.before);
        c.change(*rig);
        ASSERT_TRUE(keypad->isVisible());
        press(c.after);
        EXPECT_EQ(keypad->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(rig->takeSent(), c.sends);
    }
}

// What the page does meanwhile moves the knob to another binding: the keyer's type or fill changes its knobs, the
// border's unit changes its width knob, a recall changes the screens the rate knob acts on, picture-in-picture greys
// the keyer's clip. What was typed is not sent: the keypad starts afresh on the new binding, whose own entry Enter
// sends, or closes with its knob.
TEST(KnobKeypad, anEntryEndsUnsentWhenThePageBindsItsKnobAnew) {
    const std::vector<SentTriple> dveBorder5 = {sent("", "COMM", "1"), sent("6 9 1 1", "DVEB_BorderWidth", 5.0),
                                                sent("", "COMM", "0")};
    const struct {
        KnobOnPage knob;
        const char* before;
        ReportedTriple change;
        const char* after; // null: the keypad closed
        const char* shown;
        std::vector<SentTriple> sends;
    } cases[] = {
        {kKeyerClip, "4", {"M/E 1, Key 1", "KY_Type", "2"}, "5E", "5", {sent("M/E 1, Key 1", "KY_ChromaClip", "5")}},
        {kKeyerGain, "5", {"M/E 1, Key 1", "KY_Type", "2"}, "95E", "95", {sent("M/E 1, Key 1", "KY_ChromaRamp", "95")}},
        {kKeyerMatteHue, "1", {"M/E 1, Key 1", "KY_FillType", "0"}, "2E", "2", {sent("M/E 1, Key 1", "KY_Clip", "2")}},
        {kDveBorderWidthPixels, "4", {"6 9 1 1", "DVEB_BorderUnits", "1"}, "5E", "5", dveBorder5},
        {kScreensRateWithRegisters,
         "4",
         {"Recall", "MEM_Info", "5"},
         "5E",
         "5",
         {sent("0,4", "TransitionAllTrans_Sel", 1), sent("1,5", "AUX_OutTransRate", 5)}},
        {kKeyerClip, "5", {"M/E 1, Key 1", "KY_PIPMode", "1"}, nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.knob.what) + ": " + c.change.property + " " + c.change.value);
        std::unique_ptr<PageRig> rig = c.knob.open();
        ASSERT_TRUE(rig->pressKnob(c.knob.knob));
        VirtualKeypad* keypad = rig->page()->knobsToolbar()->keypad();
        rig->takeSent();
        ASSERT_TRUE(clickKeys(keypad, c.before));
        rig->report(QString::fromLatin1(c.change.device), QString::fromLatin1(c.change.property),
                    QString::fromLatin1(c.change.value));
        ASSERT_EQ(keypad->isVisible(), c.after != nullptr);
        if (c.after != nullptr) {
            EXPECT_NE(keypad->text(), QString::fromLatin1(c.before)) << "the entry was not kept";
            ASSERT_TRUE(clickKeys(keypad, c.after));
            EXPECT_EQ(keypad->text(), QString::fromLatin1(c.shown));
        }
        EXPECT_EQ(rig->takeSent(), c.sends);
    }
}

// Backgrounds 1 and 2 both red, the hue knob on background 1.
std::unique_ptr<PageRig> colorBackgroundHue() {
    auto rig = std::make_unique<PageRig>();
    rig->report(QStringLiteral("0"), QStringLiteral("ColorBucket"), QStringLiteral("16015 26198 61440"));
    rig->report(QStringLiteral("1"), QStringLiteral("ColorBucket"), QStringLiteral("16015 26198 61440"));
    rig->showPage(QStringLiteral("Color Background Menu"));
    return rig;
}

// The knobs move to another background, under the same captions and ranges: what was typed for background 1 is
// not sent to background 2; the keypad starts afresh there.
TEST(KnobKeypad, anEntryEndsUnsentWhenTheKnobsActOnAnotherThing) {
    std::unique_ptr<PageRig> rig = colorBackgroundHue();
    ASSERT_TRUE(rig->pressKnob(0));
    VirtualKeypad* keypad = rig->page()->knobsToolbar()->keypad();
    ASSERT_TRUE(clickKeys(keypad, "1"));
    ASSERT_TRUE(rig->pressToolBar(4)); // background 2
    ASSERT_TRUE(keypad->isVisible());
    ASSERT_TRUE(clickKeys(keypad, "120E"));
    EXPECT_EQ(keypad->text(), QStringLiteral("120"));
    // Pure green, not the red of hue 1120 held to 360.
    EXPECT_EQ(rig->takeSent(), std::vector<SentTriple>{sent("1", "ColorBucket", "44193 10666 6725")});
}

// Screens 0 and 2 selected at rates 30 and 45: the rate knob is blank.
std::unique_ptr<PageRig> screensRates30And45() {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QStringLiteral("Screens Menu"));
    rig->report(QStringLiteral("2"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("30"));
    rig->report(QStringLiteral("6"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("45"));
    rig->pressToolBar(6); // Unselect All
    PageRig::click(rig->pageAs<ScreensScreen>()->view(2)->button);
    PageRig::click(rig->pageAs<ScreensScreen>()->view(6)->button);
    return rig;
}

// Auxes 2 and 5 (both fed by M/E program output 1, a mixer) selected in Aux Trans Setup at rates 30 and 45.
std::unique_ptr<PageRig> auxTransSetupRates30And45() {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QStringLiteral("Transition Menu"));
    const ReportedTriple reports[] = {
        {"", "ST_MECard", "0 2 0 0"},
        {"", "AUX_OutMap", "3|1|8|0|0|Cam A"},
        {"", "AUX_OutMap", "6|1|8|0|0|Cam A2"},
        {"0 8 1", "AUX_OutMixerType", "1"},
        {"3", "AUX_OutTransRate", "30"},
        {"6", "AUX_OutTransRate", "45"},
    };
    for (const ReportedTriple& r : reports)
        rig->report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    rig->pressToolBar(7); // Aux Trans Setup
    auto* setup = rig->pageAs<TransSetupSubScreen>();
    if (setup != nullptr) {
        PageRig::click(setup->auxButton(2));
        PageRig::click(setup->auxButton(5));
    }
    return rig;
}

// Keyer M/E 1 key 1 with clip 30 and gain 70.
std::unique_ptr<PageRig> keyerClip30Gain70() {
    std::unique_ptr<PageRig> rig = keyerGain();
    rig->report(QStringLiteral("M/E 1, Key 1"), QStringLiteral("KY_Clip"), QStringLiteral("30"));
    rig->report(QStringLiteral("M/E 1, Key 1"), QStringLiteral("KY_Gain"), QStringLiteral("70"));
    return rig;
}

// The register knob shows "-" until a register is chosen.
std::unique_ptr<PageRig> memoryNoRegister() {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QStringLiteral("Memory Menu"));
    return rig;
}

std::unique_ptr<PageRig> screensRates30And30() {
    std::unique_ptr<PageRig> rig = screensRates30And45();
    rig->report(QStringLiteral("6"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("30"));
    return rig;
}

// The rate knob goes blank under a typed entry.
void type4ThenScreen2At45(PageRig& rig) {
    clickKeys(rig.page()->knobsToolbar()->keypad(), "4");
    rig.report(QStringLiteral("6"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("45"));
}

// Screen 1 alone at rate 30; screen 6's rate passes through the same knob on its way.
std::unique_ptr<PageRig> screen1Rate30() {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QStringLiteral("Screens Menu"));
    rig->report(QStringLiteral("4"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("30"));
    rig->pressToolBar(6);                                          // Unselect All
    PageRig::click(rig->pageAs<ScreensScreen>()->view(4)->button); // screen 1's preview
    return rig;
}

void reportScreen6At45(PageRig& rig) {
    rig.report(QStringLiteral("14"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("45"));
}

void recallRegister5(PageRig& rig) {
    rig.report(QStringLiteral("6"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("45"));
    rig.report(QStringLiteral("Recall"), QStringLiteral("MEM_Info"), QStringLiteral("5"));
}

// The keypad acts only for the knob it is open for, as that knob shows now: Undo puts back none of another knob's
// values, and a blank knob (things whose values differ) shows no value and sends nothing until a key types one,
// also when the keypad starts afresh under a selection whose values differ.
TEST(KnobKeypad, keepsToWhatItsKnobShows) {
    const struct {
        const char* what;
        std::function<std::unique_ptr<PageRig>()> open;
        std::vector<int> knobs; // touched in turn
        std::function<void(PageRig&)> meanwhile;
        const char* keys; // 'U' Undo, 'i' the panel's +/-, 'b' a typed Backspace, as well as those of clickKeys
        const char* shown;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"keyer clip then gain, Undo",
         keyerClip30Gain70,
         {0, 1},
         {},
         "U",
         "70",
         {sent("M/E 1, Key 1", "KY_Gain", "70")}},
        {"keyer gain then clip, Undo twice",
         keyerClip30Gain70,
         {1, 0},
         {},
         "UU",
         "30",
         {sent("M/E 1, Key 1", "KY_Clip", "30"), sent("M/E 1, Key 1", "KY_Clip", "30")}},
        {"screens rates 30 and 45, Undo and Enter", screensRates30And45, {0}, {}, "UE", "", {}},
        {"screens rates 30 and 45, Trim +", screensRates30And45, {0}, {}, "+", "", {}},
        {"screens rates 30 and 45, 40 Enter",
         screensRates30And45,
         {0},
         {},
         "40E",
         "40",
         {sent("1,5", "AUX_OutTransRate", 40)}},
        {"screens rates 30 and 45, 4 Undo Enter", screensRates30And45, {0}, {}, "4UE", "", {}},
        {"screens rates 30 and 45, +/- Enter Trim +", screensRates30And45, {0}, {}, "~E+", "", {}},
        {"memory with no register chosen, Undo and Enter", memoryNoRegister, {0}, {}, "UE", "", {}},
        {"screens rates 30 and 45, the panel's +/- and ENTER", screensRates30And45, {0}, {}, "iE", "", {}},
        {"screens rates 30 and 45, a typed Backspace and Return", screensRates30And45, {0}, {}, "bE", "", {}},
        {"screens rates both 30, 4 typed, screen 2 reported at 45, Undo and Enter",
         screensRates30And30,
         {0},
         type4ThenScreen2At45,
         "UE",
         "",
         {}},
        {"screens rate 30, a recall of screens 0 and 2 at 45, Undo and Enter",
         screensRateWithRegisters,
         {0},
         recallRegister5,
         "UE",
         "",
         {}},
        {"aux trans setup rates 30 and 45, Undo and Enter", auxTransSetupRates30And45, {0}, {}, "UE", "", {}},
        {"screen 1 alone at 30, screen 6 on the same knob reported at 45, Undo",
         screen1Rate30,
         {0},
         reportScreen6At45,
         "U",
         "30",
         {sent("3", "AUX_OutTransRate", 30)}},
        {"screen 1 alone at 30, 4 typed, screen 6 on the same knob reported at 45, Undo",
         screen1Rate30,
         {0},
         [](PageRig& rig) {
             clickKeys(rig.page()->knobsToolbar()->keypad(), "4");
             reportScreen6At45(rig);
         },
         "U",
         "30",
         {sent("3", "AUX_OutTransRate", 30)}},
        {"aux trans setup rates 30 and 45, 60 Enter",
         auxTransSetupRates30And45,
         {0},
         {},
         "60E",
         "60",
         {sent("2,5", "AUX_OutTransRate", 60)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<PageRig> rig = c.open();
        for (int knob : c.knobs)
            ASSERT_TRUE(rig->pressKnob(knob));
        VirtualKeypad* keypad = rig->page()->knobsToolbar()->keypad();
        if (c.meanwhile)
            c.meanwhile(*rig);
        ASSERT_TRUE(keypad->isVisible());
        rig->takeSent();
        for (const char* k = c.keys; *k != '\0'; ++k) {
            if (*k == 'U')
                ASSERT_TRUE(PageRig::click(keypad->buttonById(VirtualKeypad::Undo)));
            else if (*k == 'i')
                rig->report(QStringLiteral("Invert"), QStringLiteral("Keypad"), QStringLiteral("0"));
            else if (*k == 'b')
                QTest::keyClick(keypad, Qt::Key_Backspace);
            else
                ASSERT_TRUE(clickKeys(keypad, std::string(1, *k).c_str()));
        }
        EXPECT_EQ(keypad->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(rig->takeSent(), c.sends);
    }
}

// The transition rates of M/E 1, M/E 2, PGM and FTB as reported.
std::unique_ptr<PageRig> transitionRates(const std::vector<const char*>& rates) {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QStringLiteral("Transition Menu"));
    const char* stages[] = {"M/E 1", "M/E 2", "PGM", "FTB"};
    for (size_t i = 0; i < rates.size() && i < 4; ++i)
        rig->report(QString::fromLatin1(stages[i]), QStringLiteral("TransitionRate"), QString::fromLatin1(rates[i]));
    return rig;
}

std::vector<SentTriple> allRates(int rate) {
    return {sent("M/E 1", "TransitionRate", rate), sent("M/E 2", "TransitionRate", rate),
            sent("PGM", "TransitionRate", rate), sent("FTB", "TransitionRate", rate)};
}

// Set All puts every rate under the keypad, whether it comes before the keypad opens or while it is open. Where the
// rates differ the keypad shows none of them, so Enter alone sets no rate to another's value; a typed value goes to
// all. A rate reported meanwhile is seen as well.
TEST(KnobKeypad, setAllShowsARateOnlyWhereAllRatesAgree) {
    const struct {
        const char* what;
        std::vector<const char*> rates;
        bool setAllFirst; // Set All pressed before the keypad opens
        std::vector<ReportedTriple> meanwhile;
        const char* keys;
        const char* shown;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"rates differ, Set All on the open keypad, Enter", {"30", "45", "30", "30"}, false, {}, "E", "", {}},
        {"rates differ, Set All then the keypad, Enter", {"30", "45", "30", "30"}, true, {}, "E", "", {}},
        {"rates differ, Set All on the open keypad, 25 Enter", {"30", "45", "30", "30"}, false, {}, "25E", "25",
         allRates(25)},
        {"rates agree, Set All then the keypad, Enter", {"30", "30", "30", "30"}, true, {}, "E", "30", allRates(30)},
        {"rates agree, then M/E 2 reported at 45, Enter", {"30", "30", "30", "30"}, true,
         {{"M/E 2", "TransitionRate", "45"}}, "E", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<PageRig> rig = transitionRates(c.rates);
        if (c.setAllFirst) {
            ASSERT_TRUE(rig->pressToolBar(9));
        }
        ASSERT_TRUE(rig->pressKnob(0));
        VirtualKeypad* keypad = rig->page()->knobsToolbar()->keypad();
        if (!c.setAllFirst) {
            ASSERT_TRUE(rig->pressToolBar(9));
        }
        for (const ReportedTriple& r : c.meanwhile)
            rig->report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
        ASSERT_TRUE(keypad->isVisible());
        rig->takeSent();
        ASSERT_TRUE(clickKeys(keypad, c.keys));
        EXPECT_EQ(keypad->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(rig->takeSent(), c.sends);
    }
}

} // namespace
