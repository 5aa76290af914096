// The running program against the fake frame, driven at the Screens page: the description keyboard opened by a store
// follows a rename made elsewhere, a touch keeps the rest of the controller's all-transition selection, a store or
// recall runs whatever key the panel's memory keypad holds, one the controller refuses leaves the page as it was, and a
// recall run from the touch screen leaves the controller holding the all-transition selection the page shows.
#include "ProgramPageSession.h"

#include "foundation/AllTransVars.h"
#include "gui/controls/HorizontalToolBar.h"
#include "link/ControllerGlobals.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/shell/messages/MessageWindow.h"
#include "memory/PresetMgr.h"
#include "panel/CtrlMain.h"
#include "panel/MemoryPanel.h"
#include "support/KeyboardTyping.h"
#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>

namespace {

constexpr int kScreensMemStore = 1, kScreensMemRecall = 2, kScreensUnselectAll = 6;

// The program at the Screens page, with the panel's memory keypad at hand.
class ScreensProgram {
public:
    ::testing::AssertionResult start() {
        if (auto started = session.start(); !started)
            return started;
        page = dynamic_cast<ScreensScreen*>(session.showPage("Screens Menu"));
        presets = GetPresetMgr();
        hub = GetCtrlMainMgr();
        if (page == nullptr || presets == nullptr || hub == nullptr)
            return ::testing::AssertionFailure() << "no Screens page, registers or panel hub";
        if (!ProcessEventsUntil([&] { return screen(0)->isEnabled(); }, 10000))
            return ::testing::AssertionFailure() << "screen 0 is not usable";
        for (int s = 1; s < 10 && other == 0; ++s)
            if (screen(s)->isEnabled())
                other = s;
        if (other == 0)
            return ::testing::AssertionFailure() << "no second screen";
        return ::testing::AssertionSuccess();
    }
    TouchButton* screen(int s) const { return page->view(2 * s + 2)->button; }
    bool selectOnly(int s) {
        return session.press(page->hToolBar()->buttons().at(kScreensUnselectAll)) && session.press(screen(s));
    }
    // Mem Store, the digits of n and the keypad's Enter.
    bool store(int n) {
        if (!session.press(page->hToolBar()->buttons().at(kScreensMemStore)))
            return false;
        VirtualKeypad* keypad = page->storeKeypad();
        bool ok = true;
        for (char digit : std::to_string(n))
            ok = ok && session.press(keypad->buttonById(static_cast<VirtualKeypad::Buttons>(digit - '0')));
        return ok && session.press(keypad->buttonById(VirtualKeypad::Enter));
    }
    // Register n accepted on the recall table, which Mem Recall opens.
    bool recall(int n) {
        if (!session.press(page->hToolBar()->buttons().at(kScreensMemRecall)))
            return false;
        VirtualTableKeypad* table = page->recallTable();
        if (!table->isVisible() || table->table()->isRowHidden(n - 1))
            return false;
        table->selectRow(n - 1, false);
        return session.press(table->button(VirtualTableKeypad::ApplyButton));
    }
    void key(eEMEMObj object, eButtonState state, int index = 0) { hub->ButtonEvent(0, object, state, index); }
    bool refusalShown() {
        const MessageWindow* popup = session.window().mainAppPopup();
        return popup != nullptr && popup->isVisible() && popup->severity() == eSeverityError;
    }

    ProgramPageSession session;
    ScreensScreen* page = nullptr;
    PresetMgr* presets = nullptr;
    CtrlMain* hub = nullptr;
    // A usable screen besides screen 0.
    int other = 0;
};

// The page stores register 12 and opens the description keyboard on the name the store gave it; the store's own
// report of the register is no rename and leaves it up. Another client then renames register 12 while nothing is
// typed: the keyboard shows the new name, and its Enter keeps it rather than writing back the name it opened on.
TEST(ProgramScreensPages, theDescriptionKeyboardFollowsARenameMadeElsewhere) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<ScreensScreen*>(session.showPage("Screens Menu"));
    ASSERT_NE(page, nullptr);
    PresetMgr* presets = GetPresetMgr();
    ASSERT_NE(presets, nullptr);
    ASSERT_FALSE(presets->Exist(12));
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->view(2)->button->isEnabled(); }, 10000));
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kScreensUnselectAll)));
    ASSERT_TRUE(session.press(page->view(2)->button));
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kScreensMemStore)));
    VirtualKeypad* keypad = page->storeKeypad();
    for (VirtualKeypad::Buttons key : {VirtualKeypad::One, VirtualKeypad::Two, VirtualKeypad::Enter})
        ASSERT_TRUE(session.press(keypad->buttonById(key)));
    ASSERT_TRUE(ProcessEventsUntil([&] { return presets->Exist(12); })) << "register 12 was not stored";
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    ASSERT_TRUE(keyboard->isVisible());
    EXPECT_EQ(keyboard->text(), presets->getDescription(12)) << "the keyboard shows the stored register's name";

    presets->setDescription(12, QStringLiteral("FromRemote"));
    EXPECT_TRUE(ProcessEventsUntil([&] { return keyboard->text() == QLatin1String("FromRemote"); }, 5000))
        << keyboard->text().toStdString();
    ASSERT_TRUE(keyboard->isVisible());
    ASSERT_TRUE(keyboard_typing::clickEnter());
    EXPECT_EQ(presets->getDescription(12).toStdString(), "FromRemote");
}

