#include "ObserverRig.h"

#include "foundation/SysErrors.h"
#include "frame/Frame.h"
#include "support/MessageCapture.h"
#include "support/RecordingRemotePanels.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(AuxDSKEvents, eventsReachTheGuiAsTheirProperties) {
    struct Case {
        int event;
        const char* text;
        std::vector<GuiChange> expected;
    };
    const Case cases[] = {
        // The button itself is dropped from a clearing.
        {411, "4 1 11 4 2", {{"", "AUX_ClearAll", "1|11|4|2"}}},
        {414, "4|11|3|Studio|0", {{"4 11 4", "AUX_OutCardPvwName", "Studio"}}},
        {414, "4|11|3|Studio|1", {{"4 11 4", "AUX_OutCardName", "Studio"}}},
        {414, "4|11|3|Studio", {{"4 11 4", "AUX_OutCardName", "Studio"}}},
        {414, "4|11|3", {}},
        // Mixers count cards from 0 within their kind; the GUI knows the slot.
        {415, "0 0 2 1", {{"0 8 3", "AUX_OutMixerType", "1"}}},
        {415, "3 2 1 0", {{"3 13 2", "AUX_OutMixerType", "0"}}},
        {415, "4 1 7 1", {{"4 12 8", "AUX_OutMixerType", "1"}}},
        // The device lists the aux buttons (from 1) that show the mixer's output: by default button 14 shows the
        // last output of the third NAC card; an output no button shows gives an empty list.
        {416, "4 2 7 30", {{"14", "AUX_OutTransRate", "30"}}},
        {419, "4 2 7 1", {{"14", "AUX_OutTransAuto", "1"}}},
        {416, "5 0 0 30", {{"", "AUX_OutTransRate", "30"}}},
        {423, "1", {{"", "KY_ExtDSK", "1"}}},
        {417, "1|2|3|4", {}},
        {421, "1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), c.expected);
    }
}

// Runs event 410 for one aux button with a panel hub present; the caller's recording GUI collects the changes.
int AuxAssignment(const char* index) {
    PanelHubInPlace hub;
    std::string text = index;
    return GetMenuCtrlInterface()->ObserverUpdate(410, text.data());
}

TEST(AuxDSKEvents, anAuxAssignmentSendsItsMapRecordThenItsLock) {
    RecordingRemotePanels remote;
    {
        // Without frame settings there is no bucket to read: nothing is sent, the remote panels still hear.
        RecordingGui gui;
        EXPECT_GE(AuxAssignment("0"), 0);
        EXPECT_TRUE(gui.changes.empty());
    }
    StartFrameMgr();
    RecordingGui gui;
    EXPECT_GE(AuxAssignment("2"), 0);
    ASSERT_EQ(gui.changes.size(), 2U);
    EXPECT_EQ(gui.changes[0].device, "");
    EXPECT_EQ(gui.changes[0].property, "AUX_OutMap");
    const QStringList record = QString::fromStdString(gui.changes[0].value).split(QLatin1Char('|'));
    ASSERT_EQ(record.size(), 6) << gui.changes[0].value;
    EXPECT_EQ(record[0], QStringLiteral("3"));
    EXPECT_EQ(gui.changes[1].device, "3");
    EXPECT_EQ(gui.changes[1].property, "AUX_OutStatusChange");
    EXPECT_EQ(gui.values[1].typeId(), QMetaType::Int);
    EXPECT_EQ(remote.events.size(), 2U);
}

TEST(AuxDSKEvents, anAuxButtonBeyondTheThirtyIsReported) {
    RecordingRemotePanels remote;
    MessageCapture capture;
    RecordingGui gui;
    EXPECT_EQ(AuxAssignment("30"), SYS_RANGE);
    EXPECT_TRUE(gui.changes.empty());
    EXPECT_TRUE(capture.Contains("MenuCtrlInterface::ObserverUpdate: Event 410|30, Error -9994")) << capture.All();
    EXPECT_EQ(remote.events.size(), 1U);
}

} // namespace
