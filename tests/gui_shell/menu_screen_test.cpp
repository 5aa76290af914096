/*
 * Tests the life of menu pages inside the main window: how they are found and shown by title, what
 * is closed when they are hidden, how their bars are laid out, and how button, keypad and joystick
 * events reach them. Most tests create pages as children of a shown window, switch between them
 * with the static showScreen, and read the result from the window's properties or the widgets. The
 * active page, the keyboard and the global message window are reached through static members, so a
 * test must put up or hide what it depends on. Two tests, of the title table and of a list helper,
 * need no window.
 */
#include "foundation/Enum.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TemplateScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QSignalSpy>
#include <QTextStream>

#include <string>
#include <vector>

namespace {

// Call sites fill this by position, so the order of the fields matters: PageBars{false, true,
// false, false} asks for the knob bar alone.
struct PageBars {
    bool buttonBar = false;
    bool knobs = false;
    bool userButtons = false;
    bool joystick = false;
};

// A page as a menu builds one: its title and flags, then the controls.
class ProbePage : public MenuScreen {
public:
    ProbePage(QWidget* parent, const QString& pageTitle, PageBars bars = {}) : MenuScreen(parent) {
        title = pageTitle;
        pagePrompt = pageTitle + " prompt";
        hasButtonBar = bars.buttonBar;
        hasKnobsToolbar = bars.knobs;
        hasUserButtons = bars.userButtons;
        usesJoystick = bars.joystick;
        // Has to come last: the base constructor runs before these members can be set, and the
        // bars are made according to the flags.
        createControls();
    }
    // Only stores the parts; the window's title line changes when updateTitle is called.
    void setTitleParts(const QString& sub, const QString& detail) {
        subTitle = sub;
        titleDetail = detail;
    }
    // Keeps each event as it arrived, so a test can check both the values and how many came.
    void slotJoystickEvent(int x, int y, int z) override { joystick.push_back({x, y, z}); }
    std::vector<std::vector<int>> joystick;
    using MenuScreen::MessageLife;
    using MenuScreen::ownsShownMessage;
    using MenuScreen::putUpMessage;
    using MenuScreen::takeDownOwnMessage;
};

class ProbeTemplate : public TemplateScreen {
public:
    using TemplateScreen::TemplateScreen;
    void slotJoystickEvent(int, int, int) override { ++joystickEvents; }
    int joystickEvents = 0;
};

// Built before the window, so that the application exists first.
struct WithGuiApplication {
    WithGuiApplication() { ensureGuiApplication(); }
};

// The base class is constructed before any member, which is what puts the application ahead of the
// window. Turning it into a member declared after the window would break that.
class MenuScreenTest : public ::testing::Test, private WithGuiApplication {
protected:
    MenuScreenTest() {
        window.setGeometry(0, 0, 800, 600);
        window.show();
    }
    // A page the size the main window gives it.
    template <class Page, class... Args> Page* page(Args&&... args) {
        // The window is the parent and deletes the page, so tests hold plain pointers. A page
        // deleted earlier by a test takes itself off the parent's list.
        auto* p = new Page(&window, std::forward<Args>(args)...);
        // Fills the window from this corner to the lower right: 83 + 717 = 800 and 64 + 536 = 600.
        // The expected bar positions depend on this size.
        p->setGeometry(83, 64, 717, 536);
        return p;
    }
    QString titleLine() const { return window.property("pageTitle").toString(); }

