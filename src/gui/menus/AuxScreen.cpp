#include "gui/menus/AuxScreen.h"

AuxScreen::AuxScreen(QWidget* parent) : StubMenuScreen(parent, {MENU_AUX, "Aux", "AuxMenuScreen", "Select a source"}) {}
