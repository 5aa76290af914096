/*
 * Tests the aux mixer's settings and status records, its XML handler, the rules on mixer types and
 * the console command. Records are judged by the XML they write, where a field appears only while
 * it is flagged as set. The handler is given parsed sections and passes them to real records or to
 * RefusingMixer, which logs the calls and answers with preset results. The console tests run a
 * command line and compare the reply, the commands called and the settings left behind.
 */
#include "model/AuxMixer.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both records write into the same store, the status first, and their fields end up in one
// AuxMixer section.
std::string MixerWritten(AuxMixerSettings& settings, AuxMixerStatus& status) {
    auto out = EmptyStore();
    status.ToXML(*out, XML_QUERY_ALL, true);
    settings.ToXML(*out, XML_QUERY_ALL, true);
    return Text(*out);
}

TEST(AuxMixerRecords, newRecordsWriteTheirDefaults) {
    AuxMixerSettings settings;
    AuxMixerStatus status;
    EXPECT_EQ(MixerWritten(settings, status),
              "<AuxMixer Num=\"0\">\n<AutoTransIP>0</AutoTransIP>\n<AuxMixerType>0</AuxMixerType>\n"
              "<TransPos>0</TransPos>\n<TransCurve>0</TransCurve>\n<TransTime>30</TransTime>\n</AuxMixer>\n");
    // New records start with their fields flagged, which is why the defaults were written above.
    // With the flags gone not even an empty section remains.
    settings.UnSetAll();
    status.UnSetAll();
    EXPECT_EQ(MixerWritten(settings, status), "");
}

// Like every record's, the setters trace what they store once a debug level is set.
TEST(AuxMixerRecords, settersTraceWhatTheyStore) {
    AuxMixerSettings settings;
    AuxMixerStatus status;
    MessageCapture capture;
    settings.SetTransTime(45);
    EXPECT_TRUE(capture.Messages().empty()) << "silent without a debug level: " << capture.All();
    settings.DebugMode(1, "MIX:", false);
    status.DebugMode(1, "MIX:", false);
    settings.SetMixerType(AUX_MIXER_PGM_PVW);
    settings.SetTransPos(512);
    settings.SetTransCurve(TRANS_CURVE_S);
    settings.SetTransTime(45);
    status.SetAutoTransInProgress(1);
    // The time was already 45 from the silent call at the start, yet it is traced again: the
    // setter reports a repeated value as well.
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"[MIX:]AuxMixerSettings::SetMixerType(3)\n",
                                                            "[MIX:]AuxMixerSettings::SetTransPos(512)\n",
                                                            "[MIX:]AuxMixerSettings::SetTransCurve(1)\n",
                                                            "[MIX:]AuxMixerSettings::SetTransTime(45)\n",
                                                            "[MIX:]AuxMixerStatus::SetAutoTransInProgress(1)\n"}));
}

TEST(AuxMixerHandler, appliesSectionsAndWritesThemBack) {
    const struct {
        const char* in;
        const char* out;
        // Whether handling the section produced a message. Curve 9 does and is stored as 0,
        // whereas mixer type 9 and position 5000 are stored as given, without one.
        bool reported;
    } cases[] = {
        {"<AuxMixerType>3</AuxMixerType>", "<AuxMixerType>3</AuxMixerType>\n", false},
        {"<AuxMixerType>9</AuxMixerType>", "<AuxMixerType>9</AuxMixerType>\n", false},
        {"<TransPos>5000</TransPos>", "<TransPos>5000</TransPos>\n", false},
        {"<TransCurve>2</TransCurve>", "<TransCurve>2</TransCurve>\n", false},
        {"<TransCurve>9</TransCurve>", "<TransCurve>0</TransCurve>\n", true},
        {"<TransTime>1200</TransTime>", "<TransTime>1200</TransTime>\n", false},
        {"<AutoTransIP>1</AutoTransIP>", "<AutoTransIP>1</AutoTransIP>\n", false},
    };
    for (const auto& c : cases) {
        AuxMixerHandler handler(3);
        AuxMixerSettings settings;
        AuxMixerStatus status;
        // Clears the defaults, so the text written back holds just the field that the section
        // brought.
        settings.UnSetAll();
        status.UnSetAll();
        auto in = ParseStore(std::string("<AuxMixer Num=\"0\">") + c.in + "</AuxMixer>");
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << c.in;
        EXPECT_EQ(MixerWritten(settings, status), std::string("<AuxMixer Num=\"0\">\n") + c.out + "</AuxMixer>\n") << c.in;
        EXPECT_EQ(capture.Messages().empty(), !c.reported) << c.in << capture.All();
    }
}

