#include "link/FrameComm.h"

#include "foundation/FrameDataStorage.h"
#include "foundation/NVMgr.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "support/FakeFrame.h"
#include "support/MessageCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr unsigned kCommLoopback = 0x7F000001;
// Bounds that only a failure reaches, generous enough for a loaded machine: milliseconds, and the polls of a send
// whose answer is expected (each poll waits at least a millisecond).
constexpr int kCommPatienceMs = 30000;
constexpr int kAnswerPolls = 30000;

QCoreApplication& CommApp() {
    static int argc = 1;
    static char name[] = "frame_comm_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

std::string Report(const std::string& body) {
    return "<Frame Num=\"0\"><CmdType>4</CmdType>" + body + "</Frame>";
}

std::string SlotReport(int slot, int state, int module) {
    return Report("<Slot Num=\"" + std::to_string(slot) + "\"><SlotState>" + std::to_string(state) +
                  "</SlotState><SlotModuleType>" + std::to_string(module) + "</SlotModuleType></Slot>");
}

int SlotState(int slot) {
    return static_cast<int>(GetFrameStatus()->GetSlotState(SlotNumber{static_cast<unsigned char>(slot)}));
}

std::unique_ptr<FrameXMLData> Document(const std::string& text) {
    tag_eSysErrors status = SYS_OK;
    auto document = std::make_unique<FrameXMLData>(text.c_str(), &status);
    EXPECT_EQ(status, SYS_OK);
    return document;
}

// A document that no XML reader accepts (its Slot section is never closed), exactly length bytes long.
std::string Malformed(std::size_t length) {
    const std::string head = "<Frame Num=\"0\"><Slot";
    const std::string tail = "></Frame>";
    EXPECT_GE(length, head.size() + tail.size());
    return head + std::string(length - head.size() - tail.size(), 'a') + tail;
}

std::vector<int> CommandTypes(const FakeFrame& fake, FakeFrame::Link link) {
    std::vector<int> types;
    for (const std::string& document : fake.Received(link))
        types.push_back(FakeFrame::CommandType(document));
    return types;
}

struct FakeBackup : FrameBackupRegisterIF {
    FakeBackup(int restoreStatus, int* deletes) : m_restore(restoreStatus), m_pDeletes(deletes) {}
    bool Exist() override { return true; }
    int Restore() override { return m_restore; }
    int Delete() override {
        ++*m_pDeletes;
        return SYS_OK;
    }
    int m_restore;
    int* m_pDeletes;
};

// A socket under a link that answers each wait from a script and records how many polls each wait was given.
struct CommScriptedWait {
    int status = SYS_OK;
    int count = 0;
    unsigned used = 0; // 0: all the polls given
};

class CommScriptedSocket : public FrameLinkSocket {
public:
    CommScriptedSocket(std::vector<CommScriptedWait> script, std::vector<unsigned>* asked)
        : m_script(std::move(script)), m_pAsked(asked) {}
    int Open() override { return SYS_OK; }
    int Close() override {
        m_open = false;
        return SYS_OK;
    }
    bool IsSocketOpen() override { return m_open; }
    int RxData(char* buffer, unsigned size, int* count) override {
        unsigned used = 0;
        return RxDataWithin(buffer, size, count, 1, &used);
    }
    int RxDataWithin(char* buffer, unsigned, int* count, unsigned polls, unsigned* used) override {
        m_pAsked->push_back(polls);
        const CommScriptedWait step = m_next < m_script.size() ? m_script[m_next++] : CommScriptedWait{};
        *count = step.count;
        *used = step.used == 0 ? polls : step.used;
        if (step.count > 0) {
            // An acknowledgement-sized reply: taken without parsing on the fader-bar link.
            std::memset(buffer, 'x', static_cast<std::size_t>(step.count));
            buffer[step.count] = '\0';
        }
        return step.status;
    }
    int TxData(const char*, unsigned) override { return SYS_OK; }

private:
    std::vector<CommScriptedWait> m_script;
    std::size_t m_next = 0;
    std::vector<unsigned>* m_pAsked;
    bool m_open = true;
};

// Counts single polls; bytes arrive on the given poll (0: never).
class CommPollCountingSocket : public FrameLinkSocket {
public:
    explicit CommPollCountingSocket(int dataOnPoll) : m_dataOnPoll(dataOnPoll) {}
    int Open() override { return SYS_OK; }
    int Close() override { return SYS_OK; }
    bool IsSocketOpen() override { return true; }
    int RxData(char* buffer, unsigned, int* count) override {
        *count = ++polls == m_dataOnPoll ? 1 : 0;
        buffer[*count] = '\0';
        return SYS_OK;
    }
    int TxData(const char*, unsigned) override { return SYS_OK; }
    int polls = 0;

private:
    int m_dataOnPoll;
};

class FrameCommTest : public testing::Test {
protected:
    void SetUp() override {
        CommApp();
        frame = std::make_unique<Frame>();
        fake = std::make_unique<FakeFrame>();
        ASSERT_TRUE(fake->IsListening()) << fake->ErrorText();
        timing.keepalivePassLimit = 3;
        timing.keepaliveRetryDelayMs = 10;
        timing.queryPolls = kAnswerPolls;
        timing.keepalivePolls = kAnswerPolls;
        services.reportConnection = [this](const char* address, bool open) {
            reports.push_back(std::string(address) + (open ? " open" : " closed"));
        };
        services.makeBackupRegister = [] { return std::unique_ptr<FrameBackupRegisterIF>(); };
        for (FrameComm* link : {&command, &status, &fader}) {
            link->SetGlobalMutex(&global);
            link->SetTiming(timing);
            link->SetServices(services);
        }
    }

    void TearDown() override {
        command.Shutdown();
        status.Shutdown();
        fader.Shutdown();
    }

    int OpenCommand() { return command.OpenNewSocket(kCommLoopback, fake->Port(FakeFrame::Link::Command)); }
    int OpenStatus() { return status.OpenNewSocket(kCommLoopback, fake->Port(FakeFrame::Link::Status)); }
    int OpenFader() { return fader.OpenNewSocket(kCommLoopback, fake->Port(FakeFrame::Link::Fader)); }

    // Reads the status link until the predicate holds or patience runs out.
    template <class Pred> bool PumpStatusUntil(Pred pred) {
        const QDeadlineTimer deadline(kCommPatienceMs);
        while (!pred() && !deadline.hasExpired())
            status.GetResponse(4, false);
        return pred();
    }

    GenericMUTEX global{"Global FrameComm mutex"};
    std::unique_ptr<Frame> frame;
    std::unique_ptr<FakeFrame> fake;
    FrameCommTiming timing;
    FrameCommServices services;
    std::vector<std::string> reports;
    FrameComm command{eFrameLinkRole::Command, "FrameComm"};
    FrameComm status{eFrameLinkRole::Status, "AsyncFrameComm"};
    FrameComm fader{eFrameLinkRole::FaderBar, "FastFrameComm"};
};

TEST_F(FrameCommTest, OpensInOrderAndOnlyTheCommandLinkQueriesTheFullState) {
    ASSERT_EQ(OpenStatus(), SYS_OK);
    ASSERT_EQ(OpenFader(), SYS_OK);
    EXPECT_EQ(fake->QueriesAnswered(), 0);
    ASSERT_GE(OpenCommand(), 0);

    EXPECT_TRUE(fake->WaitForConnections(FakeFrame::Link::Status, 1, kCommPatienceMs));
    EXPECT_TRUE(fake->WaitForConnections(FakeFrame::Link::Fader, 1, kCommPatienceMs));
    EXPECT_TRUE(fake->WaitForConnections(FakeFrame::Link::Command, 1, kCommPatienceMs));
    EXPECT_EQ(fake->QueriesAnswered(), 1);
    EXPECT_EQ(CommandTypes(*fake, FakeFrame::Link::Command), std::vector<int>{3});
    const std::string query = fake->Received(FakeFrame::Link::Command).at(0);
    EXPECT_NE(query.find("<Query>3</Query>"), std::string::npos) << query;
    EXPECT_NE(query.find("<Recursive>1</Recursive>"), std::string::npos) << query;
    EXPECT_TRUE(fake->Received(FakeFrame::Link::Status).empty());

    // The reply was applied to the model.
    EXPECT_EQ(SlotState(11), 2);
    EXPECT_EQ(SlotState(10), 1);
    EXPECT_TRUE(IsInitialQueryStateDone());
    EXPECT_FALSE(GetQueryStateInProgress());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), "127.0.0.1 open");
}

