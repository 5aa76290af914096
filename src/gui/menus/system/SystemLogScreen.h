#pragma once

#include "gui/menus/StubMenuScreen.h"

// The controller's and the frame's logs; not built yet: it keeps its title, caption and object name.
class SystemLogScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit SystemLogScreen(QWidget* parent);
};
