// The panel's keypad on real pages: with a knob's keypad open (a click on the knob), the keys the panel reports
// ("Number|Keypad|4", ..., "Enter|Keypad|0") type into that keypad and Enter sends the typed value, whatever the
// page does with its other reported values.
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualCopyKeySettingsKeypad.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/keyer/KeysScreen.h"
#include "gui/shell/MenuScreen.h"

#include "gui_menus/KnobKeypadPages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using knob_keypad_pages::rigOn;

std::unique_ptr<PageRig> panelKeypadPage(const char* title) {
    return rigOn(knob_keypad_pages::page(title));
}
std::unique_ptr<PageRig> panelKeypadConverter(bool advanced) {
    return rigOn(advanced ? knob_keypad_pages::converterAdvanced : knob_keypad_pages::converterProcess);
}
std::unique_ptr<PageRig> panelKeypadWidescreen() {
    return rigOn(knob_keypad_pages::widescreenSharpness);
}
std::unique_ptr<PageRig> panelKeypadOutputSetup() {
    return rigOn(knob_keypad_pages::outputSetupReference);
}
std::unique_ptr<PageRig> panelKeypadMvrColor() {
    return rigOn(knob_keypad_pages::mvrColor);
}
std::unique_ptr<PageRig> panelKeypadDve() {
    return rigOn(knob_keypad_pages::dveWindow);
}
std::unique_ptr<PageRig> panelKeypadScreens() {
    return rigOn(knob_keypad_pages::screensRate);
}

} // namespace

