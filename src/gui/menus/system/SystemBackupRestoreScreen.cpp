/*
 * Copies the control panel's data directory to a folder the user picks, or back from one, and
 * reports the outcome in the message window. Both directions run on the page's own thread: pick a
 * folder, check it, copy with cpDir(), and tell the controller through SYS_BackupRestoreProperty.
 * A successful restore puts the worker's state at kRestartPending, which blocks backups and keeps
 * the restart note coming back until it is answered. m_iBackupSaveStatus carries the controller's
 * answer into backup(), and m_bRestartNoteOwed records that the note was taken down unanswered.
 */
#include "gui/menus/system/SystemBackupRestoreScreen.h"

#include "foundation/Debug.h"
#include "foundation/DirUtilities.h"
#include "foundation/NVMgr.h"
#include "foundation/ProgramPath.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/system/SystemBackupRestoreThread.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

namespace {

constexpr int kBackupToolBarButtons = 10;
// Positions in kBackupToolBar, compared with the clicked button's tag; moving a table entry means
// changing its constant too.
enum BackupToolBarIndex { kBackupSystem = 0, kRestoreSystem = 1, kBackupBack = 9 };

// The values fill ButtonData by position, so their order must follow that type.
MenuScreen::ButtonData backupButton(const char* text) {
    return {TouchButton::Click,
            true,
            false,
            false,
            false,
            false,
            QVariant(),
            text,
            Colors::white,
            Colors::subMenuButtonColor,
            Colors::subMenuButtonColor,
            Colors::white};
}

// Not const, because getHorizToolBarData() hands it out through a plain pointer. The hidden
// entries keep Back at index 9.
MenuScreen::ButtonData kBackupToolBar[kBackupToolBarButtons] = {
    backupButton("Backup\nSystem"), backupButton("Restore\nSystem"), MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),     MenuScreen::hiddenButton(),      MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),     MenuScreen::hiddenButton(),      MenuScreen::hiddenButton(),
    backupButton("Back"),
};

constexpr char kBackupTitle[] = "<B>System backup</B>";
constexpr char kRestoreTitle[] = "<B>System restore</B>";
constexpr char kBackupDone[] = "System backup complete.";
constexpr char kBackupFailed[] =
    "System backup failed.  Please make sure the drive is not write-protected/out of space.";
// Used both when the check before the copy finds no directory and when cpDir() itself reports the
// source missing.
constexpr char kRestoreNoData[] =
    "System restore failed.  Directory selected does not contain \"ZRVData\" directory.\nChoose directory that has "
    "valid \"ZRVData\" directory below it";
constexpr char kRestoreFailed[] =
    "System restore failed.  Please make sure the drive is not write-protected/out of space.";
constexpr char kRestoreDone[] = "System restore complete.  Press Restart to restart the control panel and ZRV-5300.";
constexpr char kBackupRefused[] =
    "System backup refused.  The selected directory lies inside the data directory.\nChoose a directory outside "
    "the control panel's \"ZRVData\" directory";
constexpr char kBackupWaitsForRestart[] =
    "System backup refused.  A system restore waits for Restart: the data directory holds the restored data while "
    "the control panel still runs on the old.\nPress Restart first";
constexpr char kRestoreRefused[] =
    "System restore refused.  The selected directory is the control panel's own data directory or lies inside "
    "it.\nChoose a directory that holds a backup";

// The status cpDir gives for a source that does not exist.
constexpr int kCopySourceMissing = -9993;

// Whether one of the two trees lies inside (or is) the other: such a copy would remove or re-copy its own source.
bool copyOverlaps(const QString& source, const QString& target) {
    // Links are resolved first, so that two spellings of the same place compare as equal.
    const auto canonical = [](const QString& path) {
        // The target need not exist yet: its parent says where it would be.
        const QFileInfo info(path);
        // For a target /mnt/usb/ZRVData not yet made, /mnt/usb is resolved and "/ZRVData" put back
        // on.
        const QString resolved =
            info.exists() ? info.canonicalFilePath()
                          : QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/') + info.fileName();
        return QDir::cleanPath(resolved.isEmpty() ? info.absoluteFilePath() : resolved);
    };
    const QString a = canonical(source);
    const QString b = canonical(target);
    const auto inside = [](const QString& inner, const QString& outer) {
        // The added slash stops a mere common prefix from matching: /data/ZRVData2 is not inside
        // /data/ZRVData.
        return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
    };
    // Both directions count, since the source may hold the target or the target the source.
    return inside(a, b) || inside(b, a);
}

} // namespace

