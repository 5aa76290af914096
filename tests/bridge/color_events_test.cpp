/*
 * Feeds colour events to the observer as text and compares the GUI changes that come out. Every
 * event runs through the rig with its own recording GUI and panel hub, so no table row sees
 * another's changes. Message and remote-panel recorders are set up before the event, since they
 * must be in place to hear it.
 */
#include "ObserverRig.h"

#include "support/MessageCapture.h"
#include "support/RecordingRemotePanels.h"

#include <gtest/gtest.h>

namespace {

// Parent and caller choose the property, and for key frames the indices complete the device:
// parent 10 with indices 2 1 2 gives 6 10 1 2, as card 2 is slot 10. A record one field short
// gives no change.
TEST(ColorEvents, broadcastColoursGoToTheirOwnersProperty) {
    struct Case {
        const char* text;
        std::vector<GuiChange> expected;
    };
    // parent, caller, Y, Cb, Cr, index 1, 2, 3, colour type
    const Case cases[] = {
        {"0 5 16384 32768 40000 0 0 0 0", {{"PGM", "WP_EdgeColor", "16384 32768 40000"}}},
        {"0 1 1 2 3 0 0 0 0", {{"M/E 1", "WP_EdgeColor", "1 2 3"}}},
        {"0 3 1 2 3 0 0 0 0", {{"M/E 2", "WP_EdgeColor", "1 2 3"}}},
        // Card 2, channel 1, key frame 2: the border width's device of that key frame.
        {"10 7 4 5 6 2 1 2 0", {{"6 10 1 2", "DVEB_BorderColor", "4 5 6"}}},
        {"11 7 4 5 6 1 2 1 0", {{"6 9 2 1", "DVEB_ShadowColor", "4 5 6"}}},
        {"13 8 7 8 9 0 0 0 0", {{"", "MVRC_Background", "7 8 9"}}},
        // A title background is shown by its colour type; windows count from 1.
        {"13 9 7 8 9 0 0 0 3", {{"1", "MVR_UMDBackground", "3"}}},
        {"13 9 7 8 9 15 0 0 2", {{"16", "MVR_UMDBackground", "2"}}},
        {"13 11 7 8 9 0 0 0 0", {{"", "MVRC_BorderColor", "7 8 9"}}},
        {"13 12 7 8 9 0 0 0 0", {{"", "MVRC_ClockBackground", "7 8 9"}}},
        {"13 13 7 8 9 0 0 0 0", {{"", "MVRC_WSMarker", "7 8 9"}}},
        {"0 7 7 8 9 0 0 0 0", {}},
        {"13 10 7 8 9 0 0 0 0", {}},
        {"13 8 7 8 9 0 0 0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Rows that expect no change still need the dispatch to answer 0, which the rig checks.
        EXPECT_EQ(ObservedGuiChanges(358, c.text), c.expected);
    }
}

TEST(ColorEvents, aColourOfAnotherOwnerIsOnlyLogged) {
    MessageCapture capture;
    EXPECT_TRUE(ObservedGuiChanges(358, "4 1 7 8 9 0 0 0 0").empty());
    EXPECT_TRUE(capture.Contains("Disable unneeded broadcast Color for 4 1")) << capture.All();
}

// The leading 0 becomes the device and the next three numbers the value; the closing 2 is dropped.
TEST(ColorEvents, colourBucketsLeaveTheirTypeOut) {
    EXPECT_EQ(ObservedGuiChanges(359, "0 4096 32768 32768 2"),
              (std::vector<GuiChange>{{"0", "ColorBucket", "4096 32768 32768"}}));
}

TEST(ColorEvents, customPanelEventsReachOnlyTheRemotePanels) {
    RecordingRemotePanels remote;
    EXPECT_TRUE(ObservedGuiChanges(344, "3 5 1 2 1").empty());
    EXPECT_TRUE(ObservedGuiChanges(345, "3 5").empty());
    EXPECT_TRUE(ObservedGuiChanges(346, "3 1 2").empty());
    // All three events must arrive, but only the first has its number and text compared.
    ASSERT_EQ(remote.events.size(), 3U);
    EXPECT_EQ(remote.events[0], (std::pair<int, std::string>{344, "3 5 1 2 1"}));
}

} // namespace
