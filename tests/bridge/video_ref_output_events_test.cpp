/*
 * Checks that video reference and output channel events arrive at the GUI under the right
 * property. Reference events carry a bare value and an empty device, while output channel events
 * open with a card and a channel index that become the device.
 */
#include "ObserverRig.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoRefOutputEvents, eventsReachTheGuiAsTheirProperties) {
    struct Case {
        int event;
        const char* text;
        std::vector<GuiChange> expected;
    };
    // For event 602, "2 1 -3" gives slot 11 + 2 = 13 and channel 1 + 1 = 2, so the device is "3 13
    // 2" and the value "-3". The last text, "0 1", has no value behind its indices and sends
    // nothing.
    const Case cases[] = {
        // The reference's values go on as the text they came in.
        {500, "1", {{"", "RT_VRef", "1"}}},
        {501, "0", {{"", "OS_VLock", "0"}}},
        {502, "-12", {{"", "OS_SDIHOffset", "-12"}}},
        {503, "4", {{"", "OS_SDIVOffset", "4"}}},
        {504, "7", {{"", "RT_OutRefHOffset", "7"}}},
        {505, "8", {{"", "RT_OutRefVOffset", "8"}}},
        {506, "2", {{"", "RT_VSync", "2"}}},
        {507, "5", {{"", "RT_VFormat", "5"}}},
        {508, "1", {{"", "OS_OutSyncLock", "1"}}},
        {509, "3", {{"", "OS_VidReferenceType", "3"}}},
        // Output channels: card 0 is slot 11, channels count from 1.
        {600, "0 1 15", {{"3 11 2", "UOC_MotionThreshold", "15"}}},
        {601, "1 0 2", {{"3 12 1", "UOC_DeInterlace", "2"}}},
        {602, "2 1 -3", {{"3 13 2", "UOC_HOffset", "-3"}}},
        {603, "0 0 9", {{"3 11 1", "UOC_SDIVOffset", "9"}}},
        {604, "0 0 4", {{"3 11 1", "UOC_Sharpness", "4"}}},
        {605, "0 0 1", {{"3 11 1", "UOC_FLicker", "1"}}},
        {606, "0 0 1", {{"3 11 1", "UOC_HD15SyncType", "1"}}},
        {607, "0 0 0", {{"3 11 1", "UOC_HD15SyncPolarity", "0"}}},
        {608, "0 0 1", {{"3 11 1", "UOC_DVISyncPolarity", "1"}}},
        // The card sends its flag once per channel.
        {609, "2 0 1", {{"3 13 1", "UOC_DeintStatus", "1"}}},
        {609, "2 1 1", {{"3 13 2", "UOC_DeintStatus", "1"}}},
        {600, "0 1", {}},
    };
    for (const Case& c : cases) {
        // Several cases share an event number, so the trace names the text as well.
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), c.expected);
    }
}

} // namespace
