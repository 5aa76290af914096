/*
 * Checks a single colour: its settings and status records, and the handler that applies messages
 * and console lines to them. Setter calls are observed through a recorder that can be told to
 * fail, which shows their order, the start and end calls around them and how failures reach the
 * result. Two fixtures build on each other, the second adding the console to the handler and
 * records of the first. A recurring point is the flag on each field, which decides whether its
 * value is written or copied.
 */
#include "model/Color.h"
#include "support/ConsoleProbe.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The black that a new colour starts with: Y 4096 with both colour components at their middle
// value, 32768.
constexpr const char* kBlackSection =
    "<Color Num=\"0\">\n<Type>-1</Type>\n<Y>4096</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n"
    "</Color>\n";

// A set interface that logs every call and fails the ones it is told to.
class Recorder : public ColorSetIF {
public:
    int StartChunk() override { return Log("start"); }
    int EndChunk() override { return Log("end"); }
    int SetType(eColorType v) override { return Log("type " + std::to_string(v)); }
    int SetY(unsigned short v) override { return Log("y " + std::to_string(v)); }
    int SetCr(unsigned short v) override { return Log("cr " + std::to_string(v)); }
    int SetCb(unsigned short v) override { return Log("cb " + std::to_string(v)); }

    std::vector<std::string> calls;
    std::string failing; // calls starting with this word fail with -9994

private:
    // The comparison is made before the string is moved into the list, since a moved-from string
    // no longer has a known content. The test for an empty prefix is needed because an empty
    // string matches the start of any call and would make them all fail.
    int Log(std::string call) {
        const bool fails = !failing.empty() && call.rfind(failing, 0) == 0;
        calls.push_back(std::move(call));
        return fails ? SYS_RANGE : SYS_OK;
    }
};

// The section name and number come from the constructor, as does the default type; the plain
// constructor gives the same -1 as COLOR_TYPE_CUSTOM. The new fields are already flagged,
// otherwise no text would appear.
TEST(ColorSettings, newRecordIsBlackWithItsDefaultType) {
    const struct {
        ColorSettings record;
        const char* text;
    } cases[] = {
        {ColorSettings(), kBlackSection},
        {ColorSettings(0, DL_UsrUMDClr, eColorType{4}),
         "<UsrUMDClr Num=\"0\">\n<Type>4</Type>\n<Y>4096</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n</UsrUMDClr>\n"},
        {ColorSettings(7, DL_Color, COLOR_TYPE_CUSTOM),
         "<Color Num=\"7\">\n<Type>-1</Type>\n<Y>4096</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n</Color>\n"},
    };
    for (auto c : cases) {
        auto store = EmptyStore();
        ASSERT_EQ(c.record.ToXML(*store, XML_QUERY_SETTINGS, true), SYS_OK);
        EXPECT_EQ(Text(*store), c.text);
    }
}

// The record does not look at the query type, so whoever calls it has to decide whether settings
// are wanted. With no field flagged, even the enclosing section is left out.
TEST(ColorSettings, writesTheFlaggedFieldsForEveryQueryType) {
    ColorSettings color;
    color.UnSetAll();
    color.SetCb(100);
    for (auto query : {XML_QUERY_AS_ASKED, XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL}) {
        auto store = EmptyStore();
        color.ToXML(*store, query, false);
        EXPECT_EQ(Text(*store), "<Color Num=\"0\">\n<Cb>100</Cb>\n</Color>\n") << query;
    }
    color.UnSetAll();
    auto empty = EmptyStore();
    color.ToXML(*empty, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*empty), "");
}

TEST(ColorSettings, setDefaultsRestoresBlackAndTheDefaultType) {
    ColorSettings color(0, DL_UMDClr, eColorType{4});
    color.SetType(eColorType{9});
    color.SetY(60000);
    // Clears the flags after the setters have raised them, so that AnythingSet below can be true
    // only because SetDefaults flags the fields again. The type returns to the 4 given at
    // construction, not to -1.
    color.UnSetAll();
    color.SetDefaults();
    EXPECT_EQ(color.GetType(), eColorType{4});
    EXPECT_EQ(color.GetY(), 4096);
    EXPECT_TRUE(color.AnythingSet());
}

// Only flagged fields are passed on, between one start and one end call. Copying into another
// record flags there just what was copied.
TEST(ColorSettings, callIFBracketsTheTarget) {
    ColorSettings color;
    color.UnSetAll();
    color.SetCr(500);
    Recorder target;
    EXPECT_EQ(color.CallIF(&target), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"start", "cr 500", "end"}));

    ColorSettings copy;
    copy.SetY(1234);
    // Drops the flag but keeps the value: Y stays 1234 and is still absent from the text written
    // later.
    copy.UnSetAll();
    ASSERT_EQ(color.CallIF(&copy), SYS_OK);
    auto store = EmptyStore();
    copy.ToXML(*store, XML_QUERY_SETTINGS, false);
    EXPECT_EQ(Text(*store), "<Color Num=\"0\">\n<Cr>500</Cr>\n</Color>\n") << "only the source's flagged value";
    EXPECT_EQ(copy.GetY(), 1234);
}

