#pragma once

#include <string>

// One removable medium mounted by the media watcher: its partition and the mount point it took, one of five. The
// device is mounted on the mount point followed by "root".
class mounted {
public:
    static constexpr int kMountPoints = 5;
    static const char* const mountPointNames[kMountPoints];
    static bool mountPointUsed[kMountPoints];

    // Takes the first free mount point; throws the integer -1 when all five are used.
    explicit mounted(std::string device);
    // Unmounts the medium and frees its mount point.
    ~mounted();
    mounted(const mounted&) = delete;
    mounted& operator=(const mounted&) = delete;

    const std::string& device() const { return m_sDevice; }
    const std::string& mountPoint() const { return m_sMountPoint; }
    int index() const { return m_iIndex; }

private:
    std::string m_sDevice;
    std::string m_sMountPoint;
    int m_iIndex = -1;
};
