/*
 * Runs a worker thread that sleeps on a wake counter and, when the counter has moved, emits the
 * state it finds. The setters change the state and raise the counter together under m_lock, so
 * state and wake-up can't drift apart. A requested controller install passes through a version
 * check, two tar listings and an extraction before the other releases are deleted. The lock is
 * released while signals are emitted and tar runs, so the state can change in the meantime. States
 * set before run() begins are replaced by Idle and not reported.
 */
#include "gui/menus/system/SystemSoftwareUpdateThread.h"

#include "foundation/CSystemUtil.h"
#include "foundation/Debug.h"
#include "foundation/ProcessRunner.h"
#include "foundation/ProgramPath.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/TextUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTimer>

namespace {

constexpr char kSwUpdateTar[] = "tar";
constexpr char kSwUpdateReleasePattern[] = "ZRV_*.*";

struct SwUpdateVersion {
    int major = 0, minor = 0, build = 0;
    // Compares numerically, field by field, with a later field deciding only on a tie: 2.9.5 is
    // less than 2.10.0 because 9 < 10, although as text it would sort after it. Equal versions are
    // not less.
    bool operator<(const SwUpdateVersion& o) const {
        if (major != o.major)
            return major < o.major;
        if (minor != o.minor)
            return minor < o.minor;
        return build < o.build;
    }
};

SwUpdateVersion swUpdateVersionOf(const QString& name) {
    SwUpdateVersion v;
    extractVersionNumbers(name, v.major, v.minor, v.build);
    return v;
}

// A member name that stays inside the folder it is extracted into: relative, no "..", not empty.
bool swUpdateMemberStaysInside(const QString& member) {
    if (member.isEmpty() || member.startsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = member.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Compares whole path parts, so "a/../b" is refused while a name such as "a..b" passes.
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

} // namespace

// The timer is created with the thread object, so it lives in the creating thread, not in the
// worker. It has to be started and stopped from there, and updateTimeout() runs there too.
SystemSoftwareUpdateThread::SystemSoftwareUpdateThread(const QString& softwareFolder)
    : m_pTimer(new QTimer(this)), m_softwareFolder(softwareFolder) {
    if (m_softwareFolder.isEmpty())
        m_softwareFolder = QDir::cleanPath(QString::fromStdString(GetProgramExecPath()) + QStringLiteral("/sw"));
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &SystemSoftwareUpdateThread::updateTimeout);
}

SystemSoftwareUpdateThread::~SystemSoftwareUpdateThread() {
    {
        // The lock must be released before wait(): the worker needs it to leave its wait and see
        // m_stopping, so joining with it held would deadlock.
        QMutexLocker lock(&m_lock);
        m_stopping = true;
        ++m_wakes;
        m_wake.wakeAll();
    }
    wait();
}

int SystemSoftwareUpdateThread::getState() {
    QMutexLocker lock(&m_lock);
    return m_eState;
}

void SystemSoftwareUpdateThread::setState(int state) {
    QMutexLocker lock(&m_lock);
    m_eState = state;
    ++m_wakes;
    m_wake.wakeAll();
}

// Test and store happen under one lock, so of two callers expecting the same state only one
// succeeds, unless `next` equals `expected`.
bool SystemSoftwareUpdateThread::exchangeState(int expected, int next) {
    QMutexLocker lock(&m_lock);
    if (m_eState != expected)
        return false;
    m_eState = next;
    ++m_wakes;
    m_wake.wakeAll();
    return true;
}

void SystemSoftwareUpdateThread::wake() {
    QMutexLocker lock(&m_lock);
    ++m_wakes;
    m_wake.wakeAll();
}

int SystemSoftwareUpdateThread::resetState() {
    QMutexLocker lock(&m_lock);
    const int previous = m_eState;
    if (previous != Idle) {
        m_eState = Idle;
        ++m_wakes;
        m_wake.wakeAll();
    }
    return previous;
}

// The path is stored before the lock is released, so a worker that sees the request also sees its
// bundle. A second request is refused until the state is back to Idle.
bool SystemSoftwareUpdateThread::requestControllerInstall(const QString& bundlePath) {
    QMutexLocker lock(&m_lock);
    if (m_eState != Idle)
        return false;
    m_sSelectedFile = bundlePath;
    m_eState = CtrlInstallRequested;
    ++m_wakes;
    m_wake.wakeAll();
    return true;
}

void SystemSoftwareUpdateThread::startTimeout(int milliseconds) {
    // Starting a timer that is already running restarts it with the new interval.
    m_pTimer->start(milliseconds);
}

void SystemSoftwareUpdateThread::stopTimeout() {
    m_pTimer->stop();
}

bool SystemSoftwareUpdateThread::timeoutActive() const {
    return m_pTimer->isActive();
}

void SystemSoftwareUpdateThread::updateTimeout() {
    m_pTimer->stop();
    // Replaces whatever state is held, so a step that has finished in time needs stopTimeout()
    // before the timer fires.
    setState(TimedOut);
}

QStringList SystemSoftwareUpdateThread::releaseDirectories(const QString& folder) {
    QStringList releases;
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QString::fromLatin1(kSwUpdateReleasePattern)},
                                   QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries)
        releases.append(entry.fileName());
    return releases;
}

