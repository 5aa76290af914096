/*
 * Drives MainLoop against fake links and a fake host that write their calls into one shared
 * Journal, so the order of work across the command, status and fader bar links can be compared as
 * text. Most loop tests set the state of the fakes, queue requests through the global functions
 * and call RunPass on the test's own thread; two start the real thread and wait on the journal.
 * Requests, the shutdown flag and the query state are global, so the fixture resets them around
 * each test. The remaining tests cover the ending of a watcher thread, the network card watcher,
 * FrameController's forwarding and the controller globals.
 */
#include "foundation/ProgramPath.h"
#include "foundation/SysErrors.h"
#include "foundation/SystemVars.h"
#include "frame/FrameController.h"
#include "foundation/MenuCtrlNicIF.h"
#include "link/BNicManager.h"
#include "link/ControllerGlobals.h"
#include "link/MainLoop.h"
#include "support/MessageCapture.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {
using namespace std::chrono_literals;

// One ordered record of everything the loop asks of the links and the host.
class Journal {
public:
    void Add(const std::string& entry) {
        {
            std::lock_guard guard(m_guard);
            m_entries.push_back(entry);
        }
        // The inner scope has released the mutex by now, so a woken waiter can take it at once.
        m_changed.notify_all();
    }
    // Returns a copy made under the lock, so a test can go through it while the loop's thread
    // keeps adding entries.
    std::vector<std::string> Entries() const {
        std::lock_guard guard(m_guard);
        return m_entries;
    }
    void Clear() {
        std::lock_guard guard(m_guard);
        m_entries.clear();
    }
    size_t Count(const std::string& entry) const {
        std::lock_guard guard(m_guard);
        return static_cast<size_t>(std::count(m_entries.begin(), m_entries.end(), entry));
    }
    // Waits until the entry was recorded the given number of times; false after the limit.
    bool WaitFor(const std::string& entry, size_t times, std::chrono::milliseconds limit) {
        std::unique_lock lock(m_guard);
        // The condition is tested under the lock before the first wait, so entries already
        // recorded count, and a spurious wake-up does not end the wait. The count runs from the
        // last Clear, not from this call.
        return m_changed.wait_for(lock, limit, [&] {
            return static_cast<size_t>(std::count(m_entries.begin(), m_entries.end(), entry)) >= times;
        });
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex m_guard;
    std::condition_variable m_changed;
    std::vector<std::string> m_entries;
};

// Plays one of the three links. A test chooses its state and results through the public fields,
// and each entry starts with the link's name, which keeps the three apart in the shared journal.
// The fields have no lock, so they are to be set before a loop thread starts.
class FakeLink : public MainLoopLinkIF {
public:
    FakeLink(std::string name, Journal& journal) : m_name(std::move(name)), m_journal(journal) {}

    // Not logged: the expected journals would otherwise depend on how often the loop looks at the
    // state.
    bool IsSocketOpen() override { return open; }
    int OpenSocket(bool force) override {
        Log("OpenSocket(" + std::string(force ? "true" : "false") + ")");
        // The attempt is logged whether or not it works. A failed attempt also leaves a link
        // closed that was open before.
        open = opensSucceed;
        return open ? SYS_OK : SYS_FAILURE;
    }
    int OpenNewSocket(unsigned address, unsigned port) override {
        Log("OpenNewSocket(" + std::to_string(address) + "," + std::to_string(port) + ")");
        open = opensSucceed;
        return open ? SYS_OK : SYS_FAILURE;
    }
    int CloseSocket() override {
        Log("CloseSocket");
        open = false;
        return SYS_OK;
    }
    void ResetSocketAndCounters() override {
        Log("Reset");
        open = false;
    }
    int GetResponse(unsigned polls, bool parseReply) override {
        Log("GetResponse(" + std::to_string(polls) + "," + (parseReply ? "true" : "false") + ")");
        return responseResult;
    }
    int ProcessUI() override {
        Log("ProcessUI");
        // The result is used once and then falls back to SYS_OK, so a reconnection or timeout is
        // reported on a single pass. A reconnection also marks the link open, to agree with what
        // IsSocketOpen answers for the rest of that pass.
        const int result = processUIResult;
        if (result == MainLoop::kReconnected)
            open = true;
        processUIResult = SYS_OK;
        return result;
    }
    int PerformQueryState() override {
        Log("PerformQueryState");
        return SYS_OK;
    }
    int QueryKeyState(ePanelType panel, int instance, int key, int queryType, bool recursive) override {
        Log("QueryKeyState(" + std::to_string(panel) + "," + std::to_string(instance) + "," + std::to_string(key) +
            "," + std::to_string(queryType) + "," + (recursive ? "true" : "false") + ")");
        return SYS_OK;
    }
    void ZeroIdlePassCount() override { Log("ZeroIdlePassCount"); }
    int Shutdown() override {
        Log("Shutdown");
        open = false;
        return SYS_OK;
    }

