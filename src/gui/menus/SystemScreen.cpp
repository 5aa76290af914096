/*
 * Builds the System page together with the pages below it. The constructor first creates the two
 * pages it keeps pointers to, then walks the table of sub-pages and creates one page per entry.
 * The new pages get the System page's parent, so they are its siblings and not its children.
 */
#include "gui/menus/SystemScreen.h"

#include "gui/menus/SystemBackupRestoreScreen.h"
#include "gui/menus/SystemResetScreen.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"

namespace {

// The pages of the sub-menu buttons, in button order (the four blank buttons have none).
const StubMenuScreen::PageTexts kSystemSubPages[] = {
    {MENU_SYSTEM_COMMUNICATIONS_SETUP, "", "SystemComSetupScreen", ""},
    {MENU_SYSTEM_OUTPUT_SETUP, "", "OutputSetupMenuScreen", ""},
    {MENU_SYSTEM_INPUT, "", "SystemInputSetupScreen", ""},
    {MENU_SYSTEM_MAP_BUTTONS, "", "SystemMapButtonScreen", ""},
    {MENU_SYSTEM_EXT_DSK_SETUP, "", "SystemExtDSKScreen", ""},
    {MENU_SYSTEM_CLEAN_FEED_SETUP, "", "SystemCleanFeedSetupScreen", ""},
    {MENU_SYSTEM_TALLY_CLOSURE_SETUP, "", "SystemTallySetupScreen", ""},
    {MENU_SYSTEM_DVE_ASSIGN, "", "SystemDVESetupScreen", ""},
    {MENU_SYSTEM_MULTIVIEWER, "", "SystemMVRSetupScreen", ""},
    {MENU_SYSTEM_WIDESCREEN_SETUP, "", "SystemWidescreenSetupScreen", ""},
    {MENU_SYSTEM_OUT_SETUP, "", "SystemAuxSetupScreen", ""},
    {MENU_SYSTEM_OTHER_SETUP, "", "SystemMESetupScreen", ""},
    {MENU_SYSTEM_USER_PREFERENCES, "", "SystemUserScreen", ""},
    {MENU_SYSTEM_DIAGNOSTICS, "", "DiagnosticsScreen", ""},
    {MENU_SYSTEM_SOFTWARE, "", "SystemSoftwareScreen", ""},
    {MENU_SYSTEM_OUTPUT_TEST_PATTERNS, "", "SystemOutputTestPatternScreen", ""},
};

} // namespace

// The base constructor has finished before the sub-pages are created, which puts the System page
// first.
SystemScreen::SystemScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_SYSTEM, "System", "SystemMenuScreen", "Select the system function to set up"}) {
    m_backupRestore = new SystemBackupRestoreScreen(parent);
    m_reset = new SystemResetScreen(parent);
    // No pointer is kept: the pages belong to the parent widget. The table order is the creation
    // order, so moving an entry moves its page.
    for (const PageTexts& texts : kSystemSubPages) {
        // This entry just marks the position; the real page receives nothing but the parent and
        // brings its own texts.
        if (texts.title == MENU_SYSTEM_MAP_BUTTONS)
            new SystemMapButtonScreen(parent);
        else
            new StubMenuScreen(parent, texts);
    }
}
