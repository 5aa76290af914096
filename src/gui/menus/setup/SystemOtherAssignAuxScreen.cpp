#include "gui/menus/setup/SystemOtherAssignAuxScreen.h"

SystemOtherAssignAuxScreen::SystemOtherAssignAuxScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_SYSTEM_ASSIGN_REMOTE_PANELS, "", "SystemOtherAssignAuxScreen", "Assign Remote Panel"}) {}
