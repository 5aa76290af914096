/*
 * Raises transition, wipe and clean feed events and checks which bank the GUI is told about. The
 * first field picks the kind of bank, the second its index, and the rest is the value. Events that
 * the GUI does not show must leave no change at all.
 */
#include "ObserverRig.h"

#include <QMetaType>

#include <gtest/gtest.h>

namespace {

TEST(METransitionEvents, bankWipeAndCleanFeedEventsReachTheGui) {
    struct Case {
        int event;
        const char* text;
        std::vector<GuiChange> expected;
    };
    // Kind 1 with index 1 is "M/E 2", and kind 2 names no bank, so nothing is sent. Event 316
    // numbers its outputs differently: the two M/Es are 0 and 1, the half M/E is 2, and index 2 of
    // kind 1 is dropped. "1 0" for event 307 lacks its value.
    const Case cases[] = {
        // The half M/E is "PGM" whatever index it carries.
        {306, "0 1 3", {{"PGM", "TransitionCurve", "3"}}},
        {307, "1 1 30", {{"M/E 2", "TransitionRate", "30"}}},
        {350, "1 0 12", {{"M/E 1", "WP_Type", "12"}}},
        {351, "1 0 1", {{"M/E 1", "WP_EdgeType", "1"}}},
        {352, "1 0 50", {{"M/E 1", "WP_EdgeWidth", "50"}}},
        {353, "0 0 1", {{"PGM", "WP_Direction", "1"}}},
        {354, "1 0 -250", {{"M/E 1", "WP_HPosition", "-250"}}},
        {355, "1 1 75", {{"M/E 2", "WP_VPosition", "75"}}},
        {356, "1 1 2", {{"M/E 2", "WP_AspectRatioType", "2"}}},
        {316, "1 0 4", {{"0", "CLN_OutputProperty", "4"}}},
        {316, "1 1 5", {{"1", "CLN_OutputProperty", "5"}}},
        {316, "0 0 6", {{"2", "CLN_OutputProperty", "6"}}},
        {316, "1 2 1", {}},
        {316, "2 0 1", {}},
        {306, "2 0 3", {}},
        {307, "1 0", {}},
        // The flags go on unparsed.
        {303, "0 1 0", {{"ALL", "TransitionAuto", "0 1 0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), c.expected);
    }
}

TEST(METransitionEvents, customAspectRatioIsAFloat) {
    // The six decimals of the text are gone in the recorded "1.25" because the value travels as a
    // number; the type check tells a float from a double.
    const ObservedChanges seen = ObserveEvent(357, "1 0 1.250000");
    ASSERT_EQ(seen.changes, (std::vector<GuiChange>{{"M/E 1", "WP_CustomAspectRatio", "1.25"}}));
    EXPECT_EQ(seen.values[0].typeId(), QMetaType::Float);
    EXPECT_FLOAT_EQ(seen.values[0].toFloat(), 1.25F);
}

TEST(METransitionEvents, theBankStateEventsAreNotShown) {
    // Events 303, 306, 307 and 316 are absent from this list because the table above expects
    // changes from them.
    for (int event : {300, 302, 304, 305, 308, 309, 310, 311, 312, 313, 314, 315, 317, 318, 319, 320}) {
        SCOPED_TRACE(event);
        EXPECT_TRUE(ObservedGuiChanges(event, "1 0 1 1").empty());
    }
}

} // namespace
