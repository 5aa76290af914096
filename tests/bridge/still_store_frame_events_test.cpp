#include "ObserverRig.h"

#include "support/MessageCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(StillStoreFrameEvents, eventsReachTheGuiAsTheirProperties) {
    struct Case {
        int event;
        const char* text;
        std::vector<GuiChange> expected;
    };
    const Case cases[] = {
        {700, "2|1", {{"2", "STL_MgrStillsState", "1"}}},
        {700, "2|0", {{"2", "STL_MgrStillsState", "0"}}},
        {701, "17|3", {{"17", "STL_StoreState", "3"}}},
        {701, "17", {}},
        {702, "5|Opening", {{"5", "STL_StoreName", "Opening"}}},
        {702, "5|", {{"5", "STL_StoreName", ""}}},
        {702, "5|Open|ing", {{"5", "STL_StoreName", "Open"}}},
        // Empty parts are dropped: a leading bar in the name disappears.
        {702, "5||Logo", {{"5", "STL_StoreName", "Logo"}}},
        {702, "", {}},
        {703, "1|100", {{"1", "STL_RecallSrcs", "100"}}},
        {704, "0|2", {{"0", "STL_RecallMode", "2"}}},
        {705, "99|0", {{"99", "STL_StoreFmtValid", "0"}}},
        {1101, "1", {{"", "MISC_MEOrder", "1"}}},
        {1102, "0", {{"", "MISC_MELock", "0"}}},
    };
    // A name cut at a bar is what its receivers expect: nothing is reported.
    MessageCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), c.expected);
    }
    EXPECT_FALSE(capture.Contains("separator")) << capture.All();
}

} // namespace
