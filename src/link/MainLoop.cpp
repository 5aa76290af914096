/*
 * Runs the background thread that keeps the command, status and fast links to the frame connected,
 * with two helper threads for the display and the network cards. After a start-up that opens the
 * links, each pass pauses, serves requests left by other threads, and then either reconnects
 * everything or works the open links. A stop sets a flag under a mutex and signals a condition
 * variable, while the system shutdown flag is only polled. The loop therefore sleeps in short
 * slices, and each pause tells its caller whether to go on. At the end the links are shut down
 * before the helpers are waited for.
 */
#include "link/MainLoop.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/MenuCtrlNicIF.h"
#include "foundation/PropertyNames.h"
#include "foundation/SysErrors.h"
#include "foundation/SystemVars.h"
#include "link/BNicManager.h"
#include "link/ControllerGlobals.h"

#include <algorithm>
#include <array>
#include <thread>

namespace {
constexpr int kKeyStateAllKeys = -1;
constexpr int kQuerySettings = 2;
constexpr int kMessageWaiting = 7;
constexpr int kMessageEnd = 6;
// Flags set by other threads (the shutdown flag) are not signalled, so long pauses look at them this often. Longer
// than an ordinary pass's pause, so that an idle pass sleeps in one wait rather than waking on the way.
constexpr std::chrono::milliseconds kPauseSlice{50};
// The network-card watcher: before and after each card's look, and the rest after both.
constexpr std::chrono::milliseconds kNICLead{250};
// One round is two cards at 250 + 50 ms each and the 1250 ms rest, so a card is looked at about
// every 1850 ms, plus the time the looks take.
constexpr std::chrono::milliseconds kNICTrail{50};
constexpr std::chrono::milliseconds kNICRest{1250};

} // namespace

// The flag is set under the mutex so that the change cannot fall between the loop's test and its
// wait, where the signal would be lost for a whole period.
void LCDThread::Stop() {
    {
        std::lock_guard guard(m_wakeGuard);
        m_bStop = true;
    }
    m_wake.notify_all();
}

void LCDThread::run() {
    std::unique_lock lock(m_wakeGuard);
    // Stop() wakes it, and the loop stops it before it waits for it: one wake per period is enough to see the
    // shutdown flag too.
    while (!m_bStop && !CSystemUtil::IsSystemShuttingDown())
        m_wake.wait_for(lock, m_period);
    // The lock is released before logging, so a Stop() from another thread is not held up by the
    // output.
    lock.unlock();
    DebugPrintf("LCDThread::run() is exiting.\r\n");
}

void EnetNICLoop::Stop() {
    {
        std::lock_guard guard(m_wakeGuard);
        m_bStop = true;
    }
    m_wake.notify_all();
}

// Takes no lock itself, because Pause calls it while already holding the wake mutex.
bool EnetNICLoop::Stopping() const {
    return m_bStop || CSystemUtil::IsSystemShuttingDown();
}

// Returns false when a stop or shutdown cut the pause short. The end time is fixed at the start,
// so early wakes do not lengthen it: 1250 ms is at least 25 slices of 50 ms.
bool EnetNICLoop::Pause(std::chrono::milliseconds period) {
    const auto until = std::chrono::steady_clock::now() + period;
    std::unique_lock lock(m_wakeGuard);
    // The shutdown flag is not signalled: it is looked at every slice.
    while (!Stopping() && std::chrono::steady_clock::now() < until)
        m_wake.wait_for(
            lock, std::min<std::chrono::steady_clock::duration>(kPauseSlice, until - std::chrono::steady_clock::now()));
    return !Stopping();
}

// Compares the card's present state with what was last sent and tells the GUI only the
// differences. Without a GUI it returns before the stored state changes, so nothing is marked as
// sent that was not.
void EnetNICLoop::Report(int index) {
    BNicManager* nics = GetBNicManager();
    MenuCtrlNicIF* gui = GetMenuCtrlNicIF();
    if (gui == nullptr)
        return;
    const auto nic = static_cast<eNICNum>(index);
    Card& card = m_cards[index];
    const QString address = nics->getActiveNicAddress(nic, QAbstractSocket::IPv4Protocol).toString();
    if (address != card.address) {
        card.address = address;
        gui->SendNICActiveIPAddr(nic, address);
    }
    const QString netmask = nics->getActiveNicNetmask(nic, QAbstractSocket::IPv4Protocol).toString();
    if (netmask != card.netmask) {
        card.netmask = netmask;
        gui->SendNICNetmask(nic, netmask);
    }
    const bool isStatic = nics->isStatic(nic);
    // modeDue forces a report even if the mode equals the stored one, and it is cleared only after
    // sending. The stored mode must be up to date before the running check below, which reads it.
    if (card.modeDue || isStatic != card.isStatic) {
        card.isStatic = isStatic;
        gui->SendNICDHCPMode(nic, isStatic ? DHCP_OFF : DHCP_ON);
        card.modeDue = false;
    }
    const bool running = nics->isRunning(nic);
    if (running != card.running) {
        // A static card that came up is asked once more: its link may still be settling.
        card.running = running && card.isStatic ? nics->isRunning(nic) : running;
        // Sends the stored answer, which may come from the second question. If that one said down,
        // the next look sees the difference again and repeats the check.
        gui->SendNICStatus(nic, card.running);
    }
}

