/*
 * Runs the console thread and the two remote server threads for real and checks when they start
 * serving, what they log and how they end. The console thread is driven over a loopback socket and
 * polls the process-wide reset flag, which is what stops it. The remote threads wait out a delay,
 * build a server through a factory and keep it until StartShutdown; here the factory makes a
 * FakeServer that writes its life into a ServerRecord. Tests wait with deadlines rather than fixed
 * sleeps, so a slow machine delays them without failing them.
 */
#include "link/ServiceThreads.h"

#include "foundation/CmdMgr.h"
#include "link/ControllerGlobals.h"
#include "support/MessageCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The IPv4 loopback in host byte order, the form QHostAddress takes.
constexpr unsigned int kThreadsLoopback = 0x7f000001;
constexpr auto kPatience = 30000ms; // bounds only a failure

// QCoreApplication keeps referring to argc and argv for as long as it lives, so both are static.
// The application is made at most once, and not when the process already has one.
void EnsureThreadsApplication() {
    static int argc = 1;
    static char name[] = "service_threads_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// Answers PING.
class PingTable : public CmdLUTBase {
public:
    // Accepts any call, since the table has a single row and only the answer on the wire is of
    // interest.
    int ProcessSlotCmd(Command*, FrameCmdIF*, FrameSetIF*, FrameGetIF*, FrameXMLIF*, FrameSetStatusIF*,
                       FrameGetStatusIF*, FrameXMLIF*) override {
        return SYS_OK;
    }
    bool CmdFoundInLUT(const char* word, int* number) override {
        static const CmdTableRow rows[] = {{"PING", "Answer", 1, 1}};
        return FindCmdTableRow(rows, word, number);
    }
    int DisplayHelp(Command*, int*, bool) override { return SYS_OK; }
};

// Every fixture calls this, but the static initialiser registers only once per process. The table
// is static too, because the command manager is given its address and is used by later tests.
void RegisterPing() {
    static PingTable table;
    static const int registered = GetCmdMgr()->RegisterLUT(&table, 0, 9);
    EXPECT_EQ(registered, SYS_OK);
}

// Polls the condition on the calling thread, once a millisecond. It is tested before the deadline,
// so a condition that already holds succeeds even if the time has run out.
template <class Condition> bool ThreadsEventually(Condition condition) {
    QDeadlineTimer deadline(static_cast<qint64>(kPatience.count()));
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Sends one line on a fresh loopback connection and returns what came back once the expected size arrived.
std::string Ask(QTcpSocket& client, const std::string& line, size_t expected) {
    // No event loop runs on the test's thread, so the blocking waitFor calls are what moves the
    // socket's data. If the expected size does not arrive in time, whatever came is returned and
    // the caller's comparison fails.
    client.write(line.data(), static_cast<qint64>(line.size()));
    client.waitForBytesWritten(static_cast<int>(kPatience.count()));
    std::string got;
    ThreadsEventually([&] {
        client.waitForReadyRead(10);
        got += client.readAll().toStdString();
        return got.size() >= expected;
    });
    return got;
}

// The system picks a free port, so runs side by side do not collide; the test learns it from
// WaitUntilServing. The short poll interval lets the thread notice a reset quickly.
EnetSrvrThreadOptions FastConsole() {
    EnetSrvrThreadOptions options;
    options.pollInterval = 5ms;
    options.server = EnetTCPSrvrOptions{1, kThreadsLoopback};
    options.systemChoosesPort = true;
    return options;
}

// Records where and when it was made and whether it was told to shut down.
struct ServerRecord {
    // The counters are atomic because tests read them while the thread may still run. The plain
    // fields below are guarded by lock until the thread has been joined.
    std::atomic<int> created{0};
    std::atomic<int> shutdowns{0};
    std::atomic<int> deleted{0};
    std::chrono::steady_clock::time_point createdAt;
    std::thread::id createdOn;
    std::thread::id deletedOn;
    unsigned int port = 0;
    std::mutex lock;
};

// Notes the thread that constructs and the thread that destroys it, so a test can tell that both
// happened on the service thread. It holds only a reference, so the record has to outlive it.
class FakeServer : public RemoteServiceServerIF {
public:
    FakeServer(ServerRecord& record, unsigned int port) : m_record(record) {
        std::lock_guard<std::mutex> lock(m_record.lock);
        m_record.createdAt = std::chrono::steady_clock::now();
        m_record.createdOn = std::this_thread::get_id();
        m_record.port = port;
        ++m_record.created;
    }
    ~FakeServer() override {
        std::lock_guard<std::mutex> lock(m_record.lock);
        m_record.deletedOn = std::this_thread::get_id();
        ++m_record.deleted;
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;
    void StartShutdown() override { ++m_record.shutdowns; }

private:
    ServerRecord& m_record;
};

// The factory captures the record by reference, so tests declare the record before the thread that
// uses these options; it is then destroyed after it.
RemoteServerThreadOptions Remote(ServerRecord& record, std::chrono::milliseconds delay) {
    RemoteServerThreadOptions options;
    options.startDelay = delay;
    options.shutdownPause = 1ms;
    options.factory = [&record](unsigned int port) { return std::make_unique<FakeServer>(record, port); };
    return options;
}

// The reset flag belongs to the process and not to a test. It is cleared before and after each
// one, since a flag left set would end the next console thread.
class ServiceThreadsTest : public testing::Test {
protected:
    ServiceThreadsTest() {
        EnsureThreadsApplication();
        RegisterPing();
        SetResetInProgress(false);
    }
    ~ServiceThreadsTest() override { SetResetInProgress(false); }

    MessageCapture capture;
};

TEST_F(ServiceThreadsTest, theConsoleThreadServesUntilAResetIsInProgress) {
    EnetSrvrThread console(0, FastConsole());
    console.start();
    const unsigned int port = console.WaitUntilServing(kPatience);
    ASSERT_NE(port, 0u);
    EXPECT_NE(GetEnetTCPUI(), nullptr);

    QTcpSocket client;
    client.connectToHost(QHostAddress(kThreadsLoopback), static_cast<quint16>(port));
    ASSERT_TRUE(client.waitForConnected(static_cast<int>(kPatience.count())));
    // The expected size of 13 is the length of the answer: 4 for PING, 3 for the blank and -e, 6
    // for the blank and +0000.
    EXPECT_EQ(Ask(client, "ping\r\n", 13), "PING -e +0000");

    // Being asked to quit does not end the polling loop.
    console.quit();
    EXPECT_EQ(Ask(client, "ping\r\n", 13), "PING -e +0000");
    EXPECT_TRUE(console.isRunning());

    // The polling loop ends on this flag, unlike on quit above. Once the thread is joined the
    // global console server must be gone, and the client notices the closed connection.
    SetResetInProgress(true);
    EXPECT_TRUE(console.wait(QDeadlineTimer(static_cast<qint64>(kPatience.count()))));
    EXPECT_EQ(GetEnetTCPUI(), nullptr);
    EXPECT_TRUE(capture.Contains("Closing Server thread"));
    EXPECT_TRUE(capture.Contains("TCP Server destructor called"));
    EXPECT_TRUE(ThreadsEventually([&] {
        client.waitForReadyRead(10);
        return client.state() == QAbstractSocket::UnconnectedState;
    }));
}

TEST_F(ServiceThreadsTest, theConsoleServerIsUnknownOutsideItsThread) {
    // No console thread has been started here. The test above gets a server from this same
    // function, also on the test's thread, while its console is serving.
    EXPECT_EQ(GetEnetTCPUI(), nullptr);
    EXPECT_TRUE(capture.Contains("ERROR: GetEnetTCPUI called before TCP Srvr initialized"));
}

TEST_F(ServiceThreadsTest, withoutACommandLinePortTheConsoleUses5110) {
    EnetSrvrThread console(0);
    EXPECT_EQ(console.GetConsolePort(), 5110u);
    // Counted before the second console is made, so exactly one message belongs to the port of 0.
    // Neither thread is started; the port is settled by the constructor.
    EXPECT_EQ(capture.Messages().size(), 1u);
    EXPECT_TRUE(capture.Contains("Warning! No TCP Server port in cmd line. Using 5110"));
    EnetSrvrThread given(5200);
    EXPECT_EQ(given.GetConsolePort(), 5200u);
}

TEST_F(ServiceThreadsTest, theRemoteControlServerIsCreatedOnItsThreadAfterTheDelay) {
    ServerRecord record;
    EnetRemoteCtrlSvrThread remote(0, nullptr, Remote(record, 300ms));
    EXPECT_EQ(remote.GetPort(), 3000u);
    EXPECT_TRUE(capture.Contains("Using Remote Control Server port. Using 3000"));
    // Taken before start, so the measured span includes the whole delay and cannot come out
    // shorter than 300 ms because of a late clock reading.
    const auto started = std::chrono::steady_clock::now();
    remote.start();
    ASSERT_TRUE(ThreadsEventually([&] { return remote.HasServer(); }));
    {
        // The thread is still running, so its plain fields are read under the lock. After the wait
        // below they are read without it.
        std::lock_guard<std::mutex> lock(record.lock);
        EXPECT_GE(record.createdAt - started, 300ms);
        EXPECT_NE(record.createdOn, std::this_thread::get_id());
        EXPECT_EQ(record.port, 3000u);
    }
    EXPECT_TRUE(capture.Contains("Launching Remote Control Server thread"));

    remote.StartShutdown();
    EXPECT_EQ(record.shutdowns, 1);
    EXPECT_TRUE(remote.wait(QDeadlineTimer(static_cast<qint64>(kPatience.count()))));
    EXPECT_EQ(record.deleted, 1);
    EXPECT_EQ(record.deletedOn, record.createdOn);
    EXPECT_FALSE(remote.HasServer());
    EXPECT_TRUE(capture.Contains("Remote Control Thread Starting Shutdown of Server"));
    EXPECT_TRUE(capture.Contains("Exiting Remote Control Server thread"));
}

TEST_F(ServiceThreadsTest, aShutdownBeforeTheDelayEndsTheThreadWithoutAServer) {
    ServerRecord record;
    // The delay of 60 s is longer than the 30 s of kPatience. The wait can succeed only if
    // StartShutdown cuts the delay short, even when it comes before the new thread has got going.
    HttpRemoteSvrThread http(0, nullptr, Remote(record, 60s));
    http.start();
    http.StartShutdown();
    EXPECT_TRUE(http.wait(QDeadlineTimer(static_cast<qint64>(kPatience.count()))));
    EXPECT_EQ(record.created, 0);
    EXPECT_EQ(record.shutdowns, 0);
    EXPECT_TRUE(capture.Contains("HTTP Remote Thread Starting Shutdown of Server"));
    EXPECT_FALSE(capture.Contains("Launching Http Remote Server thread"));
}

TEST_F(ServiceThreadsTest, theHttpThreadAnnouncesItsPortAndServesAfterItsDelay) {
    ServerRecord record;
    {
        HttpRemoteSvrThread http(0, nullptr, Remote(record, 50ms));
        // The default port depends on the user running the test: 80 for root, 8085 otherwise.
        // DefaultPort is called with both values at the end, so both choices are checked either
        // way.
        const unsigned int expected = geteuid() == 0 ? 80u : 8085u;
        EXPECT_EQ(http.GetPort(), expected);
        EXPECT_TRUE(capture.Contains("Using Http Remote Server port. Using " + std::to_string(expected)));
        const auto started = std::chrono::steady_clock::now();
        http.start();
        ASSERT_TRUE(ThreadsEventually([&] { return http.HasServer(); }));
        // Declared after http and therefore released before http is destroyed. That order is
        // needed: the destructor ends the thread, which deletes the FakeServer, whose destructor
        // takes this same lock.
        std::lock_guard<std::mutex> lock(record.lock);
        EXPECT_GE(record.createdAt - started, 50ms);
    }
    // The thread object ends its thread before it goes.
    EXPECT_EQ(record.deleted, 1);
    EXPECT_TRUE(capture.Contains("Exiting Http Remote Server thread"));
    EXPECT_TRUE(capture.Contains("Deleting HTTP Remote thread "));
    EXPECT_EQ(HttpRemoteSvrThread::DefaultPort(true), 80u);
    EXPECT_EQ(HttpRemoteSvrThread::DefaultPort(false), 8085u);
}

TEST_F(ServiceThreadsTest, withoutItsServerBuiltTheThreadIdlesUntilShutdown) {
    // No factory is set, so after its delay the thread logs the launch but has no server. It must
    // still stay alive and answer to StartShutdown.
    RemoteServerThreadOptions options;
    options.startDelay = 1ms;
    EnetRemoteCtrlSvrThread remote(4000, nullptr, options);
    EXPECT_EQ(remote.GetPort(), 4000u);
    remote.start();
    ASSERT_TRUE(ThreadsEventually([&] { return capture.Contains("Launching Remote Control Server thread"); }));
    EXPECT_FALSE(remote.HasServer());
    remote.StartShutdown();
    EXPECT_TRUE(remote.wait(QDeadlineTimer(static_cast<qint64>(kPatience.count()))));
}

// Stops three threads in different states: a console that is serving, a remote thread with its
// server built, and an HTTP thread still in its 60 s delay, for which no server is ever created.
TEST_F(ServiceThreadsTest, anOrderlyStopJoinsEveryThread) {
    ServerRecord remoteRecord;
    ServerRecord httpRecord;
    auto console = std::make_unique<EnetSrvrThread>(0, FastConsole());
    auto remote = std::make_unique<EnetRemoteCtrlSvrThread>(0, nullptr, Remote(remoteRecord, 20ms));
    auto http = std::make_unique<HttpRemoteSvrThread>(0, nullptr, Remote(httpRecord, 60s));
    console->start();
    remote->start();
    http->start();
    ASSERT_NE(console->WaitUntilServing(kPatience), 0u);
    ASSERT_TRUE(ThreadsEventually([&] { return remote->HasServer(); }));

    // As the program's shutdown does it.
    remote->StartShutdown();
    http->StartShutdown();
    console->quit();
    // This ends the console thread; the quit before it would not be enough on its own.
    SetResetInProgress(true);
    EXPECT_TRUE(WaitForServiceThreads({console.get(), remote.get(), http.get()}, kPatience));
    EXPECT_TRUE(console->isFinished());
    EXPECT_TRUE(remote->isFinished());
    EXPECT_TRUE(http->isFinished());
    EXPECT_EQ(remoteRecord.deleted, 1);
    EXPECT_EQ(httpRecord.created, 0);
    // The message comes from the destructor, so the finished thread object has to be destroyed
    // before it can be looked for.
    remote.reset();
    EXPECT_TRUE(capture.Contains("Deleting Remote Control thread "));
}

} // namespace
