/*
 * Hands the stills page's texts, including its two-step prompt, to StubMenuScreen.
 */
#include "gui/menus/StillsScreen.h"

StillsScreen::StillsScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_STILLS, "Stills", "StillsMenuScreen",
                              "Select Still Buffer, then select Still Frame Store to recall into that buffer"}) {}
