#pragma once

#include "link/EnetTCPSrvrUI.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>

// The console server the console thread created, or null (logged as an error) before it exists and after it ended.
EnetTCPSrvrUI* GetEnetTCPUI();

// What tests change in the console thread; the program keeps the defaults.
struct EnetSrvrThreadOptions {
    std::chrono::milliseconds pollInterval{400};
    EnetTCPSrvrOptions server;
    // Port 0 lets the system choose a free port instead of selecting the default console port.
    bool systemChoosesPort = false;
};

// The console thread: creates the console server on its own thread and polls it until a reset is in progress.
class EnetSrvrThread : public QThread {
public:
    static constexpr unsigned int kDefaultPort = 5110;

    // port 0 selects 5110 with a warning.
    explicit EnetSrvrThread(unsigned int port, const EnetSrvrThreadOptions& options = {});
    // Ends a loop that is still running (its server goes with it) before the thread object goes.
    ~EnetSrvrThread() override;
    EnetSrvrThread(const EnetSrvrThread&) = delete;
    EnetSrvrThread& operator=(const EnetSrvrThread&) = delete;

    unsigned int GetConsolePort() const { return m_uPort; }
    // Waits until the server exists; the port it listens on (0 when it could not listen), or 0 after the wait.
    unsigned int WaitUntilServing(std::chrono::milliseconds wait);
    // Ends the polling loop without the program-wide reset flag, waking the sleep between polls.
    void RequestStop();

protected:
    void run() override;

private:
    unsigned int m_uPort;
    EnetSrvrThreadOptions m_options;
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    bool m_bStop = false;
    bool m_bServing = false;
    unsigned int m_uListeningPort = 0;
};

// One of the remote servers as its thread sees it: the thread creates it, tells it to shut down and deletes it.
class RemoteServiceServerIF {
public:
    virtual ~RemoteServiceServerIF() = default;
    virtual void StartShutdown() = 0;
};

// Creates a remote server for a port on the calling thread; null when the server is not built.
using RemoteServerFactory = std::function<std::unique_ptr<RemoteServiceServerIF>(unsigned int port)>;

struct RemoteServerThreadOptions {
    // Wait between the thread's start and the creation of its server; replaces the thread's own delay.
    std::chrono::milliseconds startDelay{0};
    // Pause after a live server was told to shut down, before the event loop is asked to quit.
    std::chrono::milliseconds shutdownPause{300};
    // Empty: the program's own server.
    RemoteServerFactory factory;
};

// A thread that hosts an event-driven server: it waits its start delay, creates the server on itself and runs its
// event loop until asked to quit, then deletes the server. A shutdown asked for before the delay has passed ends the
// thread without a server.
class RemoteServerThread : public QThread {
public:
    ~RemoteServerThread() override;
    RemoteServerThread(const RemoteServerThread&) = delete;
    RemoteServerThread& operator=(const RemoteServerThread&) = delete;

    unsigned int GetPort() const { return m_uPort; }
    void StartShutdown();
    // True while the server exists.
    bool HasServer();

protected:
    struct Texts {
        const char* shutdown;
        const char* launching;
        const char* exiting;
        // The exit line comes after the server was deleted rather than before.
        bool exitAfterDelete;
    };
    RemoteServerThread(unsigned int port, QObject* parent, const RemoteServerThreadOptions& options,
                       RemoteServerFactory programServer, const Texts& texts);
    void run() override;

private:
    unsigned int m_uPort;
    RemoteServerThreadOptions m_options;
    Texts m_texts;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_bShutdown = false;
    std::unique_ptr<RemoteServiceServerIF> m_server;
};

// The remote-control server's thread: serves on port 3000 (for port 0) after 10 s.
class EnetRemoteCtrlSvrThread : public RemoteServerThread {
public:
    static constexpr unsigned int kDefaultPort = 3000;
    static constexpr std::chrono::milliseconds kStartDelay{10000};

    EnetRemoteCtrlSvrThread(unsigned int port, QObject* parent);
    EnetRemoteCtrlSvrThread(unsigned int port, QObject* parent, const RemoteServerThreadOptions& options);
    ~EnetRemoteCtrlSvrThread() override;
    EnetRemoteCtrlSvrThread(const EnetRemoteCtrlSvrThread&) = delete;
    EnetRemoteCtrlSvrThread& operator=(const EnetRemoteCtrlSvrThread&) = delete;
};

// The HTTP remote-panel server's thread: port 8085 (80 for the super-user) for port 0, serving after 25 s.
class HttpRemoteSvrThread : public RemoteServerThread {
    Q_OBJECT

public:
    static constexpr unsigned int kDefaultPort = 8085;
    static constexpr unsigned int kSuperUserPort = 80;
    static constexpr std::chrono::milliseconds kStartDelay{25000};

    HttpRemoteSvrThread(unsigned int port, QObject* parent);
    HttpRemoteSvrThread(unsigned int port, QObject* parent, const RemoteServerThreadOptions& options);
    ~HttpRemoteSvrThread() override;
    HttpRemoteSvrThread(const HttpRemoteSvrThread&) = delete;
    HttpRemoteSvrThread& operator=(const HttpRemoteSvrThread&) = delete;

    static unsigned int DefaultPort(bool superUser) { return superUser ? kSuperUserPort : kDefaultPort; }
};

// Waits for each thread given (null ones are skipped) until the deadline; true when all have ended.
bool WaitForServiceThreads(std::initializer_list<QThread*> threads, std::chrono::milliseconds bound);
