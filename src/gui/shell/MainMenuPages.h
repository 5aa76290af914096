#pragma once

class MenuScreen;
class QWidget;

// The pages behind the main menu's twelve positions are built by the menu pages' library, which stands above the
// shell; it registers its builder at start-up, before the window is built. A window built without one (the shell's
// own tests) gets an empty, disabled button at every position.
inline constexpr int kMainMenuPositions = 12;

// The page of a position (0-11) for the normal or the older-configuration layout, with the window as parent.
using MainMenuPageBuilder = MenuScreen* (*)(int position, bool olderLayout, QWidget* parent);

void SetMainMenuPageBuilder(MainMenuPageBuilder builder);
MainMenuPageBuilder GetMainMenuPageBuilder();
