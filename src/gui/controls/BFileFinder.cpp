/*
 * Watches for USB partitions, mounts them and tells a listener when media come and go.
 * Construction clears away old mounts; monitorFunction then loops in the thread that calls it,
 * compares /proc/partitions with the list of mounted media, drops what is gone and mounts what is
 * new. The mount and umount programs are run through runProgram, and /proc/mounts tells what is
 * mounted. The list of media and the found paths are changed under m_lock, while the enabled and
 * stop flags are atomic.
 */
#include "gui/controls/BFileFinder.h"

#include "foundation/Debug.h"
#include "foundation/SysErrors.h"
#include "gui/controls/mounted.h"

#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The space-separated field `n` (from 0) of a line.
std::string finderField(const char* line, int n) {
    // Runs of blanks count as one separator, so field 3 of "   8   17   1000 sdb1" is "sdb1". A
    // line with too few fields gives an empty string.
    std::istringstream in(line);
    std::string field;
    for (int i = 0; i <= n; ++i) {
        if (!(in >> field))
            return {};
    }
    return field;
}

void finderSleep(int seconds) {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

// Unmounts `path` while it stays mounted, at most six times, stopping at the first failure.
void unmountRepeatedly(const std::string& path) {
    if (!BFileFinder::isMounted2(path.c_str()))
        return;
    // The mount table is not read again in this loop; a failing umount is what ends it early.
    // Mounts stacked on one path come off one per round, and a path with a single mount takes two
    // runs, the second of which fails.
    for (int attempt = 0; attempt < BFileFinder::kUnmountAttempts; ++attempt) {
        if (!BFileFinder::runProgram(QStringLiteral("umount"), {QString::fromStdString(path)}))
            break;
        DebugPrintf("'%s' has been unmounted\n", path.c_str());
    }
}

} // namespace

BFileFinder::BFileFinder() {
    // Checked before anything is touched, because mounting and unmounting need root. After the
    // throw no object exists, so the destructor does not run.
    if (getuid() != 0) {
        ErrorPrintf("Error: BFileFinder requires that the user be root");
        throw SYS_FAILURE;
    }
    umountAll();
}

BFileFinder::~BFileFinder() = default;

bool BFileFinder::runProgram(const QString& program, const QStringList& arguments) {
    // Blocks until the program ends. QProcess::execute answers with a negative number when the
    // program cannot start or crashes, so both count as failure.
    return QProcess::execute(program, arguments) == 0;
}

void BFileFinder::umountAll() {
    for (const char* mountPoint : mounted::mountPointNames) {
        // The inner mount goes first, since a mount point cannot be unmounted while another mount
        // lies below it.
        unmountRepeatedly(std::string(mountPoint) + "root");
        unmountRepeatedly(mountPoint);
        // The listing follows the unmounting, because a medium still mounted here would hide the
        // directory's own files.
        DIR* dir = opendir(mountPoint);
        if (!dir)
            continue;
        while (const dirent* entry = readdir(dir)) {
            const std::string path = std::string(mountPoint) + entry->d_name;
            struct stat info {};
            // lstat does not follow links, so a symbolic link is kept even when its name matches,
            // and so is a directory.
            if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                continue;
            if (filenameMatches("*.tar.gz", entry->d_name)) {
                DebugPrintf("Removing old file %s%s\n", mountPoint, entry->d_name);
                std::remove(path.c_str());
            }
        }
        closedir(dir);
    }
}

bool BFileFinder::isMounted2(const char* path) {
    FILE* mounts = std::fopen("/proc/mounts", "r");
    if (!mounts)
        return false;
    const std::string wanted(path);
    char line[201];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, mounts)) {
        std::string mountPoint = finderField(line, 1);
        // When the wanted path ends in a slash, the entry gets one too: "/mnt/a" becomes
        // "/mnt/a/". The comparison is by prefix, so a mount at "/mnt/a/root" also answers for
        // "/mnt/a/".
        if (!wanted.empty() && wanted.back() == '/' && (mountPoint.empty() || mountPoint.back() != '/'))
            mountPoint += '/';
        found = mountPoint.compare(0, wanted.size(), wanted) == 0;
    }
    std::fclose(mounts);
    return found;
}

