/*
 * Checks a live full M/E bank with its keyers, background and transition, fed by XML messages and
 * by a record copy. The handler or the copy calls the children's setters, which store in the
 * shared records and either report at once or hold the change. FinishChunk on the bank then closes
 * the children in a fixed order: keyers, background, transition. One log observes them all, so the
 * expected lists also prove that order.
 */
#include "live/FME.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Full bank 1 (the operator's M/E 2) with one observer on every live child.
class LiveFME : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kFMEKeys; ++i)
            bank.GetKey(i)->RegisterObserver(&log);
        bank.GetBG()->RegisterObserver(&log);
        bank.GetME()->RegisterObserver(&log);
        bank.RegisterObserver(&log);
        // Clears the set marks of both records, so that AnythingSet later answers only for what a
        // test has applied.
        settings.UnSetAll();
        status.UnSetAll();
        InitPostCheckVars();
    }

    // Applies one message as the frame does: one batch.
    int Apply(const std::string& message) {
        auto in = ParseStore(message);
        bank.StartChunk();
        const int result = handler.ProcessXMLSettings(*in, &bank, &bank);
        bank.FinishChunk();
        return result;
    }

    // Returns a record already numbered for its bank, which lets the member below be initialised
    // in one expression.
    static FMESettings Numbered(unsigned char bank) {
        FMESettings s;
        s.Init(bank);
        return s;
    }
    static FMEStatus NumberedStatus(unsigned char bank) {
        FMEStatus s;
        s.Init(bank);
        return s;
    }

    // The records come before the bank because it keeps working on them through the addresses
    // passed here.
    FMESettings settings = Numbered(1);
    FMEStatus status = NumberedStatus(1);
    FME bank{1, &settings, &status};
    FMEHandler handler{1};
    EventLog log;
};

// Valid key indexes are 0 and 1; 2 and -1 both give null. KeySwap answers 0 and sends nothing.
TEST_F(LiveFME, handsOutItsChildrenAndNothingElse) {
    EXPECT_EQ(bank.GetKeySetIF(1), bank.GetKey(1));
    EXPECT_EQ(bank.GetKeyCmdIF(0), bank.GetKey(0));
    EXPECT_EQ(bank.GetKeySetStatusIF(1), bank.GetKey(1));
    EXPECT_EQ(bank.GetKeySetIF(2), nullptr);
    EXPECT_EQ(bank.GetKeySetStatusIF(-1), nullptr);
    EXPECT_EQ(bank.GetBGSetIF(), bank.GetBG());
    EXPECT_EQ(bank.GetMECmdIF(), bank.GetME());
    EXPECT_EQ(bank.KeySwap(), 0);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(LiveFME, aMessageReportsAtOnceWhatIsImmediateAndTheRestOncePerChildInChildOrder) {
    // The transition comes first in this text and key 1 before key 0, yet the events follow the
    // bank's own order. Key 0 reports clip 12.5 and gain 3 first, then key 1 its clip 20, then the
    // transition its time 45. Gain is padded to five characters, hence the two spaces before 3.00.
    const std::string message = "<FME Num=\"1\">"
                                "<ME Num=\"0\"><TransTime>45</TransTime><TransIP>1</TransIP></ME>"
                                "<BG Num=\"0\"><Arm>0</Arm></BG>"
                                "<Key Num=\"1\"><Type>1</Type><Clip>20</Clip></Key>"
                                "<Key Num=\"0\"><FillType>2</FillType><Clip>12.5</Clip><Gain>3</Gain></Key>"
                                "</FME>";
    EXPECT_EQ(Apply(message), SYS_OK);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{// while the message is applied, in child order
                                        "321: 1 1 0 12.50", "322: 1 1 0  3.00", "321: 1 1 1 20.00", "307: 1 1 45",
                                        // when the batch closes: keyers, background, transition
                                        "348: 1 1 0 2", "324: 1 1 1 1", "313: 1 1 0", "304: 1 1 1"}));
    EXPECT_TRUE(GetPostCheck(eChunkME));
    // Fill type 2 in the message is KEY_FILL_SPLIT in the record.
    EXPECT_EQ(settings.GetKeySettings(0)->GetFillType(), KEY_FILL_SPLIT);
    EXPECT_EQ(status.GetMEStatus()->GetTransInProgress(), 1);

    log.events.clear();
    bank.StartChunk();
    bank.FinishChunk();
    EXPECT_TRUE(log.events.empty()) << "each change is reported once";
}

// A section for another bank is not an error: the result is SYS_OK, and neither an event nor a set
// mark shows that it was read.
TEST_F(LiveFME, anotherBanksSectionReachesNoChild) {
    EXPECT_EQ(Apply("<FME Num=\"0\"><Key Num=\"0\"><Clip>1</Clip><Type>1</Type></Key></FME>"), SYS_OK);
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(settings.AnythingSet());
}

TEST_F(LiveFME, aRecordCopyReachesEveryChild) {
    FMESettings source = Numbered(1);
    // Only values set after this call are copied, so the three setters below account for all the
    // expected events.
    source.UnSetAll();
    source.GetKeySetIF(1)->SetPGMMode(1);
    source.GetBGSetIF()->SetPGMLastBtn(4);
    source.GetMESetIF()->SetWipeType(static_cast<WipeType>(5));
    bank.StartChunk();
    EXPECT_EQ(source.CallIF(&bank), SYS_OK);
    // The wipe type is immediate and appears during the copy. The keyer's and background's values
    // wait for FinishChunk, so they follow it in the final list although they were set first in
    // the source.
    EXPECT_EQ(log.events, std::vector<std::string>{"350: 1 1 5"});
    bank.FinishChunk();
    EXPECT_EQ(log.events, (std::vector<std::string>{"350: 1 1 5", "141: 1 1 1 0 1", "315: 1 1 4"}));
}

} // namespace
