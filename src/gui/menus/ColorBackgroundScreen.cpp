/*
 * Passes the colour background page's title, two-line caption and prompt to the placeholder base.
 */
#include "gui/menus/ColorBackgroundScreen.h"

ColorBackgroundScreen::ColorBackgroundScreen(QWidget* parent)
    : StubMenuScreen(parent,
                     {MENU_COLOR_BACKGROUND, "Color\nBG", "ColorBackgroundMenuScreen", "Adjust color background"}) {}
