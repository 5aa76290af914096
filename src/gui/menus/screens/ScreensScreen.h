#pragma once

#include "gui/menus/StubMenuScreen.h"

class ScreensScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit ScreensScreen(QWidget* parent);
};