SystemBackupRestoreScreen::SystemBackupRestoreScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_BACKUP_RESTORE));
    pagePrompt = QStringLiteral("Select the desired backup or restore function");
    setObjectName(QStringLiteral("SystemBackupRestoreMenu"));
    createControls();
    // The worker lives for the program: it is never deleted and ends only when it wakes during shutdown.
    m_worker = new SystemBackupRestoreThread;
    // The emitting thread waits until the slot has run on the page's thread, so this signal must
    // come from another thread; emitted on the page's own thread it would deadlock.
    connect(m_worker, &SystemBackupRestoreThread::updateThreadStateChange, this,
            &SystemBackupRestoreScreen::onUpdateThreadStateChange, Qt::BlockingQueuedConnection);
    m_worker->start(QThread::InheritPriority);
}

QString SystemBackupRestoreScreen::getLabelText() {
    return QStringLiteral("<html><B><h3 style=\"margin-left:16\">System Backup:</h3></B><ol><li>Press <B>Backup "
                          "System</B>.</li><li>Select a folder to store the backup data in.</li></ol><B><h3 "
                          "style=\"margin-left:16\">System Restore:</h3></B><ol><li>Press <B>Restore "
                          "System</B>.</li><li>Select a folder that has valid backup data in it.</li></ol></html>");
}

bool SystemBackupRestoreScreen::stillsTaskRuns() {
    ISBCDataInterface* data = GetDUZData();
    // Without a data interface no task is taken to be running, and backup and restore are not held
    // up.
    return data != nullptr && data->isStillsBackgroundTaskInProgress();
}

QString SystemBackupRestoreScreen::stillsTaskTitle() {
    ISBCDataInterface* data = GetDUZData();
    const QString task = data != nullptr ? data->GetBackgroundTaskString() : QString();
    // A task named "Copy" gives "Copy background task in process"; an empty name gets the general
    // wording.
    return task.isEmpty() ? QStringLiteral("Background task in process")
                          : task + QStringLiteral(" background task in process");
}

QString SystemBackupRestoreScreen::stillsTaskText() {
    return stillsTaskTitle() + QStringLiteral(".<br>Unable to process backup and restore at this time.");
}

// Puts up the refusal itself, so a caller only has to return when this gives true.
bool SystemBackupRestoreScreen::refusedWhileStillsTaskRuns() {
    if (!stillsTaskRuns())
        return false;
    putUpMessage(stillsTaskText(), stillsTaskTitle(), eSeverityError, true);
    return true;
}

// The source of a backup and the target of a restore; both build it here, so they always mean the
// same directory.
QString SystemBackupRestoreScreen::dataDirectory() {
    return QString::fromStdString(GetProgramExecPath()) + QLatin1Char('/') + QString::fromLatin1(GetRawFilePath());
}

MenuScreen::ButtonData* SystemBackupRestoreScreen::getHorizToolBarData(int* size) {
    *size = kBackupToolBarButtons;
    return kBackupToolBar;
}

void SystemBackupRestoreScreen::createControls() {
    MenuScreen::createControls();
    m_label = new TitleBar(this);
    m_label->setFont(AppSettings::fontValue(QStringLiteral("MessageWindow/Font")));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setBackgroundBrush(Colors::midGray);
    m_label->setTextColor(Colors::white);
    m_label->setRichText(getLabelText());
    doLayout();
}

void SystemBackupRestoreScreen::doLayout() {
    MenuScreen::doLayout();
    // A layout pass that comes before createControls() has made the label ends here.
    if (m_label == nullptr)
        return;
    const QRect client = clientRect();
    // The label ends at the middle of the client area: for 800 by 600 at 0,0 it starts at 16,16
    // and is 384 wide and 200 high.
    m_label->setGeometry(client.x() + 16, client.y() + 16, client.width() / 2 - 16, client.height() / 3);
}

void SystemBackupRestoreScreen::onHorizToolBarClicked() {
    // sender() is set only while a signal is being delivered, so a direct call finds no button and
    // does nothing.
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (button->tag().toInt()) {
    case kBackupSystem:
        backup();
        break;
    case kRestoreSystem:
        restore();
        break;
    case kBackupBack:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
        break;
    default:
        break;
    }
}

