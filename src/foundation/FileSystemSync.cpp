/*
 * Flushes through a replaceable hook guarded by a mutex.
 */
#include "foundation/FileSystemSync.h"

#include <mutex>
#include <unistd.h>

namespace {
std::mutex g_guard;
std::function<void()> g_flush;
} // namespace

void SyncFileSystems() {
    std::function<void()> flush;
    {
        std::lock_guard<std::mutex> guard(g_guard);
        // Copied under the lock but called outside it, so a flush may call SetFileSystemSync
        // without deadlock.
        flush = g_flush;
    }
    if (flush)
        flush();
    else
        ::sync();
}

void SetFileSystemSync(std::function<void()> flush) {
    std::lock_guard<std::mutex> guard(g_guard);
    g_flush = std::move(flush);
}
