// The system family: the System menu with the frame up (versions, cards, reference) and with the frame down, the
// reset page with and without its factory-reset question, the backup and restore page, and the panel-lock pop-up.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/system/SystemBackupRestoreScreen.h"
#include "gui/menus/system/SystemResetScreen.h"
#include "gui/menus/system/SystemScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>

#include <memory>

namespace {

using namespace picture;

void systemReport(TouchScreenWindow& window, const char* device, const char* property, const char* value) {
    window.FrameValueChanged(QString::fromLatin1(device), QString::fromLatin1(property), QString::fromLatin1(value));
}

// The window's bars where its layout puts them and the System menu (with the pages it builds) inside; `frameUp`
// reports the frame link, its version and a fitted frame; `pick` chooses the page to show.
template <class Pick> std::unique_ptr<QWidget> systemWindow(bool frameUp, Pick pick) {
    auto window = pageWindow();
    auto* menu = new SystemScreen(window.get());
    for (MenuScreen* page : {static_cast<MenuScreen*>(menu), static_cast<MenuScreen*>(menu->resetScreen()),
                             static_cast<MenuScreen*>(menu->backupRestoreScreen())})
        page->setGeometry(83, 64, 717, 536);

    TouchScreenWindow& w = *window;
    systemReport(w, "Ctrl", "Ver", "3.2.1 (build 114)");
    if (frameUp) {
        systemReport(w, "Frame", "Ver", "3.2.1,r7");
        systemReport(w, "", "FrameConnection", "127.0.0.1 1");
        // Native inputs in 1 and 2, universal inputs in 3 to 5, the M/E card, the multiviewer, an output card.
        const char* const fitted[] = {"1 2 1", "2 2 1",  "3 2 2",   "4 2 2",  "5 2 2",  "6 0 31",  "7 0 31",
                                      "8 2 0", "9 0 31", "10 0 31", "11 2 5", "12 2 3", "13 0 31", "14 0 31"};
        systemReport(w, "", "ST_MECard", "0 2 2 2");
        for (const char* slot : fitted)
            systemReport(w, "", "ST_Slot", slot);
        systemReport(w, "", "RT_VRef", "1");
        systemReport(w, "", "RT_VSync", "2");
        systemReport(w, "", "OS_OutSyncLock", "1");
    } else {
        systemReport(w, "", "FrameConnection", "127.0.0.1 1");
        systemReport(w, "", "FrameConnection", "127.0.0.1 0");
    }
    MenuScreen::showScreen(pick(*menu)->getTitle());
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> systemMenu() {
    return systemWindow(true, [](SystemScreen& menu) { return &menu; });
}

std::unique_ptr<QWidget> systemMenuFrameDown() {
    return systemWindow(false, [](SystemScreen& menu) { return &menu; });
}

std::unique_ptr<QWidget> systemReset() {
    return systemWindow(true, [](SystemScreen& menu) { return menu.resetScreen(); });
}

std::unique_ptr<QWidget> systemBackupRestore() {
    return systemWindow(true, [](SystemScreen& menu) { return menu.backupRestoreScreen(); });
}

// The page's questions in a message window over a sheet that stands for the main window.
std::unique_ptr<QWidget> systemResetFactoryQuestion() {
    auto sheet = makeSheet(800, 600);
    sheet->show();
    auto* window = new MessageWindow(sheet.get());
    window->display(
        QStringLiteral(
            "<p>Are you <b>sure</b> you want to reset the Control Panel and ZRV-5300<br>to the factory "
            "default values?<b>  Data will be lost.</b> <table align = 'center' width = '75%'><tr><td><br> "
            "You can choose to:<ul align = 'left' style = 'disk'><li><b>Reset and save IP </b>settings, "
            "or</li><li><b>Reset all</b> IP settings to factory defaults. </li></ul></td></tr><tr><td>"
            "Select the <b>Close</b> button to exit without resetting to factory defaults</td></tr></table>"),
        QStringLiteral("Factory Reset"), eSeverityCautionChoiceClose, true);
    window->setMidButtonText(QStringLiteral("Reset\nAll"));
    window->setLeftButtonText(QStringLiteral("Reset\nand\nSave IP"));
    return sheet;
}

std::unique_ptr<QWidget> systemLockPopup() {
    auto sheet = makeSheet(800, 600);
    sheet->show();
    auto* window = new MessageWindow(sheet.get());
    window->display(QStringLiteral("<html align = left>To continue operations:<br> <ul> <li> On the screen, press "
                                   "<B>Unlock</B></li></ul></html>"),
                    QStringLiteral("ZRV-5104 GUI is locked"), eSeverityNote, true);
    window->setCloseButtonToActionLook(QStringLiteral("Unlock"));
    return sheet;
}

std::unique_ptr<QWidget> systemRestoreDone() {
    auto sheet = makeSheet(800, 600);
    sheet->show();
    auto* window = new MessageWindow(sheet.get());
    window->display(
        QStringLiteral("System restore complete.  Press Restart to restart the control panel and ZRV-5300."),
        QStringLiteral("<B>System restore</B>"), eSeverityNoteRestart, true);
    return sheet;
}

const SceneFamily kSystemScenes(175, {
                                         {"system-menu", systemMenu},
                                         {"system-menu-frame-down", systemMenuFrameDown},
                                         {"system-reset", systemReset},
                                         {"system-reset-factory-question", systemResetFactoryQuestion},
                                         {"system-backup-restore", systemBackupRestore},
                                         {"system-restore-done", systemRestoreDone},
                                         {"system-lock-popup", systemLockPopup},
                                     });

} // namespace
