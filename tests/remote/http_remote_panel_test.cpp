// The HTTP transport to remote panels over loopback, against a fake panel: the requests on the wire, the heartbeat's
// states and intervals (the test drives each tick itself), the client socket's texts and master address, and the
// server's replies to button presses.
#include "FakeHttpPanel.h"

#include "foundation/DataDirFixture.h"
#include "link/BNicManager.h"
#include "remote/HttpRemotePanelSvr.h"
#include "remote/RemotePanelTranslator.h"
#include "remote/RemotePanelVars.h"
#include "support/FakeRemotePanelEnv.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace {

using namespace fake_http_panel;
using namespace std::chrono_literals;

const QString kHttpPanel = QStringLiteral("127.0.0.1");
// This controller's address as the panels report it.
const QByteArray kOurAddress = "10.0.0.1";
const QByteArray kOtherController = "10.0.0.2";

// Intervals far beyond a test's run, each its own, so that only the test's ticks run and the one chosen shows.
constexpr auto kAlive = 600000ms;
constexpr auto kInitialising = 900000ms;
constexpr auto kLost = 1200000ms;

// The server's panel threads are waited for only until they run, and looked at every millisecond while they end,
// not after the program's second and at its half-second steps.
HttpRemoteSvrOptions PacedByThreads() {
    HttpRemoteSvrOptions options;
    options.threadStartWait = [](CHttpThread& thread) {
        const QDeadlineTimer limit(kHttpWaitMs);
        while (!thread.isReallyReallyRunning() && !limit.hasExpired())
            QThread::yieldCurrentThread();
        return thread.isReallyReallyRunning();
    };
    options.threadStopPoll = 1ms;
    return options;
}

template <class Work> void OnThreadOf(QObject* object, Work work) {
    QMetaObject::invokeMethod(object, work, Qt::BlockingQueuedConnection);
}

class HttpRemotePanel : public testing::Test {
protected:
    HttpRemoteSvrOptions Options(bool listen) {
        HttpRemoteSvrOptions options = PacedByThreads();
        options.listen = listen;
        options.listenAddress = QHostAddress::LocalHost;
        options.panelPort = panel.Port();
        options.heartBeat.aliveInterval = kAlive;
        options.heartBeat.initialisingInterval = kInitialising;
        options.heartBeat.lostInterval = kLost;
        options.heartBeat.isLocalIp = [](const QString& address) { return address == QString(kOurAddress); };
        options.panelNicNumber = [](const QString& address) -> std::optional<int> {
            return address == kHttpPanel ? std::optional<int>(0) : std::nullopt;
        };
        options.activeNicAddress = [](int) { return QStringLiteral("10.0.0.5"); };
        return options;
    }

    FakeHttpPanel panel;
};

// A stopped thread has ended when stop returns.
TEST(HttpPanelThread, aStoppedThreadHasEndedWhenStopReturns) {
    CHttpThread thread;
    thread.start();
    const QDeadlineTimer limit(kHttpWaitMs);
    while (!thread.isReallyReallyRunning() && !limit.hasExpired())
        QThread::yieldCurrentThread();
    ASSERT_TRUE(thread.isReallyReallyRunning());
    thread.stop(1ms);
    EXPECT_TRUE(thread.isFinished());
    EXPECT_FALSE(thread.isReallyReallyRunning());
}

// A server that listens and watches the fake panel; the first tick has been answered.
class HttpHeartBeat : public HttpRemotePanel {
protected:
    void Start(const QByteArray& master) {
        panel.master = master;
        server = std::make_unique<CHttpRemoteSvr>(0, nullptr, Options(true));
        ASSERT_TRUE(server->isListening());
        online = std::make_unique<QSignalSpy>(server.get(), &CHttpRemoteSvr::sendRemotePanelStatusChange);
        masters = std::make_unique<QSignalSpy>(server.get(), &CHttpRemoteSvr::sendRemotePanelMasterIpChange);
        server->doStartHeartBeat(kHttpPanel);
        socket = server->heartBeatSocket(kHttpPanel);
        ASSERT_NE(socket, nullptr);
        // Two master-address requests, each answered with an online report.
        ASSERT_TRUE(WaitUntil([&] { return online->size() >= 2; }));
    }

    void Tick() {
        OnThreadOf(socket, [this] { socket->verifyPanelIsAlive(); });
    }
    int Interval() {
        int interval_ms = 0;
        OnThreadOf(socket, [&] { interval_ms = socket->livenessInterval(); });
        return interval_ms;
    }
    // The next tick's requests, once they have all arrived.
    QStringList TickAndRequests(std::size_t expected) {
        panel.Clear();
        Tick();
        EXPECT_TRUE(panel.WaitForRequests(expected));
        return panel.Methods();
    }

    std::unique_ptr<CHttpRemoteSvr> server;
    std::unique_ptr<QSignalSpy> online;
    std::unique_ptr<QSignalSpy> masters;
    CHttpHeartBeatSocket* socket = nullptr;
};

