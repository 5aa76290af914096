/*
 * Checks a background made of an arm mode, two buttons, and a preset and a program source, over
 * XML, enable groups and the console. As with the other records, text written after the flags were
 * cleared shows what a step has set. A logging double puts the calls to the background and to both
 * sources in one list, which exposes the order in which the handler applies a message. The console
 * tests then cover which source a line reaches and when no reply is sent.
 */
#include "model/BG.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes the flagged settings into a new store and returns its text, which is empty when nothing
// is flagged.
std::string BgWritten(BGSettings& settings, bool recursive = true) {
    auto out = EmptyStore();
    settings.ToXML(*out, XML_QUERY_SETTINGS, recursive);
    return Text(*out);
}

TEST(BGSettings, newRecordWritesItsDefaultsThenPresetThenProgram) {
    BGSettings bg;
    EXPECT_EQ(BgWritten(bg, false), "<BG Num=\"0\">\n<Arm>1</Arm>\n<PVWBtn>0</PVWBtn>\n<PGMBtn>0</PGMBtn>\n</BG>\n");
    const std::string all = BgWritten(bg);
    // Compares positions in the text: preset is written ahead of program, the reverse of the order
    // in which a message is applied.
    EXPECT_LT(all.find("<PSTSrc Num=\"0\">"), all.find("<PGMSrc Num=\"0\">"));
}

TEST(BGHandler, appliesSectionsAndWritesThemBack) {
    // The reported column tells whether a message must be logged. An Arm of 2 is out of range, so
    // it is stored as 0 and reported, yet the call still answers SYS_OK. A null out stands for a
    // section that matches no source, here PSTSrc number 1.
    const struct {
        const char* in;
        const char* out;
        bool reported;
    } cases[] = {
        {"<Arm>0</Arm>", "<Arm>0</Arm>\n", false},
        {"<Arm>2</Arm>", "<Arm>0</Arm>\n", true},
        {"<PVWBtn>-4</PVWBtn><PGMBtn>31</PGMBtn>", "<PVWBtn>-4</PVWBtn>\n<PGMBtn>31</PGMBtn>\n", false},
        {"<PGMSrc Num=\"0\"><XPTInput>9</XPTInput></PGMSrc>", "<PGMSrc Num=\"0\">\n<XPTInput>9</XPTInput>\n</PGMSrc>\n",
         false},
        {"<PSTSrc Num=\"1\"><XPTInput>9</XPTInput></PSTSrc>", nullptr, false},
    };
    for (const auto& c : cases) {
        // Section number 0 is read although the handler is built with 1, so this argument does not
        // select the section as it does for AUXHandler.
        BGHandler handler(1);
        BGSettings bg;
        BGStatus status;
        bg.UnSetAll();
        auto in = ParseStore(std::string("<BG Num=\"0\">") + c.in + "</BG>");
        // Starts after parsing, so messages from reading the text itself are not counted.
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &bg, &status), SYS_OK) << c.in;
        EXPECT_EQ(BgWritten(bg), c.out != nullptr ? std::string("<BG Num=\"0\">\n") + c.out + "</BG>\n" : "") << c.in;
        EXPECT_EQ(capture.Messages().empty(), !c.reported) << c.in << capture.All();
    }
}

// A preset or program source that logs the crosspoint input it is given.
class LoggedSrc : public SrcSettings {
public:
    LoggedSrc(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log) {}
    // Refuses every input, so a SYS_OK from the handler shows that the source's result was
    // dropped.
    int SetXPTInput(XPTInput v) override {
        m_log.push_back(m_name + " " + std::to_string(v));
        return SYS_RANGE;
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Logs the background's own setters and refuses every value.
class BGLog : public BGSetIF {
public:
    int SetArmMode(Mode v) override { return Log("arm " + std::to_string(v)); }
    int SetPVWLastBtn(int v) override { return Log("pvw " + std::to_string(v)); }
    int SetPGMLastBtn(int v) override { return Log("pgm " + std::to_string(v)); }
    SrcSetIF* GetPSTSrcSetIF() override { return &pst; }
    SrcSetIF* GetPGMSrcSetIF() override { return &pgm; }
    // Both sources hold a reference to this list, which is why the order between them and the
    // background's own setters can be read from it. It is declared ahead of them so that it exists
    // before they do and outlives them.
    std::vector<std::string> calls;
    LoggedSrc pst{"pst", calls};
    LoggedSrc pgm{"pgm", calls};

private:
    int Log(std::string call) {
        calls.push_back(std::move(call));
        return SYS_FAILURE;
    }
};

TEST(BGHandler, appliesProgramBeforePresetAndAlwaysAnswersZero) {
    BGHandler handler;
    BGLog log;
    // The message is deliberately out of order: the expected calls follow the handler's sequence,
    // not the text's. In the list, "pgm 3" is the program button and "pgm 2" the input of the
    // program source, as both log under the same name.
    auto in = ParseStore("<BG Num=\"0\"><PSTSrc Num=\"0\"><XPTInput>1</XPTInput></PSTSrc><PGMBtn>3</PGMBtn>"
                         "<PGMSrc Num=\"0\"><XPTInput>2</XPTInput></PGMSrc><Arm>1</Arm><PVWBtn>4</PVWBtn></BG>");
    log.calls.clear();
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &log, nullptr), SYS_OK);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"arm 1", "pvw 4", "pgm 3", "pgm 2", "pst 1"}));

    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
    // A missing command interface gives SYS_NULL_ARGUMENT here, where the AUX and border handlers
    // answer SYS_FAILURE.
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

