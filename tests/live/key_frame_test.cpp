/*
 * Tests a live key frame built over settings and status records. Its own setters report
 * immediately and answer 0 whatever the record says. Source, border colour and shadow instead hold
 * their changes until the key frame's batch is finished, which passes the close on to them. The
 * tests read the event text for the reports and the settings record for what was kept.
 */
#include "live/KeyFrame.h"
#include "support/EventLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A key frame record that refuses every value of its own.
class RefusingKeyFrame : public KeyFrameSettings {
public:
    // None of these overrides calls the base setter, so the record keeps its defaults.
    int SetOpacity(float) override { return SYS_FAILURE; }
    int SetDVEFlipMode(eDVEFlipMode) override { return SYS_FAILURE; }
    int SetStrobeMode(Mode) override { return SYS_FAILURE; }
    int SetStrobeInterval(unsigned short) override { return SYS_FAILURE; }
    int SetFreezeMode(Mode) override { return SYS_FAILURE; }
};

TEST(LiveKeyFrame, everySetterReportsAtOnceAndAnswersZero) {
    const struct {
        std::function<int(KeyFrame&)> set;
        // The leading "2|1|2" is card 1, channel 0 and key frame 1, each counted from 1. Opacity
        // is listed twice because an unchanged value is reported again.
        const char* event;
    } cases[] = {
        {[](KeyFrame& k) { return k.SetOpacity(37.5f); }, "215: 2|1|2|37.50"},
        {[](KeyFrame& k) { return k.SetOpacity(37.5f); }, "215: 2|1|2|37.50"},
        {[](KeyFrame& k) { return k.SetDVEFlipMode(DVE_FLIP_HV); }, "214: 2|1|2|3"},
        {[](KeyFrame& k) { return k.SetStrobeMode(MODE_ON); }, "212: 2|1|2|1"},
        {[](KeyFrame& k) { return k.SetStrobeInterval(40); }, "213: 2|1|2|40"},
        {[](KeyFrame& k) { return k.SetFreezeMode(MODE_ON); }, "210: 2|1|2|1"},
    };
    for (bool refusing : {false, true}) {
        KeyFrameSettings plain;
        RefusingKeyFrame refusingRecord;
        // The conditional yields a reference to the base class without copying, so the refusing
        // overrides stay in effect.
        KeyFrameSettings& settings = refusing ? refusingRecord : plain;
        KeyFrameStatus status;
        // The second key frame of the first channel of the second card.
        KeyFrame keyFrame(1, settings, status, 0, 1);
        EventLog observer;
        keyFrame.RegisterObserver(&observer);
        for (const auto& c : cases) {
            observer.events.clear();
            EXPECT_EQ(c.set(keyFrame), 0) << c.event;
            EXPECT_EQ(observer.events, std::vector<std::string>{c.event}) << refusing;
        }
        // Neither the answer nor the event reveals a refusal; the record does, by still holding
        // its default of 2.
        EXPECT_EQ(settings.GetStrobeInterval(), refusing ? 2 : 40);
        observer.events.clear();
        EXPECT_EQ(keyFrame.Reset(), 0);
        EXPECT_TRUE(observer.events.empty());
    }
}

TEST(LiveKeyFrame, itsBatchReachesTheSourceBorderAndShadow) {
    KeyFrameSettings settings;
    KeyFrameStatus status;
    KeyFrame keyFrame(0, settings, status, 1, 0);
    EventLog observer;
    keyFrame.GetSrc()->RegisterObserver(&observer);
    keyFrame.GetBorder()->GetColor()->RegisterObserver(&observer);
    keyFrame.GetShadow()->RegisterObserver(&observer);

    keyFrame.StartChunk();
    keyFrame.GetSrcSetIF()->SetXPTInput(static_cast<XPTInput>(12));
    keyFrame.GetBorderSetIF()->GetBorderColorSetIF()->SetY(20000);
    keyFrame.GetShadowSetIF()->GetRectSetIF()->SetVSize(50);
    EXPECT_TRUE(observer.events.empty());
    keyFrame.FinishChunk();
    // Fatal on purpose: the next lines index three events.
    ASSERT_EQ(observer.events.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this compares the prefix
    // and leaves the rest of the source report open.
    EXPECT_EQ(observer.events[0].rfind("59: 8 0 1 ", 0), 0u) << observer.events[0];
    // Only Y was set; the other two colour parts are reported at 32768.
    EXPECT_EQ(observer.events[1], "358: 10 7 20000 32768 32768 1 2 1 -1");
    EXPECT_EQ(observer.events[2], "225: 1 2 1 7 10 100 50");
    EXPECT_EQ(settings.GetSrcSettings().GetXPTInput(), 12);

    EXPECT_EQ(keyFrame.GetPIPSetIF(), keyFrame.GetPIP());
    EXPECT_EQ(keyFrame.GetVideoColorCmdIF(), keyFrame.GetVideoColor());
    EXPECT_EQ(keyFrame.GetShadowSetStatusIF(), keyFrame.GetShadow());
}

} // namespace
