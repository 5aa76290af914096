#pragma once

#include "gui/menus/StubMenuScreen.h"

// The list of active errors; not built yet: it keeps its title, caption and object name.
class SystemErrorScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit SystemErrorScreen(QWidget* parent);
};
