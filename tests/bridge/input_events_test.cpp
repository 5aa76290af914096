/*
 * Raises events about input cards and checks that the GUI is told the right input and the new
 * value. The first four fields of a text name the input and the fifth is the value; the input
 * becomes the device string. Two numberings of the input kind are in use, and both must end in the
 * same device form. Two of the events also go to the remote panels.
 */
#include "ObserverRig.h"

#include "support/RecordingRemotePanels.h"

#include <gtest/gtest.h>

namespace {

TEST(InputEvents, eachEventReachesTheGuiWithTheInputsDevice) {
    struct Case {
        int event;
        const char* text;
        GuiChange expected;
    };
    // Events 100 to 104 and 107 start with the device's own kind number, so "2 5 1 2 3" becomes
    // device "2 7 1 2" with value 3. The others start with 1 for a universal input and 0 for a
    // native one: "1 1 2 3 5" becomes "2 3 2 3", and "0 2 3 1 5" becomes "1 2 3 1". Only universal
    // inputs have two added to the second field.
    const Case cases[] = {
        // The DSK input reports from both of its sub-numbers.
        {100, "0 8 1 1 1", {"0 8 1 1", "ING_FreezeMode", "1"}},
        {100, "0 8 2 1 1", {"0 8 2 1", "ING_FreezeMode", "1"}},
        // A universal input's kind-2 events carry the card number; the device carries its slot.
        {100, "2 1 2 3 1", {"2 3 2 3", "ING_FreezeMode", "1"}},
        {103, "1 2 5 1 1", {"1 2 5 1", "ING_FrameSyncMode", "1"}},
        {101, "1 1 1 1 2", {"1 1 1 1", "ING_FreezeType", "2"}},
        {104, "1 4 8 1 0", {"1 4 8 1", "ING_HwFrameSyncMode", "0"}},
        {107, "2 5 1 2 3", {"2 7 1 2", "INC_SyncStatus", "3"}},
        {102, "1 3 2 1 1", {"1 3 2 1", "INC_ErrorReporting", "1"}},
        // Universal-input processing, by input parent: card 0 channel 1 on DVI is "2 3 2 3".
        {108, "1 1 2 3 5", {"2 3 2 3", "INC_Sharpness", "5"}},
        {105, "1 2 1 2 2", {"2 4 1 2", "ING_ActiveConn", "2"}},
        {106, "1 1 1 1 1", {"2 3 1 1", "INC_AutoAcq", "1"}},
        {109, "1 1 1 1 4", {"2 3 1 1", "INC_FLicker", "4"}},
        {110, "1 1 1 1 1", {"2 3 1 1", "INC_PulldownComp", "1"}},
        {111, "1 1 1 1 9", {"2 3 1 1", "INC_MotionThreshold", "9"}},
        {112, "1 1 1 1 2", {"2 3 1 1", "INC_DeInterlace", "2"}},
        {113, "1 1 1 2 1", {"2 3 1 2", "INC_One2OneSampling", "1"}},
        {114, "1 1 1 2 17", {"2 3 1 2", "INC_SamplingPhase", "17"}},
        {108, "0 2 3 1 5", {"1 2 3 1", "INC_Sharpness", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), std::vector<GuiChange>{c.expected});
    }
}

TEST(InputEvents, shortTextsAreIgnored) {
    // Both texts end before the fifth field, so there is no value to send.
    EXPECT_TRUE(ObservedGuiChanges(100, "0 8 1 1").empty());
    EXPECT_TRUE(ObservedGuiChanges(108, "1 1 2").empty());
}

TEST(InputEvents, activeConnectorAndSyncStatusFollowToTheRemotePanels) {
    RecordingRemotePanels remote;
    EXPECT_EQ(ObservedGuiChanges(105, "1 2 1 2 2").size(), 1U);
    EXPECT_EQ(ObservedGuiChanges(107, "2 5 1 2 3").size(), 1U);
    // Event 108 changes the GUI but is not passed on, leaving two records for three events.
    EXPECT_EQ(ObservedGuiChanges(108, "1 1 2 3 5").size(), 1U);
    ASSERT_EQ(remote.events.size(), 2U);
    EXPECT_EQ(remote.events[0].first, 105);
    EXPECT_EQ(remote.events[1].first, 107);
    // The panels get the event text as it came, with card number 5, while the GUI's device carries
    // slot 7.
    EXPECT_EQ(remote.events[1].second, "2 5 1 2 3");
}

} // namespace
