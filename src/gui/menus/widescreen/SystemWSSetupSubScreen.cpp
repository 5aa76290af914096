#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"

SystemWSSetupSubScreen::SystemWSSetupSubScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_SYSTEM_WIDESCREEN_SUB_SETUP, "", "SystemWSSetupSubScreen",
                              "Set up all outputs for the widescreen."}) {}
