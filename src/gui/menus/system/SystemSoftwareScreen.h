#pragma once

#include "foundation/SBCDataInterface.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QMap>
#include <QString>

#include <functional>

class CustomQTable;
class FrameFtpUpload;
class QFile;
class SystemSoftwareUpdateThread;
class TitleBar;

// The software page: the versions of the frame and the control panel and whether they match, the upload of the
// newest frame software bundle to the frame by FTP followed by the frame's install command, and the panel boards'
// reports with the firmware reloads they offer. Its worker holds the update state and reports each state back, and
// the page shows the message that belongs to it. The FTP user and password come from the settings ("FrameUpdate/
// FtpUser", "FrameUpdate/FtpPassword"), whose defaults are the frame's.
class SystemSoftwareScreen : public MenuScreen {
    Q_OBJECT

public:
    // Panel boards as the panel reports them: 0 all boards, 1 to 6 the key, custom and transition boards of the two
    // panels, 7 the touch screen, 8 none.
    enum eHWBoardType : int { ALL_BOARDS = 0, LCD = 7, UNKNOWN_BOARD = 8 };

    // `softwareFolder`: where the releases are; empty means "sw" beside the program.
    explicit SystemSoftwareScreen(QWidget* parent, const QString& softwareFolder = QString());
    ~SystemSoftwareScreen() override;

    CustomQTable* statusTable() const { return m_pStatusTable; }
    SystemSoftwareUpdateThread* updateThread() const { return m_pUpdateThread; }
    FrameFtpUpload* ftpClient() const { return m_pFtp; }
    QString tarballPath() const { return m_sTarballPath; }
    int ftpStatus() const { return m_FTPStatus; }

    void createControls() override;
    void doLayout() override;
    ButtonData* getHorizToolBarData(int* count) override;

    bool isHWBoardMismatch();
    void doPanelHWUpdate(bool flash);
    void refreshConnectionTable();

public slots:
    void slotFrameValueChanged(QString device, QString property, QString value) override;
    void onHorizToolBarClicked() override;
    virtual void slotEthernetSettingUpdated(eNICInfo eInfo);
    virtual void onUpdateThreadStateChange(int state);
    virtual void onMessageWindowButtonClick(tag_eMessageWindowButton eButton);
    virtual void onMessageWindowRestartClicked(tag_eMessageWindowButton eButton);
    virtual void onMessageWindowHWButtonClick(tag_eMessageWindowButton eButton);
    void onMessageWithdrawn();
    void doFTP();
    void ftpCommandFinished(int commandId, bool error);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool doStartFrameUpdate();
    void doFtpPut();
    void deleteFTPObject(bool abort);
    void deleteFileObject();
    using AnswerSlot = void (SystemSoftwareScreen::*)(tag_eMessageWindowButton);
    void connectPopup(AnswerSlot answer);
    void disconnectPopup();
    // Ends the wait on a message taken down unanswered, by what its answer slot was.
    void endWithdrawnWait(AnswerSlot answer);
    void oweRestartNote();
    void putRestartNoteUpAgain();
    // Puts up the page's next message in place of the one shown: the wait on that one ends only when the new one
    // is not a question of the page's own, which then carries the wait.
    void replaceMessage(const std::function<void()>& show);
    void setCell(int row, int column, const QString& text, QColor color);
    QString cellText(int row, int column) const;
    void boardReport(const QString& device, const QString& property, const QString& value);
    void panelLock(bool on);

    CustomQTable* m_pStatusTable = nullptr;
    TitleBar* m_pStatusTitle = nullptr;
    SystemSoftwareUpdateThread* m_pUpdateThread = nullptr;
    int m_FTPStatus = 0;
    FrameFtpUpload* m_pFtp = nullptr;
    QFile* m_pFile = nullptr;
    QString m_sFtpHost;
    QString m_sTarballPath;
    bool m_bFrameUpdate = false;
    // The answer slot of the message the page waits on.
    AnswerSlot m_waitingAnswer = nullptr;
    // While the page replaces its own message: the wait the replaced one withdrew, settled once the new one is up.
    bool m_bReplacingMessage = false;
    AnswerSlot m_withdrawnAnswer = nullptr;
    // The Restart after an upload was taken down by another message and is to come back.
    bool m_bRestartNoteOwed = false;
    QMap<int, bool> m_codeMatch;
    QMap<int, bool> m_boardOk;
    int m_eUpdateBoard = UNKNOWN_BOARD;
};
