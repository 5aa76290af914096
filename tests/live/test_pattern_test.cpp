/*
 * Checks how a live test pattern and its colour report through one event. Setting a pattern marks
 * a change, and the end of the batch sends the event chosen by the kind of output, with the
 * pattern and colour as they stand at that moment. Colour changes alone don't mark the pattern,
 * and the colour sends no event of its own here.
 */
#include "live/TestPattern.h"
#include "support/EventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LiveTestPattern : public testing::Test {
protected:
    // Replaces the live object but keeps the records, so stored values carry over from one build
    // to the next within a test. The flags are reset last, so anything raised later comes from the
    // test itself.
    TestPattern& Build(ePanelType panel, unsigned char a, unsigned char b, int parent) {
        live =
            std::make_unique<TestPattern>(&settings, &status, panel, a, b, static_cast<eTestPatternSelParent>(parent));
        live->RegisterObserver(&observer);
        InitPostCheckVars();
        return *live;
    }
    TestPatternSettings settings;
    TestPatternStatus status;
    EventLog observer;
    std::unique_ptr<TestPattern> live;
};

// The text lists the panel number, the first number, the output kind, the pattern and then the
// second number, so 2 and 3 end up apart. Two ends in a row give one event.
TEST_F(LiveTestPattern, theOutputsKindChoosesTheEvent) {
    const struct {
        int parent;
        const char* event;
    } cases[] = {
        {0, "133: 1 2 0 6 3"},   {1, "133: 1 2 1 6 3"},   {16, "133: 1 2 16 6 3"},
        {20, "135: 1 2 20 6 3"}, {21, "137: 1 2 21 6 3"}, {22, "139: 1 2 22 6 3"},
    };
    for (const auto& c : cases) {
        observer.events.clear();
        TestPattern& tp = Build(MIXER_PANEL, 2, 3, c.parent);
        EXPECT_EQ(tp.SetTestPattern(eTestPattern{6}), SYS_OK);
        EXPECT_TRUE(GetPostCheck(eChunkGeneral));
        tp.EndChunk();
        tp.EndChunk();
        EXPECT_EQ(observer.events, std::vector<std::string>{c.event}) << c.parent;
    }
}

// Pattern 8 is reported as 13 with exactly the black values and as 12 with exactly the white ones.
// One step off, such as 60159 for 60158, leaves it at 8, and pattern 5 isn't replaced even with
// black.
TEST_F(LiveTestPattern, greyWithABlackOrWhiteColourReportsThatPattern) {
    const struct {
        int pattern;
        unsigned short y, cb, cr;
        int reported;
    } cases[] = {
        {8, 4096, 32770, 32770, 13}, {8, 60158, 32768, 32768, 12}, {8, 4096, 32768, 32768, 8},
        {8, 60159, 32768, 32768, 8}, {5, 4096, 32770, 32770, 5},
    };
    TestPattern& tp = Build(AUX_PANEL, 0, 1, 11);
    for (const auto& c : cases) {
        ColorSetIF* color = tp.GetColorSetIF();
        color->SetY(c.y);
        color->SetCb(c.cb);
        color->SetCr(c.cr);
        tp.SetTestPattern(static_cast<eTestPattern>(c.pattern));
        observer.events.clear();
        tp.EndChunk();
        EXPECT_EQ(observer.events, std::vector<std::string>{"133: 2 0 11 " + std::to_string(c.reported) + " 1"})
            << c.pattern << " " << c.y << " " << c.cb;
    }
}

TEST_F(LiveTestPattern, aBatchThatChangesOnlyTheColourIsSilent) {
    TestPattern& tp = Build(MIXER_PANEL, 0, 0, 0);
    tp.StartChunk();
    EXPECT_EQ(tp.GetColorSetIF()->SetY(60158), SYS_OK);
    tp.EndChunk();
    EXPECT_EQ(settings.GetColorSettings()->GetY(), 60158);
    EXPECT_TRUE(observer.events.empty());
    EXPECT_FALSE(GetPostCheck(eChunkGeneral));
    // Finishing the colour directly is silent as well.
    tp.GetColor()->CtrlFinishChunk();
    EXPECT_TRUE(observer.events.empty());
}

// The colour comes after the pattern in the message, yet the event already says 13, so it is sent
// only once both have been read.
TEST_F(LiveTestPattern, aMessageIsOneBatchWithOneEvent) {
    TestPattern& tp = Build(UOC_PANEL, 1, 0, 22);
    EventLog colourObserver;
    tp.GetColor()->RegisterObserver(&colourObserver);
    TestPatternHandler handler;
    tag_eSysErrors parsed = SYS_FAILURE;
    FrameXMLData store("<TestPattern Num=\"0\"><TestPattern>8</TestPattern><Color Num=\"0\"><Y>4096</Y>"
                       "<Cr>32770</Cr><Cb>32770</Cb></Color></TestPattern>",
                       &parsed);
    ASSERT_EQ(parsed, SYS_OK);
    EXPECT_EQ(handler.ProcessXMLSettings(store, &tp, &tp), SYS_OK);
    EXPECT_EQ(observer.events, std::vector<std::string>{"139: 11 1 22 13 0"});
    EXPECT_TRUE(colourObserver.events.empty());
}

// Kinds without an owner kind of their own, such as 3, 10 and 23, share the value 2.
TEST(LiveTestPatternColour, ownerKindFollowsTheOutputsKind) {
    const struct {
        int parent;
        int colourParent;
    } cases[] = {
        {0, 1}, {1, 2}, {2, 3}, {3, 2}, {10, 2}, {11, 4}, {16, 9}, {17, 2}, {20, 12}, {21, 13}, {22, 14}, {23, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestPattern::ColorParentOf(static_cast<eTestPatternSelParent>(c.parent)), c.colourParent) << c.parent;
}

// The setters answer with an error instead of using the null records, the colour object exists all
// the same, and the end of an unmarked batch succeeds.
TEST(LiveTestPatternColour, withoutRecordsThereIsNothingToStore) {
    TestPattern tp(nullptr, nullptr, MIXER_PANEL, 0, 0, eTestPatternSelParent{0});
    EXPECT_EQ(tp.SetTestPattern(eTestPattern{3}), SYS_NULL_ARGUMENT);
    EXPECT_EQ(tp.GetColorSetIF()->SetY(1), SYS_NULL_ARGUMENT);
    EXPECT_EQ(tp.EndChunk(), SYS_OK);
}

} // namespace
