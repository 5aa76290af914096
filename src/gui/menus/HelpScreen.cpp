/*
 * Hands the help page's title, caption, object name and prompt to StubMenuScreen.
 */
#include "gui/menus/HelpScreen.h"

HelpScreen::HelpScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_HELP, "Help", "HelpMenuScreen",
                              "Get help on system shortcuts, the use of buttons, and techical support information"}) {}
