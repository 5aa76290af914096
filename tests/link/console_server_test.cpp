/*
 * Drives a TCP console server with real client sockets on loopback and checks what each client
 * reads, how many connections the server keeps and what it logs. A test first calls Start, which
 * creates the server, and then connects clients through Connect or Admit. The server moves only
 * when the test calls ProcessUI, so waiting is done by polling the server and the clients in turn
 * until a condition holds. Command lines end in one probe table that lives for the whole process,
 * and its records are cleared before each test.
 */
#include "link/EnetTCPSrvrUI.h"

#include "foundation/CmdMgr.h"
#include "support/MessageCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned int kConsoleLoopback = 0x7f000001;
constexpr int kConsolePatienceMs = 30000; // bounds only a failure

// Creates the Qt application once, unless one exists already. QCoreApplication keeps references to
// argc and argv, so they are static and outlive the call; the object is kept until the process
// ends.
void EnsureConsoleApplication() {
    static int argc = 1;
    static char name[] = "console_server_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// Answers PING with 0, FAIL with -5, and TELL with a line of data after its answer; records every command word.
class ProbeTable : public CmdLUTBase {
public:
    int ProcessSlotCmd(Command* command, FrameCmdIF*, FrameSetIF*, FrameGetIF*, FrameXMLIF*, FrameSetStatusIF*,
                       FrameGetStatusIF*, FrameXMLIF*) override {
        // A command without arguments is recorded as an empty word, so the number of words still
        // equals the number of calls.
        words.emplace_back(command->GetArgc() > 0 ? command->GetArgv(0) : "");
        // The pointer is only borrowed. A test uses it to send to the client that gave the
        // command, without waiting for another line.
        endpoints.push_back(command->GetUI());
        switch (command->GetCommand()) {
        case 2:
            return -5;
        case 3:
            // This runs before the status is returned, yet the client is expected to read the
            // status first: "TELL -e +0000" and then "told".
            command->SendString("told\r\n");
            return SYS_OK;
        default:
            return SYS_OK;
        }
    }
    bool CmdFoundInLUT(const char* word, int* number) override {
        // The third value of a row is the number that ProcessSlotCmd switches on: 2 for FAIL, 3
        // for TELL, while 1 for PING falls to the default case. The words are in capitals although
        // the tests send them in small letters.
        static const CmdTableRow rows[] = {
            {"PING", "Answer", 1, 1}, {"FAIL", "Answer a failure", 2, 1}, {"TELL", "Answer with data", 3, 1}};
        return FindCmdTableRow(rows, word, number);
    }
    int DisplayHelp(Command*, int*, bool) override { return SYS_OK; }

    std::vector<std::string> words;
    std::vector<UserInterface*> endpoints;
};

// Lines reach the program's one registry, so the probe is registered there once.
ProbeTable& Probe() {
    static ProbeTable table;
    // Static initialisation makes the registration run on the first call only. The table is static
    // too, so the pointer given to the registry stays valid from test to test.
    static const int registered = GetCmdMgr()->RegisterLUT(&table, 0, 9);
    // Checked on each call, so a failed registration shows in every test that uses the probe and
    // not just in the first.
    EXPECT_EQ(registered, SYS_OK);
    return table;
}

// A console client bound to one loopback address, so that each client can stand for a different host.
class ConsoleClient {
public:
    ConsoleClient(const char* from, quint16 port) {
        EXPECT_TRUE(socket.bind(QHostAddress(QString::fromLatin1(from)), 0)) << from;
        socket.connectToHost(QHostAddress(kConsoleLoopback), port);
        EXPECT_TRUE(socket.waitForConnected(kConsolePatienceMs)) << from;
    }

    void Send(const std::string& bytes) {
        socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Loops because one wait may write only part of the data. A failed wait ends the loop
        // quietly, and the loss then shows as a missing answer.
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kConsolePatienceMs)) {
        }
    }
    // Takes what has arrived, waiting at most a moment.
    void Collect() {
        // The result is ignored, since having nothing to read is normal here. The wait also lets
        // the socket notice that the server closed it, as no event loop runs to do so.
        socket.waitForReadyRead(2);
        received += socket.readAll().toStdString();
    }
    // The state changes only when the socket is processed, so this is asked inside PollUntil,
    // where Collect runs between checks.
    bool Closed() const { return socket.state() == QAbstractSocket::UnconnectedState; }

    QTcpSocket socket;
    std::string received;
};

