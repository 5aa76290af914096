#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

class QTimer;

// The software page's worker. It holds the update state under a lock; the page sets a state and wakes it, and it
// reports every state but "busy" back to the page (over a blocking queued connection, so it waits until the page has
// shown the matching message). It also owns the single-shot timer that bounds each step of the frame transfer. It ends
// when it wakes after the program has begun to shut down, or when it is destroyed.
//
// The controller's own update from a USB bundle is carried here but nothing in the program starts it. Its bundle is
// listed and extracted with tar through the process seam with argument vectors, only into the software folder beside
// the program; a bundle with a member that would land outside that folder (absolute, "..", links) is refused.
class SystemSoftwareUpdateThread : public QThread {
    Q_OBJECT

public:
    enum state : int {
        Idle = 0,
        CtrlInstallRequested = 1,
        FrameUpdateBusy = 2,
        NoUsbDrive = 3,
        NoFrameRelease = 4,
        CtrlBundleOlder = 5,
        CtrlInstalling = 6,
        FrameTransferRunning = 7,
        CtrlInstallComplete = 8,
        FrameUploadComplete = 9,
        FrameNotConnected = 10,
        FrameAddressMissing = 11,
        CtrlInstallFailed = 12,
        FrameTransferFailed = 13,
        TimedOut = 14,
    };

    // `softwareFolder`: the folder holding the releases; empty means "sw" beside the program.
    explicit SystemSoftwareUpdateThread(const QString& softwareFolder = QString());
    // Ends the wait for good and joins the thread; no report is made on the way out.
    ~SystemSoftwareUpdateThread() override;

    QString softwareFolder() const { return m_softwareFolder; }

    int getState();
    // Stores the state and wakes the worker, which reports it.
    void setState(int state);
    // Stores `next` and wakes the worker only when the state held `expected`; false (nothing changed) otherwise.
    bool exchangeState(int expected, int next);
    // Wakes the worker without changing the state: it reports the state it finds.
    void wake();
    // Back to idle: answers the state held before; wakes the worker only when it was not idle.
    int resetState();

    // The controller bundle handed in for installation; starts the controller path when the state is idle.
    bool requestControllerInstall(const QString& bundlePath);

    // The transfer's time-out timer, run by the page on the GUI thread.
    void startTimeout(int milliseconds);
    void stopTimeout();
    bool timeoutActive() const;

    // Extracts the bundle into the software folder and removes the other releases there: CtrlInstallComplete, or
    // CtrlInstallFailed (nothing extracted) when tar fails or a member would leave the folder.
    int installBundle(const QString& bundle);

    // Releases found in the folder: directories (no symbolic links) named "ZRV_*.*", in listing order.
    static QStringList releaseDirectories(const QString& folder);

public slots:
    // The timer's: the step took too long.
    void updateTimeout();

signals:
    void updateThreadStateChange(int state);

protected:
    void run() override;

private:
    int controllerInstall();
    int controllerExtract();
    bool extractBundle(const QString& bundle);
    void removeOtherReleases(const QString& bundle);

    QWaitCondition m_wake;
    QMutex m_lock;
    int m_eState = Idle;
    bool m_stopping = false;
    // Counts the wakes: a state set while the thread is busy reporting the previous one is still seen.
    quint64 m_wakes = 0;
    QString m_sBundlePath;
    QTimer* m_pTimer = nullptr;
    QString m_sSelectedFile;
    QString m_softwareFolder;
};