    bool open = false;
    bool opensSucceed = true;
    // By default a poll finds nothing, which is why an ordinary pass has no ZeroIdlePassCount
    // entry.
    int responseResult = SYS_TIMEOUT;
    int processUIResult = SYS_OK;

private:
    void Log(const std::string& what) { m_journal.Add(m_name + "." + what); }

    std::string m_name;
    Journal& m_journal;
};

class FakeHost : public MainLoopHostIF {
public:
    explicit FakeHost(Journal& journal) : m_journal(journal) {}

    // With this answer the start-up test expects that no card watcher was started.
    bool HaveTwoNetworkCards() override { return false; }
    bool HaveMemoryManager() override { return memoryManager; }
    void LoadMemoryRegisters() override { m_journal.Add("host.LoadMemoryRegisters"); }
    void ShowMessage(const QString& text, const QString& title, int kind) override {
        m_journal.Add("host.ShowMessage(" + text.toStdString() + "|" + title.toStdString() + "|" +
                      std::to_string(kind) + ")");
    }
    void FrameValueChanged(const QString& device, const QString& property, const QVariant& value) override {
        m_journal.Add("gui(" + device.toStdString() + "|" + property.toStdString() + "|" +
                      value.toString().toStdString() + ")");
    }
    // These three answers turn up again in the OpenNewSocket entries: the command link uses
    // FramePort and the status link FrameAsyncPort, both with this address.
    unsigned FrameAddress() override { return 0x7F000001; }
    unsigned FramePort() override { return 9876; }
    unsigned FrameAsyncPort() override { return 9877; }
    void BeginDiscovery(bool remotePanel) override {
        m_journal.Add(std::string("host.BeginDiscovery(") + (remotePanel ? "remote" : "frame") + ")");
    }
    bool SendDiscoveryRequest() override {
        m_journal.Add("host.SendDiscoveryRequest");
        return discoverySends;
    }
    void FinishDiscovery(bool remotePanel, bool sent) override {
        m_journal.Add(std::string("host.FinishDiscovery(") + (remotePanel ? "remote" : "frame") + "," +
                      (sent ? "sent" : "none") + ")");
    }
    void SendTallySetup(bool singleMatch) override {
        m_journal.Add(std::string("host.SendTallySetup(") + (singleMatch ? "single" : "all") + ")");
    }

    bool memoryManager = false;
    bool discoverySends = true;

private:
    Journal& m_journal;
};

// FakeLink logs an address as a decimal number, so the expected text needs the same form:
// 0x7F000001 becomes 2130706433.
const std::string kAddr = std::to_string(0x7F000001u);

// Injected intervals of zero: a pass never waits for real time.
MainLoopTiming NoWaits() {
    MainLoopTiming timing;
    timing.openPeriod = 0ms;
    timing.closedPeriod = 0ms;
    timing.closeAllPause = 0ms;
    timing.discoveryWait = 0ms;
    // This and the watcher's wait are short but not zero, unlike the intervals above.
    timing.displayPeriod = 1ms;
    timing.watcherEndWait = 10ms;
    return timing;
}

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearRequests();
        // A flag left set by the shutdown test would make RunPass return false at once in the
        // tests that follow.
        CSystemUtil::s_bSystemShuttingDown = false;
        SetQueryStateInProgress(false);
    }
    void TearDown() override {
        ClearRequests();
        CSystemUtil::s_bSystemShuttingDown = false;
        SetQueryStateInProgress(false);
    }
    // Taking a request also removes it, so the results can be ignored: the calls are made only to
    // leave nothing pending for the next loop.
    static void ClearRequests() {
        TakeAutoDiscoverRequest();
        TakeRemotePanelDiscoverRequest();
        TakeNewFrameIPRequest(nullptr);
        TakeCloseAllSocketsRequest();
        DropLinkRequests();
    }
    void AllOpen() {
        command.open = true;
        status.open = true;
        fast.open = true;
    }
    std::unique_ptr<MainLoop> MakeLoop(MainLoopTiming timing = NoWaits()) {
        return std::make_unique<MainLoop>(MainLoopLinks{&command, &status, &fast}, host, timing);
    }

    // Declared ahead of the links and the host because they keep a reference to it; members are
    // destroyed in reverse order, so it also outlives them.
    Journal journal;
    FakeLink command{"command", journal};
    FakeLink status{"status", journal};
    FakeLink fast{"fast", journal};
    FakeHost host{journal};
};

using Entries = std::vector<std::string>;

TEST_F(MainLoopTest, StartUpOpensStatusThenFaderBarThenCommandAndEnablesTheGui) {
    host.memoryManager = true;
    auto loop = MakeLoop();
    loop->RunStartUp();
    // The whole journal is compared, so an extra or misplaced call fails as surely as a missing
    // one. Init_State is set to 1 only after all three links have been tried and the message has
    // been replaced by an empty one.
    EXPECT_EQ(journal.Entries(),
              (Entries{"host.ShowMessage(Initializing Memory register(s). Please wait....|Initializing|7)",
                       "host.LoadMemoryRegisters",
                       "host.ShowMessage(Attempt connection to ZRV-5300. Please wait....|Initializing|7)",
                       "status.OpenNewSocket(" + kAddr + ",9877)", "fast.OpenNewSocket(" + kAddr + ",9880)",
                       "command.OpenNewSocket(" + kAddr + ",9876)", "host.ShowMessage(||6)", "gui(|Init_State|1)"}));
    EXPECT_FALSE(loop->WatcherStarted());
}

