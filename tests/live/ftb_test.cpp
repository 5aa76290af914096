/*
 * Drives a live FTB laid over a settings record and compares three things: the code a setter
 * answers, the event text it sends to its observer, and what the record holds afterwards. Curve
 * and time go through the record and are reported only if it takes them, while mode and auto
 * transition are reported without being stored. Messages applied through the handler end in the
 * same setters. The post-check flags are global, so the fixture resets them before each test.
 */
#include "live/FTB.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A settings record that refuses the setters it is told to.
class RefusingSettings : public FTBSettings {
public:
    // While refusing, the base setter is not called, so neither the value nor its set flag
    // changes.
    int SetTransCurve(TransCurve value) override { return refuse ? SYS_RANGE : FTBSettings::SetTransCurve(value); }
    int SetTransTime(unsigned short value) override { return refuse ? SYS_RANGE : FTBSettings::SetTransTime(value); }
    int SetMode(unsigned char value) override { return refuse ? SYS_RANGE : FTBSettings::SetMode(value); }
    bool refuse = false;
};

class LiveFTB : public testing::Test {
protected:
    void SetUp() override {
        live.RegisterObserver(&log);
        settings.UnSetAll();
        InitPostCheckVars();
    }

    RefusingSettings settings;
    FTB live{&settings};
    EventLog log;
};

TEST_F(LiveFTB, settingsChangesAreStoredAndReportedAtOnceWithTheValueAlone) {
    const struct {
        std::function<int(FTB&)> call;
        int accepted;
        // The curve setter hands on the record's code, but the time setter answers SYS_OK even
        // when the record refuses; only the absent event and the unset flag show it.
        int refused;
        const char* event;
        std::function<bool(const FTBSettings&)> stored;
    } cases[] = {
        {[](FTB& f) { return f.SetTransTime(45); }, SYS_OK, SYS_OK, "151: 45",
         [](auto& s) { return s.GetTransTime() == 45; }},
        {[](FTB& f) { return f.SetTransCurve(TRANS_CURVE_EXP); }, SYS_OK, SYS_RANGE, "152: 3",
         [](auto& s) { return s.GetTransCurve() == TRANS_CURVE_EXP; }},
    };
    for (const auto& c : cases) {
        // Assigning in place restores defaults and clears refuse while keeping the address that
        // live was built with.
        settings = RefusingSettings();
        settings.UnSetAll();
        log.events.clear();
        EXPECT_EQ(c.call(live), c.accepted) << c.event;
        EXPECT_EQ(log.events, std::vector<std::string>{c.event});
        EXPECT_TRUE(c.stored(settings)) << c.event;
        EXPECT_TRUE(settings.AnythingSet()) << c.event;

        settings = RefusingSettings();
        settings.UnSetAll();
        settings.refuse = true;
        log.events.clear();
        EXPECT_EQ(c.call(live), c.refused) << c.event;
        EXPECT_TRUE(log.events.empty()) << c.event << " is not reported when the record refuses it";
        EXPECT_FALSE(settings.AnythingSet()) << c.event;
    }
    EXPECT_FALSE(GetPostCheck(eChunkME)) << "nothing waits for the batch end";
}

// The mode and the auto transition are the frame's fade state: reported with any value, kept nowhere, even when the
// record would refuse the value.
TEST_F(LiveFTB, theFadeStateAndTheCommandStoreNothing) {
    const unsigned char defaultMode = settings.GetMode();
    settings.refuse = true;
    EXPECT_EQ(live.SetAutoTransInProgress(1), 0);
    // The repeated value is expected as a second event, because reports are not filtered for
    // changes.
    EXPECT_EQ(live.SetAutoTransInProgress(1), 0);
    EXPECT_EQ(live.SetMode(1), 0);
    EXPECT_EQ(live.SetMode(200), 0);
    EXPECT_EQ(live.AutoTrans(), 0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"154: 1", "154: 1", "155: 1", "155: 200"}));
    EXPECT_FALSE(settings.AnythingSet());
    EXPECT_EQ(settings.GetMode(), defaultMode);
    EXPECT_FALSE(GetPostCheck(eChunkME));
}

TEST_F(LiveFTB, aMessageReportsTheFadeStateFirst) {
    FTBHandler handler;
    auto in = ParseStore("<FTB Num=\"0\"><TransCurve>2</TransCurve><AutoTransIP>0</AutoTransIP><Mode>1</Mode>"
                         "<TransTime>60</TransTime></FTB>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &live, &live), SYS_OK);
    // The message lists curve, auto transition, mode, time, yet the events come as 154, 151, 155,
    // 152, so the order is not that of the message.
    EXPECT_EQ(log.events, (std::vector<std::string>{"154: 0", "151: 60", "155: 1", "152: 2"}));
    EXPECT_EQ(settings.GetTransCurve(), TRANS_CURVE_LOG);
    EXPECT_EQ(settings.GetTransTime(), 60);
    EXPECT_EQ(settings.GetMode(), 0) << "the mode only passes through";
}

TEST(LiveFTBWithoutRecord, refusesTheCurveAndStillPassesOnTheFadeState) {
    FTB live{nullptr};
    EventLog log;
    live.RegisterObserver(&log);
    EXPECT_EQ(live.SetTransCurve(TRANS_CURVE_S), SYS_MISSING_IF);
    // With no record the time is answered with 0 although nothing is stored or reported; only the
    // curve setter tells the caller.
    EXPECT_EQ(live.SetTransTime(5), 0);
    EXPECT_EQ(live.SetMode(1), 0);
    EXPECT_EQ(live.SetAutoTransInProgress(0), 0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"155: 1", "154: 0"}));
}

} // namespace
