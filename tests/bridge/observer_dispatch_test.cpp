/*
 * Sends event numbers and texts into the bridge's ObserverUpdate and checks what comes out at its
 * two ends, the property changes the GUI receives and the events the remote panels receive, both
 * caught by recorders. A case has to have its recorders and panel hub in place before the call,
 * because the bridge finds them through globals. The later tests send nothing: they compare the
 * observer event table, the family rows and the handler lookup with each other and with a list of
 * unsent events kept here.
 */
#include "bridge/MenuCtrlInterface.h"
#include "bridge/events/EventFamilies.h"
#include "foundation/SysErrors.h"
#include "link/ControllerGlobals.h"
#include "panel/CtrlMain.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"
#include "support/RecordingRemotePanels.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// A panel hub while it lives; the observer sends nothing without one.
struct PanelHubInPlace {
    CtrlMain hub;
    // Two of these must not overlap: the first to end would clear the global pointer while the
    // other hub still lives.
    PanelHubInPlace() { SetCtrlMainMgr(&hub); }
    ~PanelHubInPlace() { SetCtrlMainMgr(nullptr); }
};

// The text is taken by value because ObserverUpdate wants a writable buffer; the copy lives until
// the call has returned.
int Update(int event, std::string text) {
    return GetMenuCtrlInterface()->ObserverUpdate(event, text.data());
}

TEST(ObserverDispatch, entryRules) {
    struct Case {
        const char* name;
        bool gui;
        bool hub;
        bool text;
        int event;
        int status;
    };
    // Event 1103 appears twice to fix which rule wins: with a text it is ignored and returns
    // SYS_OK, but with a null text it returns SYS_MISSING_IF, so a missing text outweighs an event
    // out of range.
    const Case cases[] = {
        {"null text", true, true, false, 5, SYS_MISSING_IF},
        {"null text above the last event", true, true, false, 1103, SYS_MISSING_IF},
        {"no panel hub", true, false, true, 5, SYS_MISSING_IF},
        {"no GUI", false, true, true, 5, SYS_MISSING_IF},
        {"event nothing sends", true, true, true, 9, SYS_OK},
        {"event above the last", true, true, true, 1103, SYS_OK},
        {"negative event", true, true, true, -1, SYS_OK},
        {"event without a handler", true, true, true, 144, SYS_OK},
    };
    for (const Case& c : cases) {
        // Both are built inside the loop and only when the case asks for them, so their
        // destructors run before the next case and a missing GUI or hub is really missing there.
        std::optional<RecordingGui> gui;
        std::optional<PanelHubInPlace> hub;
        RecordingRemotePanels remote;
        if (c.gui)
            gui.emplace();
        if (c.hub)
            hub.emplace();
        std::string text = "9 2 6";
        const int status = GetMenuCtrlInterface()->ObserverUpdate(c.event, c.text ? text.data() : nullptr);
        EXPECT_EQ(status, c.status) << c.name;
        // Without a GUI there is no recorder to ask, so the status and the remote panels are the
        // only evidence.
        if (gui) {
            EXPECT_TRUE(gui->changes.empty()) << c.name;
        }
        EXPECT_TRUE(remote.events.empty()) << c.name;
    }
}

