/*
 * Checks one DVE channel and its effect: which setters report at once and which wait for the end
 * of the batch. Held setters store their value and raise eChunkDVE, and FinishChunk on the channel
 * then reports the last values of both the effect and the channel. The fixture's channel is number
 * 1 of card 0, so its events start with 1 and 2.
 */
#include "live/DVEChannel.h"
#include "support/EventLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Channel records whose picture-processing setters and crosspoint output refuse everything.
class RefusingChannel : public DVEChannelSettings {
public:
    // Neither override stores anything. They return different errors, so the test can see which of
    // them the live channel passes on.
    int SetSharpness(short) override { return SYS_FAILURE; }
    int SetXPTOutput(XPTOutput) override { return SYS_RANGE; }
};

// Channel 1 of DVE card 0, observed on itself and on its effect.
class LiveDVEChannel : public testing::Test {
protected:
    void SetUp() override {
        channel.RegisterObserver(&observer);
        channel.GetDVEEffect()->RegisterObserver(&observer);
        InitPostCheckVars();
    }

    DVEChannelSettings settings;
    DVEChannelStatus status;
    DVEChannel channel{0, nullptr, settings, status, 1};
    // Taken from the channel, so it has to be declared after it.
    DVEEffect& effect = *channel.GetDVEEffect();
    EventLog observer;
};

// These setters answer 0 and send their event without looking at what the record replied. With the
// refusing record, sharpness 4 is still reported and still answers 0, while a crosspoint returns
// the record's SYS_RANGE and is never marked as changed.
TEST_F(LiveDVEChannel, immediateSettersReportAtOnceWhateverTheyStore) {
    const struct {
        std::function<int(DVEChannel&)> set;
        const char* event;
    } cases[] = {
        {[](DVEChannel& c) { return c.SetName("Left"); }, "201: 1|2|Left"},
        {[](DVEChannel& c) { return c.SetSharpness(-3); }, "217: 1|2|-3"},
        {[](DVEChannel& c) { return c.SetFlickerFilter(20); }, "218: 1|2|20"},
        {[](DVEChannel& c) { return c.SetMotionThreshold(7); }, "208: 1|2|7"},
        {[](DVEChannel& c) { return c.SetDeinterlacerType(static_cast<eDeinterlacerType>(1)); }, "209: 1|2|1"},
    };
    for (const auto& c : cases) {
        observer.events.clear();
        EXPECT_EQ(c.set(channel), 0) << c.event;
        EXPECT_EQ(observer.events, std::vector<std::string>{c.event});
    }
    EXPECT_EQ(settings.GetName(), "Left");
    EXPECT_EQ(settings.GetMotionThreshold(), 7);
    EXPECT_FALSE(GetPostCheck(eChunkDVE)) << "nothing is held back";

    RefusingChannel refusing;
    // Card 1, channel 0, so its events start with 2|1 and cannot be mistaken for those of the
    // fixture's channel, which shares the observer.
    DVEChannel other(1, nullptr, refusing, status, 0);
    other.RegisterObserver(&observer);
    observer.events.clear();
    EXPECT_EQ(other.SetSharpness(4), 0);
    EXPECT_EQ(other.SetXPTOutput(static_cast<XPTOutput>(3)), SYS_RANGE);
    other.FinishChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"217: 2|1|4"}) << "a refused crosspoint is not reported";
}

// Values 3 and 9 in one batch give a single event with 9. Reporting clears the change, so a second
// FinishChunk adds nothing.
TEST_F(LiveDVEChannel, theCrosspointOutputIsReportedOnceWithItsLastValue) {
    channel.StartChunk();
    EXPECT_EQ(channel.SetXPTOutput(static_cast<XPTOutput>(3)), SYS_OK);
    EXPECT_EQ(channel.SetXPTOutput(static_cast<XPTOutput>(9)), SYS_OK);
    EXPECT_TRUE(observer.events.empty());
    EXPECT_TRUE(GetPostCheck(eChunkDVE));
    channel.FinishChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"202: 1|2|9"});
    channel.FinishChunk();
    EXPECT_EQ(observer.events.size(), 1u);
}

TEST_F(LiveDVEChannel, theEffectReportsCurveTimeAndFreezeAtOnceAndTheRestAtTheEnd) {
    EXPECT_EQ(effect.SetTransCurve(TRANS_CURVE_S), SYS_OK);
    EXPECT_EQ(effect.SetTransTime(45), SYS_OK);
    EXPECT_EQ(effect.SetTransFreezeMode(MODE_ON), SYS_OK);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"204: 1 2 1", "205: 1 2 45", "211: 1 2 1"}));
    // The flag stands for changes still held, and none of the three setters above holds one.
    EXPECT_FALSE(GetPostCheck(eChunkDVE));

    observer.events.clear();
    channel.StartChunk();
    // The effect is set directly but closed through its channel. Position 100 is overwritten by
    // 2000 before the report, and the ignore flag travels in the same event, giving 216 with 2000
    // and 1.
    effect.SetTransPos(100);
    effect.SetTransPos(2000);
    effect.SetArmMode(MODE_ON);
    effect.SetActiveKeyFrame(1);
    effect.SetNumKeyFrames(2);
    effect.SetIgnoreMETrans(1);
    // Goes to the status record only: it is stored, as checked below, and has no event in the
    // closing list.
    EXPECT_EQ(effect.SetAutoTransInProgress(1), 0);
    EXPECT_TRUE(observer.events.empty());
    EXPECT_TRUE(GetPostCheck(eChunkDVE));
    channel.FinishChunk();
    EXPECT_EQ(observer.events, (std::vector<std::string>{"216: 1 2 2000 1", "206: 1 2 2", "203: 1 2 2", "207: 1 2 1"}));
    EXPECT_EQ(status.GetDVEEffectStatus()->GetAutoTransInProgress(), 1);

    observer.events.clear();
    // A change of this flag alone is enough to send the 216 event again, with the position 2000
    // still held in the record.
    effect.SetIgnoreMETrans(0);
    channel.FinishChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"216: 1 2 2000 0"}) << "the frame's flag alone reports too";
}

// The move commands answer 0 and leave the position at 0. Key frame indexes are 0 and 1, and index
// 2 gives null from all three getters, so callers must check the result.
TEST_F(LiveDVEChannel, theEffectRunsNoMovesAndHandsOutOnlyItsTwoKeyFrames) {
    EXPECT_EQ(effect.AutoTrans(), 0);
    EXPECT_EQ(effect.Trans(100), 0);
    EXPECT_EQ(effect.Cut(), 0);
    EXPECT_EQ(settings.GetDVEEffectSettings()->GetTransPos(), 0);
    EXPECT_NE(effect.GetKeyFrameSetIF(1), nullptr);
    EXPECT_EQ(effect.GetKeyFrameSetIF(2), nullptr);
    EXPECT_EQ(effect.GetKeyFrameCmdIF(2), nullptr);
    EXPECT_EQ(effect.GetKeyFrameSetStatusIF(2), nullptr);
    EXPECT_EQ(channel.GetDVEEffectSetIF(), &effect);
    EXPECT_TRUE(observer.events.empty());
}

} // namespace
