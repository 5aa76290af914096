/*
 * Checks how a test pattern and its nested colour are written as XML, copied to another interface,
 * applied from messages and driven from the console. TestPatternRecorder puts pattern and colour
 * calls into one list, so their order and their start and end brackets can be compared. The
 * brackets depend on the path: CallIF brackets only the colour, while the handler puts a further
 * pair around the whole message. TestPatternApply holds the handler and records, and
 * TestPatternConsole adds the console probe to them.
 */
#include "model/TestPattern.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// These are the values of a new colour; Y 4096 returns in the console cases as the mark of an
// unchanged colour.
constexpr const char* kDefaultColor =
    "<Color Num=\"0\">\n<Type>-1</Type>\n<Y>4096</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n"
    "</Color>\n";

// Stands in for the live test pattern and its colour, logging every call in order; the colour's bracket is logged
// apart from the pattern's.
class TestPatternRecorder : public TestPatternSetIF {
public:
    class ColorPart : public ColorSetIF {
    public:
        explicit ColorPart(TestPatternRecorder* owner) : m_owner(owner) {}
        int StartChunk() override { return m_owner->Log("color start"); }
        int EndChunk() override { return m_owner->Log("color end"); }
        int SetType(eColorType v) override { return m_owner->Log("type " + std::to_string(v)); }
        int SetY(unsigned short v) override { return m_owner->Log("y " + std::to_string(v)); }
        int SetCr(unsigned short v) override { return m_owner->Log("cr " + std::to_string(v)); }
        int SetCb(unsigned short v) override { return m_owner->Log("cb " + std::to_string(v)); }

    private:
        TestPatternRecorder* m_owner;
    };

    int StartChunk() override { return Log("start"); }
    int EndChunk() override { return Log("end"); }
    int SetTestPattern(eTestPattern v) override { return Log("pattern " + std::to_string(v)); }
    ColorSetIF* GetColorSetIF() override { return &color; }

    // The call is recorded even when it is told to fail. The prefix is tested before the move,
    // which may leave call empty, and the check for an empty prefix is needed because every string
    // starts with an empty one.
    int Log(std::string call) {
        const bool fails = !failing.empty() && call.rfind(failing, 0) == 0;
        calls.push_back(std::move(call));
        return fails ? SYS_RANGE : SYS_OK;
    }

    std::vector<std::string> calls;
    std::string failing; // calls starting with this text fail with -9994
    // Holds a pointer to this very recorder, so a copy of the recorder would still log its colour
    // calls into the original.
    ColorPart color{this};
};

// The section and its inner element share the name TestPattern. XML_QUERY_ALL includes the
// settings, while XML_QUERY_AS_ASKED writes nothing when it reaches the record itself.
TEST(TestPatternSettings, writesThePatternAndItsColourWhenRecursive) {
    TestPatternSettings settings;
    const struct {
        eXMLQueryType query;
        bool recursive;
        std::string text;
    } cases[] = {
        {XML_QUERY_SETTINGS, true,
         std::string("<TestPattern Num=\"0\">\n<TestPattern>0</TestPattern>\n") + kDefaultColor + "</TestPattern>\n"},
        {XML_QUERY_ALL, false, "<TestPattern Num=\"0\">\n<TestPattern>0</TestPattern>\n</TestPattern>\n"},
        {XML_QUERY_STATUS, true, ""},
        {XML_QUERY_AS_ASKED, true, ""},
    };
    for (const auto& c : cases) {
        auto store = EmptyStore();
        EXPECT_EQ(settings.ToXML(*store, c.query, c.recursive), SYS_OK);
        EXPECT_EQ(Text(*store), c.text) << c.query << c.recursive;
    }
}

// UnSetAll reaches into the colour, and a single colour field is enough to make the pattern count
// as set. The section is then written without a pattern element and with only Y in its colour.
TEST(TestPatternSettings, flagsIncludeTheColour) {
    TestPatternSettings settings;
    settings.UnSetAll();
    EXPECT_FALSE(settings.AnythingSet());
    settings.GetColorSettings()->SetY(77);
    EXPECT_TRUE(settings.AnythingSet());
    auto store = EmptyStore();
    settings.ToXML(*store, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*store), "<TestPattern Num=\"0\">\n<Color Num=\"0\">\n<Y>77</Y>\n</Color>\n</TestPattern>\n");
}

