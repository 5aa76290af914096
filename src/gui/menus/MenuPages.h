#pragma once

class MenuScreen;
class QWidget;

// Registers the builder of the main menu's pages with the shell. Call once at start-up, before the touch-screen
// window is built.
void registerMenuPages();

// The page of a main-menu position (0-11), a template page where the layout has no menu; null outside 0-11.
MenuScreen* createMainMenuPage(int position, bool olderLayout, QWidget* parent);
