// The diagnostics page and its T-bar and tally sub-pages on the page rig: the exact "DG_" triples each press sends
// (the LED, backlight and pixel tests excluding each other, "all tests off" once, the GPIO test opened and closed
// once, the disable confirmation and the limit calibration), and what each inbound "DG_" report changes.
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/system/SystemDiagTBarScreen.h"
#include "gui/menus/system/SystemDiagTallyScreen.h"
#include "gui/menus/system/SystemDiagnosticsScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/NeutralGuiData.h"
#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The page titles serve twice: showPage() finds a page by this text, and the tests compare
// rig.title() with it after a press.
constexpr char kDiagTitle[] = "System Menu > Diagnostics";
constexpr char kDiagTBarTitle[] = "System Menu > Diagnostics > T-Bar, Joystick, Knobs";
constexpr char kDiagTallyTitle[] = "System Menu > Diagnostics > Tallies";

// Positions on the main bar, counted from 0 over ten places, so position 4 is the fifth character
// of a toolBarStates() string. Back at 9 is pressed in the GPIO test and on the test bar as well.
constexpr int kDiagTBarIndex = 0, kDiagCalibrateIndex = 1, kDiagLEDsIndex = 2, kDiagTalliesIndex = 3,
              kDiagGPIOsIndex = 4, kDiagBackIndex = 9;
// Positions on the test bar, which takes the main bar's place once LEDs is pressed. They count
// over the same ten places, so 1 and 3 name different entries here than in the list above.
constexpr int kDiagLEDTestIndex = 1, kDiagBtnTestIndex = 3, kDiagBkLiteIndex = 5, kDiagPixelIndex = 7;

// The cast yields null when there is no global pop-up or it is some other widget, so a caller that
// may run before the window exists has to check.
MessageWindow* diagTestPopup() {
    return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
}

// Presses the visible answer of that caption in the global message window; "Close" is the close button.
bool diagAnswer(const char* caption) {
    MessageWindow* popup = diagTestPopup();
    // A hidden window counts as a failed answer, so a press that should have raised a question but
    // did not makes its case fail here.
    if (popup == nullptr || !popup->isVisible())
        return false;
    // The close button is reached through its own accessor, so its caption is tested before the
    // answer buttons are searched.
    if (QLatin1String(caption) == QLatin1String("Close"))
        return PageRig::click(popup->closeButton());
    for (TouchButton* button : popup->buttons()) {
        // Hidden buttons are skipped, as the window may hold answers that the present message does
        // not offer. The caption must match exactly, line breaks included, as in "Cali-\nbrate".
        if (button->isVisible() && button->text() == QLatin1String(caption))
            return PageRig::click(button);
    }
    return false;
}

// The GUI with the diagnostics page on display and nothing sent yet. The rig reports the frame link as it is built,
// and that first report switches the T-bar, calibration and LED entries off; they are switched on again here, so
// that the page offers them as it does before any report.
struct DiagPage {
    DiagPage() {
        // The cast leaves page null if the title leads to no page or to one of another type; the
        // tests that assert on page stop there before using it.
        page = dynamic_cast<SystemDiagnosticsScreen*>(rig.showPage(QString::fromLatin1(kDiagTitle)));
        if (page != nullptr)
            offerPanelTests();
        // Drops what was sent while the page was being shown, so that a later takeSent() holds
        // only what the test's own steps caused.
        rig.takeSent();
    }
    // Sets the enables straight on the buttons, with no press or report, so nothing else on the
    // page changes. It has to be called again after a click on the bar has switched these entries
    // off.
    void offerPanelTests() {
        for (int entry : {kDiagTBarIndex, kDiagCalibrateIndex, kDiagLEDsIndex})
            rig.toolBarButton(entry)->setEnabled(true);
    }
    // Opens the pop-up of a test-bar entry and picks member `member`.
    bool choose(int entry, int member) {
        // The entry's pop-up belongs to its button and is looked up only after the press has
        // succeeded. The member index is also the value sent: member 3 of the LED entry sends 3,
        // and member 0 is "Test Off".
        if (!rig.pressToolBar(entry))
            return false;
        TouchButton* button = rig.toolBarButton(entry);
        return button->popup() != nullptr && PageRig::click(button->popup()->buttons().value(member));
    }
    // Goes to another menu without pressing Back, so the page has to end its running tests on
    // being left and not on a button.
    bool leave() { return rig.showPage(QStringLiteral("System Menu")) != nullptr; }

    // The rig is a member declared ahead of page, so the GUI is fully built before the constructor
    // body asks it for a page.
    PageRig rig;
    SystemDiagnosticsScreen* page = nullptr;
};