    TouchScreenWindow window{nullptr};
};

TEST(MenuTable, holdsTheFiftyOneTitlesInOrder) {
    const char* const expected[] = {
        "Transition Menu",
        "Wipe Menu",
        "Keyer Menu",
        "DVE Menu",
        "Stills Menu",
        "Color Background Menu",
        "Memory Menu",
        "Custom Control Menu",
        "Aux Menu",
        "Blank Menu",
        "System Menu",
        "Help Menu",
        "System Menu > Output Setup",
        "System Menu > Input",
        "System Menu > External DSK Setup",
        "System Menu > Diagnostics",
        "System Menu > Map Buttons",
        "System Menu > Communications Setup",
        "System Menu > Output Test Patterns",
        "System Menu > Tally Closure Setup",
        "System Menu > Output Setup > Output Color Adjustment",
        "System Menu > Software",
        "System Menu > Reference",
        "System Menu > Diagnostics > Tallies",
        "System Menu > Diagnostics > T-Bar, Joystick, Knobs",
        "System Menu > Reset",
        "System Menu > User Preferences",
        "System Menu > Input > Setup",
        "System Menu > Backup and Restore",
        "System Menu > Backup and Restore > Backup",
        "System Menu > Backup and Restore > Restore",
        "System Menu > Diagnostics > View Errors",
        "System Menu > Clean Feed Setup",
        "System Menu > Diagnostics > View Log",
        "System Menu > Update Software",
        "System Menu > DVE Assign",
        "System Menu > Multiviewer",
        "System Menu > Multiviewer > Select Layout",
        "System Menu > Multiviewer > Select Colors",
        "System Menu > Multiviewer > Clock Setup",
        "System Menu > Multiviewer > Output Setup",
        "System Menu > Out Setup",
        "System Menu > Out Setup > SOC Setup",
        "System Menu > Out Setup > SOC Setup > Advanced",
        "System Menu > Other Setup",
        "System Menu > Widescreen Setup",
        "System Menu > Widescreen Setup > Select Type",
        "System Menu > Widescreen Setup > Setup",
        "Transition Menu > Out Trans Setup",
        "System Menu > Other Setup > Assign Remote Panels",
        "Screens Menu",
    };
    // Both counts are asserted before the loop, since a shorter list here would be read past its
    // end.
    ASSERT_EQ(getMenuScreensCount(), 51);
    ASSERT_EQ(std::size(expected), 51U);
    for (int i = 0; i < 51; ++i)
        EXPECT_STREQ(getMenuScreen(i), expected[i]) << "index " << i;
    // The constants must keep step with the table: as no title occurs twice, these three have to
    // be 26, 41 and 50. Inserting a title in the middle shifts all that follow.
    EXPECT_STREQ(getMenuScreen(MENU_SYSTEM_USER_PREFERENCES), "System Menu > User Preferences");
    EXPECT_STREQ(getMenuScreen(MENU_SYSTEM_OUT_SETUP), "System Menu > Out Setup");
    EXPECT_STREQ(getMenuScreen(MENU_SCREENS), "Screens Menu");
    // One below the range, the first index past the end, and one far outside.
    for (int outside : {-1, 51, 1000})
        EXPECT_STREQ(getMenuScreen(outside), "ERROR") << outside;
}

// Showing a page by its title hides the page that was active and brings its title, prompt (in white) and bars up.
TEST_F(MenuScreenTest, showScreenShowsThePageOfThatTitle) {
    ProbePage* keyer = page<ProbePage>("Keyer Menu");
    ProbePage* wipe = page<ProbePage>("Wipe Menu");
    // Shown first so that there is an active page for the next call to hide.
    MenuScreen::showScreen("Keyer Menu");
    MenuScreen::showScreen("Wipe Menu");
    EXPECT_TRUE(wipe->isVisible());
    EXPECT_FALSE(keyer->isVisible());
    EXPECT_EQ(MenuScreen::_activeMenuScreen, wipe);
    EXPECT_EQ(titleLine(), "Wipe Menu");
    EXPECT_EQ(window.property("pagePrompt").toString(), "Wipe Menu prompt");
    EXPECT_EQ(window.pagePromptBar()->textColor(), QColor("white"));

    // An index outside the table yields "ERROR", and a title no page has leaves the current page
    // on display instead of blanking the window.
    MenuScreen::showScreen(getMenuScreen(-1));
    EXPECT_TRUE(wipe->isVisible()) << "no page has the title ERROR";
    EXPECT_EQ(MenuScreen::getScreen("Keyer Menu"), keyer);
    // The title must match in full; a leading part is not enough.
    EXPECT_EQ(MenuScreen::getScreen("Keyer"), nullptr);
}

TEST_F(MenuScreenTest, ofTwoPagesWithOneTitleTheLaterIsShown) {
    ProbePage* first = page<ProbePage>("Temp");
    ProbePage* second = page<ProbePage>("Temp");
    MenuScreen::showScreen("Temp");
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(MenuScreen::_activeMenuScreen, second);
    // The lookup returns the earlier page although the later one is on display, so with a repeated
    // title getScreen can't be used to reach the visible page.
    EXPECT_EQ(MenuScreen::getScreen("Temp"), first);
}

TEST_F(MenuScreenTest, aDestroyedPageIsNoLongerFound) {
    ProbePage* gone = page<ProbePage>("Aux Menu");
    MenuScreen::showScreen("Aux Menu");
    // Deleted while it is the active page, the harder case: were the static pointer left set, the
    // next showScreen would try to hide a page that no longer exists.
    delete gone;
    EXPECT_EQ(MenuScreen::getScreen("Aux Menu"), nullptr);
    EXPECT_EQ(MenuScreen::_activeMenuScreen, nullptr);
    // Nothing to compare here: the call has to return without touching the deleted page.
    MenuScreen::showScreen("Aux Menu");
}

TEST_F(MenuScreenTest, titleLineJoinsTheTitleParts) {
    ProbePage* stills = page<ProbePage>("Stills Menu");
    // An empty part takes its separator with it: " > " comes only with a subtitle and ": " only
    // with a detail. The page is never shown in this test, so updateTitle writes the line for a
    // hidden page too.
    const struct {
        const char* subTitle;
        const char* detail;
        const char* line;
    } cases[] = {
        {"", "", "Stills Menu"},
        {"Recall", "", "Stills Menu > Recall"},
        {"", "Shot Box", "Stills Menu: Shot Box"},
        {"Recall", "Shot Box", "Stills Menu > Recall: Shot Box"},
    };
    for (const auto& c : cases) {
        stills->setTitleParts(c.subTitle, c.detail);
        stills->updateTitle();
        EXPECT_EQ(titleLine(), c.line);
    }
}

// The page being hidden decides, not the one being shown: both halves end on the same page, yet
// the keyboard closes when the keyer page goes and stays when the template page goes.
TEST_F(MenuScreenTest, showingAnotherPageClosesTheKeyboardUnlessATemplatePageHides) {
    ProbePage* keyer = page<ProbePage>("Keyer Menu");
    TemplateScreen* temp = page<TemplateScreen>();
    ProbePage* wipe = page<ProbePage>("Wipe Menu");
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    EXPECT_EQ(keyboard->parentWidget(), &window);

    MenuScreen::showScreen("Keyer Menu");
    keyboard->show();
    MenuScreen::showScreen("Wipe Menu");
    EXPECT_FALSE(keyer->isVisible());
    EXPECT_FALSE(keyboard->isVisible());

    MenuScreen::showScreen("Temp");
    keyboard->show();
    MenuScreen::showScreen("Wipe Menu");
    EXPECT_FALSE(temp->isVisible());
    EXPECT_TRUE(wipe->isVisible());
    EXPECT_TRUE(keyboard->isVisible());
}

// What the page on display opened goes when it is hidden: pop-up windows and keypads, wherever they are drawn, a
// dialog it waits on, and the message window's question when the answer would come to it. What the window shows for
// itself stays.
TEST_F(MenuScreenTest, hidingAPageClosesWhatItOpened) {
    // Creates the message windows only if there are none yet, so the global one used below exists
    // in any case.
    if (window.mainAppPopup() == nullptr)
        window.createMessageWindows();
    ProbePage* keyer = page<ProbePage>("Keyer Menu");
    keyer->setObjectName("KeyerProbe");
    page<ProbePage>("Wipe Menu");
    MessageWindow* global = TouchScreenWindow::globalPopup();
    ASSERT_NE(global, nullptr);

    MenuScreen::showScreen("Keyer Menu");
    // Two keypads are children of the page and two of the window, each pair with both values of
    // the flag. Qt hides only the children along with a page, so the window's two must be closed
    // explicitly.
    const std::vector<VirtualKeypad*> keypads{new VirtualKeypad(keyer, true), new VirtualKeypad(keyer, false),
                                              new VirtualKeypad(&window, true), new VirtualKeypad(&window, false)};
    for (VirtualKeypad* keypad : keypads)
        keypad->show();
    // open returns at once, unlike exec, so the test can go on and hide the page beneath the
    // waiting dialog.
    auto* dialog = new QDialog(keyer);
    dialog->open();
    // Stands for something the window shows for itself: a plain child of the window that no page
    // opened.
    auto* label = new TitleBar(&window);
    label->show();
    MenuScreen::showScreen("Wipe Menu");
    // isHidden is asked on purpose. A child of a hidden page is never visible, but it counts as
    // hidden only if it was hidden itself.
    for (VirtualKeypad* keypad : keypads)
        EXPECT_TRUE(keypad->isHidden());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(label->isVisible());
    // Qt shows a page's children again along with it unless they were hidden explicitly, so this
    // catches a keypad that had merely vanished with its parent.
    MenuScreen::showScreen("Keyer Menu");
    for (VirtualKeypad* keypad : keypads)
        EXPECT_FALSE(keypad->isVisible()) << "an embedded keypad came back with its page";

}

// The page's own message goes with the page, and its withdrawal answers it as No (a question) or Close (a note),
// once; a note that stays until answered stays. Anyone else's message stays up, and a message put up over the
// page's own withdraws the page's and is not taken down with the page.
TEST_F(MenuScreenTest, hidingAPageTakesDownOnlyItsOwnMessage) {
    if (window.mainAppPopup() == nullptr)
        window.createMessageWindows();
    ProbePage* keyer = page<ProbePage>("Keyer Menu");
    page<ProbePage>("Wipe Menu");
    MessageWindow* global = TouchScreenWindow::globalPopup();
    ASSERT_NE(global, nullptr);
    using Life = ProbePage::MessageLife;

    // Each case runs the same course: put up a message, perhaps cover it with another, hide the
    // page, then press Close. The page's question hears No on hiding and nothing from the later
    // Close, while the note kept until answered hears nothing on hiding and then Close.
    const struct {
        const char* what;
        MessageSeverity severity;
        Life life;
        bool askedHere;
        const char* otherOwner; // another message put up over the page's, with that owner; null for none
        bool closes;
        std::vector<eMessageWindowButton> answers; // what the page heard, from the hiding to a Close given after it
    } questions[] = {
        {"the page's question", eSeverityCautionYesNo, Life::ClosesWithPage, true, nullptr, true, {eMsgButtonNo}},
        {"the page's note", eSeverityNote, Life::ClosesWithPage, true, nullptr, true, {eMsgButtonClose}},
        {"the page's note kept until answered", eSeverityNoteRestart, Life::UntilAnswered, true, nullptr, false,
         {eMsgButtonClose}},
        {"a message that asks nothing of the page", eSeverityCautionYesNo, Life::ClosesWithPage, false, nullptr,
         false, {}},
        {"another page's message over the page's question", eSeverityCautionYesNo, Life::ClosesWithPage, true, "",
         false, {eMsgButtonNo}},
        {"a frame notice over the page's question", eSeverityCautionYesNo, Life::ClosesWithPage, true, "FrameStatus",
         false, {eMsgButtonNo}},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.what);
        MenuScreen::showScreen("Keyer Menu");
        // The callback holds a reference to this list, so every answer has to arrive before the
        // iteration ends.
        std::vector<eMessageWindowButton> heard;
        // Only a message put up through the page counts as its own. The other branch shows the
        // same text and severity straight on the global window, and the page must leave it alone.
        if (q.askedHere)
            keyer->putUpMessage("Sure?", "Question", q.severity, true,
                                [&heard](eMessageWindowButton answer) { heard.push_back(answer); }, {}, q.life);
        else
            global->display("Sure?", "Question", q.severity, true);
        EXPECT_EQ(keyer->ownsShownMessage(), q.askedHere);
        if (q.otherOwner != nullptr) {
            global->display("Other", "Other", eSeverityNote, true);
            // The owner is set after display, on the message now showing. Both an empty owner and
            // a named one must count as not the page's.
            global->setOwnerProperty(q.otherOwner);
            EXPECT_FALSE(keyer->ownsShownMessage());
            // Asked to take down a message it no longer owns, the page has to do nothing to the
            // window.
            keyer->takeDownOwnMessage();
            EXPECT_TRUE(global->isVisible()) << "the page took down another's message";
        }
        MenuScreen::showScreen("Wipe Menu");
        EXPECT_EQ(global->isVisible(), !q.closes);
        // Pressed even when the message has already gone, to show that an answered question isn't
        // answered a second time.
        global->onCloseButtonClick(true);
        EXPECT_EQ(heard, q.answers);
        // The same message window serves all cases, so one left up would still be showing when the
        // next begins.
        global->hide();
    }
}

