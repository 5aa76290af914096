/*
 * Fills in the texts of the wipes placeholder page.
 */
#include "gui/menus/WipesScreen.h"

WipesScreen::WipesScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_WIPE, "Wipes", "WipesMenuScreen", "Select and adjust the desired wipe pattern"}) {}