TEST_F(MainLoopTest, StartUpWithoutMemoryManagerSkipsTheRegisters) {
    auto loop = MakeLoop();
    loop->RunStartUp();
    EXPECT_EQ(journal.Count("host.LoadMemoryRegisters"), 0u);
    EXPECT_EQ(journal.Entries().front(),
              "host.ShowMessage(Attempt connection to ZRV-5300. Please wait....|Initializing|7)");
}

TEST_F(MainLoopTest, PassIntervalIsTheOpenOneOnlyWithStatusAndCommandOpen) {
    MainLoopTiming timing = NoWaits();
    timing.openPeriod = 45ms;
    timing.closedPeriod = 20ms;
    auto loop = MakeLoop(timing);
    // Nothing is open yet, so the closed interval applies. It still does with the command link
    // alone, and changes to 45 ms only once the status link is open too.
    EXPECT_EQ(loop->NextPassInterval(), 20ms);
    command.open = true;
    EXPECT_EQ(loop->NextPassInterval(), 20ms);
    status.open = true;
    EXPECT_EQ(loop->NextPassInterval(), 45ms);
    // The fader bar link has no say: it is closed here and the interval stays the open one.
    fast.open = false;
    EXPECT_EQ(loop->NextPassInterval(), 45ms);
    // The loop above was given its own intervals, so the defaults need a check of their own.
    EXPECT_EQ(MainLoopTiming{}.openPeriod, 45ms);
    EXPECT_EQ(MainLoopTiming{}.closedPeriod, 20ms);
}

TEST_F(MainLoopTest, BothLinksClosedReconnectsCommandThenStatusThenQueryThenFaderBar) {
    auto loop = MakeLoop();
    ASSERT_TRUE(loop->RunPass());
    // All three links are reset before the first is opened, and the state query waits until both
    // the command and status links are open.
    EXPECT_EQ(journal.Entries(),
              (Entries{"command.Reset", "status.Reset", "fast.Reset", "command.OpenNewSocket(" + kAddr + ",9876)",
                       "status.OpenNewSocket(" + kAddr + ",9877)", "command.PerformQueryState",
                       "fast.OpenNewSocket(" + kAddr + ",9880)"}));
}

TEST_F(MainLoopTest, ReconnectionStopsWhenTheCommandLinkDoesNotOpen) {
    command.opensSucceed = false;
    auto loop = MakeLoop();
    ASSERT_TRUE(loop->RunPass());
    // The failed command link ends the attempt: neither the status nor the fader bar link is
    // tried. RunPass still returns true, so the loop carries on and can try again on a later pass.
    EXPECT_EQ(journal.Entries(),
              (Entries{"command.Reset", "status.Reset", "fast.Reset", "command.OpenNewSocket(" + kAddr + ",9876)"}));
}

TEST_F(MainLoopTest, ReconnectionSkipsTheSecondQueryWhenTheStatusLinkDoesNotOpen) {
    status.opensSucceed = false;
    auto loop = MakeLoop();
    ASSERT_TRUE(loop->RunPass());
    // A status link that fails to open costs the state query, but the fader bar link is still
    // opened.
    EXPECT_EQ(journal.Count("command.PerformQueryState"), 0u);
    EXPECT_EQ(journal.Entries().back(), "fast.OpenNewSocket(" + kAddr + ",9880)");
}

TEST_F(MainLoopTest, OpenPassReadsStatusThenRunsCommandIdleWork) {
    AllOpen();
    auto loop = MakeLoop();
    ASSERT_TRUE(loop->RunPass());
    // Nothing arrived (-9995): the keepalive count is left alone.
    EXPECT_EQ(journal.Entries(), (Entries{"status.GetResponse(4,false)", "command.ProcessUI"}));
}

TEST_F(MainLoopTest, StatusTrafficPostponesTheKeepalive) {
    AllOpen();
    // Any traffic on the status link shows the frame is alive, so the command link's idle count
    // goes back to zero before its idle work runs.
    status.responseResult = SYS_OK;
    auto loop = MakeLoop();
    ASSERT_TRUE(loop->RunPass());
    EXPECT_EQ(journal.Entries(),
              (Entries{"status.GetResponse(4,false)", "command.ZeroIdlePassCount", "command.ProcessUI"}));
}