TEST_F(MenuScreenTest, barsArePlacedFromThePageBottom) {
    ProbePage* plain = page<ProbePage>("Memory Menu");
    MenuScreen::showScreen("Memory Menu"); // a hidden page is laid out when it is first shown
    // Measured from the bottom of the 536-pixel page: 536 - 84 = 452. The width is that of the
    // whole page.
    EXPECT_EQ(plain->hToolBar()->geometry(), QRect(0, 452, 717, 85));
    EXPECT_EQ(plain->hToolBar()->offsetLeft(), 2);
    EXPECT_EQ(plain->hToolBar()->offsetRight(), 8);
    EXPECT_EQ(plain->hToolBar()->offsetTop(), 8);
    EXPECT_EQ(plain->hToolBar()->offsetBottom(), 8);
    EXPECT_EQ(plain->hToolBar()->columns(), 10);
    EXPECT_EQ(plain->hButtonBar(), nullptr);
    EXPECT_EQ(plain->knobsToolbar(), nullptr);
    EXPECT_EQ(plain->userButtonBar(), nullptr);

    ProbePage* full = page<ProbePage>("Keyer Menu", PageBars{true, true, true, false});
    MenuScreen::showScreen("Keyer Menu");
    ASSERT_NE(full->hButtonBar(), nullptr);
    EXPECT_EQ(full->hButtonBar()->buttons().size(), 9);
    EXPECT_TRUE(full->hButtonBar()->noBackground());
    // A single row ends exactly where the tool bar begins: 368 + 84 = 452.
    EXPECT_EQ(full->hButtonBar()->geometry(), QRect(5, 368, 643, 84));
    full->hButtonBar()->setRows(2);
    // The bar is moved by the page's layout, so the page is laid out again after the number of
    // rows has changed.
    full->doLayout();
    EXPECT_EQ(full->hButtonBar()->geometry(), QRect(0, 300, 633, 78));
    ASSERT_NE(full->knobsToolbar(), nullptr);
    // Held 4 pixels off the page's right edge. The bar's own width is read back, so the check
    // holds whatever width it takes.
    EXPECT_EQ(full->knobsToolbar()->x(), 717 - 4 - full->knobsToolbar()->width());
    EXPECT_EQ(full->knobsToolbar()->y(), 36);

    ASSERT_NE(full->userButtonBar(), nullptr);
    const QList<TouchButton*> user = full->userButtonBar()->buttons();
    ASSERT_EQ(user.size(), 4);
    const char* captions[] = {"User\n1", "User\n2", "User\n3", "Learn"};
    // The tag is the button's index, 0 to 3. The last button differs from the user buttons in
    // being checkable and in its colour.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(user[i]->text(), captions[i]);
        EXPECT_EQ(user[i]->tag().toInt(), i);
        EXPECT_EQ(user[i]->checkable(), i == 3);
        EXPECT_EQ(user[i]->backColor(), i == 3 ? Colors::learnButton : Colors::userButton);
    }
}

