/*
 * Checks that a live RasterBox stores its mode in the settings record and reports it to its
 * observers at once, without a batch. The parent kind selects the event number, and the numbers
 * given to the constructor are sent as they are. The last test takes the path through the handler
 * with a mode outside the range.
 */
#include "live/RasterBox.h"
#include "support/EventLog.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parent kinds 1 and 14 share event 134 and are told apart by the third number. In "134: 2 3 14 1
// 5" the 3 and 5 are the constructor's numbers, 14 the parent kind and 1 the mode.
TEST(LiveRasterBox, parentKindChoosesTheEvent) {
    const struct {
        int parent;
        ePanelType panel;
        const char* event;
    } cases[] = {
        {1, MIXER_PANEL, "134: 1 3 1 1 5"},  {14, AUX_PANEL, "134: 2 3 14 1 5"},  {20, NAC_PANEL, "136: 9 3 20 1 5"},
        {21, MVR_PANEL, "138: 10 3 21 1 5"}, {22, UOC_PANEL, "140: 11 3 22 1 5"},
    };
    for (const auto& c : cases) {
        RasterBoxSettings settings;
        RasterBoxStatus status;
        RasterBox box(&settings, &status, 3, 5, c.panel, static_cast<eTestPatternSelParent>(c.parent));
        EventLog observer;
        box.RegisterObserver(&observer);
        EXPECT_EQ(box.SetRasterBoxMode(MODE_ON), SYS_OK);
        EXPECT_EQ(settings.GetRasterBoxMode(), MODE_ON);
        EXPECT_EQ(observer.events, std::vector<std::string>{c.event});
    }
}

// A repeated value is sent again, and a box without a record still sends the mode it was given.
// This differs from a PIP window, which stays silent without a record.
TEST(LiveRasterBox, everySetIsReportedEvenWithoutChangeOrRecord) {
    RasterBoxSettings settings;
    RasterBoxStatus status;
    RasterBox box(&settings, &status, 0, 2, MVR_PANEL, TP_SEL_PARENT_MV_OUTPUT);
    RasterBox detached(nullptr, nullptr, 0, 1, MVR_PANEL, TP_SEL_PARENT_MV_OUTPUT);
    EventLog observer;
    box.RegisterObserver(&observer);
    detached.RegisterObserver(&observer);
    box.SetRasterBoxMode(MODE_ON);
    box.SetRasterBoxMode(MODE_ON);
    EXPECT_EQ(detached.SetRasterBoxMode(MODE_OFF), SYS_OK);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"138: 10 0 21 1 2", "138: 10 0 21 1 2", "138: 10 0 21 0 1"}));
}

TEST(LiveRasterBox, anOutOfRangeMessageSwitchesTheBoxOff) {
    RasterBoxSettings settings;
    RasterBoxStatus status;
    // Starts from MODE_ON so that the final MODE_OFF must come from the message.
    settings.SetRasterBoxMode(MODE_ON);
    RasterBox box(&settings, &status, 1, 0, MIXER_PANEL, static_cast<eTestPatternSelParent>(0));
    EventLog observer;
    box.RegisterObserver(&observer);
    RasterBoxHandler handler;
    auto store = ParseStore("<PSTOutput Num=\"0\"><RasterBox Num=\"0\"><RasterBoxMode>2</RasterBoxMode></RasterBox>"
                            "</PSTOutput>");
    // Moves the store to the output's section, where the raster box element lies.
    store->SelectSection(DL_PSTOutput, 0);
    MessageCapture capture;
    // The bad value is reported and replaced, not refused: 2 becomes MODE_OFF, is stored and sent
    // as 0, and the result is still SYS_OK.
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &box, &status), SYS_OK);
    EXPECT_TRUE(capture.Contains("out of range"));
    EXPECT_EQ(settings.GetRasterBoxMode(), MODE_OFF);
    EXPECT_EQ(observer.events, std::vector<std::string>{"134: 1 1 0 0 0"});
}

} // namespace