TEST_F(FrameCommTest, LinkRulesFollowTheRoleNotThePortNumber) {
    // The fake frame's ports are never 9876/9877/9880, yet acknowledgements and queries work.
    ASSERT_NE(fake->Port(FakeFrame::Link::Command), 9876);
    ASSERT_GE(OpenCommand(), 0);
    auto document = Document(SlotReport(6, 0, 31));
    EXPECT_EQ(command.ProcessData(document.get(), true, false, kAnswerPolls, false), SYS_OK);
    EXPECT_EQ(fake->AcknowledgementsSent(), 1);
    ASSERT_EQ(OpenFader(), SYS_OK);
    const std::string tbar = Report("<TBar>10</TBar>") + "\r\n";
    EXPECT_EQ(fader.TxDataGetResponse(tbar.data(), static_cast<unsigned>(tbar.size()), kAnswerPolls, false, false),
              SYS_OK);
}

TEST_F(FrameCommTest, StatusDocumentsAreAppliedIncludingSplitAndPairedWrites) {
    ASSERT_EQ(OpenStatus(), SYS_OK);
    ASSERT_TRUE(fake->WaitForConnections(FakeFrame::Link::Status, 1, kCommPatienceMs));

    ASSERT_EQ(fake->PushStatus(SlotReport(7, 2, 2)), 1);
    EXPECT_TRUE(PumpStatusUntil([] { return SlotState(7) == 2; }));

    fake->SplitNextWrite(FakeFrame::Link::Status, 7);
    ASSERT_EQ(fake->PushStatus(SlotReport(7, 1, 2)), 1);
    EXPECT_TRUE(PumpStatusUntil([] { return SlotState(7) == 1; }));

    ASSERT_EQ(fake->PushStatus(std::vector<std::string>{SlotReport(6, 2, 2), SlotReport(7, 0, 2)}), 1);
    EXPECT_TRUE(PumpStatusUntil([] { return SlotState(6) == 2 && SlotState(7) == 0; }));
}

