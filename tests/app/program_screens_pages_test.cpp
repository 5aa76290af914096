// The running program against the fake frame, driven at the Screens page: the description keyboard opened by a store
// follows a rename made elsewhere, and a touch keeps the rest of the controller's all-transition selection.
#include "ProgramPageSession.h"

#include "foundation/AllTransVars.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "memory/PresetMgr.h"
#include "support/KeyboardTyping.h"

#include <gtest/gtest.h>

namespace {

constexpr int kScreensMemStore = 1, kScreensUnselectAll = 6;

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

} // namespace
