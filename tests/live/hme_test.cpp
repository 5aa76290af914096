/*
 * Exercises a live half bank together with its children, over one settings and one status record.
 * A single log observes all the reporting objects, so the order of events across children can be
 * compared as one list. Some setters report while a message or a record copy is being applied;
 * others wait until FinishChunk closes the batch. Values reach the bank either from XML through
 * the handler or from another record through CallIF.
 */
#include "live/HME.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The half bank with one observer on every live object that reports.
class LiveHME : public testing::Test {
protected:
    // Observers are attached before the priming batch, and the records, log and post-checks are
    // cleared after it, so nothing from that batch leaks into a test.
    void SetUp() override {
        bank.RegisterObserver(&log);
        bank.GetFTB()->RegisterObserver(&log);
        bank.GetDSK()->RegisterObserver(&log);
        bank.GetDSK()->GetKey()->RegisterObserver(&log);
        bank.GetDSK()->GetDSKInput()->RegisterObserver(&log);
        bank.GetBG()->RegisterObserver(&log);
        bank.GetME()->RegisterObserver(&log);
        bank.FinishChunk(); // the external input's first batch reports both of its signals
        settings.UnSetAll();
        status.UnSetAll();
        log.events.clear();
        InitPostCheckVars();
    }

    // Applies one message as the frame does: one batch.
    int Apply(const std::string& message) {
        auto in = ParseStore(message);
        bank.StartChunk();
        // The result is that of the message alone; deferred reports are in the log only after
        // FinishChunk has run.
        const int result = handler.ProcessXMLSettings(*in, &bank, &bank);
        bank.FinishChunk();
        return result;
    }

    HMESettings settings;
    HMEStatus status;
    HME bank{&settings, &status};
    HMEHandler handler;
    EventLog log;
};

TEST_F(LiveHME, handsOutItsChildren) {
    // The interface getters must lead to the very objects the log observes, otherwise values set
    // through them would go unseen.
    EXPECT_EQ(bank.GetFTBSetIF(), bank.GetFTB());
    EXPECT_EQ(bank.GetFTBCmdIF(), bank.GetFTB());
    EXPECT_EQ(bank.GetFTBSetStatusIF(), bank.GetFTB());
    EXPECT_EQ(bank.GetDSKSetIF(), bank.GetDSK());
    EXPECT_EQ(bank.GetBGCmdIF(), bank.GetBG());
    EXPECT_EQ(bank.GetMESetStatusIF(), bank.GetME());
}

TEST_F(LiveHME, aMessageReportsAtOnceWhatIsImmediateAndTheRestOncePerChildInBatchOrder) {
    // The bank's own TransPos of 9 appears in no event and causes no error; the 2048 in event 300
    // comes from the ME element.
    const std::string message = "<HME Num=\"0\"><TransPos>9</TransPos>"
                                "<BG Num=\"0\"><Arm>0</Arm></BG>"
                                "<DSK Num=\"0\"><ExtCutFill>1</ExtCutFill>"
                                "<Key Num=\"0\"><FillType>2</FillType><Gain>2</Gain></Key>"
                                "<DSKInpt Num=\"0\"><CutSyncDet>1</CutSyncDet></DSKInpt></DSK>"
                                "<FTB Num=\"0\"><TransTime>45</TransTime><AutoTransIP>1</AutoTransIP></FTB>"
                                "<ME Num=\"0\"><TransPos>2048</TransPos><AutoTransIP>1</AutoTransIP></ME>"
                                "</HME>";
    EXPECT_EQ(Apply(message), SYS_OK);
    // The key shows both kinds of report: its gain of 2 comes at once as 322, while its fill type
    // 2 waits for 348 at the close.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{// while the message is applied: transition, fade to black, downstream key
                                        "300: 0 0 2048", "154: 1", "151: 45", "423: 1", "322: 0 0 0  2.00",
                                        // when the batch closes: background, downstream key, transition
                                        "313: 0 0 0", "348: 0 0 0 2", "107: 0 8 1 1 1", "302: 0 0 1"}));
    EXPECT_EQ(settings.GetFTBGetIF()->GetTransTime(), 45);
    EXPECT_EQ(status.GetFTBStatus()->GetAutoTransInProgress(), 0) << "the live fade to black keeps no state";

    // An empty batch proves that the close cleared the marks of the batch before it.
    log.events.clear();
    bank.StartChunk();
    bank.FinishChunk();
    EXPECT_TRUE(log.events.empty()) << "each change is reported once";
}

TEST_F(LiveHME, fadeToBlackTakesNoPartInTheBatch) {
    bank.StartChunk();
    bank.GetFTBSetIF()->SetMode(1);
    EXPECT_EQ(log.events, std::vector<std::string>{"155: 1"});
    EXPECT_EQ(settings.GetFTBGetIF()->GetMode(), 0) << "the fade state is passed on, not kept";
    bank.FinishChunk();
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_FALSE(GetPostCheck(eChunkME));
}

// The downstream key's saved input exists only as records, so a recall reaches every other child and fails there.
TEST_F(LiveHME, aRecordCopyReachesEveryChildAndFailsOnTheSavedInput) {
    HMESettings source;
    // Flags are cleared first so that only the four values set below count as set in the source.
    source.UnSetAll();
    source.GetFTBSetIF()->SetTransCurve(TRANS_CURVE_S);
    source.GetBGSetIF()->SetPVWLastBtn(6);
    source.GetMESetIF()->SetCLNOut(static_cast<eCLNOut>(4));
    source.GetDSKSetIF()->SetExtCutFillMode(MODE_ON);
    bank.StartChunk();
    // The error does not mean that nothing happened: all four values have reached the live
    // children, and the log lists them in the order of the copy and the close, not in the order
    // they were set above.
    EXPECT_EQ(source.CallIF(&bank), SYS_NULL_ARGUMENT);
    bank.FinishChunk();
    EXPECT_EQ(log.events, (std::vector<std::string>{"316: 0 0 4", "152: 1", "423: 1", "314: 0 0 6"}));
}

} // namespace
