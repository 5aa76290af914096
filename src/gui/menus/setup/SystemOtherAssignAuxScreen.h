#pragma once

#include "gui/menus/StubMenuScreen.h"

// The remote panel assignment page, opened from the other set-up page. Not built yet: it registers under its title,
// so that the remote-panel reports the window routes to that title have a page to reach.
class SystemOtherAssignAuxScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit SystemOtherAssignAuxScreen(QWidget* parent);
};
