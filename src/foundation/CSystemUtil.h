#pragma once

#include <atomic>

// Program-wide start-up and shutdown state that every service loop, link wait and worker thread polls.
class CSystemUtil {
public:
    static std::atomic<bool> s_bAllInitDone;
    static std::atomic<bool> s_bSystemShuttingDown;
    static void SetSystemIsShuttingDown() { s_bSystemShuttingDown = true; }
    static bool IsSystemShuttingDown() { return s_bSystemShuttingDown; }
};
