/*
 * Drives the fake frame from a real TCP client on the loopback address and checks both the bytes
 * that come back and the documents the frame recorded. The client sends documents ended by CR LF,
 * blocks while it reads, and returns the raw text for an exact comparison. A new frame is built
 * for each test, once the application object exists. Split, doubled, silent or refused traffic is
 * set on the frame before the traffic it should affect.
 */
#include "support/FakeFrame.h"

#include "frame/fixtures/FullStateXml.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Link = FakeFrame::Link;

constexpr int kWaitMs = 5000;
// Kept out of the sample documents because the frame records a document without its terminator: a
// test sends kCommand + kCrLf and expects kCommand back from Received.
const std::string kCrLf = "\r\n";
// Must stay below kCrLf, since strings at namespace scope in one file are built in the order of
// their definitions.
const std::string kAck = std::string(FakeFrame::kAcknowledgement) + kCrLf;
const std::string kCommand = "<Frame Num=\"0\">\n\t<CmdType>1</CmdType>\n\t<Save />\n</Frame>";
const std::string kQuery =
    "<Frame Num=\"0\">\n\t<CmdType>3</CmdType>\n\t<Query>3</Query>\n\t<Recursive>1</Recursive>\n</Frame>";
const std::string kKeepalive = "<Frame Num=\"0\">\n\t<CmdType>5</CmdType>\n</Frame>";
const std::string kSettings = "<Frame Num=\"0\">\n\t<CmdType>2</CmdType>\n\t<MELock>1</MELock>\n</Frame>";
const std::string kRecall = "<Frame Num=\"0\">\n\t<CmdType>6</CmdType>\n\t<MEOrder>1</MEOrder>\n</Frame>";

// The frame's event loop needs an application object; one serves every test of the program.
void EnsureFakeFrameApplication() {
    // Static, because QCoreApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "fake_frame_test";
    static char* argv[] = {name, nullptr};
    static const auto app = std::make_unique<QCoreApplication>(argc, argv);
}

// Cuts the fixture to the bytes from its first '<' to its last '>' and adds one CR LF, so that
// blanks around the literal do not upset an exact comparison.
std::string FullStateReply() {
    std::string text = kFullStateXml;
    text.erase(0, text.find('<'));
    text.erase(text.rfind('>') + 1);
    return text + kCrLf;
}

// Matches do not overlap, as the search resumes behind the last one: "aa" is found once in "aaa".
// The part must not be empty, or the search would not move on.
int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A blocking client on the test thread, as the controller's links are.
class FakeFrameClient {
public:
    // A failed or timed-out connection only leaves m_connected false, so a test that needs the
    // link asserts Connected() first.
    explicit FakeFrameClient(quint16 port) {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_connected = m_socket.waitForConnected(kWaitMs);
    }
    bool Connected() const { return m_connected; }
    QTcpSocket& Socket() { return m_socket; }

    void Send(const std::string& documents) {
        m_socket.write(documents.data(), static_cast<qint64>(documents.size()));
        // write() queues the bytes and no event loop runs on this thread to flush them, so the
        // wait is what pushes them out.
        m_socket.waitForBytesWritten(kWaitMs);
    }

    // Reads until the given number of documents, each ended by CR LF, have arrived (or the time is up).
    std::string ReadDocuments(int count) {
        std::string bytes;
        const QDeadlineTimer deadline(kWaitMs);
        // Counting over all the bytes so far, not just the last chunk, finds an end tag that was
        // cut between two reads. Text past the requested count is returned too, and a time-out
        // returns whatever has arrived.
        while (CountOf(bytes, "</Frame>" + kCrLf) < count && !deadline.hasExpired()) {
            // Bytes already buffered are taken without waiting, since waitForReadyRead waits for
            // new ones.
            if (m_socket.bytesAvailable() == 0 &&
                !m_socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                break;
            const QByteArray chunk = m_socket.readAll();
            if (!chunk.isEmpty()) {
                bytes.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
                ++reads;
            }
        }
        return bytes;
    }

    int reads = 0;

private:
    QTcpSocket m_socket;
    bool m_connected = false;
};

class FakeFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureFakeFrameApplication();
        frame = std::make_unique<FakeFrame>();
        ASSERT_TRUE(frame->IsListening()) << frame->ErrorText();
    }

    std::unique_ptr<FakeFrame> frame;
};

