// The command link's batches built on two threads at once, as the program has them: a client's ATRN or CUT on the
// remote-control server's thread and the panel's custom transition buttons on the panel's, each opening a batch,
// writing its transition into it and sending it. Each batch is its builder's from its start to its send: the frame
// receives every batch whole, none mixed into the other, none lost. A sanitizer build reports a batch written after
// the other thread deleted it.
#include "ThreadSides.h"

#include "support/FrameCommandRig.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace frame_command_rig;
using namespace thread_sides;

constexpr int kBatchRounds = 150;
// Far beyond what the rounds' documents take to arrive, even on a loaded machine under a sanitizer.
constexpr int kDeliveryLimitMs = 60000;

// One kind of batch: how it opens and closes, and the transition set-up a builder writes into it.
struct ThreadBatchCase {
    const char* name;
    std::function<int(FrameComm&)> start;
    std::function<int(FrameComm&)> stop;
    // The commands written into the batch for the bank; the document the frame receives for them.
    std::function<void(FrameComm&, int bank)> build;
    std::function<std::string(int bank)> expected;
};

std::string BatchMEDoc(int type, int bank, const std::string& body) {
    return Doc(type, Sec(DL_MECard, 0, Sec(DL_FME, bank, Sec(DL_ME, 0, body))));
}

const std::vector<ThreadBatchCase>& BatchCases() {
    static const std::vector<ThreadBatchCase> cases = {
        {"the internal batch of a custom transition button",
         [](FrameComm& link) { return link.StartNewXMLInternal(); },
         [](FrameComm& link) { return link.StopNewXMLInternal(true, 1500); },
         [](FrameComm& link, int bank) {
             link.SetTransType(MIXER_PANEL, bank, static_cast<TransType>(1));
             link.SetATRN(MIXER_PANEL, bank);
         },
         [](int bank) { return BatchMEDoc(1, bank, Value(DL_TransType, "1") + EmptyTag(DL_AutoTrans)); }},
        {"the batch of both M/Es under the M/E lock", [](FrameComm& link) { return link.StartNewXML(); },
         [](FrameComm& link) { return link.StopNewXML(); },
         [](FrameComm& link, int bank) {
             link.SetMETransCurve(MIXER_PANEL, bank, static_cast<TransCurve>(2));
             link.SetMETransTime(MIXER_PANEL, bank, 30);
         },
         [](int bank) { return BatchMEDoc(2, bank, Value(DL_TransCurve, "2") + Value(DL_TransTime, "30")); }},
    };
    return cases;
}

class CommandBatchThreads : public FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        // The rig's record of dispatched documents is one thread's.
        SetFrameCommDispatchObserver({});
    }
};

TEST_F(CommandBatchThreads, twoThreadsBuildingBatchesAtOnceSendEachWhole) {
    for (const ThreadBatchCase& c : BatchCases()) {
        SCOPED_TRACE(c.name);
        fake->ClearReceived();
        Watchdog watchdog(c.name);
        std::atomic<int> refused{0};
        const auto rounds = [&](int bank) {
            for (int round = 0; round < kBatchRounds; ++round) {
                c.start(command);
                c.build(command, bank);
                if (c.stop(command) < 0)
                    ++refused;
            }
        };
        {
            Side client([&] { rounds(1); });
            rounds(0);
        }
        EXPECT_EQ(refused, 0) << "batches refused";
        // A batch sent while the other thread's echo is applied waits in the link's queue, which the link's own
        // passes send one at a time.
        const QDeadlineTimer deadline(kDeliveryLimitMs);
        while (command.GetQueueSize() > 0 && !deadline.hasExpired())
            command.ProcessUI();
        std::vector<std::string> docs;
        ASSERT_TRUE(fake->WaitForReceived(FakeFrame::Link::Command, 2 * kBatchRounds,
                                          static_cast<int>(deadline.remainingTime())))
            << fake->ReceivedCount(FakeFrame::Link::Command) << " documents, " << command.GetQueueSize()
            << " still queued";
        docs = CommandDocs();
        ASSERT_EQ(docs.size(), 2u * kBatchRounds);
        int first = 0;
        int second = 0;
        for (const std::string& doc : docs) {
            if (doc == c.expected(0))
                ++first;
            else if (doc == c.expected(1))
                ++second;
            else
                ADD_FAILURE() << "a document neither thread built whole:\n" << doc;
        }
        EXPECT_EQ(first, kBatchRounds);
        EXPECT_EQ(second, kBatchRounds);
    }
}

} // namespace
