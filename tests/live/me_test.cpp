/*
 * Checks the live mixer bank, which takes calls from a test, a parsed frame message or a console
 * line and passes the values on to a settings record and a status record. A setting goes to its
 * record and at once to the observers, while transition state is only marked as changed and goes
 * out when FinishChunk runs. The tests read the records back and compare the event texts gathered
 * in an EventLog, so they fix both what is stored and when it is told. Post-check flags are
 * reached through free functions, so tests that read them reset them first.
 */
#include "live/ME.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class LiveME : public testing::Test {
protected:
    void SetUp() override {
        live.RegisterObserver(&log);
        // The flags do not belong to the fixture's objects, so one raised by an earlier test in
        // the same process would still be up here and fail the eChunkME check on settings.
        InitPostCheckVars();
    }

    // Both records stand above the live object because it is given their addresses: members are
    // built from the top down and destroyed in reverse, so the records outlive it.
    MESettings settings;
    MEStatus status;
    ME live{MIXER_PANEL, 1, &settings, &status};
    EventLog log;
};

TEST_F(LiveME, settingsAreStoredAndReportedAtOnce) {
    // Each case pairs a setter on the live object with a read of the record behind it, so a value
    // that was reported but not stored, or stored but not reported, fails.
    const struct {
        std::function<int(ME&)> set;
        std::function<bool(const MESettings&)> stored;
        // The text is the event number, 1 for a full bank or 0 for the half bank, the bank number
        // and the value. SetTransPos(1234) on full bank 1 thus gives "300: 1 1 1234", and a float
        // is written with six decimals.
        const char* event;
    } cases[] = {
        {[](ME& m) { return m.SetTransPos(1234); }, [](auto& s) { return s.GetTransPos() == 1234; }, "300: 1 1 1234"},
        {[](ME& m) { return m.SetCLNOut(static_cast<eCLNOut>(6)); }, [](auto& s) { return s.GetCLNOut() == 6; },
         "316: 1 1 6"},
        {[](ME& m) { return m.SetTransCurve(TRANS_CURVE_EXP); },
         [](auto& s) { return s.GetTransCurve() == TRANS_CURVE_EXP; }, "306: 1 1 3"},
        {[](ME& m) { return m.SetTransTime(90); }, [](auto& s) { return s.GetTransTime() == 90; }, "307: 1 1 90"},
        {[](ME& m) { return m.SetTransType(static_cast<TransType>(1)); }, [](auto& s) { return s.GetTransType() == 1; },
         "308: 1 1 1"},
        {[](ME& m) { return m.SetWipeType(static_cast<WipeType>(7)); }, [](auto& s) { return s.GetWipeType() == 7; },
         "350: 1 1 7"},
        {[](ME& m) { return m.SetWipeEdgeType(static_cast<WipeEdgeType>(4)); },
         [](auto& s) { return s.GetWipeEdgeType() == 4; }, "351: 1 1 4"},
        {[](ME& m) { return m.SetWipeEdgeWidth(300); }, [](auto& s) { return s.GetWipeEdgeWidth() == 300; },
         "352: 1 1 300"},
        {[](ME& m) { return m.SetWipeDirection(static_cast<WipeDirection>(2)); },
         [](auto& s) { return s.GetWipeDirection() == 2; }, "353: 1 1 2"},
        {[](ME& m) { return m.SetWipeHPos(-20); }, [](auto& s) { return s.GetWipeHPos() == -20; }, "354: 1 1 -20"},
        {[](ME& m) { return m.SetWipeVPos(1079); }, [](auto& s) { return s.GetWipeVPos() == 1079; }, "355: 1 1 1079"},
        {[](ME& m) { return m.SetWipeAspectRatioType(static_cast<eAspectRatio>(1333)); },
         [](auto& s) { return s.GetWipeAspectRatioType() == 1333; }, "356: 1 1 1333"},
        {[](ME& m) { return m.SetWipeCustomAspectRatio(1.5f); },
         [](auto& s) { return s.GetWipeCustomAspectRatio() == 1.5f; }, "357: 1 1 1.500000"},
    };
    for (const auto& c : cases) {
        log.events.clear();
        // Clears the marks left by the case before, so that AnythingSet below can only be true
        // through this case's own setter.
        settings.UnSetAll();
        EXPECT_EQ(c.set(live), 0) << c.event;
        EXPECT_TRUE(c.stored(settings)) << c.event;
        EXPECT_TRUE(settings.AnythingSet()) << c.event;
        // Comparing the whole list also rules out a second event for the same call.
        EXPECT_EQ(log.events, std::vector<std::string>{c.event});
    }
    EXPECT_FALSE(GetPostCheck(eChunkME)) << "settings report at once, not at the batch end";
}

