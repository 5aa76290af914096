#include "gui/menus/system/SystemLogScreen.h"

SystemLogScreen::SystemLogScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_SYSTEM_VIEW_LOG, "Logs", "SystemLogMenuScreen", ""}) {}
