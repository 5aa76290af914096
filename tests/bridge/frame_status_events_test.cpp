/*
 * Raises frame, card and network status events one at a time and compares the device, property and
 * value that arrive at the GUI. Most texts pass through unchanged, and the event number alone
 * decides the device and property. The later tests look at what the table cannot show: the type of
 * a value, and which events are also passed to the remote panels.
 */
#include "ObserverRig.h"

#include "support/RecordingRemotePanels.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStatusEvents, eventsReachTheGuiAsTheirProperties) {
    struct Case {
        int event;
        const char* text;
        GuiChange expected;
    };
    const Case cases[] = {
        {0, "10.0.0.5 1", {"ALL", "FrameConnection", "10.0.0.5 1"}},
        // The frame's own interface is interface 2.
        {1, "255.255.255.0", {"Netmask", "Enet", "2 255.255.255.0"}},
        {2, "00:11:22:33:44:55", {"MAC", "Enet", "2 00:11:22:33:44:55"}},
        {3, "1", {"DHCP_Mode", "Enet", "2 1"}},
        {4, "3.2.1", {"Frame", "Ver", "3.2.1"}},
        {5, "9 2 6", {"", "ST_Slot", "9 2 6"}},
        {6, "3 1 1 0", {"", "ST_NICCard", "3 1 1 0"}},
        {7, "4 1 1 0", {"", "ST_UICCard", "4 1 1 0"}},
        {8, "0 1 1 0", {"", "ST_MECard", "0 1 1 0"}},
        {10, "1 1 1 0", {"", "ST_UOCCard", "1 1 1 0"}},
        {11, "1 2 1 0", {"", "ST_DVECard", "1 2 1 0"}},
        {12, "0 1 0 0", {"", "ST_MVRCard", "0 1 0 0"}},
        {13, "2 1 1 1", {"", "ST_NACCard", "2 1 1 1"}},
        {14, "2", {"FRM_SysCardStatus", "FRM_HwStateProperty", "2"}},
        {15, "1", {"FRM_SysCodeState", "FRM_HwStateProperty", "1"}},
        {18, "1", {"5", "USR_SetPrefProperty", "1"}},
        {19, "3", {"", "FrameStatus", "3"}},
        {20, "1", {"FRM_FanTrayStatus", "FRM_HwStateProperty", "1"}},
        {22, "0", {"FRM_SysCardCFStatus", "FRM_HwStateProperty", "0"}},
        {23, "1", {"FRM_SysCardDDRStatus", "FRM_HwStateProperty", "1"}},
    };
    // Comparing with a one-element list also fails when an event sends a second change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), std::vector<GuiChange>{c.expected});
    }
}

TEST(FrameStatusEvents, blankingModeIsAnIntegerPreference) {
    // The recorded change holds its value as text, where an integer 1 and a string "1" look alike,
    // so the type is checked on the recorded variant.
    const ObservedChanges seen = ObserveEvent(18, "1");
    ASSERT_EQ(seen.values.size(), 1U);
    EXPECT_EQ(seen.values[0].typeId(), QMetaType::Int);
}

TEST(FrameStatusEvents, slotAndCardStatesFollowToTheRemotePanelsAfterTheGui) {
    // One recorder stays in place for all three events, so its list shows both what was passed on
    // and in which order.
    RecordingRemotePanels remote;
    EXPECT_EQ(ObservedGuiChanges(5, "9 2 6").size(), 1U);
    EXPECT_EQ(ObservedGuiChanges(10, "1 1 1 0").size(), 1U);
    // Event 11 reaches the GUI but not the panels, which is why three events leave two records.
    EXPECT_EQ(ObservedGuiChanges(11, "1 2 1 0").size(), 1U);
    ASSERT_EQ(remote.events.size(), 2U);
    EXPECT_EQ(remote.events[0], (std::pair<int, std::string>{5, "9 2 6"}));
    EXPECT_EQ(remote.events[1], (std::pair<int, std::string>{10, "1 1 1 0"}));
}

} // namespace