TEST_F(HttpHeartBeat, aFreshPanelIsAskedForItsMasterTwiceAndReportedOnlineForEachAnswer) {
    Start(kOtherController);
    EXPECT_EQ(panel.Methods(), QStringList({"GetMasterControllerIP", "GetMasterControllerIP"}));
    EXPECT_EQ(panel.requests.at(0), QByteArray("POST /rpc HTTP/1.1\r\n"
                                               "Accept: */*\r\n"
                                               "Content-Type: application/x-www-form-urlencoded\r\n"
                                               "Cache-Control: no-cache\r\n"
                                               "User-Agent: Tarn Software HTTP Retriever 1.0\r\n"
                                               "Host: 127.0.0.1\r\n"
                                               "Content-Length: 28\r\n"
                                               "\r\n"
                                               "method=GetMasterControllerIP"));
    EXPECT_EQ(online->at(0), QVariantList({kHttpPanel, true}));
    EXPECT_EQ(online->at(1), QVariantList({kHttpPanel, true}));
    ASSERT_EQ(masters->size(), 1) << "the change from the unknown master is reported once";
    EXPECT_EQ(masters->at(0), QVariantList({kHttpPanel, QString(kOtherController)}));
    EXPECT_EQ(server->getMasterIp(kHttpPanel), QString(kOtherController));
    EXPECT_EQ(server->getMasterIp("10.9.9.9"), QString());
    EXPECT_EQ(Interval(), kInitialising.count()) << "the first tick ran while the socket was initialising";
}

TEST_F(HttpHeartBeat, thePanelIsKeptSuppliedWhileThisControllerIsItsMasterAndAskedOtherwise) {
    Start(kOtherController);
    // Another controller is the master: every tick asks again and reports the panel online again.
    EXPECT_EQ(TickAndRequests(1), QStringList({"GetMasterControllerIP"}));
    ASSERT_TRUE(WaitUntil([&] { return online->size() == 3; }));
    EXPECT_EQ(Interval(), kAlive.count()) << "the first answer ended the initialisation";

    // The panel takes this controller: the button group once, then heartbeats only.
    panel.master = kOurAddress;
    TickAndRequests(1);
    ASSERT_TRUE(WaitUntil([&] { return masters->size() == 2; }));
    EXPECT_EQ(masters->at(1), QVariantList({kHttpPanel, QString(kOurAddress)}));
    EXPECT_EQ(TickAndRequests(2), QStringList({"SetButtonGroup", "NetworkHeartbeat"}));
    EXPECT_EQ(panel.Body(1), "method=NetworkHeartbeat&param1=15&param2=0&param3=1");
    EXPECT_EQ(TickAndRequests(1), QStringList({"NetworkHeartbeat"}));
    // A heartbeat answer naming another controller moves the panel back to asking.
    panel.master = kOtherController;
    EXPECT_EQ(TickAndRequests(1), QStringList({"NetworkHeartbeat"}));
    ASSERT_TRUE(WaitUntil([&] { return masters->size() == 3; }));
    EXPECT_EQ(TickAndRequests(1), QStringList({"GetMasterControllerIP"}));
}

TEST_F(HttpHeartBeat, aLostPanelIsReportedOnceBacksOffAfterElevenFailuresAndGetsTheButtonGroupAgain) {
    Start(kOurAddress);
    EXPECT_EQ(TickAndRequests(2), QStringList({"SetButtonGroup", "NetworkHeartbeat"}));
    const qsizetype reports = online->size();

    panel.GoAway();
    Tick();
    ASSERT_TRUE(WaitUntil([&] { return online->size() == reports + 1; }));
    EXPECT_EQ(online->last(), QVariantList({kHttpPanel, false}));
    EXPECT_EQ(server->getMasterIp(kHttpPanel), QString(CHttpHeartBeatSocket::kUnknownMaster));
    for (int failures = 2; failures <= 10; ++failures) {
        Tick();
        EXPECT_EQ(Interval(), kAlive.count()) << failures << " failed probes";
    }
    Tick();
    EXPECT_EQ(Interval(), kLost.count()) << "eleven failed probes in a row";
    EXPECT_EQ(online->size(), reports + 1) << "the loss is reported once";

    // Found again: the count and the interval start over, the master is asked for, the button group goes again.
    panel.ComeBack();
    EXPECT_EQ(TickAndRequests(2), QStringList({"GetMasterControllerIP", "GetMasterControllerIP"}));
    EXPECT_EQ(Interval(), kAlive.count());
    ASSERT_TRUE(WaitUntil([&] { return online->size() == reports + 3; }));
    EXPECT_EQ(online->last(), QVariantList({kHttpPanel, true}));
    EXPECT_EQ(TickAndRequests(2), QStringList({"SetButtonGroup", "NetworkHeartbeat"}));
}

TEST_F(HttpHeartBeat, whileInitialisingEveryIntervalIsTheInitialisingOneEvenWhileLost) {
    Start(kOtherController);
    emit server->requestChangeInitMode(kHttpPanel, true);
    EXPECT_EQ(TickAndRequests(1), QStringList({"GetMasterControllerIP"}));
    EXPECT_EQ(Interval(), kInitialising.count());
    panel.GoAway();
    for (int failures = 1; failures <= 11; ++failures)
        Tick();
    EXPECT_EQ(Interval(), kInitialising.count());
    // The address must be the socket's own.
    emit server->requestChangeInitMode("10.9.9.9", false);
    Tick();
    EXPECT_EQ(Interval(), kInitialising.count());
    emit server->requestChangeInitMode(kHttpPanel, false);
    Tick();
    EXPECT_EQ(Interval(), kLost.count());
}