// Swapping a tool bar's table reuses its buttons: each takes its entry and its index as tag, and a pop-up list
// of the old entry is taken down first.
TEST_F(MenuScreenTest, updateToolBarButtonsAppliesATable) {
    ProbePage* keyer = page<ProbePage>("Keyer Menu");
    // Of the four colours in an entry, the third is the one expected as back colour and the fourth
    // as text colour. The first entry is a value button; the second is checkable and exclusive.
    MenuScreen::ButtonData table[] = {
        {TouchButton::PopUp, true, true, false, false, false, QVariant(EnumValue("OnOff", 1)), "Mode",
         Colors::lightGray, Colors::black, Colors::functionButtonColor, Colors::white},
        {TouchButton::Click, true, false, true, true, true, QVariant(), "Key\n1", Colors::empty, Colors::empty,
         Colors::subMenuButtonColor, Colors::yellow},
    };
    HorizontalToolBar* bar = keyer->hToolBar();
    // The table has fewer entries than the bar has buttons. Those left over are hidden but keep
    // their index as tag, as the loop below checks.
    keyer->updateToolBarButtons(bar, table, 2);
    const QList<TouchButton*> buttons = bar->buttons();
    EXPECT_EQ(buttons[0]->behavior(), TouchButton::PopUp);
    EXPECT_TRUE(buttons[0]->isValueButton());
    EXPECT_EQ(buttons[0]->text(), "Mode");
    EXPECT_EQ(buttons[0]->backColor(), Colors::functionButtonColor);
    EXPECT_EQ(buttons[1]->text(), "Key\n1");
    EXPECT_TRUE(buttons[1]->checkable());
    EXPECT_TRUE(buttons[1]->autoExclusive());
    EXPECT_EQ(buttons[1]->textColor(), Colors::yellow);
    // isVisibleTo asks whether the button would show if the bar did. The page isn't on display
    // here, so isVisible would be false for every button and prove nothing.
    EXPECT_FALSE(buttons[2]->isVisibleTo(bar));
    for (int i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->tag().toInt(), i);

    // The list has to be open when the table is swapped, since it belongs to the entry that is
    // about to be replaced.
    buttons[0]->showPopUp();
    ASSERT_NE(buttons[0]->popup(), nullptr);
    int size = 0;
    MenuScreen::ButtonData* hidden = keyer->getHorizToolBarData(&size);
    // The pointers collected earlier are used again for the checks after this call, so the same
    // button objects must survive the swap.
    keyer->updateToolBarButtons(bar, hidden, size);
    EXPECT_EQ(buttons[0]->popup(), nullptr);
    EXPECT_EQ(buttons[0]->behavior(), TouchButton::Click);
    EXPECT_FALSE(buttons[0]->isVisibleTo(bar));
}

