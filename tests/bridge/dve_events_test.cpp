#include "ObserverRig.h"

#include "support/MessageCapture.h"

#include <QMetaType>

#include <gtest/gtest.h>

#include <set>

namespace {

// DVE card 1 is slot 9, card 2 slot 10; channel-level events name key frame 1.
TEST(DVEChannelEvents, eventsReachTheGuiAsTheirProperties) {
    struct Case {
        int event;
        const char* text;
        std::vector<GuiChange> expected;
    };
    const Case cases[] = {
        {200, "3", {{"", "DVEL_LinkInfo", "3"}}},
        {201, "1|2|Spin", {{"6 9 2 1", "DVE_Name", "Spin"}}},
        {201, "1|2|", {{"6 9 2 1", "DVE_Name", ""}}},
        // The name is the third bar field: it arrives cut at its first bar.
        {201, "2|1|Spin|Out", {{"6 10 1 1", "DVE_Name", "Spin"}}},
        {201, "2|1", {}},
        // Values pass as the text they came in.
        {208, "1|1|007", {{"6 9 1 1", "DVEKF_AdvMotionThreshold", "007"}}},
        {209, "1|1|2", {{"6 9 1 1", "DVEKF_AdvDeinterlace", "2"}}},
        {217, "1|2|3", {{"6 9 2 1", "DVEKF_AdvSharpness", "3"}}},
        {218, "2|2|1", {{"6 10 2 1", "DVEKF_AdvFLicker", "1"}}},
        {203, "1 1 2", {{"6 9 1 1", "DVEE_SetKeyframe", "2"}}},
        {204, "1 1 4", {{"6 9 1 1", "DVEE_Motion", "4"}}},
        {206, "2 1 2", {{"6 10 1 1", "DVEE_ChangeKeyframeTotal", "2"}}},
        {207, "2 2 1", {{"6 10 2 1", "DVEE_Arm", "1"}}},
        {211, "1 2 0", {{"6 9 2 1", "DVEE_RunFrzMode", "0"}}},
        // Only the transition pair is printed again from numbers.
        {216, "1 1 0050 +1", {{"6 9 1 1", "DVEE_TBar_IgnoreME", "50 1"}}},
        {216, "1 1 50", {}},
        {205, "1 1 30", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        MessageCapture capture;
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), c.expected);
        // A name cut at its bar is the rule of the event, not a fault to report.
        EXPECT_FALSE(capture.Contains("separator")) << capture.All();
    }
}

TEST(DVEKeyFrameEvents, eventsReachTheGuiAsTheirProperties) {
    struct Case {
        int event;
        const char* text;
        std::vector<GuiChange> expected;
    };
    const Case cases[] = {
        {210, "1|2|2|1", {{"6 9 2 2", "DVEKF_AdvHVFrzMode", "1"}}},
        {212, "1|2|1|1", {{"6 9 2 1", "DVEKF_AdvHVStbMode", "1"}}},
        {213, "2|1|2|5", {{"6 10 1 2", "DVEKF_AdvHVStbRate", "5"}}},
        {214, "2|1|1|3", {{"6 10 1 1", "DVEKF_AdvHVFlip", "3"}}},
        // A fixed-width opacity: blanks are skipped and two decimals shown.
        {215, "1|1|1| 7.50", {{"6 9 1 1", "DVEKF_Opacity", "7.50"}}},
        {215, "1|1|1|100.00", {{"6 9 1 1", "DVEKF_Opacity", "100.00"}}},
        {220, "1 1 2 1", {{"6 9 1 2", "DVEB_BorderMode", "1"}}},
        {221, "1 1 2 0", {{"6 9 1 2", "DVEB_BorderUnits", "0"}}},
        {222, "1 1 1 8", {{"6 9 1 1", "DVEB_ShadowEdgeWidth", "8"}}},
        {223, "1 1 1 1", {{"6 9 1 1", "DVEB_ShadowMode", "1"}}},
        {225, "2 2 1 10 20 300 400", {{"6 10 2 1", "DVEB_ShadowWindow", "10 20 300 400"}}},
        {225, "2 2 1 10 20 300", {}},
        {210, "1|2|2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        MessageCapture capture;
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), c.expected);
        // A name cut at its bar is the rule of the event, not a fault to report.
        EXPECT_FALSE(capture.Contains("separator")) << capture.All();
    }
}

TEST(DVEKeyFrameEvents, widthsAndOpacitiesAreDoubles) {
    struct Case {
        int event;
        const char* text;
        double value;
    };
    const Case cases[] = {
        {219, "1 1 1 2.500000", 2.5},
        {224, "1 1 2 0.750000", 0.75},
        {224, "1 1 2 none", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ObservedChanges seen = ObserveEvent(c.event, c.text);
        ASSERT_EQ(seen.values.size(), 1U);
        EXPECT_EQ(seen.values[0].typeId(), QMetaType::Double);
        EXPECT_DOUBLE_EQ(seen.values[0].toDouble(), c.value);
    }
}

// A new channel assignment renames the DSK's key and both keys of M/E 1, and no others.
TEST(DVEChannelEvents, anAssignmentRenamesTheKeysOfM_E1AndTheDSK) {
    RecordingGui gui;
    BlackKeyBuses panel;
    SetCtrlMainMgr(&panel);
    std::string text = "2|2|53";
    EXPECT_EQ(GetMenuCtrlInterface()->ObserverUpdate(202, text.data()), 0);
    SetCtrlMainMgr(nullptr);
    ASSERT_FALSE(gui.changes.empty());
    EXPECT_EQ(gui.changes[0], (GuiChange{"6 10 2 1", "DVE_Assign", "53"}));
    std::set<std::string> renamed;
    for (std::size_t i = 1; i < gui.changes.size(); ++i)
        renamed.insert(gui.changes[i].device);
    EXPECT_EQ(renamed, (std::set<std::string>{"DSK", "M/E 1, Key 1", "M/E 1, Key 2"}));
}

} // namespace
