// The panel's keypad on real pages: with a knob's keypad open (a click on the knob), the keys the panel reports
// ("Number|Keypad|4", ..., "Enter|Keypad|0") type into that keypad and Enter sends the typed value, whatever the
// page does with its other reported values.
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualCopyKeySettingsKeypad.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/menus/keyer/KeysScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/menus/outputs/SystemOutputAdjustScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/transition/TransSetupSubScreen.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"
#include "gui/shell/MenuScreen.h"

#include "gui_menus/DveRig.h"
#include "support/ReportedFormat.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

void panelKeypadFeed(PageRig& rig, const std::vector<ReportedTriple>& reports) {
    for (const ReportedTriple& r : reports) {
        const QString value = r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value);
        rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), value);
    }
}

// A page shown by its title as the main menu shows it.
std::unique_ptr<PageRig> panelKeypadPage(const char* title) {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QString::fromLatin1(title));
    return rig;
}

// An M/E card and output cards in slots 11 and 12 in a 1080i system; a value "@name" is that format's text.
const std::vector<ReportedTriple> kPanelKeypadOutCards = {
    {"", "ST_Slot", "8 2 0"},
    {"", "ST_MECard", "0 2 0 2"},
    {"", "ST_Slot", "11 2 3"},
    {"", "ST_UOCCard", "0 2 0 2"},
    {"", "ST_Slot", "12 2 3"},
    {"", "ST_UOCCard", "1 2 0 2"},
    {"Input", "MISC_Format", "1920x1080i @59.94,1280x720p @59.94"},
    {"0", "OS_Format", "@1920x1080i @59.94"},
    {"3 11 1", "UOC_Format", "@1280x720p @59.94"},
    {"3 11 2", "UOC_Format", "@1280x720p @59.94"},
    {"3 12 1", "UOC_Format", "@1280x720p @59.94"},
    {"3 12 2", "UOC_Format", "@1920x1080i @59.94"},
};

// The converter page of output 2 of slot 12 with its flicker filter knob, or its advanced page with the position
// knobs.
std::unique_ptr<PageRig> panelKeypadConverter(bool advanced) {
    auto rig = std::make_unique<PageRig>();
    panelKeypadFeed(*rig, kPanelKeypadOutCards);
    rig->showPage(QStringLiteral("System Menu > Out Setup"));
    rig->selectRow(9);
    rig->pressToolBar(8);
    auto* page = rig->pageAs<SystemAuxUOCScreen>();
    if (advanced) {
        PageRig::click(page->outputBox()->buttons().value(1));
        PageRig::click(rig->pageAs<SystemAuxUOCAdvScreen>()->outputBox()->buttons().value(1));
    } else {
        PageRig::click(page->processBox()->buttons().value(1));
    }
    return rig;
}

