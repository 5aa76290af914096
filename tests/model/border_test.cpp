/*
 * Checks a border's unit, type, width and colour through record copies, XML messages and console
 * lines. The colour is a child with its own section, its own command and its own say in the
 * result, and several tests exist to keep it apart from the border's own fields. Out-of-range
 * values are treated differently by route: XML replaces them and reports it, while the console may
 * refuse the line. One test also pins the point at which the handler writes its query trace.
 */
#include "model/Border.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/RefusingRecords.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BorderSettings, aNewBorderWritesItsDefaultsAndAGreyColour) {
    BorderSettings settings;
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false),
              "<Brdr Num=\"0\">\n<UntTyp>1</UntTyp>\n<BrdrTyp>0</BrdrTyp>\n<BrdrWdth>2.000000</BrdrWdth>\n</Brdr>\n");
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true),
              "<Brdr Num=\"0\">\n<UntTyp>1</UntTyp>\n<BrdrTyp>0</BrdrTyp>\n<BrdrWdth>2.000000</BrdrWdth>\n"
              "<Color Num=\"0\">\n<Type>-1</Type>\n<Y>48947</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n</Color>\n</Brdr>\n");
    // Its own fields answer settings queries only; the colour decides for itself and writes for any type.
    EXPECT_EQ(Written(settings, XML_QUERY_STATUS, true),
              "<Brdr Num=\"0\">\n<Color Num=\"0\">\n<Type>-1</Type>\n<Y>48947</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n"
              "</Color>\n</Brdr>\n");
    // Without recursion the colour drops out, and no empty Brdr element is left behind.
    EXPECT_EQ(Written(settings, XML_QUERY_STATUS, false), "");
    settings.UnSetAll();
    EXPECT_FALSE(settings.AnythingSet());
    EXPECT_EQ(Written(settings, XML_QUERY_ALL, true), "");
}

// Three values are flagged in the source. The width 7.5 differs from the current 2.0 and the Cb of
// 100 from 32768, so both are passed on. The halo type equals the current one and is held back.
TEST(BorderSettings, diffAndCallIFPassesOnlyWhatDiffers) {
    BorderSettings source;
    source.UnSetAll();
    source.SetBorderWidth(7.5f);
    source.SetBorderType(BORDER_HALO);
    source.GetBorderColorSetIF()->SetCb(100);
    BorderSettings current;
    current.SetBorderType(BORDER_HALO);
    BorderSettings target;
    // Clears the target's default flags, so its text shows just what was passed to it.
    target.UnSetAll();
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_EQ(Written(target, XML_QUERY_SETTINGS, true),
              "<Brdr Num=\"0\">\n<BrdrWdth>7.500000</BrdrWdth>\n<Color Num=\"0\">\n<Cb>100</Cb>\n</Color>\n</Brdr>\n");
    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
}

// A border whose own setters and colour refuse everything.
class RefusingBorder : public BorderSettings {
public:
    // Of the border's own setters only this one refuses; unit and width still behave as in the
    // base record.
    int SetBorderType(eBorderType) override { return SYS_FAILURE; }
    // Sends the Color section of a message to the refusing colour, whose SYS_RANGE is what the
    // test expects back.
    ColorSetIF* GetBorderColorSetIF() override { return &color; }
    RefusingColor color;
};

