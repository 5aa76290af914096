/*
 * Declares the wipes page with the placeholder base's behaviour.
 */
#pragma once

#include "gui/menus/StubMenuScreen.h"

class WipesScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit WipesScreen(QWidget* parent);
};
