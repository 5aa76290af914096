/*
 * Exercises an output whose settings consist of three children: colour correction, test pattern
 * and raster box. The output has no field of its own, so XML sections, queries and console words
 * are passed on to the child they name, and what is written comes from the children. A data label,
 * given to handler, settings and status alike, decides which parent section they belong to.
 * Settings can also be copied to another output through its set interface, which is told at the
 * end that the batch is complete.
 */
#include "model/Output.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each label with the section name that it reads and writes, so the same test can run for all
// five.
const struct {
    eDataLabel label;
    const char* name;
} kParents[] = {
    {DL_PGMOutput, "PGMOutput"}, {DL_PSTOutput, "PSTOutput"}, {DL_CLNOutput, "CLNOutput"},
    {DL_AUXOutput, "AUXOutput"}, {DL_Output, "Output"},
};

TEST(OutputHandler, eachParentsSectionIsAppliedToTheThreeChildrenAndWrittenBack) {
    // Brightness 30 is inside the output range (25 to 150) but outside the input range.
    const std::string children = "<VideoColor Num=\"0\"><Bright>30</Bright></VideoColor>"
                                 "<TestPattern Num=\"0\"><TestPattern>5</TestPattern></TestPattern>"
                                 "<RasterBox Num=\"0\"><RasterBoxMode>1</RasterBoxMode></RasterBox>";
    for (const auto& parent : kParents) {
        const std::string open = std::string("<") + parent.name + " Num=\"0\">";
        const std::string close = std::string("</") + parent.name + ">";
        OutputHandler handler(0, parent.label);
        OutputSettings settings(0, parent.label);
        OutputStatus status(0, parent.label);
        // Fresh records have their fields marked; without this step the check for an untouched
        // record below could not hold.
        settings.UnSetAll();

        // Tried first, while nothing is marked yet. A section of another parent is no error, it is
        // just not applied.
        auto other = ParseStore(std::string("<Other Num=\"0\">") + children + "</Other>");
        EXPECT_EQ(handler.ProcessXMLSettings(*other, &settings, &status), SYS_OK);
        EXPECT_FALSE(settings.AnythingSet()) << parent.name << ": another parent's section";

        auto in = ParseStore(open + children + close);
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << parent.name;
        // The three children come back in a fixed order, and only the fields that were read are
        // there.
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true),
                  open +
                      "\n<VideoColor Num=\"0\">\n<Bright>30</Bright>\n</VideoColor>\n"
                      "<TestPattern Num=\"0\">\n<TestPattern>5</TestPattern>\n</TestPattern>\n"
                      "<RasterBox Num=\"0\">\n<RasterBoxMode>1</RasterBoxMode>\n</RasterBox>\n" +
                      close + "\n")
            << parent.name;
    }
}

TEST(OutputRecords, writeTheirChildrenOnlyWithRecursionAndAlwaysAsNumberZero) {
    // Created with number 4 but written as Num 0. The number is kept all the same, as GetInstance
    // shows after Init further down.
    OutputSettings settings(4, DL_PGMOutput);
    OutputStatus status(0, DL_PGMOutput);
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false), "") << "no field of its own";
    const std::string text = Written(settings, XML_QUERY_SETTINGS, true);
    // Compares names and order together. Color stands after TestPattern because it is a child of
    // the test pattern, not of the output.
    EXPECT_EQ(Sections(text),
              (std::vector<std::string>{"PGMOutput", "VideoColor", "TestPattern", "Color", "RasterBox"}));
    EXPECT_EQ(text.rfind("<PGMOutput Num=\"0\">", 0), 0u) << text;
    const size_t from = text.find("<VideoColor");
    // Cuts from the opening tag up to the closing tag, which is left out. The opening line and the
    // fourteen fields each end with a line break, hence 15.
    const std::string videoColor = text.substr(from, text.find("</VideoColor>") - from);
    EXPECT_EQ(std::count(videoColor.begin(), videoColor.end(), '\n'), 15) << "the section line and fourteen fields";
    EXPECT_EQ(Written(settings, XML_QUERY_STATUS, true), "");
    EXPECT_EQ(Written(status, XML_QUERY_ALL, true), "") << "nothing in the status tree has a field";

    // Init gives an existing record a new label, and the section name follows it.
    settings.Init(2, DL_AUXOutput);
    status.Init(2, DL_AUXOutput);
    EXPECT_EQ(Sections(Written(settings, XML_QUERY_SETTINGS, true)).front(), "AUXOutput");
    EXPECT_EQ(settings.GetInstance(), 2);
    EXPECT_EQ(status.GetDataLabel(), DL_AUXOutput);

    settings.UnSetAll();
    EXPECT_FALSE(settings.AnythingSet());
    // With no child marked, the section of the parent disappears as well, even when everything is
    // asked for.
    EXPECT_EQ(Written(settings, XML_QUERY_ALL, true), "");
    // A setter reached through the set interface marks its field, and the mark shows at the level
    // of the output.
    settings.GetRasterBoxSetIF()->SetRasterBoxMode(MODE_ON);
    EXPECT_TRUE(settings.AnythingSet());
}