TEST_F(FrameCommTest, MalformedStatusDocumentIsLoggedAndSkippedWithoutLosingTheNext) {
    ASSERT_EQ(OpenStatus(), SYS_OK);
    ASSERT_TRUE(fake->WaitForConnections(FakeFrame::Link::Status, 1, kCommPatienceMs));
    ASSERT_NE(SlotState(7), 2);
    MessageCapture capture;

    // In one write with the good document behind it.
    ASSERT_EQ(fake->PushStatus(std::vector<std::string>{Malformed(80), SlotReport(7, 2, 2)}), 1);
    EXPECT_TRUE(PumpStatusUntil([] { return SlotState(7) == 2; }));
    EXPECT_TRUE(capture.Contains("Error creating FrameXMLData")) << capture.All();

    // Alone in its own read: the wait reports the failure, the link stays open and the next document is applied.
    capture.Clear();
    ASSERT_EQ(fake->PushStatus(Malformed(80)), 1);
    int result = SYS_TIMEOUT;
    const QDeadlineTimer deadline(kCommPatienceMs);
    while (result == SYS_TIMEOUT && !deadline.hasExpired())
        result = status.GetResponse(4, false);
    EXPECT_LT(result, 0);
    EXPECT_NE(result, SYS_TIMEOUT);
    EXPECT_NE(result, SYS_LINK_CLOSED);
    EXPECT_TRUE(capture.Contains("Error creating FrameXMLData")) << capture.All();
    EXPECT_TRUE(status.IsSocketOpen());
    ASSERT_EQ(fake->PushStatus(SlotReport(7, 1, 2)), 1);
    EXPECT_TRUE(PumpStatusUntil([] { return SlotState(7) == 1; }));

    // Split into small pieces and followed by the good document in the same write.
    capture.Clear();
    fake->SplitNextWrite(FakeFrame::Link::Status, 5);
    ASSERT_EQ(fake->PushStatus(std::vector<std::string>{Malformed(80), SlotReport(7, 2, 2)}), 1);
    EXPECT_TRUE(PumpStatusUntil([] { return SlotState(7) == 2; }));
    EXPECT_TRUE(capture.Contains("Error creating FrameXMLData")) << capture.All();

    // Cut short by the start of the next document: the fragment is dropped, the next one is whole.
    capture.Clear();
    ASSERT_EQ(fake->PushStatus(std::vector<std::string>{"<Frame Num=\"0\"><CmdType>4</CmdType><Slot Num=\"7\">",
                                                        SlotReport(7, 0, 2)}),
              1);
    EXPECT_TRUE(PumpStatusUntil([] { return SlotState(7) == 0; }));
    EXPECT_TRUE(capture.Contains("incomplete Frame document")) << capture.All();

    // A document sent twice in one write is applied (twice) and nothing after it is lost.
    fake->DoubleNextWrite(FakeFrame::Link::Status);
    ASSERT_EQ(fake->PushStatus(SlotReport(7, 2, 2)), 1);
    EXPECT_TRUE(PumpStatusUntil([] { return SlotState(7) == 2; }));
    ASSERT_EQ(fake->PushStatus(SlotReport(7, 1, 2)), 1);
    EXPECT_TRUE(PumpStatusUntil([] { return SlotState(7) == 1; }));
    EXPECT_TRUE(status.IsSocketOpen());
}

