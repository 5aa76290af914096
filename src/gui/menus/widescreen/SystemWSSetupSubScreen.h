#pragma once

#include "gui/menus/StubMenuScreen.h"

// The adjustment page of one widescreen, opened from the widescreen setup page. Not built yet: it registers under
// its title and remembers which widescreen it was opened for.
class SystemWSSetupSubScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit SystemWSSetupSubScreen(QWidget* parent);

    void initializeMenu(int widescreen) { m_iWidescreen = widescreen; }
    int widescreen() const { return m_iWidescreen; }

private:
    int m_iWidescreen = -1;
};
