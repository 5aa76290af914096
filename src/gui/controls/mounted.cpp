/*
 * Hands out one of a fixed set of mount points for the lifetime of each object and unmounts the
 * medium when the object is destroyed. The static flags are shared by all objects and record which
 * points are taken.
 */
#include "gui/controls/mounted.h"

#include "foundation/Debug.h"
#include "gui/controls/BFileFinder.h"

const char* const mounted::mountPointNames[kMountPoints] = {"/mnt/floppy0/", "/mnt/floppy1/", "/mnt/floppy2/",
                                                            "/mnt/floppy3/", "/mnt/floppy4/"};
bool mounted::mountPointUsed[kMountPoints] = {};

mounted::mounted(std::string device) : m_sDevice(std::move(device)) {
    for (int i = 0; i < kMountPoints; ++i) {
        if (!mountPointUsed[i]) {
            mountPointUsed[i] = true;
            m_iIndex = i;
            m_sMountPoint = mountPointNames[i];
            return;
        }
    }
    throw -1;
}

mounted::~mounted() {
    const std::string target = m_sMountPoint + "root";
    if (!BFileFinder::isMounted2(target.c_str())) {
        mountPointUsed[m_iIndex] = false;
        return;
    }
    // A successful run is repeated until one fails or the attempts run out, so mounts stacked on
    // the same directory come off too. If the first run fails, the mount point stays marked as
    // used.
    for (int attempt = 0; attempt < BFileFinder::kUnmountAttempts; ++attempt) {
        if (!BFileFinder::runProgram(QStringLiteral("umount"), {QString::fromStdString(target)}))
            break;
        mountPointUsed[m_iIndex] = false;
        DebugPrintf("'%s' has been unmounted\n", target.c_str());
    }
}