bool BFileFinder::isMounted(const char* device) {
    FILE* mounts = std::fopen("/proc/mounts", "r");
    if (!mounts)
        return false;
    const std::string wanted(device);
    char line[201];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, mounts)) {
        // "/dev/sdb1 /mnt/...": the second "/"-separated piece starts with the device name.
        const std::string text(line);
        // For "/dev/sdb1 /mnt/a" first is 1 and second is 4, so the comparison starts at index 5,
        // at "sdb1".
        const size_t first = text.find_first_not_of('/');
        const size_t second = first == std::string::npos ? first : text.find('/', first);
        if (second == std::string::npos)
            continue;
        found = text.compare(second + 1, wanted.size(), wanted) == 0;
    }
    std::fclose(mounts);
    return found;
}

bool BFileFinder::filenameMatches(const char* pattern, const char* name) {
    if (*pattern == '\0')
        return *name == '\0';
    // A star either matches nothing, and the pattern moves on, or takes one character and stays.
    // "*.tar.gz" against "a.tar.gz" first fails with '.' against 'a', then takes the 'a' and
    // matches the rest. The whole name must match, so "a.tar.gz.1" does not.
    if (*pattern == '*')
        return filenameMatches(pattern + 1, name) || (*name != '\0' && filenameMatches(pattern, name + 1));
    if (*name == '\0')
        return false;
    return (*pattern == '?' || *pattern == *name) && filenameMatches(pattern + 1, name + 1);
}

int BFileFinder::findAllFiles(const char*, const char* path) {
    struct stat info {};
    if (stat(path, &info) != 0)
        DebugPrintf("Error: Can't stat '%s\n", path);
    else if (S_ISDIR(info.st_mode))
        DebugPrintf("BFileFinder::findAllFiles not supported\r");
    else
        DebugPrintf("Error: '%s' is not a directory\n", path);
    return 0;
}

int BFileFinder::SearchForFiles(const char* path, const char** patterns) {
    int found = 0;
    // The list of patterns ends at a null pointer, and a null list counts as empty.
    for (const char** pattern = patterns; pattern && *pattern; ++pattern)
        found += findAllFiles(*pattern, path);
    Rewind();
    return found;
}

void BFileFinder::Rewind() {
    m_iReadPosition = 0;
}

const char* BFileFinder::nextFileName() {
    if (m_iReadPosition >= m_found.size())
        return nullptr;
    // The pointer leads into the finder's own string and lasts only as long as that entry stays in
    // m_found unchanged.
    return m_found[m_iReadPosition++].c_str();
}

void BFileFinder::report(const char* path, sFileFinderState state) {
    if (m_pListener)
        m_pListener->onFileFinderUpdate(path, state);
}