// Both records are fresh and flagged, and they differ in Cb alone, so the target receives this
// record's 32768 and not the 7 it is compared with. Start and end are sent even around a
// comparison that finds little to change.
TEST(ColorSettings, diffAndCallIFSkipsEqualValuesButStillBrackets) {
    ColorSettings color;
    ColorSettings current;
    current.SetCb(7);
    Recorder target;
    EXPECT_EQ(color.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"start", "cb 32768", "end"}));
    EXPECT_EQ(color.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(color.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

// Nothing is written for any query type, yet CallIF still insists on a target.
TEST(ColorStatus, neverLeavesASection) {
    ColorStatus status(3, DL_Color);
    for (auto query : {XML_QUERY_AS_ASKED, XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL}) {
        auto store = EmptyStore();
        status.ToXML(*store, query, true);
        EXPECT_EQ(Text(*store), "");
    }
    EXPECT_EQ(status.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

// Handler and records share the number 4 and the section name; the handler applies only a section
// that matches both.
class ColorApply : public testing::Test {
protected:
    ColorHandler handler{4, DL_Color};
    ColorSettings color{4, DL_Color, COLOR_TYPE_CUSTOM};
    ColorStatus status{4, DL_Color};
};

// The setters run in the order type, Y, Cr, Cb, whatever the order in the message. The type 42 is
// passed on unchecked, leaving its range to the setter. A matching but empty section still gets
// its start and end calls, while a wrong number or name produces no call at all.
TEST_F(ColorApply, appliesPresentElementsInsideABracket) {
    const struct {
        const char* message;
        std::vector<std::string> calls;
    } cases[] = {
        {"<Color Num=\"4\"><Cb>3</Cb><Y>1</Y><Type>2</Type><Cr>2</Cr></Color>",
         {"start", "type 2", "y 1", "cr 2", "cb 3", "end"}},
        {"<Color Num=\"4\"><Type>42</Type></Color>", {"start", "type 42", "end"}},
        {"<Color Num=\"4\"></Color>", {"start", "end"}},
        {"<Color Num=\"3\"><Y>1</Y></Color>", {}},
        {"<WipeEdgeColor Num=\"4\"><Y>1</Y></WipeEdgeColor>", {}},
    };
    for (const auto& c : cases) {
        Recorder target;
        auto store = ParseStore(c.message);
        EXPECT_EQ(handler.ProcessXMLSettings(*store, &target, nullptr), SYS_OK) << c.message;
        EXPECT_EQ(target.calls, c.calls) << c.message;
    }
}

// Y fails and Cb succeeds after it, so a later success must not erase the error. The end call
// still comes last, which keeps the bracket closed after a failure. A status interface alone is
// enough for the call to be accepted.
TEST_F(ColorApply, resultIsTheLastFailingSetter) {
    Recorder target;
    target.failing = "y";
    auto store = ParseStore("<Color Num=\"4\"><Y>1</Y><Cb>2</Cb></Color>");
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &target, nullptr), SYS_RANGE);
    EXPECT_EQ(target.calls.back(), "end");
    EXPECT_EQ(handler.ProcessXMLSettings(*store, nullptr, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessXMLSettings(*store, nullptr, &status), SYS_OK);
}

// The flags are cleared and only Y is set, so the answer to Query 3 holds just that field.
TEST_F(ColorApply, queryAndCommandSections) {
    color.UnSetAll();
    color.SetY(300);
    auto in = ParseStore("<Color Num=\"4\"><Query>3</Query><Recursive>1</Recursive></Color>");
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &color, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(Text(*out), "<Color Num=\"4\">\n<Y>300</Y>\n</Color>\n");

    // An explicit query type takes precedence over the 3 in the message. The colour record itself
    // would write for any type, so the empty text shows that the handler holds it back.
    auto statusOnly = EmptyStore();
    handler.ProcessXMLQuery(*in, *statusOnly, &color, &status, XML_QUERY_STATUS);
    EXPECT_EQ(Text(*statusOnly), "") << "the handler asks the settings only for settings";

    ColorCmdIF cmd;
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &cmd), SYS_OK);
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

class ColorConsole : public ColorApply {
protected:
    // A test can pass its own set interface to watch the calls; without one, the line changes the
    // fixture's colour. Queries read that colour in either case.
    int Run(int number, const std::string& line, ColorSetIF* set = nullptr) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), &cmd, set != nullptr ? set : &color, &color, &color, &status, &status,
                                  &color);
    }
    ConsoleProbe probe;
    ColorCmdIF cmd;
};

