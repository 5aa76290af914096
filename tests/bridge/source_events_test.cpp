/*
 * Sends source changes to the bridge and checks which names on the GUI are renewed by them. Key
 * and DVE sources go through KeyRefresh, which puts its own hub in place for the call, and are
 * judged by the sets of devices and properties touched. The bucket and still capture cases use the
 * shared ObservedGuiChanges and look at the changes themselves.
 */
#include "ObserverRig.h"

#include "frame/Frame.h"
#include "support/RecordingRemotePanels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A set, because a renamed key sends more than one change and neither their order nor their number
// matters here.
std::set<std::string> Devices(const std::vector<GuiChange>& changes) {
    std::set<std::string> devices;
    for (const GuiChange& change : changes)
        devices.insert(change.device);
    return devices;
}

std::set<std::string> Properties(const std::vector<GuiChange>& changes) {
    std::set<std::string> properties;
    for (const GuiChange& change : changes)
        properties.insert(change.property);
    return properties;
}

std::vector<GuiChange> KeyRefresh(int event, std::string text) {
    RecordingGui gui;
    BlackKeyBuses hub;
    SetCtrlMainMgr(&hub);
    EXPECT_EQ(GetMenuCtrlInterface()->ObserverUpdate(event, text.data()), 0);
    // The hub is local, so the global pointer is cleared before the function returns.
    SetCtrlMainMgr(nullptr);
    return gui.changes;
}

// A source change renames exactly the keys it feeds.
TEST(SourceEvents, keyAndDVESourcesRenameTheKeysTheyFeed) {
    struct Case {
        const char* name;
        int event;
        const char* text;
        std::set<std::string> devices;
    };
    // Event 60 opens with panel, M/E and key index: "1 0 1" is M/E 1, Key 2, and panel 0 is the
    // DSK whatever follows. In event 59 the twelfth number is the key frame; it alone differs
    // between the two DVE channel cases, and 1 there renames nothing.
    const Case cases[] = {
        {"the DSK's key, whatever its indices", 60, "0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", {"DSK"}},
        {"key 2 of M/E 1", 60, "1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", {"M/E 1, Key 2"}},
        {"no keyer panel", 60, "2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", {}},
        // DVE card 1, channel 0, first key frame: the DSK and key 1 of M/E 2.
        {"a DVE channel's first key frame", 59, "8 1 0 0 0 1 4096 32768 32768 0 0 0 0 0 1", {"DSK", "M/E 2, Key 1"}},
        {"a DVE channel's second key frame", 59, "8 1 0 0 0 1 4096 32768 32768 0 0 1 0 0 1", {}},
        {"an aux bus source", 59, "2 0 0 0 0 1 4096 32768 32768 0 0 0 0 0 1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto changes = KeyRefresh(c.event, c.text);
        EXPECT_EQ(Devices(changes), c.devices);
        // A case without changes has no properties to compare.
        if (!changes.empty()) {
            EXPECT_EQ(Properties(changes), (std::set<std::string>{"KY_NameCut", "KY_NameFill"}));
        }
    }
}

TEST(SourceEvents, aBucketOfNoCardOutputRenamesNothingButReachesTheRemotePanels) {
    RecordingRemotePanels remote;
    // Bucket 74 is a bank output's: no card output behind it.
    EXPECT_TRUE(ObservedGuiChanges(61, "74 0 19 4096 32768 32768 0 0 0 0").empty());
    ASSERT_EQ(remote.events.size(), 1U);
    EXPECT_EQ(remote.events[0].first, 61);
}

// The check without a frame has to come before StartFrameMgr. The last text has seven numbers
// where the complete one has nine, and nothing is sent for it even with a frame.
TEST(SourceEvents, stillCaptureSourceNameNeedsTheFrameAndAName) {
    // Without a frame there is no name to give.
    EXPECT_TRUE(ObservedGuiChanges(58, "0 1 4096 32768 32768 0 0 0 0").empty());
    StartFrameMgr();
    // A test pattern always has a label.
    const auto changes = ObservedGuiChanges(58, "2 0 4096 32768 32768 1 0 0 0");
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].device, "");
    EXPECT_EQ(changes[0].property, "STL_CaptureSrcName");
    EXPECT_FALSE(changes[0].value.empty());
    // Too short to name a source.
    EXPECT_TRUE(ObservedGuiChanges(58, "2 0 4096 32768 32768 1 0").empty());
}

} // namespace