TEST_F(MainLoopTest, StatusLinkShuttingDownClosesCommandFaderBarAndStatus) {
    AllOpen();
    status.responseResult = SYS_LINK_CLOSED;
    auto loop = MakeLoop();
    ASSERT_TRUE(loop->RunPass());
    // A closed link is a result other than a timeout, so the idle count is zeroed here as well.
    // The command link's idle work still runs in the same pass although it has just been closed,
    // and the fader bar link is not reopened yet.
    EXPECT_EQ(journal.Entries(), (Entries{"status.GetResponse(4,false)", "command.CloseSocket", "fast.CloseSocket",
                                          "status.CloseSocket", "command.ZeroIdlePassCount", "command.ProcessUI"}));
}

TEST_F(MainLoopTest, ClosedStatusLinkRunsItsIdleWorkAndOnReconnectReopensCommandAndFaderBar) {
    command.open = true;
    fast.open = true;
    // A closed status link gets ProcessUI instead of GetResponse. When that reports a
    // reconnection, the other two are closed and opened again through OpenSocket, which takes no
    // address, and not through OpenNewSocket.
    status.processUIResult = MainLoop::kReconnected;
    auto loop = MakeLoop();
    ASSERT_TRUE(loop->RunPass());
    EXPECT_EQ(journal.Entries(), (Entries{"status.ProcessUI", "command.CloseSocket", "command.OpenSocket(false)",
                                          "fast.CloseSocket", "fast.OpenSocket(false)", "command.ProcessUI"}));
}

TEST_F(MainLoopTest, CommandLinkReconnectReopensStatusAndFaderBar) {
    // With only one of the two main links closed, the pass does not reset everything; the command
    // link's own idle work reconnects it, and the other two links then follow.
    status.open = true;
    command.processUIResult = MainLoop::kReconnected;
    auto loop = MakeLoop();
    ASSERT_TRUE(loop->RunPass());
    EXPECT_EQ(journal.Entries(), (Entries{"status.GetResponse(4,false)", "command.ProcessUI", "status.CloseSocket",
                                          "status.OpenSocket(false)", "fast.CloseSocket", "fast.OpenSocket(false)"}));
}

TEST_F(MainLoopTest, TwoKeepaliveTimeoutsDeclareTheFrameLostAndCloseAllThree) {
    AllOpen();
    // A single SYS_TIMEOUT from the command link's ProcessUI is enough for the loop to declare the
    // frame lost in that same pass.
    command.processUIResult = SYS_TIMEOUT;
    auto loop = MakeLoop();
    MessageCapture capture;
    ASSERT_TRUE(loop->RunPass());
    EXPECT_TRUE(capture.Contains("Detect Frame lost: Timeout"));
    EXPECT_EQ(journal.Entries(), (Entries{"status.GetResponse(4,false)", "command.ProcessUI", "command.CloseSocket",
                                          "status.CloseSocket", "fast.CloseSocket"}));
    journal.Clear();
    ASSERT_TRUE(loop->RunPass());
    // With everything closed, the next pass takes the full reconnection, whose first step is this
    // reset.
    EXPECT_EQ(journal.Entries().front(), "command.Reset");
}

TEST_F(MainLoopTest, ClosedFaderBarLinkIsReopenedAtTheEndOfThePass) {
    // The fader bar link alone is closed, so the normal work comes first and the reopening is
    // added after it.
    command.open = true;
    status.open = true;
    auto loop = MakeLoop();
    ASSERT_TRUE(loop->RunPass());
    EXPECT_EQ(journal.Entries(),
              (Entries{"status.GetResponse(4,false)", "command.ProcessUI", "fast.OpenSocket(false)"}));
}

TEST_F(MainLoopTest, KeyStateQueryGoesOutOnTheThirdPassAndASecondRequestRestartsTheCount) {
    AllOpen();
    auto loop = MakeLoop();
    QueueQueryKeyState(MIXER_PANEL, 0);
    ASSERT_TRUE(loop->RunPass());
    // Replaces the pending request and starts its count again. Passes 2 and 3 therefore send
    // nothing, and pass 4, the third since this call, sends the query for instance 1; instance 0
    // is never asked for.
    QueueQueryKeyState(MIXER_PANEL, 1);
    ASSERT_TRUE(loop->RunPass());
    ASSERT_TRUE(loop->RunPass());
    EXPECT_EQ(journal.Count("command.QueryKeyState(1,1,-1,2,false)"), 0u);
    ASSERT_TRUE(loop->RunPass());
    EXPECT_EQ(journal.Count("command.QueryKeyState(1,1,-1,2,false)"), 1u);
    EXPECT_EQ(journal.Count("command.QueryKeyState(1,0,-1,2,false)"), 0u);
    // A further pass shows that the request was used up and is not sent again.
    ASSERT_TRUE(loop->RunPass());
    EXPECT_EQ(journal.Count("command.QueryKeyState(1,1,-1,2,false)"), 1u);
}

TEST_F(MainLoopTest, TallySetUpGoesOutWithItsKindAndIsDroppedDuringAFullQuery) {
    AllOpen();
    auto loop = MakeLoop();
    SetupTally(true, true);
    ASSERT_TRUE(loop->RunPass());
    EXPECT_EQ(journal.Count("host.SendTallySetup(single)"), 1u);
    // A tally request that meets a running query is discarded, not postponed: the pass after the
    // flag is cleared sends nothing either.
    SetQueryStateInProgress(true);
    SetupTally(true, false);
    ASSERT_TRUE(loop->RunPass());
    SetQueryStateInProgress(false);
    ASSERT_TRUE(loop->RunPass());
    EXPECT_EQ(journal.Count("host.SendTallySetup(all)"), 0u);
}