TEST_F(HttpHeartBeat, aPanelOfAnOlderVersionIsServedAsIfThisControllerWereItsMaster) {
    panel.answersFields = false;
    Start(kOtherController);
    EXPECT_EQ(masters->size(), 0) << "the cleared address is not reported as a change";
    EXPECT_EQ(server->getMasterIp(kHttpPanel), QString());
    EXPECT_EQ(TickAndRequests(2), QStringList({"SetButtonGroup", "NetworkHeartbeat"}));
    EXPECT_EQ(TickAndRequests(1), QStringList({"NetworkHeartbeat"}));
}

TEST_F(HttpRemotePanel, theLivenessTimerPacesTheTicksAtTheGivenIntervals) {
    const HttpHeartBeatOptions defaults;
    EXPECT_EQ(defaults.aliveInterval, 2000ms);
    EXPECT_EQ(defaults.initialisingInterval, 3000ms);
    EXPECT_EQ(defaults.lostInterval, 10000ms);
    EXPECT_EQ(defaults.failuresBeforeBackOff, 10);
    EXPECT_EQ(defaults.probeWait, 1000ms);

    panel.master = kOurAddress;
    HttpRemoteSvrOptions options = Options(true);
    options.heartBeat.aliveInterval = 10ms;
    options.heartBeat.initialisingInterval = 15ms;
    CHttpRemoteSvr server(0, nullptr, options);
    server.doStartHeartBeat(kHttpPanel);
    EXPECT_TRUE(WaitUntil([&] { return panel.Methods().count("NetworkHeartbeat") >= 3; }));
}

TEST_F(HttpRemotePanel, withoutListeningAHeartBeatSocketIsCreatedOnceAndNeverStarted) {
    CHttpRemoteSvr server(0, nullptr, Options(false));
    EXPECT_FALSE(server.isListening());
    QSignalSpy starts(&server, &CHttpRemoteSvr::requestStartHeartBeat);
    server.doStartHeartBeat(kHttpPanel);
    CHttpHeartBeatSocket* socket = server.heartBeatSocket(kHttpPanel);
    ASSERT_NE(socket, nullptr);
    server.doStartHeartBeat(kHttpPanel);
    EXPECT_EQ(server.heartBeatSocket(kHttpPanel), socket);
    EXPECT_EQ(starts.size(), 0);
    int interval_ms = 0;
    OnThreadOf(socket, [&] { interval_ms = socket->livenessInterval(); });
    EXPECT_EQ(interval_ms, -1);
    EXPECT_EQ(server.getMasterIp(kHttpPanel), QString(CHttpHeartBeatSocket::kUnknownMaster));
}

TEST_F(HttpRemotePanel, aPanelIsInitialisedOnlyWhenThisControllerMayBeItsMasterOrWhenForced) {
    CHttpRemoteSvr server(0, nullptr, Options(false));
    const IntStringMap labels{{3, "CAM 3"}};
    const IntStringMap colours{{5, "red"}};
    // Without a heartbeat socket: the client socket only. Each marker request shows that nothing went before it.
    server.doInitializePanel(kHttpPanel, labels, colours, true);
    EXPECT_TRUE(server.hasClientSocket(kHttpPanel));
    server.doSetButtonLabel(kHttpPanel, 1, "MARK", "off");
    // The panel's master is not known yet: only a forced initialisation reaches it.
    server.doStartHeartBeat(kHttpPanel);
    server.doInitializePanel(kHttpPanel, labels, colours, false);
    server.doSetBacklight(kHttpPanel, 9, "off");
    server.doInitializePanel(kHttpPanel, labels, colours, true);
    ASSERT_TRUE(panel.WaitForRequests(8));
    const QList<QByteArray> texts = {"method=SetButtonText&param1=3&param2=&param3=1&param4=CAM 3",
                                     "method=SetButtonText&param1=5&param2=red&param3=1&param4="};
    EXPECT_EQ(panel.Bodies(), QList<QByteArray>({"method=SetButtonText&param1=1&param2=off&param3=1&param4=MARK",
                                                 "method=SetBacklight&param1=9&param2=off&param3=1",
                                                 "method=NetworkHeartbeat&param1=15&param2=0&param3=1",
                                                 "method=SetButtonGroup&param1=1"}) +
                                  texts + texts);
}

TEST_F(HttpRemotePanel, forcingTheMasterSendsTheWidenedAddressOfThePanelsNetworkCardAndAHeartbeat) {
    CHttpRemoteSvr server(0, nullptr, Options(false));
    // Not listed: a client socket, nothing sent.
    server.forceMasterIp("127.0.0.3");
    EXPECT_TRUE(server.hasClientSocket("127.0.0.3"));
    server.forceMasterIp(kHttpPanel);
    ASSERT_TRUE(panel.WaitForRequests(2));
    EXPECT_EQ(panel.Bodies(), QList<QByteArray>({"method=SetTRUVMasterIP&param1=10.0.0.005",
                                                 "method=NetworkHeartbeat&param1=15&param2=0&param3=1"}));
    const std::vector<std::pair<QString, QByteArray>> widened = {
        {"192.168.1.7", "192.168.1.007"}, {"192.168.1.77", "192.168.1.77"}, {"10.0.0.", "10.0.0.0"}};
    for (const auto& [address, sent] : widened) {
        panel.Clear();
        server.doSetMasterIp(kHttpPanel, address);
        ASSERT_TRUE(panel.WaitForRequests(2));
        EXPECT_EQ(panel.Body(0), "method=SetTRUVMasterIP&param1=" + sent) << address.toStdString();
    }
}

