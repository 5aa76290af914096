/*
 * Declares the backup and restore page as a placeholder.
 */
#pragma once

#include "gui/menus/StubMenuScreen.h"

class SystemBackupRestoreScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit SystemBackupRestoreScreen(QWidget* parent);
};