TEST_F(MainLoopTest, ClosedCommandLinkDropsKeyStateAndTallyRequests) {
    status.open = true;
    fast.open = true;
    auto loop = MakeLoop();
    QueueQueryKeyState(MIXER_PANEL, 1);
    SetupTally(true, false);
    // This pass, with the command link closed, is the one that must throw both requests away.
    ASSERT_TRUE(loop->RunPass());
    AllOpen();
    // A key state query goes out on its third pass, so four passes are enough to reveal one that
    // had been kept.
    for (int pass = 0; pass < 4; ++pass)
        ASSERT_TRUE(loop->RunPass());
    EXPECT_EQ(journal.Count("command.QueryKeyState(1,1,-1,2,false)"), 0u);
    EXPECT_EQ(journal.Count("host.SendTallySetup(all)"), 0u);
}

TEST_F(MainLoopTest, NewFrameAddressReopensCommandStatusAndFaderBarAndZeroIsIgnored) {
    AllOpen();
    auto loop = MakeLoop();
    TakeNewFrameIPRequest(nullptr);
    SetupTally(false, false);
    // SetNewFrameIP also writes the system variables; the loop only sees the request.
    {
        QTemporaryDir dir;
        // The data directory is created under a temporary path that is removed at the end of this
        // scope, which keeps the test's files out of the real program directory.
        SetProgramExecPath(dir.path().toStdString());
        CreateDataDirectory();
        // Zero is stored in the system variables like any other address, but the loop opens
        // nothing for it and runs an ordinary pass.
        SetNewFrameIP(0);
        ASSERT_TRUE(loop->RunPass());
        EXPECT_EQ(journal.Entries(), (Entries{"status.GetResponse(4,false)", "command.ProcessUI"}));
        EXPECT_EQ(GetSystemVars()->GetFrameIPAddr(), 0u);
        journal.Clear();
        SetNewFrameIP(0x0A000004);
        ASSERT_TRUE(loop->RunPass());
    }
    const std::string address = std::to_string(0x0A000004u);
    // The links are reopened ahead of the normal work of the same pass and with no CloseSocket
    // call before. The ports stay as they were; only the address changes.
    EXPECT_EQ(
        journal.Entries(),
        (Entries{"command.OpenNewSocket(" + address + ",9876)", "status.OpenNewSocket(" + address + ",9877)",
                 "fast.OpenNewSocket(" + address + ",9880)", "status.GetResponse(4,false)", "command.ProcessUI"}));
}

TEST_F(MainLoopTest, CloseAllClosesCommandFaderBarStatusAndPauses) {
    AllOpen();
    auto loop = MakeLoop();
    CloseAllSockets();
    ASSERT_TRUE(loop->RunPass());
    const Entries entries = journal.Entries();
    ASSERT_GE(entries.size(), 4u);
    // Only the first four entries are compared because the pass goes on after the pause: it finds
    // the links closed and begins a full reconnection, of which the reset is the first entry.
    EXPECT_EQ(Entries(entries.begin(), entries.begin() + 4),
              (Entries{"command.CloseSocket", "fast.CloseSocket", "status.CloseSocket", "command.Reset"}));
}

TEST_F(MainLoopTest, CloseAllPauseEndsOnStop) {
    AllOpen();
    MainLoopTiming timing = NoWaits();
    // An hour is far beyond the 30 s limit below, so the thread can only end in time if the stop
    // interrupts the pause.
    timing.closeAllPause = std::chrono::hours(1);
    auto loop = MakeLoop(timing);
    CloseAllSockets();
    loop->Start();
    // The status link is the last of the three to be closed, so after this entry the loop is at
    // its pause or about to enter it.
    ASSERT_TRUE(journal.WaitFor("status.CloseSocket", 1, 30s));
    EXPECT_TRUE(loop->StopAndWait(30s));
}

TEST_F(MainLoopTest, FrameDiscoveryBroadcastsWaitsAndTellsTheGuiDone) {
    AllOpen();
    auto loop = MakeLoop();
    SetAutoDiscoverMode(true);
    ASSERT_TRUE(loop->RunPass());
    // Done is sent to the GUI only after the discovery has been finished, and the pass then goes
    // on with its usual work.
    EXPECT_EQ(journal.Entries(),
              (Entries{"host.BeginDiscovery(frame)", "host.SendDiscoveryRequest", "host.FinishDiscovery(frame,sent)",
                       "gui(Done|Discover|)", "status.GetResponse(4,false)", "command.ProcessUI"}));
}

