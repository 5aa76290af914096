/*
 * Declares the transition set-up sub-page as a placeholder.
 */
#pragma once

#include "gui/menus/StubMenuScreen.h"

class TransSetupSubScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit TransSetupSubScreen(QWidget* parent);
};