// All three children are moved away from their defaults first. Only the brightness goes back, from
// 120 to 100; pattern and raster box keep what they were given.
TEST(OutputSettings, setDefaultsResetsTheColourCorrectionOnly) {
    OutputSettings settings(0, DL_Output);
    settings.GetVideoColorSetIF()->SetBrightness(120);
    settings.GetTestPatternSetIF()->SetTestPattern(eTestPattern{5});
    settings.GetRasterBoxSetIF()->SetRasterBoxMode(MODE_ON);
    settings.SetDefaults();
    EXPECT_EQ(settings.GetVideoColorGetIF()->GetBrightness(), 100);
    EXPECT_EQ(settings.GetTestPatternGetIF()->GetTestPattern(), eTestPattern{5});
    EXPECT_EQ(settings.GetRasterBoxGetIF()->GetRasterBoxMode(), MODE_ON);
}

// Makes the last of the three children fail on demand, with an error other than the one for a
// value out of range.
class RefusingRasterBox : public RasterBoxSettings {
public:
    int SetRasterBoxMode(Mode) override { return SYS_FAILURE; }
};

// Another output's records behind a set interface that notes when its batch was closed and what it held then.
class OutputTarget : public OutputSetIF {
public:
    // Notes the pattern at this very moment. Had the batch been closed before the children were
    // copied, the old pattern would be recorded here.
    void EndChunk(const OutputSettings* applied) override {
        closedWith.push_back(applied);
        patternAtClose = testPattern.GetTestPattern();
    }
    VideoColorSetIF* GetVideoColorSetIF() override { return &videoColor; }
    TestPatternSetIF* GetTestPatternSetIF() override { return &testPattern; }
    // Chosen at each call, so a test can set the flag after creating the target.
    RasterBoxSetIF* GetRasterBoxSetIF() override { return refuseRasterBox ? &refusing : &rasterBox; }

    // The input ranges, so that brightness 30 is refused.
    VideoColorSettings videoColor{DL_VideoColor, VIDCOL_SETTING_INPUT};
    TestPatternSettings testPattern;
    RasterBoxSettings rasterBox;
    RefusingRasterBox refusing;
    bool refuseRasterBox = false;
    std::vector<const OutputSettings*> closedWith;
    // Starts with a value that the source does not use, so the check of the order fails if
    // EndChunk is not called.
    eTestPattern patternAtClose = TP_NONE;
};

TEST(OutputSettings, callIFCopiesTheChildrenThenClosesWithTheAppliedRecord) {
    OutputSettings source(0, DL_CLNOutput);
    // Leaves the test pattern as the only field to be copied.
    source.UnSetAll();
    source.GetTestPatternSetIF()->SetTestPattern(eTestPattern{7});
    OutputTarget target;
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_EQ(target.testPattern.GetTestPattern(), eTestPattern{7});
    // The address is compared: the target is handed the source itself, not a copy of it.
    EXPECT_EQ(target.closedWith, std::vector<const OutputSettings*>{&source});
    EXPECT_EQ(target.patternAtClose, eTestPattern{7}) << "the batch closes after the children";

    OutputSettings current(0, DL_CLNOutput);
    // Same pattern as in the source, so the comparison finds nothing to send.
    current.GetTestPatternSetIF()->SetTestPattern(eTestPattern{7});
    // Puts the target back, otherwise the 7 from the first copy would hide whether a second one
    // took place.
    target.testPattern.SetTestPattern(TP_NONE);
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_EQ(target.testPattern.GetTestPattern(), TP_NONE) << "nothing differs from current";
    EXPECT_EQ(target.closedWith.size(), 2u) << "but the batch is still closed";

    // A null target or a null record to compare with ends the call early. The count below stays at
    // 2, so neither call closed a batch.
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(target.closedWith.size(), 2u);
}