// Blocks in a modal dialog and returns an empty list when the user cancels, which both callers
// take as a quiet end.
QStringList SystemBackupRestoreScreen::chooseDirectories(const QString& caption) {
    auto* dialog = new QFileDialog(this, caption, QStringLiteral("/"), QString());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    QStringList paths;
    // exec() runs its own event loop, so timers and frame reports still arrive, and the state
    // checked before the dialog may have changed after it.
    if (dialog->exec() == QDialog::Accepted)
        paths = dialog->selectedFiles();
    delete dialog;
    for (const QString& path : paths)
        DebugPrintf("%s\r\n", qPrintable(path));
    return paths;
}

void SystemBackupRestoreScreen::backup() {
    // restore() has no such check: a further restore may replace the first while Restart is still
    // pending.
    if (m_worker->state() == SystemBackupRestoreThread::kRestartPending) {
        putUpMessage(QString::fromLatin1(kBackupWaitsForRestart), QString::fromLatin1(kBackupTitle), eSeverityError,
                     true);
        return;
    }
    if (refusedWhileStillsTaskRuns())
        return;
    const QStringList paths =
        chooseDirectories(QStringLiteral("Backup: Select / create directory to backup system data to"));
    // Checked a second time because a stills task may have started while the dialog was open.
    if (paths.isEmpty() || refusedWhileStillsTaskRuns())
        return;
    const QString source = dataDirectory();
    const QString target = paths.first() + QString::fromLatin1(GetRawFilePath());
    // Must come before the save request and the copy, so that a refused folder leaves everything
    // as it was.
    if (copyOverlaps(source, target)) {
        putUpMessage(QString::fromLatin1(kBackupRefused), QString::fromLatin1(kBackupTitle), eSeverityError, true);
        return;
    }
    // The controller answers at once with the save's status: a backup whose files could not all be written is no
    // complete backup.
    m_iBackupSaveStatus = 0;
    // Comes before the copy, so that the frame settings the controller saves are in the directory
    // when cpDir() reads it. The status goes through slotFrameValueChanged() into
    // m_iBackupSaveStatus; with no answer it stays 0, which counts as success.
    setFrameValue(QString::fromLatin1(propword::BackupFrameSettings),
                  QString::fromLatin1(prop::SYS_BackupRestoreProperty), QString::fromLatin1(propword::BackupValue),
                  false);
    DebugPrintf("Backup directory %s to %s\r\n", qPrintable(source), qPrintable(target));
    const int copied = cpDir(source, target);
    // The live directory never keeps the backup register, whatever the copy did.
    setFrameValue(QString::fromLatin1(propword::BackupDone), QString::fromLatin1(prop::SYS_BackupRestoreProperty),
                  QString::fromLatin1(propword::BackupValue), false);
    // Either half can spoil the backup: a copy status of 0 with a save status of -1 is still
    // reported as failed.
    const bool failed = copied < 0 || m_iBackupSaveStatus < 0;
    putUpMessage(QString::fromLatin1(failed ? kBackupFailed : kBackupDone), QString::fromLatin1(kBackupTitle),
                 failed ? eSeverityError : eSeverityNote, true);
}

// Takes the save status only when both property and device match; other reports go on to the base
// class.
void SystemBackupRestoreScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (propertyName == QLatin1String(prop::SYS_BackupRestoreProperty) &&
        dev == QLatin1String(propword::BackupFrameSettings)) {
        bool ok = false;
        const int status = value.trimmed().toInt(&ok);
        // Text that is not a number counts as 0, no failure: " -5 " gives -5 and fails the backup,
        // "abc" gives 0.
        m_iBackupSaveStatus = ok ? status : 0;
        return;
    }
    MenuScreen::slotFrameValueChanged(dev, propertyName, value);
}

