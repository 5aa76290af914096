#pragma once

#include "gui/menus/StubMenuScreen.h"

class DVEScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit DVEScreen(QWidget* parent);

public slots:
    // Hands the joystick back at once, so the controller's thread does not wait for a page that cannot use it.
    void slotJoystickEvent(int x, int y, int z) override;
};