// Refuses every value it is given and logs what reached it.
class RefusingMixer : public AuxMixerSetIF, public AuxMixerCmdIF {
public:
    int SetMixerType(eAuxMixerType v) override { return Log("type " + std::to_string(v), setResult); }
    int SetTransPos(unsigned short v) override { return Log("pos " + std::to_string(v), setResult); }
    int SetTransCurve(TransCurve v) override { return Log("curve " + std::to_string(v), setResult); }
    int SetTransTime(unsigned short v) override { return Log("time " + std::to_string(v), setResult); }
    int AutoTrans() override { return Log("auto", autoResult); }
    int Trans(unsigned short position) override { return Log("trans " + std::to_string(position), transResult); }
    int Cut() override { return Log("cut", cutResult); }

    std::vector<std::string> calls;
    // The answer of the four setters, a refusal unless a test changes it. The commands have a
    // result each, so that a test can tell which one decided the outcome.
    int setResult = SYS_RANGE;
    int transResult = SYS_OK;
    int autoResult = SYS_OK;
    int cutResult = SYS_OK;

private:
    // Keeps the call even when rc refuses it, so the list shows what was attempted and not what
    // was accepted.
    int Log(std::string call, int rc) {
        calls.push_back(std::move(call));
        return rc;
    }
};

TEST(AuxMixerHandler, settingsApplyInFieldOrderAndRefusalsDoNotCount) {
    AuxMixerHandler handler;
    RefusingMixer mixer;
    // The fields come here as time, curve, position and type, while the setters are expected as
    // type, position, curve and time. The order of the document does not matter.
    auto in = ParseStore("<AuxMixer Num=\"0\"><TransTime>4</TransTime><TransCurve>1</TransCurve>"
                         "<TransPos>2</TransPos><AuxMixerType>1</AuxMixerType></AuxMixer>");
    // The four setters each answered SYS_RANGE and the result is still SYS_OK. The missing status
    // is accepted, but missing settings are not.
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &mixer, nullptr), SYS_OK);
    EXPECT_EQ(mixer.calls, (std::vector<std::string>{"type 1", "pos 2", "curve 1", "time 4"}));
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
    // A section with another number is passed over without a call and without an error.
    auto other = ParseStore("<AuxMixer Num=\"1\"><TransTime>4</TransTime></AuxMixer>");
    mixer.calls.clear();
    EXPECT_EQ(handler.ProcessXMLSettings(*other, &mixer, nullptr), SYS_OK);
    EXPECT_TRUE(mixer.calls.empty()) << "the section is always number 0";
}

// The calls come in the order trans, auto, cut, whatever the order in the section, and a failure
// does not stop those after it. The last failure is the result: SYS_RANGE from trans followed by
// SYS_FAILURE from auto gives SYS_FAILURE, while a cut that succeeds after SYS_RANGE leaves
// SYS_RANGE. A Trans without a Pos inside it calls nothing, even with a Pos beside it.
TEST(AuxMixerHandler, commandsAndTheirResult) {
    const struct {
        const char* content;
        int trans, autoTrans, cut;
        std::vector<std::string> calls;
        int result;
    } cases[] = {
        {"<Cut/><AutoTrans/><Trans Num=\"0\"><Pos>4000</Pos></Trans>",
         SYS_OK,
         SYS_OK,
         SYS_OK,
         {"trans 4000", "auto", "cut"},
         SYS_OK},
        {"<Trans Num=\"0\"><Pos>1</Pos></Trans><Cut/>", SYS_RANGE, SYS_OK, SYS_OK, {"trans 1", "cut"}, SYS_RANGE},
        {"<Trans Num=\"0\"><Pos>1</Pos></Trans><AutoTrans/><Cut/>",
         SYS_RANGE,
         SYS_FAILURE,
         SYS_OK,
         {"trans 1", "auto", "cut"},
         SYS_FAILURE},
        {"<AutoTrans/><Cut/>", SYS_OK, SYS_FAILURE, SYS_NOT_FOUND, {"auto", "cut"}, SYS_NOT_FOUND},
        {"<Trans Num=\"0\"/><Pos>3</Pos>", SYS_OK, SYS_OK, SYS_OK, {}, SYS_OK},
    };
    for (const auto& c : cases) {
        AuxMixerHandler handler;
        RefusingMixer mixer;
        mixer.transResult = c.trans;
        mixer.autoResult = c.autoTrans;
        mixer.cutResult = c.cut;
        auto in = ParseStore(std::string("<AuxMixer Num=\"0\">") + c.content + "</AuxMixer>");
        EXPECT_EQ(handler.ProcessXMLCommand(*in, &mixer), c.result) << c.content;
        EXPECT_EQ(mixer.calls, c.calls) << c.content;
    }
    AuxMixerHandler handler;
    auto in = ParseStore("<AuxMixer Num=\"0\"><Cut/></AuxMixer>");
    // Without a command interface the same kind of section fails instead of being skipped.
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_FAILURE);
}