void BFileFinder::monitorFunction(BFileFinder* finder) {
    time_t lastChange = 0;
    bool firstPass = true;
    // The stop flag is read only here, so a pass already under way finishes first, with its sleeps
    // and mounts.
    while (!finder->m_bStop) {
        // 1. Wait while disabled or while a software update runs.
        const bool upgrading = finder->m_pListener && finder->m_pListener->IsCodeUpgradeInProgress();
        // When the finder is disabled during an update, the longer wait of the update applies.
        if (!finder->m_bEnabled || upgrading) {
            finderSleep(upgrading ? 5 : 2);
            continue;
        }
        // 2. Only a change of the USB device list starts a scan.
        struct stat devices {};
        // The first successful stat leads to a scan whatever the time stamp says, so media plugged
        // in before the start are found too.
        if (stat("/proc/bus/usb/devices", &devices) != 0 || (!firstPass && devices.st_mtime == lastChange)) {
            finderSleep(1);
            continue;
        }
        firstPass = false;
        lastChange = devices.st_mtime;
        finder->report(nullptr, FILE_FINDER_DEVICES_CHANGED);
        // The kernel lists a partition only after probing the new device, so reading
        // /proc/partitions at once could miss it.
        finderSleep(6);

        // 3. The partitions.
        FILE* partitions = std::fopen("/proc/partitions", "r");
        if (!partitions) {
            DebugPrintf("Can't open /proc/partitions");
            finderSleep(1);
            continue;
        }
        std::vector<std::string> devicesNow;
        char line[81];
        // Skips the heading and the blank line below it. The count is tested before the read, so
        // no third line is lost.
        for (int header = 0; header < 2 && std::fgets(line, sizeof line, partitions); ++header) {
        }
        while (std::fgets(line, sizeof line, partitions))
            devicesNow.push_back(finderField(line, 3));
        std::fclose(partitions);

        // 4. Media that went away.
        finder->m_lock.getMutex();
        for (auto it = finder->m_mounted.begin(); it != finder->m_mounted.end();) {
            if (std::find(devicesNow.begin(), devicesNow.end(), (*it)->device()) != devicesNow.end()) {
                ++it;
                continue;
            }
            // Copied first, because the erase below destroys the record while the path is still
            // needed for the report.
            const std::string mountPoint = (*it)->mountPoint();
            // The mount point ends in a slash, so "/mnt/a/" drops "/mnt/a/root/x" but keeps
            // "/mnt/ab/x".
            std::erase_if(finder->m_found,
                          [&](const std::string& path) { return path.compare(0, mountPoint.size(), mountPoint) == 0; });
            it = finder->m_mounted.erase(it);
            if (finder->m_bEnabled)
                finder->report(mountPoint.c_str(), FILE_FINDER_REMOVED);
        }
        finder->m_lock.releaseMutex();

        // 5. New USB partitions.
        bool retry = false;
        for (const std::string& device : devicesNow) {
            // Whole disks such as "sdb" pass as well as partitions such as "sdb1"; if mount
            // refuses one, the loop goes on to the next name.
            if (device.rfind("sd", 0) != 0)
                continue;
            if (isMounted(device.c_str())) {
                DebugPrintf("%s is mounted already\n", device.c_str());
                continue;
            }
            std::unique_ptr<mounted> medium;
            try {
                // Until it is moved into m_mounted, the record belongs to this round and is
                // destroyed on every way out of it.
                medium = std::make_unique<mounted>(device);
            } catch (int) {
                DebugPrintf("Exception:  No mount-points available");
                break;
            }
            const std::string mountPoint = medium->mountPoint();
            struct stat info {};
            if (stat(mountPoint.c_str(), &info) != 0) {
                if (mkdir(mountPoint.c_str(), 0755) != 0) {
                    DebugPrintf("Can't create mount point '%s'\n", mountPoint.c_str());
                    retry = true;
                    break;
                }
                DebugPrintf("Created mount point '%s'\n", mountPoint.c_str());
            } else if (!S_ISDIR(info.st_mode)) {
                DebugPrintf("Mount point '%s' exists and is not a directory!\n", mountPoint.c_str());
                retry = true;
                break;
            }
            const std::string target = mountPoint + "root";
            // The result is not needed: the directory may exist already, and if it is missing the
            // mount below fails.
            mkdir(target.c_str(), 0755);
            const QStringList mountArguments{QStringLiteral("-o"), QStringLiteral("shortname=mixed"),
                                             QStringLiteral("/dev/") + QString::fromStdString(device),
                                             QString::fromStdString(target)};
            if (!runProgram(QStringLiteral("mount"), mountArguments)) {
                DebugPrintf("Failed to mount %s\n", device.c_str());
                continue;
            }
            DebugPrintf("Mounted '%s' on '%sroot'\n", device.c_str(), mountPoint.c_str());
            // The lock is taken only for the list change, so a slow mount does not hold it.
            finder->m_lock.getMutex();
            finder->m_mounted.push_back(std::move(medium));
            finder->m_lock.releaseMutex();
            // The finder may have been disabled during the pass; the medium is then kept in the
            // list without a report.
            if (finder->m_bEnabled)
                finder->report(mountPoint.c_str(), FILE_FINDER_MOUNTED);
        }
        // A mount point that cannot be made ends this scan; the next pass tries again.
        (void)retry;
        finderSleep(1);
    }
}