void EnetNICLoop::run() {
    BNicManager* nics = GetBNicManager();
    // The watcher needs a hardware address for both cards as well as the system variables and the
    // GUI; if one is lacking, the thread ends at once.
    if (nics->getMacAddress(NIC_0).isEmpty() || nics->getMacAddress(NIC_1).isEmpty() || GetSystemVars() == nullptr ||
        GetMenuCtrlNicIF() == nullptr) {
        DebugPrintf("EnetNICLoop::run() is exiting.\r\n");
        return;
    }
    // Each run starts unstopped.
    {
        std::lock_guard guard(m_wakeGuard);
        m_bStop = false;
    }
    // The first status of both cards is sent unconditionally, which gives Report a known state to
    // compare with.
    for (int index : {0, 1}) {
        m_cards[index].running = nics->isRunning(static_cast<eNICNum>(index));
        if (MenuCtrlNicIF* gui = GetMenuCtrlNicIF())
            gui->SendNICStatus(static_cast<eNICNum>(index), m_cards[index].running);
    }
    // The stop is tested here and in the pauses, so a stop during the wait for a full-state query
    // ends the loop at the next Pause.
    while (!Stopping()) {
        // The full-state query has the link to itself.
        while (GetQueryStateInProgress() && Pause(kPauseSlice)) {
        }
        // Card 0, card 1, then a longer rest.
        const unsigned char step = m_ucAlternation;
        // The steps run 0, 1, 2, 0 and so on: 0 and 1 look at that card, 2 only rests. It moves on
        // before the pause, so the next round takes the following step.
        m_ucAlternation = static_cast<unsigned char>((step + 1) % 3);
        if (!Pause(step == 2 ? kNICRest : kNICLead))
            break;
        if (step == 2)
            continue;
        Report(step);
        // The result can be ignored, as the loop condition tests for a stop straight afterwards.
        Pause(kNICTrail);
    }
    DebugPrintf("EnetNICLoop::run() is exiting.\r\n");
}

MainLoop::MainLoop(MainLoopLinks links, MainLoopHostIF& host, MainLoopTiming timing)
    : m_links(links), m_host(host), m_timing(timing), m_lcdThread(timing.displayPeriod) {}

// The main thread is waited for first because its own ending still uses both helpers. Each helper
// is then stopped and waited for again, since a QThread must not be destroyed while it runs.
MainLoop::~MainLoop() {
    Stop();
    wait();
    m_lcdThread.Stop();
    m_lcdThread.wait();
    m_nicLoop.Stop();
    m_nicLoop.wait();
    DebugPrintf("MainLoop Thread destroyed\r\n");
}

// Starts the display helper and the loop only. The network-card watcher is started later by the
// loop's own thread, and only where there are two cards.
void MainLoop::Start() {
    m_lcdThread.start(QThread::LowPriority);
    start();
}

// Only asks for the end and does not wait; the helpers are told too, so all three can finish at
// the same time.
void MainLoop::Stop() {
    {
        std::lock_guard guard(m_wakeGuard);
        m_bStop = true;
    }
    m_wake.notify_all();
    m_lcdThread.Stop();
    m_nicLoop.Stop();
}

// False means the thread was still running when the limit passed, so the object must not be
// destroyed on the strength of this call.
bool MainLoop::StopAndWait(std::chrono::milliseconds limit) {
    Stop();
    return wait(QDeadlineTimer(limit.count()));
}

bool MainLoop::ShouldStop() const {
    return m_bStop || CSystemUtil::IsSystemShuttingDown();
}

// True when the full time has passed, false on a stop or shutdown. A zero duration returns true at
// once unless a stop is already due.
bool MainLoop::Pause(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    std::unique_lock lock(m_wakeGuard);
    while (!ShouldStop()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return true;
        m_wake.wait_for(lock, std::min<std::chrono::steady_clock::duration>(end - now, kPauseSlice));
    }
    return false;
}

// The fast link does not count here: with only that one closed, the loop keeps the open period.
std::chrono::milliseconds MainLoop::NextPassInterval() {
    const bool open = m_links.status->IsSocketOpen() && m_links.command->IsSocketOpen();
    return open ? m_timing.openPeriod : m_timing.closedPeriod;
}

