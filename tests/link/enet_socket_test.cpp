/*
 * Checks a TCP socket class and the endpoint that wraps it against real Qt sockets on loopback:
 * connecting, sending, receiving, counting empty waits and reporting a closed peer. One fixture
 * lets the socket under test connect to a listener and keeps the accepted side as the peer. The
 * other turns this round: a Qt client connects, and the accepted descriptor is handed over for
 * adoption. Both sides run in one thread, so the helpers alternate short waits with checks until a
 * condition holds or time runs out. Once a socket has failed, reads and writes are expected to
 * answer SYS_LINK_CLOSED.
 */
#include "link/EnetSocket.h"

#include "foundation/LogManager.h"
#include "support/MessageCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr unsigned int kSocketLoopback = 0x7f000001;
constexpr int kSocketPatienceMs = 30000; // bounds only a failure

// The application is created once and only if none exists. Its arguments are static because
// QCoreApplication refers to them for as long as it lives.
void EnsureSocketApplication() {
    static int argc = 1;
    static char name[] = "enet_socket_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    // The socket's open and close notes are System-level entries, which print only with the log manager running.
    LogManager::initLogManager(false);
}

// Polls until the condition holds or the patience runs out; each step gives the system a moment.
template <class Condition> bool Eventually(Condition condition) {
    // The condition runs at least once and not again after it has returned true, so callers may
    // read or write inside it and keep the result.
    QDeadlineTimer deadline(kSocketPatienceMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Qt objects in this thread need their events handled here, since no event loop runs
        // during a test.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Reads from the peer until it holds at least the expected number of bytes.
std::string PeerReads(QTcpSocket& peer, size_t expected) {
    // May return more than expected, or less after a timeout, so callers compare the whole text.
    std::string got;
    Eventually([&] {
        peer.waitForReadyRead(10);
        got += peer.readAll().toStdString();
        return got.size() >= expected;
    });
    return got;
}

void PeerWrites(QTcpSocket& peer, const std::string& bytes) {
    peer.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // One wait may write only a part, so it repeats until Qt's buffer is empty or a wait fails.
    while (peer.bytesToWrite() > 0 && peer.waitForBytesWritten(kSocketPatienceMs)) {
    }
}

// Reads from the socket until at least the expected number of bytes came or the socket failed.
std::string SocketReads(EnetSocket& socket, size_t expected, int* status = nullptr) {
    std::string got;
    // One byte more than the 4096 asked for, because RxData puts a zero after the bytes it read; a
    // full read writes it to index 4096.
    std::vector<char> buffer(4097);
    int last = SYS_OK;
    Eventually([&] {
        int count = 0;
        last = socket.RxData(buffer.data(), 4096, &count);
        // A failure ends the wait at once and keeps the bytes that came before it. Asking for more
        // than the peer sent is thus a way to read up to the close.
        if (last < 0)
            return true;
        EXPECT_EQ(buffer[static_cast<size_t>(count)], '\0') << "the bytes read are terminated";
        got.append(buffer.data(), static_cast<size_t>(count));
        return got.size() >= expected;
    });
    if (status != nullptr)
        *status = last;
    return got;
}

// Counts messages that contain the fragment; one that contains it twice still counts once.
size_t Occurrences(const MessageCapture& capture, const std::string& fragment) {
    size_t n = 0;
    for (const std::string& m : capture.Messages())
        n += m.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// A loopback listener on a port chosen by the system, with one client socket connected to it.
class EnetSocketTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureSocketApplication();
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        // The constructor connects before the listener has accepted anything, which works because
        // the system completes connections in the listen queue. The accepted side is fetched
        // afterwards.
        socket = std::make_unique<EnetSocket>(kSocketLoopback, server.serverPort(), true, EnetSocket::kReadBufferSize,
                                              &status);
        ASSERT_EQ(status, SYS_OK);
        ASSERT_TRUE(server.waitForNewConnection(kSocketPatienceMs));
        // The returned socket is a child of the server but is owned here. The peer is declared
        // after the server and so destroyed first, which keeps the server from deleting it a
        // second time.
        peer.reset(server.nextPendingConnection());
        ASSERT_NE(peer, nullptr);
    }

    // Declared first so that it catches the note logged while the socket opens in SetUp.
    MessageCapture capture;
    QTcpServer server;
    tag_eSysErrors status = SYS_FAILURE;
    std::unique_ptr<EnetSocket> socket;
    std::unique_ptr<QTcpSocket> peer;
};

TEST_F(EnetSocketTest, connectsAndReportsItsPeer) {
    EXPECT_TRUE(socket->IsSocketOpen());
    EXPECT_EQ(socket->GetIPAddr(), kSocketLoopback);
    EXPECT_EQ(socket->GetPort(), server.serverPort());
    // Neither 0 nor the all-ones value of an invalid descriptor may come back for an open socket.
    EXPECT_NE(socket->GetSocketHandle(), 0u);
    EXPECT_NE(socket->GetSocketHandle(), static_cast<unsigned int>(-1));
    EXPECT_TRUE(capture.Contains("Opened socket. socket "));
}

TEST_F(EnetSocketTest, sendsBytesAndTextToThePeer) {
    const std::string document = "<Frame Num=\"0\"><CmdType>5</CmdType></Frame>\r\n";
    EXPECT_EQ(socket->TxData(document.data(), static_cast<unsigned int>(document.size())), SYS_OK);
    EXPECT_EQ(socket->TxData(std::string("second")), SYS_OK);
    // An empty send succeeds and adds nothing to the stream: the peer gets the document and then
    // the 6 letters of "second", with no separator.
    EXPECT_EQ(socket->TxData("", 0), SYS_OK);
    EXPECT_EQ(PeerReads(*peer, document.size() + 6), document + "second");
}

TEST_F(EnetSocketTest, receivesWhatThePeerSends) {
    PeerWrites(*peer, "reply\r\n");
    EXPECT_EQ(SocketReads(*socket, 7), "reply\r\n");
}

TEST_F(EnetSocketTest, largeReplyArrivesWholeInBoundedReads) {
    // At 4096 bytes a read, 200000 bytes need at least 49 reads. The letters repeat every 26 bytes
    // and 4096 leaves a remainder of 14, so a full block that is lost or out of place breaks the
    // pattern.
    std::string big(200000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + i % 26);
    PeerWrites(*peer, big);
    int last = SYS_OK;
    EXPECT_EQ(SocketReads(*socket, big.size(), &last), big);
    EXPECT_EQ(last, SYS_OK);
}

TEST_F(EnetSocketTest, peerCloseMakesReadsFailAndClosesTheSocket) {
    PeerWrites(*peer, "last words");
    peer->close();
    int last = SYS_OK;
    // 1000 bytes never come, so the read ends only with the failure, after the 10 bytes sent
    // before the close have been delivered.
    EXPECT_EQ(SocketReads(*socket, 1000, &last), "last words") << "data sent before the close is not lost";
    EXPECT_EQ(last, SYS_LINK_CLOSED);
    EXPECT_FALSE(socket->IsSocketOpen());
    char buffer[8];
    // Starts at 5 to show that a failing read sets the count to 0 and does not leave an old value
    // behind.
    int count = 5;
    EXPECT_EQ(socket->RxData(buffer, 7, &count), SYS_LINK_CLOSED);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(socket->TxData(std::string("x")), SYS_LINK_CLOSED);
    EXPECT_TRUE(capture.Contains("Socket disconnect detected"));
}

// A peer that resets the connection has closed it as one that ends it in order: one read answers 0 with the
// unconnected note, the next -5998.
TEST_F(EnetSocketTest, peerResetIsAClosedPeer) {
    // Lingering switched on with a time of 0 makes the close send a reset instead of the orderly
    // end of the stream.
    const linger abortive{1, 0};
    ASSERT_EQ(setsockopt(static_cast<int>(peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive),
              0);
    peer->abort();
    // Each result is kept, because the test is about the last two: the read that notices the reset
    // still answers SYS_OK, and the one after it fails.
    std::vector<int> results;
    ASSERT_TRUE(Eventually([&] {
        char buffer[8];
        int count = 0;
        results.push_back(socket->RxData(buffer, 7, &count));
        return results.back() < 0;
    }));
    ASSERT_GE(results.size(), 2u);
    EXPECT_EQ(results[results.size() - 2], SYS_OK);
    EXPECT_EQ(results.back(), SYS_LINK_CLOSED);
    EXPECT_TRUE(capture.Contains("Socket disconnect detected")) << capture.All();
    EXPECT_TRUE(capture.Contains("Socket error after read. Socket state is Unconnected")) << capture.All();
    EXPECT_FALSE(capture.Contains("Socket read error")) << capture.All();
}

TEST_F(EnetSocketTest, peerCloseMakesWritesFailAndClosesTheSocket) {
    peer->close();
    int last = SYS_OK;
    // A write just after the peer's close can still succeed, since the system accepts the bytes
    // before the peer's refusal arrives. The write is therefore repeated until it fails.
    EXPECT_TRUE(Eventually([&] { return (last = socket->TxData(std::string("ping"))) < 0; }));
    EXPECT_EQ(last, SYS_LINK_CLOSED);
    EXPECT_FALSE(socket->IsSocketOpen());
    EXPECT_EQ(socket->TxData(std::string("ping")), SYS_LINK_CLOSED);
}

// A write waits for the system to take every byte, but not for ever: a peer that takes nothing for half a second has
// stopped reading, and half a document left behind would spoil the stream.
TEST_F(EnetSocketTest, peerThatStopsReadingFailsALargeWriteAndClosesTheSocket) {
    const std::string flood(64 * 1024 * 1024, 'x'); // more than the system buffers on both sides
    // Nothing reads from the peer during this call, so the buffers fill and the write can only end
    // by giving up.
    EXPECT_EQ(socket->TxData(flood), SYS_LINK_CLOSED);
    EXPECT_FALSE(socket->IsSocketOpen());
    EXPECT_TRUE(capture.Contains("Closing socket"));
}

TEST_F(EnetSocketTest, quietPeerGivesSixEmptyReadsThenADirectRead) {
    char buffer[16];
    // Each empty read raises the count by one, from 1 to 6; the seventh in a row reads directly
    // and sets it back to 0. 15 of the 16 bytes are offered, which leaves room for the terminating
    // zero.
    for (int i = 1; i <= 6; ++i) {
        int count = -1;
        ASSERT_EQ(socket->RxData(buffer, 15, &count), SYS_OK);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(socket->GetEmptyWaitCount(), i);
    }
    int count = -1;
    EXPECT_EQ(socket->RxData(buffer, 15, &count, 0), SYS_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(socket->GetEmptyWaitCount(), 0);
}

// A wait of several polls counts as that many empty waits, with the direct read on the seventh in a row; bytes end
// it at once and restart the count.
TEST_F(EnetSocketTest, longerWaitCountsItsPollsAsEmptyWaits) {
    // With 4 empty reads before and 5 polls, the count goes 5, 6, 0, 1, 2 and ends at 2. With 6
    // before, a single poll is the seventh and ends at 0. A budget of 0 still makes one poll and
    // is charged for it, as the last row shows.
    const struct {
        int before; // empty single reads first
        unsigned polls;
        unsigned used;
        int after;
    } cases[] = {{0, 5, 5, 5}, {0, 7, 7, 0}, {4, 5, 5, 2}, {6, 1, 1, 0}, {0, 0, 1, 1}};
    char buffer[16];
    for (const auto& c : cases) {
        // Names the case in a failure message: 4 reads before and 5 polls give 405.
        SCOPED_TRACE(c.before * 100 + static_cast<int>(c.polls));
        int count = -1;
        // Seven single reads bring the count back to zero whatever it was.
        while (socket->GetEmptyWaitCount() != 0)
            ASSERT_EQ(socket->RxData(buffer, 15, &count), SYS_OK);
        for (int i = 0; i < c.before; ++i)
            ASSERT_EQ(socket->RxData(buffer, 15, &count), SYS_OK);
        unsigned used = 0;
        EXPECT_EQ(socket->RxDataWithin(buffer, 15, &count, c.polls, &used), SYS_OK);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(socket->GetEmptyWaitCount(), c.after);
    }

    int count = 0;
    ASSERT_EQ(socket->RxData(buffer, 15, &count), SYS_OK);
    // The count must be above zero here, or the zero expected after the bytes arrive would prove
    // nothing.
    ASSERT_GT(socket->GetEmptyWaitCount(), 0);
    PeerWrites(*peer, "reply");
    // Without the wake on arriving bytes the whole budget would pass with nothing read.
    unsigned used = 0;
    EXPECT_EQ(socket->RxDataWithin(buffer, 15, &count, static_cast<unsigned>(kSocketPatienceMs), &used), SYS_OK);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(count)), "reply");
    // One poll is charged out of a budget of 30000, so the owner's timing is not upset by a long
    // wait that ended early.
    EXPECT_EQ(used, 1u);
    EXPECT_EQ(socket->GetEmptyWaitCount(), 0);
}

// The peer's close ends a long wait at once and spends one poll, so that the owner's next poll reports the close.
TEST_F(EnetSocketTest, peerCloseEndsALongerWaitAndTheNextPollReportsIt) {
    peer->close();
    char buffer[8];
    int count = -1;
    unsigned used = 0;
    // Without the wake on the close the whole budget would pass and be charged.
    EXPECT_EQ(socket->RxDataWithin(buffer, 7, &count, static_cast<unsigned>(kSocketPatienceMs), &used), SYS_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(used, 1u);
    // The close noticed by the call before is reported here at once, although 5 polls are allowed.
    EXPECT_EQ(socket->RxDataWithin(buffer, 7, &count, 5, &used), SYS_LINK_CLOSED);
    EXPECT_FALSE(socket->IsSocketOpen());
    EXPECT_TRUE(capture.Contains("Socket disconnect detected"));
}

TEST_F(EnetSocketTest, openOnAnOpenSocketDoesNotReconnect) {
    const unsigned int handle = socket->GetSocketHandle();
    EXPECT_EQ(socket->Open(), SYS_OK);
    EXPECT_EQ(socket->GetSocketHandle(), handle);
    // Gives the listener a chance to pick up a second connection without waiting. SetUp already
    // took the first one, so anything pending would come from Open.
    server.waitForNewConnection(0);
    EXPECT_FALSE(server.hasPendingConnections());
}

TEST_F(EnetSocketTest, closeLogsOnceAndOpenReconnects) {
    socket->SetName("Command link");
    EXPECT_EQ(socket->Close(), SYS_OK);
    // Closing a closed socket succeeds and logs nothing, which the count of one message below
    // confirms.
    EXPECT_EQ(socket->Close(), SYS_OK);
    EXPECT_EQ(Occurrences(capture, "Closing socket"), 1u);
    EXPECT_TRUE(capture.Contains("Closing socket.  name = Command link, socket "));
    EXPECT_FALSE(socket->IsSocketOpen());
    char buffer[4];
    int count = 0;
    EXPECT_EQ(socket->RxData(buffer, 3, &count), SYS_LINK_CLOSED);

    EXPECT_EQ(socket->Open(), SYS_OK);
    EXPECT_TRUE(socket->IsSocketOpen());
    ASSERT_TRUE(server.waitForNewConnection(kSocketPatienceMs));
    // Open makes a new connection to the same listener, so the bytes have to be read from a new
    // accepted socket; the fixture's peer belongs to the old one.
    std::unique_ptr<QTcpSocket> second(server.nextPendingConnection());
    EXPECT_EQ(socket->TxData(std::string("again")), SYS_OK);
    EXPECT_EQ(PeerReads(*second, 5), "again");
}

TEST(EnetSocketConnect, refusedConnectionReportsMinus6000) {
    EnsureSocketApplication();
    // Listening and closing again yields a port number on which nothing listens, so connecting to
    // it is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    MessageCapture capture;
    tag_eSysErrors status = SYS_OK;
    EnetSocket socket(kSocketLoopback, port, true, EnetSocket::kReadBufferSize, &status);
    EXPECT_EQ(status, SYS_SOCKET_NOT_OPEN);
    EXPECT_FALSE(socket.IsSocketOpen());
    EXPECT_FALSE(capture.Contains("Opened socket"));
    // A socket that never opened answers reads and writes just like one whose peer has closed.
    char buffer[4];
    int count = 0;
    EXPECT_EQ(socket.RxData(buffer, 3, &count), SYS_LINK_CLOSED);
    EXPECT_EQ(socket.TxData(std::string("x")), SYS_LINK_CLOSED);
}

// Keeps the descriptors of accepted connections for adoption.
class DescriptorServer : public QTcpServer {
public:
    std::vector<qintptr> descriptors;

protected:
    // Replaces the default, which would wrap the descriptor in a QTcpSocket and queue it. Here it
    // stays a bare open descriptor that whoever adopts it has to close.
    void incomingConnection(qintptr descriptor) override { descriptors.push_back(descriptor); }
};

class AcceptedSocketTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureSocketApplication();
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        ASSERT_TRUE(client.waitForConnected(kSocketPatienceMs));
        // The recorded descriptor shows that the connection has come; the server's pending list
        // stays empty, because the override adds nothing to it.
        ASSERT_TRUE(Eventually([&] {
            server.waitForNewConnection(10);
            return !server.descriptors.empty();
        }));
        descriptor = static_cast<unsigned int>(server.descriptors.front());
    }

    MessageCapture capture;
    DescriptorServer server;
    QTcpSocket client;
    unsigned int descriptor = 0;
};