void SystemBackupRestoreScreen::restore() {
    if (refusedWhileStillsTaskRuns())
        return;
    const QStringList paths =
        chooseDirectories(QStringLiteral("Restore: Select backup directory to restore system data from"));
    if (paths.isEmpty() || refusedWhileStillsTaskRuns())
        return;
    const QString source = paths.first() + QString::fromLatin1(GetRawFilePath());
    const QString target = dataDirectory();
    DebugPrintf("Restore directory %s to %s\r\n", qPrintable(source), qPrintable(target));
    // Tested before cpDir() is called, so that a folder without backup data never touches the live
    // directory.
    if (!QFileInfo(source).isDir()) {
        putUpMessage(QString::fromLatin1(kRestoreNoData), QString::fromLatin1(kRestoreTitle), eSeverityError, true);
        return;
    }
    if (copyOverlaps(source, target)) {
        putUpMessage(QString::fromLatin1(kRestoreRefused), QString::fromLatin1(kRestoreTitle), eSeverityError, true);
        return;
    }
    const int copied = cpDir(source, target);
    // This status is negative too, so it has to be tested before the general failure below.
    if (copied == kCopySourceMissing) {
        putUpMessage(QString::fromLatin1(kRestoreNoData), QString::fromLatin1(kRestoreTitle), eSeverityError, true);
    } else if (copied < 0) {
        putUpMessage(QString::fromLatin1(kRestoreFailed), QString::fromLatin1(kRestoreTitle), eSeverityError, true);
    } else {
        // Set before the note goes up: the note's answer and its return both act only while this
        // state holds.
        m_worker->setState(SystemBackupRestoreThread::kRestartPending);
        // Until the restart the controller saves nothing over the restored files.
        setFrameValue(QString::fromLatin1(propword::RestoreDone), QString::fromLatin1(prop::SYS_BackupRestoreProperty),
                      QString::fromLatin1(propword::BackupValue), false);
        putUpRestartNote();
    }
}

// The live data has been replaced: the controller must not run on past it. The note stays up when the page is left,
// and whatever else takes it down (the frame initialising, a software-update report, another message in its place,
// a lost frame link) it comes back once the window is free, until Restart is pressed. Restart restarts only the
// controller, so the note comes back with the frame link down as well.
void SystemBackupRestoreScreen::putUpRestartNote() {
    // Cleared before the message goes up, so that a take-down reported during putUpMessage() can
    // set it again without being overwritten.
    m_bRestartNoteOwed = false;
    MessageWindow* window = putUpMessage(
        QString::fromLatin1(kRestoreDone), QString::fromLatin1(kRestoreTitle), eSeverityNoteRestart, true,
        [this](eMessageWindowButton answer) { onMessageWindowButtonClick(answer); },
        [this] {
            m_bRestartNoteOwed = true;
            // Goes through the event loop, so that whatever is taking the note down can finish
            // first.
            QTimer::singleShot(0, this, &SystemBackupRestoreScreen::putRestartNoteUpAgain);
        },
        MessageLife::UntilAnswered);
    // The note may go up many times in the same window; the unique connection keeps one hide from
    // calling the slot several times.
    if (window != nullptr)
        connect(window, &MessageWindow::visibleChanged, this, &SystemBackupRestoreScreen::putRestartNoteUpAgain,
                Qt::UniqueConnection);
}

void SystemBackupRestoreScreen::putRestartNoteUpAgain() {
    if (!m_bRestartNoteOwed || m_worker->state() != SystemBackupRestoreThread::kRestartPending)
        return;
    // While another message is showing the note stays owed, and the window's next visibleChanged
    // brings control back here.
    const MessageWindow* window = globalMessageWindow();
    if (window == nullptr || window->isVisible())
        return;
    // The window reports its own hiding before the message that replaces it is up: look again once that is done.
    QTimer::singleShot(0, this, [this] {
        const MessageWindow* free = globalMessageWindow();
        // All conditions are read afresh, because a message may have gone up or Restart been
        // pressed since the timer was set. If several retries are queued, the first clears the
        // owed flag and the others do nothing.
        if (m_bRestartNoteOwed && free != nullptr && !free->isVisible() &&
            m_worker->state() == SystemBackupRestoreThread::kRestartPending)
            putUpRestartNote();
    });
}

void SystemBackupRestoreScreen::onMessageWindowButtonClick(tag_eMessageWindowButton button) {
    if (button != eMsgButtonClose)
        return;
    DebugPrintf("onMessageWindowButtonClick() CLOSE, current state: %d\n", m_worker->state());
    // Leaving the pending state and testing it are one step, so a second Close finds kIdle and
    // requests no second restart. With kIdle the note stops returning and backup() is allowed
    // again.
    if (!m_worker->exchangeState(SystemBackupRestoreThread::kRestartPending, SystemBackupRestoreThread::kIdle))
        return;
    // On the bench there is no frame: a restart is never requested.
    if (!IsRunningOnBench())
        setFrameValue(QString::fromLatin1(propword::UpdateSoftware),
                      QString::fromLatin1(prop::SYS_SoftwareUpdateProperty), QStringLiteral("0"), false);
}

// Nothing on the page depends on the worker's state changes, yet the worker still waits for this
// empty slot to run because the connection is blocking.
void SystemBackupRestoreScreen::onUpdateThreadStateChange(int) {}
