/*
 * Checks an AUX bus through the three ways values reach its records: XML messages given to the
 * handler, one record copied into another, and console lines. A record keeps a flag beside its
 * values, and its writer puts out flagged fields, so most tests clear the flags, do one step and
 * compare the XML text with what that step should have flagged. Recording doubles with preset
 * return codes show which setter results travel back to the caller. The console tests share a
 * fixture whose records play the bus, and they look at the reply text as well as the values.
 */
#include "model/AUX.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(AUXRecords, newRecordsWriteTheButtonsAndEveryChildInChildOrder) {
    AUXSettings settings;
    AUXStatus status;
    settings.Init(4);
    status.Init(4);
    // The last argument turns recursion into the children off, so just the two button fields of
    // the bus appear.
    EXPECT_EQ(Written(settings, status, XML_QUERY_SETTINGS, false),
              "<Aux Num=\"4\">\n<PVWBtn>0</PVWBtn>\n<PGMBtn>0</PGMBtn>\n</Aux>\n");
    EXPECT_EQ(Sections(Written(settings, status, XML_QUERY_SETTINGS, true)),
              (std::vector<std::string>{"Aux", "AuxSource", "PvwSrc", "AUXOutput", "VideoColor", "TestPattern", "Color",
                                        "RasterBox", "AuxMixer"}));
    EXPECT_EQ(Sections(Written(settings, status, XML_QUERY_STATUS, true)),
              (std::vector<std::string>{"Aux", "AuxMixer"}))
        << "only the mixer reports a status";
    // With nothing of its own to write, the status record leaves out the Aux element altogether
    // instead of writing an empty one.
    EXPECT_EQ(Written(settings, status, XML_QUERY_STATUS, false), "") << "no status field of its own";

    // Clearing the bus also clears its children; otherwise the recursive query below would still
    // write their sections.
    settings.UnSetAll();
    status.UnSetAll();
    EXPECT_FALSE(settings.AnythingSet());
    EXPECT_EQ(Written(settings, status, XML_QUERY_ALL, true), "");
    settings.GetAuxMixerSettings()->SetTransTime(5);
    EXPECT_TRUE(settings.AnythingSet()) << "a flagged child counts";
}

// Init changes the number of the bus but not that of its children. The handler skips a child
// section whose number is not 0, so children that took over the 6 would no longer read back what
// they wrote.
TEST(AUXRecords, renumberingKeepsTheChildrenInSectionZero) {
    AUXSettings settings;
    settings.Init(6);
    settings.UnSetAll();
    settings.GetPvwSrcSettings()->SetXPTInput(XPTInput{3});
    // The flag sits two levels down. AUXOutput has no flagged field of its own, yet its element
    // must be written to hold the RasterBox section.
    settings.GetOutputSettings()->GetRasterBoxSettings()->SetRasterBoxMode(MODE_ON);
    AUXStatus status;
    status.UnSetAll();
    EXPECT_EQ(Written(settings, status, XML_QUERY_SETTINGS, true),
              "<Aux Num=\"6\">\n<PvwSrc Num=\"0\">\n<XPTInput>3</XPTInput>\n</PvwSrc>\n<AUXOutput Num=\"0\">\n"
              "<RasterBox Num=\"0\">\n<RasterBoxMode>1</RasterBoxMode>\n</RasterBox>\n</AUXOutput>\n</Aux>\n");
}

