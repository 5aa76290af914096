/*
 * Maps a main-menu position and a layout choice to a newly built page. registerMenuPages hands
 * createMainMenuPage to the shell as its builder; when called, that function picks a row of the
 * table by position and a column by layout, then runs the maker stored there.
 */
#include "gui/menus/MenuPages.h"

#include "gui/menus/auxmenu/AuxScreen.h"
#include "gui/menus/color/ColorBackgroundScreen.h"
#include "gui/menus/dve/DVEScreen.h"
#include "gui/menus/help/HelpScreen.h"
#include "gui/menus/keyer/KeysScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/stills/StillsScreen.h"
#include "gui/menus/system/SystemScreen.h"
#include "gui/menus/transition/TransitionScreen.h"
#include "gui/menus/widescreen/WidescreenSetupEnums.h"
#include "gui/menus/wipe/WipesScreen.h"
#include "gui/shell/MainMenuPages.h"
#include "gui/shell/TemplateScreen.h"

namespace {

using MainMenuPageMaker = MenuScreen* (*)(QWidget*);

// A constructor has no address, so this wrapper gives the table a plain function for each page
// class.
template <class Page> MenuScreen* makeMenuPage(QWidget* parent) {
    return new Page(parent);
}

struct MainMenuPosition {
    MainMenuPageMaker usual;
    MainMenuPageMaker older; // the older configuration's layout
};

// The row number is the menu position, so the order matters. The layouts differ in rows 4, 7, 8
// and 11: stills moves from 4 to 7, screens takes the place of aux, and help becomes a template
// page.
const MainMenuPosition kMainMenuPages[kMainMenuPositions] = {
    {makeMenuPage<TransitionScreen>, makeMenuPage<TransitionScreen>},
    {makeMenuPage<WipesScreen>, makeMenuPage<WipesScreen>},
    {makeMenuPage<KeysScreen>, makeMenuPage<KeysScreen>},
    {makeMenuPage<DVEScreen>, makeMenuPage<DVEScreen>},
    {makeMenuPage<StillsScreen>, makeMenuPage<TemplateScreen>},
    {makeMenuPage<ColorBackgroundScreen>, makeMenuPage<ColorBackgroundScreen>},
    {makeMenuPage<MemoryScreen>, makeMenuPage<MemoryScreen>},
    {makeMenuPage<TemplateScreen>, makeMenuPage<StillsScreen>},
    {makeMenuPage<AuxScreen>, makeMenuPage<ScreensScreen>},
    {makeMenuPage<TemplateScreen>, makeMenuPage<TemplateScreen>},
    {makeMenuPage<SystemScreen>, makeMenuPage<SystemScreen>},
    {makeMenuPage<HelpScreen>, makeMenuPage<TemplateScreen>},
};

} // namespace

void registerMenuPages() {
    registerSetupEnumerations();
    SetMainMenuPageBuilder(createMainMenuPage);
}

// Builds a new page on each call.
MenuScreen* createMainMenuPage(int position, bool olderLayout, QWidget* parent) {
    if (position < 0 || position >= kMainMenuPositions)
        return nullptr;
    const MainMenuPosition& pages = kMainMenuPages[position];
    return (olderLayout ? pages.older : pages.usual)(parent);
}
