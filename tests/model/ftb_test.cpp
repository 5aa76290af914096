/*
 * Tests the fade to black from its records up to its console commands. The settings and status
 * records flag each value that is set and write only flagged ones, and the handler carries XML
 * sections and console lines to the set, status and command interfaces. FtbRecorder takes the
 * place of the live side, which makes the order of calls and the effect of a refusal visible.
 * Queries are answered from the records, while setting lines go to the live side, so the two are
 * checked separately.
 */
#include "model/FTB.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Enables = FTBSettings::tag_eFTBEnables;

// Writes the record recursively into an empty store and returns its text. A failed write is
// reported but does not end the test, so the caller still compares whatever was written.
std::string FtbWritten(XMLIF& record, eXMLQueryType query) {
    auto out = EmptyStore();
    EXPECT_EQ(record.ToXML(*out, query, true), SYS_OK);
    return Text(*out);
}

// Wraps the expected fields in their section. An empty body gives an empty string because a record
// with nothing flagged leaves out the section as well.
std::string Section(const std::string& body) {
    return body.empty() ? "" : "<FTB Num=\"0\">\n" + body + "</FTB>\n";
}

TEST(FTBRecords, freshRecordsWriteTheSettingsDefaultsInOrderAndNoStatus) {
    FTBSettings settings;
    FTBStatus status;
    EXPECT_EQ(FtbWritten(settings, XML_QUERY_SETTINGS),
              Section("<TransTime>30</TransTime>\n<Mode>0</Mode>\n<TransCurve>0</TransCurve>\n"));
    // The settings are still flagged here, so the empty text shows that they do not answer a
    // status query.
    EXPECT_EQ(FtbWritten(settings, XML_QUERY_STATUS), "");
    EXPECT_EQ(FtbWritten(status, XML_QUERY_ALL), "") << "the fade state is not flagged until the frame reports it";
    // Setting the value also flags it, which is what makes the section appear in the next write.
    status.SetAutoTransInProgress(1);
    EXPECT_EQ(FtbWritten(status, XML_QUERY_STATUS), Section("<AutoTransIP>1</AutoTransIP>\n"));
}

TEST(FTBRecords, eachGroupIsOneField) {
    // The values 3 and -1 name no group. Setting or clearing them must leave the flags as they
    // were, hence the empty text.
    const struct {
        int group;
        const char* written;
    } cases[] = {
        {FTBSettings::FTB_ENABLES_TRANS_CURVE, "<TransCurve>0</TransCurve>\n"},
        {FTBSettings::FTB_ENABLES_MODE, "<Mode>0</Mode>\n"},
        {FTBSettings::FTB_ENABLES_TRANS_TIME, "<TransTime>30</TransTime>\n"},
        {3, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        FTBSettings settings;
        // Clears the default flags, so that whatever is written afterwards comes from the one
        // group being set.
        settings.UnSetAll();
        settings.SetEnables(static_cast<Enables>(c.group));
        EXPECT_EQ(FtbWritten(settings, XML_QUERY_SETTINGS), Section(c.written)) << c.group;
        EXPECT_EQ(settings.AnythingSet(), *c.written != '\0') << c.group;

        settings.SetAll();
        settings.UnSetEnables(static_cast<Enables>(c.group));
        const std::string all = FtbWritten(settings, XML_QUERY_SETTINGS);
        // For a real group the field's text must be gone. For 3 and -1 the searched text is empty,
        // which find reports at position 0, so the left side is false and matches the false on the
        // right.
        EXPECT_EQ(all.find(c.written) == std::string::npos, *c.written != '\0') << c.group << all;
        // Clearing one of three flagged fields leaves the others, so the record still counts as
        // set.
        EXPECT_TRUE(settings.AnythingSet()) << c.group;
    }
}

// Stands in for the live fade to black: logs every call and refuses what it is told to.
class FtbRecorder : public FTBSetIF, public FTBSetStatusIF, public FTBCmdIF {
public:
    int SetTransCurve(TransCurve v) override { return Log("curve", v, curveResult); }
    int SetTransTime(unsigned short v) override { return Log("time", v, timeResult); }
    int SetMode(unsigned char v) override { return Log("mode", v, modeResult); }
    int SetAutoTransInProgress(unsigned char v) override { return Log("auto", v, statusResult); }
    int AutoTrans() override { return Log("autotrans", 0, SYS_OK); }

    std::vector<std::string> calls;
    // One result per setter, so that a test can refuse a single field while the others succeed.
    int curveResult = SYS_OK;
    int timeResult = SYS_OK;
    int modeResult = SYS_OK;
    int statusResult = SYS_OK;

private:
    // Records the call before giving back the chosen result, so refused calls appear in the log
    // too. AutoTrans has no value and is logged with 0.
    int Log(const char* what, int value, int result) {
        calls.push_back(std::string(what) + " " + std::to_string(value));
        return result;
    }
};

TEST(FTBHandler, appliesTheFadeStateFirstAndOnlySettingsFailuresCount) {
    // The fields are in a different order from the expected calls, which shows that the handler's
    // order is fixed: fade state, time, mode, curve.
    const char* const message = "<FTB Num=\"0\"><TransCurve>2</TransCurve><Mode>1</Mode><AutoTransIP>1</AutoTransIP>"
                                "<TransTime>45</TransTime></FTB>";
    const struct {
        // Points at the recorder's result that is to be refused; null refuses none.
        int FtbRecorder::*refused;
        int result;
    } cases[] = {
        {nullptr, SYS_OK},
        {&FtbRecorder::statusResult, SYS_OK},
        {&FtbRecorder::timeResult, SYS_RANGE},
        {&FtbRecorder::modeResult, SYS_RANGE},
        {&FtbRecorder::curveResult, SYS_RANGE},
    };
    for (const auto& c : cases) {
        FTBHandler handler;
        FtbRecorder live;
        if (c.refused != nullptr)
            live.*c.refused = SYS_RANGE;
        auto in = ParseStore(message);
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &live, &live), c.result);
        // All four calls are expected in every case: a refused field does not keep the later ones
        // from being applied.
        EXPECT_EQ(live.calls, (std::vector<std::string>{"auto 1", "time 45", "mode 1", "curve 2"}));
    }
    FTBHandler handler;
    FtbRecorder live;
    auto in = ParseStore(message);
    // Without a settings interface the three settings in the message are passed over and only the
    // fade state is applied.
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, &live), SYS_OK);
    EXPECT_EQ(live.calls, std::vector<std::string>{"auto 1"});
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

