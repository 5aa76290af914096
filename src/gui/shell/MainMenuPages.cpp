/*
 * Keeps one process-wide builder pointer, null until it is set; setting it again replaces it.
 */
#include "gui/shell/MainMenuPages.h"

namespace {
MainMenuPageBuilder g_mainMenuPageBuilder = nullptr;
} // namespace

void SetMainMenuPageBuilder(MainMenuPageBuilder builder) {
    g_mainMenuPageBuilder = builder;
}

MainMenuPageBuilder GetMainMenuPageBuilder() {
    return g_mainMenuPageBuilder;
}
