#pragma once

#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QString>
#include <QStringList>

class SystemBackupRestoreThread;
class TitleBar;

// The backup and restore page: copies the whole data directory "ZRVData" into a folder chosen in a directory
// dialog (the controller puts the frame's settings into it as backup register 9999 just before the copy and takes
// them out of the live directory just after), and copies such a backup back over the data directory, after which
// the operator's "Restart" answer restarts the controller. Copies go through cpDir, which swaps a complete copy in
// only on success; a copy into its own source (or out of its own target) is refused before anything is sent.
class SystemBackupRestoreScreen : public MenuScreen {
    Q_OBJECT

public:
    explicit SystemBackupRestoreScreen(QWidget* parent);

    static QString getLabelText();
    // The live data directory: the program's directory followed by the data directory's name.
    static QString dataDirectory();
    TitleBar* instructionLabel() const { return m_label; }
    // Whether the frame's still store runs a task (loading, erasing...): a backup or restore is refused then, as
    // the data directory and the frame's settings would be copied half way through it.
    static bool stillsTaskRuns();
    // The refusal's title and text, naming the task; the System menu gives the same for Save All and for Backup
    // and Restore.
    static QString stillsTaskTitle();
    static QString stillsTaskText();
    SystemBackupRestoreThread* worker() const { return m_worker; }

    void createControls() override;
    void doLayout() override;
    ButtonData* getHorizToolBarData(int* size) override;

public slots:
    void onHorizToolBarClicked() override;
    virtual void onMessageWindowButtonClick(tag_eMessageWindowButton button);
    virtual void onUpdateThreadStateChange(int state);
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;

private:
    // The folders chosen in the directory dialog; empty when it was cancelled.
    QStringList chooseDirectories(const QString& caption);
    void backup();
    void restore();
    // Says so and answers true while the still store runs a task: asked before the folder dialog and again after
    // it, as a task may start while it is open.
    bool refusedWhileStillsTaskRuns();
    void putUpRestartNote();
    void putRestartNoteUpAgain();

    TitleBar* m_label = nullptr;
    SystemBackupRestoreThread* m_worker = nullptr;
    // The Restart note was taken down unanswered and is to come back.
    bool m_bRestartNoteOwed = false;
    // The controller's answer to the backup's save and register store: negative when a file was not written.
    int m_iBackupSaveStatus = 0;
};