void SystemSoftwareUpdateThread::run() {
    QMutexLocker lock(&m_lock);
    m_eState = Idle;
    // Wakes counted up to here are treated as seen, so the first report waits for a fresh one.
    quint64 seen = m_wakes;
    // Once the program shuts down the worker ends at its next wake-up, after reporting what it found.
    while (!m_stopping && !CSystemUtil::IsSystemShuttingDown()) {
        // The loop tests the counter and not the return of wait(), because a condition variable
        // may wake without cause.
        while (!m_stopping && m_wakes == seen)
            m_wake.wait(&m_lock);
        if (m_stopping)
            break;
        // Catches up with all wakes at once: if seen is 4 and three setState() calls raise the
        // counter to 7, one pass follows and reports the last state stored.
        seen = m_wakes;
        const int current = m_eState;
        // The page's handlers and the time-out take the lock on the GUI thread: never hold it across a report.
        lock.unlock();
        if (current == CtrlInstallRequested) {
            emit updateThreadStateChange(current);
            // The install steps store their state without raising the counter, so their results
            // are emitted here directly and don't cause another pass.
            int next = controllerInstall();
            if (next == CtrlInstalling)
                next = controllerExtract();
            emit updateThreadStateChange(next);
        } else if (current == CtrlInstalling) {
            emit updateThreadStateChange(controllerExtract());
        } else if (current != FrameUpdateBusy) {
            emit updateThreadStateChange(current);
        }
        // m_stopping and m_wakes are guarded by the lock, so it is taken again before the loop
        // conditions read them.
        lock.relock();
    }
}

// Decides whether the requested bundle may be installed, and stores the answer with the path for
// controllerExtract(). With no mounted path the answer is NoUsbDrive and the versions are not
// compared.
int SystemSoftwareUpdateThread::controllerInstall() {
    QString bundle;
    {
        QMutexLocker lock(&m_lock);
        bundle = m_sSelectedFile;
    }
    ISBCDataInterface* data = GetDUZData();
    const QStringList* mounted = data != nullptr ? data->getMountedPaths() : nullptr;
    int next = NoUsbDrive;
    if (mounted != nullptr && !mounted->isEmpty()) {
        DebugPrintf("Found: %s\n", qPrintable(mounted->first()));
        const SwUpdateVersion offered = swUpdateVersionOf(QFileInfo(bundle).fileName());
        const QStringList installed = releaseDirectories(m_softwareFolder);
        // With no release installed nothing counts as older. A bundle of the same version as the
        // first listed release is accepted too, which allows a reinstall.
        const bool older = !installed.isEmpty() && offered < swUpdateVersionOf(installed.first());
        next = older ? CtrlBundleOlder : CtrlInstalling;
    }
    QMutexLocker lock(&m_lock);
    m_sBundlePath = bundle;
    m_eState = next;
    return next;
}

int SystemSoftwareUpdateThread::controllerExtract() {
    emit updateThreadStateChange(CtrlInstalling);
    QString bundle;
    {
        QMutexLocker lock(&m_lock);
        bundle = m_sBundlePath;
    }
    // Runs without the lock, since tar can take long and the GUI thread needs the lock for
    // getState() and the setters.
    const int result = installBundle(bundle);
    QMutexLocker lock(&m_lock);
    m_sBundlePath.clear();
    m_eState = result;
    return m_eState;
}

