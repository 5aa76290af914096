#include "ObserverRig.h"

#include "support/MessageCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(MultiviewerEvents, eventsReachTheGuiAsTheirProperties) {
    struct Case {
        int event;
        const char* text;
        std::vector<GuiChange> expected;
    };
    const Case cases[] = {
        {550, "12", {{"", "MVR_Layout", "12"}}},
        // Windows and clock positions count from 1 in the GUI.
        {551, "0 1", {{"1", "MVR_EnableMode", "1"}}},
        {553, "3", {{"", "MVR_OutputFormat", "3"}}},
        {554, "1", {{"", "MVR_DVISync", "1"}}},
        {555, "3|1|Camera 4", {{"4", "MVR_UMDText", "Camera 4"}}},
        {555, "3|0|", {{"4", "MVR_UMDText", ""}}},
        {555, "3|1|Cam|4", {{"4", "MVR_UMDText", "Cam"}}},
        {557, "2 0", {{"3", "MVR_ClockMode", "0"}}},
        {558, "1", {{"", "MVRT_ClockTimeMode", "1"}}},
        {559, "0", {{"", "MVRT_ClockSource", "0"}}},
        {560, "1", {{"", "MVRT_LTCClockSignal", "1"}}},
        // A bucket of an M/E output: 1, the M/E card (module 0, slot 8), the M/E's output, 1.
        {552, "5 3 0 4096 32768 32768 0 0 37", {{"6", "MVR_Source", "1 0 8 5 1"}}},
        // The M/E card's aux outputs share its slot but are no bank: they are named as aux outputs, program
        // (bucket 2: aux 3) or preview side (bucket 41: aux 3).
        {552, "0 3 0 4096 32768 32768 0 0 2", {{"1", "MVR_Source", "2 0 8 3 1 1"}}},
        {552, "0 3 0 4096 32768 32768 0 0 41", {{"1", "MVR_Source", "2 0 8 3 1 0"}}},
        // An output card's bucket: slot 12, output 2, program side.
        {552, "1 3 0 4096 32768 32768 0 0 33", {{"2", "MVR_Source", "2 3 12 2 1 1"}}},
    };
    // A name cut at a bar is what its receivers expect: nothing is reported.
    MessageCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), c.expected);
    }
    EXPECT_FALSE(capture.Contains("separator")) << capture.All();
}

TEST(MultiviewerEvents, anInvalidBucketIsReportedAndSendsNothing) {
    MessageCapture capture;
    EXPECT_TRUE(ObservedGuiChanges(552, "0 3 0 4096 32768 32768 0 0 80").empty());
    EXPECT_TRUE(capture.Contains("SrcBucketIdx is invalid (80)!")) << capture.All();
}

TEST(MultiviewerEvents, aCrosspointSourceIsNamedByThePanelsTables) {
    RecordingGui gui;
    CrosspointPanel panel;
    SetCtrlMainMgr(&panel);
    std::string text = "0 0 1 4096 32768 32768 0 0 0";
    EXPECT_EQ(GetMenuCtrlInterface()->ObserverUpdate(552, text.data()), 0);
    SetCtrlMainMgr(nullptr);
    ASSERT_EQ(gui.changes.size(), 1U);
    EXPECT_EQ(gui.changes[0].device, "1");
    EXPECT_EQ(gui.changes[0].property, "MVR_Source");
    EXPECT_EQ(gui.changes[0].value.rfind("0 1 3 ", 0), 0U) << gui.changes[0].value;
}

} // namespace