// The description keyboard names the register the page stored, outside any store. Once the panel's STR arms a store
// the controller would give a description to the register being stored instead (the panel's next store would take
// the text typed for register 12), so the keyboard closes and register 12 keeps its name.
TEST(ProgramScreensPages, theDescriptionKeyboardClosesWhenThePanelArmsAStore) {
    ScreensProgram t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.selectOnly(0));
    ASSERT_TRUE(t.store(12));
    ASSERT_TRUE(ProcessEventsUntil([&] { return t.presets->Exist(12); })) << "register 12 was not stored";
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    ASSERT_TRUE(keyboard->isVisible());
    const QString name = t.presets->getDescription(12);

    t.key(EMEM_STR, BUTTON_PRESSED);
    t.key(EMEM_STR, BUTTON_RELEASED);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !keyboard->isVisible(); }, 5000)) << "the keyboard stayed up";
    EXPECT_EQ(t.presets->getDescription(12), name);
}

// A store the panel armed before the page's own store is ended by it: the keyboard the page's store opens describes
// the register it stored, stays up, and its Enter names that register.
TEST(ProgramScreensPages, theDescriptionKeyboardAfterAStoreThePanelHadArmedDescribesItsRegister) {
    ScreensProgram t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.selectOnly(0));
    t.key(EMEM_STR, BUTTON_PRESSED);
    t.key(EMEM_STR, BUTTON_RELEASED);
    ASSERT_TRUE(t.store(12));
    ASSERT_TRUE(ProcessEventsUntil([&] { return t.presets->Exist(12); })) << "register 12 was not stored";
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    ASSERT_TRUE(keyboard->isVisible()) << "the keyboard closed";
    ASSERT_TRUE(keyboard_typing::clickKeys(QStringLiteral("WIDE")));
    ASSERT_TRUE(keyboard_typing::clickEnter());
    EXPECT_TRUE(ProcessEventsUntil([&] { return t.presets->getDescription(12).endsWith(QLatin1String("WIDE")); }))
        << t.presets->getDescription(12).toStdString();
}

// The controller's all-transition selection holds more than the screens (at start the M/Es and PGM), as it reports to
// the pages. A touch on the Screens page changes only the screens' part: the rest stays in the controller's
// selection, and the panel's ALL TRANS keeps taking it.
TEST(ProgramScreensPages, aTouchKeepsTheRestOfTheControllersAllTransitionSelection) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<ScreensScreen*>(session.showPage("Screens Menu"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->view(4)->button->isEnabled(); }, 10000));
    AllTransVars* selection = GetAllTransVars();
    const tag_sAllTransData before = selection->GetCurrent();
    ASSERT_TRUE(before.hme != 0 || before.fme[0] != 0 || before.fme[1] != 0) << "nothing but screens to keep";

    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kScreensUnselectAll)));
    ASSERT_TRUE(session.press(page->view(4)->button));
    ASSERT_TRUE(ProcessEventsUntil([&] { return selection->GetAuxChecked(2) && !selection->GetAuxChecked(0); }));
    const tag_sAllTransData after = selection->GetCurrent();
    EXPECT_EQ(after.hme, before.hme);
    EXPECT_EQ(after.fme[0], before.fme[0]);
    EXPECT_EQ(after.fme[1], before.fme[1]);
}

