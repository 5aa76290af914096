/*
 * Declares the memory page with the placeholder base's behaviour.
 */
#pragma once

#include "gui/menus/StubMenuScreen.h"

class MemoryScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit MemoryScreen(QWidget* parent);
};