class ConsoleServerTest : public testing::Test {
protected:
    // The probe table outlives the fixture, so records left by the test before would otherwise be
    // counted in this one.
    ConsoleServerTest() {
        EnsureConsoleApplication();
        Probe().words.clear();
        Probe().endpoints.clear();
    }

    void Start(int acceptEvery = 1, bool severalPerAddress = true) {
        tag_eSysErrors result = SYS_FAILURE;
        // Port 0 lets the system pick a free port, which is why the tests read it back through
        // Port.
        server = std::make_unique<EnetTCPSrvrUI>(UI_TYPE_TCP_FIRST, 0, severalPerAddress, true, &result,
                                                 EnetTCPSrvrOptions{acceptEvery, kConsoleLoopback});
        ASSERT_EQ(result, SYS_OK);
        ASSERT_TRUE(server->GetServerState());
        ASSERT_NE(server->GetPortNumber(), 0u);
    }

    quint16 Port() const { return static_cast<quint16>(server->GetPortNumber()); }

    // Polls the server, letting the clients take what arrived, until the condition holds or patience runs out.
    template <class Condition> bool PollUntil(Condition condition) {
        // The condition is tested before the first poll, so one that already holds returns true
        // without touching the server.
        QDeadlineTimer deadline(kConsolePatienceMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            // The server goes first, so that answers it sends in this round can be collected in
            // the same round. Each Collect may wait 2 ms, which keeps the loop from spinning while
            // clients exist.
            server->ProcessUI();
            for (ConsoleClient* c : clients)
                c->Collect();
        }
        return true;
    }

    // Returns once the system has completed the connection, which can happen while it still waits
    // in the listen queue; the server takes it in a later ProcessUI. The reference stays valid as
    // more clients are added, because the vector holds pointers.
    ConsoleClient& Connect(const char* from) {
        owned.push_back(std::make_unique<ConsoleClient>(from, Port()));
        clients.push_back(owned.back().get());
        return *owned.back();
    }

    // Connects and waits until the server has taken the client into its table.
    ConsoleClient& Admit(const char* from) {
        // Waits for exactly one connection more than before. A client that replaces another or is
        // refused leaves the count as it was, so those tests call Connect instead.
        const int before = server->EnetGetNumberOfSocketConnected();
        ConsoleClient& c = Connect(from);
        EXPECT_TRUE(PollUntil([&] { return server->EnetGetNumberOfSocketConnected() == before + 1; })) << from;
        return c;
    }

    // Sends a line and waits for exactly the expected answer.
    ::testing::AssertionResult Answers(ConsoleClient& c, const std::string& line, const std::string& answer) {
        // Bytes from earlier exchanges or broadcasts must not count towards this answer.
        c.received.clear();
        c.Send(line);
        // The result is not needed: after a timeout the comparison below fails and shows what did
        // arrive. Waiting stops as soon as enough bytes are there, and any surplus among them
        // makes the comparison fail.
        PollUntil([&] { return c.received.size() >= answer.size(); });
        if (c.received != answer)
            return ::testing::AssertionFailure() << "got \"" << c.received << "\"";
        return ::testing::AssertionSuccess();
    }

    // Declared first, so it exists before the server logs anything and is destroyed last, after
    // the clients and the server.
    MessageCapture capture;
    std::unique_ptr<EnetTCPSrvrUI> server;
    std::vector<std::unique_ptr<ConsoleClient>> owned;
    std::vector<ConsoleClient*> clients;
};