// In a state string E is an enabled entry, d a greyed one and - a place where none is visible.
TEST(SystemDiagnosticsScreen, mainBarFollowsTheFrameLinkAndSwitchesThePanelTestsOff) {
    DiagPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.page->objectName(), QStringLiteral("DiagnosticsScreen"));
    EXPECT_EQ(t.rig.prompt(), QStringLiteral("Select the desired diagnostic test."));
    EXPECT_EQ(t.rig.toolBarTexts().mid(0, 5), QStringList({"T-Bar\nJoystick\nKnobs", "Calibrate\nTouch\nScreen",
                                                           "LEDs\nButtons\nDisplays", "Tallies", "GPIOs"}));
    // The first three are enabled only because the fixture switched them on; the next two are
    // enabled by the link the rig reported.
    EXPECT_EQ(t.rig.toolBarStates(), "EEEEE--EEE");
    EXPECT_FALSE(t.page->gpoBox()->isVisible());
    EXPECT_FALSE(t.page->gpiBox()->isVisible());

    // Every pass switches the panel tests off; the frame tests follow the link.
    t.rig.setFrameLink(false);
    // A lost link greys all five tests, while the entries at 7, 8 and 9 do not depend on it.
    EXPECT_EQ(t.rig.toolBarStates(), "ddddd--EEE");
    t.rig.setFrameLink(true);
    // The link's return brings back only Tallies and GPIOs. The first three stay greyed, which
    // sets this string apart from the opening one.
    EXPECT_EQ(t.rig.toolBarStates(), "dddEE--EEE");
    // Opening the GPIO test and coming Back takes two clicks on the bar, and the main bar must
    // return with the same enables it had before.
    ASSERT_TRUE(t.rig.pressToolBar(kDiagGPIOsIndex));
    ASSERT_TRUE(t.rig.pressToolBar(kDiagBackIndex));
    EXPECT_EQ(t.rig.toolBarStates(), "dddEE--EEE");

    // A click on the bar is a pass as well; leaving a bar is not: the main bar takes over the test bar's enables
    // until the next click or link report.
    DiagPage u;
    ASSERT_TRUE(u.rig.pressToolBar(kDiagLEDsIndex));
    EXPECT_EQ(u.rig.toolBarStates(), "-E-E-E-E-E");
    // The link goes down while the test bar is showing. On the next visit the main bar still shows
    // all five tests enabled, and only the link report after that greys the first three.
    u.rig.setFrameLink(false);
    ASSERT_TRUE(u.leave());
    ASSERT_NE(u.rig.showPage(QString::fromLatin1(kDiagTitle)), nullptr);
    EXPECT_EQ(u.rig.toolBarStates(), "EEEEE--EEE");
    u.rig.setFrameLink(true);
    EXPECT_EQ(u.rig.toolBarStates(), "dddEE--EEE");
}

