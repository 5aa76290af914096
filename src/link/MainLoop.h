#pragma once

#include "foundation/PanelTypes.h"

#include <QString>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// One frame link as the main loop drives it. Status codes as the link gives them: 700 reconnected, -9995 nothing
// arrived or the keepalive timed out twice, -5998 the link is shutting down.
class MainLoopLinkIF {
public:
    virtual ~MainLoopLinkIF() = default;
    virtual bool IsSocketOpen() = 0;
    virtual int OpenSocket(bool force) = 0;
    virtual int OpenNewSocket(unsigned address, unsigned port) = 0;
    virtual int CloseSocket() = 0;
    virtual void ResetSocketAndCounters() = 0;
    virtual int GetResponse(unsigned polls, bool parseReply) = 0;
    virtual int ProcessUI() = 0;
    virtual int PerformQueryState() = 0;
    virtual int QueryKeyState(ePanelType panel, int instance, int key, int queryType, bool recursive) = 0;
    // Traffic on the status link postpones the command link's keepalive.
    virtual void ZeroIdlePassCount() = 0;
    virtual int Shutdown() = 0;
};

struct MainLoopLinks {
    MainLoopLinkIF* command = nullptr;
    MainLoopLinkIF* status = nullptr;
    MainLoopLinkIF* fast = nullptr;
};

// What the loop reaches beyond the links: the GUI, the system variables, the memory registers, discovery and tally.
// Where a subsystem is not built the program's host does nothing, as when the object does not exist.
class MainLoopHostIF {
public:
    virtual ~MainLoopHostIF() = default;
    // Network cards 0 and 1 both have MAC addresses and the system variables exist.
    virtual bool HaveTwoNetworkCards() = 0;
    // Loads the memory registers; false when there is no memory manager.
    virtual bool HaveMemoryManager() = 0;
    virtual void LoadMemoryRegisters() = 0;
    virtual void ShowMessage(const QString& text, const QString& title, int kind) = 0;
    virtual void FrameValueChanged(const QString& device, const QString& property, const QVariant& value) = 0;
    // The frame's address and ports from the system variables.
    virtual unsigned FrameAddress() = 0;
    virtual unsigned FramePort() = 0;
    virtual unsigned FrameAsyncPort() = 0;
    // Discovery: the remote-panel list's mode, then one "?" broadcast from network card 0 (false: nothing sent, no
    // active address), then the answers once the wait is over.
    virtual void BeginDiscovery(bool remotePanel) = 0;
    virtual bool SendDiscoveryRequest() = 0;
    virtual void FinishDiscovery(bool remotePanel, bool sent) = 0;
    // Sends the tally manager's match actions through the Frame, when both exist.
    virtual void SendTallySetup(bool singleMatch) = 0;
};

// The pass intervals and pauses; tests shorten them.
struct MainLoopTiming {
    std::chrono::milliseconds openPeriod{45};
    std::chrono::milliseconds closedPeriod{20};
    std::chrono::milliseconds closeAllPause{50000};
    std::chrono::milliseconds discoveryWait{2300};
    std::chrono::milliseconds displayPeriod{1050};
    std::chrono::milliseconds watcherEndWait{1000};
    // After a watcher that would not even be terminated.
    std::chrono::milliseconds watcherGiveUpPause{5000};
};

// The display thread: idle in this system, it only sleeps until stopped.
class LCDThread : public QThread {
public:
    explicit LCDThread(std::chrono::milliseconds period) : m_period(period) {}
    void Stop();
    int GetTouchLoop() const { return m_usTouchLoop; }

protected:
    void run() override;

private:
    std::chrono::milliseconds m_period;
    std::atomic<bool> m_bStop{false};
    unsigned short m_usTouchLoop = 0;
    std::mutex m_wakeGuard;
    std::condition_variable m_wake;
};

// The network-card watcher: reports the running state, address, netmask and address mode of network cards 0 and 1
// to the GUI through the registered network-card senders, each when it changes, looking at one card after the
// other. The loop starts it only when the host reports two cards.
class EnetNICLoop : public QThread {
public:
    void Stop();

protected:
    void run() override;

private:
    struct Card {
        bool running = false;
        QString address;
        QString netmask;
        bool isStatic = false;
        bool modeDue = true;
    };
    // Sleeps, waking early when stopped or shutting down; false then.
    bool Pause(std::chrono::milliseconds period);
    bool Stopping() const;
    void Report(int card);

    std::atomic<bool> m_bStop{false};
    std::mutex m_wakeGuard;
    std::condition_variable m_wake;
    Card m_cards[2];
    unsigned char m_ucAlternation = 0;
};

// Supervises the three frame links on its own thread: discovery, address changes, close-all, reconnection, status
// reading, the command link's idle work, key-state queries and tally set-up, one pass per period.
class MainLoop : public QThread {
public:
    static constexpr unsigned kFastLinkPort = 9880;
    static constexpr unsigned kStatusPolls = 4;
    static constexpr int kReconnected = 700;

    MainLoop(MainLoopLinks links, MainLoopHostIF& host, MainLoopTiming timing = {});
    // Waits for its own thread and the threads it started before freeing them.
    ~MainLoop() override;
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // Starts the display thread at low priority and the loop.
    void Start();
    // Sets the stop flags of the loop, the display thread and the watcher and wakes any pause.
    void Stop();
    // Stop, then wait up to the given time for the loop's thread; true when it ended.
    bool StopAndWait(std::chrono::milliseconds limit);

    // The parts of run(), public so that tests can drive passes without the thread.
    void RunStartUp();
    // One pass; false when the loop should end.
    bool RunPass();
    void RunEnd();
    // Waits for the network-card watcher, terminates it when it does not end, and pauses when it outlives that too.
    static void EndWatcher(QThread& watcher, const MainLoopTiming& timing);
    // 45 ms with the status and command links open, else 20 ms (as injected).
    std::chrono::milliseconds NextPassInterval();

    bool WatcherStarted() const { return m_bWatcherStarted; }
    int GetLCDThreadTouchLoop() const { return m_lcdThread.GetTouchLoop(); }

protected:
    void run() override;

private:
    bool ShouldStop() const;
    // Sleeps up to the given time; false when stopped or shutting down meanwhile.
    bool Pause(std::chrono::milliseconds duration);
    void Discovery();
    void NewFrameAddress();
    void CloseAll();
    void Reconnect();
    void StatusLink();
    void CommandIdleWork();
    void CommandLinkRequests();
    void CloseCommandFastStatus();

    MainLoopLinks m_links;
    MainLoopHostIF& m_host;
    MainLoopTiming m_timing;
    std::atomic<bool> m_bStop{false};
    LCDThread m_lcdThread;
    EnetNICLoop m_nicLoop;
    bool m_bWatcherStarted = false;
    std::mutex m_wakeGuard;
    std::condition_variable m_wake;
};