TEST_F(FrameCommTest, EchoAppliesTheSentDocumentToTheModel) {
    ASSERT_GE(OpenCommand(), 0);
    auto document = Document(SlotReport(6, 2, 2));
    document->UnSelectSection(DL_Frame, 0);
    EXPECT_EQ(command.ProcessData(document.get(), true, true, kAnswerPolls, false), SYS_OK);
    EXPECT_EQ(SlotState(6), 2);
    EXPECT_EQ(CommandTypes(*fake, FakeFrame::Link::Command), (std::vector<int>{3, 4}));
}

// Sends one command on the command link of a silent frame and has the frame answer it with reply (CR LF appended)
// once the command has arrived, from another thread, while the sender waits.
int SendAndReplyWith(FrameComm& command, FakeFrame& fake, const std::string& reply, bool parseReply) {
    fake.SetSilent(true);
    const std::size_t before = fake.ReceivedCount(FakeFrame::Link::Command);
    std::thread frameSide([&fake, &reply, before] {
        if (fake.WaitForReceived(FakeFrame::Link::Command, before + 1, kCommPatienceMs))
            fake.Push(FakeFrame::Link::Command, {reply});
    });
    const std::string text = SlotReport(6, 0, 31) + "\r\n";
    const int result =
        command.TxDataGetResponse(text.data(), static_cast<unsigned>(text.size()), kAnswerPolls, false, parseReply);
    frameSide.join();
    return result;
}

TEST_F(FrameCommTest, ReplyOfFiftyFourBytesIsTheAcknowledgementAndOfFiftyFiveIsParsed) {
    ASSERT_GE(OpenCommand(), 0);
    // Malformed replies show whether they reached the parser: parsing them logs the failure and returns it.
    MessageCapture capture;
    ASSERT_EQ(Malformed(52).size() + 2, static_cast<std::size_t>(FrameComm::kMaxAckBytes));
    EXPECT_EQ(SendAndReplyWith(command, *fake, Malformed(52), false), SYS_OK);
    EXPECT_FALSE(capture.Contains("Error creating FrameXMLData")) << capture.All();
    EXPECT_EQ(command.GetConsecutiveTimeouts(), 0);

    const int parsed = SendAndReplyWith(command, *fake, Malformed(53), false);
    EXPECT_LT(parsed, 0);
    EXPECT_NE(parsed, SYS_TIMEOUT);
    EXPECT_TRUE(capture.Contains("Error creating FrameXMLData")) << capture.All();
    // A reply that fails to apply is not a time-out: the link stays open.
    EXPECT_TRUE(command.IsSocketOpen());
    EXPECT_EQ(command.GetConsecutiveTimeouts(), 0);

    // Asked for, even a short reply is parsed.
    capture.Clear();
    EXPECT_LT(SendAndReplyWith(command, *fake, Malformed(30), true), 0);
    EXPECT_TRUE(capture.Contains("Error creating FrameXMLData")) << capture.All();

    // A longer well-formed reply is applied to the model.
    ASSERT_NE(SlotState(7), 2);
    const std::string report = SlotReport(7, 2, 2);
    ASSERT_GT(report.size() + 2, static_cast<std::size_t>(FrameComm::kMaxAckBytes));
    EXPECT_EQ(SendAndReplyWith(command, *fake, report, false), SYS_OK);
    EXPECT_EQ(SlotState(7), 2);
    EXPECT_TRUE(command.IsSocketOpen());
}

