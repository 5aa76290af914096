/*
 * Turns a menu index into a page title. The titles are more than display text: the touch-screen
 * window looks pages up by them and recognises the active page by comparing them, so a title here
 * has to match the page's own title exactly. The table is constant, and getMenuScreen checks the
 * bounds before reading it.
 */
#include "gui/shell/MenuTable.h"

// The position is the menu index, so the order carries meaning: 1 is "Wipe Menu" and 2 is "Keyer
// Menu", which the host window's test buttons open by number.
const char* const menuScreens[menuScreensCount] = {
    "Transition Menu",
    "Wipe Menu",
    "Keyer Menu",
    "DVE Menu",
    "Stills Menu",
    "Color Background Menu",
    "Memory Menu",
    "Custom Control Menu",
    "Aux Menu",
    "Blank Menu",
    "System Menu",
    "Help Menu",
    "System Menu > Output Setup",
    "System Menu > Input",
    "System Menu > External DSK Setup",
    "System Menu > Diagnostics",
    "System Menu > Map Buttons",
    "System Menu > Communications Setup",
    "System Menu > Output Test Patterns",
    "System Menu > Tally Closure Setup",
    "System Menu > Output Setup > Output Color Adjustment",
    "System Menu > Software",
    "System Menu > Reference",
    "System Menu > Diagnostics > Tallies",
    "System Menu > Diagnostics > T-Bar, Joystick, Knobs",
    "System Menu > Reset",
    "System Menu > User Preferences",
    "System Menu > Input > Setup",
    "System Menu > Backup and Restore",
    "System Menu > Backup and Restore > Backup",
    "System Menu > Backup and Restore > Restore",
    "System Menu > Diagnostics > View Errors",
    "System Menu > Clean Feed Setup",
    "System Menu > Diagnostics > View Log",
    "System Menu > Update Software",
    "System Menu > DVE Assign",
    "System Menu > Multiviewer",
    "System Menu > Multiviewer > Select Layout",
    "System Menu > Multiviewer > Select Colors",
    "System Menu > Multiviewer > Clock Setup",
    "System Menu > Multiviewer > Output Setup",
    "System Menu > Out Setup",
    "System Menu > Out Setup > SOC Setup",
    "System Menu > Out Setup > SOC Setup > Advanced",
    "System Menu > Other Setup",
    "System Menu > Widescreen Setup",
    "System Menu > Widescreen Setup > Select Type",
    "System Menu > Widescreen Setup > Setup",
    "Transition Menu > Out Trans Setup",
    "System Menu > Other Setup > Assign Remote Panels",
    "Screens Menu",
};

// This compares the two constants only. An entry missing from the list above would still compile
// and leave a null pointer at its end.
static_assert(MENU_SCREENS + 1 == menuScreensCount, "one title per menu label");

int getMenuScreensCount() {
    return menuScreensCount;
}

const char* getMenuScreen(int index) {
    if (index < 0 || index >= menuScreensCount)
        return "ERROR";
    return menuScreens[index];
}
