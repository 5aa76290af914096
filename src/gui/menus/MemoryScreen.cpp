/*
 * Fills in the texts of the memory register placeholder page.
 */
#include "gui/menus/MemoryScreen.h"

MemoryScreen::MemoryScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_MEMORY, "Memory", "MemoryMenuScreen", "Select the memory register to set up"}) {}