TEST(AuxMixerSettings, enableGroupsCoverCurveTimeAndType) {
    const struct {
        int group;
        const char* written;
    } cases[] = {
        {AuxMixerSettings::AUX_MIXER_ENABLES_CURVE, "<TransCurve>0</TransCurve>\n"},
        {AuxMixerSettings::AUX_MIXER_ENABLES_TIME, "<TransTime>30</TransTime>\n"},
        {AuxMixerSettings::AUX_MIXER_ENABLES_TYPE, "<AuxMixerType>0</AuxMixerType>\n"},
        {3, ""},
    };
    for (const auto& c : cases) {
        // The cast lets 3 through, which is no group. It must then set nothing and report nothing
        // as set.
        const auto group = static_cast<AuxMixerSettings::tag_eAuxMixerEnables>(c.group);
        AuxMixerSettings mixer;
        mixer.UnSetAll();
        mixer.SetEnables(group);
        auto out = EmptyStore();
        mixer.ToXML(*out, XML_QUERY_SETTINGS, false);
        // An empty expectation means no section at all, so the surrounding tags are added only
        // when a field is expected.
        EXPECT_EQ(Text(*out), *c.written ? std::string("<AuxMixer Num=\"0\">\n") + c.written + "</AuxMixer>\n" : "")
            << c.group;
        EXPECT_EQ(mixer.AnythingSet(group), c.group != 3) << c.group;

        // Starts again from everything set to show that clearing a group takes away its own field
        // and leaves others flagged.
        mixer.SetAll();
        mixer.UnSetEnables(group);
        EXPECT_FALSE(mixer.AnythingSet(group)) << c.group;
        EXPECT_EQ(mixer.AnythingSet(), true) << "the position belongs to no group";
    }
}

TEST(AuxMixerSettings, copiesOnlyFlaggedAndDifferingFields) {
    AuxMixerSettings source;
    source.UnSetAll();
    source.SetTransTime(45);
    source.SetTransCurve(TRANS_CURVE_S);
    RefusingMixer target;
    // The refused curve does not keep the time from being offered, and the refusal is still
    // returned.
    EXPECT_EQ(source.CallIF(&target), SYS_RANGE);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"curve 1", "time 45"}));

    target.calls.clear();
    // A new record has time 30, and its curve is made equal to the source's. Of the two flagged
    // fields just the time, 45 against 30, is left to send.
    AuxMixerSettings current;
    current.SetTransCurve(TRANS_CURVE_S);
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_RANGE);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"time 45"}));
    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
}

// The valid types depend on both module and output. On the M/E module outputs 0 and 4 take types 0
// to 3, while 1, 5 and 6 take 0, 3 and 4. Output 6 on MODULE_NAC takes 0 to 3 again, so the output
// number alone decides nothing. The two input modules listed last take no type.
TEST(AuxMixerRules, validMixerTypes) {
    const struct {
        ModuleType module;
        int output;
        std::vector<int> valid; // of types 0 to 4
    } cases[] = {
        {MODULE_ME, 0, {0, 1, 2, 3}}, {MODULE_ME, 4, {0, 1, 2, 3}},
        {MODULE_ME, 1, {0, 3, 4}},    {MODULE_ME, 5, {0, 3, 4}},
        {MODULE_ME, 6, {0, 3, 4}},    {MODULE_NAC, 6, {0, 1, 2, 3}},
        {MODULE_NAC, 7, {0, 3, 4}},   {MODULE_UNIVERSAL_OUTPUT, 0, {0, 1}},
        {MODULE_NATIVE_INPUT, 0, {}}, {MODULE_DVE, 0, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> valid;
        for (int type = 0; type <= 4; ++type)
            if (IsValidMixerType(c.module, static_cast<unsigned char>(c.output), static_cast<eAuxMixerType>(type)))
                valid.push_back(type);
        EXPECT_EQ(valid, c.valid) << c.module << "/" << c.output;
    }
    std::vector<int> fader;
    for (int type = 0; type <= 4; ++type)
        if (MixerTypeNeedToUseFader(static_cast<eAuxMixerType>(type)))
            fader.push_back(type);
    // Types 3 and 4 are valid on some outputs but do not use the fader.
    EXPECT_EQ(fader, (std::vector<int>{1, 2}));
}

// Gives the handler real settings to change and a logging mixer for commands, so a test can see
// both what was stored and what was triggered.
class AuxMixerConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    AuxMixerHandler handler{2};
    AuxMixerSettings settings;
    AuxMixerStatus status;
    RefusingMixer commands;
    ConsoleProbe probe;
};