TEST_F(HttpRemotePanel, aButtonEventForEveryButtonGoesToButtonsOneToTwelve) {
    CHttpRemoteSvr server(0, nullptr, Options(false));
    server.initializePanelThread(kHttpPanel);
    server.doSetBacklight(kHttpPanel, -1, "amber");
    server.doClearAllButtonText(kHttpPanel, "green");
    ASSERT_TRUE(panel.WaitForRequests(24));
    QList<QByteArray> expected;
    for (int b = 1; b <= 12; ++b)
        expected << "method=SetBacklight&param1=" + QByteArray::number(b) + "&param2=amber&param3=1";
    for (int b = 1; b <= 12; ++b)
        expected << "method=SetButtonText&param1=" + QByteArray::number(b) + "&param2=green&param3=1&param4=";
    EXPECT_EQ(panel.Bodies(), expected);
    // Requests go to a panel that has a client socket only.
    server.doSetButtonLabel("127.0.0.9", 1, "X", "red");
    EXPECT_FALSE(server.hasClientSocket("127.0.0.9"));
}

// A panel's connection to the server, from a loopback address of its own.
class PanelConnection {
public:
    PanelConnection(quint16 port, const QString& from) {
        m_socket.bind(QHostAddress(from));
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        WaitUntil([&] { return m_socket.state() == QAbstractSocket::ConnectedState; });
    }
    void Send(const QByteArray& bytes) { m_socket.write(bytes); }
    // Everything the server sent until it closed the connection.
    QByteArray UntilClosed() {
        WaitUntil([&] {
            m_received += m_socket.readAll();
            return m_socket.state() == QAbstractSocket::UnconnectedState;
        });
        m_received += m_socket.readAll();
        return m_received;
    }
    bool IsOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    bool WaitWritten() {
        return WaitUntil([&] { return m_socket.bytesToWrite() == 0; });
    }
    QByteArray Received() { return m_received + m_socket.readAll(); }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
};

class HttpPressServer : public HttpRemotePanel {
protected:
    HttpPressServer() : server(0, nullptr, Options(true)), presses(&server, &CHttpRemoteSvr::buttonPressReceived) {
        server.initializePanelThread(kHttpPanel);
    }
    quint16 Port() const { return server.serverPort(); }

    CHttpRemoteSvr server;
    QSignalSpy presses;
};

QByteArray PressHead(const QByteArray& body) {
    return "POST /BtnPress HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n";
}
QByteArray Press(const QByteArray& body) {
    return PressHead(body) + body;
}
const QByteArray kSuccess = "HTTP/1.1 200 OK\r\nAccept: */*\r\nHost:127.0.0.1\r\n"
                            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 23\r\n"
                            "Cache-Control: no-cache\r\nConnection: close\r\n\r\nstatus=1&response1=true";
const QByteArray kError = "HTTP/1.1 400 Bad Request\r\nAccept: */*\r\nHost:127.0.0.1\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 23\r\n"
                          "Cache-Control: no-cache\r\nConnection: close\r\n\r\nstatus=0&response1=true";

TEST_F(HttpPressServer, aPressIsAnsweredByteForByteThenReported) {
    struct Case {
        QByteArray body;
        QByteArray reply;
        int button; // -1: no press reported
    };
    const std::vector<Case> cases = {
        {"method=BtnPress&param1=7", kSuccess, 7},
        {"method=x&x=abc", kSuccess, 0},
        {"method=BtnPress", kError, -1},
        {"method=BtnPress&param1=", kError, -1},
        {"method=BtnPress\r\n\r\n&param1=3", kError, -1},
    };
    for (const Case& c : cases) {
        presses.clear();
        PanelConnection connection(Port(), kHttpPanel);
        connection.Send(Press(c.body));
        EXPECT_EQ(connection.UntilClosed(), c.reply) << c.body.toStdString();
        if (c.button < 0) {
            EXPECT_EQ(presses.size(), 0) << c.body.toStdString();
        } else {
            ASSERT_EQ(presses.size(), 1) << c.body.toStdString();
            EXPECT_EQ(presses.at(0), QVariantList({kHttpPanel, c.button}));
        }
    }
}

