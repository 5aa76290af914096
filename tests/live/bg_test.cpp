/*
 * Drives a BG object through its setters and through an XML message, and compares the text events
 * its observer receives. Changes made after StartChunk are held back; FinishChunk turns them into
 * events, and a second FinishChunk adds none. The fixture's observer also follows the preset and
 * program sources, so their events land in the same list as those of the background itself.
 */
#include "live/BG.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The background of M/E 2 (bank 1); one observer follows it and its two sources.
class LiveBG : public testing::Test {
protected:
    void SetUp() override {
        bg.RegisterObserver(&observer);
        bg.GetPSTSrc()->RegisterObserver(&observer);
        bg.GetPGMSrc()->RegisterObserver(&observer);
    }
    BGSettings settings;
    BGStatus status;
    BG bg{MIXER_PANEL, 1, &settings, &status};
    EventLog observer;
};

TEST_F(LiveBG, aBatchIsSummarisedInItsOrder) {
    InitPostCheckVars();
    bg.StartChunk();
    EXPECT_EQ(bg.SetPGMLastBtn(4), SYS_OK);
    EXPECT_EQ(bg.SetPVWLastBtn(3), SYS_OK);
    bg.GetPGMSrcSetIF()->SetXPTInput(static_cast<XPTInput>(6));
    bg.GetPSTSrcSetIF()->SetXPTInput(static_cast<XPTInput>(5));
    EXPECT_EQ(bg.SetArmMode(MODE_OFF), SYS_OK);
    EXPECT_TRUE(GetPostCheck(eChunkME));
    EXPECT_TRUE(observer.events.empty()) << "nothing before the batch ends";

    bg.FinishChunk();
    // The order is not that of the calls: the arm mode was set last but comes first as 313, then
    // preset crosspoint 5, program crosspoint 6, preview button 3 and program button 4.
    EXPECT_EQ(observer.events, (std::vector<std::string>{
                                   "313: 1 1 0", "59: 1 1 0 300 1 5 4096 32769 32769 1 -1 0 0 0 0",
                                   "59: 1 1 0 301 1 6 4096 32769 32769 1 -1 0 0 0 0", "314: 1 1 3", "315: 1 1 4"}));
    EXPECT_EQ(settings.GetArmMode(), MODE_OFF);

    observer.events.clear();
    bg.FinishChunk();
    EXPECT_TRUE(observer.events.empty()) << "each change is reported once";
}

TEST_F(LiveBG, aMessageReachesTheObserversThroughTheHandler) {
    BGHandler handler(1);
    auto in = ParseStore("<BG Num=\"0\"><PGMBtn>12</PGMBtn><PGMSrc Num=\"0\"><Bkt>38</Bkt></PGMSrc></BG>");
    bg.StartChunk();
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &bg, &bg), SYS_OK);
    bg.FinishChunk();
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"59: 1 1 0 301 1 19 4096 32769 32769 1 -1 0 38 0 0", "315: 1 1 12"}));
}

TEST(LiveBGWithoutRecords, refusesToStore) {
    // Without a settings and a status record the setter answers SYS_MISSING_IF, and closing the
    // batch has nothing to report.
    BG bg(HALF_MIXER_PANEL, 0, nullptr, nullptr);
    EventLog observer;
    bg.RegisterObserver(&observer);
    EXPECT_EQ(bg.SetArmMode(MODE_ON), SYS_MISSING_IF);
    bg.FinishChunk();
    EXPECT_TRUE(observer.events.empty());
}

} // namespace