TEST(PanelKeypad, typesIntoTheOpenKnobKeypadOnEveryPage) {
    const struct {
        const char* what;
        std::function<std::unique_ptr<PageRig>()> open;
        int knob;
        const char* digits; // reported one by one as the panel's number keys
        std::vector<SentTriple> sends;
    } cases[] = {
        // clang-format off
        {"transition rate", [] { return panelKeypadPage("Transition Menu"); }, 0, "45",
         {sent("M/E 1", "TransitionRate", 45)}},
        {"keyer clip", [] { return panelKeypadPage("Keyer Menu"); }, 0, "45", {sent("M/E 1, Key 1", "KY_Clip", "45")}},
        {"DVE H size", panelKeypadDve, 0, "45",
         {sent("", "COMM", "1"),
          sent("6 9 1 1", "DVEW_Window", "457,257,45,25,0,0,1920,1080,457,257,45,25,0,0,0,0,1778,1.778"),
          sent("", "COMM", "0")}},
        {"screens rate", panelKeypadScreens, 0, "45", {sent("1", "AUX_OutTransRate", 45)}},
        {"memory register", [] { return panelKeypadPage("Memory Menu"); }, 0, "45", {sent("Num", "MEM_Action", 45u)}},
        {"multiviewer colour hue", panelKeypadMvrColor, 0, "45", {sent("", "MVRC_Background", "39108 21195 37338")}},
        {"output setup reference H offset", panelKeypadOutputSetup, 2, "45", {sent("1", "RT_OutRefHOffset", 45)}},
        {"widescreen sharpness", panelKeypadWidescreen, 0, "7", {sent("0,1", "WSS_Sharpness", 7.0)}},
        {"output converter flicker filter", [] { return panelKeypadConverter(false); }, 0, "15",
         {sent("3 12 2 1", "UOC_FLicker", 15.0)}},
        {"advanced output converter H position", [] { return panelKeypadConverter(true); }, 0, "145",
         {sent("3 12 2 1", "UOCT_HPos", 145.0)}},
        // The page that always passed the keys on: they reach its keypad once, not twice.
        {"colour background hue", [] { return panelKeypadPage("Color Background Menu"); }, 0, "45",
         {sent("0", "ColorBucket", "16694 25824 35510")}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<PageRig> rig = c.open();
        ASSERT_TRUE(rig->pressKnob(c.knob));
        VirtualKeypad* keypad = rig->page()->knobsToolbar()->keypad();
        ASSERT_TRUE(keypad->isVisible());
        rig->takeSent();
        for (const char* digit = c.digits; *digit != '\0'; ++digit)
            rig->report(QStringLiteral("Number"), QStringLiteral("Keypad"), QString(QLatin1Char(*digit)));
        EXPECT_EQ(keypad->text(), QString::fromLatin1(c.digits));
        EXPECT_TRUE(rig->takeSent().empty());
        rig->report(QStringLiteral("Enter"), QStringLiteral("Keypad"), QStringLiteral("0"));
        EXPECT_EQ(rig->takeSent(), c.sends);
    }
}

namespace {

// The panel's keys 4, 5 and ENTER.
void panelKeys45Enter(PageRig& rig) {
    rig.report(QStringLiteral("Number"), QStringLiteral("Keypad"), QStringLiteral("4"));
    rig.report(QStringLiteral("Number"), QStringLiteral("Keypad"), QStringLiteral("5"));
    rig.report(QStringLiteral("Enter"), QStringLiteral("Keypad"), QStringLiteral("0"));
}

std::unique_ptr<PageRig> panelKeypadAuxTransSetup() {
    return rigOn(knob_keypad_pages::auxTransSetup);
}
std::unique_ptr<PageRig> panelKeypadWipePosition() {
    return rigOn(knob_keypad_pages::wipePosition);
}
std::unique_ptr<PageRig> panelKeypadOutputColourAdjust() {
    return rigOn(knob_keypad_pages::outputColourAdjust);
}
std::unique_ptr<PageRig> panelKeypadInputConnector() {
    return rigOn(knob_keypad_pages::inputConnectorColour);
}

// Another knob on show beside `knob`, or -1.
int otherKnob(PageRig& rig, int knob) {
    for (int other = 0; other < KnobsToolBar::kKnobCount; ++other) {
        TouchButton* button = rig.knobButton(other);
        if (other != knob && button->isVisible() && button->isEnabled())
            return other;
    }
    return -1;
}

} // namespace

// Every page with a knob keypad keeps it to what its knob shows. Touched after another knob, Undo puts back only
// the values of the knob it is open for; a blank knob's keypad shows nothing, and Undo, Enter or a trim with
// nothing typed sends nothing; a pop-up of the page opened over it (here the keyboard every page may open) closes
// it, and the panel's keys then type into nothing. Pages whose knobs are hidden (scroll knobs of the tables of
// the communications, input, map buttons, tally, out set-up, log and error pages) open no knob keypad.
TEST(PanelKeypad, everyKnobKeypadKeepsToWhatItsKnobShows) {
    const struct {
        const char* what;
        std::function<std::unique_ptr<PageRig>()> open;
        int knob; // -1: the first on show
    } cases[] = {
        // clang-format off
        {"Transition Menu", [] { return panelKeypadPage("Transition Menu"); }, 0},
        {"Aux Trans Setup", panelKeypadAuxTransSetup, 0},
        {"Wipe Menu", panelKeypadWipePosition, -1},
        {"Keyer Menu", [] { return panelKeypadPage("Keyer Menu"); }, 0},
        {"DVE Menu", panelKeypadDve, 0},
        {"Color Background Menu", [] { return panelKeypadPage("Color Background Menu"); }, 0},
        {"Memory Menu", [] { return panelKeypadPage("Memory Menu"); }, 0},
        {"Screens Menu", panelKeypadScreens, 0},
        {"Multiviewer Select Colors", panelKeypadMvrColor, 0},
        {"Output Setup", panelKeypadOutputSetup, 2},
        {"Output Color Adjustment", panelKeypadOutputColourAdjust, 0},
        {"Widescreen Setup", panelKeypadWidescreen, 0},
        {"SOC Setup", [] { return panelKeypadConverter(false); }, 0},
        {"SOC Setup Advanced", [] { return panelKeypadConverter(true); }, 0},
        {"Input connector", panelKeypadInputConnector, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<PageRig> rig = c.open();
        VirtualKeypad* keypad = rig->page()->knobsToolbar()->keypad();
        const int knob = c.knob >= 0 ? c.knob : otherKnob(*rig, -1);
        const int other = otherKnob(*rig, knob);
        SCOPED_TRACE("knobs " + rig->knobStates());
        if (other >= 0) {
            ASSERT_TRUE(rig->pressKnob(other));
            ASSERT_TRUE(rig->pressKnob(knob));
            EXPECT_EQ(keypad->undoList(), QStringList{keypad->storedValue()}) << "Undo keeps none of another knob's";
            ASSERT_TRUE(PageRig::click(keypad->buttonById(VirtualKeypad::Undo)));
        } else {
            ASSERT_TRUE(rig->pressKnob(knob));
        }

        rig->knobButton(knob)->setValue(QString()); // blank, as a page blanks a knob over differing values
        ASSERT_TRUE(keypad->isVisible());
        rig->takeSent();
        for (int key : {VirtualKeypad::Undo, VirtualKeypad::Enter, VirtualKeypad::TrimPlus, VirtualKeypad::TrimMinus})
            ASSERT_TRUE(PageRig::click(keypad->buttonById(key)));
        EXPECT_EQ(keypad->text(), QString());
        EXPECT_EQ(rig->takeSent(), std::vector<SentTriple>{}) << "a blank knob's keypad sent a value nobody typed";

        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        keyboard->setTitleAndShow(QStringLiteral("Name"), QStringLiteral("PanelKeypadTest"), -1, false);
        EXPECT_FALSE(keypad->isVisible()) << "the knob keypad stayed open under the keyboard";
        panelKeys45Enter(*rig);
        EXPECT_EQ(rig->takeSent(), std::vector<SentTriple>{});
        EXPECT_TRUE(keyboard->isVisible());
        keyboard->hide();
    }
}

// The page's own pop-up opens over the knob keypad: the keypad closes, and the panel's keypad no longer sets the
// knob's value under a screen that shows only the pop-up.
TEST(PanelKeypad, typesIntoNoKnobKeypadUnderThePagesOwnPopUp) {
    {
        SCOPED_TRACE("Keyer Copy over the Clip keypad");
        std::unique_ptr<PageRig> rig = panelKeypadPage("Keyer Menu");
        rig->report(QStringLiteral("M/E 1, Key 1"), QStringLiteral("KY_Clip"), QStringLiteral("30"));
        ASSERT_TRUE(rig->pressKnob(0));
        ASSERT_TRUE(rig->pressToolBar(7)); // Copy Key Settings
        auto* page = rig->pageAs<KeysScreen>();
        EXPECT_TRUE(page->copyKeypad()->isVisible());
        EXPECT_FALSE(page->knobsToolbar()->keypad()->isVisible());
        rig->takeSent();
        panelKeys45Enter(*rig);
        EXPECT_EQ(rig->takeSent(), std::vector<SentTriple>{});
        EXPECT_TRUE(page->copyKeypad()->isVisible());
    }
    {
        SCOPED_TRACE("Memory Description over the register keypad");
        std::unique_ptr<PageRig> rig = panelKeypadPage("Memory Menu");
        rig->report(QStringLiteral("All"), QStringLiteral("MEM_Info"), QStringLiteral("7,1,0,0,Opening"));
        rig->report(QStringLiteral("Num"), QStringLiteral("MEM_Action"), QStringLiteral("7"));
        ASSERT_TRUE(rig->pressKnob(0));
        ASSERT_TRUE(rig->pressToolBar(0)); // Description
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        EXPECT_TRUE(keyboard->isVisible());
        EXPECT_FALSE(rig->page()->knobsToolbar()->keypad()->isVisible());
        rig->takeSent();
        panelKeys45Enter(*rig);
        EXPECT_EQ(rig->takeSent(), std::vector<SentTriple>{});
        EXPECT_TRUE(keyboard->isVisible());
        keyboard->textDisplay()->setText(QStringLiteral("Intro"));
        keyboard->HandleENTERBtn();
        EXPECT_EQ(rig->takeSent(), std::vector<SentTriple>{sent("Description", "MEM_Info", "7,Intro")});
    }
}
