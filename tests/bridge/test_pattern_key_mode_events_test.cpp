/*
 * Checks how test pattern, raster box, keyer and fade to black events become GUI changes. Each
 * case sends one event text through ObservedGuiChanges and compares the complete list of changes
 * that comes back, so an extra, missing or reordered change fails. A second test sends the related
 * events that must leave the GUI untouched.
 */
#include "ObserverRig.h"

#include <gtest/gtest.h>

namespace {

TEST(TestPatternKeyModeEvents, eventsReachTheGuiAsTheirProperties) {
    struct Case {
        int event;
        const char* text;
        std::vector<GuiChange> expected;
    };
    // One event can send several changes: 143 with "0 0 0 1 4096 32768 32768" gives the DSK its
    // fill type 1 first and then its matte from the last three numbers.
    const Case cases[] = {
        // Text: panel, first index, owner, value, second index; the output by its locator text.
        {133, "1 1 1 7 0", {{"8,6,0", "TP_OutputTestPattern", "7"}}},
        {134, "0 0 0 1 0", {{"8,1,0", "TP_OutputRasterBox", "1"}}},
        {136, "9 2 20 1 5", {{"13,5,4", "TP_OutputRasterBox", "1"}}},
        {139, "11 0 22 3 1", {{"11,1,3", "TP_OutputTestPattern", "3"}}},
        {134, "1 2 0 1 0", {}}, // no third M/E
        {133, "1 1 1 7", {}},   // short text
        // Key bus state: (preview, program) -> 2 both, 1 program, 0 preview, -1 neither.
        {141, "1 0 1 1 1", {{"M/E 1, Key 2", "KY_PVWPGM", "2"}}},
        {141, "1 0 1 0 1", {{"M/E 1, Key 2", "KY_PVWPGM", "1"}}},
        {141, "1 1 0 1 0", {{"M/E 2, Key 1", "KY_PVWPGM", "0"}}},
        {141, "0 0 0 0 0", {{"DSK", "KY_PVWPGM", "-1"}}},
        {141, "2 0 0 1 1", {}},
        {142, "1 1 1 16384 20000 30000", {{"M/E 2, Key 2", "KY_FillMatte", "16384 20000 30000"}}},
        {143,
         "0 0 0 1 4096 32768 32768",
         {{"DSK", "KY_FillType", "1"}, {"DSK", "KY_FillMatte", "4096 32768 32768"}}},
        {148, "1 0 0 1", {{"M/E 1, Key 1", "KY_PIPMode", "1"}}},
        {149, "1 1 1 0", {{"M/E 2, Key 2", "KY_DVEMode", "0"}}},
        {151, "30", {{"FTB", "TransitionRate", "30"}}},
        {152, "2", {{"FTB", "TransitionCurve", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), c.expected);
    }
}

TEST(TestPatternKeyModeEvents, theOtherKeyerAndFadeEventsAreNotShown) {
    for (int event : {144, 145, 146, 147, 150, 154, 155, 156, 157, 158}) {
        SCOPED_TRACE(event);
        // Event 148 turns this same text into a change for M/E 1, Key 1, so an empty result comes
        // from the event and not from a malformed text.
        EXPECT_TRUE(ObservedGuiChanges(event, "1 0 0 1").empty());
    }
}

} // namespace