TEST_F(HttpPressServer, aRequestWithoutAPressGetsNoReplyAndStaysOpen) {
    PanelConnection quiet(Port(), kHttpPanel);
    quiet.Send("GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(quiet.WaitWritten());
    // A later press of the same panel is answered; the first request is still without a reply.
    PanelConnection pressing(Port(), kHttpPanel);
    pressing.Send(Press("method=BtnPress&param1=2"));
    EXPECT_EQ(pressing.UntilClosed(), kSuccess);
    EXPECT_TRUE(quiet.IsOpen());
    EXPECT_EQ(quiet.Received(), QByteArray());
}

TEST_F(HttpPressServer, aPeerThatIsNotAListedPanelIsClosedAndDoesNotDisplaceAPanel) {
    MessageCapture capture;
    PanelConnection listed(Port(), kHttpPanel);
    PanelConnection stranger(Port(), "127.0.0.2");
    EXPECT_EQ(stranger.UntilClosed(), QByteArray()) << "closed without a reply";
    EXPECT_TRUE(capture.Contains("CHttpRemoteSvr::getConnection() unknown client trying to connect: \"127.0.0.2\", "
                                 "ignorning"));
    EXPECT_TRUE(listed.IsOpen());
    listed.Send(Press("method=BtnPress&param1=4"));
    EXPECT_EQ(listed.UntilClosed(), kSuccess);
    ASSERT_EQ(presses.size(), 1);
    EXPECT_EQ(presses.at(0), QVariantList({kHttpPanel, 4}));
}

TEST_F(HttpPressServer, aPressInPiecesOrOnAnOlderConnectionIsStillAnswered) {
    const QByteArray body = "method=BtnPress&param1=11";
    PanelConnection older(Port(), kHttpPanel);
    PanelConnection newer(Port(), kHttpPanel);
    older.Send(PressHead(body));
    ASSERT_TRUE(older.WaitWritten());
    older.Send(body.left(10));
    ASSERT_TRUE(older.WaitWritten());
    older.Send(body.mid(10));
    EXPECT_EQ(older.UntilClosed(), kSuccess);
    newer.Send(Press("method=BtnPress&param1=12"));
    EXPECT_EQ(newer.UntilClosed(), kSuccess);
    ASSERT_EQ(presses.size(), 2);
    EXPECT_EQ(presses.at(0), QVariantList({kHttpPanel, 11}));
    EXPECT_EQ(presses.at(1), QVariantList({kHttpPanel, 12}));
}

TEST_F(HttpPressServer, withThirtyTwoClientSocketsANewConnectionIsLeftWaiting) {
    for (int i = 1; i < static_cast<int>(CHttpRemoteSvr::kMaxClientSockets); ++i)
        server.initializePanelThread("127.0.1." + QString::number(i));
    PanelConnection waiting(Port(), kHttpPanel);
    EXPECT_TRUE(WaitUntil([&] { return server.hasPendingConnections(); }));
}

TEST_F(HttpPressServer, aShutdownClosesTheListeningSideAndTakesNoMoreConnections) {
    MessageCapture capture;
    QSignalSpy shutdown(&server, &CHttpRemoteSvr::shutdownHttpSocket);
    server.StartShutdown();
    EXPECT_TRUE(capture.Contains("Http RemoteServer is Starting Shutdown of Connections"));
    ASSERT_TRUE(shutdown.wait(kHttpWaitMs));
    EXPECT_FALSE(server.isListening());
}

TEST_F(HttpPressServer, theErrorAndDisconnectSlotsOnlyLog) {
    MessageCapture capture;
    server.processError(QAbstractSocket::ConnectionRefusedError);
    server.processDisconnected();
    EXPECT_TRUE(capture.Contains("CHttpRemoteSvr::processError():")) << capture.All();
    EXPECT_TRUE(capture.Contains("ConnectionRefusedError")) << capture.All();
    EXPECT_TRUE(capture.Contains("Http RemoteServer is disconnected")) << capture.All();
    EXPECT_TRUE(server.isListening());
}

// A panel object's requests, as the remote-panel logic declares them.
class PanelRequests : public QObject {
    Q_OBJECT

signals:
    void requestInitializePanel(QString qIPAddress, const IntStringMap& oButtonLabels,
                                const IntStringMap& oButtonColors, bool force);
    void requestSetAllButtons(QString qIPAddress, const IntStringMap& oButtonLabels, const IntStringMap& oButtonColors);
    void requestSetButtonLabel(QString qIPAddress, int iButton, QString oText, QString oColor);
    void requestSetBacklight(QString qIPAddress, int iButton, QString oColor);
    void clearAllButtonText(QString qIPAddress, QString oColor);
    void requestForceMasterIp(QString);
};

TEST_F(HttpRemotePanel, anAttachedPanelObjectsRequestsReachThePanelFromAnotherThread) {
    CHttpRemoteSvr server(0, nullptr, Options(false));
    // The panel logic runs on a thread of its own; its requests arrive queued on the server's.
    QThread logic;
    PanelRequests requests;
    requests.moveToThread(&logic);
    logic.start();
    connectPanelToHttpServer(&requests, &server);
    QMetaObject::invokeMethod(
        &requests,
        [&] {
            emit requests.requestForceMasterIp(kHttpPanel);
            emit requests.requestInitializePanel(kHttpPanel, {{1, "VTR"}}, {{1, "red"}}, true);
            emit requests.requestSetButtonLabel(kHttpPanel, 2, "CAM", "green");
            emit requests.requestSetBacklight(kHttpPanel, 3, "amber");
            emit requests.requestSetAllButtons(kHttpPanel, {{4, "PGM"}}, {});
        },
        Qt::BlockingQueuedConnection);
    logic.quit();
    logic.wait();
    // The forced initialisation found no heartbeat socket, so it sent nothing; the labels go twice.
    ASSERT_TRUE(panel.WaitForRequests(6));
    EXPECT_EQ(panel.Bodies(), QList<QByteArray>({"method=SetTRUVMasterIP&param1=10.0.0.005",
                                                 "method=NetworkHeartbeat&param1=15&param2=0&param3=1",
                                                 "method=SetButtonText&param1=2&param2=green&param3=1&param4=CAM",
                                                 "method=SetBacklight&param1=3&param2=amber&param3=1",
                                                 "method=SetButtonText&param1=4&param2=&param3=1&param4=PGM",
                                                 "method=SetButtonText&param1=4&param2=&param3=1&param4=PGM"}));
}

// Card 0 holds this controller's address; the listed panel was found through card 1.
class HttpNics : public BNicManager {
public:
    HttpNics() : BNicManager([] { return QList<NicInterface>(); }, std::string()) {}
    QHostAddress getActiveNicAddress(eNICNum nic, QAbstractSocket::NetworkLayerProtocol) override {
        return QHostAddress(nic == NIC_0 ? QString(kOurAddress) : QStringLiteral("10.0.1.7"));
    }
    bool isUp(eNICNum) override { return true; }
};

class HttpRemotePanelList : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        SetBNicManager(&nics);
    }
    void TearDown() override { SetBNicManager(nullptr); }

    // One discovery whose only answer is the panel at the address, found through card 1.
    void Discover(RemotePanelVars& list, const QString& address) {
        list.setDiscoveryMode(true);
        list.setDiscoveryData("ZRV-AuxPanel", "hostname=PNL|ip=" + address + "|type=ZRV-AuxPanel||", 1);
        list.setDiscoveryMode(false);
    }

    FakeHttpPanel panel;
    HttpNics nics;
};