TEST_F(AcceptedSocketTest, adoptsTheDescriptorAndExchanges) {
    // Starts as a failure, so that SYS_OK afterwards can only have been written by the
    // constructor.
    tag_eSysErrors status = SYS_FAILURE;
    EnetSocket socket(EnetSocket::kAccepted, descriptor, kSocketLoopback, 1, EnetSocket::kReadBufferSize, &status);
    ASSERT_EQ(status, SYS_OK);
    EXPECT_TRUE(socket.IsSocketOpen());
    EXPECT_EQ(socket.GetSocketHandle(), descriptor);
    EXPECT_EQ(socket.GetIPAddr(), kSocketLoopback);
    // An adopted socket reports port 0, whereas one that connected itself reports the port it
    // connected to.
    EXPECT_EQ(socket.GetPort(), 0u);
    EXPECT_EQ(socket.TxData(std::string("KC>")), SYS_OK);
    EXPECT_EQ(PeerReads(client, 3), "KC>");
    PeerWrites(client, "help\r\n");
    EXPECT_EQ(SocketReads(socket, 6), "help\r\n");
}

TEST_F(AcceptedSocketTest, invalidDescriptorIsRefused) {
    tag_eSysErrors status = SYS_OK;
    // 1000000 stands for a descriptor that is not open in this process. The object is still built,
    // and the failure shows in status and in later calls.
    EnetSocket socket(EnetSocket::kAccepted, 1000000u, kSocketLoopback, 1, EnetSocket::kReadBufferSize, &status);
    EXPECT_EQ(status, SYS_FAILURE);
    EXPECT_TRUE(capture.Contains("ERROR: EnetSocket: Detach socket, 1"));
    EXPECT_FALSE(socket.IsSocketOpen());
    EXPECT_EQ(socket.TxData(std::string("x")), SYS_LINK_CLOSED);
}