TEST(OutputSettings, theLastChildThatFailsDecidesTheResult) {
    // An error does not stop the copying, and a later success does not clear it: with brightness
    // alone the raster box is still set and SYS_RANGE remains. When both fail, the raster box
    // comes last and its SYS_FAILURE replaces SYS_RANGE.
    const struct {
        bool brightness;
        bool refuseRasterBox;
        int result;
    } cases[] = {
        {false, false, SYS_OK},
        {true, false, SYS_RANGE},
        {false, true, SYS_FAILURE},
        {true, true, SYS_FAILURE},
    };
    for (const auto& c : cases) {
        OutputSettings source(0, DL_PGMOutput);
        source.UnSetAll();
        // The source accepts 30 because an output allows 25 to 150; the target works with the
        // input range and refuses it.
        if (c.brightness)
            source.GetVideoColorSetIF()->SetBrightness(30);
        // Set in each case, so that the raster box of the target is called and has a chance to
        // refuse.
        source.GetRasterBoxSetIF()->SetRasterBoxMode(MODE_ON);
        OutputTarget target;
        target.refuseRasterBox = c.refuseRasterBox;
        EXPECT_EQ(source.CallIF(&target), c.result) << c.brightness << c.refuseRasterBox;
        // The batch is closed once, whether or not a child failed.
        EXPECT_EQ(target.closedWith.size(), 1u);
    }
}

TEST(OutputHandler, tracesEachCallAndTagsItsChildren) {
    OutputHandler handler(0, DL_PSTOutput);
    handler.DebugMode(100, "ME1:PST:", false);
    MessageCapture capture;
    auto in = ParseStore("<PSTOutput Num=\"0\"><TestPattern Num=\"0\"><TestPattern>2</TestPattern></TestPattern>"
                         "</PSTOutput>");
    // The trace is written although the arguments are null, so it comes before they are checked.
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_TRUE(capture.Contains("[ME1:PST:]OutputHandler::ProcessXMLSettings\n")) << capture.All();

    OutputSettings settings(0, DL_PSTOutput);
    OutputStatus status(0, DL_PSTOutput);
    // Drops the first trace, so the next check can only be met by the second call.
    capture.Clear();
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    EXPECT_TRUE(capture.Contains("[ME1:PST:TP:]TestPatternHandler::ProcessXMLSettings\n")) << capture.All();

    // Level 0 still passes the tags on to the children; level and tag are independent of each
    // other.
    settings.DebugMode(0, "ME1:PST:", false);
    EXPECT_EQ(settings.GetVideoColorSettings()->GetDebugTag(), "ME1:PST:VC:");
    EXPECT_EQ(settings.GetTestPatternSettings()->GetDebugTag(), "ME1:PST:TP:");
    EXPECT_EQ(settings.GetRasterBoxSettings()->GetDebugTag(), "ME1:PST:RB:");
}

TEST(OutputHandler, aQueryAnswersThroughTheChildren) {
    // Asking the output without recursion gives nothing, as it has no field of its own, whereas
    // the raster box asked the same way answers inside its parent's section. A query addressed to
    // PGMOutput is left alone by a handler for AUXOutput, again with SYS_OK.
    const struct {
        const char* in;
        std::vector<std::string> sections;
    } cases[] = {
        {"<AUXOutput Num=\"0\"><Query>2</Query><Recursive>1</Recursive></AUXOutput>",
         {"AUXOutput", "VideoColor", "TestPattern", "Color", "RasterBox"}},
        {"<AUXOutput Num=\"0\"><Query>2</Query><Recursive>0</Recursive></AUXOutput>", {}},
        {"<AUXOutput Num=\"0\"><RasterBox Num=\"0\"><Query>2</Query><Recursive>0</Recursive></RasterBox></AUXOutput>",
         {"AUXOutput", "RasterBox"}},
        {"<PGMOutput Num=\"0\"><Query>2</Query><Recursive>1</Recursive></PGMOutput>", {}},
    };
    for (const auto& c : cases) {
        OutputHandler handler(0, DL_AUXOutput);
        OutputSettings settings(0, DL_AUXOutput);
        OutputStatus status(0, DL_AUXOutput);
        auto in = ParseStore(c.in);
        auto out = EmptyStore();
        EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK) << c.in;
        EXPECT_EQ(Sections(Text(*out)), c.sections) << c.in;
    }
}