TEST_F(HttpRemotePanelList, attachedToTheListTheServerWatchesItsPanelsWithTheListsCardsAndAddresses) {
    HttpRemoteSvrOptions options = PacedByThreads();
    options.listen = true;
    options.listenAddress = QHostAddress::LocalHost;
    options.panelPort = panel.Port();
    options.heartBeat.aliveInterval = kAlive;
    options.heartBeat.initialisingInterval = kInitialising;
    CHttpRemoteSvr server(0, nullptr, options);
    RemotePanelVars* list = getRemotePanelVars();
    connectRemotePanelVarsToHttpServer(list, &server);
    QSignalSpy online(&server, &CHttpRemoteSvr::sendRemotePanelStatusChange);

    panel.master = kOurAddress;
    Discover(*list, kHttpPanel);
    CHttpHeartBeatSocket* socket = server.heartBeatSocket(kHttpPanel);
    ASSERT_NE(socket, nullptr) << "the list's heartbeat request reached the server";
    ASSERT_TRUE(WaitUntil([&] { return online.size() >= 2; }));
    // The panel names this controller (card 0's address): it is kept supplied.
    panel.Clear();
    OnThreadOf(socket, [socket] { socket->verifyPanelIsAlive(); });
    ASSERT_TRUE(panel.WaitForRequests(2));
    EXPECT_EQ(panel.Methods(), QStringList({"SetButtonGroup", "NetworkHeartbeat"}));

    // The master address is that of the card the panel was found through, widened.
    panel.Clear();
    server.forceMasterIp(kHttpPanel);
    ASSERT_TRUE(panel.WaitForRequests(2));
    EXPECT_TRUE(panel.Bodies().contains("method=SetTRUVMasterIP&param1=10.0.1.007"));

    // A discovery that no longer finds it stops its sockets.
    Discover(*list, "127.0.0.4");
    EXPECT_EQ(server.heartBeatSocket(kHttpPanel), nullptr);
    EXPECT_FALSE(server.hasClientSocket(kHttpPanel));
}