TEST_F(MainLoopTest, RemotePanelDiscoveryWithoutAddressSendsNothingAndTellsNoDone) {
    AllOpen();
    host.discoverySends = false;
    auto loop = MakeLoop();
    SetRemotePanelDiscoverMode(true);
    ASSERT_TRUE(loop->RunPass());
    // FinishDiscovery is still called when nothing could be sent, so it stays paired with
    // BeginDiscovery.
    EXPECT_EQ(journal.Entries(),
              (Entries{"host.BeginDiscovery(remote)", "host.SendDiscoveryRequest", "host.FinishDiscovery(remote,none)",
                       "status.GetResponse(4,false)", "command.ProcessUI"}));
}

TEST_F(MainLoopTest, ShutdownFlagEndsThePassBeforeAnyWork) {
    AllOpen();
    auto loop = MakeLoop();
    CSystemUtil::SetSystemIsShuttingDown();
    // A false result tells the caller to stop making passes; even with all links open, nothing is
    // asked of them.
    EXPECT_FALSE(loop->RunPass());
    EXPECT_TRUE(journal.Entries().empty());
}

TEST_F(MainLoopTest, ThreadRunsPassesUntilStoppedThenShutsTheLinksDown) {
    AllOpen();
    auto loop = MakeLoop();
    MessageCapture capture;
    loop->Start();
    // Three entries show that the thread repeats its passes and does not stop after one.
    ASSERT_TRUE(journal.WaitFor("command.ProcessUI", 3, 30s));
    ASSERT_TRUE(loop->StopAndWait(30s));
    const Entries entries = journal.Entries();
    ASSERT_GE(entries.size(), 3u);
    // How many passes ran before the stop varies, so only the tail is compared: the links are shut
    // down in this order and nothing follows.
    EXPECT_EQ(Entries(entries.end() - 3, entries.end()),
              (Entries{"command.Shutdown", "status.Shutdown", "fast.Shutdown"}));
    EXPECT_TRUE(capture.Contains("MainLoop waiting for threads to exit."));
    EXPECT_TRUE(capture.Contains("MainLoop::run() is exiting."));
    // The destructor writes a message of its own, so the loop has to go while the capture still
    // exists.
    loop.reset();
    EXPECT_TRUE(capture.Contains("MainLoop Thread destroyed"));
}

// A thread that holds off termination until it is released.
class UnterminableThread : public QThread {
public:
    void Release() {
        {
            std::lock_guard guard(m_guard);
            m_bReleased = true;
        }
        m_changed.notify_all();
    }
    // start() can return before run() has begun. Waiting here ensures termination is already held
    // off when a test asks for it.
    void WaitUntilRunning() {
        std::unique_lock lock(m_guard);
        m_changed.wait(lock, [this] { return m_bRunning; });
    }

protected:
    void run() override {
        // Must come before m_bRunning is set. QThread then defers a terminate() request, which is
        // what makes this thread outlive it.
        setTerminationEnabled(false);
        std::unique_lock lock(m_guard);
        m_bRunning = true;
        m_changed.notify_all();
        // The wait gives up the mutex, so Release can take it and set the flag.
        m_changed.wait(lock, [this] { return m_bReleased; });
    }

private:
    std::mutex m_guard;
    std::condition_variable m_changed;
    bool m_bRunning = false;
    bool m_bReleased = false;
};

// A watcher that outlives its terminate is reported as an error, and the loop pauses before it ends.
TEST(MainLoopWatcherEnd, AWatcherThatSurvivesTerminationIsReportedAndPausedFor) {
    UnterminableThread watcher;
    watcher.start();
    watcher.WaitUntilRunning();
    MainLoopTiming timing;
    timing.watcherEndWait = 10ms;
    timing.watcherGiveUpPause = 300ms;
    MessageCapture capture;
    const auto began = std::chrono::steady_clock::now();
    MainLoop::EndWatcher(watcher, timing);
    // Two waits of 10 ms and the pause of 300 ms make at least 320 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - began, timing.watcherGiveUpPause + 2 * timing.watcherEndWait);
    const std::string all = capture.All();
    const size_t attempt = all.find("MainLoop threadNIC did not exit. Attempting to terminate it.");
    ASSERT_NE(attempt, std::string::npos) << all;
    // The search starts at the first message, so the error counts only if it was written after the
    // attempt.
    EXPECT_NE(all.find("ERROR: MainLoop threadNIC did not terminate.", attempt), std::string::npos) << all;
    // The thread must have finished before watcher goes out of scope, since destroying a running
    // QThread aborts the program.
    watcher.Release();
    EXPECT_TRUE(watcher.wait(QDeadlineTimer(30000)));
}