TEST_F(FrameCommTest, FirstTimeoutDuringTheFullStateQueryClosesTheLink) {
    timing.queryPolls = 30;
    command.SetTiming(timing);
    fake->SetSilent(true);
    // The query inside the open times out once: the link closes at once.
    EXPECT_EQ(OpenCommand(), SYS_LINK_CLOSED);
    EXPECT_FALSE(command.IsSocketOpen());
    EXPECT_FALSE(GetQueryStateInProgress());
    EXPECT_TRUE(IsInitialQueryStateDone());
    // Silence applies when the frame reads a document: let it read the query before it speaks again.
    ASSERT_TRUE(fake->WaitForReceived(FakeFrame::Link::Command, 1, kCommPatienceMs));
    EXPECT_EQ(CommandTypes(*fake, FakeFrame::Link::Command), std::vector<int>{3});
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), "127.0.0.1 closed");

    // The same for a query run on an open link, with no earlier time-out counted. The answered query of the
    // reconnection may take its time.
    fake->SetSilent(false);
    timing.queryPolls = kAnswerPolls;
    command.SetTiming(timing);
    ASSERT_GE(command.AttemptConnection(), 0);
    ASSERT_TRUE(command.IsSocketOpen());
    EXPECT_EQ(command.GetConsecutiveTimeouts(), 0);
    timing.queryPolls = 30;
    command.SetTiming(timing);
    fake->SetSilent(true);
    EXPECT_EQ(command.PerformQueryState(), SYS_LINK_CLOSED);
    EXPECT_FALSE(command.IsSocketOpen());
    EXPECT_FALSE(GetQueryStateInProgress());
}

TEST_F(FrameCommTest, ThirdTimeoutInARowClosesTheLink) {
    ASSERT_GE(OpenCommand(), 0);
    fake->SetSilent(true);
    const std::string text = SlotReport(6, 0, 31) + "\r\n";
    // Silent sends give up after 20 polls; an answered one may take longer on a loaded machine.
    const auto send = [&](unsigned polls = 20) {
        return command.TxDataGetResponse(text.data(), static_cast<unsigned>(text.size()), polls, false, false);
    };
    const std::size_t before = fake->ReceivedCount(FakeFrame::Link::Command);
    EXPECT_EQ(send(), SYS_TIMEOUT);
    EXPECT_EQ(send(), SYS_TIMEOUT);
    EXPECT_TRUE(command.IsSocketOpen());
    // Silence applies when the frame reads a document: let it read both before it speaks again, or it would
    // acknowledge them late and the next sends would take those for their own answers.
    ASSERT_TRUE(fake->WaitForReceived(FakeFrame::Link::Command, before + 2, kCommPatienceMs));
    // A success in between restarts the count.
    fake->SetSilent(false);
    EXPECT_EQ(send(kAnswerPolls), SYS_OK);
    fake->SetSilent(true);
    EXPECT_EQ(send(), SYS_TIMEOUT);
    EXPECT_EQ(send(), SYS_TIMEOUT);
    EXPECT_EQ(command.GetConsecutiveTimeouts(), 2);
    EXPECT_EQ(send(), SYS_LINK_CLOSED);
    EXPECT_FALSE(command.IsSocketOpen());
    EXPECT_EQ(send(), SYS_SOCKET_NOT_OPEN);
}

TEST_F(FrameCommTest, ZeroPollWaitDoesNotCountTowardsTheThree) {
    ASSERT_GE(OpenCommand(), 0);
    fake->SetSilent(true);
    const std::string text = SlotReport(6, 0, 31) + "\r\n";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(command.TxDataGetResponse(text.data(), static_cast<unsigned>(text.size()), 0, false, false),
                  SYS_TIMEOUT);
    EXPECT_EQ(command.GetConsecutiveTimeouts(), 0);
    EXPECT_TRUE(command.IsSocketOpen());
}

TEST_F(FrameCommTest, KeepaliveGoesOutOnThePassAfterTheLimitWasExceeded) {
    ASSERT_GE(OpenCommand(), 0);
    // Limit 3: passes 1 to 4 see counts 0 to 3, pass 5 sees 4 > 3 and sends.
    for (int pass = 1; pass <= 4; ++pass)
        EXPECT_EQ(command.ProcessUI(), SYS_OK);
    EXPECT_EQ(CommandTypes(*fake, FakeFrame::Link::Command), std::vector<int>{3});
    EXPECT_EQ(command.ProcessUI(), SYS_OK);
    EXPECT_EQ(CommandTypes(*fake, FakeFrame::Link::Command), (std::vector<int>{3, 5}));
    EXPECT_EQ(command.GetIdlePassCount(), 0);
}

