/*
 * Sets up the backup and restore placeholder with an empty main-menu caption.
 */
#include "gui/menus/SystemBackupRestoreScreen.h"

SystemBackupRestoreScreen::SystemBackupRestoreScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_SYSTEM_BACKUP_RESTORE, "", "SystemBackupRestoreMenu",
                              "Select the desired backup or restore function"}) {}
