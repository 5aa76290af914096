/*
 * Declares the system reset page as a placeholder.
 */
#pragma once

#include "gui/menus/StubMenuScreen.h"

class SystemResetScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit SystemResetScreen(QWidget* parent);
};
