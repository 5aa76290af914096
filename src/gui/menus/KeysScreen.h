/*
 * Declares the keys page with the placeholder base's behaviour.
 */
#pragma once

#include "gui/menus/StubMenuScreen.h"

class KeysScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit KeysScreen(QWidget* parent);
};
