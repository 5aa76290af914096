/*
 * Parks a worker thread on a wait condition and, when a wake finds the idle state, signals that
 * state to the page. One mutex guards both the state and the stop flag; exchangeState wakes the
 * thread, while setState changes the state silently.
 */
#include "gui/menus/system/SystemBackupRestoreThread.h"

#include "foundation/CSystemUtil.h"

#include <QMutexLocker>

SystemBackupRestoreThread::~SystemBackupRestoreThread() {
    {
        QMutexLocker lock(&m_stateLock);
        m_stopping = true;
        m_wake.wakeAll();
    }
    // The inner scope has released the mutex by now: run() must take it again to come out of its
    // wait, so joining with it held would deadlock.
    wait();
}

int SystemBackupRestoreThread::state() {
    QMutexLocker lock(&m_stateLock);
    return m_state;
}

void SystemBackupRestoreThread::setState(int state) {
    QMutexLocker lock(&m_stateLock);
    m_state = state;
}

bool SystemBackupRestoreThread::exchangeState(int expected, int next) {
    QMutexLocker lock(&m_stateLock);
    if (m_state != expected)
        return false;
    m_state = next;
    m_wake.wakeAll();
    return true;
}

void SystemBackupRestoreThread::run() {
    if (CSystemUtil::IsSystemShuttingDown())
        return;
    QMutexLocker lock(&m_stateLock);
    while (!m_stopping) {
        m_wake.wait(&m_stateLock);
        if (m_stopping)
            break;
        if (m_state == kIdle) {
            const int reported = m_state;
            // The page's slot runs on the GUI thread and may take the lock itself.
            lock.unlock();
            emit updateThreadStateChange(reported);
            lock.relock();
        }
        if (CSystemUtil::IsSystemShuttingDown())
            return;
    }
}
