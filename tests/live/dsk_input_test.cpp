/*
 * Checks when a downstream key input reports, and what. Frame sync and freeze setters store their
 * value and send one event for signal 1 (cut) and one for signal 2 (fill) straight away. Setters
 * for sync, lock, format match and delay only mark their signal, and FinishChunk then sends one
 * 107 event for each marked signal, fill first. That event ends in a state worked out from the
 * status record.
 */
#include "live/DSKInput.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class LiveDSKInput : public testing::Test {
protected:
    void SetUp() override {
        input.RegisterObserver(&observer);
        input.FinishChunk(); // the first batch reports both signals; start from a quiet input
        observer.events.clear();
    }

    // Both records are declared before the input because members are built in this order and the
    // input is handed their addresses.
    DSKInputSettings settings{0, DL_DSKInpt};
    DSKInputStatus status{0, DL_DSKInpt};
    DSKInput input{&settings, &status};
    EventLog observer;
};

// Cut sync is put in the status record before the input exists, so the first batch reports cut as
// state 1 and fill as 0 although no setter was called. The second FinishChunk sends nothing.
TEST(LiveDSKInputStart, theFirstBatchReportsBothSignalsFillFirst) {
    DSKInputSettings settings(0, DL_DSKInpt);
    DSKInputStatus status(0, DL_DSKInpt);
    status.SetCutSyncDetected(1);
    DSKInput input(&settings, &status);
    EventLog observer;
    input.RegisterObserver(&observer);
    input.StartChunk();
    EXPECT_EQ(input.FinishChunk(), 0);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"107: 0 8 2 1 0", "107: 0 8 1 1 1"}));
    observer.events.clear();
    input.FinishChunk();
    EXPECT_TRUE(observer.events.empty());
}

// Here signal 1 comes before signal 2, the reverse of the order FinishChunk uses. Frame sync mode
// and freeze type land in the settings record, while the hardware frame sync mode and the freeze
// mode land in the status record.
TEST_F(LiveDSKInput, modesAndTypesAreStoredAndReportedForBothSignalsAtOnce) {
    const struct {
        std::function<int(DSKInput&)> set;
        std::vector<std::string> events;
        std::function<bool()> stored;
    } cases[] = {
        {[](DSKInput& i) { return i.SetFrameSyncMode(static_cast<FrameSyncMode>(1)); },
         {"103: 0 8 1 1 1", "103: 0 8 2 1 1"},
         [&] { return settings.GetFrameSyncMode() == 1; }},
        {[](DSKInput& i) { return i.SetFreezeType(static_cast<eFreezeType>(2)); },
         {"101: 0 8 1 1 2", "101: 0 8 2 1 2"},
         [&] { return settings.GetFreezeType() == 2; }},
        {[](DSKInput& i) { return i.SetHwFrameSyncMode(static_cast<FrameSyncMode>(2)); },
         {"104: 0 8 1 1 2", "104: 0 8 2 1 2"},
         [&] { return status.GetHwFrameSyncMode() == 2; }},
        {[](DSKInput& i) { return i.SetFreezeMode(MODE_ON); },
         {"100: 0 8 1 1 1", "100: 0 8 2 1 1"},
         [&] { return status.GetFreezeMode() == MODE_ON; }},
    };
    for (const auto& c : cases) {
        observer.events.clear();
        EXPECT_EQ(c.set(input), 0) << c.events[0];
        EXPECT_EQ(observer.events, c.events);
        EXPECT_TRUE(c.stored()) << c.events[0];
    }
    observer.events.clear();
    input.FinishChunk();
    EXPECT_TRUE(observer.events.empty()) << "no signal flag changed";
}

// The state is 0 without sync, 1 with sync but no native format match, and 2 with both. A match
// without sync therefore still gives 0, and non-zero values count as set: cut with match 3 and
// sync 7 gives 2. A lock or delay change sends an event as well, even though it leaves the state
// as it was.
TEST_F(LiveDSKInput, eachSignalReportsItsStateOncePerBatch) {
    const struct {
        const char* name;
        std::function<void(DSKInput&)> setters;
        std::vector<std::string> events;
    } cases[] = {
        {"fill synced",
         [](DSKInput& i) {
             i.SetFillSyncDetected(1);
             i.SetFillNativeFormatMatch(0);
         },
         {"107: 0 8 2 1 1"}},
        {"fill native",
         [](DSKInput& i) {
             i.SetFillSyncDetected(1);
             i.SetFillNativeFormatMatch(1);
         },
         {"107: 0 8 2 1 2"}},
        {"fill lost",
         [](DSKInput& i) {
             i.SetFillSyncDetected(0);
             i.SetFillNativeFormatMatch(1);
         },
         {"107: 0 8 2 1 0"}},
        {"fill lock alone", [](DSKInput& i) { i.SetFillLockedToFrame(1); }, {"107: 0 8 2 1 0"}},
        {"cut native",
         [](DSKInput& i) {
             i.SetCutNativeFormatMatch(3);
             i.SetCutSyncDetected(7);
         },
         {"107: 0 8 1 1 2"}},
        {"cut delay", [](DSKInput& i) { i.SetCutMinDelayCapable(1); }, {"107: 0 8 1 1 0"}},
        {"both",
         [](DSKInput& i) {
             i.SetCutLockedToFrame(1);
             i.SetFillMinDelayCapable(1);
             i.SetFillSyncDetected(1);
         },
         {"107: 0 8 2 1 1", "107: 0 8 1 1 0"}},
    };
    for (const auto& c : cases) {
        // The state is computed from the whole record, so it must start from defaults. Otherwise
        // the sync and match left by "cut native" would turn the 0 expected for "cut delay" into
        // 2.
        status.SetDefaults();
        observer.events.clear();
        // Without this reset the flag raised by an earlier row would satisfy the eChunkME check of
        // a later one.
        InitPostCheckVars();
        input.StartChunk();
        c.setters(input);
        EXPECT_TRUE(observer.events.empty()) << c.name << ": nothing before the batch ends";
        EXPECT_TRUE(GetPostCheck(eChunkME)) << c.name;
        input.FinishChunk();
        EXPECT_EQ(observer.events, c.events) << c.name;
    }
    // Left by the last row, which shows that the delay value is stored although the event does not
    // carry it.
    EXPECT_EQ(status.GetFillMinDelayCapable(), 1);
}

// Freeze and Lock answer 0 but do nothing here: the freeze mode stays off and no signal is marked,
// so closing the batch is silent.
TEST_F(LiveDSKInput, commandsAreLeftToTheFrame) {
    EXPECT_EQ(input.Freeze(MODE_ON), 0);
    EXPECT_EQ(input.Lock(), 0);
    EXPECT_EQ(status.GetFreezeMode(), MODE_OFF);
    input.FinishChunk();
    EXPECT_TRUE(observer.events.empty());
}

} // namespace
