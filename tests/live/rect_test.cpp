/*
 * Checks that a live Rect writes its values to the RectSettings it was given and raises a
 * post-check flag chosen by its selector. RECT_SEL_PIP raises the DVE flag, the other selectors
 * tested raise the general one. Without notification or without a record no flag is raised.
 */
#include "live/Rect.h"

#include <gtest/gtest.h>

namespace {

TEST(LiveRect, storesThroughTheRecordAndRaisesTheSelectorsFlag) {
    const struct {
        RectSel selector;
        bool notify;
        tag_eChunkSignalType raised;
    } cases[] = {
        {RECT_SEL_PIP, true, eChunkDVE},
        {static_cast<RectSel>(0), true, eChunkGeneral}, // a crop's
        {static_cast<RectSel>(1), true, eChunkGeneral}, // a picture-in-picture window's input window
        {static_cast<RectSel>(4), true, eChunkGeneral}, // a DVE shadow's
    };
    for (const auto& c : cases) {
        RectSettings settings(0, DL_OWIN);
        Rect rect(0, c.selector, 0, static_cast<tag_eConnectorType>(1), &settings, c.notify);
        InitPostCheckVars();
        rect.StartChunk();
        // Opening the batch must leave no marks, otherwise the AnythingSet check after the setter
        // would prove nothing.
        EXPECT_FALSE(settings.AnythingSet());
        EXPECT_EQ(rect.SetVSize(480), 0);
        EXPECT_EQ(settings.GetVSize(), 480u);
        EXPECT_TRUE(settings.AnythingSet());
        EXPECT_TRUE(GetPostCheck(c.raised)) << c.selector;
        // Looks at the flag that was not expected, so raising both would fail.
        EXPECT_FALSE(GetPostCheck(c.raised == eChunkDVE ? eChunkGeneral : eChunkDVE));
    }
}

TEST(LiveRect, withoutNotifyOrRecordNothingIsRaised) {
    RectSettings settings;
    Rect quiet(0, RECT_SEL_PIP, 0, static_cast<tag_eConnectorType>(1), &settings, false);
    Rect detached(0, RECT_SEL_PIP, 0, static_cast<tag_eConnectorType>(1), nullptr, true);
    InitPostCheckVars();
    EXPECT_EQ(quiet.SetHPos(-4), 0);
    EXPECT_EQ(detached.SetHPos(-4), 0);
    // The -4 can only come from the quiet rectangle, since the detached one has no record. Both
    // setters answered 0.
    EXPECT_EQ(settings.GetHPos(), -4);
    EXPECT_FALSE(GetPostCheck(eChunkDVE));
}

} // namespace