TEST(FTBHandler, appliesOnlyWhatTheMessageCarriesAndWritesItBack) {
    // The range check shows in the curve alone: 3 is kept, and 4 is replaced by 0 with a report. A
    // mode of 9 and a time of 2000 pass unreported, although the console refuses a time of 1000.
    const struct {
        const char* in;
        const char* settings;
        const char* status;
        const char* report; // what the store reports about a value it replaced, or ""
    } cases[] = {
        {"<TransTime>2000</TransTime>", "<TransTime>2000</TransTime>\n", "", ""},
        // The curve is read as the curve it is, though written as a byte.
        {"<TransCurve>4</TransCurve>", "<TransCurve>0</TransCurve>\n", "",
         "Error! GetINT32. Tag TransCurve Value 4 out of range 4. Set to 0. Min 0, Max 3"},
        {"<TransCurve>3</TransCurve><Mode>9</Mode>", "<Mode>9</Mode>\n<TransCurve>3</TransCurve>\n", "", ""},
        {"<AutoTransIP>1</AutoTransIP>", "", "<AutoTransIP>1</AutoTransIP>\n", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        FTBHandler handler;
        FTBSettings settings;
        FTBStatus status;
        // The settings need clearing because their defaults start flagged; the status starts with
        // nothing flagged and can be used as it is.
        settings.UnSetAll();
        auto in = ParseStore(std::string("<HME Num=\"0\"><FTB Num=\"0\">") + c.in + "</FTB></HME>");
        // Enters the surrounding HME section first, since the handler looks for FTB inside the
        // section that is currently selected.
        in->SelectSection(DL_HME, 0);
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << c.in;
        EXPECT_EQ(FtbWritten(settings, XML_QUERY_SETTINGS), Section(c.settings)) << c.in;
        EXPECT_EQ(FtbWritten(status, XML_QUERY_STATUS), Section(c.status)) << c.in;
        if (*c.report == '\0')
            EXPECT_TRUE(capture.Messages().empty()) << c.in << capture.All();
        else
            EXPECT_TRUE(capture.Contains(c.report)) << c.in << capture.All();
    }
    FTBHandler handler;
    FTBSettings settings;
    // TransTime stands directly in HME. The handler must not take it for its own, so the default
    // of 30 stays and the call still succeeds.
    auto in = ParseStore("<HME Num=\"0\"><TransTime>5</TransTime></HME>");
    in->SelectSection(DL_HME, 0);
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, nullptr), SYS_OK);
    EXPECT_EQ(settings.GetTransTime(), 30) << "no section of its own";
}

