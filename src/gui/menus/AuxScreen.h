#pragma once

#include "gui/menus/StubMenuScreen.h"

class AuxScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit AuxScreen(QWidget* parent);
};