TEST_F(AcceptedSocketTest, networkEndpointOwnsItsSocket) {
    tag_eSysErrors status = SYS_FAILURE;
    auto endpoint = std::make_unique<EnetUserInterface>(UI_TYPE_TCP_FIRST, descriptor, kSocketLoopback, 1, nullptr, &status);
    ASSERT_EQ(status, SYS_OK);
    unsigned int handle = 0;
    unsigned int address = 0;
    // Starts at 1 because the expected answer is 0, so the test can tell a written value from an
    // untouched one.
    unsigned int port = 1;
    EXPECT_EQ(endpoint->GetSocketHandle(&handle), SYS_OK);
    EXPECT_EQ(handle, descriptor);
    EXPECT_EQ(endpoint->GetIPAddrAndPort(&address, &port), SYS_OK);
    EXPECT_EQ(address, kSocketLoopback);
    EXPECT_EQ(port, 0u);
    EXPECT_EQ(endpoint->TxData(std::string("answer")), SYS_OK);
    EXPECT_EQ(PeerReads(client, 6), "answer");

    PeerWrites(client, "cmd");
    char buffer[16];
    int count = 0;
    std::string got;
    EXPECT_TRUE(Eventually([&] {
        // A failure ends the wait early, and the comparison after the loop then shows how much had
        // come.
        if (endpoint->RxString(buffer, sizeof buffer, &count) < 0)
            return true;
        got.append(buffer, static_cast<size_t>(count));
        return got.size() >= 3;
    }));
    EXPECT_EQ(got, "cmd");

    // Deleting the endpoint closes the connection.
    endpoint.reset();
    // The client notices the close only while its socket is processed, so each round waits briefly
    // and then looks at the state.
    EXPECT_TRUE(Eventually([&] {
        client.waitForReadyRead(10);
        return client.state() == QAbstractSocket::UnconnectedState;
    }));
}

