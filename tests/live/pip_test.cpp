/*
 * Exercises a live PIP window, whose setters write to a shared PIPSettings record and whose
 * changes are gathered into a single event at the end of a batch. Batch fixes the order the window
 * needs: StartChunk, the setters, then FinishChunk, which sends the event and clears the change
 * marks. The parent kind selects the event number, its leading fields and which post-check flag a
 * setter raises. Windows without a record, without notification or with an unknown parent cover
 * the silent cases.
 */
#include "live/PIP.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Counts the words after the first colon, so the event number is left out: "116: 1 3" gives 2.
// Without a colon, find returns npos, adding 1 wraps to 0, and the whole text is counted.
size_t FieldCount(const std::string& event) {
    std::istringstream words(event.substr(event.find(':') + 1));
    size_t count = 0;
    for (std::string word; words >> word;)
        ++count;
    return count;
}

// A window on panel 2, numbers 3 and 4, DVI connector, over a record holding the 720p-in-1080i defaults.
class LivePIP : public testing::Test {
protected:
    void SetUp() override { settings.Init(0, DL_PIP); }

    // Registers the observer on each call, so it is meant to be used once per window; the tests
    // build a new PIP for each batch. The log is cleared first, so the returned copy holds just
    // this batch.
    std::vector<std::string> Batch(PIP& pip, const std::function<void(PIP&)>& setters) {
        observer.events.clear();
        pip.RegisterObserver(&observer);
        pip.StartChunk();
        setters(pip);
        pip.FinishChunk();
        return observer.events;
    }

    PIPSettings settings;
    EventLog observer;
};

TEST_F(LivePIP, batchSendsTheWholeGeometryInTheParentsEvent) {
    // Sets one coordinate and the four mask edges, while the expected event still lists every
    // rectangle and both aspect ratio values.
    const auto setters = [](PIP& pip) {
        pip.GetOWINRectSetIF()->SetHPos(10);
        pip.GetMaskSetIF()->SetLeft(1.5f);
        pip.GetMaskSetIF()->SetRight(2.5f);
        pip.GetMaskSetIF()->SetTop(3.5f);
        pip.GetMaskSetIF()->SetBottom(4.5f);
    };
    // Three rectangles come first, OWIN with the new HPos 10 and then IWIN at 1280 by 720. The
    // mask follows as top, bottom, left, right, which is not the order of the setters, and the
    // aspect ratio type and custom ratio end the list. That makes 12 + 4 + 2 = 18 fields.
    const std::string geometry = "10 0 1920 1080 0 0 1280 720 0 0 1920 1080 3.500000 4.500000 1.500000 2.500000 "
                                 "1778 1.778000";
    // Panel 2 and number 3 are sent as 3 and 4, followed by the connector. The keyframe and the
    // output channel add the second number, 4 sent as 5, so they have 5 + 18 = 23 fields against 4
    // + 18 = 22 for the universal input.
    const struct {
        PIPSelParent parent;
        std::string event;
        size_t fields;
    } cases[] = {
        {PIP_SEL_PARENT_UNIVERSAL_INPUT, "116: 1 3 4 3 " + geometry, 22},
        {PIP_SEL_PARENT_KEYFRAME, "117: 1 3 4 3 5 " + geometry, 23},
        {PIP_SEL_PARENT_UO_CHANNEL, "118: 1 3 4 3 5 " + geometry, 23},
    };
    for (const auto& c : cases) {
        // The previous parent left its HPos and mask in the shared record, so each pass starts
        // again from the defaults.
        settings.Init(0, DL_PIP);
        PIP pip(2, c.parent, 3, 4, CONNECTOR_DVI, &settings, true);
        const auto events = Batch(pip, setters);
        // Has to be fatal, because events[0] is read next.
        ASSERT_EQ(events, std::vector<std::string>{c.event}) << c.parent;
        EXPECT_EQ(FieldCount(events[0]), c.fields) << c.parent;
        EXPECT_FALSE(settings.GetOWINRectSettings()->AnythingSet()) << "the batch's flags are spent";
        EXPECT_FALSE(settings.GetMaskSettings()->AnythingSet());
    }
}

// Three ways to stay silent, with different side effects. An empty batch has nothing to send, an
// unknown parent has no event but still uses up the marks, and a window built with notification
// off stores the value without an event or a post-check flag.
TEST_F(LivePIP, aBatchWithoutChangeOrAnUnknownParentSendsNothing) {
    PIP input(0, PIP_SEL_PARENT_UNIVERSAL_INPUT, 0, 0, CONNECTOR_BNC, &settings, true);
    EXPECT_TRUE(Batch(input, [](PIP&) {}).empty());

    PIP other(0, static_cast<PIPSelParent>(3), 0, 0, CONNECTOR_BNC, &settings, true);
    EXPECT_TRUE(Batch(other, [](PIP& p) { p.GetIWINRectSetIF()->SetVSize(4); }).empty());
    EXPECT_FALSE(settings.GetIWINRectSettings()->AnythingSet()) << "flags are still spent";

    PIP quiet(0, PIP_SEL_PARENT_UNIVERSAL_INPUT, 0, 0, CONNECTOR_BNC, &settings, false);
    InitPostCheckVars();
    EXPECT_TRUE(Batch(quiet, [](PIP& p) { p.SetAspectRatioType(ASPECT_RATIO_4_3); }).empty());
    EXPECT_EQ(settings.GetAspectRatioType(), ASPECT_RATIO_4_3);
    EXPECT_FALSE(GetPostCheck(eChunkGeneral));
}