TEST(AUXHandler, appliesSectionsAndWritesThemBack) {
    // Each row gives the body of an Aux section and the body expected back. Fields return in the
    // writer's order, not the message's: SrcType then Bkt comes back as Bkt then SrcType. An empty
    // out means nothing was applied, as for AuxSource number 1, which matches no child.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<PVWBtn>7</PVWBtn><PGMBtn>-4</PGMBtn>", "<PVWBtn>7</PVWBtn>\n<PGMBtn>-4</PGMBtn>\n"},
        {"<AuxSource Num=\"0\"><XPTInput>12</XPTInput></AuxSource>",
         "<AuxSource Num=\"0\">\n<XPTInput>12</XPTInput>\n</AuxSource>\n"},
        {"<PvwSrc Num=\"0\"><SrcType>3</SrcType><Bkt>40</Bkt></PvwSrc>",
         "<PvwSrc Num=\"0\">\n<Bkt>40</Bkt>\n<SrcType>3</SrcType>\n</PvwSrc>\n"},
        {"<AuxSource Num=\"1\"><XPTInput>12</XPTInput></AuxSource>", ""},
        {"<AUXOutput Num=\"0\"><TestPattern Num=\"0\"><TestPattern>5</TestPattern></TestPattern></AUXOutput>",
         "<AUXOutput Num=\"0\">\n<TestPattern Num=\"0\">\n<TestPattern>5</TestPattern>\n</TestPattern>\n"
         "</AUXOutput>\n"},
        {"<AuxMixer Num=\"0\"><TransTime>12</TransTime><AutoTransIP>1</AutoTransIP></AuxMixer>",
         "<AuxMixer Num=\"0\">\n<AutoTransIP>1</AutoTransIP>\n<TransTime>12</TransTime>\n</AuxMixer>\n"},
    };
    for (const auto& c : cases) {
        // The handler's number selects the section it reads and the number given to Init is the
        // one written, so both have to be 2 for the texts to match.
        AUXHandler handler(2);
        AUXSettings settings;
        AUXStatus status;
        settings.Init(2);
        status.Init(2);
        // Freshly initialised records would write their defaults, so the flags go before the
        // message is applied.
        settings.UnSetAll();
        status.UnSetAll();

        // The same body addressed to bus 3 runs first, on the cleared records. Skipping it is no
        // error, hence SYS_OK with nothing flagged.
        auto other = ParseStore(std::string("<Aux Num=\"3\">") + c.in + "</Aux>");
        EXPECT_EQ(handler.ProcessXMLSettings(*other, &settings, &status), SYS_OK) << c.in;
        EXPECT_FALSE(settings.AnythingSet() || status.AnythingSet()) << c.in << ": another bus's section";

        auto in = ParseStore(std::string("<Aux Num=\"2\">") + c.in + "</Aux>");
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << c.in;
        // With nothing flagged the writer leaves out the Aux wrapper too, so the expected text is
        // empty, not an empty element.
        const std::string written = *c.out ? std::string("<Aux Num=\"2\">\n") + c.out + "</Aux>\n" : "";
        EXPECT_EQ(Written(settings, status, XML_QUERY_ALL, true), written) << c.in;
    }
}

// Refuses what it is told to and logs what reached it.
class RefusingAuxMixer : public AuxMixerSetIF {
public:
    int SetMixerType(eAuxMixerType) override { return result; }
    int SetTransPos(unsigned short) override { return result; }
    int SetTransCurve(TransCurve) override { return result; }
    // The one setter here that logs; the others just return the preset result.
    int SetTransTime(unsigned short v) override {
        calls.push_back("time " + std::to_string(v));
        return result;
    }
    std::vector<std::string> calls;
    int result = SYS_OK;
};

// A source whose crosspoint setter drops the value and returns the preset code. With the default
// SYS_OK it reports success but still stores nothing.
class RefusingSrc : public SrcSettings {
public:
    int SetXPTInput(XPTInput) override { return result; }
    int result = SYS_OK;
};

// A settings record that can be passed wherever a bus interface is expected. Its button setters
// log the value and return a preset code without storing it, and its source and mixer interfaces
// lead to the doubles below. The preview source and the output are not overridden and stay those
// of the base record.
class RefusingBus : public AUXSettings {
public:
    int SetPVWLastBtn(int v) override {
        calls.push_back("pvw " + std::to_string(v));
        return pvwResult;
    }
    int SetPGMLastBtn(int v) override {
        calls.push_back("pgm " + std::to_string(v));
        return pgmResult;
    }
    SrcSetIF* GetAuxSrcSetIF() override { return &source; }
    AuxMixerSetIF* GetAuxMixerSetIF() override { return &mixer; }

    std::vector<std::string> calls;
    // The preview button is refused unless a test changes this, so a preview result that leaked
    // into a return value would show up as SYS_RANGE.
    int pvwResult = SYS_RANGE;
    int pgmResult = SYS_OK;
    RefusingSrc source;
    RefusingAuxMixer mixer;
};