// Records that refuse every value.
class RefusingMESettings : public MESettings {
public:
    // None of these overrides calls the base setter, so the record keeps its old value and the
    // live object sees only the SYS_RANGE answer.
    int SetTransPos(unsigned short) override { return SYS_RANGE; }
    int SetCLNOut(eCLNOut) override { return SYS_RANGE; }
    int SetTransCurve(TransCurve) override { return SYS_RANGE; }
    int SetTransTime(unsigned short) override { return SYS_RANGE; }
    int SetTransType(TransType) override { return SYS_RANGE; }
    int SetWipeType(WipeType) override { return SYS_RANGE; }
    int SetWipeEdgeType(WipeEdgeType) override { return SYS_RANGE; }
    int SetWipeEdgeWidth(unsigned short) override { return SYS_RANGE; }
    int SetWipeDirection(WipeDirection) override { return SYS_RANGE; }
    int SetWipeHPos(int) override { return SYS_RANGE; }
    int SetWipeVPos(int) override { return SYS_RANGE; }
    int SetWipeAspectRatioType(eAspectRatio) override { return SYS_RANGE; }
    int SetWipeCustomAspectRatio(float) override { return SYS_RANGE; }
};

// Refuses the three transition states in the same way, which leaves the record at its starting
// values while the live object still treats each one as changed.
class RefusingMEStatus : public MEStatus {
public:
    int SetTransInProgress(unsigned char) override { return SYS_RANGE; }
    int SetAutoTransInProgress(unsigned char) override { return SYS_RANGE; }
    int SetTBarDead(unsigned char) override { return SYS_RANGE; }
};

// A refused setting is not reported; the time and the type answer 0 even then, the others the record's answer.
TEST(LiveMERefused, refusedSettingsAreNotReportedAndAnswerByTheirRule) {
    const struct {
        std::function<int(ME&)> set;
        int answer;
    } cases[] = {
        {[](ME& m) { return m.SetTransPos(1); }, SYS_RANGE},
        {[](ME& m) { return m.SetCLNOut(static_cast<eCLNOut>(2)); }, SYS_RANGE},
        {[](ME& m) { return m.SetTransCurve(TRANS_CURVE_S); }, SYS_RANGE},
        {[](ME& m) { return m.SetTransTime(30); }, 0},
        {[](ME& m) { return m.SetTransType(static_cast<TransType>(1)); }, 0},
        {[](ME& m) { return m.SetWipeType(static_cast<WipeType>(2)); }, SYS_RANGE},
        {[](ME& m) { return m.SetWipeEdgeType(static_cast<WipeEdgeType>(1)); }, SYS_RANGE},
        {[](ME& m) { return m.SetWipeEdgeWidth(3); }, SYS_RANGE},
        {[](ME& m) { return m.SetWipeDirection(static_cast<WipeDirection>(1)); }, SYS_RANGE},
        {[](ME& m) { return m.SetWipeHPos(4); }, SYS_RANGE},
        {[](ME& m) { return m.SetWipeVPos(5); }, SYS_RANGE},
        {[](ME& m) { return m.SetWipeAspectRatioType(static_cast<eAspectRatio>(1)); }, SYS_RANGE},
        {[](ME& m) { return m.SetWipeCustomAspectRatio(2.0f); }, SYS_RANGE},
    };
    RefusingMESettings settings;
    MEStatus status;
    ME live(MIXER_PANEL, 0, &settings, &status);
    EventLog log;
    live.RegisterObserver(&log);
    for (const auto& c : cases)
        EXPECT_EQ(c.set(live), c.answer);
    // The log is not cleared between cases, so one check after the loop covers all the setters.
    EXPECT_TRUE(log.events.empty());
}

