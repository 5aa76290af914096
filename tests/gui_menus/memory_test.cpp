// The memory registers page on the page rig: what each press sends, and what each report shows.
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/KeyboardTyping.h"
#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>

#include <functional>
#include <vector>

namespace {

using Report = ReportedTriple;

// Tool-bar indexes of the page's two tables.
constexpr int kDescription = 0, kStore = 1, kRecall = 2, kAllOn = 4, kAllOff = 5, kEnables = 6, kAdvanced = 8,
              kEnter = 9;
// These index the advanced table and overlap the main one: 6 is Enables there and Shortcut here, 8
// is Advanced there and Lock here. A test must press kAdvanced before it uses them, or it presses
// another button.
constexpr int kShortcut = 6, kDelete = 7, kLock = 8;
// Module buttons and the selector.
constexpr int kSysModule = 3, kOutModule = 6;

// The GUI with the memory page on display, on empty registers.
class MemoryPage {
public:
    // The cache is emptied before the page is shown. The cast leaves page null if another kind of
    // page comes up, which is why the tests check it before they use it.
    MemoryPage() {
        // The register cache outlives pages: every case starts from empty registers.
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
        page = dynamic_cast<MemoryScreen*>(rig.showPage("Memory Menu"));
    }

    // Reports go in one by one in list order, and the order counts: a Mode report acts on the
    // register that an earlier Num report selected.
    void feed(const std::vector<Report>& reports) {
        for (const Report& r : reports)
            rig.report(r.device, r.property, QString::fromLatin1(r.value));
    }
    // Rows count from 0 and registers from 1, so register 7 is row 6.
    QString cell(int row, int column) const { return page->table()->item(row, column)->text(); }
    // value() gives a null button for an index that is not there, instead of reading out of range.
    bool pressModule(int module) { return PageRig::click(page->moduleToolBox()->buttons().value(module)); }
    bool pressEnables(int button) { return PageRig::click(page->enablesToolBox()->buttons().value(button)); }
    // Button 1 of the selector turns the OUT enables from sources to rates.
    bool pressRate() { return PageRig::click(page->effectsRateSelector()->buttons().value(1)); }
    // The global message window's answer button of that caption, by a real click.
    bool answer(const char* caption) {
        // False means that no message window is up or that it has no visible button with this
        // caption. Tests rely on this to show that a question was refused or has gone.
        auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        if (popup == nullptr || !popup->isVisible())
            return false;
        for (TouchButton* button : popup->buttons()) {
            if (button->isVisible() && button->text() == QLatin1String(caption))
                return PageRig::click(button);
        }
        return false;
    }

