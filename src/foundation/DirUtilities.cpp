#include "foundation/DirUtilities.h"

#include "foundation/Debug.h"
#include "foundation/SysErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileInfoList>

namespace dir_utilities {
namespace {

// The new tree is built here and the old one parked here during the swap, both beside the target.
constexpr const char* kStagingSuffix = ".cpDir-new";
constexpr const char* kParkedSuffix = ".cpDir-old";

QFileInfoList Entries(const QString& path) {
    return QDir(path).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
}

// Copies the entries of source into the existing directory target.
int CopyEntries(const QString& source, const QString& target) {
    for (const QFileInfo& entry : Entries(source)) {
        const QString from = source + "/" + entry.fileName();
        const QString to = target + "/" + entry.fileName();
        if (entry.isSymLink()) {
            DebugPrintf("Unhandled item \"%s\" in cpDir", from.toStdString().c_str());
        } else if (entry.isDir()) {
            if (!QDir(target).mkdir(entry.fileName()) || CopyEntries(from, to) < 0)
                return SYS_FAILURE;
        } else if (entry.isFile()) {
            if (!QFile::copy(from, to))
                return SYS_FAILURE;
        } else {
            DebugPrintf("Unhandled item \"%s\" in cpDir", from.toStdString().c_str());
        }
    }
    return SYS_OK;
}

// Whether the tree holds a hidden entry anywhere: such a tree cannot be removed whole.
bool HoldsHidden(const QString& path) {
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries)
        if (entry.isHidden() || (entry.isDir() && !entry.isSymLink() && HoldsHidden(path + "/" + entry.fileName())))
            return true;
    return false;
}

bool Inside(const QString& path, const QString& tree) {
    return path == tree || path.startsWith(tree + "/");
}

} // namespace
} // namespace dir_utilities

using namespace dir_utilities;

bool rmDir(const QString& path) {
    const QFileInfo info(path);
    // A link is taken away itself; what it points to lies outside the tree.
    if (info.isSymLink())
        return QFile::remove(path);
    if (!info.exists())
        return true;
    for (const QFileInfo& entry : Entries(path)) {
        const QString full = path + "/" + entry.fileName();
        const bool removed = entry.isDir() && !entry.isSymLink() ? rmDir(full) : QDir(path).remove(entry.fileName());
        if (!removed)
            return false;
    }
    return QDir(info.absolutePath()).rmdir(info.fileName());
}

int cpDir(const QString& source, const QString& target) {
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isDir())
        return SYS_NOT_FOUND;
    const QFileInfo targetInfo(target);
    const QString sourcePath = sourceInfo.canonicalFilePath();
    const QString targetParent = QFileInfo(targetInfo.absolutePath()).canonicalFilePath();
    // The copy would land in the tree it reads.
    if (targetParent.isEmpty() || Inside(targetParent + "/" + targetInfo.fileName(), sourcePath))
        return SYS_FAILURE;

    const QString staging = targetParent + "/" + targetInfo.fileName() + kStagingSuffix;
    const QString parked = targetParent + "/" + targetInfo.fileName() + kParkedSuffix;
    const QString live = targetParent + "/" + targetInfo.fileName();
    // The old tree would stay beside the new one and block every later copy: refuse before touching anything.
    const QFileInfo liveInfo(live);
    if (liveInfo.isDir() && !liveInfo.isSymLink() && HoldsHidden(live))
        return SYS_FAILURE;
    rmDir(staging);
    if (!QDir(targetParent).mkdir(QFileInfo(staging).fileName()) || CopyEntries(sourcePath, staging) < 0) {
        rmDir(staging);
        return SYS_FAILURE;
    }

    rmDir(parked);
    const bool hadTarget = QFileInfo::exists(live);
    if (hadTarget && !QDir().rename(live, parked)) {
        rmDir(staging);
        return SYS_FAILURE;
    }
    if (!QDir().rename(staging, live)) {
        if (hadTarget)
            QDir().rename(parked, live);
        rmDir(staging);
        return SYS_FAILURE;
    }
    rmDir(parked);
    return SYS_OK;
}
