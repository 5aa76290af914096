#include "ObserverRig.h"

#include "support/MessageCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(WidescreenEvents, eventsReachTheGuiAsTheirProperties) {
    struct Case {
        int event;
        const char* text;
        std::vector<GuiChange> expected;
    };
    const Case cases[] = {
        {650, "2|Main wall", {{"2", "WS_SET_NAME", "Main wall"}}},
        {650, "0|", {{"0", "WS_SET_NAME", ""}}},
        // The name's receivers split at the bar: only the text before it goes on.
        {650, "1|Left|Right", {{"1", "WS_SET_NAME", "Left"}}},
        {650, "1", {}},
        {651, "0 2", {{"0", "WS_TYPE", "2"}}},
        {652, "1 0 1 1 0 0 1", {{"1", "WS_ASSIGN_OUTPUTS", "1,2,5"}}},
        {652, "1 0 0 0 0 0 0", {{"1", "WS_ASSIGN_OUTPUTS", ""}}},
        {652, "1 0 1 1 0 0", {}},
        {653, "2 64", {{"2", "WS_H_OVERLAP", "64"}}},
        {654, "2 32", {{"2", "WS_V_OVERLAP", "32"}}},
        {655, "1 1", {{"1", "WS_FEATHER", "1"}}},
        {656, "0 1.5", {{"0", "WS_H_GAMMA", "1.500000"}}},
        {657, "0 2.25", {{"0", "WS_V_GAMMA", "2.250000"}}},
        {658, "1 -100", {{"1", "WS_SOURCE_H_POS", "-100"}}},
        {659, "1 100", {{"1", "WS_SOURCE_V_POS", "100"}}},
        {653, "2", {}},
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