TEST(AUXHandler, onlyTheChildrenMakeTheResultOfAMessage) {
    // In the first row the button setter returns SYS_RANGE and the message still answers SYS_OK.
    // In the second the source's SYS_MISSING_IF comes back, and in the third the source accepts,
    // so the refused button again leaves no trace in the result.
    const struct {
        const char* in;
        int sourceResult;
        int result;
    } cases[] = {
        {"<PVWBtn>1</PVWBtn>", SYS_OK, SYS_OK},
        {"<PVWBtn>1</PVWBtn><AuxSource Num=\"0\"><XPTInput>3</XPTInput></AuxSource>", SYS_MISSING_IF, SYS_MISSING_IF},
        {"<PVWBtn>1</PVWBtn><AuxSource Num=\"0\"><XPTInput>3</XPTInput></AuxSource>", SYS_OK, SYS_OK},
    };
    for (const auto& c : cases) {
        AUXHandler handler(0);
        RefusingBus bus;
        bus.source.result = c.sourceResult;
        auto in = ParseStore(std::string("<Aux Num=\"0\">") + c.in + "</Aux>");
        // A null status is accepted here; it is the null settings interface that makes the call
        // further down fail.
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &bus, nullptr), c.result) << c.in;
        EXPECT_EQ(bus.calls, std::vector<std::string>{"pvw 1"}) << "the refused button still reached the bus";
    }
    AUXHandler handler(0);
    auto in = ParseStore("<Aux Num=\"0\"><PVWBtn>1</PVWBtn></Aux>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
    // A command without an interface answers SYS_FAILURE, not the SYS_NULL_ARGUMENT that settings
    // give.
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_FAILURE);
}

// Unlike an XML message, CallIF does return a refusal by the bus's own setters. With the program
// button answering SYS_RANGE the copy returns SYS_RANGE if the mixer accepts, but SYS_MISSING_IF
// if the mixer answers that.
TEST(AUXSettings, copiesFlaggedFieldsAndAChildsFailureOutranksTheBusOwn) {
    const struct {
        int pgmResult, mixerResult, result;
    } cases[] = {
        {SYS_OK, SYS_OK, SYS_OK},
        {SYS_RANGE, SYS_OK, SYS_RANGE},
        {SYS_RANGE, SYS_MISSING_IF, SYS_MISSING_IF},
    };
    for (const auto& c : cases) {
        AUXSettings source;
        source.UnSetAll();
        source.SetPGMLastBtn(5);
        source.GetAuxMixerSettings()->SetTransTime(9);
        RefusingBus target;
        target.pgmResult = c.pgmResult;
        target.mixer.result = c.mixerResult;
        EXPECT_EQ(source.CallIF(&target), c.result);
        EXPECT_EQ(target.calls, std::vector<std::string>{"pgm 5"}) << "the unflagged preview button stays";
        // A refused program button does not stop the copy: the mixer gets its time in the rows
        // with SYS_RANGE too.
        EXPECT_EQ(target.mixer.calls, std::vector<std::string>{"time 9"});
    }
}

TEST(AUXSettings, copyingIntoARecordLeavesExactlyTheFlaggedValues) {
    AUXSettings source;
    source.UnSetAll();
    source.SetPVWLastBtn(11);
    source.GetAuxSrcSettings()->SetXPTInput(XPTInput{8});
    AUXSettings target;
    target.SetPGMLastBtn(3);
    // UnSetAll drops the flag but keeps the value. The 3 is therefore missing from the written
    // text below and still comes back from GetPGMLastBtn.
    target.UnSetAll();
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    AUXStatus status;
    status.UnSetAll();
    EXPECT_EQ(Written(target, status, XML_QUERY_SETTINGS, true),
              "<Aux Num=\"0\">\n<PVWBtn>11</PVWBtn>\n<AuxSource Num=\"0\">\n<XPTInput>8</XPTInput>\n</AuxSource>\n"
              "</Aux>\n");
    EXPECT_EQ(target.GetPGMLastBtn(), 3);

    // This bus logs button calls only, so the crosspoint input 8, which also differs from the
    // current record, leaves no entry in its list.
    RefusingBus bus;
    AUXSettings current;
    current.SetPVWLastBtn(11);
    EXPECT_EQ(source.DiffAndCallIF(&bus, &current), SYS_OK);
    EXPECT_TRUE(bus.calls.empty()) << "the current bus already shows button 11";
    current.SetPVWLastBtn(10);
    // Button 11 now differs from 10 and is sent. The result is not compared because this bus
    // refuses the preview button.
    source.DiffAndCallIF(&bus, &current);
    EXPECT_EQ(bus.calls, std::vector<std::string>{"pvw 11"});
    EXPECT_EQ(source.DiffAndCallIF(&bus, nullptr), SYS_NULL_ARGUMENT);
}

// The records stand in for the live bus.
class AUXConsole : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    // Runs before each test and again before each table row, so that values set by one console
    // line cannot satisfy the check of the next.
    void Reset() {
        settings = AUXSettings();
        settings.Init(1);
        status.Init(1);
    }
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    AUXHandler handler{1};
    AUXSettings settings;
    AUXStatus status;
    Logged<AuxBusCommands> commands;
    ConsoleProbe probe;
};

