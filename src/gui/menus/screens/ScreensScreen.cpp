#include "gui/menus/screens/ScreensScreen.h"

ScreensScreen::ScreensScreen(QWidget* parent)
    : StubMenuScreen(
          parent, {MENU_SCREENS, "Screens", "ScreensScreen", "Select PVW screens to update and store/recall memory"}) {}
