#pragma once

#include "gui/shell/MenuScreen.h"

// A page whose menu is not built yet: it registers under its menu title with its caption, prompt and object name,
// shows the base page's tool bar and an "Under Construction" notice, and does nothing else. Each named page class
// derives from it in a file of its own, so that the real menu replaces one file.
class StubMenuScreen : public MenuScreen {
    Q_OBJECT

public:
    struct PageTexts {
        eMenuLabels title;
        const char* caption; // the main-menu button's text; "\n" breaks it into lines
        const char* objectName;
        const char* prompt;
    };

    StubMenuScreen(QWidget* parent, const PageTexts& texts);
};