// The transition state is marked and the bank's post-check raised whatever the status record answers.
TEST(LiveMERefused, theTransitionStateIsMarkedEvenWhenTheStatusRefusesIt) {
    MESettings settings;
    RefusingMEStatus status;
    ME live(HALF_MIXER_PANEL, 0, &settings, &status);
    EventLog log;
    live.RegisterObserver(&log);
    InitPostCheckVars();
    EXPECT_EQ(live.SetTransInProgress(1), 0);
    EXPECT_EQ(live.SetAutoTransInProgress(1), 0);
    // The cast selects the status setter; the command of the same name is called with a bool in
    // the commands test and marks nothing.
    EXPECT_EQ(live.SetTBarDead(static_cast<unsigned char>(0)), 0);
    EXPECT_TRUE(GetPostCheck(eChunkME));
    EXPECT_TRUE(live.IsAutoTransInProgressChanged());
    live.FinishChunk();
    // The values are read from the record when the batch closes, not kept from the calls: 1, 1 and
    // 0 were passed in and refused, so the record's 0, 0 and 1 go out.
    EXPECT_EQ(log.events, (std::vector<std::string>{"304: 0 0 0", "302: 0 0 0", "305: 0 0 1"}))
        << "the status record's unchanged values are reported";
}

TEST_F(LiveME, transitionStateIsReportedOnceWhenTheBatchCloses) {
    live.StartChunk();
    EXPECT_EQ(live.SetTransInProgress(1), 0);
    EXPECT_EQ(live.SetAutoTransInProgress(0), 0);
    // The second write to the same state replaces the first; since only a mark is kept until the
    // batch closes, 0 followed by 1 gives the single event "302: 1 1 1".
    EXPECT_EQ(live.SetAutoTransInProgress(1), 0);
    EXPECT_EQ(live.SetTBarDead(static_cast<unsigned char>(0)), 0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(GetPostCheck(eChunkME));
    EXPECT_TRUE(live.IsAutoTransInProgressChanged());
    EXPECT_EQ(status.GetAutoTransInProgress(), 1);

    live.FinishChunk();
    // The order is fixed by FinishChunk as 304, 302, 305 and carries the bank's panel and number
    // before each value.
    EXPECT_EQ(log.events, (std::vector<std::string>{"304: 1 1 1", "302: 1 1 1", "305: 1 1 0"}));
    EXPECT_FALSE(live.IsAutoTransInProgressChanged());

    log.events.clear();
    live.SetTBarDead(static_cast<unsigned char>(1));
    live.FinishChunk();
    // The first FinishChunk dropped the mark, so the second has nothing left to send.
    live.FinishChunk();
    EXPECT_EQ(log.events, std::vector<std::string>{"305: 1 1 1"}) << "only what changed, once";
}

TEST_F(LiveME, commandsAreLeftToTheFrame) {
    // Clears the settings marks so that the check at the end proves the commands wrote nothing,
    // not merely that they wrote equal values.
    settings.UnSetAll();
    MECmdIF& cmd = live;
    EXPECT_EQ(cmd.Cut(), 0);
    EXPECT_EQ(cmd.AutoTrans(), 0);
    EXPECT_EQ(cmd.Trans(2048), 0);
    EXPECT_EQ(cmd.SetTBarDead(true), 0);
    MEHandler handler(1);
    // The same commands also arrive as a frame message; the handler accepts them with SYS_OK, and
    // the records must still stay unmarked.
    auto store = ParseStore("<ME Num=\"0\"><Trans Num=\"0\"><Pos>10</Pos></Trans><AutoTrans/><Cut/><TransDead/></ME>");
    EXPECT_EQ(handler.ProcessXMLCommand(*store, &live), SYS_OK);
    EXPECT_FALSE(settings.AnythingSet());
    EXPECT_FALSE(status.AnythingSet());
    EXPECT_TRUE(log.events.empty());
}

TEST(LiveMEColour, theEdgeColourReportsItsBankAtTheBatchEnd) {
    // The second number of the event tells the banks apart: 1 for full bank 0, 3 for full bank 1
    // and 5 for the half bank. The number after it is the Y value just set.
    const struct {
        ePanelType panel;
        unsigned char me;
        const char* event;
    } cases[] = {
        {MIXER_PANEL, 0, "358: 0 1 5000 32768 32768 0 0 0 -1"},
        {MIXER_PANEL, 1, "358: 0 3 5000 32768 32768 0 0 0 -1"},
        {HALF_MIXER_PANEL, 0, "358: 0 5 5000 32768 32768 0 0 0 -1"},
    };
    for (const auto& c : cases) {
        MESettings settings;
        MEStatus status;
        ME live(c.panel, c.me, &settings, &status);
        EventLog log;
        // The edge colour takes observers of its own, so the log is registered on it and not on
        // the bank.
        live.GetWipeEdgeColor()->RegisterObserver(&log);
        live.StartChunk();
        EXPECT_EQ(live.GetWipeEdgeColorSetIF()->SetY(5000), 0);
        EXPECT_EQ(settings.GetWipeEdgeColorSettings()->GetY(), 5000);
        EXPECT_TRUE(log.events.empty());
        live.FinishChunk();
        EXPECT_EQ(log.events, std::vector<std::string>{c.event});
    }
}

TEST_F(LiveME, aFrameMessageReachesTheRecordsThroughTheLiveObject) {
    MEHandler handler(1);
    // The element is numbered 0 although the live object is bank 1; the events still say bank 1,
    // because that number comes from the live object.
    auto store = ParseStore("<ME Num=\"0\"><TransPos>4096</TransPos><AutoTransIP>1</AutoTransIP>"
                            "<WipeEdgeColor Num=\"0\"><Cb>100</Cb></WipeEdgeColor></ME>");
    live.StartChunk();
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &live, &live), SYS_OK);
    EXPECT_EQ(settings.GetTransPos(), 4096);
    EXPECT_EQ(settings.GetWipeEdgeColorSettings()->GetCb(), 100);
    // Of the three values only the position is a plain bank setting, so it alone is reported while
    // the batch is still open.
    EXPECT_EQ(log.events, std::vector<std::string>{"300: 1 1 4096"});
    live.FinishChunk();
    EXPECT_EQ(log.events.back(), "302: 1 1 1");
}