TEST_F(FrameCommTest, NoKeepaliveWhileTheMemoryManagerIsBusy) {
    services.memoryManagerBusy = [] { return true; };
    command.SetServices(services);
    ASSERT_GE(OpenCommand(), 0);
    for (int pass = 1; pass <= 12; ++pass)
        EXPECT_EQ(command.ProcessUI(), SYS_OK);
    EXPECT_EQ(CommandTypes(*fake, FakeFrame::Link::Command), std::vector<int>{3});
}

TEST_F(FrameCommTest, TwoKeepaliveTimeoutsReportTheFrameLostAndReconnectionQueriesAgain) {
    timing.keepalivePolls = 20;
    command.SetTiming(timing);
    ASSERT_GE(OpenStatus(), 0);
    ASSERT_GE(OpenCommand(), 0);
    ASSERT_EQ(fake->QueriesAnswered(), 1);
    fake->SetSilent(true);
    int result = SYS_OK;
    for (int pass = 1; pass <= 5; ++pass)
        result = command.ProcessUI();
    EXPECT_EQ(result, SYS_TIMEOUT);
    ASSERT_TRUE(fake->WaitForReceived(FakeFrame::Link::Command, 3, kCommPatienceMs));
    EXPECT_EQ(CommandTypes(*fake, FakeFrame::Link::Command), (std::vector<int>{3, 5, 5}));

    // What the supervising loop does on -9995: close everything, then reconnect from scratch.
    command.CloseSocket();
    status.CloseSocket();
    fake->SetSilent(false);
    ASSERT_FALSE(command.IsSocketOpen());
    EXPECT_EQ(command.ProcessUI(), SYS_OK); // count 0 is within the reconnect limit
    EXPECT_EQ(command.ProcessUI(), FrameComm::kReconnected);
    EXPECT_EQ(fake->QueriesAnswered(), 2);
    EXPECT_EQ(status.ProcessUI(), SYS_OK);
    EXPECT_EQ(status.ProcessUI(), FrameComm::kReconnected);
}

TEST_F(FrameCommTest, CommandsQueuedDuringAChunkAreSentOnePerPassOrDroppedOnClose) {
    ASSERT_GE(OpenCommand(), 0);
    ASSERT_EQ(frame->StartChunk(), SYS_OK);
    for (int slot : {5, 6, 7}) {
        auto document = Document(SlotReport(slot, 2, 2));
        document->UnSelectSection(DL_Frame, 0);
        EXPECT_EQ(command.ProcessData(document.get(), true, true, kAnswerPolls, false), SYS_OK);
    }
    frame->FinishChunk();
    EXPECT_EQ(command.GetQueueSize(), 3);
    EXPECT_EQ(fake->ReceivedCount(FakeFrame::Link::Command), 1u);
    EXPECT_EQ(command.ProcessUI(), SYS_OK);
    EXPECT_EQ(fake->ReceivedCount(FakeFrame::Link::Command), 2u);
    EXPECT_EQ(command.GetQueueSize(), 2);
    EXPECT_EQ(SlotState(5), 2);

    // Closing drops the rest, saying so; they are not replayed after reconnecting.
    {
        MessageCapture capture;
        command.CloseSocket();
        EXPECT_EQ(capture.All().find("dropped queued command") != std::string::npos, true) << capture.All();
    }
    EXPECT_EQ(command.GetQueueSize(), 0);
    ASSERT_GE(command.AttemptConnection(), 0);
    for (int pass = 0; pass < 3; ++pass)
        command.ProcessUI();
    EXPECT_EQ(CommandTypes(*fake, FakeFrame::Link::Command), (std::vector<int>{3, 4, 3}));
}

TEST_F(FrameCommTest, BackupRegisterIsDeletedOnlyAfterASuccessfulRestore) {
    int deletes = 0;
    services.makeBackupRegister = [&deletes] { return std::make_unique<FakeBackup>(SYS_FAILURE, &deletes); };
    command.SetServices(services);
    ASSERT_GE(OpenCommand(), 0);
    EXPECT_EQ(deletes, 0);

    FrameComm second{eFrameLinkRole::Command, "FrameComm"};
    second.SetGlobalMutex(&global);
    second.SetTiming(timing);
    services.makeBackupRegister = [&deletes] { return std::make_unique<FakeBackup>(SYS_OK, &deletes); };
    second.SetServices(services);
    ASSERT_GE(second.OpenNewSocket(kCommLoopback, fake->Port(FakeFrame::Link::Command)), 0);
    EXPECT_EQ(deletes, 1);
    second.Shutdown();
}

