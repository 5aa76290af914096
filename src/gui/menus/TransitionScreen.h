#pragma once

#include "gui/menus/StubMenuScreen.h"

class TransSetupSubScreen;

class TransitionScreen : public StubMenuScreen {
    Q_OBJECT

public:
    // Builds its sub-page too, which registers right after it.
    explicit TransitionScreen(QWidget* parent);

    TransSetupSubScreen* setupSubScreen() const { return m_setupSubScreen; }

private:
    TransSetupSubScreen* m_setupSubScreen = nullptr;
};
