#pragma once

#include "gui/menus/StubMenuScreen.h"

class SystemAuxSetupScreen;
class SystemBackupRestoreScreen;
class SystemResetScreen;

class SystemScreen : public StubMenuScreen {
    Q_OBJECT

public:
    // Builds, with the same parent, the backup and restore page, the reset page and then the page of every
    // sub-menu button, which register in that order right after it.
    explicit SystemScreen(QWidget* parent);

    SystemBackupRestoreScreen* backupRestoreScreen() const { return m_backupRestore; }
    SystemResetScreen* resetScreen() const { return m_reset; }
    SystemAuxSetupScreen* outSetupScreen() const { return m_outSetup; }

    // The System menu shows its sub-pages from its own buttons only.
    void setSubScreen(QString) override {}

private:
    SystemBackupRestoreScreen* m_backupRestore = nullptr;
    SystemResetScreen* m_reset = nullptr;
    SystemAuxSetupScreen* m_outSetup = nullptr;
};