// A restore that waits for Restart brought a backup register back: a link opened meanwhile leaves it to the restart
// (it is neither applied nor deleted); opened once the program has started again, it is applied.
TEST_F(FrameCommTest, BackupRegisterWaitsForTheRestartOfARestore) {
    int deletes = 0;
    services.makeBackupRegister = [&deletes] { return std::make_unique<FakeBackup>(SYS_OK, &deletes); };
    command.SetServices(services);
    GetNonVolatileMgr()->SetRestoreAwaitingRestart(true);
    const int opened = OpenCommand();
    GetNonVolatileMgr()->SetRestoreAwaitingRestart(false);
    ASSERT_GE(opened, 0);
    EXPECT_EQ(deletes, 0);

    command.CloseSocket();
    ASSERT_GE(command.AttemptConnection(), 0);
    EXPECT_EQ(deletes, 1);
}

TEST_F(FrameCommTest, EmptyDocumentsAndUnopenedLinksSendNothing) {
    tag_eSysErrors created = SYS_OK;
    FrameXMLData empty(static_cast<const char*>(nullptr), &created);
    EXPECT_EQ(command.ProcessData(&empty, true, true, 10, false), SYS_OK);
    EXPECT_EQ(command.SendXMLData(&empty, true, 10), SYS_FAILURE);
    auto document = Document(SlotReport(6, 2, 2));
    document->UnSelectSection(DL_Frame, 0);
    EXPECT_EQ(command.ProcessData(document.get(), true, true, 10, false), SYS_OK);
    EXPECT_EQ(command.StopNewXML(), SYS_FAILURE);
    EXPECT_EQ(command.SaveEMEM("name"), SYS_OK);
    EXPECT_EQ(fake->ReceivedCount(FakeFrame::Link::Command), 0u);
}

