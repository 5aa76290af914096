/*
 * Declares the stills page, which adds nothing to StubMenuScreen.
 */
#pragma once

#include "gui/menus/StubMenuScreen.h"

class StillsScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit StillsScreen(QWidget* parent);
};