// The main-menu button drives its page; the page sets the button without a second signal from it.
TEST_F(MenuScreenTest, mainMenuButtonShowsAndHidesItsPage) {
    ProbePage* memory = page<ProbePage>("Memory Menu");
    TouchButton button(nullptr);
    button.setCheckable(true);
    QObject::connect(&button, &TouchButton::checkedChanged, memory, &MenuScreen::onButtonCheckChanged);
    QSignalSpy checks(&button, &TouchButton::checkedChanged);
    // Only the button is operated here, and the page follows through its slot.
    button.setChecked(true);
    EXPECT_TRUE(memory->isVisible());
    button.setChecked(false);
    EXPECT_FALSE(memory->isVisible());
    EXPECT_FALSE(button.isChecked());
    // Setting the button from the page must not emit again; an extra signal would call the slot
    // once more and raise this count above two.
    EXPECT_EQ(checks.size(), 2) << "only the button's own two changes";
}

TEST_F(MenuScreenTest, keypadValuesReachTheKnobBarKeypad) {
    ProbePage* keyer = page<ProbePage>("Keyer Menu", PageBars{false, true, false, false});
    ProbePage* plain = page<ProbePage>("Wipe Menu");
    VirtualKeypad* keypad = keyer->knobsToolbar()->keypad();
    ASSERT_NE(keypad, nullptr);
    MenuScreen::showScreen("Keyer Menu");
    keypad->show();
    ASSERT_TRUE(keypad->isVisible());
    // Each value is one key press and is appended, so "7" and then "5" make "75" and don't replace
    // each other.
    keyer->slotFrameValueChanged("Number", "Keypad", "7");
    keyer->slotFrameValueChanged("Number", "Keypad", "5");
    EXPECT_EQ(keypad->text(), "75");
    keyer->slotFrameValueChanged("Number", "KY_Gain", "8");
    EXPECT_EQ(keypad->text(), "75") << "other properties are not keys";
    plain->slotFrameValueChanged("Number", "Keypad", "7"); // no knob bar: nothing to do
}