// Each case runs its steps on a fresh page and then compares the whole list of triples, in order,
// so an extra, missing or repeated triple fails. A triple is device, property and value; for
// DG_LedTestMode device 0 is the LED test, 1 the button test, 2 the backlight, 3 the pixel test
// and 4 all of them.
TEST(SystemDiagnosticsScreen, pressesSendTheirTriples) {
    const struct {
        const char* what;
        // Returns false as soon as a step cannot be done or a check between two steps fails, since
        // the steps are joined with &&.
        std::function<bool(DiagPage&)> press;
        std::vector<SentTriple> sends;
        // The title on display once the steps are over. The test bar and the GPIO test keep the
        // diagnostics title, so only a change of page shows here.
        const char* titleAfter;
    } cases[] = {
        {"T-bar page",
         [](DiagPage& t) { return t.rig.pressToolBar(kDiagTBarIndex); },
         {sent("", "DG_TBAR_Status", 1)},
         kDiagTBarTitle},
        {"touch calibration",
         [](DiagPage& t) { return t.rig.pressToolBar(kDiagCalibrateIndex); },
         {sent("", "DG_Touch_Calibrate", "")},
         kDiagTitle},
        {"tally page",
         [](DiagPage& t) { return t.rig.pressToolBar(kDiagTalliesIndex); },
         {sent("", "DG_TALLY_Status", 1)},
         kDiagTallyTitle},
        {"GPIO test in and out",
         [](DiagPage& t) { return t.rig.pressToolBar(kDiagGPIOsIndex) && t.rig.pressToolBar(kDiagBackIndex); },
         {sent("", "DG_GPIOStatus", 1), sent("", "DG_GPIOStatus", 0)},
         kDiagTitle},
        {"GPIO test left by another menu",
         [](DiagPage& t) { return t.rig.pressToolBar(kDiagGPIOsIndex) && t.leave(); },
         {sent("", "DG_GPIOStatus", 1), sent("", "DG_GPIOStatus", 0)},
         "System Menu"},
        {"main bar left by another menu", [](DiagPage& t) { return t.leave(); }, {}, "System Menu"},
        {"test bar left by Back with no test running",
         [](DiagPage& t) { return t.rig.pressToolBar(kDiagLEDsIndex) && t.rig.pressToolBar(kDiagBackIndex); },
         {sent("4", "DG_LedTestMode", 0)},
         kDiagTitle},
        {"test bar left by another menu",
         [](DiagPage& t) { return t.rig.pressToolBar(kDiagLEDsIndex) && t.choose(kDiagLEDTestIndex, 3) && t.leave(); },
         {sent("0", "DG_LedTestMode", 3), sent("4", "DG_LedTestMode", 0)},
         "System Menu"},
        {"backlight on and off again",
         [](DiagPage& t) {
             // A running backlight test greys the pixel entry, the d at position 7, and choosing
             // member 0 enables it again.
             return t.rig.pressToolBar(kDiagLEDsIndex) && t.choose(kDiagBkLiteIndex, 1) &&
                    t.rig.toolBarStates() == "-E-E-E-d-E" && t.choose(kDiagBkLiteIndex, 0) &&
                    t.rig.toolBarStates() == "-E-E-E-E-E";
         },
         {sent("2", "DG_LedTestMode", 1), sent("2", "DG_LedTestMode", 0)},
         kDiagTitle},
        {"pixel test locks the backlight out",
         [](DiagPage& t) {
             // The exclusion works the other way round too: a running pixel test greys the
             // backlight entry at position 5.
             return t.rig.pressToolBar(kDiagLEDsIndex) && t.choose(kDiagPixelIndex, 2) &&
                    t.rig.toolBarStates() == "-E-E-d-E-E";
         },
         {sent("3", "DG_LedTestMode", 2)},
         kDiagTitle},
        {"button test turns the running tests off first",
         [](DiagPage& t) {
             // The LED and backlight tests may run together, but the button test may not join
             // them. It sends an off for each running test, device 0 and then 2, before its own
             // start, and it puts their selections back to "Test Off".
             return t.rig.pressToolBar(kDiagLEDsIndex) && t.choose(kDiagLEDTestIndex, 1) &&
                    t.choose(kDiagBkLiteIndex, 3) && t.rig.pressToolBar(kDiagBtnTestIndex) &&
                    t.rig.toolBarButton(kDiagLEDTestIndex)->valueBar()->text() == QLatin1String("Test Off");
         },
         {sent("0", "DG_LedTestMode", 1), sent("2", "DG_LedTestMode", 3), sent("0", "DG_LedTestMode", 0),
          sent("2", "DG_LedTestMode", 0), sent("1", "DG_LedTestMode", 1)},
         kDiagTitle},
        {"button test ended by closing its message",
         [](DiagPage& t) {
             // The message stands for the running test: closing it sends the off and also releases
             // the entry, which would otherwise still look pressed.
             return t.rig.pressToolBar(kDiagLEDsIndex) && t.rig.pressToolBar(kDiagBtnTestIndex) &&
                    diagAnswer("Close") && !t.rig.toolBarButton(kDiagBtnTestIndex)->isChecked();
         },
         {sent("1", "DG_LedTestMode", 1), sent("1", "DG_LedTestMode", 0)},
         kDiagTitle},
        {"GPO 3 on and off",
         [](DiagPage& t) {
             // Stops here when the GPIO test does not open, as the steps below need its panel on
             // display.
             if (!t.rig.pressToolBar(kDiagGPIOsIndex))
                 return false;
             // Takes out the DG_GPIOStatus triple of the opening press, so the case lists the GPO
             // triples alone.
             t.rig.takeSent();
             // The list counts from 0 and the devices from 1, so index 2 is GPO 3 and sends device
             // "3".
             TouchButton* gpo = t.page->gpoToolBox()->buttons().value(2);
             // The button is a toggle, so its checked state is looked at after each click and must
             // agree with the level just sent.
             return PageRig::click(gpo) && gpo->isChecked() && PageRig::click(gpo) && !gpo->isChecked();
         },
         {sent("3", "DG_SetGpo", "1"), sent("3", "DG_SetGpo", "0")},
         kDiagTitle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page for each case keeps a test left running by one case from adding triples to
        // the next.
        DiagPage t;
        // A failed assertion here ends the whole test and not just this case, because the loop
        // runs directly in the test body.
        ASSERT_NE(t.page, nullptr);
        // Only an expectation, so that after a failed step the triples and the title are still
        // compared and reported.
        EXPECT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
        EXPECT_EQ(t.rig.title(), QString::fromLatin1(c.titleAfter));
    }
}

TEST(SystemDiagnosticsScreen, leavingTheTestBarResetsItAndTheNextVisitStartsOnTheMainBar) {
    DiagPage t;
    ASSERT_TRUE(t.rig.pressToolBar(kDiagLEDsIndex));
    EXPECT_EQ(t.rig.prompt(), QStringLiteral("Test all buttons, LEDs and displays"));
    // The pixel test is chosen because it leaves two traces to clear: its own selection and the
    // greyed backlight entry.
    ASSERT_TRUE(t.choose(kDiagPixelIndex, 1));
    ASSERT_TRUE(t.leave());
    ASSERT_NE(t.rig.showPage(QString::fromLatin1(kDiagTitle)), nullptr);
    // The page was left on its test bar, so this shows that the bar is put back on leaving or on
    // the new visit and not by a press of Back.
    EXPECT_EQ(t.page->toolbarShown(), SystemDiagnosticsScreen::TOOLBAR_MAIN);
    EXPECT_EQ(t.rig.prompt(), QStringLiteral("Select the desired diagnostic test."));
    // No offerPanelTests() is needed before this press: the page was left without a click on Back,
    // and leaving does not grey the LED entry.
    ASSERT_TRUE(t.rig.pressToolBar(kDiagLEDsIndex));
    // Every selection starts at "Test Off" again and the backlight entry is back.
    for (int entry : {kDiagLEDTestIndex, kDiagBkLiteIndex, kDiagPixelIndex})
        EXPECT_EQ(t.rig.toolBarButton(entry)->valueBar()->text(), QStringLiteral("Test Off")) << entry;
    // The backlight entry at position 5 was greyed by the pixel test and is enabled again along
    // with the reset.
    EXPECT_EQ(t.rig.toolBarStates(), "-E-E-E-E-E");
}

TEST(SystemDiagnosticsScreen, reportsShowInTheGPIOPanelsAndTheButtonTestMessage) {
    DiagPage t;
    // Both group boxes are hidden on the main bar and are shown by this press.
    ASSERT_TRUE(t.rig.pressToolBar(kDiagGPIOsIndex));
    EXPECT_TRUE(t.page->gpoBox()->isVisible());
    EXPECT_TRUE(t.page->gpiBox()->isVisible());
    EXPECT_EQ(t.rig.prompt(), QStringLiteral("Test individual GPI and GPO ports."));
    t.rig.takeSent();
    // GPI devices run from 1 to 4 and GPO devices from 1 to 8. Devices 0 and 5 for GPI, and 0 and
    // 9 for GPO, lie just outside and must change nothing; GPO 2 goes on and off again to show
    // that the last report wins.
    const ReportedTriple reports[] = {
        {"1", "DG_SetGpi", "1"}, {"4", "DG_SetGpi", "0"}, {"5", "DG_SetGpi", "1"},
        {"0", "DG_SetGpi", "1"}, {"8", "DG_SetGpo", "1"}, {"2", "DG_SetGpo", "1"},
        {"2", "DG_SetGpo", "0"}, {"9", "DG_SetGpo", "1"}, {"0", "DG_SetGpo", "1"},
    };
    for (const ReportedTriple& r : reports)
        t.rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    // Device 1 fills row 0 with "High" and device 4 fills row 3 with "Low". Rows 1 and 2 had no
    // report and stay empty, which is distinct from "Low".
    const QStringList levels = {"High", "", "", "Low"};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(t.page->gpiTable()->item(row, 1)->text(), levels.at(row)) << "GPI " << row + 1;
    std::string gpo;
    for (TouchButton* button : t.page->gpoToolBox()->buttons())
        gpo += button->isChecked() ? '1' : '0';
    // Only GPO 8 is left on, so the 1 stands last; a report for device 0 or 9 that was let in
    // would show as a further 1 or as an access outside the list.
    EXPECT_EQ(gpo, "00000001");
    EXPECT_TRUE(t.rig.takeSent().empty()) << "a reported GPO level is never sent back";

    // Scan codes count only while the button test runs; each replaces the message's second line.
    ASSERT_TRUE(t.rig.pressToolBar(kDiagBackIndex));
    t.offerPanelTests();
    ASSERT_TRUE(t.rig.pressToolBar(kDiagLEDsIndex));
    // The window is fetched while still hidden, so the same pointer shows that the early scan code
    // does not raise it and that the button test does.
    MessageWindow* popup = diagTestPopup();
    ASSERT_NE(popup, nullptr);
    t.rig.report("0", "DG_BtnScancode", "17");
    EXPECT_FALSE(popup->isVisible());
    ASSERT_TRUE(t.rig.pressToolBar(kDiagBtnTestIndex));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->titleLabel()->text(), QStringLiteral("Button Test Mode"));
    // Two different codes are needed: after "42" the line must hold that code alone and not "17"
    // as well.
    for (const char* code : {"17", "42"}) {
        t.rig.report("0", "DG_BtnScancode", code);
        EXPECT_EQ(popup->secondMessageLabel()->text(), QStringLiteral("Scan Code:  ") + QLatin1String(code));
    }
}