// Mem Store 1 2 Enter while a key of the panel's memory keypad is held: the page's ENTER is not the panel's, so
// register 12 is stored and the keyboard asks for its description.
TEST(ProgramScreensPages, aStoreRunsWhateverKeyThePanelHolds) {
    const struct {
        const char* what;
        eEMEMObj key;
        int index;
    } cases[] = {{"M/E 1", EMEM_MODULE_ME, 0}, {"TRIM UP", EMEM_TRIM_UP, 0}, {"digit 4", EMEM_NUMBER, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensProgram t;
        ASSERT_TRUE(t.start());
        ASSERT_TRUE(t.selectOnly(0));
        t.key(c.key, BUTTON_PRESSED, c.index);
        ASSERT_TRUE(t.store(12));
        EXPECT_TRUE(ProcessEventsUntil([&] { return t.presets->Exist(12); })) << "register 12 was not stored";
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        EXPECT_TRUE(keyboard->isVisible());
        EXPECT_TRUE(keyboard->title().startsWith("Enter description for new memory 12"))
            << keyboard->title().toStdString();
        t.key(c.key, BUTTON_RELEASED, c.index);
    }
}

// While the panel's own ENTER is down the controller refuses the page's ENTER, with a message. A refused store asks
// for no description of a register that was not stored; a refused recall leaves the screens selected as they were.
TEST(ProgramScreensPages, aRefusedStoreOrRecallLeavesThePageAsItWas) {
    ScreensProgram t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.selectOnly(0));
    ASSERT_TRUE(t.store(5));
    ASSERT_TRUE(ProcessEventsUntil([&] { return t.presets->Exist(5); }));
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    ASSERT_TRUE(keyboard->isVisible());
    keyboard->hide();
    ASSERT_TRUE(t.selectOnly(t.other));
    const QString otherOnly = t.page->getSelectedPreviewAuxNumbersString();
    ASSERT_EQ(otherOnly, QString::number(2 * t.other + 2));

    t.key(EMEM_ENTER, BUTTON_PRESSED);
    ASSERT_TRUE(t.store(12));
    EXPECT_FALSE(t.presets->Exist(12));
    EXPECT_TRUE(t.refusalShown());
    EXPECT_FALSE(keyboard->isVisible()) << keyboard->title().toStdString();
    t.session.window().mainAppPopup()->hide();

    ASSERT_TRUE(t.recall(5));
    EXPECT_TRUE(t.refusalShown());
    EXPECT_EQ(t.page->getSelectedPreviewAuxNumbersString(), otherOnly) << "the screens of register 5 were selected";
    EXPECT_EQ(t.hub->GetMemoryPanel().GetLastRecalled(), 0);
    t.key(EMEM_ENTER, BUTTON_RELEASED);
}

// Register 5 holds screen 0 (stored from the Screens page with only screen 0 selected); then only another screen is
// selected. A recall run from the touch screen (the Memory page's Recall, row 5, ENTER; or short-cut key F3) runs
// inside the page's own set, and the Screens page answers the recall's report with the all-transition selection it
// now shows: the controller takes that answer once the recall has returned, so it holds screen 0 and not the other
// one, as the page shows them.
TEST(ProgramScreensPages, aRecallFromTheTouchScreenLeavesTheControllerHoldingTheSelectionThePageShows) {
    using Run = std::function<bool(ScreensProgram&)>;
    const struct {
        const char* path;
        Run run;
    } cases[] = {
        {"the Memory page's Recall, row 5, ENTER",
         [](ScreensProgram& t) {
             auto* memory = dynamic_cast<MemoryScreen*>(t.session.showPage("Memory Menu"));
             if (memory == nullptr || !t.session.press(memory->hToolBar()->buttons().at(2)))
                 return false;
             CustomQTable* table = memory->table();
             QTableWidgetItem* row = table->item(4, 0);
             table->scrollToItem(row);
             QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(row).center());
             if (!ProcessEventsUntil([&] { return memory->mode() == 2 && memory->selectedRegister() == 5; }))
                 return false;
             TouchButton* enter = memory->hToolBar()->buttons().at(9);
             return ProcessEventsUntil([&] { return enter->isVisible() && enter->isEnabled(); }) &&
                    t.session.press(enter);
         }},
        {"short-cut key F3",
         [](ScreensProgram& t) {
             if (t.presets->setKeyAssign(5, 3) != SYS_OK)
                 return false;
             t.session.window().HandleKeyboardFunctionButton(Qt::Key_F3);
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ScreensProgram t;
        ASSERT_TRUE(t.start());
        ASSERT_TRUE(t.selectOnly(0));
        ASSERT_TRUE(t.store(5));
        ASSERT_TRUE(ProcessEventsUntil([&] { return t.presets->Exist(5); }));
        VirtualKeyboard::instance()->hide();
        ASSERT_TRUE(t.selectOnly(t.other));
        AllTransVars* selection = GetAllTransVars();
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return selection->GetAuxChecked(2 * t.other) && !selection->GetAuxChecked(0); }));

        ASSERT_TRUE(c.run(t));
        ASSERT_TRUE(ProcessEventsUntil([&] { return t.hub->GetMemoryPanel().GetLastRecalled() == 5; }));
        const auto pageShows = [&](int s) { return t.screen(s)->isChecked(); };
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return pageShows(0) && !pageShows(t.other) && selection->GetAuxChecked(0) &&
                   !selection->GetAuxChecked(2 * t.other);
        })) << "page: " << t.page->getSelectedPreviewAuxNumbersString().toStdString();
        for (int s = 0; s < ScreensScreen::kScreens; ++s)
            EXPECT_EQ(selection->GetAuxChecked(2 * s), pageShows(s)) << "screen " << s;
    }
}