// A stop seen by the loop condition and one seen inside a pass both lead to RunEnd, so the links
// are shut down either way.
void MainLoop::run() {
    RunStartUp();
    while (!ShouldStop()) {
        if (!RunPass())
            break;
    }
    RunEnd();
}

// Runs on the loop's own thread, so loading the registers and opening the links do not block the
// caller of Start().
void MainLoop::RunStartUp() {
    // Remembers that the watcher was started, because RunEnd stops and waits for it only in that
    // case.
    if (m_host.HaveTwoNetworkCards()) {
        m_nicLoop.start(QThread::LowPriority);
        m_bWatcherStarted = true;
    }
    if (m_host.HaveMemoryManager()) {
        m_host.ShowMessage(QStringLiteral("Initializing Memory register(s). Please wait...."),
                           QStringLiteral("Initializing"), kMessageWaiting);
        m_host.LoadMemoryRegisters();
    }
    m_host.ShowMessage(QStringLiteral("Attempt connection to ZRV-5300. Please wait...."),
                       QStringLiteral("Initializing"), kMessageWaiting);
    // The first connection opens the status and fader-bar links before the command link, whose open queries the frame.
    const unsigned address = m_host.FrameAddress();
    // The results are not checked here. A link that did not open is picked up by the passes that
    // follow.
    m_links.status->OpenNewSocket(address, m_host.FrameAsyncPort());
    m_links.fast->OpenNewSocket(address, kFastLinkPort);
    m_links.command->OpenNewSocket(address, m_host.FramePort());
    m_host.ShowMessage(QString(), QString(), kMessageEnd);
    m_host.FrameValueChanged(QString(), QString(prop::Init_State), QStringLiteral("1"));
}

// Requests come before the test of the links, so links closed by CloseAll are reconnected in the
// same pass, after its pause. Only when command and status are both closed is everything
// reconnected; if one is still open, the link steps below deal with it.
bool MainLoop::RunPass() {
    if (!Pause(NextPassInterval()))
        return false;
    Discovery();
    NewFrameAddress();
    CloseAll();
    if (!m_links.status->IsSocketOpen() && !m_links.command->IsSocketOpen()) {
        Reconnect();
        return true;
    }
    StatusLink();
    CommandIdleWork();
    CommandLinkRequests();
    // The fast link is reopened on its own only while the other two are up. The shutdown flag is
    // tested again because the steps above may have taken time.
    if (m_links.status->IsSocketOpen() && m_links.command->IsSocketOpen() && !m_links.fast->IsSocketOpen() &&
        !CSystemUtil::IsSystemShuttingDown())
        m_links.fast->OpenSocket(false);
    return true;
}

void MainLoop::Discovery() {
    // Both requests are taken before either is tested, so one discovery uses up both and none is
    // left for the next pass.
    const bool frameDiscovery = TakeAutoDiscoverRequest();
    const bool remotePanel = TakeRemotePanelDiscoverRequest();
    if (!frameDiscovery && !remotePanel)
        return;
    // One request of either kind is served once; a remote-panel request makes this a remote-panel discovery.
    m_host.BeginDiscovery(remotePanel);
    // The wait for answers is made only when the request went out. FinishDiscovery is called in
    // either case and is told which it was.
    const bool sent = m_host.SendDiscoveryRequest();
    if (sent)
        Pause(m_timing.discoveryWait);
    m_host.FinishDiscovery(remotePanel, sent);
    if (!remotePanel)
        m_host.FrameValueChanged(QStringLiteral("Done"), QString(prop::Discover), QString());
}

// Taking the request clears the way for a later one; an address of 0 is dropped and the links stay
// as they are.
void MainLoop::NewFrameAddress() {
    unsigned address = 0;
    if (!TakeNewFrameIPRequest(&address) || address == 0)
        return;
    // Held to the end of the function, so all three links move to the new address under one lock.
    FrameCommGlobalLock lock;
    m_links.command->OpenNewSocket(address, m_host.FramePort());
    m_links.status->OpenNewSocket(address, m_host.FrameAsyncPort());
    m_links.fast->OpenNewSocket(address, kFastLinkPort);
}

// Closes the links and then holds this thread for the whole pause, during which no pass can reopen
// them.
void MainLoop::CloseAll() {
    if (!TakeCloseAllSocketsRequest())
        return;
    m_links.command->CloseSocket();
    m_links.fast->CloseSocket();
    m_links.status->CloseSocket();
    // The frame installs its software meanwhile; a stop or shutdown still ends the pause.
    Pause(m_timing.closeAllPause);
}