// Two network cards whose state never changes.
class TwoCards : public BNicManager {
public:
    // The base class gets no interfaces at all; the overrides below supply the answers, with fixed
    // values for NIC_0 and others for the second card.
    TwoCards() : BNicManager([] { return QList<NicInterface>{}; }, std::string()) {}
    QHostAddress getActiveNicAddress(eNICNum nic, QAbstractSocket::NetworkLayerProtocol) override {
        return QHostAddress(nic == NIC_0 ? QStringLiteral("10.1.0.5") : QStringLiteral("10.2.0.5"));
    }
    QHostAddress getActiveNicNetmask(eNICNum, QAbstractSocket::NetworkLayerProtocol) override {
        return QHostAddress(QStringLiteral("255.255.0.0"));
    }
    QString getMacAddress(eNICNum nic) override { return nic == NIC_0 ? "00:00:00:00:00:01" : "00:00:00:00:00:02"; }
    // A static card is reported as address mode 0, which gives the "mode 0 0" entry the test waits
    // for.
    bool isStatic(eNICNum) override { return true; }
    bool isRunning(eNICNum) override { return true; }
};

// Turns each report into a line of text. The calls come from the watcher's thread, so they go
// through a Journal, which brings both the lock and the wait the test needs.
class NicReports : public MenuCtrlNicIF {
public:
    int SendNICDHCPMode(eNICNum card, tag_eDHCPMode mode) override {
        m_journal.Add("mode " + std::to_string(card) + " " + std::to_string(mode));
        return 0;
    }
    int SendNICActiveIPAddr(eNICNum card, const QString& address) override {
        m_journal.Add("address " + std::to_string(card) + " " + address.toStdString());
        return 0;
    }
    int SendNICNetmask(eNICNum card, const QString& mask) override {
        m_journal.Add("netmask " + std::to_string(card) + " " + mask.toStdString());
        return 0;
    }
    int SendNICMAC(eNICNum card, const QString& mac) override {
        m_journal.Add("mac " + std::to_string(card) + " " + mac.toStdString());
        return 0;
    }
    int SendNICStatus(eNICNum card, bool running) override {
        m_journal.Add("status " + std::to_string(card) + " " + std::to_string(running));
        return 0;
    }
    Journal& journal() { return m_journal; }

private:
    Journal m_journal;
};

// The watcher reports both cards' running state, then card 0's address, netmask and address mode; a stop asked for
// before it ran does not keep a new run from starting.
TEST(EnetNICLoopTest, ReportsBothCardsThenCardZerosAddressEvenAfterAnEarlierStop) {
    TwoCards cards;
    NicReports reports;
    // Both pointers are global and are read by the watcher, so they are set before it starts and
    // cleared only after it has ended and been destroyed.
    SetBNicManager(&cards);
    SetMenuCtrlNicIF(&reports);
    {
        EnetNICLoop watcher;
        // Stopping before the start must leave no trace; if the request were kept, the run would
        // end without the reports awaited below.
        watcher.Stop();
        watcher.start();
        // The mode is the last report of the first round, so the four before it are recorded by
        // then.
        EXPECT_TRUE(reports.journal().WaitFor("mode 0 0", 1, 30s));
        watcher.Stop();
        EXPECT_TRUE(watcher.wait(QDeadlineTimer(30000)));
    }
    SetMenuCtrlNicIF(nullptr);
    SetBNicManager(nullptr);
    const Entries entries = reports.journal().Entries();
    ASSERT_GE(entries.size(), 5u);
    // The watcher may report more before it is stopped, so only the first five entries are
    // compared.
    EXPECT_EQ(Entries(entries.begin(), entries.begin() + 5),
              (Entries{"status 0 1", "status 1 1", "address 0 10.1.0.5", "netmask 0 255.255.0.0", "mode 0 0"}));
}

// FrameController

class RecordingTarget : public IControllerInterface {
public:
    void SetValue(QString device, QString property, QVariant value) override {
        calls.push_back("set " + device.toStdString() + "|" + property.toStdString() + "|" +
                        value.toString().toStdString());
    }
    void GetValue(QString device, QString property, QVariant* value) override {
        calls.push_back("get " + device.toStdString() + "|" + property.toStdString());
        // A fixed reply lets the test see that the value travels back through the controller to
        // the caller.
        if (value != nullptr)
            *value = QStringLiteral("0.50");
    }
    std::vector<std::string> calls;
};

TEST(FrameControllerTest, ForwardsSetAndGetUnchanged) {
    RecordingTarget target;
    FrameController controller(&target);
    // Calling through the interface checks the overrides that the GUI side would reach.
    IControllerInterface& gui = controller;
    gui.SetValue(QStringLiteral("M/E 1, Key 1"), QStringLiteral("KY_Gain"), 0.25);
    QVariant value;
    gui.GetValue(QStringLiteral("M/E 1, Key 1"), QStringLiteral("KY_Gain"), &value);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"set M/E 1, Key 1|KY_Gain|0.25", "get M/E 1, Key 1|KY_Gain"}));
    EXPECT_EQ(value.toString(), QStringLiteral("0.50"));
}

TEST(FrameControllerTest, WithoutAFrameDoesNothing) {
    FrameController controller;
    QVariant value(7);
    controller.SetValue(QString(), QStringLiteral("Init_State"), 0);
    controller.GetValue(QString(), QStringLiteral("Init_State"), &value);
    // With no target set, GetValue leaves the caller's variable alone, so it still holds 7.
    EXPECT_EQ(value.toInt(), 7);
}