TEST(FTBHandler, theAutoFadeIsTheOneCommand) {
    FTBHandler handler;
    FtbRecorder live;
    // The time in the same section is a setting, so the command path passes it over and only the
    // auto fade is logged.
    auto in = ParseStore("<FTB Num=\"0\"><TransTime>5</TransTime><AutoTrans/></FTB>");
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &live), SYS_OK);
    EXPECT_EQ(live.calls, std::vector<std::string>{"autotrans 0"});
    auto without = ParseStore("<FTB Num=\"0\"><Cut/></FTB>");
    EXPECT_EQ(handler.ProcessXMLCommand(*without, &live), SYS_OK);
    // The log was not emptied, so a count of 1 means that the section with Cut added no call.
    EXPECT_EQ(live.calls.size(), 1u);
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

TEST(FTBSettings, copiesFlaggedFieldsInFieldOrder) {
    FTBSettings source;
    FtbRecorder target;
    // Fresh settings have all three fields flagged, so copying them makes three calls.
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"time 30", "mode 0", "curve 0"}));

    // Only fields that differ are sent: the time is 30 against 45 and the curve 1 against 0, while
    // the mode is 0 on both sides and is left out. The refused curve becomes the result.
    FTBSettings current;
    current.SetTransTime(45);
    source.SetTransCurve(TRANS_CURVE_S);
    target.calls.clear();
    target.curveResult = SYS_RANGE;
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_RANGE);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"time 30", "curve 1"}));
    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
}

class FTBConsole : public testing::Test {
protected:
    // Changes go to the recorder and queries read the records, so a setting line shows up in the
    // log and leaves the settings untouched.
    int Run(int number, const std::string& line) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), &live, &live, &settings, &settings, &live, &status, &status);
    }

    FTBHandler handler;
    FTBSettings settings;
    FTBStatus status;
    FtbRecorder live;
    ConsoleProbe probe;
};

// Setting lines are answered by the registry with the returned result; only queries answer here.
TEST_F(FTBConsole, settingLinesAreLeftToTheRegistry) {
    // Values are checked before anything is called: time 1000 and curve 4 leave the log empty,
    // while curve 3, the highest one, passes. A bare FTB line counts as a bad option.
    const struct {
        int number;
        const char* line;
        int result;
        std::vector<std::string> calls;
    } cases[] = {
        {48, "FTB -t 45 -c 2", SYS_OK, {"time 45", "curve 2"}},
        {48, "FTB -t 1000", SYS_BAD_OPTION, {}},
        {48, "FTB -c 4", SYS_BAD_OPTION, {}},
        {48, "FTB -c 3", SYS_OK, {"curve 3"}},
        {48, "FTB", SYS_BAD_OPTION, {}},
        {49, "FTBATRN -t 45", SYS_OK, {}},
    };
    for (const auto& c : cases) {
        live.calls.clear();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(live.calls, c.calls) << c.line;
        EXPECT_EQ(probe.Sent(), "") << c.line;
    }
    live.timeResult = SYS_RANGE;
    EXPECT_EQ(Run(48, "FTB -t 45"), SYS_RANGE);
    EXPECT_EQ(Run(48, "FTB -t 45 -c 1"), SYS_OK) << "the curve's result replaces the time's";
}

TEST_F(FTBConsole, queriesAreAnsweredHere) {
    settings.SetTransTime(45);
    EXPECT_EQ(Run(48, "FTB -?"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "FTB -e +0000FTB -t 45\n");
    // The query option takes precedence: -t 5 is ignored, the reply still shows 45 and the live
    // side is not called.
    EXPECT_EQ(Run(48, "FTB --qsettings -t 5"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "FTB -e +0000<FTB Num=\"0\">\n  <TransTime>45</TransTime>\n  <Mode>0</Mode>\n"
                            "  <TransCurve>0</TransCurve>\n</FTB>\n");
    EXPECT_TRUE(live.calls.empty());
}

TEST_F(FTBConsole, aMissingInterfaceGetsNoReply) {
    auto command = probe.Line(48, "FTB -t 45");
    // A setting line is refused as soon as one interface is missing, even a settings record that
    // it would not write to.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &live, &live, &settings, nullptr, &live, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessCmd(nullptr, &live, &live, &settings, &settings, &live, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_TRUE(live.calls.empty());
}

} // namespace
