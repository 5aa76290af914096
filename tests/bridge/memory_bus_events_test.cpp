#include "ObserverRig.h"

#include "foundation/SysErrors.h"
#include "support/MessageCapture.h"
#include "support/RecordingRemotePanels.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Observed {
    int status;
    std::vector<GuiChange> changes;
};

Observed RunWithPanel(int event, std::string text, CtrlMain& panel) {
    RecordingGui gui;
    SetCtrlMainMgr(&panel);
    const int status = GetMenuCtrlInterface()->ObserverUpdate(event, text.data());
    SetCtrlMainMgr(nullptr);
    return {status, gui.changes};
}

TEST(MemoryBusEvents, memoryModeAndEnables) {
    struct Case {
        int event;
        const char* text;
        std::vector<GuiChange> expected;
    };
    const Case cases[] = {
        {401, "2", {{"Mode", "MEM_Action", "2"}}},
        {404, "0 1 1", {{"0", "MEM_Active", "1,1"}}},
        // The extra words of the system and DVE modules arrive joined with commas.
        {404, "3 2 1 a b", {{"3", "MEM_Active", "2,1,a,b"}}},
        {404, "3 2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), c.expected);
    }
}

TEST(MemoryBusEvents, busMapRecordsGoToTheirSide) {
    CtrlMain panel;
    struct Case {
        int event;
        const char* device;
        const char* property;
    };
    const Case cases[] = {
        {406, "1", "BusMap"},
        {408, "0", "BusMap"},
        {407, "1", "BusLinearKeyCut"},
        {409, "0", "BusLinearKeyCut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const Observed seen = RunWithPanel(c.event, "5", panel);
        EXPECT_GE(seen.status, 0);
        ASSERT_EQ(seen.changes.size(), 1U);
        EXPECT_EQ(seen.changes[0].device, c.device);
        EXPECT_EQ(seen.changes[0].property, c.property);
        const QStringList record = QString::fromStdString(seen.changes[0].value).split(QLatin1Char('|'));
        ASSERT_EQ(record.size(), 11) << seen.changes[0].value;
        EXPECT_EQ(record[0], QStringLiteral("5"));
    }
}

// A button the translator does not have: nothing for the GUI, the status is reported and returned; the left-side
// events still reach the remote panels.
TEST(MemoryBusEvents, aButtonOutOfRangeIsReported) {
    CtrlMain panel;
    for (int event : {406, 408}) {
        SCOPED_TRACE(event);
        RecordingRemotePanels remote;
        MessageCapture capture;
        const Observed seen = RunWithPanel(event, "80", panel);
        EXPECT_EQ(seen.status, SYS_RANGE);
        EXPECT_TRUE(seen.changes.empty());
        EXPECT_TRUE(capture.Contains("MenuCtrlInterface::ObserverUpdate: Event " + std::to_string(event) +
                                     "|80, Error -9994"))
            << capture.All();
        EXPECT_EQ(remote.events.size(), event == 406 ? 1U : 0U);
    }
}

TEST(MemoryBusEvents, colourBackgroundBeyondTheTableIsSentAsZeros) {
    EXPECT_EQ(ObservedGuiChanges(412, "7"), (std::vector<GuiChange>{{"7", "ColorBucket", "0 0 0"}}));
}

TEST(MemoryBusEvents, crosspointNames) {
    CrosspointPanel panel;
    RecordingRemotePanels remote;
    // Crosspoint 1 is input 2 of slot 3 on connector 1; the name is cut at a bar as its receivers cut it, which is
    // no fault to report.
    MessageCapture cut;
    const Observed named = RunWithPanel(413, "1|Cam|era", panel);
    EXPECT_EQ(named.status, 0);
    ASSERT_FALSE(named.changes.empty());
    EXPECT_EQ(named.changes[0], (GuiChange{"3 2 1", "Name", "Cam"}));
    EXPECT_FALSE(cut.Contains("separator")) << cut.All();
    // Without a name part nothing is sent, and the remote panels still hear of it.
    const Observed unnamed = RunWithPanel(413, "1", panel);
    EXPECT_EQ(unnamed.status, 0);
    EXPECT_TRUE(unnamed.changes.empty());
    // A crosspoint no card input feeds: its translation's status is returned.
    MessageCapture capture;
    const Observed unplaced = RunWithPanel(413, "9|X", panel);
    EXPECT_LT(unplaced.status, 0);
    EXPECT_TRUE(unplaced.changes.empty());
    EXPECT_EQ(remote.events.size(), 3U);
}

} // namespace