// The T-bar page as the diagnostics page opens it, with a panel of one or two M/Es.
struct DiagTBarPage {
    explicit DiagTBarPage(int hardwareType = 1) {
        // The page learns the hardware type from the global data interface while it is being
        // shown. This object lives only as long as the constructor runs, so the global pointer
        // must be set back before the end, or it would be left dangling.
        HardwareType data(hardwareType);
        ISBCDataInterface* window = GetDUZData();
        SetDUZData(&data);
        page = dynamic_cast<SystemDiagTBarScreen*>(rig.showPage(QString::fromLatin1(kDiagTBarTitle)));
        // Puts back the interface that was installed before, so that later steps of the test work
        // with the rig's own data.
        SetDUZData(window);
        rig.takeSent();
    }
    // Tags 0 to 2 are the top limits and 3 to 5 the bottom limits, each in the order of devices 1
    // to 3. Tag 4 is thus the bottom limit of device 2 and calibrates with ("2", 0); tag 2 is the
    // top limit of device 3 and calibrates with ("3", 1).
    TouchButton* limit(int tag) const { return page->limitToolBox()->buttons().value(tag); }
    // One character per limit button in tag order, so a T-bar that is off greys two places three
    // apart: device 3 gives "EEdEEd".
    std::string limitStates() const { return PageRig::buttonStates(page->limitToolBox()->buttons()); }

    // Changes this one answer and leaves the others to NeutralGuiData, so a difference between two
    // pages comes from the hardware type alone.
    struct HardwareType : NeutralGuiData {
        explicit HardwareType(int t) : type(t) {}
        int getZRVHWType() override { return type; }
        int type;
    };

    PageRig rig;
    SystemDiagTBarScreen* page = nullptr;
};