// A name in a live object's event text is UTF-8, as the frame link and the data store give it: the page is told it
// character for character. Bytes that are not UTF-8 are still read one character each, as 8-bit text.
TEST(ObserverDispatch, aNameInAnEventTextReachesThePageAsItWasNamed) {
    struct Case {
        int event;
        const char* text; // UTF-8
        GuiChange expected;
    };
    // The leading numbers become the device, and some count from 1 there: event 414 with "0|8|2"
    // gives "0 8 3". Its last field picks the property, 1 for AUX_OutCardName and 0 for
    // AUX_OutCardPvwName. The final case holds the single byte C9, which is not valid UTF-8 on its
    // own, and expects the same letter as the UTF-8 cases.
    const Case cases[] = {
        {555, "3|1|CAM\u00C9", {"4", "MVR_UMDText", "CAM\u00C9"}},
        {555, "3|1|\u20AC1", {"4", "MVR_UMDText", "\u20AC1"}},
        {414, "0|8|2|CAM\u00C9|1", {"0 8 3", "AUX_OutCardName", "CAM\u00C9"}},
        {414, "4|11|3|\u20AC1|0", {"4 11 4", "AUX_OutCardPvwName", "\u20AC1"}},
        {201, "1|2|CAM\u00C9", {"6 9 2 1", "DVE_Name", "CAM\u00C9"}},
        {702, "5|CAM\u00C9 \u20AC", {"5", "STL_StoreName", "CAM\u00C9 \u20AC"}},
        {650, "2|R\u00C9GIE \u20AC", {"2", "WS_SET_NAME", "R\u00C9GIE \u20AC"}},
        {702, "5|CAM\xC9", {"5", "STL_StoreName", "CAM\u00C9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        RecordingGui gui;
        PanelHubInPlace hub;
        EXPECT_EQ(Update(c.event, c.text), SYS_OK);
        EXPECT_EQ(gui.changes, std::vector<GuiChange>{c.expected});
    }
}

TEST(ObserverDispatch, handsTheFollowedEventsToTheRemotePanels) {
    RecordingGui gui;
    PanelHubInPlace hub;
    // Kept by hand, apart from the table, so that a change in what is handed to the remote panels
    // has to be made here too.
    const std::set<int> followed = {5, 8, 10, 13, 61, 105, 107, 344, 345, 346, 406, 407, 410, 413, 415};
    for (const ObserverEvent& row : ObserverEventTable()) {
        RecordingRemotePanels remote;
        // The event's own number is part of the text, so a text handed over with the wrong event
        // would show.
        const std::string text = "1|" + std::to_string(row.event) + " x";
        // The status is not checked: this text is not shaped for each event's handler, and only
        // the handing over matters here.
        Update(row.event, text);
        if (followed.count(row.event) != 0) {
            // Stops the test before an empty list is indexed.
            ASSERT_EQ(remote.events.size(), 1U) << row.event;
            EXPECT_EQ(remote.events[0].first, row.event);
            EXPECT_EQ(remote.events[0].second, text);
        } else {
            EXPECT_TRUE(remote.events.empty()) << row.event;
        }
    }
}

TEST(ObserverDispatch, withoutRemotePanelsTheFollowedEventsStillReturnZero) {
    RecordingGui gui;
    PanelHubInPlace hub;
    EXPECT_EQ(Update(5, "9 2 6"), SYS_OK);
    EXPECT_EQ(Update(344, "1 2"), SYS_OK);
}

// The table lists every event some model object sends, in order, and nothing else.
TEST(ObserverEventTable, coversExactlyTheSentEvents) {
    // Both ends of a range are inclusive, so {9, 9} is event 9 alone. An event that some object
    // starts to send has to be taken out of its range here as well as added to the table.
    const std::pair<int, int> unsent[] = {{9, 9},     {21, 21},   {24, 57},   {62, 99},   {153, 153}, {159, 199},
                                          {226, 299}, {301, 301}, {360, 399}, {405, 405}, {420, 420}, {424, 499},
                                          {510, 549}, {556, 556}, {561, 599}, {610, 649}, {660, 699}, {706, 1100}};
    std::set<int> expected;
    for (int e = 0; e <= kLastObserverEvent; ++e)
        expected.insert(e);
    for (auto [first, last] : unsent)
        for (int e = first; e <= last; ++e)
            expected.erase(e);
    std::set<int> listed;
    // Starts below event 0 so that a first row for 0 passes. The comparison is strict, so it also
    // catches an event listed twice, which the set below would hide.
    int previous = -1;
    for (const ObserverEvent& row : ObserverEventTable()) {
        EXPECT_GT(row.event, previous) << "out of order";
        previous = row.event;
        listed.insert(row.event);
    }
    EXPECT_EQ(listed, expected);
}

// Comparing the whole set catches a flag set on one event too many as well as one that is missing.
TEST(ObserverEventTable, statusIsReportedOnlyForTheLookupEvents) {
    std::set<int> reporting;
    for (const ObserverEvent& row : ObserverEventTable())
        if (row.reportsStatus)
            reporting.insert(row.event);
    EXPECT_EQ(reporting, (std::set<int>{406, 407, 408, 409, 410, 413}));
}

// A family row for an event the table gives to another family (or to none) would run the wrong handler.
TEST(ObserverEventTable, everyFamilyRowBelongsToItsFamily) {
    for (const ObserverEvent& row : ObserverEventTable()) {
        if (row.family == EventFamily::None) {
            EXPECT_EQ(FindEventHandler(row.event), nullptr) << row.event;
        }
    }
    // The families are walked by their enum values, so one placed outside these two ends would not
    // be checked; None is covered by the loop above.
    for (int f = static_cast<int>(EventFamily::FrameStatus); f <= static_cast<int>(EventFamily::StillStoreFrame); ++f) {
        const auto family = static_cast<EventFamily>(f);
        std::set<int> seen;
        for (const EventRow& row : FamilyRows(family)) {
            const ObserverEvent* listed = FindObserverEvent(row.event);
            ASSERT_NE(listed, nullptr) << row.event;
            EXPECT_EQ(listed->family, family) << row.event;
            EXPECT_NE(row.handler, nullptr) << row.event;
            // The second part of insert's result is false when the event is already in the set.
            EXPECT_TRUE(seen.insert(row.event).second) << "twice: " << row.event;
            // The lookup by event alone has to arrive at the same handler as the row found through
            // its family.
            EXPECT_EQ(FindEventHandler(row.event), row.handler) << row.event;
        }
    }
}

} // namespace
