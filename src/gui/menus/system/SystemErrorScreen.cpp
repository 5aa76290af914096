#include "gui/menus/system/SystemErrorScreen.h"

SystemErrorScreen::SystemErrorScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_SYSTEM_VIEW_ERRORS, "Errors", "SystemErrorMenuScreen",
                              "Select an error message to view troubleshooting guidelines"}) {}