TEST_F(LiveME, outputWordsGoToTheChosenOutput) {
    MEHandler handler(1);
    ConsoleProbe probe;
    auto run = [&](int number, const std::string& line) {
        auto command = probe.Line(number, line);
        // Writes go to the live object, while each record is passed twice, once to be read by
        // value and once to be written out as XML.
        return handler.ProcessCmd(command.get(), &live, &live, &settings, &settings, &live, &status, &status);
    };
    EXPECT_EQ(run(58, "OUTPUT --output 2"), SYS_BAD_OPTION) << "the output's own word has no options";
    EXPECT_EQ(probe.Sent(), "OUTPUT -e -8999");
    EXPECT_EQ(run(58, "OUTPUT --output 2 --qsettings --norecurse"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "OUTPUT -e +0000");
    EXPECT_EQ(run(58, "OUTPUT --output 0 --qsettings"), SYS_OK);
    // Searching backwards from position 0 can only match at the very start, so this tests a prefix
    // and leaves the rest of the XML open.
    EXPECT_EQ(probe.Sent().rfind("OUTPUT -e +0000<PGMOutput Num=\"0\">", 0), 0u) << probe.Sent();
    EXPECT_NE(live.GetPGMOutputCmdIF(), nullptr);
    EXPECT_NE(live.GetCLNOutputSetStatusIF(), nullptr);
}

} // namespace
