// Pages still to be built: each registers under its menu title with its main-menu caption, object name and prompt,
// and opens both by title and by its main-menu button.
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/kit/TouchButton.h"

#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(StubPages, openByTitleAndByTheirButtonWithTheirTexts) {
    const struct {
        const char* title;
        int position;
        const char* caption;
        const char* objectName;
        const char* prompt;
        std::function<bool(MenuScreen*)> isItsClass;
    } pages[] = {
        // This layout has no aux page: the screens page sits at the aux position.
        {"Screens Menu", MENU_AUX, "Screens", "ScreensScreen",
         "Select PVW screens to update and store/recall memory",
         [](MenuScreen* p) { return dynamic_cast<ScreensScreen*>(p) != nullptr; }},
    };
    PageRig rig;
    for (const auto& p : pages) {
        SCOPED_TRACE(p.title);
        MenuScreen* page = rig.showPage(p.title);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(p.isItsClass(page));
        EXPECT_EQ(page->objectName(), p.objectName);
        EXPECT_EQ(page->getMenuButtonText(), p.caption);
        EXPECT_EQ(rig.title(), p.title);
        EXPECT_EQ(rig.prompt(), p.prompt);
        ASSERT_NE(rig.mainMenuButton(p.position), nullptr);
        EXPECT_EQ(rig.mainMenuButton(p.position)->text(), p.caption);
        EXPECT_EQ(rig.mainMenuButton(p.position)->isChecked(), p.position == MENU_MEMORY)
            << "a title past the twelfth checks the system button";
        EXPECT_EQ(rig.toolBarStates(), "----------") << "a stub shows an empty tool bar";
        EXPECT_TRUE(rig.tables().isEmpty());

        ASSERT_NE(rig.showPage("System Menu"), nullptr);
        ASSERT_TRUE(rig.pressMainMenu(p.position));
        EXPECT_EQ(rig.page(), page);
        EXPECT_EQ(rig.title(), p.title);
    }
    EXPECT_TRUE(rig.takeSent().empty()) << "a stub sends nothing";
}

} // namespace