// Position 4096 is passed on, while 4097 is refused before any call. A time of 1000 leaves the 30
// in place, yet the reply is +0000 because the curve on the same line is accepted. A query answers
// with the present values and ignores the type given beside it. Cut, auto and position run in that
// order, whichever way the line lists them.
TEST_F(AuxMixerConsole, repliesValuesAndCommands) {
    const struct {
        const char* line;
        const char* reply;
        std::vector<std::string> calls;
        const char* printed;
        int type, curve, time;
    } cases[] = {
        {"AUXME --ttype 2 --ttime 45", "AUXME -e +0000", {}, "", 2, 0, 45},
        {"AUXME --ttype 4", "AUXME -e -8999", {}, "", 0, 0, 30},
        {"AUXME --tcurve 3 --ttime 1000", "AUXME -e +0000", {}, "", 0, 3, 30},
        {"AUXME", "AUXME -e -8999", {}, "", 0, 0, 30},
        {"AUXME --cut", "AUXME -e +0000", {"cut"}, "Cut\n", 0, 0, 30},
        {"AUXME --atrn --cut --pos 4096",
         "AUXME -e +0000",
         {"cut", "auto", "trans 4096"},
         "Cut\nAutoTrans\n",
         0,
         0,
         30},
        {"AUXME --pos 4097", "AUXME -e -8999", {}, "", 0, 0, 30},
        {"AUXME --qall --ttype 1",
         "AUXME -e +0000<AuxMixer Num=\"0\">\n  <AutoTransIP>0</AutoTransIP>\n  <AuxMixerType>0</AuxMixerType>\n"
         "  <TransPos>0</TransPos>\n  <TransCurve>0</TransCurve>\n  <TransTime>30</TransTime>\n</AuxMixer>\n",
         {},
         "",
         0,
         0,
         30},
    };
    for (const auto& c : cases) {
        // The expected numbers start from the defaults, type 0, curve 0 and time 30, so a line
        // must not see what the one before it stored.
        settings = AuxMixerSettings();
        commands.calls.clear();
        // The handler prints the name of a cut or automatic transition to standard output.
        // Capturing it lets the test compare the text.
        testing::internal::CaptureStdout();
        Run(84, c.line);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(commands.calls, c.calls) << c.line;
        EXPECT_EQ(settings.GetMixerType(), c.type) << c.line;
        EXPECT_EQ(settings.GetTransCurve(), c.curve) << c.line;
        EXPECT_EQ(settings.GetTransTime(), c.time) << c.line;
    }
}

TEST_F(AuxMixerConsole, theOptionAppliedLastDecidesTheReply) {
    commands.cutResult = SYS_RANGE;
    auto command = probe.Line(84, "AUXME --cut --ttype 1");
    testing::internal::CaptureStdout();
    // The logging mixer is passed as the target for settings as well, so the type is refused with
    // its setResult.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &commands, &settings, &settings, &status, &status, &status),
              SYS_RANGE)
        << "the refused type comes last";
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"cut", "type 1"}));

    // The cut still answers SYS_RANGE and now stands last on the line, so SYS_OK can come only
    // from the type.
    commands.setResult = SYS_OK;
    command = probe.Line(84, "AUXME --ttype 1 --cut");
    testing::internal::CaptureStdout();
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &commands, &settings, &settings, &status, &status, &status),
              SYS_OK)
        << "the type is applied after the cut, whatever the line's order";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cut\n");
}

TEST_F(AuxMixerConsole, refusals) {
    EXPECT_EQ(Run(29, "AUXOUT --ttype 1"), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "AUXOUT -e -9000");

    auto command = probe.Line(84, "AUXME --ttype 1");
    // The line asks for no command, yet a null command interface refuses it as a whole: no reply
    // is sent and the type keeps its default.
    EXPECT_EQ(handler.ProcessCmd(command.get(), nullptr, &settings, &settings, &settings, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(settings.GetMixerType(), AUX_MIXER_STANDARD);
}

} // namespace