TEST_F(MenuScreenTest, joystickEventsReachOnlyPagesThatUseTheJoystick) {
    // An empty function takes the place of the wait, so the event is handled without a pause.
    window.setJoystickWait([] {});
    ProbePage* dve = page<ProbePage>("DVE Menu", PageBars{false, false, false, true});
    ProbeTemplate* temp = page<ProbeTemplate>();
    // The test never calls showScreen: what counts is the page's joystick flag, not whether it is
    // on display. The values arrive raw, 300 and not 3, so scaling is left to the page.
    window.JoystickEvent(300, -200, 100);
    EXPECT_EQ(dve->joystick, (std::vector<std::vector<int>>{{300, -200, 100}}));
    EXPECT_EQ(temp->joystickEvents, 0);
}

TEST_F(MenuScreenTest, templatePageHasATitleAPromptAndTenHiddenButtons) {
    TemplateScreen* temp = page<TemplateScreen>();
    EXPECT_EQ(temp->getTitle(), "Temp");
    EXPECT_EQ(temp->getPagePrompt(), "Temp");
    EXPECT_EQ(temp->objectName(), "TempScreen");
    // QString tells null from empty. The text has to be set but blank, so both checks are needed.
    EXPECT_FALSE(temp->getMenuButtonText().isNull());
    EXPECT_TRUE(temp->getMenuButtonText().isEmpty());
    EXPECT_EQ(temp->hButtonBar(), nullptr);
    EXPECT_EQ(temp->knobsToolbar(), nullptr);
    EXPECT_EQ(temp->userButtonBar(), nullptr);
    const QList<TouchButton*> buttons = temp->hToolBar()->buttons();
    ASSERT_EQ(buttons.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(buttons[i]->isVisibleTo(temp->hToolBar())) << i;
        // Hidden buttons still carry their settings: the second and third are checkable, the rest
        // are not.
        EXPECT_EQ(buttons[i]->checkable(), i == 1 || i == 2) << i;
    }
    MenuScreen::showScreen("Temp");
    EXPECT_EQ(titleLine(), "Temp");
    EXPECT_EQ(window.property("pagePrompt").toString(), "Temp");
}

TEST(MenuScreenHelpers, prependDelimiterSeparatesTheItemsOfAList) {
    QString text;
    QTextStream stream(&text);
    bool prepend = false;
    // The result of each call is passed to the next. The first gets false, writes no comma and
    // returns true, so the pieces are "1", ",3" and ",5" with nothing left at the end.
    for (const char* item : {"1", "3", "5"}) {
        prepend = MenuScreen::prependDelimiter(stream, ",", prepend);
        stream << item;
    }
    stream.flush();
    EXPECT_EQ(text, "1,3,5");
}

} // namespace
