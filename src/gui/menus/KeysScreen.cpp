/*
 * Fills in the texts of the keyer's placeholder page.
 */
#include "gui/menus/KeysScreen.h"

KeysScreen::KeysScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_KEYER, "Keys", "KeyerMenuScreen", "Adjust all parameters for the selected key"}) {}