// The custom ratio does not touch the ratio type, so the event ends with 1778 followed by
// 2.350000. The second FinishChunk finds no change left and adds nothing.
TEST_F(LivePIP, aspectRatioAloneIsReportedOnce) {
    PIP pip(0, PIP_SEL_PARENT_UNIVERSAL_INPUT, 1, 0, CONNECTOR_HD15, &settings, true);
    pip.RegisterObserver(&observer);
    pip.StartChunk();
    EXPECT_EQ(pip.SetCustomAspectRatio(2.35f), SYS_OK);
    pip.FinishChunk();
    pip.FinishChunk();
    ASSERT_EQ(observer.events.size(), 1u) << "the changed mark is cleared with the event";
    EXPECT_EQ(observer.events[0], "116: 1 1 2 2 0 0 1920 1080 0 0 1280 720 0 0 1920 1080 0.000000 0.000000 0.000000 "
                                  "0.000000 1778 2.350000");
}

// For the rectangles and the aspect ratio the flag follows the window's parent, not the field
// being set. Both flags are checked, so raising the two together would fail as well.
TEST_F(LivePIP, keyFrameChangesRaiseTheDVEFlagAndOthersTheGeneralOne) {
    const std::vector<std::pair<const char*, std::function<void(PIP&)>>> setters = {
        {"iwin", [](PIP& p) { p.GetIWINRectSetIF()->SetHPos(1); }},
        {"owin", [](PIP& p) { p.GetOWINRectSetIF()->SetVPos(1); }},
        {"uncropped", [](PIP& p) { p.GetUncroppedOWINRectSetIF()->SetHSize(1); }},
        {"type", [](PIP& p) { p.SetAspectRatioType(ASPECT_RATIO_1_1); }},
        {"custom", [](PIP& p) { p.SetCustomAspectRatio(1.0f); }},
    };
    const struct {
        PIPSelParent parent;
        tag_eChunkSignalType raised, quiet;
    } cases[] = {
        {PIP_SEL_PARENT_KEYFRAME, eChunkDVE, eChunkGeneral},
        {PIP_SEL_PARENT_UNIVERSAL_INPUT, eChunkGeneral, eChunkDVE},
        {PIP_SEL_PARENT_UO_CHANNEL, eChunkGeneral, eChunkDVE},
    };
    for (const auto& c : cases) {
        PIP pip(0, c.parent, 0, 0, CONNECTOR_BNC, &settings, true);
        for (const auto& [name, set] : setters) {
            // Clearing before each setter makes every one of them prove its own flag, rather than
            // inherit it from the one before.
            InitPostCheckVars();
            set(pip);
            EXPECT_TRUE(GetPostCheck(c.raised)) << c.parent << " " << name;
            EXPECT_FALSE(GetPostCheck(c.quiet)) << c.parent << " " << name;
        }
        // The mask always reports as picture-in-picture geometry.
        InitPostCheckVars();
        pip.GetMaskSetIF()->SetTop(1.0f);
        EXPECT_TRUE(GetPostCheck(eChunkDVE)) << c.parent;
    }
}

TEST_F(LivePIP, messageAppliedThroughTheHandlerIsReportedAtTheEndOfTheBatch) {
    PIP pip(1, PIP_SEL_PARENT_UO_CHANNEL, 0, 2, CONNECTOR_BNC, &settings, true);
    PIPHandler handler;
    PIPStatus status;
    auto message = ParseStore("<PIP Num=\"0\"><PipAR>0</PipAR><PipCustomAR>2.35</PipCustomAR>"
                              "<IWIN Num=\"0\"><HPos>8</HPos><Vpos>4</Vpos><HSize>704</HSize><VSize>472</VSize></IWIN>"
                              "<PipMask Num=\"0\"><MaskLeft>1</MaskLeft><MaskRight>2</MaskRight><MaskTop>3</MaskTop>"
                              "<MaskBottom>4</MaskBottom></PipMask></PIP>");
    // The handler runs inside the batch, so its many separate sets end in one event. The mask
    // values 1 2 3 4 for left, right, top and bottom come out as 3 4 1 2.
    const auto events = Batch(pip, [&](PIP& p) { EXPECT_EQ(handler.ProcessXMLSettings(*message, &p, &status), 0); });
    EXPECT_EQ(events, std::vector<std::string>{"118: 1 2 1 1 3 0 0 1920 1080 8 4 704 472 0 0 1920 1080 3.000000 "
                                               "4.000000 1.000000 2.000000 0 2.350000"});
}

// Setters answer SYS_OK with no record behind them, so a caller cannot learn from the result that
// the value was dropped. Notification is on here, yet neither the event nor the general flag
// appears.
TEST_F(LivePIP, withoutARecordNothingIsStoredOrSent) {
    PIP pip(0, PIP_SEL_PARENT_UNIVERSAL_INPUT, 0, 0, CONNECTOR_BNC, nullptr, true);
    InitPostCheckVars();
    const auto events = Batch(pip, [](PIP& p) {
        EXPECT_EQ(p.SetAspectRatioType(ASPECT_RATIO_4_3), SYS_OK);
        EXPECT_EQ(p.GetOWINRectSetIF()->SetHSize(5), SYS_OK);
    });
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(GetPostCheck(eChunkGeneral));
}

} // namespace