TEST_F(HttpRemotePanelList, attachedToTheTranslatorTheServerCarriesThePanelsRequestsStatusAndPresses) {
    RecordingGui gui;
    {
        RemotePanelVars found(nullptr);
        Discover(found, kHttpPanel);
        ASSERT_GE(found.save(), 0);
    }
    // As at start-up: the saved list is loaded and waits in discovery mode for the transport.
    RemotePanelVars list(nullptr);
    FakeRemotePanelEnv env;
    HttpRemoteSvrOptions options = PacedByThreads();
    options.listen = true;
    options.listenAddress = QHostAddress::LocalHost;
    options.panelPort = panel.Port();
    options.heartBeat.aliveInterval = kAlive;
    options.heartBeat.initialisingInterval = kInitialising;
    // The server finds the panel's card in this list, not the program's.
    options.panelNicNumber = [&list](const QString& address) -> std::optional<int> {
        GenericMutexLocker guard(list.lock());
        const sRemotePanelData* rec = list.getRemotePanelData(address);
        return rec != nullptr ? std::optional<int>(rec->nicNumber) : std::nullopt;
    };
    CHttpRemoteSvr server(0, nullptr, options);
    const auto record = [&list] {
        GenericMutexLocker guard(list.lock());
        const sRemotePanelData* rec = list.getRemotePanelData(kHttpPanel);
        return rec != nullptr ? *rec : sRemotePanelData{};
    };
    RemotePanelTranslator translator(&list, env);
    panel.master = kOtherController;
    gui.changes.clear();

    translator.setHttpRemoteSrv(&server);
    ASSERT_NE(server.heartBeatSocket(kHttpPanel), nullptr) << "the loaded list's heartbeat started";
    EXPECT_EQ(gui.changes.back(), (GuiChange{"", "REMOTE_PanelHTTPServerStated", ""}));
    // The panel names another controller: the list hears it through the server, and says so to the GUI.
    ASSERT_TRUE(WaitUntil([&] { return server.getMasterIp(kHttpPanel) == QString(kOtherController); }));
    // The heartbeat asks twice as it starts; both answers are in before the checks below (the order of such answers
    // against an assignment is covered by HttpMasterReportOrder).
    ASSERT_TRUE(WaitUntil([&] { return panel.Methods().count(QStringLiteral("GetMasterControllerIP")) >= 2; }));
    list.notifyGUIDiscovered(record());
    EXPECT_EQ(gui.changes.back().property, "REMOTE_PanelDiscovered");
    EXPECT_EQ(gui.changes.back().value.substr(gui.changes.back().value.size() - 2), ",0");

    // The server's status reports reach the list through the translator.
    server.doRemotePanelStatusChange(kHttpPanel, false);
    EXPECT_FALSE(record().online);
    EXPECT_EQ(gui.changes.back(), (GuiChange{kHttpPanel.toStdString(), "REMOTE_PanelStatus", "0"}));

    // An assignment's requests reach the panel: this controller becomes its master (card 0's address, as the file
    // keeps no card) and the panel is initialised with the standard list.
    panel.Clear();
    translator.handleRemotePanelAssigment(kHttpPanel, REMOTE_CONTROL_AUX, 1);
    ASSERT_TRUE(WaitUntil([&] {
        return panel.Bodies().contains("method=SetButtonText&param1=12&param2=off&param3=1&param4=");
    })) << panel.Bodies().join(" ").toStdString();
    // The heartbeat's own questions may come in between; of the assignment's requests the master comes first.
    QList<QByteArray> assignment = panel.Bodies();
    assignment.removeIf([](const QByteArray& body) { return body.startsWith("method=GetMasterControllerIP"); });
    ASSERT_FALSE(assignment.isEmpty());
    EXPECT_EQ(assignment.at(0), "method=SetTRUVMasterIP&param1=10.0.0.001");

    // A press on the panel reaches the aux panel logic once the panel has its reply.
    PanelConnection pressing(server.serverPort(), kHttpPanel);
    pressing.Send(Press("method=BtnPress&param1=3"));
    EXPECT_EQ(pressing.UntilClosed(), kSuccess);
    ASSERT_TRUE(WaitUntil([&] { return !env.pushes.empty(); })) << panel.Methods().join(",").toStdString();
    EXPECT_EQ(env.pushes, (std::vector<std::pair<int, int>>{{0, 3}}));

    // Releasing the panel clears its buttons through the server.
    panel.Clear();
    translator.handleRemotePanelAssigment(kHttpPanel, REMOTE_CONTROL_NONE, -1);
    EXPECT_EQ(record().controlType, REMOTE_CONTROL_NONE);
    ASSERT_TRUE(panel.WaitForRequests(12));
    EXPECT_TRUE(panel.Bodies().contains("method=SetButtonText&param1=12&param2=green&param3=1&param4="));
}

// The remote-panel list on a logic thread of its own, as in the program: the master reports the server forwards
// arrive there queued, and the test holds that thread to decide whether a report is applied before or after an
// operator's assignment, which runs on the test's thread.
class HttpMasterReportOrder : public HttpRemotePanelList {
protected:
    void SetUp() override {
        HttpRemotePanelList::SetUp();
        {
            RemotePanelVars found(nullptr);
            Discover(found, kHttpPanel);
            ASSERT_GE(found.save(), 0);
        }
        list = std::make_unique<RemotePanelVars>(nullptr);
        translator = std::make_unique<RemotePanelTranslator>(list.get(), env);
        HttpRemoteSvrOptions options = PacedByThreads();
        options.listen = true;
        options.listenAddress = QHostAddress::LocalHost;
        options.panelPort = panel.Port();
        options.heartBeat.aliveInterval = kAlive;
        options.heartBeat.initialisingInterval = kInitialising;
        options.panelNicNumber = [](const QString&) -> std::optional<int> { return 0; };
        server = std::make_unique<CHttpRemoteSvr>(0, nullptr, options);
        masters = std::make_unique<QSignalSpy>(server.get(), &CHttpRemoteSvr::sendRemotePanelMasterIpChange);
        online = std::make_unique<QSignalSpy>(server.get(), &CHttpRemoteSvr::sendRemotePanelStatusChange);
        list->moveToThread(&logic);
        logic.start();
    }
    void TearDown() override {
        Release();
        logic.quit();
        logic.wait();
        translator.reset();
        server.reset();
        list.reset();
        HttpRemotePanelList::TearDown();
    }