// Type 0 hides what belongs to the middle T-bar: toolbar position 5, limits 1 and 4, and table row
// 1. The first T-bar also loses its number and reads "M/E".
TEST(SystemDiagTBarScreen, hardwareTypeDecidesTheSecondME) {
    const struct {
        int type;
        std::string toolBar;
        const char* meEntry;
        std::string limits;
        bool secondRowShown;
        const char* firstRow;
        // The height follows the visible rows at 24 pixels each: three rows give 72, two give 48.
        int tableHeight;
    } cases[] = {
        {1, "--E-EEE--E", "T-Bar\nM/E 1", "EEEEEE", true, "M/E 1", 72},
        {0, "--E-E-E--E", "T-Bar\nM/E", "E-EE-E", false, "M/E", 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        DiagTBarPage t(c.type);
        ASSERT_NE(t.page, nullptr);
        EXPECT_EQ(t.rig.toolBarStates(), c.toolBar);
        EXPECT_EQ(t.rig.toolBarTexts().value(4), QString::fromLatin1(c.meEntry));
        EXPECT_EQ(t.limitStates(), c.limits);
        // The limit buttons sit on the tool box's own background.
        EXPECT_FALSE(t.page->limitToolBox()->noBackground());
        // The table keeps its three rows on either hardware and only hides the middle one, so PGM
        // stays in row 2.
        EXPECT_EQ(!t.page->tbarTable()->isRowHidden(1), c.secondRowShown);
        EXPECT_EQ(t.page->tbarTable()->item(0, 0)->text(), QString::fromLatin1(c.firstRow));
        // The left edge is taken from the joystick table, so the test asks for the two to line up;
        // the top, width and height are fixed numbers.
        EXPECT_EQ(t.page->tbarTable()->geometry(), QRect(t.page->joystickTable()->x(), 165, 300, c.tableHeight));
        // The entries for the joystick, the first T-bar and PGM. Entry 5 is left out because type
        // 0 does not show it.
        for (int entry : {2, 4, 6})
            EXPECT_EQ(t.rig.toolBarButton(entry)->valueBar()->text(), QStringLiteral("On")) << entry;
    }
}

// Switching a device off asks first and sends only on Yes; switching it on sends at once.
// DG_TBAR_SetHWMode uses device 0 for the joystick and 1 to 3 for the T-bars.
TEST(SystemDiagTBarScreen, pressesSendTheirTriples) {
    const struct {
        const char* what;
        std::function<bool(DiagTBarPage&)> press;
        std::vector<SentTriple> sends;
        // Read after the steps, so a case that leaves the page expects "------": the buttons still
        // exist but are no longer visible.
        std::string limitsAfter;
        bool recenterEnabledAfter;
    } cases[] = {
        {"PGM off, then No",
         [](DiagTBarPage& t) {
             // With no report in between, No must put the entry back to "On" and send nothing.
             return t.rig.pressToolBar(6) && diagAnswer("No") &&
                    t.rig.toolBarButton(6)->valueBar()->text() == QLatin1String("On");
         },
         {},
         "EEEEEE",
         true},
        {"PGM off, then Yes",
         [](DiagTBarPage& t) {
             // The title and the question are read before answering, since the answer closes the
             // window.
             return t.rig.pressToolBar(6) &&
                    diagTestPopup()->titleLabel()->text() == QLatin1String("Disable PGM T-Bar") &&
                    diagTestPopup()->firstMessageLabel()->text() ==
                        QLatin1String("Are you sure you want to disable\nthe PGM T-Bar?") &&
                    diagAnswer("Yes");
         },
         {sent("3", "DG_TBAR_SetHWMode", 0)},
         "EEdEEd",
         true},
        // The controller's report of the enables puts the entry back to On while the question is up; Yes disables
        // the T-bar, and the entry says so: its next press turns it on again.
        {"PGM off, the enables reported meanwhile, then Yes, then On",
         [](DiagTBarPage& t) {
             if (!t.rig.pressToolBar(6))
                 return false;
             // The reports cover the joystick and all three T-bars, device 3 among them, so the
             // entry behind the open question is set to "On" before Yes arrives.
             for (const char* device : {"0", "1", "2", "3"})
                 t.rig.report(device, "DG_TBAR_SetHWMode", "1");
             // If the entry stayed at "On" after Yes, the next press would ask to disable again
             // and the second triple, value 1, would not be sent.
             return diagAnswer("Yes") && t.rig.toolBarButton(6)->valueBar()->text() == QLatin1String("Off") &&
                    t.limitStates() == "EEdEEd" && t.rig.pressToolBar(6) &&
                    t.rig.toolBarButton(6)->valueBar()->text() == QLatin1String("On");
         },
         {sent("3", "DG_TBAR_SetHWMode", 0), sent("3", "DG_TBAR_SetHWMode", 1)},
         "EEEEEE",
         true},
        // Another client disables the T-bar while the question is up: No leaves it as the controller reported it,
        // Off with its limits greyed, so the entry's next press turns it on rather than asking again.
        {"PGM off, reported off meanwhile, then No, then On",
         [](DiagTBarPage& t) {
             if (!t.rig.pressToolBar(6))
                 return false;
             // The report reaches the very device the question is about, so No must not simply
             // restore the "On" that stood there when the question was raised.
             t.rig.report("3", "DG_TBAR_SetHWMode", "0");
             if (!diagAnswer("No") || t.rig.toolBarButton(6)->valueBar()->text() != QLatin1String("Off") ||
                 t.limitStates() != "EEdEEd")
                 return false;
             // The hidden window shows that this press switched the T-bar on directly and raised
             // no new question.
             return t.rig.pressToolBar(6) && t.rig.toolBarButton(6)->valueBar()->text() == QLatin1String("On") &&
                    !diagTestPopup()->isVisible();
         },
         {sent("3", "DG_TBAR_SetHWMode", 1)},
         "EEEEEE",
         true},
        {"joystick off with Yes, then on again",
         [](DiagTBarPage& t) {
             // Yes greys the recentre button along with the joystick. The second press needs no
             // answer and enables it again, which the last column then checks.
             return t.rig.pressToolBar(2) && diagAnswer("Yes") && !t.page->recenterButton()->isEnabled() &&
                    t.rig.pressToolBar(2);
         },
         {sent("0", "DG_TBAR_SetHWMode", 0), sent("0", "DG_TBAR_SetHWMode", 1)},
         "EEEEEE",
         true},
        {"recentre",
         [](DiagTBarPage& t) { return PageRig::click(t.page->recenterButton()); },
         {sent("0", "DG_TBAR_Recenter", 1)},
         "EEEEEE",
         true},
        {"middle bottom limit calibrated",
         [](DiagTBarPage& t) {
             // The title names the T-bar and the limit, so it shows that tag 4 means the middle
             // bottom limit before anything is sent.
             return PageRig::click(t.limit(4)) &&
                    diagTestPopup()->titleLabel()->text() == QLatin1String("M/E: Set T-Bar bottom limit") &&
                    diagAnswer("Cali-\nbrate");
         },
         {sent("2", "DG_TBAR_Calibrate", 0)},
         "EEEEEE",
         true},
        {"PGM top limit calibrated",
         [](DiagTBarPage& t) { return PageRig::click(t.limit(2)) && diagAnswer("Cali-\nbrate"); },
         {sent("3", "DG_TBAR_Calibrate", 1)},
         "EEEEEE",
         true},
        {"an enables report while the message is up moves nothing it calibrates",
         [](DiagTBarPage& t) {
             if (!PageRig::click(t.limit(0)))
                 return false;
             const QString title = diagTestPopup()->titleLabel()->text();
             // The report is for device 3 while the message concerns device 1. It greys limits 2
             // and 5 at once, but the calibration must still go out for device 1.
             t.rig.report("3", "DG_TBAR_SetHWMode", "0");
             return diagTestPopup()->titleLabel()->text() == title && diagAnswer("Cali-\nbrate");
         },
         {sent("1", "DG_TBAR_Calibrate", 1)},
         "EEdEEd",
         true},
        {"limit message closed",
         [](DiagTBarPage& t) { return PageRig::click(t.limit(0)) && diagAnswer("Close"); },
         {},
         "EEEEEE",
         true},
        {"Back",
         [](DiagTBarPage& t) { return t.rig.pressToolBar(9) && t.rig.title() == QLatin1String(kDiagTitle); },
         {sent("", "DG_TBAR_Status", 0)},
         "------",
         true},
        {"left by another menu",
         [](DiagTBarPage& t) { return t.rig.showPage(QStringLiteral("System Menu")) != nullptr; },
         {sent("", "DG_TBAR_Status", 0)},
         "------",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DiagTBarPage t;
        ASSERT_NE(t.page, nullptr);
        EXPECT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
        EXPECT_EQ(t.limitStates(), c.limitsAfter);
        EXPECT_EQ(t.page->recenterButton()->isEnabled(), c.recenterEnabledAfter);
        // A later answer of the message window is no longer the page's.
        if (MessageWindow* popup = diagTestPopup(); popup != nullptr && !popup->isVisible()) {
            // Shows an unrelated question in the shared window and answers Yes. If the page were
            // still connected to the window, it would take this as its own answer and send a
            // triple.
            popup->display(QStringLiteral("other"), QStringLiteral("other"), eSeverityCautionYesNo, true);
            diagAnswer("Yes");
            EXPECT_TRUE(t.rig.takeSent().empty());
        }
    }
}

TEST(SystemDiagTBarScreen, reportsFillTheTablesAndTheEnables) {
    DiagTBarPage t;
    // The value reports count only when the property name ends in a space, so the two without it
    // are ignored. Device 4 has no row, and a joystick value needs three numbers, so "5 5" is
    // dropped as a whole.
    const ReportedTriple reports[] = {
        {"1", "DG_TBAR_StatusValue ", "57"},
        {"3", "DG_TBAR_StatusValue ", "100"},
        {"4", "DG_TBAR_StatusValue ", "9"},
        {"2", "DG_TBAR_StatusValue", "33"},
        {"0", "DG_TBAR_JstkStatusValue ", "12 -3 0"},
        {"0", "DG_TBAR_JstkStatusValue ", "5 5"},
        {"0", "DG_TBAR_JstkStatusValue", "1 2 3"},
        {"1", "DG_TBAR_SetHWMode", "0"},
        {"0", "DG_TBAR_SetHWMode", "0"},
    };
    for (const ReportedTriple& r : reports)
        t.rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    // Row 1 stays empty because device 2 was reported only under the name without the space. The
    // joystick string "12 -3 0" is split over the three rows, each with a percent sign added.
    const QStringList tbar = {"57", "", "100"}, joystick = {"12 %", "-3 %", "0 %"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(t.page->tbarTable()->item(row, 1)->text(), tbar.at(row)) << row;
        EXPECT_EQ(t.page->joystickTable()->item(row, 1)->text(), joystick.at(row)) << row;
    }
    // A T-bar's limits follow its reported enable; the joystick's recentre button keeps its state.
    EXPECT_EQ(t.limitStates(), "dEEdEE");
    // This differs from answering Yes to the question, which does grey the button: the report only
    // turns the joystick entry to "Off".
    EXPECT_TRUE(t.page->recenterButton()->isEnabled());
    EXPECT_EQ(t.rig.toolBarButton(2)->valueBar()->text(), QStringLiteral("Off"));
    EXPECT_EQ(t.rig.toolBarButton(4)->valueBar()->text(), QStringLiteral("Off"));
    // The last report names the device a later answer applies to.
    EXPECT_EQ(t.page->selectedDevice(), 0);
    // Reporting device 1 on again enables both its limits, 0 and 3, so the greying is undone by a
    // report alone.
    t.rig.report("1", "DG_TBAR_SetHWMode", "1");
    EXPECT_EQ(t.limitStates(), "EEEEEE");
    EXPECT_TRUE(t.rig.takeSent().empty());
}

TEST(SystemDiagTBarScreen, knobsShowTheirValuesUntilThePageIsShownAgain) {
    DiagTBarPage t;
    // The knob button may be missing or merely hidden; either will do, as this page shows the
    // knobs in labels of its own.
    for (int knob = 0; knob < 4; ++knob)
        EXPECT_FALSE(t.rig.knobButton(knob) != nullptr && t.rig.knobButton(knob)->isVisible()) << knob;
    // Knobs count from 0 here and from 1 in the label. Turns add up with their sign: two steps of
    // 1 on knob 2 read "Knob 3:  2".
    t.rig.turnKnob(2, 1);
    t.rig.turnKnob(2, 1);
    t.rig.turnKnob(0, -1);
    EXPECT_EQ(t.page->knobLabel(2)->text(), QStringLiteral("Knob 3:  2"));
    EXPECT_EQ(t.page->knobLabel(0)->text(), QStringLiteral("Knob 1:  -1"));
    EXPECT_TRUE(t.rig.takeSent().empty());
    ASSERT_NE(t.rig.showPage(QStringLiteral("System Menu")), nullptr);
    ASSERT_NE(t.rig.showPage(QString::fromLatin1(kDiagTBarTitle)), nullptr);
    for (int knob = 0; knob < 4; ++knob)
        EXPECT_EQ(t.page->knobLabel(knob)->text(), QStringLiteral("Knob %1:  0").arg(knob + 1));
    // One step gives 1 and not 3, so the count itself was reset and not just the text of the
    // label.
    t.rig.turnKnob(2, 1);
    EXPECT_EQ(t.page->knobLabel(2)->text(), QStringLiteral("Knob 3:  1"));
}

struct DiagTallyPage {
    DiagTallyPage() {
        // The page is opened by its title and not from the Tallies entry; Back still leads to the
        // diagnostics page.
        page = dynamic_cast<SystemDiagTallyScreen*>(rig.showPage(QString::fromLatin1(kDiagTallyTitle)));
        rig.takeSent();
    }
    // Takes the relay number as the triples use it, from 1 to 24, and turns it into the list
    // position.
    TouchButton* relay(int n) const { return page->relayBox()->buttons().value(n - 1); }
    // One character per relay, 1 for a lit button, so relay n stands at position n - 1.
    std::string relays() const {
        std::string lit;
        for (TouchButton* button : page->relayBox()->buttons())
            lit += button->isChecked() ? '1' : '0';
        return lit;
    }
    PageRig rig;
    SystemDiagTallyScreen* page = nullptr;
};

// Entry 3 is Open All and entry 4 Close All, and each sends its own position as the device. Close
// All sends nothing while every relay is already closed, whereas Open All sends even when all are
// open. One relay opened by hand is enough to make Close All send again.
TEST(SystemDiagTallyScreen, pressesSendTheirTriples) {
    const std::string none(24, '0'), all(24, '1');
    const struct {
        const char* what;
        std::function<bool(DiagTallyPage&)> press;
        std::vector<SentTriple> sends;
        std::string relaysAfter;
    } cases[] = {
        {"relay 5 on",
         [](DiagTallyPage& t) { return PageRig::click(t.relay(5)); },
         {sent("5", "DG_TALLY_SetProperty", 1)},
         "000010000000000000000000"},
        {"relay 5 on and off",
         [](DiagTallyPage& t) { return PageRig::click(t.relay(5)) && PageRig::click(t.relay(5)); },
         {sent("5", "DG_TALLY_SetProperty", 1), sent("5", "DG_TALLY_SetProperty", 0)},
         none},
        {"Close All twice",
         [](DiagTallyPage& t) { return t.rig.pressToolBar(4) && t.rig.pressToolBar(4); },
         {sent("4", "DG_TALLY_AllProperty", 1)},
         all},
        {"Close All, Open All, Close All",
         [](DiagTallyPage& t) { return t.rig.pressToolBar(4) && t.rig.pressToolBar(3) && t.rig.pressToolBar(4); },
         {sent("4", "DG_TALLY_AllProperty", 1), sent("3", "DG_TALLY_AllProperty", 0),
          sent("4", "DG_TALLY_AllProperty", 1)},
         all},
        {"Close All, one relay opened, Close All",
         [](DiagTallyPage& t) { return t.rig.pressToolBar(4) && PageRig::click(t.relay(24)) && t.rig.pressToolBar(4); },
         {sent("4", "DG_TALLY_AllProperty", 1), sent("24", "DG_TALLY_SetProperty", 0),
          sent("4", "DG_TALLY_AllProperty", 1)},
         all},
        {"Open All with every relay open",
         [](DiagTallyPage& t) { return t.rig.pressToolBar(3); },
         {sent("3", "DG_TALLY_AllProperty", 0)},
         none},
        {"Back",
         [](DiagTallyPage& t) { return t.rig.pressToolBar(9) && t.rig.title() == QLatin1String(kDiagTitle); },
         {sent("", "DG_TALLY_Status", 0)},
         none},
        {"left by another menu",
         [](DiagTallyPage& t) { return t.rig.showPage(QStringLiteral("System Menu")) != nullptr; },
         {sent("", "DG_TALLY_Status", 0)},
         none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page starts with every relay open, which the expected strings take for granted.
        DiagTallyPage t;
        ASSERT_NE(t.page, nullptr);
        EXPECT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
        EXPECT_EQ(t.relays(), c.relaysAfter);
    }
}

// Close All works whenever a relay is reported open: on a later visit, after leaving the last one opened every
// relay, and while the page is shown.
TEST(SystemDiagTallyScreen, closeAllFollowsTheReportedRelays) {
    const struct {
        const char* what;
        // Chooses between leaving by Back and returning before the reports arrive, and staying on
        // the page throughout.
        bool revisit;
        const char* reported;
    } cases[] = {
        {"a later visit, every relay open", true, "000000000000000000000000"},
        {"a later visit, relay 7 open", true, "111111011111111111111111"},
        {"the same visit, relay 7 reported open", false, "111111011111111111111111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DiagTallyPage t;
        ASSERT_NE(t.page, nullptr);
        // Closes every relay first, the state in which a further Close All would send nothing.
        // Only the later reports can make the second press count.
        ASSERT_TRUE(t.rig.pressToolBar(4));
        if (c.revisit) {
            ASSERT_TRUE(t.rig.pressToolBar(9));
            ASSERT_EQ(t.rig.title(), QLatin1String(kDiagTitle));
            // Comes back through the Tallies entry to the same page object, so anything it
            // remembers of the first Close All would still be there.
            ASSERT_TRUE(t.rig.pressToolBar(kDiagTalliesIndex));
            ASSERT_EQ(t.rig.title(), QLatin1String(kDiagTallyTitle));
        }
        const std::string reported = c.reported;
        // Reports all 24 relays one at a time, as single characters "0" or "1". In the relay 7
        // cases only position 6 of the string is 0.
        for (int relay = 1; relay <= 24; ++relay)
            t.rig.report(QString::number(relay), QStringLiteral("DG_TALLY_SetProperty"),
                         QString(QLatin1Char(reported[size_t(relay - 1)])));
        EXPECT_EQ(t.relays(), reported);
        // Drops the triples of the first Close All and of any revisit, so the comparison below
        // sees only the second press.
        t.rig.takeSent();
        ASSERT_TRUE(t.rig.pressToolBar(4));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent("4", "DG_TALLY_AllProperty", 1)});
        EXPECT_EQ(t.relays(), std::string(24, '1'));
    }
}

// Close All pressed while the frame link is down is lost on the dead link, and nothing reports the relays when the
// link is back: the press is not taken as done, and Close All sends once the link is back.
TEST(SystemDiagTallyScreen, closeAllPressedOnADeadLinkSendsAgainWhenTheLinkIsBack) {
    DiagTallyPage t;
    ASSERT_NE(t.page, nullptr);
    t.rig.setFrameLink(false);
    ASSERT_TRUE(t.rig.pressToolBar(4));
    // The buttons light up even on the dead link, so lit buttons alone cannot tell the page that
    // the command got through.
    EXPECT_EQ(t.relays(), std::string(24, '1'));
    t.rig.setFrameLink(true);
    // Discards whatever was handed over while the link was down or as it came back; only presses
    // made on the live link count from here.
    t.rig.takeSent();
    ASSERT_TRUE(t.rig.pressToolBar(4));
    // Two presses but one expected triple: the first must send although all buttons are lit, and
    // the second must not, as the command has then gone out.
    ASSERT_TRUE(t.rig.pressToolBar(4));
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent("4", "DG_TALLY_AllProperty", 1)});
    EXPECT_EQ(t.relays(), std::string(24, '1'));
}

