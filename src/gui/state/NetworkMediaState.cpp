/*
 * Keeps the running flags of the still store's tasks and the list of mounted media paths. Reports
 * change both in place, while readers get the first running task's text or a snapshot of the
 * paths. The mutex covers the path list alone, so the task flags rely on their callers sharing one
 * thread.
 */
#include "gui/state/NetworkMediaState.h"

#include "foundation/Debug.h"

#include <QDebug>

namespace {

struct StillsTaskText {
    AllStillsStateTypeEnum task;
    const char* text;
};

// In the order the system page names them: the first running task wins.
constexpr StillsTaskText kStillsTaskTexts[] = {
    {STILLS_STATE_LOADING, "Loading"},
    {STILLS_STATE_DELETING, "Deleting"},
    {STILLS_STATE_ERASING, "Erasing"},
};

constexpr int kMediaRemoved = 2;
constexpr int kMediaMounted = 3;

} // namespace

void NetworkMediaState::setStillsTaskState(int task, bool running) {
    const auto found = m_stillsTasks.find(static_cast<AllStillsStateTypeEnum>(task));
    // Using find instead of operator[] keeps an unknown key from adding an entry, which
    // isStillsBackgroundTaskInProgress would then count as a task.
    if (found != m_stillsTasks.end())
        found->second = running;
}

bool NetworkMediaState::isStillsBackgroundTaskInProgress() const {
    for (const auto& [task, running] : m_stillsTasks)
        if (running)
            return true;
    return false;
}

QString NetworkMediaState::GetBackgroundTaskString() const {
    for (const StillsTaskText& row : kStillsTaskTexts)
        if (m_stillsTasks.at(row.task))
            return QString::fromLatin1(row.text);
    return {};
}

QStringList* NetworkMediaState::getMountedPaths() {
    // The snapshot belongs to the thread, not to the object: the thread's next call, on whichever
    // instance, overwrites the list behind an earlier pointer.
    thread_local QStringList snapshot;
    const std::lock_guard<std::mutex> guard(m_mountedLock);
    snapshot = m_mountedPaths;
    return &snapshot;
}

void NetworkMediaState::applyFileFinderReport(const QString& path, int state) {
    const std::lock_guard<std::mutex> guard(m_mountedLock);
    if (state == kMediaRemoved && m_mountedPaths.contains(path)) {
        qDebug("Removing %s", path.toStdString().c_str());
        m_mountedPaths.removeOne(path);
    } else if (state == kMediaMounted && !m_mountedPaths.contains(path)) {
        qDebug("Adding %s", path.toStdString().c_str());
        m_mountedPaths.append(path);
    }
}
