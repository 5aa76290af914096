/*
 * Sets up the system reset placeholder with an empty main-menu caption.
 */
#include "gui/menus/SystemResetScreen.h"

SystemResetScreen::SystemResetScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_SYSTEM_RESET, "", "SystemResetMenu", "Reset the Control Panel and ZRV-5300"}) {}
