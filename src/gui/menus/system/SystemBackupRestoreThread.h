#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

// The backup and restore page's worker. It only waits: woken with the idle state it reports that state to the page
// (over a blocking queued connection, so it waits until the page has handled it). The page sets the state to
// kRestartPending after a restore and back to kIdle on the operator's restart answer. It ends when it wakes after
// the program has begun to shut down, or when it is destroyed.
class SystemBackupRestoreThread : public QThread {
    Q_OBJECT

public:
    static constexpr int kIdle = 0;
    static constexpr int kRestartPending = 10;

    SystemBackupRestoreThread() = default;
    // Ends the wait for good and joins the thread; no report is made on the way out.
    ~SystemBackupRestoreThread() override;

    int state();
    void setState(int state);
    // Sets the state under the lock and wakes the worker; false (nothing changed) unless it held `expected`.
    bool exchangeState(int expected, int next);

signals:
    void updateThreadStateChange(int state);

protected:
    void run() override;

private:
    QMutex m_stateLock;
    QWaitCondition m_wake;
    int m_state = kIdle;
    bool m_stopping = false;
};