// An explicit value overrides the preset's: --green -y 5000 keeps green's Cr and Cb. Two presets
// do not mix; one replaces the other completely. In the last row the type 11, Y 70000 and Cr -1
// are out of range and are skipped, not clamped, while Cb 65535 is taken and the reply is still
// +0000.
TEST_F(ColorConsole, optionsAndPresetsSetTheColour) {
    const struct {
        const char* line;
        int type;
        unsigned short y, cr, cb;
    } cases[] = {
        {"COLOR", -1, 4096, 32768, 32768},
        {"COLOR --red", -1, 10055, 47104, 29483},
        {"COLOR --green -y 5000", -1, 5000, 19746, 21717},
        {"COLOR --white --black", -1, 4096, 32768, 32768},
        {"COLOR --red --white", -1, 60159, 32768, 32768},
        {"COLOR --type 3 -y 1 -r 2 -b 3", 3, 1, 2, 3},
        {"COLOR --type=-2", -2, 4096, 32768, 32768},
        {"COLOR --type 11 -y 70000 -r -1 -b 65535", -1, 4096, 32768, 65535},
    };
    for (const auto& c : cases) {
        // The rows share one colour, so it has to be put back to black before each line.
        color.SetDefaults();
        EXPECT_EQ(Run(60, c.line), SYS_OK) << c.line;
        EXPECT_EQ(probe.Sent(), "COLOR -e +0000") << c.line;
        EXPECT_EQ(color.GetType(), c.type) << c.line;
        EXPECT_EQ(color.GetY(), c.y) << c.line;
        EXPECT_EQ(color.GetCr(), c.cr) << c.line;
        EXPECT_EQ(color.GetCb(), c.cb) << c.line;
    }
}

// A failing Y or Cr option stops the line, so the later setters are not called. A failing type
// lets the line go on: its error remains after a successful Y but is replaced by the result of Cb.
// A preset sends all three values and still reports the failure of the middle one. The console
// sends no start or end calls.
TEST_F(ColorConsole, failuresOfYAndCrEndTheCommandOthersOnlyFormTheResult) {
    const struct {
        const char* failing;
        const char* line;
        const char* reply;
        std::vector<std::string> calls;
    } cases[] = {
        {"y", "COLOR -y 1 -r 2 -b 3", "COLOR -e -9994", {"y 1"}},
        {"cr", "COLOR -y 1 -r 2 -b 3", "COLOR -e -9994", {"y 1", "cr 2"}},
        {"cb", "COLOR -y 1 -r 2 -b 3", "COLOR -e -9994", {"y 1", "cr 2", "cb 3"}},
        {"type", "COLOR --type 1 -y 1", "COLOR -e -9994", {"type 1", "y 1"}},
        {"type", "COLOR --type 1 -b 4", "COLOR -e +0000", {"type 1", "cb 4"}},
        {"cr", "COLOR --black", "COLOR -e -9994", {"y 4096", "cr 32768", "cb 32768"}},
    };
    for (const auto& c : cases) {
        Recorder target;
        target.failing = c.failing;
        Run(60, c.line, &target);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(target.calls, c.calls) << c.line;
    }
}

// A query option wins over values on the same line: neither -y 5 nor --red is applied. The -? form
// answers with a line in the syntax of the command itself, while --qsettings prints the XML
// section.
TEST_F(ColorConsole, queryFormsAnswerWithoutChanging) {
    EXPECT_EQ(Run(60, "COLOR -? -y 5"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "COLOR -e +0000COLOR -y 4096 -r 32768 -b 32768\n -e 0\n");
    EXPECT_EQ(color.GetY(), 4096);

    EXPECT_EQ(Run(69, "CBUCKETS --qsettings --red"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "CBUCKETS -e +0000<Color Num=\"4\">\n  <Type>-1</Type>\n  <Y>4096</Y>\n  <Cr>32768</Cr>\n"
                            "  <Cb>32768</Cb>\n</Color>\n");
    EXPECT_EQ(color.GetY(), 4096);
}

// The command number decides, not the word: the made-up word X is accepted and echoed in the
// reply. An unknown number returns SYS_CMD_UNKNOWN but sends nothing, unlike the bucket and card
// handlers, which reply with -9000.
TEST_F(ColorConsole, servesTheWordsOfItsParentsAndRefusesOthersSilently) {
    for (int number : {59, 60, 67, 69, 76, 77, 79, 80}) {
        EXPECT_EQ(Run(number, "X -y 100"), SYS_OK) << number;
        EXPECT_EQ(probe.Sent(), "X -e +0000") << number;
    }
    EXPECT_EQ(Run(72, "SRC -y 5"), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(color.GetY(), 100);

    // A missing interface is also refused without a reply, although the word and the option are
    // valid.
    auto command = probe.Line(60, "COLOR -y 5");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &color, nullptr, &color, &status, &status, &color),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

} // namespace
