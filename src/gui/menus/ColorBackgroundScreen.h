/*
 * Declares the colour background page, a placeholder with no additions.
 */
#pragma once

#include "gui/menus/StubMenuScreen.h"

class ColorBackgroundScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit ColorBackgroundScreen(QWidget* parent);
};