TEST_F(AcceptedSocketTest, endpointTypesWithoutASocket) {
    tag_eSysErrors status = SYS_FAILURE;
    // Without a driver the endpoint is still created with SYS_OK, and the failure comes only when
    // something is sent.
    EnetUserInterface none(UI_TYPE_NONE, descriptor, kSocketLoopback, 1, nullptr, &status);
    EXPECT_EQ(status, SYS_OK);
    EXPECT_EQ(none.TxData(std::string("x")), SYS_FAILURE) << "no driver";
    // The last TCP type still tries to adopt the descriptor, so a bad one is reported as
    // SYS_FAILURE and sending then answers SYS_LINK_CLOSED.
    EnetUserInterface bad(UI_TYPE_TCP_LAST, 1000000u, kSocketLoopback, 1, nullptr, &status);
    EXPECT_EQ(status, SYS_FAILURE);
    EXPECT_EQ(bad.TxData(std::string("x")), SYS_LINK_CLOSED);
    // A type that is neither none nor TCP is refused with a status of its own, even though the
    // descriptor is valid.
    EnetUserInterface unknown(UI_TYPE_FLOW_CONTROL, descriptor, kSocketLoopback, 1, nullptr, &status);
    EXPECT_EQ(status, SYS_SOCKET_NOT_OPEN);
}

} // namespace
