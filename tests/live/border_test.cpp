/*
 * Checks when Border and Shadow tell their observers about a change. Plain values such as width,
 * type, mode and opacity are reported inside the setter, even in an open batch, while the colour
 * and the shadow's rectangle wait for FinishChunk. A colour or rectangle that did not change in
 * the batch stays silent.
 */
#include "live/Border.h"
#include "live/Shadow.h"
#include "support/EventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Overrides one setter to answer SYS_RANGE, so a test can show that Border hands the record's
// error back and sends no event.
class RefusingBorder : public BorderSettings {
public:
    int SetBorderType(eBorderType) override { return SYS_RANGE; }
};

TEST(LiveBorder, reportsEachValueAtOnceEvenWhenUnchanged) {
    BorderSettings settings;
    BorderStatus status;
    Border border(settings, status, 0, 1, 0);
    EventLog observer;
    border.RegisterObserver(&observer);
    EXPECT_EQ(border.SetBorderWidth(3.0f), SYS_OK);
    // The same width again must still give a second 219 event. The index numbers print one higher
    // than the constructor got them: 0 1 0 becomes 1 2 1.
    EXPECT_EQ(border.SetBorderWidth(3.0f), SYS_OK);
    EXPECT_EQ(border.SetBorderType(BORDER_HALO), SYS_OK);
    EXPECT_EQ(border.SetBorderUnitType(UNIT_PIXELS), SYS_OK);
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"219: 1 2 1 3.000000", "219: 1 2 1 3.000000", "220: 1 2 1 3", "221: 1 2 1 0"}));

    RefusingBorder refusing;
    Border other(refusing, status, 1, 0, 1);
    other.RegisterObserver(&observer);
    observer.events.clear();
    EXPECT_EQ(other.SetBorderType(BORDER_HARD), SYS_RANGE);
    EXPECT_TRUE(observer.events.empty());
}

TEST(LiveBorder, itsColourReportsWhenTheBatchCloses) {
    BorderSettings settings;
    BorderStatus status;
    Border border(settings, status, 1, 1, 1);
    EventLog observer;
    border.GetColor()->RegisterObserver(&observer);
    InitPostCheckVars();
    border.StartChunk();
    EXPECT_EQ(border.GetBorderColorSetIF()->SetCr(1000), SYS_OK);
    EXPECT_TRUE(observer.events.empty());
    EXPECT_TRUE(GetPostCheck(eChunkDVE));
    border.FinishChunk();
    // The first call has already reported the colour, so this one must add nothing to the single
    // 358 event.
    border.FinishChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"358: 10 7 48947 32768 1000 2 2 2 -1"});
}

TEST(LiveShadow, reportsItsValuesAtOnceAndItsRectangleOncePerChangedBatch) {
    ShadowSettings settings;
    ShadowStatus status;
    Shadow shadow(settings, status, 1, 0, 1);
    EventLog observer;
    shadow.RegisterObserver(&observer);
    shadow.GetColor()->RegisterObserver(&observer);
    InitPostCheckVars();

    shadow.StartChunk();
    EXPECT_EQ(shadow.SetShadowEdgeWidth(12), SYS_OK);
    EXPECT_EQ(shadow.SetShadowMode(MODE_ON), SYS_OK);
    EXPECT_EQ(shadow.SetShadowOpacity(62.5f), SYS_OK);
    EXPECT_EQ(shadow.GetRectSetIF()->SetHSize(120), 0);
    EXPECT_EQ(shadow.GetShadowColorSetIF()->SetY(5000), SYS_OK);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"222: 2 1 2 12", "223: 2 1 2 1", "224: 2 1 2 62.500000"}));
    EXPECT_TRUE(GetPostCheck(eChunkGeneral)) << "the shadow's rectangle raises the general flag";
    observer.events.clear();
    shadow.FinishChunk();
    // On closing, the colour comes before the rectangle; width, mode and opacity were already sent
    // and are not repeated.
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"358: 11 7 5000 32768 32768 2 1 2 -1", "225: 2 1 2 7 10 120 100"}));
    EXPECT_FALSE(settings.GetRectSettings()->AnythingSet());

    observer.events.clear();
    // This batch changes the mode but not the rectangle, so it closes without a 225 event.
    shadow.StartChunk();
    shadow.SetShadowMode(MODE_OFF);
    shadow.FinishChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"223: 2 1 2 0"});
}

} // namespace
