/*
 * Runs the console server and two remote servers, each on its own thread. The console thread
 * creates its server, publishes it through a file-wide pointer and polls it until it is stopped or
 * a reset begins. The remote threads share one base class, which waits out a start delay, gets a
 * server from a factory and then stays in a Qt event loop until shutdown. Stop flags are set under
 * a mutex, and a condition variable cuts the waits short.
 */
#include "link/ServiceThreads.h"

#include "foundation/Debug.h"
#include "link/ControllerGlobals.h"

#include <QDeadlineTimer>

#include <unistd.h>

#include <thread>

namespace {
// Written by the console thread only; atomic because any thread may ask for it.
std::atomic<EnetTCPSrvrUI*> m_pEnetTCPSrvr{nullptr};

// Slice of a start delay after which the program-wide shutdown flag is looked at again.
constexpr std::chrono::milliseconds kShutdownCheck{100};

// The remote servers sit above this layer: the program hands each thread its server's factory. Without one the thread
// runs without a server.
std::unique_ptr<RemoteServiceServerIF> ProgramRemoteCtrlServer(unsigned int) {
    return nullptr;
}
std::unique_ptr<RemoteServiceServerIF> ProgramHttpRemoteServer(unsigned int) {
    return nullptr;
}

unsigned int RemoteCtrlPort(unsigned int port) {
    return port != 0 ? port : EnetRemoteCtrlSvrThread::kDefaultPort;
}

// Port 0 selects a default that depends on whether the process runs with root's effective user id.
unsigned int HttpRemotePort(unsigned int port) {
    return port != 0 ? port : HttpRemoteSvrThread::DefaultPort(geteuid() == 0);
}

RemoteServerThreadOptions WithDelay(std::chrono::milliseconds delay) {
    RemoteServerThreadOptions options;
    options.startDelay = delay;
    return options;
}
} // namespace

EnetTCPSrvrUI* GetEnetTCPUI() {
    EnetTCPSrvrUI* server = m_pEnetTCPSrvr;
    if (server == nullptr)
        ErrorPrintf("GetEnetTCPUI called before TCP Srvr initialized");
    return server;
}

// Port 0 stays 0 only when the options let the system choose; any other combination goes through
// ConsolePortOrDefault.
EnetSrvrThread::EnetSrvrThread(unsigned int port, const EnetSrvrThreadOptions& options)
    : m_uPort(port == 0 && options.systemChoosesPort ? 0 : ConsolePortOrDefault(port)), m_options(options) {}

// Joins the thread before the members run() uses are destroyed; a ProcessUI call in progress
// finishes first.
EnetSrvrThread::~EnetSrvrThread() {
    RequestStop();
    wait();
}

void EnetSrvrThread::RequestStop() {
    {
        // Setting the flag under the lock keeps the wake-up from falling between the loop's test
        // of m_bStop and its sleep.
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_bStop = true;
    }
    m_wake.notify_all();
}

unsigned int EnetSrvrThread::WaitUntilServing(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(m_wakeLock);
    m_wake.wait_for(lock, wait, [this] { return m_bServing; });
    // 0 stands both for a timeout and for a server that did not come up.
    return m_bServing ? m_uListeningPort : 0;
}

void EnetSrvrThread::run() {
    tag_eSysErrors result = SYS_OK;
    // Created here so that its sockets belong to this thread.
    auto server = std::make_unique<EnetTCPSrvrUI>(UI_TYPE_TCP_FIRST, m_uPort, true, true, &result, m_options.server);
    m_pEnetTCPSrvr = server.get();
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_uListeningPort = server->GetServerState() ? server->GetPortNumber() : 0;
        // Set even when the server is not up, so WaitUntilServing answers 0 at once instead of
        // using its whole wait.
        m_bServing = true;
    }
    m_wake.notify_all();

    while (!ResetInProgress()) {
        server->ProcessUI();
        // Taken only after ProcessUI, so RequestStop is not held up by a pass. A timed-out wait
        // returns false and starts the next pass; a stop request ends the loop immediately.
        std::unique_lock<std::mutex> lock(m_wakeLock);
        if (m_wake.wait_for(lock, m_options.pollInterval, [this] { return m_bStop; }))
            break;
    }

    // Cleared before the server is destroyed, so later GetEnetTCPUI calls get null.
    m_pEnetTCPSrvr = nullptr;
    server.reset();
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_bServing = false;
    }
    DebugPrintf("Closing Server thread\r\n");
}

RemoteServerThread::RemoteServerThread(unsigned int port, QObject* parent, const RemoteServerThreadOptions& options,
                                       RemoteServerFactory programServer, const Texts& texts)
    : QThread(parent), m_uPort(port), m_options(options), m_texts(texts) {
    // The program's factory is only a fallback; one given in the options wins.
    if (!m_options.factory)
        m_options.factory = std::move(programServer);
}

RemoteServerThread::~RemoteServerThread() {
    // A thread object must not go while its thread runs: end the delay or the event loop, without the pause.
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bShutdown = true;
    }
    m_wake.notify_all();
    quit();
    wait();
}

