/*
 * Checks that a live mask stores through its settings record and raises the post-check flag that
 * its selector chooses: eChunkDVE for RECT_SEL_PIP and eChunkGeneral for selector 2.
 */
#include "live/DUZMask.h"

#include <gtest/gtest.h>

namespace {

TEST(LiveMask, storesThroughTheRecordAndRaisesTheSelectorsFlag) {
    const struct {
        RectSel selector;
        tag_eChunkSignalType raised;
        tag_eChunkSignalType quiet;
    } cases[] = {
        {RECT_SEL_PIP, eChunkDVE, eChunkGeneral},
        {static_cast<RectSel>(2), eChunkGeneral, eChunkDVE},
    };
    for (const auto& c : cases) {
        MaskSettings settings;
        DUZMask mask(0, c.selector, 0, CONNECTOR_BNC, &settings, true);
        // The flags outlive each mask, so the one raised by the first row would break the quiet
        // check of the second.
        InitPostCheckVars();
        mask.StartChunk();
        EXPECT_FALSE(settings.AnythingSet()) << "a batch starts with no flag";
        EXPECT_EQ(mask.SetBottom(12.5f), 0);
        EXPECT_EQ(settings.GetBottom(), 12.5f);
        EXPECT_TRUE(settings.AnythingSet());
        EXPECT_TRUE(GetPostCheck(c.raised)) << c.selector;
        EXPECT_FALSE(GetPostCheck(c.quiet)) << c.selector;
    }
}

// Without notify the value 3.0 is stored but no flag is raised. With a null record the setter and
// StartChunk still answer 0 and have nowhere to store.
TEST(LiveMask, withoutNotifyOrRecordNothingIsRaised) {
    MaskSettings settings;
    DUZMask quiet(0, RECT_SEL_PIP, 0, CONNECTOR_BNC, &settings, false);
    DUZMask detached(0, RECT_SEL_PIP, 0, CONNECTOR_BNC, nullptr, true);
    InitPostCheckVars();
    EXPECT_EQ(quiet.SetLeft(3.0f), 0);
    EXPECT_EQ(detached.SetLeft(3.0f), 0);
    EXPECT_EQ(detached.StartChunk(), 0);
    EXPECT_EQ(settings.GetLeft(), 3.0f);
    EXPECT_FALSE(GetPostCheck(eChunkDVE));
    EXPECT_FALSE(GetPostCheck(eChunkGeneral));
}

} // namespace
