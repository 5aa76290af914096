/*
 * Declares the help page, which adds nothing to StubMenuScreen.
 */
#pragma once

#include "gui/menus/StubMenuScreen.h"

class HelpScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit HelpScreen(QWidget* parent);
};