TEST_F(AUXConsole, eachWordReachesTheChildThatServesIt) {
    using Check = std::function<bool(AUXSettings&)>;
    const auto input = [](SrcSettings* s) { return static_cast<int>(s->GetXPTInput()); };
    // The state after Reset: both sources on input 19, the standard mixer type and no test
    // pattern. Refused lines must leave exactly this.
    const Check untouched = [&](AUXSettings& s) {
        return input(s.GetAuxSrcSettings()) == 19 && input(s.GetPvwSrcSettings()) == 19 &&
               s.GetAuxMixerSettings()->GetMixerType() == AUX_MIXER_STANDARD &&
               s.GetOutputSettings()->GetTestPatternSettings()->GetTestPattern() == TP_NONE;
    };
    const Check program5 = [&](AUXSettings& s) {
        return input(s.GetAuxSrcSettings()) == 5 && input(s.GetPvwSrcSettings()) == 19;
    };
    // The reply carries the result as a signed four-digit code: +0000 for SYS_OK, -8999 for
    // SYS_BAD_OPTION and -9000 for SYS_CMD_UNKNOWN. For AUXOUT, bus 0 selects the preview source,
    // while bus 1, bus 2 and no bus at all lead to the program source.
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        Check check;
    } cases[] = {
        {29, "AUXOUT --bus 0 -x 5", SYS_OK, "AUXOUT -e +0000",
         [&](AUXSettings& s) { return input(s.GetPvwSrcSettings()) == 5 && input(s.GetAuxSrcSettings()) == 19; }},
        {29, "AUXOUT --bus 1 -x 5", SYS_OK, "AUXOUT -e +0000", program5},
        {29, "AUXOUT -x 5", SYS_OK, "AUXOUT -e +0000", program5},
        {29, "AUXOUT --bus 2 -x 5", SYS_OK, "AUXOUT -e +0000", program5},
        {29, "AUXOUT --out -x 5", SYS_CMD_UNKNOWN, "AUXOUT -e -9000", untouched},
        {84, "AUXME --ttype 2", SYS_OK, "AUXME -e +0000",
         [](AUXSettings& s) { return s.GetAuxMixerSettings()->GetMixerType() == eAuxMixerType{2}; }},
        {84, "AUXME", SYS_BAD_OPTION, "AUXME -e -8999", untouched},
        {59, "TP -t 5", SYS_OK, "TP -e +0000",
         [](AUXSettings& s) {
             return s.GetOutputSettings()->GetTestPatternSettings()->GetTestPattern() == eTestPattern{5};
         }},
        {58, "OUTPUT -t 5", SYS_BAD_OPTION, "OUTPUT -e -8999", untouched},
        {25, "ATRN", SYS_CMD_UNKNOWN, "ATRN -e -9000", untouched},
    };
    for (const auto& c : cases) {
        Reset();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_TRUE(c.check(settings)) << c.line;
    }
}

TEST_F(AUXConsole, aQueryPrintsTheBusAndTouchesNoSource) {
    // The query wins over the -x 5 on the same line, so the preview source keeps its 19. The XML
    // follows the reply code directly and is indented here, unlike the text from Written.
    EXPECT_EQ(Run(29, "AUXOUT --qsettings --norecurse --bus 0 -x 5"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "AUXOUT -e +0000<Aux Num=\"1\">\n  <PVWBtn>0</PVWBtn>\n  <PGMBtn>0</PGMBtn>\n</Aux>\n");
    EXPECT_EQ(settings.GetPvwSrcSettings()->GetXPTInput(), XPTInput{19});

    // Recursion is the default; without --norecurse the children are printed as well.
    EXPECT_EQ(Run(29, "AUXOUT --qsettings"), SYS_OK);
    EXPECT_EQ(Sections(probe.Sent()), (std::vector<std::string>{"Aux", "AuxSource", "PvwSrc", "AUXOutput", "VideoColor",
                                                                "TestPattern", "Color", "RasterBox", "AuxMixer"}));
}

TEST_F(AUXConsole, aMissingInterfaceGetsNoReply) {
    // The command is built without being run, so the test can hand ProcessCmd its own pointers and
    // make one of them null. The option must not be applied even though the source it targets is
    // present.
    auto command = probe.Line(29, "AUXOUT -x 5");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &settings, &settings, &settings, &status, nullptr, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(settings.GetAuxSrcSettings()->GetXPTInput(), XPTInput{19});
}

} // namespace