// The three lines end in CR LF, LF and CR alone, and each must run. The status is a sign and four
// digits, so -5 becomes -0005, and no line end follows it.
TEST_F(ConsoleServerTest, aLineReachesTheCommandTableAndIsAnsweredExactly) {
    Start();
    ConsoleClient& c = Admit("127.0.0.1");
    EXPECT_TRUE(Answers(c, "ping\r\n", "PING -e +0000"));
    EXPECT_EQ(Probe().words, std::vector<std::string>{"PING"});
    EXPECT_TRUE(Answers(c, "fail\n", "FAIL -e -0005"));
    EXPECT_TRUE(Answers(c, "tell\r", "TELL -e +0000told\r\n"));
    EXPECT_TRUE(capture.Contains("TCP: accept 127.0.0.1, socket"));
    EXPECT_TRUE(capture.Contains("Added socket to Index 0"));
}

TEST_F(ConsoleServerTest, aLineSentInTwoPartsRunsOnceWhenItsEndArrives) {
    Start();
    ConsoleClient& c = Admit("127.0.0.1");
    c.Send("pi");
    // The first part has been read once the server polled at least twice after it was sent.
    for (int i = 0; i < 3; ++i)
        server->ProcessUI();
    // "pi" without a line end must be held back; running it early would record a word here.
    EXPECT_TRUE(Probe().words.empty());
    EXPECT_TRUE(Answers(c, "ng\r\n", "PING -e +0000"));
    EXPECT_EQ(Probe().words.size(), 1u);
}

// Polls are counted one by one instead of through PollUntil, because their number is the point.
// With 6, polls 1 to 5 leave the connection waiting and poll 6 takes it; the second client shows
// that the count then starts again.
TEST_F(ConsoleServerTest, aNewConnectionIsAcceptedOnEverySixthPoll) {
    Start(6);
    Connect("127.0.0.1");
    for (int i = 0; i < 5; ++i) {
        server->ProcessUI();
        EXPECT_EQ(server->EnetGetNumberOfSocketConnected(), 0) << "poll " << i + 1;
    }
    server->ProcessUI();
    EXPECT_EQ(server->EnetGetNumberOfSocketConnected(), 1);

    Connect("127.0.0.2");
    for (int i = 0; i < 5; ++i) {
        server->ProcessUI();
        EXPECT_EQ(server->EnetGetNumberOfSocketConnected(), 1) << "poll " << i + 1;
    }
    server->ProcessUI();
    EXPECT_EQ(server->EnetGetNumberOfSocketConnected(), 2);
}