TEST_F(FakeFrameTest, listensOnThreeDistinctPortsChosenAtRunTime) {
    const FakeFrame::Ports ports = frame->GetPorts();
    EXPECT_NE(ports.command, 0);
    EXPECT_NE(ports.status, 0);
    EXPECT_NE(ports.fader, 0);
    EXPECT_NE(ports.command, ports.status);
    EXPECT_NE(ports.status, ports.fader);
    EXPECT_NE(ports.command, ports.fader);
    EXPECT_EQ(frame->Port(Link::Status), ports.status);
}

TEST_F(FakeFrameTest, acknowledgementIsShortEnoughToBeTakenUnparsed) {
    // The size includes the CR LF. FrameComm takes a reply of up to 54 bytes as an
    // acknowledgement, unless asked to parse it, and parses one of 55.
    EXPECT_LE(kAck.size(), 54u);
    EXPECT_EQ(FakeFrame::CommandType(kAck), 4);
}

TEST_F(FakeFrameTest, acknowledgesACommandDocument) {
    FakeFrameClient client(frame->Port(Link::Command));
    ASSERT_TRUE(client.Connected());
    client.Send(kCommand + kCrLf);

    EXPECT_EQ(client.ReadDocuments(1), kAck);
    ASSERT_TRUE(frame->WaitForReceived(Link::Command, 1, kWaitMs));
    EXPECT_EQ(frame->Received(Link::Command).front(), kCommand);
    EXPECT_EQ(frame->AcknowledgementsSent(), 1);
    EXPECT_EQ(frame->QueriesAnswered(), 0);
}

TEST_F(FakeFrameTest, acknowledgesKeepaliveSettingsAndRecallEachInTurn) {
    FakeFrameClient client(frame->Port(Link::Command));
    ASSERT_TRUE(client.Connected());
    client.Send(kKeepalive + kCrLf + kSettings + kCrLf + kRecall + kCrLf);

    EXPECT_EQ(client.ReadDocuments(3), kAck + kAck + kAck);
    ASSERT_TRUE(frame->WaitForReceived(Link::Command, 3, kWaitMs));
    const auto received = frame->Received(Link::Command);
    EXPECT_EQ(received[0], kKeepalive);
    EXPECT_EQ(received[1], kSettings);
    EXPECT_EQ(received[2], kRecall);
}

TEST_F(FakeFrameTest, answersAQueryWithTheFullState) {
    FakeFrameClient client(frame->Port(Link::Command));
    ASSERT_TRUE(client.Connected());
    client.Send(kQuery + kCrLf);

    const std::string reply = client.ReadDocuments(1);
    EXPECT_EQ(reply, FullStateReply());
    EXPECT_GT(reply.size(), 54u);
    EXPECT_EQ(reply.rfind("<Frame Num=\"0\">", 0), 0u);
    EXPECT_EQ(FakeFrame::CommandType(reply), 4);
    EXPECT_NE(reply.find("<Resp>0</Resp>"), std::string::npos);
    EXPECT_EQ(frame->QueriesAnswered(), 1);
}

TEST_F(FakeFrameTest, recordsADocumentThatArrivesInPieces) {
    FakeFrameClient client(frame->Port(Link::Command));
    ASSERT_TRUE(client.Connected());
    const std::string wire = kCommand + kCrLf;
    // The cuts fall after "<Frame Num" and inside the CmdType end tag, after "</C", so only the
    // last piece completes the document and a single acknowledgement is due.
    client.Send(wire.substr(0, 10));
    client.Send(wire.substr(10, 20));
    client.Send(wire.substr(30));

    EXPECT_EQ(client.ReadDocuments(1), kAck);
    EXPECT_EQ(frame->Received(Link::Command), std::vector<std::string>{kCommand});
}

TEST_F(FakeFrameTest, splitReplyArrivesIntactOverSeveralReads) {
    FakeFrameClient client(frame->Port(Link::Command));
    ASSERT_TRUE(client.Connected());
    frame->SplitNextWrite(Link::Command, 500);
    client.Send(kQuery + kCrLf);

    EXPECT_EQ(client.ReadDocuments(1), FullStateReply());
    // TCP may join or divide the pieces on the way, so only a lower bound can be expected.
    EXPECT_GE(client.reads, 2);

    // Only the next write is split.
    client.reads = 0;
    client.Send(kCommand + kCrLf);
    EXPECT_EQ(client.ReadDocuments(1), kAck);
    EXPECT_EQ(client.reads, 1);
}

TEST_F(FakeFrameTest, doubledReplyArrivesIntact) {
    FakeFrameClient client(frame->Port(Link::Command));
    ASSERT_TRUE(client.Connected());
    frame->DoubleNextWrite(Link::Command);
    client.Send(kCommand + kCrLf);

    EXPECT_EQ(client.ReadDocuments(2), kAck + kAck);
}

