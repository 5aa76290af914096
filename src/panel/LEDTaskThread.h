#pragma once

#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class CtrlMain;
class FrameSettings;
class PanelMgr;
class SystemVars;

// The fader-bar LED thread: keeps the LEDs beside the panel's fader bars in step with the transition positions that
// the frame reports, one pass per period, until it is stopped or the program shuts down.
class LEDTaskThread : public QThread {
public:
    static constexpr std::chrono::milliseconds kPeriod{56};

    LEDTaskThread() = default;
    // Stops the thread and waits for it.
    ~LEDTaskThread() override;
    LEDTaskThread(const LEDTaskThread&) = delete;
    LEDTaskThread& operator=(const LEDTaskThread&) = delete;

    // Sets the stop flag and wakes the sleep, so that the thread ends after the pass it may be in.
    void Stop();
    // Passes run since the start, counted whether or not they sent anything; a test waits on it to know that the
    // thread has looked at a change.
    unsigned PassCount() const { return m_uPasses; }

    // The fader LEDs of the half M/E and of M/E 1 and 2, each from its bank's transition position and the direction
    // its fader moves next; a bank locked out in the system variables (none without them) is left alone.
    static void UpdateFaderLEDs(PanelMgr& panel, CtrlMain& hub, FrameSettings& settings, const SystemVars* vars);

protected:
    void run() override;

private:
    // The LEDs are updated only while the panel output manager, the hub, the frame settings and the open command
    // link are there and neither a full-state query nor a panel firmware load runs.
    static void RunPass();

    std::atomic<bool> m_bStop{false};
    std::atomic<unsigned> m_uPasses{0};
    std::mutex m_wakeGuard;
    std::condition_variable m_wake;
};