TEST(BorderHandler, appliesTheSectionWithClampsAndOnlyTheColourDecidesTheResult) {
    // Type 6 and unit 3 lie outside their ranges and are stored as 0 with a message. The width of
    // -3.5 is kept as it is and goes unreported, so XML does not limit it at that value.
    const struct {
        const char* in;
        const char* written; // what the border then holds, flagged
        bool reported;
    } cases[] = {
        {"<BrdrTyp>6</BrdrTyp><UntTyp>0</UntTyp>", "<UntTyp>0</UntTyp>\n<BrdrTyp>0</BrdrTyp>\n", true},
        {"<UntTyp>3</UntTyp>", "<UntTyp>0</UntTyp>\n", true},
        {"<BrdrWdth>-3.5</BrdrWdth>", "<BrdrWdth>-3.500000</BrdrWdth>\n", false},
        {"<Color Num=\"0\"><Y>20000</Y></Color>", "<Color Num=\"0\">\n<Y>20000</Y>\n</Color>\n", false},
    };
    for (const auto& c : cases) {
        BorderHandler handler;
        BorderSettings settings;
        BorderStatus status;
        settings.UnSetAll();
        auto in = ParseStore(std::string("<Brdr Num=\"0\">") + c.in + "</Brdr>");
        // Starts after the text is parsed, so the messages checked come from applying and writing
        // the section.
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << c.in;
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true),
                  std::string("<Brdr Num=\"0\">\n") + c.written + "</Brdr>\n")
            << c.in;
        EXPECT_EQ(capture.Messages().empty(), !c.reported) << c.in << capture.All();
    }

    BorderHandler handler;
    RefusingBorder refusing;
    auto own = ParseStore("<Brdr Num=\"0\"><BrdrTyp>2</BrdrTyp></Brdr>");
    EXPECT_EQ(handler.ProcessXMLSettings(*own, &refusing, nullptr), SYS_OK) << "the own setters do not count";
    auto color = ParseStore("<Brdr Num=\"0\"><Color Num=\"0\"><Y>1</Y></Color></Brdr>");
    EXPECT_EQ(handler.ProcessXMLSettings(*color, &refusing, nullptr), SYS_RANGE);
    // With no Brdr element there is nothing to apply, which counts as success.
    auto absent = ParseStore("<Shdw Num=\"0\"><BrdrTyp>2</BrdrTyp></Shdw>");
    EXPECT_EQ(handler.ProcessXMLSettings(*absent, &refusing, nullptr), SYS_OK);
    EXPECT_EQ(handler.ProcessXMLSettings(*own, nullptr, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessXMLCommand(*own, nullptr), SYS_FAILURE) << "the border's own code for no interface";
}