    PageRig rig;
    MemoryScreen* page = nullptr;
};

// Register 7 stored, unlocked, named "Opening", selected.
const std::vector<Report> kRegister7 = {{"All", "MEM_Info", "7,1,0,0,Opening"}, {"Num", "MEM_Action", "7"}};

// Each case starts a fresh page, feeds the reports that set the scene, makes one press and
// compares everything sent from then on, in order.
TEST(MemoryScreen, pressesSendTheirTriples) {
    const struct {
        const char* what;
        std::vector<Report> before;
        // Returns whether the controls could be reached. A case that expects a hidden button or a
        // refusal negates the result, so true means the case went as expected.
        std::function<bool(MemoryPage&)> press;
        // The complete list: an empty one demands that nothing at all is sent.
        std::vector<SentTriple> sends;
    } cases[] = {
        {"Store with register 5",
         {{"Num", "MEM_Action", "5"}},
         [](MemoryPage& t) { return t.rig.pressToolBar(kStore); },
         {sent("Mode", "MEM_Action", 1), sent("Num", "MEM_Action", 5)}},
        {"Store with no register", {}, [](MemoryPage& t) { return t.rig.pressToolBar(kStore); },
         {sent("Mode", "MEM_Action", 1)}},
        {"Recall with register 5",
         {{"Num", "MEM_Action", "5"}},
         [](MemoryPage& t) { return t.rig.pressToolBar(kRecall); },
         {sent("Mode", "MEM_Action", 2), sent("Num", "MEM_Action", 5)}},
        {"Store switched off",
         {{"Num", "MEM_Action", "5"}, {"Mode", "MEM_Action", "1"}},
         [](MemoryPage& t) { return t.rig.pressToolBar(kStore); },
         {sent("Mode", "MEM_Action", 0)}},
        {"ENTER in store mode",
         {{"Num", "MEM_Action", "5"}, {"Mode", "MEM_Action", "1"}},
         [](MemoryPage& t) { return t.rig.pressToolBar(kEnter); },
         {sent("Num", "MEM_Action", 5), sent("Enter", "MEM_Action", 0)}},
        {"ENTER in recall mode",
         {{"All", "MEM_Info", "5,1,0,0,Five"}, {"Num", "MEM_Action", "5"}, {"Mode", "MEM_Action", "2"}},
         [](MemoryPage& t) { return t.rig.pressToolBar(kEnter); },
         {sent("Num", "MEM_Action", 5), sent("Enter", "MEM_Action", 0)}},
        {"ENTER hidden without a register",
         {{"Mode", "MEM_Action", "1"}},
         [](MemoryPage& t) { return !t.rig.pressToolBar(kEnter); },
         {}},
        {"a table row", {}, [](MemoryPage& t) { return t.rig.selectRow(4); }, {sent("Num", "MEM_Action", 5u)}},
        {"the knob",
         {{"Num", "MEM_Action", "5"}},
         [](MemoryPage& t) {
             // One step up from the selected register 5 sends 6. turnKnob gives no result to
             // check, hence the plain true.
             t.rig.turnKnob(0, 1);
             return true;
         },
         {sent("Num", "MEM_Action", 6u)}},
        {"Lock Unlock on an unlocked register", kRegister7,
         [](MemoryPage& t) { return t.rig.pressToolBar(kAdvanced) && t.rig.pressToolBar(kLock); },
         {sent("Lock", "MEM_Info", "7,1")}},
        {"Delete answered Yes", kRegister7,
         [](MemoryPage& t) {
             // The && stops at the first press that fails, and Delete can be pressed only once
             // Advanced has swapped the tool bar. Nothing is sent until the question is answered.
             return t.rig.pressToolBar(kAdvanced) && t.rig.pressToolBar(kDelete) && t.answer("Yes");
         },
         {sent("Delete", "MEM_Action", "7")}},
        {"Delete answered No", kRegister7,
         [](MemoryPage& t) {
             return t.rig.pressToolBar(kAdvanced) && t.rig.pressToolBar(kDelete) && t.answer("No");
         },
         {}},
        {"Yes deletes the register asked about, not the one selected since", kRegister7,
         [](MemoryPage& t) {
             // The presses come first and their result is kept, so the report that selects
             // register 9 lands while the question about 7 is up. The delete sent still carries 7.
             const bool asked = t.rig.pressToolBar(kAdvanced) && t.rig.pressToolBar(kDelete);
             t.rig.report("Num", "MEM_Action", "9");
             return asked && t.answer("Yes");
         },
         {sent("Delete", "MEM_Action", "7")}},
        {"Delete of a locked register is refused",
         {{"All", "MEM_Info", "7,1,1,0,Opening"}, {"Num", "MEM_Action", "7"}},
         [](MemoryPage& t) {
             // True when no Yes can be clicked: a locked register never gets as far as a question
             // that could delete it.
             return t.rig.pressToolBar(kAdvanced) && t.rig.pressToolBar(kDelete) && !t.answer("Yes");
         },
         {}},
        {"a description typed", kRegister7,
         [](MemoryPage& t) {
             if (!t.rig.pressToolBar(kDescription))
                 return false;
             VirtualKeyboard* keyboard = VirtualKeyboard::instance();
             EXPECT_EQ(keyboard->text(), "Opening") << "the keyboard starts on the register's description";
             // Replaces the whole text directly, without key presses, so "Opening" does not remain
             // in front of "Intro".
             keyboard->textDisplay()->setText(QStringLiteral("Intro"));
             keyboard->HandleENTERBtn();
             return true;
         },
         {sent("Description", "MEM_Info", "7,Intro")}},
        {"a description typed for another page", kRegister7,
         [](MemoryPage&) {
             // The keyboard is one shared instance, so its signal can reach a page that did not
             // open it. The first argument names the page the text is meant for, and the memory
             // page must drop text meant for another.
             emit VirtualKeyboard::instance()->valueReady(QStringLiteral("ScreensScreen"), QStringLiteral("Intro"));
             return true;
         },
         {}},
        {"a shortcut chosen", kRegister7,
         [](MemoryPage& t) {
             if (!t.rig.pressToolBar(kAdvanced) || !t.rig.pressToolBar(kShortcut))
                 return false;
             VirtualTableKeypad* keypad = t.page->shortcutKeypad();
             EXPECT_TRUE(keypad->isVisible());
             // Row 3 reads F3, so the row number is also the key number: the assignment goes out
             // as "7,3", register and key.
             keypad->selectRow(3, false);
             EXPECT_EQ(keypad->table()->currentRow(), 3);
             EXPECT_EQ(keypad->table()->item(3, 0)->text(), "F3");
             return PageRig::click(keypad->button(VirtualTableKeypad::ApplyButton));
         },
         {sent("KeyAssign", "MEM_Info", "7,3")}},
        {"the description keyboard closes unsent when the panel selects another register",
         {{"All", "MEM_Info", "5,1,0,0,Five"}, {"Num", "MEM_Action", "5"}},
         [](MemoryPage& t) {
             if (!t.rig.pressToolBar(kDescription))
                 return false;
             VirtualKeyboard* keyboard = VirtualKeyboard::instance();
             EXPECT_TRUE(keyboard->title().startsWith("Enter description for memory 5."))
                 << keyboard->title().toStdString();
             // The report comes before the text and Enter, so the case covers an Enter that
             // arrives after the keyboard has closed: neither register 5 nor register 12 may get
             // "Intro".
             t.rig.report("Num", "MEM_Action", "12");
             keyboard->textDisplay()->setText(QStringLiteral("Intro"));
             keyboard->HandleENTERBtn();
             return true;
         },
         {}},
        {"the shortcut keypad closes unassigned when the panel selects another register",
         {{"All", "MEM_Info", "5,1,0,0,Five"}, {"Num", "MEM_Action", "5"}},
         [](MemoryPage& t) {
             if (!t.rig.pressToolBar(kAdvanced) || !t.rig.pressToolBar(kShortcut))
                 return false;
             VirtualTableKeypad* keypad = t.page->shortcutKeypad();
             keypad->selectRow(3, false);
             // Row 3 is chosen but not applied when the register changes. The choice must be
             // dropped and not carried over to register 12.
             t.rig.report("Num", "MEM_Action", "12");
             return !keypad->isVisible();
         },
         {}},
        {"All Inputs on in store mode",
         {{"Num", "MEM_Action", "12"}, {"Mode", "MEM_Action", "1"}},
         [](MemoryPage& t) {
             // The button index has a meaning only after Enables has opened the frame and a module
             // has been chosen. The value sent begins with the register being stored, here 12.
             return t.rig.pressToolBar(kEnables) && t.pressModule(kSysModule) && t.pressEnables(2);
         },
         {sent("3", "MEM_Active", "12,7,2,255")}},
        {"Multi Viewer off in store mode",
         {{"Num", "MEM_Action", "12"}, {"Mode", "MEM_Action", "1"}, {"3", "MEM_Active", "4,1"}},
         [](MemoryPage& t) {
             // The two directions count differently: in a MEM_Active report 1 is on and 0 is off,
             // while a press sends 2 for on and 1 for off. The report "4,1" therefore turns the
             // part on, and the press that turns it off sends "12,4,1".
             return t.rig.pressToolBar(kEnables) && t.pressModule(kSysModule) && t.pressEnables(9);
         },
         {sent("3", "MEM_Active", "12,4,1")}},
        {"All On for the rates of OUT",
         {{"Num", "MEM_Action", "12"}, {"Mode", "MEM_Action", "1"}},
         [](MemoryPage& t) {
             // The rates have to be selected before All On is pressed, as the button acts on the
             // kind of enable being shown.
             return t.rig.pressToolBar(kEnables) && t.pressModule(kOutModule) && t.pressRate() &&
                    t.rig.pressToolBar(kAllOn);
         },
         {sent("6", "MEM_Active", "12,255,2,1")}},
        {"All Off for SYS",
         {{"Num", "MEM_Action", "12"}, {"Mode", "MEM_Action", "1"}},
         [](MemoryPage& t) {
             return t.rig.pressToolBar(kEnables) && t.pressModule(kSysModule) && t.rig.pressToolBar(kAllOff);
         },
         {sent("3", "MEM_Active", "12,9,1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page for each case also empties the cache, so no case sees the registers of the
        // one before.
        MemoryPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.before);
        // Drops whatever opening the page and feeding the reports sent; the comparison then covers
        // the press alone.
        t.rig.takeSent();
        EXPECT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// The shortcut keypad names the register it assigns.
TEST(MemoryScreen, shortcutKeypadNamesItsRegister) {
    MemoryPage t;
    ASSERT_NE(t.page, nullptr);
    t.feed({{"All", "MEM_Info", "5,1,0,0,Five"}, {"Num", "MEM_Action", "5"}});
    // The shortcut button is on the advanced table, so the order of the two presses matters.
    ASSERT_TRUE(t.rig.pressToolBar(kAdvanced) && t.rig.pressToolBar(kShortcut));
    VirtualTableKeypad* keypad = t.page->shortcutKeypad();
    ASSERT_TRUE(keypad->isVisible());
    EXPECT_EQ(keypad->title(), "Select keyboard shortcut\n to assign to memory\n register 5");
}

// The description keyboard names its register. While storing, the controller gives a description to the register
// being stored, so a keyboard opened then goes, with nothing sent, when another register is chosen or the store
// ends; one opened outside a store goes when a store begins. Otherwise it stays and describes the register it names.
TEST(MemoryScreen, descriptionKeyboardLastsWhileItDescribesTheRegisterItNames) {
    const struct {
        const char* what;
        const char* mode; // when the keyboard is opened
        std::vector<Report> meanwhile;
        const char* title;
        // One column gives both expectations: whether the keyboard is still up and what Enter then
        // sends.
        std::vector<SentTriple> enterSends; // empty: the keyboard has gone
    } cases[] = {
        {"storing, the panel keys another register", "1", {{"Num", "MEM_Action", "12"}},
         "Enter description for new memory 5.", {}},
        {"storing, a remote recall ends the store unmade", "1",
         {{"Mode", "MEM_Action", "2"}, {"Mode", "MEM_Action", "0"}}, "Enter description for new memory 5.", {}},
        {"storing, the same register reported again", "1", {{"Num", "MEM_Action", "5"}, {"Mode", "MEM_Action", "1"}},
         "Enter description for new memory 5.", {sent("Description", "MEM_Info", "5,Intro")}},
        {"not storing, a store begins", "0", {{"Mode", "MEM_Action", "1"}}, "Enter description for memory 5.", {}},
        {"not storing, a recall begins", "0", {{"Mode", "MEM_Action", "2"}}, "Enter description for memory 5.",
         {sent("Description", "MEM_Info", "5,Intro")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPage t;
        ASSERT_NE(t.page, nullptr);
        // The mode is reported last, after the register is selected, so that a store is under way
        // on register 5 when the keyboard opens. Mode 0 is reported too, for the cases outside a
        // store.
        t.feed({{"All", "MEM_Info", "5,1,0,0,Five"}, {"Num", "MEM_Action", "5"}, {"Mode", "MEM_Action", c.mode}});
        ASSERT_TRUE(t.rig.pressToolBar(kDescription));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        ASSERT_TRUE(keyboard->isVisible());
        // "new memory 5" while storing, "memory 5" otherwise: the title tells the operator which
        // of the two rules holds for this keyboard.
        EXPECT_TRUE(keyboard->title().startsWith(c.title)) << keyboard->title().toStdString();
        t.feed(c.meanwhile);
        // Whatever the reports themselves made the page send is dropped, so the last comparison is
        // about Enter only.
        t.rig.takeSent();
        EXPECT_EQ(keyboard->isVisible(), !c.enterSends.empty());
        // Enter is used only on a keyboard that stayed. After one that closed nothing is pressed
        // and the list must be empty.
        if (keyboard->isVisible()) {
            keyboard->textDisplay()->setText(QStringLiteral("Intro"));
            keyboard->HandleENTERBtn();
        }
        EXPECT_EQ(t.rig.takeSent(), c.enterSends);
    }
}

// The delete question names its register. A register locked or gone while it is up is not deleted: the question
// goes as No, nothing is sent and the knob comes back.
TEST(MemoryScreen, deleteQuestionNamesItsRegisterAndGoesWhenItIsLockedOrGone) {
    const struct {
        const char* what;
        Report meanwhile;
        // Also whether Yes can still be clicked and whether the delete goes out: the three go
        // together.
        bool stays;
    } cases[] = {
        {"the panel selects another register", {"Num", "MEM_Action", "9"}, true},
        {"a Lock report", {"Lock", "MEM_Info", "7,1"}, false},
        {"a store elsewhere that reports it locked", {"All", "MEM_Info", "7,1,1,0,Opening"}, false},
        {"deleted elsewhere", {"Avail", "MEM_Info", "7,0"}, false},
        {"another register locked", {"Lock", "MEM_Info", "8,1"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(kRegister7);
        ASSERT_TRUE(t.rig.pressToolBar(kAdvanced) && t.rig.pressToolBar(kDelete));
        // The message window is shared by the whole GUI, so it is fetched after Delete has put the
        // question up.
        auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->firstMessageLabel()->text(), "Are you sure you want to delete register 7?");
        // Only a report that locks register 7 or makes it unavailable ends the question. Selecting
        // register 9 or locking register 8 leaves it up, still about 7.
        t.feed({c.meanwhile});
        t.rig.takeSent();
        EXPECT_EQ(popup->isVisible(), c.stays);
        // answer() fails on a hidden window, so for a question that has gone this shows that there
        // is no Yes left to press.
        EXPECT_EQ(t.answer("Yes"), c.stays);
        EXPECT_EQ(t.rig.takeSent(),
                  c.stays ? std::vector<SentTriple>{sent("Delete", "MEM_Action", "7")} : std::vector<SentTriple>{});
        // Holds on both paths, after Yes and after the question went by itself. A pending delete
        // left behind would keep the page waiting for an answer that can no longer come.
        EXPECT_FALSE(t.page->deletePending());
        EXPECT_TRUE(t.rig.knobButton(0)->isVisible());
    }
}

// The shortcut keypad and a description keyboard opened outside a store act on a register that exists: when a report
// says it was deleted elsewhere, they go and nothing is sent. A report about another register leaves them up.
TEST(MemoryScreen, entriesForARegisterDeletedElsewhereGo) {
    const struct {
        const char* what;
        bool keyboard; // else the shortcut keypad
        Report meanwhile;
        // Being locked does not end a description entry, unlike the delete question; only the loss
        // of its own register does.
        bool stays;
    } cases[] = {
        {"shortcut keypad, its register deleted", false, {"All", "MEM_Info", "7,0,0,0, "}, false},
        {"shortcut keypad, another register deleted", false, {"All", "MEM_Info", "8,0,0,0, "}, true},
        {"description keyboard, its register deleted", true, {"Avail", "MEM_Info", "7,0"}, false},
        {"description keyboard, its register locked", true, {"Lock", "MEM_Info", "7,1"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(kRegister7);
        // The two entries open from different tool bars: Description is on the main table, while
        // Shortcut needs Advanced first.
        if (c.keyboard) {
            ASSERT_TRUE(t.rig.pressToolBar(kDescription));
        } else {
            ASSERT_TRUE(t.rig.pressToolBar(kAdvanced) && t.rig.pressToolBar(kShortcut));
        }
        t.feed({c.meanwhile});
        t.rig.takeSent();
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        VirtualTableKeypad* keypad = t.page->shortcutKeypad();
        // Both pointers can be read in every case, but only the entry that the case opened says
        // anything about the result.
        EXPECT_EQ(c.keyboard ? keyboard->isVisible() : keypad->isVisible(), c.stays);
        if (c.stays && c.keyboard) {
            // A blank after the name is a change (an untouched name sends nothing); Enter sends it trimmed.
            keyboard_typing::typeKeys(QStringLiteral(" "));
            keyboard->HandleENTERBtn();
        } else if (c.stays) {
            // Applying an entry that stayed shows that it still works and not just that it is
            // still visible.
            keypad->selectRow(3, false);
            ASSERT_TRUE(PageRig::click(keypad->button(VirtualTableKeypad::ApplyButton)));
        }
        // Exactly one triple from an entry that stayed. For one that went nothing is pressed, so
        // the count must be 0.
        EXPECT_EQ(t.rig.takeSent().size(), c.stays ? 1u : 0u);
    }
}

// While the shortcut keypad is open knob 1 only moves its list: a report about another register does not bring the
// knob bar back, and a turn selects and sends no register. When the panel selects another register the keypad
// closes, and the knob shows the register selected then.
TEST(MemoryScreen, knobBarStaysHiddenUnderTheShortcutKeypad) {
    MemoryPage t;
    ASSERT_NE(t.page, nullptr);
    t.feed(kRegister7);
    KnobsToolBar* knobs = t.page->knobsToolbar();
    ASSERT_TRUE(knobs->isVisible());
    ASSERT_TRUE(t.rig.pressToolBar(kAdvanced) && t.rig.pressToolBar(kShortcut));
    VirtualTableKeypad* keypad = t.page->shortcutKeypad();
    ASSERT_TRUE(keypad->isVisible());
    EXPECT_FALSE(knobs->isVisible());
    // Register 12 is not the selected one. The report updates the table, and that update must not
    // show the knob bar again under the open keypad.
    t.rig.report("All", "MEM_Info", "12,1,0,0,Twelve");
    EXPECT_FALSE(knobs->isVisible()) << "a report about another register";
    t.rig.takeSent();
    t.rig.turnKnob(0, 1);
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
    // Had the turn reached the page as well, register 8 would now be selected and sent.
    EXPECT_EQ(t.page->selectedRegister(), 7);

    // Unlike the report about register 12 above, this one changes the selection, so the keypad for
    // register 7 has lost its subject.
    t.rig.report("Num", "MEM_Action", "12");
    EXPECT_FALSE(keypad->isVisible());
    EXPECT_TRUE(knobs->isVisible());
    EXPECT_EQ(t.rig.knobButton(0)->value().toString(), "12");
    // Counts from the register the panel selected, 12 + 1 = 13. A knob still holding the old value
    // would send 8.
    t.rig.turnKnob(0, 1);
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("Num", "MEM_Action", 13u)}));
}

// An armed store or recall ends when the frame link drops, although the window has left the page by then: mode 0
// goes to the controller, whose answer leaves Store and Recall unchecked and ENTER hidden when the page is back.
TEST(MemoryScreen, aLostFrameLinkEndsAnArmedStoreOrRecall) {
    const struct {
        const char* what;
        int button;
        const char* mode;
    } cases[] = {{"Store", kStore, "1"}, {"Recall", kRecall, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(kRegister7);
        ASSERT_TRUE(t.rig.pressToolBar(c.button));
        // Plays the controller's part: the press sends the mode, and this report answers it. ENTER
        // is up from then on.
        t.rig.report("Mode", "MEM_Action", c.mode);
        ASSERT_TRUE(t.rig.toolBarButton(kEnter)->isVisible());
        t.rig.takeSent();

        // The drop takes the window to the System Menu, so the page has to send its mode 0
        // although it is no longer on display.
        t.rig.setFrameLink(false);
        EXPECT_EQ(t.rig.title(), "System Menu");
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("Mode", "MEM_Action", 0)}));
        // The controller's answer arrives while the page is hidden. It must be taken in all the
        // same, or the page would come back with Store or Recall still checked.
        t.rig.report("Mode", "MEM_Action", "0");
        t.rig.setFrameLink(true);
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{}) << "a link that comes back sends nothing";

        ASSERT_TRUE(t.rig.pressMainMenu(MENU_MEMORY));
        // The same page object comes back, with whatever state it kept while hidden; a new one
        // would prove nothing about the reports it got meanwhile.
        ASSERT_EQ(t.rig.page(), t.page);
        EXPECT_FALSE(t.rig.toolBarButton(kStore)->isChecked());
        EXPECT_FALSE(t.rig.toolBarButton(kRecall)->isChecked());
        EXPECT_TRUE(t.rig.toolBarButton(kStore)->isEnabled());
        // Returning to the page may send triples of its own; they are dropped so that only the try
        // at ENTER is judged.
        t.rig.takeSent();
        EXPECT_FALSE(t.rig.pressToolBar(kEnter));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
    }
}

} // namespace

namespace {

// Columns of the register table.
constexpr int kLckColumn = 1, kDescriptionColumn = 2, kME1Column = 3, kSysColumn = 6, kKeyColumn = 11;

// Each case feeds reports and then reads back one string, from the page or straight from the
// cache. Several facts are joined into it so that one comparison covers them all.
TEST(MemoryScreen, reportsShowOnThePage) {
    const struct {
        const char* what;
        std::vector<Report> reports;
        // May itself press buttons or feed further reports when the case needs an order that the
        // list alone cannot give.
        std::function<QString(MemoryPage&)> look;
        const char* shows;
    } cases[] = {
        {"All fills a row's lock, key and description",
         {{"All", "MEM_Info", "7,1,0,3,Opening"}},
         [](MemoryPage& t) {
             // An unlocked register shows a single blank in the lock column, not an empty text,
             // and key 3 is shown as F3.
             return t.cell(6, kLckColumn) + "|" + t.cell(6, kKeyColumn) + "|" + t.cell(6, kDescriptionColumn);
         },
         " |F3|Opening"},
        {"a description is shown with its commas",
         {{"Description", "MEM_Info", "7,Intro, part 2"}},
         [](MemoryPage& t) { return t.cell(6, kDescriptionColumn); }, "Intro, part 2"},
        {"Lock marks the row", {{"Lock", "MEM_Info", "7,1"}}, [](MemoryPage& t) { return t.cell(6, kLckColumn); },
         "X"},
        {"a short All changes only the facts it carries",
         {{"All", "MEM_Info", "7,1,1,3,Opening"}, {"All", "MEM_Info", "7,0"}},
         [](MemoryPage&) {
             // The second report ends after the available field, so only that becomes 0. The lock
             // and the description keep the values of the first: "0 1 Opening".
             const tag_sMemoryInfo& r = MemoryScreen::sMemInfo[7];
             return QString("%1 %2 %3").arg(r.available).arg(r.locked).arg(r.description);
         },
         "0 1 Opening"},
        {"registers past 1000 are ignored",
         {{"All", "MEM_Info", "1001,1,1,3,Far"}, {"Lock", "MEM_Info", "x,1"}},
         [](MemoryPage& t) { return t.cell(999, kLckColumn) + "|" + t.cell(999, kDescriptionColumn); }, " |"},
        {"Num selects the register and its row",
         {{"Num", "MEM_Action", "5"}},
         [](MemoryPage& t) { return QString("%1 %2").arg(t.page->selectedRegister()).arg(t.page->table()->currentRow()); },
         "5 4"},
        // 65541 would wrap onto register 5 as a 16-bit number.
        {"a Num past 1000 keeps the selection",
         {{"Num", "MEM_Action", "5"}, {"Num", "MEM_Action", "1001"}, {"Num", "MEM_Action", "65541"}},
         [](MemoryPage& t) { return QString::number(t.page->selectedRegister()); }, "5"},
        {"Mode 1 shows the store prompt, title and tool bar",
         {{"Num", "MEM_Action", "5"}, {"Mode", "MEM_Action", "1"}},
         [](MemoryPage& t) {
             // The states string has one character per tool-bar button, by index. In mode 1 Store,
             // index 1, reads C, and ENTER, index 9, is there; in mode 0 ENTER is a dash. Recall,
             // index 2, takes the C in mode 2.
             return t.rig.prompt() + "|" + t.page->modeTitle()->text() + "|" +
                    QString::fromStdString(t.rig.toolBarStates());
         },
         "STORE: Select register, edit 'enables' and press ENTER to store the register|STORE|ECE---E-dE"},
        {"Mode 0 with nothing selected", {},
         [](MemoryPage& t) { return t.rig.prompt() + "|" + QString::fromStdString(t.rig.toolBarStates()); },
         "Press STORE to store a new register, or RECALL to recall a register|-EE-----E-"},
        {"Mode 2 on the advanced table goes back to the main table",
         {{"All", "MEM_Info", "7,1,0,0,Opening"}, {"Num", "MEM_Action", "7"}},
         [](MemoryPage& t) {
             t.rig.pressToolBar(kAdvanced);
             // The title has to be read before the report, because mode 2 takes the page back to
             // the main table and its title.
             const QString advanced = t.rig.title();
             t.rig.report("Mode", "MEM_Action", "2");
             return advanced + "|" + t.rig.title() + "|" + QString::fromStdString(t.rig.toolBarStates());
         },
         "Memory Menu > Advanced|Memory Menu|-EC---E-dE"},
        {"a Mode report with no register builds the store copy from the cards",
         {{"Mode", "MEM_Action", "1"}},
         [](MemoryPage& t) {
             // No register is selected and the cache is empty, so the ones cannot come from a
             // stored record. They mark parts that are there but off; the OUT entries stay 0.
             const tag_sMemoryInfo& w = t.page->workingCopy();
             return QString("%1%2%3 %4%5").arg(w.sys[0]).arg(w.sys[8]).arg(w.still[2]).arg(w.auxSrc[0]).arg(w.auxRate[0]);
         },
         "111 00"},
        // After a recall every part is off; a rename makes the controller report its recall mode again.
        {"a recall mode reported again keeps the parts the controller holds",
         {{"All", "MEM_Info", "7,1,0,0,Opening"}, {"3", "MEM_Module", "7,2,2,2,2,2,2,2,2,2"}, {"Num", "MEM_Action", "7"},
          {"Mode", "MEM_Action", "2"}, {"3", "MEM_Active", "9,0"}, {"Mode", "MEM_Action", "2"}},
         [](MemoryPage& t) {
             // The stored record holds 2, on, for every SYS part, and the report "9,0" turns them
             // all off in the working copy, to 1. Were the copy rebuilt at the second Mode report,
             // this would read "22".
             const tag_sMemoryInfo& w = t.page->workingCopy();
             return QString("%1%2").arg(w.sys[0]).arg(w.sys[8]);
         },
         "11"},
        {"MEM_Module with an on state marks the module column",
         {{"0", "MEM_Module", "7,0,2,0,0,0,0,0"}},
         [](MemoryPage& t) { return t.cell(6, kME1Column); }, "X"},
        {"a SYS value one state short is not read and clears the mark",
         {{"3", "MEM_Module", "7,2,2,2,2,2,2,2,2,2"}, {"3", "MEM_Module", "7,1,1,1,1,1,1,1,1"}},
         [](MemoryPage& t) { return t.cell(6, kSysColumn) + "|" + QString::number(MemoryScreen::sMemInfo[7].sys[8]); },
         " |2"},
        {"OUT sources alone leave the rates as they were",
         {{"6", "MEM_Module", "7,1,2,1"}, {"6", "MEM_Active", "0,1"}},
         [](MemoryPage&) {
             // The three values fill sources 0 to 2. Source 3 and the rates, which the value does
             // not reach, stay 0.
             const tag_sMemoryInfo& r = MemoryScreen::sMemInfo[7];
             return QString("%1%2%3%4 %5").arg(r.auxSrc[0]).arg(r.auxSrc[1]).arg(r.auxSrc[2]).arg(r.auxSrc[3]).arg(r.auxRate[0]);
         },
         "1210 0"},
        {"OUT rates are read only as far as the value goes",
         {{"6", "MEM_Module",
           "7,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,2,2,2"}},
         [](MemoryPage&) {
             // The value fills the sources first and the rates after them, so its three closing 2s
             // land in rates 0 to 2. Rate 3 lies past its end and keeps its 0.
             const tag_sMemoryInfo& r = MemoryScreen::sMemInfo[7];
             return QString("%1%2%3%4").arg(r.auxRate[0]).arg(r.auxRate[1]).arg(r.auxRate[2]).arg(r.auxRate[3]);
         },
         "2220"},
        {"MEM_Active for all of OUT turns on every entry that is there",
         {{"6", "MEM_Module", "7,1,0"}, {"Num", "MEM_Action", "7"}, {"Mode", "MEM_Action", "2"},
          {"6", "MEM_Active", "255,1"}},
         [](MemoryPage& t) {
             // Source 0 is there but off and goes from 1 to 2. Source 1 is 0, not there, and must
             // stay 0 even when all of OUT is turned on.
             const tag_sMemoryInfo& w = t.page->workingCopy();
             return QString("%1%2").arg(w.auxSrc[0]).arg(w.auxSrc[1]);
         },
         "20"},
        {"in mode 0 a register not available has no module to show",
         {{"3", "MEM_Module", "12,1,1,1,1,1,1,1,1,1"}, {"Num", "MEM_Action", "12"}},
         [](MemoryPage& t) {
             // Register 12 has SYS states but is not available at first, so SYS, index 3, reads d.
             // Once it is reported available and its states come again, SYS reads E, while OUT,
             // index 6, has no states and stays d.
             t.rig.pressToolBar(kEnables);
             const QString before = QString::fromStdString(PageRig::buttonStates(t.page->moduleToolBox()->buttons()));
             t.rig.report("Avail", "MEM_Info", "12,1");
             t.rig.report("3", "MEM_Module", "12,1,1,1,1,1,1,1,1,1");
             return before + "|" + QString::fromStdString(PageRig::buttonStates(t.page->moduleToolBox()->buttons()));
         },
         "---d--d-|---E--d-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.reports);
        EXPECT_EQ(c.look(t).toStdString(), c.shows);
        // Nothing was dropped before this point, so it also covers opening the page and the
        // presses made inside look.
        EXPECT_TRUE(t.rig.takeSent().empty()) << "reports send nothing";
    }
}

// A description holds commas of its own (a remote client stores "Opening, Act 1"): the reports carry it whole after
// the fields before it, the table shows it whole, and the description keyboard opens on it and writes it back whole.
TEST(MemoryScreen, aDescriptionWithCommasIsKeptWhole) {
    const struct {
        const char* what;
        Report report;
    } cases[] = {
        {"All", {"All", "MEM_Info", "7,1,0,3,Opening, Act 1, scene 2"}},
        {"Description", {"Description", "MEM_Info", "7,Opening, Act 1, scene 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPage t;
        ASSERT_NE(t.page, nullptr);
        // The report under test comes last, over a register already named "Old", so the table and
        // the keyboard must both have taken the new text.
        t.feed({{"All", "MEM_Info", "7,1,0,0,Old"}, {"Num", "MEM_Action", "7"}, c.report});
        // Only the commas before the description divide fields: four in an All value, one in a
        // Description value. Splitting at each comma would leave just "Opening".
        EXPECT_EQ(t.cell(6, kDescriptionColumn), "Opening, Act 1, scene 2");
        ASSERT_TRUE(t.rig.pressToolBar(kDescription));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        EXPECT_EQ(keyboard->text(), "Opening, Act 1, scene 2");
        t.rig.takeSent();
        // A blank after the description is a change (an untouched one sends nothing); Enter sends it trimmed.
        keyboard_typing::typeKeys(QStringLiteral(" "));
        keyboard->HandleENTERBtn();
        EXPECT_EQ(t.rig.takeSent(),
                  (std::vector<SentTriple>{sent("Description", "MEM_Info", "7,Opening, Act 1, scene 2")}));
    }
}

// The description keyboard open on register 7 ("Opening") with nothing typed follows a name the register is given
// elsewhere meanwhile (a remote client stores or renames it), so Enter does not write the old name back. A key typed
// first keeps the operator's entry; another register's new name changes nothing.
TEST(MemoryScreen, descriptionKeyboardFollowsARenameMadeElsewhereUntilTheOperatorTypes) {
    const struct {
        const char* what;
        // Empty where the operator has typed nothing; such an entry may still be replaced by a
        // report.
        const char* typed; // on a physical keyboard, before the report
        Report meanwhile;
        const char* shows;
    } cases[] = {
        {"a remote client stores it again", "", {"All", "MEM_Info", "7,1,0,0,FromRemote"}, "FromRemote"},
        {"renamed", "", {"Description", "MEM_Info", "7,FromRemote"}, "FromRemote"},
        {"another register renamed", "", {"All", "MEM_Info", "8,1,0,0,FromRemote"}, "Opening"},
        {"typed first", " 2", {"All", "MEM_Info", "7,1,0,0,FromRemote"}, "Opening 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(kRegister7);
        ASSERT_TRUE(t.rig.pressToolBar(kDescription));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        // Typed before the report comes in: this order decides whether the keyboard follows the
        // new name or keeps the entry. " 2" makes it "Opening 2".
        keyboard_typing::typeKeys(QString::fromLatin1(c.typed));
        t.feed({c.meanwhile});
        ASSERT_TRUE(keyboard->isVisible());
        EXPECT_EQ(keyboard->text(), QString::fromLatin1(c.shows));
        t.rig.takeSent();
        // A blank after the entry is a change (an untouched name sends nothing); Enter sends the entry trimmed.
        keyboard_typing::typeKeys(QStringLiteral(" "));
        ASSERT_TRUE(keyboard_typing::clickEnter());
        // What goes out is what was shown. After a rename elsewhere that is the new name, so Enter
        // cannot bring "Opening" back.
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("Description", "MEM_Info",
                                                                  QStringLiteral("7,") + QLatin1String(c.shows))}));
    }
}

// The register keeps any character, so the description is sent as the keyboard shows it: what was typed, and what
// the register already held, untouched. A key that types no printable character types nothing.
TEST(MemoryScreen, typedDescriptionIsSentAsShown) {
    const struct {
        const char* what;
        const char* held;  // UTF-8, the register's description as reported; null: typed from an empty text
        const char* typed; // UTF-8, on a physical keyboard
        const char* shows;
    } cases[] = {
        {"the euro sign", nullptr, "Euro \u20AC5", "Euro \u20AC5"},
        {"an accented letter", nullptr, "Caf\u00E9", "Caf\u00E9"},
        {"a description held with the euro sign", "Caf\u00E9 \u20AC", " 2", "Caf\u00E9 \u20AC 2"},
        {"Ctrl+V and Escape's character", nullptr, "Intro\x16\x1B", "Intro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(kRegister7);
        // Reported directly and not through feed(), which decodes Latin-1: there the UTF-8 bytes
        // of the euro sign or an accented letter would become several wrong characters.
        if (c.held != nullptr)
            t.rig.report("Description", "MEM_Info", QStringLiteral("7,") + QString::fromUtf8(c.held));
        ASSERT_TRUE(t.rig.pressToolBar(kDescription));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        // The keyboard opens on "Opening", so it is cleared for the cases that expect the typed
        // text alone.
        if (c.held == nullptr) {
            ASSERT_TRUE(PageRig::click(keyboard->clearTextButton()));
        }
        keyboard_typing::typeKeys(QString::fromUtf8(c.typed));
        // In the last case the two control characters leave no trace: the text stays "Intro".
        EXPECT_EQ(keyboard->text(), QString::fromUtf8(c.shows));
        t.rig.takeSent();
        ASSERT_TRUE(keyboard_typing::clickEnter());
        // Compares the text after the register number character by character, so a sign replaced
        // or dropped on its way to the controller fails here.
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("Description", "MEM_Info",
                                                                  QStringLiteral("7,") + QString::fromUtf8(c.shows))}));
    }
}

// The page keeps its menu texts.
TEST(MemoryScreen, opensWithItsTitleCaptionAndObjectName) {
    MemoryPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.page->objectName(), "MemoryMenuScreen");
    EXPECT_EQ(t.rig.mainMenuButton(MENU_MEMORY)->text(), "Memory");
    EXPECT_EQ(t.rig.title(), "Memory Menu");
    EXPECT_EQ(t.rig.toolBarTexts().value(9), "ENTER");
    // One row for each register from 1 to 1000, there from the start whether the register is
    // stored or not.
    EXPECT_EQ(t.page->table()->rowCount(), 1000);
    // Column 6 is also kSysColumn; moving a column means changing the column constants above as
    // well.
    EXPECT_EQ(t.page->table()->horizontalHeaderItem(6)->text(), "Sys");
}

TEST(MemoryScreen, moduleBarSitsAboveTheEnablesFrame) {
    MemoryPage t;
    // Exact pixels, so a change to either position or size has to be made here too.
    EXPECT_EQ(t.page->moduleToolBox()->geometry(), QRect(68, 128, 585, 90));
    EXPECT_EQ(t.page->enablesFrame()->geometry(), QRect(60, 200, 645, 240));
    // The module buttons keep the buttons' own text colour; only their face is sky blue.
    const TouchButton plain(nullptr);
    // Compares with a newly made button and not with a fixed colour, so the check still holds if
    // the buttons' usual text colour changes.
    for (TouchButton* button : t.page->moduleToolBox()->buttons())
        EXPECT_EQ(button->textColor(), plain.textColor()) << button->text().toStdString();
}

} // namespace