// The records stand in for the live output.
class OutputConsole : public testing::Test {
protected:
    // Sends one console line with its command number to the handler, together with the fixture's
    // own records, so the test can read the effect from them afterwards.
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    // Handler and both records carry the same label, which is the section name expected in the
    // replies.
    OutputHandler handler{0, DL_PGMOutput};
    OutputSettings settings{0, DL_PGMOutput};
    OutputStatus status{0, DL_PGMOutput};
    OutputCommands commands;
    ConsoleProbe probe;
};

TEST_F(OutputConsole, routesEachWordToTheChildThatServesIt) {
    using Check = std::function<bool(OutputSettings&)>;
    // Reads one value from each part against its default, including the colour below the test
    // pattern, so a refused line that still changed one of them is noticed.
    const Check untouched = [](OutputSettings& s) {
        return s.GetVideoColorGetIF()->GetBrightness() == 100 && s.GetTestPatternGetIF()->GetTestPattern() == TP_NONE &&
               s.GetTestPatternSettings()->GetColorSettings()->GetY() == 4096 &&
               s.GetRasterBoxGetIF()->GetRasterBoxMode() == MODE_OFF;
    };
    // The same colour field is reached in two ways, by TP --color and by COLOR. The limits show in
    // pairs: brightness 30 is accepted and 20, below the 25 of an output, is refused; raster mode
    // 1 is accepted and 2 is not. A refused value leaves its field as it was.
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        Check check;
    } cases[] = {
        {58, "OUTPUT", SYS_BAD_OPTION, "OUTPUT -e -8999", untouched},
        {58, "OUTPUT -t 5", SYS_BAD_OPTION, "OUTPUT -e -8999", untouched},
        {59, "TP -t 5", SYS_OK, "TP -e +0000",
         [](OutputSettings& s) { return s.GetTestPatternGetIF()->GetTestPattern() == eTestPattern{5}; }},
        {59, "TP -t 17", SYS_BAD_OPTION, "TP -e -8999", untouched},
        {59, "TP --color -y 200", SYS_OK, "TP -e +0000",
         [](OutputSettings& s) { return s.GetTestPatternSettings()->GetColorSettings()->GetY() == 200; }},
        {60, "COLOR -y 300", SYS_OK, "COLOR -e +0000",
         [](OutputSettings& s) { return s.GetTestPatternSettings()->GetColorSettings()->GetY() == 300; }},
        {61, "VIDCOL --ibrt 30", SYS_OK, "VIDCOL -e +0000",
         [](OutputSettings& s) { return s.GetVideoColorGetIF()->GetBrightness() == 30; }},
        {61, "VIDCOL --ibrt 20", SYS_BAD_OPTION, "VIDCOL -e -8999", untouched},
        {66, "RASTER -m 1", SYS_OK, "RASTER -e +0000",
         [](OutputSettings& s) { return s.GetRasterBoxGetIF()->GetRasterBoxMode() == MODE_ON; }},
        {66, "RASTER -m 2", SYS_BAD_OPTION, "RASTER -e -8999", untouched},
        {67, "RASTERCOL -y 5", SYS_CMD_UNKNOWN, "RASTERCOL -e -9000", untouched},
        {54, "KEY -t 1", SYS_CMD_UNKNOWN, "KEY -e -9000", untouched},
    };
    for (const auto& c : cases) {
        // The checks read values and not marks, so the record is replaced by a fresh one with
        // defaults. The assignment keeps the object in place, and Run goes on passing the same
        // member.
        settings = OutputSettings(0, DL_PGMOutput);
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_TRUE(c.check(settings)) << c.line;
    }
}

TEST_F(OutputConsole, outputAnswersAQueryWithTheChildren) {
    EXPECT_EQ(Run(58, "OUTPUT --qsettings"), SYS_OK);
    const std::string sent = probe.Sent();
    // The text follows the reply code directly, without a line break, and nested lines are
    // indented by two spaces.
    EXPECT_EQ(sent.rfind("OUTPUT -e +0000<PGMOutput Num=\"0\">\n  <VideoColor Num=\"0\">\n", 0), 0u) << sent;
    EXPECT_EQ(Sections(sent),
              (std::vector<std::string>{"PGMOutput", "VideoColor", "TestPattern", "Color", "RasterBox"}));
}

TEST_F(OutputConsole, aMissingInterfaceGetsNoReply) {
    // The same line succeeds in the table above, so the refusal here is due to the one null among
    // the interfaces. The caller learns of it from the result only, as nothing is sent.
    auto command = probe.Line(66, "RASTER -m 1");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &settings, &settings, &settings, &status, nullptr, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(settings.GetRasterBoxGetIF()->GetRasterBoxMode(), MODE_OFF);
}

} // namespace