TEST(TestPatternSettings, callIFBracketsOnlyTheColour) {
    TestPatternSettings settings;
    settings.UnSetAll();
    settings.SetTestPattern(eTestPattern{3});
    settings.GetColorSettings()->SetY(9);
    TestPatternRecorder target;
    EXPECT_EQ(settings.CallIF(&target), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"pattern 3", "color start", "y 9", "color end"}));

    // The pattern is 3 on both sides and drops out; Y is 9 against the default 4096 and is sent.
    TestPatternSettings current;
    current.SetTestPattern(eTestPattern{3});
    TestPatternRecorder diff;
    EXPECT_EQ(settings.DiffAndCallIF(&diff, &current), SYS_OK);
    EXPECT_EQ(diff.calls, (std::vector<std::string>{"color start", "y 9", "color end"}));
}

TEST(TestPatternStatus, neverLeavesASection) {
    TestPatternStatus status;
    status.Init(2);
    for (auto query : {XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL}) {
        auto store = EmptyStore();
        status.ToXML(*store, query, true);
        EXPECT_EQ(Text(*store), "");
    }
    EXPECT_EQ(status.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

class TestPatternApply : public testing::Test {
protected:
    TestPatternHandler handler;
    TestPatternSettings settings;
    TestPatternStatus status;
};

// The pattern is applied first even when the message has the colour first. 16 is passed on, 20
// becomes 0, and a colour numbered 1 is ignored, though the outer bracket is still sent because
// the TestPattern section exists.
TEST_F(TestPatternApply, appliesThePatternThenTheColourInsideOneBracket) {
    const struct {
        const char* section;
        std::vector<std::string> calls;
    } cases[] = {
        {"<Color Num=\"0\"><Y>5</Y></Color><TestPattern>4</TestPattern>",
         {"start", "pattern 4", "color start", "y 5", "color end", "end"}},
        {"<TestPattern>16</TestPattern>", {"start", "pattern 16", "end"}},
        {"<TestPattern>20</TestPattern>", {"start", "pattern 0", "end"}},
        {"<Color Num=\"1\"><Y>5</Y></Color>", {"start", "end"}},
    };
    for (const auto& c : cases) {
        TestPatternRecorder target;
        auto store = ParseStore(std::string("<TestPattern Num=\"0\">") + c.section + "</TestPattern>");
        EXPECT_EQ(handler.ProcessXMLSettings(*store, &target, nullptr), SYS_OK) << c.section;
        EXPECT_EQ(target.calls, c.calls) << c.section;
    }
}

TEST_F(TestPatternApply, outOfRangePatternIsReportedAndBecomesNone) {
    // Starting from 5 shows that the bad value overwrites the old pattern rather than leaving it.
    // The result is still SYS_OK, so a caller learns of the replacement from the reported message,
    // not from the return code.
    settings.SetTestPattern(eTestPattern{5});
    auto store = ParseStore("<TestPattern Num=\"0\"><TestPattern>20</TestPattern></TestPattern>");
    MessageCapture capture;
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &settings, &status), SYS_OK);
    EXPECT_EQ(settings.GetTestPattern(), TP_NONE);
    EXPECT_TRUE(capture.Contains("out of range"));
}

TEST_F(TestPatternApply, resultIsTheLastFailureInApplicationOrder) {
    TestPatternRecorder target;
    // This target fails only on the pattern, so later steps that succeed must not replace
    // SYS_RANGE with SYS_OK.
    target.failing = "pattern";
    auto store = ParseStore("<TestPattern Num=\"0\"><TestPattern>2</TestPattern><Color Num=\"0\"><Y>1</Y></Color>"
                            "</TestPattern>");
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &target, nullptr), SYS_RANGE);
    TestPatternRecorder colourFails;
    // Matches "y 1" but not the bracket calls. The end call must come last even after this
    // failure, or the target would be left inside an open bracket.
    colourFails.failing = "y";
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &colourFails, nullptr), SYS_RANGE);
    EXPECT_EQ(colourFails.calls.back(), "end");

    auto absent = ParseStore("<RasterBox Num=\"0\"><TestPattern>2</TestPattern></RasterBox>");
    TestPatternRecorder untouched;
    // Without a TestPattern section there is nothing to bracket: SYS_OK comes back and not even a
    // start is logged.
    EXPECT_EQ(handler.ProcessXMLSettings(*absent, &untouched, nullptr), SYS_OK);
    EXPECT_TRUE(untouched.calls.empty());
    EXPECT_EQ(handler.ProcessXMLSettings(*store, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// XML_QUERY_AS_ASKED leaves the choice to the message: Query 2 writes the settings, Recursive
// decides on the colour, and Query 1 leaves the store empty because the status has no section.
TEST_F(TestPatternApply, queryReachesTheColourAsTheMessageAsks) {
    settings.UnSetAll();
    settings.SetTestPattern(eTestPattern{7});
    settings.GetColorSettings()->SetCr(12);
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<TestPattern Num=\"0\"><Query>2</Query><Recursive>0</Recursive></TestPattern>",
         "<TestPattern Num=\"0\">\n<TestPattern>7</TestPattern>\n</TestPattern>\n"},
        {"<TestPattern Num=\"0\"><Query>2</Query><Recursive>1</Recursive></TestPattern>",
         "<TestPattern Num=\"0\">\n<TestPattern>7</TestPattern>\n<Color Num=\"0\">\n<Cr>12</Cr>\n</Color>\n"
         "</TestPattern>\n"},
        {"<TestPattern Num=\"0\"><Query>1</Query><Recursive>1</Recursive></TestPattern>", ""},
    };
    for (const auto& c : cases) {
        auto in = ParseStore(c.in);
        auto out = EmptyStore();
        EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK) << c.in;
        EXPECT_EQ(Text(*out), c.out) << c.in;
    }
}

