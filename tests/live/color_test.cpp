/*
 * Checks how a live colour turns setter calls into three effects: the value stored in its settings
 * record, a raised post-check flag, and one event sent when the owner closes the batch. A setter
 * stores at once and marks the colour as changed, and the Ctrl finish call then reports the values
 * held at that moment. The post-check flags are shared by the whole program, so a test that reads
 * them resets them with InitPostCheckVars just before the first setter.
 */
#include "live/Color.h"
#include "support/EventLog.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// RaisedChunk sees only the kinds listed here, so a flag of a kind left out of this array would go
// unnoticed by the tests.
constexpr tag_eChunkSignalType kAllChunks[] = {eChunkDVE,     eChunkME,       eChunkMVR,         eChunkNAC,
                                               eChunkBuckets, eChunkFrameTop, eChunkFrameStills, eChunkGeneral};

// The one post-check flag that is raised, or -1 when none is.
int RaisedChunk() {
    int raised = -1;
    for (auto kind : kAllChunks) {
        if (GetPostCheck(kind)) {
            // An expectation rather than an assertion, so the scan goes on after a second flag is
            // found and the last one raised is returned.
            EXPECT_EQ(raised, -1) << "more than one flag raised";
            raised = kind;
        }
    }
    return raised;
}

// Each row pairs a caller number with the flag and event it leads to. Caller 10 without notify
// stores the value but raises and sends nothing. Callers 2, 6 and 14 raise eChunkGeneral and get
// the 'Strange Caller' message in place of an event, while caller 0 is silent altogether.
TEST(LiveColor, theCallerDecidesTheFlagAndTheEvent) {
    const struct {
        int caller;
        bool notify;
        int chunk;
        bool event;
        bool strange;
    } cases[] = {
        {0, true, -1, false, false},
        {1, true, eChunkME, true, false},
        {3, true, eChunkME, true, false},
        {5, true, eChunkME, true, false},
        {7, true, eChunkDVE, true, false},
        {8, true, eChunkMVR, true, false},
        {9, true, eChunkMVR, true, false},
        {10, false, -1, false, false},
        {10, true, eChunkMVR, true, false},
        {11, true, eChunkMVR, true, false},
        {12, true, eChunkMVR, true, false},
        {13, true, eChunkMVR, true, false},
        {2, true, eChunkGeneral, false, true},
        {6, true, eChunkGeneral, false, true},
        {14, true, eChunkGeneral, false, true},
    };
    for (const auto& c : cases) {
        // New records and a new colour for each row keep one row's change mark from reaching the
        // next.
        ColorSettings settings(0, DL_UMDClr, eColorType{4});
        ColorStatus status(0, DL_UMDClr);
        Color color(COLOR_PARENT_MVR, &settings, &status, static_cast<eColorClassCaller>(c.caller), 2, 0, 0, c.notify);
        EventLog observer;
        color.RegisterObserver(&observer);
        InitPostCheckVars();
        MessageCapture capture;

        EXPECT_EQ(color.SetY(5000), SYS_OK);
        EXPECT_EQ(settings.GetY(), 5000) << "stored whatever the caller";
        EXPECT_EQ(RaisedChunk(), c.chunk) << c.caller;
        color.CtrlFinishChunk();
        // The second finish has nothing left to report, so the list below still expects one event
        // at most.
        color.CtrlFinishChunk();

        // After the parent and the caller come Y, Cb and Cr, then the three constructor numbers 2
        // 0 0 and the type 4. Only Y was set, so the other two show their default 32768.
        const std::vector<std::string> expected =
            c.event ? std::vector<std::string>{"358: 13 " + std::to_string(c.caller) + " 5000 32768 32768 2 0 0 4"}
                    : std::vector<std::string>{};
        EXPECT_EQ(observer.events, expected) << c.caller;
        EXPECT_EQ(capture.Contains("Color::FinishChunk() 'Strange Caller'"), c.strange) << c.caller;
    }
}

// Y is set to 100 and then 110, and the event shows only 110. Cb and Cr keep their own places, 200
// before 300, and the type set inside the batch, 6, replaces the one given at construction.
TEST(LiveColor, eventCarriesTheBatchsLastValuesOnce) {
    ColorSettings settings(0, DL_Color, COLOR_TYPE_CUSTOM);
    ColorStatus status;
    Color color(COLOR_PARENT_DVE_BORDER, &settings, &status, COLOR_CALLER_DVE, 1, 2, 3, true);
    EventLog observer;
    color.RegisterObserver(&observer);

    color.CtrlStartChunk();
    color.SetY(100);
    color.SetCb(200);
    color.SetCr(300);
    color.SetType(eColorType{6});
    color.SetY(110);
    color.CtrlFinishChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"358: 10 7 110 200 300 1 2 3 6"});
    EXPECT_EQ(color.GetY(), 110);
    EXPECT_EQ(color.GetCr(), 300);
    EXPECT_EQ(color.GetCb(), 200);
}

TEST(LiveColor, theInterfaceBracketDoesNotCloseTheBatch) {
    ColorSettings settings;
    ColorStatus status;
    Color color(COLOR_PARENT_ME, &settings, &status, COLOR_CALLER_ME1, 0, 0, 0, true);
    EventLog observer;
    color.RegisterObserver(&observer);
    ColorSetIF& set = color;
    set.StartChunk();
    set.SetCr(1);
    set.EndChunk();
    EXPECT_TRUE(observer.events.empty()) << "only the owner's CtrlFinishChunk reports";
    EXPECT_TRUE(color.IsChanged());
    EXPECT_TRUE(settings.AnythingSet()) << "the colour does not clear its record's flags";
}

// The setters run in the order Y, Cr, Cb, but the event prints Y, Cb, Cr, so 33000 comes before
// 32000. The second CtrlEndChunk must add nothing.
TEST(LiveColorBucket, threeSetsInOneBatchGiveOneEvent) {
    ColorSettings settings(4, DL_Color, COLOR_TYPE_CUSTOM);
    ColorStatus status(4, DL_Color);
    ColorBucket bucket(settings, status, 4);
    EventLog observer;
    bucket.RegisterObserver(&observer);
    InitPostCheckVars();

    bucket.CtrlStartChunk();
    EXPECT_EQ(bucket.SetY(15028), SYS_OK);
    EXPECT_EQ(bucket.SetCr(32000), SYS_OK);
    EXPECT_EQ(bucket.SetCb(33000), SYS_OK);
    EXPECT_EQ(RaisedChunk(), eChunkBuckets);
    bucket.CtrlEndChunk();
    bucket.CtrlEndChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"359: 4 15028 33000 32000 -1"});

    // No CtrlStartChunk comes first: a change made outside an opened batch is still reported by
    // the next CtrlEndChunk. The last field goes from -1 to 9, and the three colour values are
    // repeated from the record.
    bucket.SetType(eColorType{9});
    bucket.CtrlEndChunk();
    EXPECT_EQ(observer.events.back(), "359: 4 15028 33000 32000 9");
}

} // namespace