// All three links are reset first, so each starts from fresh counters. The global lock covers the
// reset and every reopening.
void MainLoop::Reconnect() {
    FrameCommGlobalLock lock;
    m_links.command->ResetSocketAndCounters();
    m_links.status->ResetSocketAndCounters();
    m_links.fast->ResetSocketAndCounters();
    const unsigned address = m_host.FrameAddress();
    // The command link goes first and decides the rest: if it does not open, the other two are not
    // tried and the next pass begins again.
    m_links.command->OpenNewSocket(address, m_host.FramePort());
    if (!m_links.command->IsSocketOpen())
        return;
    m_links.status->OpenNewSocket(address, m_host.FrameAsyncPort());
    // Status messages sent before the status link opened are lost; a second query catches them up.
    if (m_links.status->IsSocketOpen())
        m_links.command->PerformQueryState();
    // Tried even when the status link did not open; the fast link does not depend on it.
    m_links.fast->OpenNewSocket(address, kFastLinkPort);
}

void MainLoop::CloseCommandFastStatus() {
    m_links.command->CloseSocket();
    m_links.fast->CloseSocket();
    m_links.status->CloseSocket();
}

// An open link is polled for messages. A closed one gets its own chance to reconnect, and success
// there renews the other two links.
void MainLoop::StatusLink() {
    if (m_links.status->IsSocketOpen()) {
        const int result = m_links.status->GetResponse(kStatusPolls, false);
        if (result == SYS_LINK_CLOSED)
            CloseCommandFastStatus();
        // A timeout only means that no message came, so the idle count goes on. Any other result,
        // a closed link included, sets it back to zero.
        if (result != SYS_TIMEOUT)
            m_links.command->ZeroIdlePassCount();
        return;
    }
    // The command and fast links are closed and reopened so that all three are renewed together
    // and none carries on from before the break.
    if (m_links.status->ProcessUI() == kReconnected) {
        m_links.command->CloseSocket();
        m_links.command->OpenSocket(false);
        m_links.fast->CloseSocket();
        m_links.fast->OpenSocket(false);
    }
}

void MainLoop::CommandIdleWork() {
    // The mirror of StatusLink: a reconnected command link renews the status and fast links, while
    // a timeout counts as a lost frame.
    const int result = m_links.command->ProcessUI();
    if (result == kReconnected) {
        m_links.status->CloseSocket();
        m_links.status->OpenSocket(false);
        m_links.fast->CloseSocket();
        m_links.fast->OpenSocket(false);
    } else if (result == SYS_TIMEOUT) {
        DebugPrintf("Detect Frame lost: Timeout\r\n");
        // With all three closed, the next pass finds command and status down and goes through
        // Reconnect.
        m_links.command->CloseSocket();
        m_links.status->CloseSocket();
        m_links.fast->CloseSocket();
    }
}

void MainLoop::CommandLinkRequests() {
    // Requests made while the link is down are discarded, so they do not go out late after a
    // reconnect.
    if (!m_links.command->IsSocketOpen()) {
        DropLinkRequests();
        return;
    }
    KeyStateRequest request;
    if (CountKeyStateQueryPass(&request))
        m_links.command->QueryKeyState(request.panel, request.instance, kKeyStateAllKeys, kQuerySettings, false);
    bool single = false;
    // Taken in every case, so a request made during a full-state query is dropped.
    if (TakeSetupTallyRequest(&single) && !GetQueryStateInProgress())
        m_host.SendTallySetup(single);
}

// Waits, then terminates and waits once more, so it takes at most twice watcherEndWait plus
// watcherGiveUpPause. Termination is the last resort, because a thread ended that way does not run
// its clean-up.
void MainLoop::EndWatcher(QThread& watcher, const MainLoopTiming& timing) {
    if (watcher.wait(QDeadlineTimer(timing.watcherEndWait.count())))
        return;
    DebugPrintf("MainLoop threadNIC did not exit. Attempting to terminate it.\r\n");
    watcher.terminate();
    if (watcher.wait(QDeadlineTimer(timing.watcherEndWait.count())))
        return;
    DebugPrintf("ERROR: MainLoop threadNIC did not terminate.\r\n");
    std::this_thread::sleep_for(timing.watcherGiveUpPause);
}

// Stops the display helper and shuts down the links before any waiting, so the other ends are
// already under way while this thread waits for the watcher.
void MainLoop::RunEnd() {
    m_lcdThread.Stop();
    m_links.command->Shutdown();
    m_links.status->Shutdown();
    m_links.fast->Shutdown();
    if (m_bWatcherStarted)
        m_nicLoop.Stop();
    DebugPrintf("MainLoop waiting for threads to exit.\r\n");
    if (m_bWatcherStarted)
        EndWatcher(m_nicLoop, m_timing);
    // The display thread only sleeps; stopped above, it ends at once.
    m_lcdThread.wait();
    DebugPrintf("MainLoop::run() is exiting.\r\n");
}