    // What reaches the list from now on waits until Release.
    void Hold() {
        m_release = std::make_unique<std::promise<void>>();
        std::shared_future<void> released = m_release->get_future().share();
        QMetaObject::invokeMethod(
            list.get(), [released] { released.wait(); }, Qt::QueuedConnection);
    }
    void Release() {
        if (m_release)
            m_release->set_value();
        m_release.reset();
    }
    // Everything queued to the list so far has been applied.
    void Settle() {
        QMetaObject::invokeMethod(
            list.get(), [] {}, Qt::BlockingQueuedConnection);
    }

    // The server attached, and both start-up questions answered with the panel's master (another controller).
    void Attach() {
        panel.master = kOtherController;
        translator->setHttpRemoteSrv(server.get());
        socket = server->heartBeatSocket(kHttpPanel);
        ASSERT_NE(socket, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return online->size() >= 2 && masters->size() == 1; }));
    }
    void Assign() {
        translator->handleRemotePanelAssigment(kHttpPanel, REMOTE_CONTROL_AUX, 1);
        // The forcing's master address, and the heartbeat sent after it once the panel had finished it.
        ASSERT_TRUE(WaitUntil([&] { return panel.Methods().contains("SetTRUVMasterIP"); }));
    }
    // One tick whose answer reports a new master; the report applied.
    void TickReporting(const QByteArray& master) {
        const qsizetype reports = masters->size();
        panel.master = master;
        OnThreadOf(socket, [this] { socket->verifyPanelIsAlive(); });
        ASSERT_TRUE(WaitUntil([&] { return masters->size() == reports + 1; }));
        Settle();
    }
    sRemotePanelData Record() {
        GenericMutexLocker guard(list->lock());
        const sRemotePanelData* rec = list->getRemotePanelData(kHttpPanel);
        return rec != nullptr ? *rec : sRemotePanelData{};
    }

    RecordingGui gui;
    FakeRemotePanelEnv env;
    QThread logic;
    std::unique_ptr<RemotePanelVars> list;
    std::unique_ptr<RemotePanelTranslator> translator;
    std::unique_ptr<CHttpRemoteSvr> server;
    std::unique_ptr<QSignalSpy> masters;
    std::unique_ptr<QSignalSpy> online;
    CHttpHeartBeatSocket* socket = nullptr;

private:
    std::unique_ptr<std::promise<void>> m_release;
};

TEST_F(HttpMasterReportOrder, aStartUpMasterReportAppliedAfterTheOperatorsAssignmentKeepsTheAssignment) {
    Hold();
    Attach();
    Assign();
    Release();
    Settle();
    EXPECT_EQ(Record().controlType, REMOTE_CONTROL_AUX);
    EXPECT_EQ(Record().auxAssignment, 0);
    EXPECT_TRUE(gui.masterChanges.empty()) << "the older report is not shown either";
    // The panel's presses still reach the aux output.
    PanelConnection pressing(server->serverPort(), kHttpPanel);
    pressing.Send(Press("method=BtnPress&param1=3"));
    EXPECT_EQ(pressing.UntilClosed(), kSuccess);
    ASSERT_TRUE(WaitUntil([&] { return !env.pushes.empty(); }));
    EXPECT_EQ(env.pushes, (std::vector<std::pair<int, int>>{{0, 3}}));
}

TEST_F(HttpMasterReportOrder, aStartUpMasterReportAppliedBeforeTheAssignmentIsShownAndTheAssignmentStands) {
    Attach();
    Settle();
    using Change = std::tuple<std::string, std::string, bool>;
    EXPECT_EQ(gui.masterChanges, (std::vector<Change>{{kHttpPanel.toStdString(), kOtherController.toStdString(), false}}));
    Assign();
    EXPECT_EQ(Record().controlType, REMOTE_CONTROL_AUX);
}

TEST_F(HttpMasterReportOrder, onlyAnswersToQuestionsAskedOnceThePanelHadTheForcedMasterReleaseThePanel) {
    using Change = std::tuple<std::string, std::string, bool>;
    Attach();
    Settle();
    gui.masterChanges.clear();
    // The panel has not finished the master-address request yet: what it answers meanwhile is older.
    panel.holdMethod = "SetTRUVMasterIP";
    Assign();
    TickReporting("10.0.0.3");
    EXPECT_EQ(Record().controlType, REMOTE_CONTROL_AUX);
    EXPECT_TRUE(gui.masterChanges.empty());

    // Finished: the panel names this controller, then a third controller takes it over, which releases it here.
    panel.ReleaseHeld();
    ASSERT_TRUE(WaitUntil([&] { return panel.Methods().contains("NetworkHeartbeat"); }));
    TickReporting(kOurAddress);
    EXPECT_EQ(Record().controlType, REMOTE_CONTROL_AUX);
    TickReporting("10.0.0.4");
    EXPECT_EQ(Record().controlType, REMOTE_CONTROL_NONE);
    EXPECT_EQ(gui.masterChanges, (std::vector<Change>{{kHttpPanel.toStdString(), kOurAddress.toStdString(), true},
                                                      {kHttpPanel.toStdString(), "10.0.0.4", false}}));
}

} // namespace

#include "http_remote_panel_test.moc"