TEST_F(FakeFrameTest, pushesStatusDocumentsOnTheStatusLink) {
    FakeFrameClient client(frame->Port(Link::Status));
    ASSERT_TRUE(client.Connected());
    // The client's connect can finish before the frame has accepted the connection; a push made in
    // between would find no client.
    ASSERT_TRUE(frame->WaitForConnections(Link::Status, 1, kWaitMs));
    const std::string first = "<Frame Num=\"0\"><CmdType>4</CmdType><FrameState>1</FrameState></Frame>";
    const std::string second = "<Frame Num=\"0\"><CmdType>4</CmdType><MELock>1</MELock></Frame>";

    // The result counts the clients reached, not the documents: pushing two documents at once
    // below also gives 1.
    EXPECT_EQ(frame->PushStatus(first), 1);
    EXPECT_EQ(client.ReadDocuments(1), first + kCrLf);

    // Two documents in one write, then one split into small pieces.
    EXPECT_EQ(frame->PushStatus({first, second}), 1);
    EXPECT_EQ(client.ReadDocuments(2), first + kCrLf + second + kCrLf);
    frame->SplitNextWrite(Link::Status, 7);
    EXPECT_EQ(frame->PushStatus(second), 1);
    EXPECT_EQ(client.ReadDocuments(1), second + kCrLf);
}

TEST_F(FakeFrameTest, silentFrameRecordsButDoesNotAnswer) {
    FakeFrameClient client(frame->Port(Link::Command));
    ASSERT_TRUE(client.Connected());
    frame->SetSilent(true);
    client.Send(kCommand + kCrLf);

    // Silence takes effect when the frame reads a document, so it must have read this one before
    // silence is lifted below, or it would answer it after all.
    ASSERT_TRUE(frame->WaitForReceived(Link::Command, 1, kWaitMs));
    EXPECT_FALSE(client.Socket().waitForReadyRead(200));
    EXPECT_EQ(client.Socket().bytesAvailable(), 0);

    frame->SetSilent(false);
    client.Send(kKeepalive + kCrLf);
    EXPECT_EQ(client.ReadDocuments(1), kAck);
    EXPECT_EQ(frame->ReceivedCount(Link::Command), 2u);
}

TEST_F(FakeFrameTest, droppedLinkDisconnectsTheClientAndAcceptsAnotherOne) {
    {
        FakeFrameClient client(frame->Port(Link::Command));
        ASSERT_TRUE(client.Connected());
        ASSERT_TRUE(frame->WaitForConnections(Link::Command, 1, kWaitMs));
        frame->DropLink(Link::Command);
        EXPECT_EQ(frame->Connections(Link::Command), 0);
        // waitForDisconnected returns false on a socket that is already unconnected, so that state
        // is accepted without waiting.
        if (client.Socket().state() != QAbstractSocket::UnconnectedState) {
            EXPECT_TRUE(client.Socket().waitForDisconnected(kWaitMs));
        }
    }

    FakeFrameClient again(frame->Port(Link::Command));
    ASSERT_TRUE(again.Connected());
    again.Send(kCommand + kCrLf);
    EXPECT_EQ(again.ReadDocuments(1), kAck);
    EXPECT_EQ(frame->ConnectionsAccepted(Link::Command), 2);
}

TEST_F(FakeFrameTest, refusedClientIsClosedAtOnce) {
    frame->SetRefuseConnections(Link::Status, true);
    FakeFrameClient client(frame->Port(Link::Status));
    // Connected() is not asserted here: the connection may succeed for a moment before the frame
    // closes it, or be gone already.
    if (client.Socket().state() != QAbstractSocket::UnconnectedState) {
        EXPECT_TRUE(client.Socket().waitForDisconnected(kWaitMs));
    }
    EXPECT_EQ(frame->Connections(Link::Status), 0);
}

TEST_F(FakeFrameTest, faderLinkDocumentsAreAcknowledged) {
    FakeFrameClient client(frame->Port(Link::Fader));
    ASSERT_TRUE(client.Connected());
    const std::string position =
        "<Frame Num=\"0\"><CmdType>1</CmdType><MECard Num=\"0\"><Pos>2048</Pos></MECard></Frame>";
    client.Send(position + kCrLf);
    EXPECT_EQ(client.ReadDocuments(1), kAck);
    ASSERT_TRUE(frame->WaitForReceived(Link::Fader, 1, kWaitMs));
    EXPECT_EQ(frame->Received(Link::Fader).front(), position);
}

} // namespace