int SystemSoftwareUpdateThread::installBundle(const QString& bundle) {
    if (!extractBundle(bundle))
        return CtrlInstallFailed;
    // Reached only after a successful extraction, so a failed bundle leaves the installed releases
    // in place.
    removeOtherReleases(bundle);
    return CtrlInstallComplete;
}

bool SystemSoftwareUpdateThread::extractBundle(const QString& bundle) {
    const QFileInfo folder(m_softwareFolder);
    if (folder.exists() && !folder.isDir()) {
        ErrorPrintf("Error:  %s exists, but it is not a directory\n", qPrintable(m_softwareFolder));
        return false;
    }
    if (!folder.exists() && !QDir().mkpath(m_softwareFolder)) {
        ErrorPrintf("Error:  Can't create %s directory\n", qPrintable(m_softwareFolder));
        return false;
    }
    if (bundle.isEmpty() || !QFileInfo(bundle).isFile())
        return false;
    // Fills the placeholder in the tar options: "-t%1f" becomes "-tzf" for a .gz bundle and "-tf"
    // for others.
    const QString compressed = bundle.endsWith(QLatin1String(".gz")) ? QStringLiteral("z") : QString();
    ProcessRunner& runner = GetProcessRunner();
    // Names first: every member must land inside the software folder.
    QByteArray names;
    if (!runner.Run(QString::fromLatin1(kSwUpdateTar), {QStringLiteral("-t%1f").arg(compressed), bundle}, &names))
        return false;
    const QStringList members = QString::fromLocal8Bit(names).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (members.isEmpty())
        return false;
    for (const QString& member : members) {
        if (!swUpdateMemberStaysInside(member)) {
            ErrorPrintf("Refused software bundle %s: member %s leaves the software folder\n", qPrintable(bundle),
                        qPrintable(member));
            return false;
        }
    }
    // Then the kinds: a link could point anywhere, and a later member written through it would follow.
    QByteArray listing;
    if (!runner.Run(QString::fromLatin1(kSwUpdateTar), {QStringLiteral("-tv%1f").arg(compressed), bundle}, &listing))
        return false;
    // A verbose tar listing starts each entry with its type letter: 'l' for a symbolic link, 'h'
    // for a hard link.
    for (const QByteArray& line : listing.split('\n')) {
        if (line.startsWith('l') || line.startsWith('h')) {
            ErrorPrintf("Refused software bundle %s: it holds links\n", qPrintable(bundle));
            return false;
        }
    }
    QByteArray output;
    if (!runner.Run(QString::fromLatin1(kSwUpdateTar),
                    {QStringLiteral("-x%1f").arg(compressed), bundle, QStringLiteral("-C"), m_softwareFolder},
                    &output)) {
        ErrorPrintf("There was a problem while running tar\n");
        return false;
    }
    // The release the bundle carries is its first member's top folder; it must be there now.
    const QString release = members.first().split(QLatin1Char('/'), Qt::SkipEmptyParts).value(0);
    // For a first member "ZRV_2.1/bin/x" this looks for "ZRV_2.1" in the software folder. The
    // check runs before the other releases are removed, so they are not deleted for a bundle that
    // left no such folder.
    if (release.isEmpty() || !QFileInfo(m_softwareFolder + QLatin1Char('/') + release).exists()) {
        ErrorPrintf("There was a problem while running tar\n");
        return false;
    }
    return true;
}

void SystemSoftwareUpdateThread::removeOtherReleases(const QString& bundle) {
    // Takes the release name from the bundle's file name: "/media/ZRV_2.1.tar.gz" becomes
    // "/media/ZRV_2.1" and then "ZRV_2.1".
    QString kept = bundle.left(bundle.indexOf(QLatin1String(".tar")));
    kept = kept.mid(kept.lastIndexOf(QLatin1Char('/')) + 1);
    if (kept.isEmpty()) {
        ErrorPrintf("Error:  filename problem in doRemoveAllOthers()\n");
        return;
    }
    // The candidates come from releaseDirectories(), so folders outside the release pattern and
    // symbolic links are not touched.
    for (const QString& release : releaseDirectories(m_softwareFolder)) {
        if (release != kept)
            QDir(m_softwareFolder + QLatin1Char('/') + release).removeRecursively();
    }
}