// Empty polls are spent one at a time, each a wait of at most a millisecond; the budget, the time-out and the
// report of a close stay those of single polls.
TEST_F(FrameCommTest, EmptyPollsAreSpentOneWaitAtATimeWithinTheBudget) {
    const std::vector<unsigned> five(5, 1u);
    const struct {
        const char* name;
        eFrameLinkRole role;
        unsigned polls;
        std::vector<CommScriptedWait> script;
        std::vector<unsigned> asked;
        int result;
    } cases[] = {
        {"the status link's pass: the budget and one more", eFrameLinkRole::Status, 4, {}, five, SYS_TIMEOUT},
        {"no polls: one poll", eFrameLinkRole::Status, 0, {}, {1}, SYS_TIMEOUT},
        {"a longer budget", eFrameLinkRole::FaderBar, 11, {}, std::vector<unsigned>(12, 1u), SYS_TIMEOUT},
        {"the peer left during the wait: the next poll reports the close",
         eFrameLinkRole::Status,
         4,
         {{SYS_OK, 0, 1}, {SYS_LINK_CLOSED, 0, 1}},
         {1, 1},
         SYS_LINK_CLOSED},
        {"bytes end the wait", eFrameLinkRole::FaderBar, 4, {{SYS_OK, 0, 1}, {SYS_OK, 3, 1}}, {1, 1}, SYS_OK},
        {"bytes that finish no document start the budget again",
         eFrameLinkRole::Status,
         4,
         {{SYS_OK, 0, 1}, {SYS_OK, 0, 1}, {SYS_OK, 2, 1}},
         {1, 1, 1, 1, 1, 1, 1, 1},
         SYS_TIMEOUT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned> asked;
        FrameComm link{c.role, "ScriptedLink"};
        link.SetGlobalMutex(&global);
        link.SetTiming(timing);
        const std::vector<CommScriptedWait> script = c.script;
        link.SetSocketFactory([&asked, script](unsigned, unsigned, const std::string&, tag_eSysErrors* created) {
            *created = SYS_OK;
            return std::unique_ptr<FrameLinkSocket>(std::make_unique<CommScriptedSocket>(script, &asked));
        });
        ASSERT_EQ(link.OpenNewSocket(kCommLoopback, 1), SYS_OK);
        EXPECT_EQ(link.GetResponse(c.polls, false), c.result);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(link.IsSocketOpen(), c.result != SYS_LINK_CLOSED);
        link.Shutdown();
    }
}

// Other threads ask whether the link is open while the main loop replaces its socket on a reconnection: the answer
// never reads a socket that is being deleted (a sanitizer build reports the use otherwise).
TEST_F(FrameCommTest, AskingWhetherOpenDuringReconnectionsNeverMeetsADeletedSocket) {
    FrameComm link{eFrameLinkRole::Status, "ReplacedLink"};
    link.SetGlobalMutex(&global);
    std::vector<unsigned> asked;
    link.SetSocketFactory([&asked](unsigned, unsigned, const std::string&, tag_eSysErrors* created) {
        *created = SYS_OK;
        return std::unique_ptr<FrameLinkSocket>(
            std::make_unique<CommScriptedSocket>(std::vector<CommScriptedWait>{}, &asked));
    });
    std::atomic<bool> done{false};
    std::atomic<int> openAnswers{0};
    std::thread asker([&] {
        while (!done)
            openAnswers += link.IsSocketOpen() ? 1 : 0;
    });
    for (int i = 0; i < 500; ++i) {
        link.ResetSocketAndCounters();
        ASSERT_EQ(link.OpenNewSocket(kCommLoopback, 1), SYS_OK);
    }
    done = true;
    asker.join();
    EXPECT_TRUE(link.IsSocketOpen());
    link.Shutdown();
}

// A socket that can only poll once at a time is polled as before: one read per poll, stopping at the bytes.
TEST_F(FrameCommTest, SocketsWithoutALongerWaitArePolledOneByOne) {
    const struct {
        int dataOnPoll;
        unsigned polls;
        int reads;
        int count;
        unsigned used;
    } cases[] = {{0, 5, 5, 0, 5}, {3, 5, 3, 1, 3}, {1, 5, 1, 1, 1}, {0, 0, 1, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataOnPoll);
        CommPollCountingSocket socket(c.dataOnPoll);
        char buffer[4] = {};
        int count = -1;
        unsigned used = 0;
        EXPECT_EQ(socket.FrameLinkSocket::RxDataWithin(buffer, 3, &count, c.polls, &used), SYS_OK);
        EXPECT_EQ(socket.polls, c.reads);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(used, c.used);
    }
}

// The status link's wait takes in a document that arrives while it waits, within the budget.
TEST_F(FrameCommTest, StatusWaitWakesForADocumentArrivingMeanwhile) {
    ASSERT_EQ(OpenStatus(), SYS_OK);
    ASSERT_TRUE(fake->WaitForConnections(FakeFrame::Link::Status, 1, kCommPatienceMs));
    ASSERT_NE(SlotState(5), 2);
    std::thread pusher([this] { fake->PushStatus(SlotReport(5, 2, 2)); });
    const int result = status.GetResponse(static_cast<unsigned>(kAnswerPolls), false);
    pusher.join();
    EXPECT_GE(result, 0);
    EXPECT_EQ(SlotState(5), 2);
}

// The main loop opens the links, while the GUI, remote-control and panel threads send on them: a send from a thread
// other than the opener's still goes out and takes its answer, and the socket is not driven through the opener's
// notifiers.
TEST_F(FrameCommTest, SendFromAnotherThreadThanTheOpenersTakesItsAnswerWithoutAThreadWarning) {
    ASSERT_GE(OpenCommand(), 0);
    ASSERT_EQ(OpenFader(), SYS_OK);
    auto document = Document(SlotReport(6, 0, 31));
    const std::string tbar = Report("<TBar>10</TBar>") + "\r\n";
    MessageCapture capture;
    int commandResult = SYS_FAILURE;
    int faderResult = SYS_FAILURE;
    std::thread sender([&] {
        commandResult = command.ProcessData(document.get(), true, false, kAnswerPolls, false);
        faderResult =
            fader.TxDataGetResponse(tbar.data(), static_cast<unsigned>(tbar.size()), kAnswerPolls, false, false);
    });
    sender.join();
    EXPECT_EQ(commandResult, SYS_OK);
    EXPECT_EQ(fake->AcknowledgementsSent(), 1);
    EXPECT_EQ(CommandTypes(*fake, FakeFrame::Link::Command), (std::vector<int>{3, 4}));
    EXPECT_EQ(faderResult, SYS_OK);
    EXPECT_EQ(fake->ReceivedCount(FakeFrame::Link::Fader), 1u);
    // The opener's thread goes on using the link afterwards.
    EXPECT_EQ(command.ProcessData(document.get(), true, false, kAnswerPolls, false), SYS_OK);
    EXPECT_EQ(fake->AcknowledgementsSent(), 2);
    EXPECT_FALSE(capture.Contains("QSocketNotifier")) << capture.All();
    EXPECT_FALSE(capture.Contains("another thread")) << capture.All();
}
} // namespace