// Handler and settings are given the tag separately, and each extends it for its colour part: OUT
// becomes OUTCOL.
TEST_F(TestPatternApply, colourTracesCarryTheColourSuffix) {
    handler.DebugMode(100, "OUT", false);
    settings.DebugMode(100, "OUT", false);
    EXPECT_EQ(settings.GetColorSettings()->GetDebugTag(), "OUTCOL");
    auto store = ParseStore("<TestPattern Num=\"0\"><Color Num=\"0\"><Y>1</Y></Color></TestPattern>");
    MessageCapture capture;
    handler.ProcessXMLSettings(*store, &settings, &status);
    EXPECT_TRUE(capture.Contains("[OUT]TestPatternHandler::ProcessXMLSettings"));
    EXPECT_TRUE(capture.Contains("[OUTCOL]ColorHandler::ProcessXMLSettings"));
}

// The live test pattern's command interface: it hands out its colour's.
class CmdStub : public TestPatternCmdIF {
public:
    ColorCmdIF* GetColorCmdIF() override { return &color; }
    ColorCmdIF color;
};

class TestPatternConsole : public TestPatternApply {
protected:
    int Run(int number, const std::string& line) { return probe.Run(handler, number, line, &cmd, settings, status); }
    ConsoleProbe probe;
    CmdStub cmd;
};

// The console rejects pattern 17 with -8999 and leaves the pattern alone, where a message with 20
// is accepted and becomes 0. The -y option needs --color, and with --color a -t no longer touches
// the pattern; COLOR reaches the same colour directly.
TEST_F(TestPatternConsole, wordsAndReplies) {
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        int pattern;
        unsigned short y;
    } cases[] = {
        {59, "TP -t 5", SYS_OK, "TP -e +0000", 5, 4096},
        {59, "TP -t 17", SYS_BAD_OPTION, "TP -e -8999", 0, 4096},
        {59, "TP -y 100", SYS_BAD_OPTION, "TP -e -8999", 0, 4096},
        {59, "TP --color --red -t 3", SYS_OK, "TP -e +0000", 0, 10055},
        {59, "TP --color", SYS_OK, "TP -e +0000", 0, 4096},
        {60, "COLOR -y 700 -t 3", SYS_OK, "COLOR -e +0000", 0, 700},
        {61, "VIDCOL -t 3", SYS_CMD_UNKNOWN, "VIDCOL -e -9000", 0, 4096},
    };
    for (const auto& c : cases) {
        // The records outlive each case, so without this reset the 5 from the first line would
        // still be there when the second expects 0.
        settings.SetTestPattern(TP_NONE);
        settings.GetColorSettings()->SetDefaults();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(settings.GetTestPattern(), c.pattern) << c.line;
        EXPECT_EQ(settings.GetColorSettings()->GetY(), c.y) << c.line;
    }
}

TEST_F(TestPatternConsole, queriesPrintWithoutApplying) {
    // The -t 4 on the query line has no effect: pattern 0 is printed and TP_NONE remains.
    EXPECT_EQ(Run(59, "TP --qsettings --norecurse -t 4"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "TP -e +0000<TestPattern Num=\"0\">\n  <TestPattern>0</TestPattern>\n</TestPattern>\n");
    EXPECT_EQ(settings.GetTestPattern(), TP_NONE);

    EXPECT_EQ(Run(59, "TP --color -?"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "TP -e +0000TP -y 4096 -r 32768 -b 32768\n -e 0\n");
}

TEST_F(TestPatternConsole, nullInterfacesAreRefusedWithoutReply) {
    // ProcessCmd is called directly because Run has no way to pass a null record.
    auto command = probe.Line(59, "TP -t 1");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &settings, &settings, &settings, &status, &status, nullptr),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(handler.ProcessCmd(nullptr, &cmd, &settings, &settings, &settings, &status, &status, &status),
              SYS_NULL_ARGUMENT);
}

} // namespace