TEST(SystemDiagTallyScreen, reportsSetTheRelayButtons) {
    DiagTallyPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.page->objectName(), QStringLiteral("SystemDiagTalliesMenu"));
    EXPECT_EQ(t.rig.toolBarStates(), "---EE----E");
    // Relay 2 is set and then cleared, as "on" does not read as 1. Devices 25, 0 and "x" name no
    // relay, and a DG_TALLY_AllProperty report changes none, so relay 3 stays open.
    const ReportedTriple reports[] = {
        {"1", "DG_TALLY_SetProperty", "1"},  {"24", "DG_TALLY_SetProperty", "1"}, {"2", "DG_TALLY_SetProperty", "1"},
        {"2", "DG_TALLY_SetProperty", "on"}, {"25", "DG_TALLY_SetProperty", "1"}, {"0", "DG_TALLY_SetProperty", "1"},
        {"x", "DG_TALLY_SetProperty", "1"},  {"3", "DG_TALLY_AllProperty", "1"},
    };
    for (const ReportedTriple& r : reports)
        t.rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    EXPECT_EQ(t.relays(), "100000000000000000000001");
    // Besides its checked look, each button carries a value, and a report has to keep the two in
    // step.
    EXPECT_EQ(t.relay(1)->value().toInt(), 1);
    EXPECT_EQ(t.relay(2)->value().toInt(), 0);
    EXPECT_TRUE(t.rig.takeSent().empty());
    // The relay box sits centred under the instruction text.
    const QRect label = t.page->label()->geometry();
    const QRect box = t.page->relayBox()->geometry();
    EXPECT_EQ(box.size(), QSize(390, 258));
    // QRect::bottom() is the last row inside the rectangle, so an offset of 16 leaves 15 free rows
    // between the text and the box.
    EXPECT_EQ(box.top(), label.bottom() + 16);
    // Left plus right is twice the centre, so the sums are compared without halving and losing a
    // fraction. A difference of 2 allows the centres to lie one pixel apart.
    EXPECT_LE(std::abs((box.left() + box.right()) - (label.left() + label.right())), 2);
}

} // namespace