// Controller globals and start-up helpers

TEST(ControllerGlobalsTest, BaseNameIsThePartAfterTheLastSlash) {
    MessageCapture capture;
    EXPECT_EQ(GetBaseName("/usr/local/bin/app"), "app");
    EXPECT_TRUE(capture.Contains("GetBaseName: Get /usr/local/bin/app"));
    // A null name gives "." instead of being read.
    EXPECT_EQ(GetBaseName(nullptr), ".");
}

TEST(ControllerGlobalsTest, InvocationNamesComeFromTheFirstWord) {
    SetProgramInvocationName("/opt/app/ctrl");
    EXPECT_EQ(GetProgramInvocationName(), "/opt/app/ctrl");
    EXPECT_EQ(GetProgramInvocationShortName(), "ctrl");
}

// The executable directory is the invocation name less its base name; a bare name has none and the running
// executable's is taken.
TEST(ControllerGlobalsTest, ExecutableDirectoryIsTheInvocationNameLessItsBaseName) {
    // The directory keeps its trailing slash, so "/ctrl" gives "/" and not an empty string. The
    // last row has no slash and expects whatever the running executable's directory is.
    const struct {
        const char* invocation;
        std::string directory;
    } cases[] = {
        {"/opt/app/ctrl", "/opt/app/"},
        {"./build/zrv-controller", "./build/"},
        {"/usr/local/bin/app", "/usr/local/bin/"},
        {"/ctrl", "/"},
        {"ctrl", ExecutableDirectory()},
    };
    for (const auto& c : cases) {
        SetProgramInvocationName(c.invocation);
        EXPECT_EQ(ProgramExecPathFromInvocation(), c.directory) << c.invocation;
    }
}

TEST(ControllerGlobalsTest, ConsolePortIsTheFirstArgumentOrZero) {
    const char* withPort[] = {"/opt/app/ctrl", "5200", "ignored"};
    // Only the first argument after the program name is read; the third word has no effect.
    EXPECT_EQ(ConsolePortArgument(3, withPort), 5200u);
    const char* without[] = {"/opt/app/ctrl"};
    EXPECT_EQ(ConsolePortArgument(1, without), 0u);
    // Text that is not a number gives 0, the same as no argument, and ConsolePortOrDefault turns 0
    // into its default.
    const char* text[] = {"/opt/app/ctrl", "abc"};
    EXPECT_EQ(ConsolePortArgument(2, text), 0u);
}

TEST(ControllerGlobalsTest, ZeroConsolePortFallsBackTo5110WithItsWarning) {
    MessageCapture capture;
    EXPECT_EQ(ConsolePortOrDefault(0), 5110u);
    EXPECT_TRUE(capture.Contains("Warning! No TCP Server port in cmd line. Using 5110"));
    EXPECT_EQ(ConsolePortOrDefault(5200), 5200u);
}

// The warnings are the texts alone, without a line end of their own.
TEST(ControllerGlobalsTest, AbsentManagersWarnEachTime) {
    // The getters are wrapped in lambdas returning void*, so that both fit one function pointer
    // type. The rows hold only while no such manager has been registered in this process.
    const struct {
        void* (*get)();
        const char* warning;
    } cases[] = {
        {[]() -> void* { return GetCtrlMainMgr(); }, "Warning! GetCtrlMgr() returning NULL"},
        {[]() -> void* { return GetCtrlDebugGUIMgr(); }, "Warning! GetCtrlDebugGUIMgr() returning NULL"},
    };
    for (const auto& c : cases) {
        // A new capture for each row keeps one getter's warnings out of the other's list. The two
        // calls must give two warnings, so the message is not limited to the first time.
        MessageCapture capture;
        EXPECT_EQ(c.get(), nullptr);
        EXPECT_EQ(c.get(), nullptr);
        EXPECT_EQ(capture.Messages(), (std::vector<std::string>{c.warning, c.warning})) << c.warning;
    }
}

TEST(ControllerGlobalsTest, InitialQueryDoneIsNeverCleared) {
    SetInitialQueryStateDone(true);
    // Passing false after true has no effect. The flag therefore stays set for the rest of the
    // process, and a test that runs later cannot count on finding it false.
    SetInitialQueryStateDone(false);
    EXPECT_TRUE(IsInitialQueryStateDone());
    EXPECT_FALSE(SimMode());
    EXPECT_EQ(GetLCDThreadTouchLoop(), 0);
}

TEST(ControllerGlobalsTest, RequestsAreServedOnce) {
    CloseAllSockets();
    // Two requests before a take count as one: the first take returns true and the next already
    // returns false.
    CloseAllSockets();
    EXPECT_TRUE(TakeCloseAllSocketsRequest());
    EXPECT_FALSE(TakeCloseAllSocketsRequest());
    SetAutoDiscoverMode(true);
    EXPECT_TRUE(TakeAutoDiscoverRequest());
    EXPECT_FALSE(TakeAutoDiscoverRequest());
}
} // namespace