TEST(BGSettings, enableGroupsTakeTheirSourceWhole) {
    // The arm group covers a single field, while the preview and program groups each take a button
    // together with the whole source behind it. The value 3 names no group and must flag nothing;
    // as an empty prefix matches any text, the absent "BG" is what proves that row.
    const struct {
        int group;
        const char* written; // how the record's text starts
        const char* absent;
    } cases[] = {
        {BGSettings::BG_ENABLES_ARM, "<BG Num=\"0\">\n<Arm>1</Arm>\n</BG>\n", "Src"},
        {BGSettings::BG_ENABLES_PVW, "<BG Num=\"0\">\n<PVWBtn>0</PVWBtn>\n<PSTSrc Num=\"0\">\n<Bkt>", "PGM"},
        {BGSettings::BG_ENABLES_PGM, "<BG Num=\"0\">\n<PGMBtn>0</PGMBtn>\n<PGMSrc Num=\"0\">\n<Bkt>", "PST"},
        {3, "", "BG"},
    };
    for (const auto& c : cases) {
        const auto group = static_cast<BGSettings::tag_eBGEnables>(c.group);
        BGSettings bg;
        bg.UnSetAll();
        bg.SetEnables(group);
        const std::string text = BgWritten(bg);
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(text.rfind(c.written, 0), 0u) << text;
        EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
        EXPECT_EQ(bg.AnythingSet(group), c.group != 3);
        bg.UnSetEnables(group);
        // Asks about the whole record, so a flag left behind in the group's source would fail too.
        EXPECT_FALSE(bg.AnythingSet());
    }

    BGSettings bg;
    bg.UnSetAll();
    // The flag is set through the source's interface, without going through the background, and
    // just the preview group may notice it.
    bg.GetPSTSrcSetIF()->SetMatteY(3);
    EXPECT_TRUE(bg.AnythingSet(BGSettings::BG_ENABLES_PVW)) << "a flagged preset source counts";
    EXPECT_FALSE(bg.AnythingSet(BGSettings::BG_ENABLES_PGM));
    EXPECT_FALSE(bg.AnythingSet(BGSettings::BG_ENABLES_ARM));
}

TEST(BGStatus, neverWritesASection) {
    BGHandler handler;
    BGSettings settings;
    BGStatus status;
    // A new settings record would write its defaults if settings were asked for, so the empty
    // output shows that Query 1 does not ask for them.
    auto in = ParseStore("<BG Num=\"0\"><Query>1</Query><Recursive>1</Recursive></BG>");
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(Text(*out), "");
    status.ToXML(*out, XML_QUERY_ALL, true);
    EXPECT_EQ(Text(*out), "");
    EXPECT_EQ(status.CallIF(&status), SYS_OK);
    EXPECT_EQ(status.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

class BGConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line) { return probe.Run(handler, number, line, &cmd, bg, status); }
    BGHandler handler{1};
    BGSettings bg;
    BGStatus status;
    BGCommands cmd;
    ConsoleProbe probe;
};

TEST_F(BGConsole, repliesAndRouting) {
    // Unlike AUXOUT, BGSRC needs a bus of 0 for preset or 1 for program; without one, or with 2,
    // it is an unknown command and neither source moves. BG with a set option is refused without
    // any reply, whereas an unserved command such as KEY does get one.
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        int pstInput, pgmInput;
    } cases[] = {
        {31, "BGSRC --bus 0 -x 5", SYS_OK, "BGSRC -e +0000", 5, 19},
        {31, "BGSRC --bus 1 -x 6", SYS_OK, "BGSRC -e +0000", 19, 6},
        {31, "BGSRC -x 7", SYS_CMD_UNKNOWN, "BGSRC -e -9000", 19, 19},
        {31, "BGSRC --bus 2 -x 7", SYS_CMD_UNKNOWN, "BGSRC -e -9000", 19, 19},
        {53, "BG --arm 0", SYS_BAD_OPTION, "", 19, 19},
        {54, "KEY -t 1", SYS_CMD_UNKNOWN, "KEY -e -9000", 19, 19},
    };
    for (const auto& c : cases) {
        // The records live through the whole table, so both sources go back to 19 before each
        // line.
        bg.GetPSTSrcSetIF()->SetXPTInput(static_cast<XPTInput>(19));
        bg.GetPGMSrcSetIF()->SetXPTInput(static_cast<XPTInput>(19));
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(bg.GetPSTSrcGetIF()->GetXPTInput(), c.pstInput) << c.line;
        EXPECT_EQ(bg.GetPGMSrcGetIF()->GetXPTInput(), c.pgmInput) << c.line;
    }
}

TEST_F(BGConsole, bgServesOnlyTheQuery) {
    EXPECT_EQ(Run(53, "BG --qsettings --norecurse"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "BG -e +0000<BG Num=\"0\">\n  <Arm>1</Arm>\n  <PVWBtn>0</PVWBtn>\n  <PGMBtn>0</PGMBtn>\n"
                            "</BG>\n");

    auto command = probe.Line(53, "BG --qall");
    // The null pointer is noticed before the query is answered, so not even an error code is sent.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &bg, &bg, &bg, &status, nullptr, &status), SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

} // namespace