// The handler's query trace comes once the query is known: not for missing records, nor for a request that asks
// nothing of this border.
TEST(BorderHandler, tracesAQueryOnlyOnceThereIsOneToAnswer) {
    BorderHandler handler;
    BorderSettings settings;
    BorderStatus status;
    // The text given here is the prefix in brackets that the trace lines below must carry.
    handler.DebugMode(100, "KF0:", false);
    auto asked = ParseStore("<Brdr Num=\"0\"><Query>2</Query></Brdr>");
    auto elsewhere = ParseStore("<Shdw Num=\"0\"><Query>2</Query></Shdw>");
    auto out = EmptyStore();
    MessageCapture capture;
    // Counts exact matches of the trace line, so other messages do not disturb the number. It goes
    // over everything captured so far, which makes later counts include earlier calls.
    const auto traces = [&capture] {
        int count = 0;
        for (const std::string& message : capture.Messages())
            count += message == "[KF0:]BorderHandler::ProcessXMLQuery\n";
        return count;
    };
    EXPECT_EQ(handler.ProcessXMLQuery(*asked, *out, nullptr, nullptr, XML_QUERY_AS_ASKED), SYS_NULL_ARGUMENT);
    // The type is to be taken from the message, and this one has no Brdr section to take it from,
    // so there is no query and no trace.
    EXPECT_EQ(handler.ProcessXMLQuery(*elsewhere, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(traces(), 0) << capture.All();
    EXPECT_EQ(handler.ProcessXMLQuery(*asked, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK);
    // Here the caller names the query type, so the missing section no longer matters and the trace
    // appears. Together with the call before it that makes two.
    EXPECT_EQ(handler.ProcessXMLQuery(*elsewhere, *out, &settings, &status, XML_QUERY_SETTINGS), SYS_OK);
    EXPECT_EQ(traces(), 2) << capture.All();
    EXPECT_NE(Text(*out).find("<BrdrTyp>0</BrdrTyp>"), std::string::npos) << Text(*out);
}

class BorderConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line) { return probe.Run(handler, number, line, &cmd, settings, status); }

    // Gives the handler a command interface for the colour, which sits beside the border's own
    // settings and is passed along with every line.
    class Commands : public BorderCmdIF {
    public:
        ColorCmdIF* GetBorderColorCmdIF() override { return &color; }
        ColorCmdIF color;
    };

    BorderHandler handler;
    BorderSettings settings;
    BorderStatus status;
    Commands cmd;
    ConsoleProbe probe;
};

TEST_F(BorderConsole, setsInOptionOrderAndRepliesTheLastSetter) {
    // Type 6 is refused here, while XML turns it into 0; type 5 is still accepted. A width that is
    // not taken need not show in the reply: with a unit of 0 and a width of 3000 the unit changes,
    // the width stays at 2.0 and the answer is +0000. COLOR goes to the child and leaves the three
    // fields alone.
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        eUnitType unit;
        eBorderType type;
        float width;
    } cases[] = {
        {73, "BORDER --btype 6", SYS_BAD_OPTION, "BORDER -e -8999", UNIT_PERCENT, BORDER_OFF, 2.0f},
        {73, "BORDER --utype 0 --bwidth 3000", SYS_OK, "BORDER -e +0000", UNIT_PIXELS, BORDER_OFF, 2.0f},
        {73, "BORDER --bwidth 12.5 --btype 5", SYS_OK, "BORDER -e +0000", UNIT_PERCENT, BORDER_OUTSIDE_HALO, 12.5f},
        {73, "BORDER --utype x", SYS_BAD_OPTION, "BORDER -e -8999", UNIT_PERCENT, BORDER_OFF, 2.0f},
        {60, "COLOR -y 20000", SYS_OK, "COLOR -e +0000", UNIT_PERCENT, BORDER_OFF, 2.0f},
        {74, "SHADOW --mode 1", SYS_CMD_UNKNOWN, "SHADOW -e -9000", UNIT_PERCENT, BORDER_OFF, 2.0f},
    };
    for (const auto& c : cases) {
        // A new record for each line; without it the expected defaults would be hidden by values
        // from earlier rows.
        settings = BorderSettings();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(settings.GetBorderUnitType(), c.unit) << c.line;
        EXPECT_EQ(settings.GetBorderType(), c.type) << c.line;
        // Exact comparison works because 2.0 and 12.5 have exact float representations.
        EXPECT_EQ(settings.GetBorderWidth(), c.width) << c.line;
    }
    // The last row set no colour and began with a new record, so the 20000 from the COLOR row must
    // be gone. The line is then run once more to see the value arrive.
    EXPECT_EQ(settings.GetBorderColorGetIF()->GetY(), BorderSettings::kDefaultColorY);
    Run(60, "COLOR -y 20000");
    EXPECT_EQ(settings.GetBorderColorGetIF()->GetY(), 20000);
}

TEST_F(BorderConsole, aQueryAppliesNothingAndAMissingInterfaceGetsNoReply) {
    // The type on the same line is ignored because the query takes precedence; the reply still
    // prints type 0.
    EXPECT_EQ(Run(73, "BORDER --qsettings --norecurse --btype 1"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "BORDER -e +0000<Brdr Num=\"0\">\n  <UntTyp>1</UntTyp>\n  <BrdrTyp>0</BrdrTyp>\n"
                            "  <BrdrWdth>2.000000</BrdrWdth>\n</Brdr>\n");
    EXPECT_EQ(settings.GetBorderType(), BORDER_OFF);

    auto command = probe.Line(73, "BORDER --btype 1");
    // A single null among the pointers is enough for SYS_NULL_ARGUMENT, and the console gets no
    // text at all.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &settings, &settings, &settings, &status, nullptr, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

} // namespace