// A recall's parts can be turned off for that recall alone (the Memory page's or the panel's enables, after RCL n).
// The selection after it follows what the recall did, not what the register holds: register 6 holds screen 0's
// sources and a selection of its own (the other screen); register 7 holds screen 0's sources only. The other screen
// alone is selected before each recall.
TEST(ProgramScreensPages, aRecallWithPartsTurnedOffLeavesTheSelectionItPutInForce) {
    const struct {
        const char* what;
        int n;
        bool transitionsOn; // the register's own selection recalled
        bool screensOn;     // the register's screens recalled
        bool screen0;       // screen 0 selected after it (else the other screen)
    } cases[] = {
        {"register 6 whole: its own selection", 6, true, true, false},
        {"register 6, its selection turned off: the screens it carries", 6, false, true, true},
        {"register 7 whole: the screens it carries", 7, true, true, true},
        {"register 7, its screens turned off: the selection as it was", 7, true, false, false},
    };
    ScreensProgram t;
    ASSERT_TRUE(t.start());
    AllTransVars* selection = GetAllTransVars();
    const auto storeRegister = [&](int n, bool transitions) {
        ASSERT_EQ(t.presets->SetActiveMode(kMemoryModeStore, n, false), SYS_OK);
        // Nothing of the auxes or the custom part but what follows.
        t.presets->SetActiveAUXSrcEnables(Preset::kAuxAll, false);
        t.presets->SetActiveAUXRateEnables(Preset::kAuxAll, false);
        t.presets->SetActiveCustEnables(Preset::kCustEntries, false);
        // Screen 0: the source of its preview aux (aux output 1 counted from 0), the rate of its program aux.
        ASSERT_EQ(t.presets->SetActiveAUXSrcEnables(1, true), SYS_OK);
        ASSERT_EQ(t.presets->SetActiveAUXRateEnables(0, true), SYS_OK);
        ASSERT_EQ(t.presets->SetActiveCustEnables(PresetCust::kTransitions, transitions), SYS_OK);
        ASSERT_EQ(t.presets->ProcessDataActive(), SYS_OK);
        ASSERT_EQ(t.presets->SetActiveMode(kMemoryModeNone, 0, false), SYS_OK);
    };
    ASSERT_TRUE(t.selectOnly(t.other));
    ASSERT_TRUE(ProcessEventsUntil([&] { return selection->GetAuxChecked(2 * t.other) && !selection->GetAuxChecked(0); }));
    storeRegister(6, true);
    storeRegister(7, false);
    ASSERT_TRUE(ProcessEventsUntil([&] { return t.presets->Exist(6) && t.presets->Exist(7); }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(t.selectOnly(t.other));
        ASSERT_TRUE(
            ProcessEventsUntil([&] { return selection->GetAuxChecked(2 * t.other) && !selection->GetAuxChecked(0); }));
        ASSERT_EQ(t.presets->SetActiveMode(kMemoryModeRecall, c.n, false), SYS_OK);
        t.presets->SetActiveCustEnables(PresetCust::kTransitions, c.transitionsOn);
        ASSERT_EQ(t.presets->SetActiveAUXSrcEnables(1, c.screensOn), SYS_OK);
        ASSERT_EQ(t.presets->ProcessDataActive(), SYS_OK);
        ASSERT_EQ(t.presets->SetActiveMode(kMemoryModeNone, 0, false), SYS_OK);
        // The recall report and whatever the page sends for it.
        for (int round = 0; round < 20; ++round)
            QCoreApplication::processEvents();
        EXPECT_EQ(selection->GetAuxChecked(0), c.screen0);
        EXPECT_EQ(selection->GetAuxChecked(2 * t.other), !c.screen0);
        EXPECT_EQ(t.page->getSelectedPreviewAuxNumbersString(), QString::number(c.screen0 ? 2 : 2 * t.other + 2));
    }
}

} // namespace
