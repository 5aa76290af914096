#pragma once

// Threads of the threaded tests: each side runs on a thread of its own, and a watchdog ends the program with a
// failure when the sides wait for each other for good (such threads cannot be joined).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace thread_sides {

// Far beyond what the rounds take even under the thread sanitizer: only threads that wait for each other reach it.
constexpr auto kWatchdogLimit = std::chrono::seconds(90);

// Ends the test program with a failure when the work it watches has not ended in time: threads that wait for each
// other for good cannot be joined, so the test cannot end otherwise.
class Watchdog {
public:
    explicit Watchdog(std::string what) : m_what(std::move(what)) {
        m_thread = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_lock);
            if (!m_ended.wait_for(lock, kWatchdogLimit, [this] { return m_done; })) {
                std::fprintf(stderr, "FAILED: %s did not end: the threads wait for each other\n", m_what.c_str());
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_done = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string m_what;
    std::mutex m_lock;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};

// Runs body on a thread of its own; Join waits for it.
class Side {
public:
    explicit Side(std::function<void()> body) : m_thread([this, body = std::move(body)] {
        body();
        m_done = true;
    }) {}
    ~Side() { Join(); }
    Side(const Side&) = delete;
    Side& operator=(const Side&) = delete;
    bool Done() const { return m_done; }
    void Join() {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

} // namespace thread_sides