// Widescreen 0 over both outputs of slot 11 with its sharpness knob.
std::unique_ptr<PageRig> panelKeypadWidescreen() {
    auto rig = std::make_unique<PageRig>();
    panelKeypadFeed(*rig, {{"", "ST_Slot", "11 2 3"},
                           {"", "ST_UOCCard", "0 2 0 2"},
                           {"", "ST_Slot", "12 2 3"},
                           {"", "ST_UOCCard", "1 2 0 2"},
                           {"0", "OS_Format", "@1920x1080p @50"},
                           {"3 11 1", "UOC_Format", "@1280x720p @50"},
                           {"3 11 2", "UOC_Format", "@1280x720p @50"}});
    panelKeypadFeed(*rig, {{"0", "WS_TYPE", "1"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1"}});
    rig->showPage(QStringLiteral("System Menu > Widescreen Setup > Setup"), {QStringLiteral("0")});
    PageRig::click(rig->pageAs<SystemWSSetupSubScreen>()->processBox()->buttons().value(0));
    return rig;
}

// Reference timing on a 1080i reference, the H offset reported as 12.
std::unique_ptr<PageRig> panelKeypadOutputSetup() {
    auto rig = std::make_unique<PageRig>();
    rig->report(QString(), QStringLiteral("OS_Format"), reportedFormatText("1920x1080i @59.94"));
    rig->report(QString(), QStringLiteral("OS_VidReferenceType"), QStringLiteral("1"));
    rig->report(QString(), QStringLiteral("RT_VRef"), QStringLiteral("1"));
    rig->showPage(QStringLiteral("System Menu > Output Setup"));
    rig->pressButtonBar(1);
    rig->report(QStringLiteral("1"), QStringLiteral("RT_OutRefHOffset"), QStringLiteral("12"));
    return rig;
}

// The multiviewer's first colour with its hue, saturation and luma knobs.
std::unique_ptr<PageRig> panelKeypadMvrColor() {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QStringLiteral("System Menu > Multiviewer > Select Colors"));
    rig->pressToolBar(1);
    return rig;
}

// Channel 1 of the DVE card in slot 9 with its window size and position knobs.
std::unique_ptr<PageRig> panelKeypadDve() {
    auto rig = std::make_unique<DveRig>();
    rig->show();
    rig->report(dveRigDevice(9, 1), QStringLiteral("DVE_Assign"), QStringLiteral("61"));
    return rig;
}

// Screen 0 alone at rate 30.
std::unique_ptr<PageRig> panelKeypadScreens() {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QStringLiteral("Screens Menu"));
    rig->report(QStringLiteral("2"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("30"));
    rig->pressToolBar(6);
    PageRig::click(rig->pageAs<ScreensScreen>()->view(2)->button);
    return rig;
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

// Aux index 2 (fed by M/E program output 1, a mixer) selected in Aux Trans Setup.
std::unique_ptr<PageRig> panelKeypadAuxTransSetup() {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QStringLiteral("Transition Menu"));
    panelKeypadFeed(*rig, {{"", "ST_MECard", "0 2 0 0"},
                           {"", "AUX_OutMap", "3|1|8|0|0|Cam A"},
                           {"0 8 1", "AUX_OutMixerType", "1"}});
    rig->pressToolBar(7);
    if (auto* setup = rig->pageAs<TransSetupSubScreen>())
        PageRig::click(setup->auxButton(2));
    return rig;
}

// Pattern 12 with its position knobs.
std::unique_ptr<PageRig> panelKeypadWipePosition() {
    auto rig = std::make_unique<PageRig>();
    rig->showPage(QStringLiteral("Wipe Menu"));
    rig->report(QStringLiteral("M/E 1"), QStringLiteral("WP_Type"), QStringLiteral("12"));
    rig->pressToolBar(7);
    rig->pressButtonBar(7);
    return rig;
}

std::unique_ptr<PageRig> panelKeypadOutputColourAdjust() {
    auto rig = std::make_unique<PageRig>();
    new SystemOutputAdjustScreen(&rig->window());
    rig->showPage(QStringLiteral("System Menu > Output Setup > Output Color Adjustment"));
    rig->pressToolBar(SystemOutputAdjustScreen::RGBBright);
    return rig;
}

// Native cards in slots 1 and 2; the connector page of slot 2's fifth input on its colour knobs.
std::unique_ptr<PageRig> panelKeypadInputConnector() {
    auto rig = std::make_unique<PageRig>();
    panelKeypadFeed(*rig, {{"", "ST_Slot", "1 2 1"}, {"", "ST_NICCard", "0 2 0 0"}, {"", "ST_Slot", "2 2 1"},
                           {"", "ST_NICCard", "1 2 0 0"}});
    auto* setup = dynamic_cast<SystemInputSetupScreen*>(rig->showPage(QStringLiteral("System Menu > Input")));
    auto* card = setup != nullptr ? qobject_cast<ConnectorCard*>(setup->frameSlot(2)->currentCard()) : nullptr;
    if (card == nullptr)
        return rig;
    QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(4).center());
    rig->pressToolBar(8);
    if (auto* page = rig->pageAs<SystemInputSubScreen>())
        PageRig::click(page->colorBox()->buttons().value(0));
    return rig;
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