void RemoteServerThread::StartShutdown() {
    DebugPrintf("%s", m_texts.shutdown);
    bool hadServer = false;
    {
        // Held during the server's StartShutdown so that run() cannot move the server out and
        // delete it meanwhile.
        std::lock_guard<std::mutex> lock(m_lock);
        m_bShutdown = true;
        if (m_server) {
            m_server->StartShutdown();
            hadServer = true;
        }
    }
    m_wake.notify_all();
    // The caller sleeps without the lock while the event loop is still running; quit() comes only
    // afterwards. Without a server there is nothing to wait for.
    if (hadServer)
        std::this_thread::sleep_for(m_options.shutdownPause);
    // Asked before the event loop runs, the loop returns at once when it starts.
    quit();
}

bool RemoteServerThread::HasServer() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_server != nullptr;
}

void RemoteServerThread::run() {
    {
        std::unique_lock<std::mutex> lock(m_lock);
        const auto until = std::chrono::steady_clock::now() + m_options.startDelay;
        while (!m_bShutdown && !CSystemUtil::IsSystemShuttingDown() && std::chrono::steady_clock::now() < until) {
            const auto left = until - std::chrono::steady_clock::now();
            // StartShutdown wakes this wait, but the system-wide flag has no notification here,
            // hence the slices: a 250 ms delay is waited as 100, 100 and 50 ms.
            m_wake.wait_for(lock, left < kShutdownCheck ? left : kShutdownCheck);
        }
        // Shut down before serving: no server is created, and no event loop would run for it.
        if (m_bShutdown || CSystemUtil::IsSystemShuttingDown())
            return;
        DebugPrintf("%s", m_texts.launching);
        // The factory runs under the lock, so a shutdown request either prevents the server or
        // finds it in place. With no server the thread still enters its event loop and stays until
        // quit().
        m_server = m_options.factory ? m_options.factory(m_uPort) : nullptr;
    }

    exec();

    std::unique_ptr<RemoteServiceServerIF> server;
    if (!m_texts.exitAfterDelete)
        DebugPrintf("%s", m_texts.exiting);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Moved out under the lock, so HasServer answers false and StartShutdown can no longer
        // reach it, while the destructor itself runs unlocked.
        server = std::move(m_server);
    }
    // Deleted here, on the thread that created it.
    server.reset();
    if (m_texts.exitAfterDelete)
        DebugPrintf("%s", m_texts.exiting);
}

EnetRemoteCtrlSvrThread::EnetRemoteCtrlSvrThread(unsigned int port, QObject* parent)
    : EnetRemoteCtrlSvrThread(port, parent, WithDelay(kStartDelay)) {}

// The port is resolved before the base is built, so GetPort() returns the port in use even when 0
// was passed.
EnetRemoteCtrlSvrThread::EnetRemoteCtrlSvrThread(unsigned int port, QObject* parent,
                                                 const RemoteServerThreadOptions& options)
    : RemoteServerThread(RemoteCtrlPort(port), parent, options, ProgramRemoteCtrlServer,
                         Texts{"Remote Control Thread Starting Shutdown of Server",
                               "Launching Remote Control Server thread\r\n", "Exiting Remote Control Server thread\r\n",
                               false}) {
    DebugPrintf("Using Remote Control Server port. Using %d", static_cast<int>(GetPort()));
}

EnetRemoteCtrlSvrThread::~EnetRemoteCtrlSvrThread() {
    DebugPrintf("Deleting Remote Control thread ");
}

HttpRemoteSvrThread::HttpRemoteSvrThread(unsigned int port, QObject* parent)
    : HttpRemoteSvrThread(port, parent, WithDelay(kStartDelay)) {}

// The final true makes the exit message follow the server's deletion; the remote control thread
// prints it before.
HttpRemoteSvrThread::HttpRemoteSvrThread(unsigned int port, QObject* parent, const RemoteServerThreadOptions& options)
    : RemoteServerThread(HttpRemotePort(port), parent, options, ProgramHttpRemoteServer,
                         Texts{"HTTP Remote Thread Starting Shutdown of Server",
                               "Launching Http Remote Server thread\r\n", "Exiting Http Remote Server thread\r\n",
                               true}) {
    DebugPrintf("Using Http Remote Server port. Using %d", static_cast<int>(GetPort()));
}

HttpRemoteSvrThread::~HttpRemoteSvrThread() {
    DebugPrintf("Deleting HTTP Remote thread ");
}

// All threads share one deadline: with a bound of 1000 ms, a first thread that takes 700 leaves
// 300 for the rest. Null entries are skipped, and a late thread makes the result false without
// ending the checks of those after it.
bool WaitForServiceThreads(std::initializer_list<QThread*> threads, std::chrono::milliseconds bound) {
    QDeadlineTimer deadline(bound);
    bool all = true;
    for (QThread* thread : threads) {
        if (thread != nullptr && !thread->wait(deadline))
            all = false;
    }
    return all;
}