TEST_F(ConsoleServerTest, theSixthClientIsRefused) {
    Start();
    const char* hosts[] = {"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
    for (const char* host : hosts)
        Admit(host);
    // The connection itself succeeds and the refusal shows as a close. Six different addresses
    // keep the limit per address out of this test.
    ConsoleClient& sixth = Connect("127.0.0.6");
    EXPECT_TRUE(PollUntil([&] { return sixth.Closed(); }));
    EXPECT_EQ(server->EnetGetNumberOfSocketConnected(), 5);
    EXPECT_TRUE(capture.Contains("TCP: Allow 5. Max reached"));
    for (ConsoleClient* c : clients) {
        if (c == &sixth)
            continue;
        EXPECT_TRUE(Answers(*c, "ping\n", "PING -e +0000"));
    }
}

TEST_F(ConsoleServerTest, aThirdClientFromOneAddressReplacesTheSecond) {
    Start();
    ConsoleClient& first = Admit("127.0.0.9");
    ConsoleClient& second = Admit("127.0.0.9");
    ConsoleClient& other = Admit("127.0.0.10");
    ConsoleClient& third = Connect("127.0.0.9");
    EXPECT_TRUE(PollUntil([&] { return second.Closed(); }));
    // The count is 3 both before and after the exchange: the third client takes the place of the
    // second, while the first and the other address keep theirs.
    EXPECT_TRUE(PollUntil([&] { return server->EnetGetNumberOfSocketConnected() == 3; }));
    EXPECT_TRUE(capture.Contains("IP 7f000009 taken 2 socket entries, bumping one"));
    EXPECT_TRUE(Answers(first, "ping\n", "PING -e +0000"));
    EXPECT_TRUE(Answers(third, "ping\n", "PING -e +0000"));
    EXPECT_TRUE(Answers(other, "ping\n", "PING -e +0000"));
    EXPECT_FALSE(first.Closed());
}

TEST_F(ConsoleServerTest, withOneConnectionPerAddressANewClientReplacesTheOld) {
    // With false, one address may hold a single entry, so the count stays at 1 while the newcomer
    // takes over.
    Start(1, false);
    ConsoleClient& first = Admit("127.0.0.11");
    ConsoleClient& second = Connect("127.0.0.11");
    EXPECT_TRUE(PollUntil([&] { return first.Closed(); }));
    EXPECT_EQ(server->EnetGetNumberOfSocketConnected(), 1);
    EXPECT_TRUE(Answers(second, "ping\n", "PING -e +0000"));
}

TEST_F(ConsoleServerTest, aClientThatLeavesIsDroppedAndTheOthersCarryOn) {
    Start();
    ConsoleClient& leaving = Admit("127.0.0.1");
    ConsoleClient& staying = Admit("127.0.0.2");
    leaving.socket.disconnectFromHost();
    EXPECT_TRUE(PollUntil([&] { return server->EnetGetNumberOfSocketConnected() == 1; }));
    EXPECT_TRUE(capture.Contains("TCP socket disconnect 127.0.0.1 ("));
    EXPECT_TRUE(Answers(staying, "ping\n", "PING -e +0000"));
    // The freed entry takes the next client.
    ConsoleClient& next = Admit("127.0.0.3");
    EXPECT_TRUE(Answers(next, "fail\n", "FAIL -e -0005"));
    EXPECT_TRUE(capture.Contains("Added socket to Index 0"));
}

TEST_F(ConsoleServerTest, broadcastReachesEveryClient) {
    Start();
    ConsoleClient& a = Admit("127.0.0.1");
    ConsoleClient& b = Admit("127.0.0.2");
    char text[] = "hello\r\n";
    // 7 is the five letters of hello plus CR and LF, without the terminating zero.
    EXPECT_EQ(server->BroadcastData(text, 7), SYS_OK);
    EXPECT_TRUE(PollUntil([&] { return a.received == "hello\r\n" && b.received == "hello\r\n"; }));
}

// A send or broadcast that does not reach a client that has left answers the failure and drops the client.
TEST_F(ConsoleServerTest, aSendThatDoesNotReachTheClientIsAFailure) {
    Start();
    ConsoleClient& leaving = Admit("127.0.0.1");
    ASSERT_TRUE(Answers(leaving, "ping\n", "PING -e +0000"));
    ASSERT_FALSE(Probe().endpoints.empty());
    // The server's own endpoint for this client is known only from the ping it ran, so the ping
    // has to come before the abort.
    UserInterface* endpoint = Probe().endpoints.back();
    ConsoleClient& staying = Admit("127.0.0.2");
    leaving.socket.abort();
    char text[] = "x";
    int sent = SYS_OK;
    QDeadlineTimer deadline(kConsolePatienceMs);
    // The first sends may still succeed, because the system can accept bytes before it learns that
    // the peer is gone. The loop goes on until one fails, and both loops share one deadline.
    while ((sent = server->TxData(endpoint, text, 1)) == SYS_OK && !deadline.hasExpired()) {
    }
    EXPECT_EQ(sent, SYS_LINK_CLOSED);
    // The entry is gone straight after the failed send, with no ProcessUI in between.
    EXPECT_EQ(server->EnetGetNumberOfSocketConnected(), 1);
    EXPECT_TRUE(capture.Contains("TCP socket disconnect 127.0.0.1 (1)"));

    staying.socket.abort();
    while ((sent = server->BroadcastData(text, 1)) == SYS_OK && !deadline.hasExpired()) {
    }
    EXPECT_EQ(sent, SYS_LINK_CLOSED);
    EXPECT_EQ(server->EnetGetNumberOfSocketConnected(), 0);
    EXPECT_TRUE(capture.Contains("TCP socket disconnect 127.0.0.2 (0)"));
}

TEST_F(ConsoleServerTest, endpointsOutsideTheTableAndBufferSizes) {
    Start();
    Admit("127.0.0.1");
    // This endpoint was never admitted, so the server must turn it down without disturbing the one
    // real client.
    UserInterface stranger(UI_TYPE_NONE, 0, 0, 0, nullptr, nullptr);
    char text[] = "x";
    EXPECT_EQ(server->Close(&stranger), SYS_NOT_FOUND);
    EXPECT_EQ(server->TxData(&stranger, text, 1), -5999);
    EXPECT_EQ(server->EnetGetNumberOfSocketConnected(), 1);

    EXPECT_EQ(server->GetCurrentBufferSize(0), EnetTCPSrvrUI::kClientBufferSize);
    EXPECT_EQ(server->GetCurrentBufferSize(1), 0);
    EXPECT_EQ(server->GetCurrentBufferSize(7), 0);
    // A size of 1 is answered with SYS_OK even for entry 2, which holds no client, whereas 1000
    // for the empty entry 1 is not found.
    EXPECT_EQ(server->ResizeBuff(2, 1), SYS_OK);
    EXPECT_EQ(server->ResizeBuff(5, 1000), SYS_NOT_FOUND);
    EXPECT_EQ(server->ResizeBuff(1, 1000), SYS_NOT_FOUND);
    EXPECT_EQ(server->ResizeBuff(0, 1000), SYS_OK);
    EXPECT_EQ(server->GetCurrentBufferSize(0), 1000);
    EXPECT_EQ(server->RxDataWithSocketHandle(0), SYS_WRONG_TYPE);
}

TEST_F(ConsoleServerTest, aPortInUseLeavesTheServerSilent) {
    Start();
    Connect("127.0.0.1");
    tag_eSysErrors result = SYS_FAILURE;
    EnetTCPSrvrUI second(UI_TYPE_TCP_FIRST, Port(), true, false, &result, EnetTCPSrvrOptions{1, kConsoleLoopback});
    // The failed listen is not reported through result; callers learn of it from GetServerState.
    // Polling such a server still answers SYS_OK.
    EXPECT_EQ(result, SYS_OK);
    EXPECT_FALSE(second.GetServerState());
    EXPECT_TRUE(capture.Contains("ERROR: EnetTCPSrvrUI: Creating TCP Server"));
    EXPECT_TRUE(capture.Contains("ERROR: TCP Server n/a"));
    EXPECT_TRUE(capture.Contains("AllowASyncTransmit = false, this mode is not working. Forcing = true mode"));
    EXPECT_EQ(second.ProcessUI(), SYS_OK);
    EXPECT_EQ(second.EnetGetNumberOfSocketConnected(), 0);
}

TEST_F(ConsoleServerTest, shutdownClosesEveryClient) {
    Start();
    ConsoleClient& a = Admit("127.0.0.1");
    EXPECT_EQ(server->EnetServerShutdown(), SYS_OK);
    EXPECT_FALSE(server->GetServerState());
    EXPECT_EQ(server->EnetGetNumberOfSocketConnected(), 0);
    // The server's count drops at once, but the client learns of the close only when its own
    // socket is processed, hence the polling.
    EXPECT_TRUE(PollUntil([&] { return a.Closed(); }));
    EXPECT_TRUE(capture.Contains("TCP shutdown done"));
}

} // namespace
