#pragma once

#include <functional>

// Flushes the file systems' buffers to disk, so that files just written survive a power cut of the panel.
void SyncFileSystems();
// Puts another flush in place of sync(2), so that tests never flush the machine's disks; an empty function goes
// back to sync(2).
void SetFileSystemSync(std::function<void()> flush);
