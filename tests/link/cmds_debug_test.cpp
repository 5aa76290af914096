/*
 * Drives the service console commands numbered 5002 to 5007 and checks what the client receives
 * and which board, lamp and fader calls result. Most tests send a line through a registry holding
 * the frame table and the service table; a few build a command and call the service table directly
 * to see its return code or line counter. Hardware is replaced by a recording panel and by
 * callbacks that store fader positions and delays, so a test sets the results to report, runs a
 * line, then compares the recorded calls. Recordings build up within a test, which is why loops
 * clear them between cases.
 */
#include "link/CmdsDebug.h"

#include "foundation/MessageLog.h"
#include "frame/FrameHandler.h"
#include "support/FakeEndpoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A board driver and lamp output that record their calls and answer what the test sets.
class DebugRecordingPanel : public PanelBoardDriverIF, public PanelLampIF {
public:
    // The result is looked up by board type, so a test gives each board its own failure; a type
    // past the end of the table answers 0.
    int HWDiagCommand(int boardType, int instance) override {
        calls.push_back("diag " + std::to_string(boardType) + " " + std::to_string(instance));
        return boardType < static_cast<int>(diagResults.size()) ? diagResults[static_cast<size_t>(boardType)] : 0;
    }
    int ExternalLoadCall(int boardType, bool force, int* loadStatus) override {
        calls.push_back("load " + std::to_string(boardType) + (force ? " force" : ""));
        *loadStatus = loadStatusToReport;
        return loadResult;
    }
    int ExternalFPGALoadCall(bool force, int* loadStatus) override {
        calls.push_back(std::string("fpga") + (force ? " force" : ""));
        *loadStatus = loadStatusToReport;
        return loadResult;
    }
    bool LampsPresent() override { return lampsPresent; }
    // The two overloads differ only in the lamp enum. The word "mixer" or "half" in the recorded
    // text is what shows which one the command picked.
    int SetLEDState(int panel, int index, eMixerObj lamp, bool on) override {
        calls.push_back(Lamp("mixer", panel, index, lamp, on));
        return lampResult;
    }
    int SetLEDState(int panel, int index, eHalfMixerObj lamp, bool on) override {
        calls.push_back(Lamp("half", panel, index, lamp, on));
        return lampResult;
    }

    std::vector<std::string> calls;
    // Nine entries make board types 0 to 8 valid indexes; the commands tested here reach types 1,
    // 3, 5 and 7.
    std::vector<int> diagResults = std::vector<int>(9, 0);
    int loadResult = 0;
    int loadStatusToReport = 0;
    int lampResult = 0;
    bool lampsPresent = true;

private:
    // Both lamp enums convert to int here, so expected strings carry the raw lamp number: "mixer 0
    // 0 11 on" is panel 0, index 0, lamp 11.
    static std::string Lamp(const char* section, int panel, int index, int lamp, bool on) {
        std::ostringstream text;
        text << section << ' ' << panel << ' ' << index << ' ' << lamp << (on ? " on" : " off");
        return text.str();
    }
};

// One call to the fader callback, kept in call order so tests can check both the path and the
// number of moves.
struct FaderSend {
    ePanelType panel;
    int index;
    int position;
};

// Wires one service table to the recorders. The callbacks capture this, and the recorders are
// declared before the table, so they outlive it on destruction.
class CmdsDebugTest : public ::testing::Test {
protected:
    CmdsDebugTest() {
        CmdsDebugServices services;
        services.registry = &registry;
        services.boards = &panel;
        services.lamps = &panel;
        services.faderBar = [this](ePanelType p, int index, int position) {
            sends.push_back({p, index, position});
            // The nth send gets the nth result, and the last result repeats once the list runs
            // out. The push above must come first: with no send recorded the index would be 0 - 1,
            // which wraps around. An empty list means every send succeeds.
            return faderResults.empty() ? 0 : faderResults[std::min(sends.size(), faderResults.size()) - 1];
        };
        services.delay = [this](unsigned short ms) { delays.push_back(ms); };
        table = std::make_unique<CmdsDebug>(std::move(services));
        // Order matters: the frame table goes first, so a word both tables know, such as ATRN, is
        // taken by it. Tests that want the fader command therefore use its number, 5007.
        registry.RegisterLUT(&frameTable, FrameHandler::kFirstCmdNumber, FrameHandler::kLastCmdNumber);
        registry.RegisterLUT(table.get(), CmdsDebug::kFirstCmdNumber, CmdsDebug::kLastCmdNumber);
    }
    // Runs one console line through the registry; what the client saw.
    std::string Run(const std::string& line) {
        // Earlier output is dropped so that the returned text belongs to this line alone.
        endpoint.Socket().sends.clear();
        registry.ProcessSingleCmd(&endpoint, line.c_str(), static_cast<int>(line.size()));
        return endpoint.Sent();
    }
    // Reads from the highest index down to 0, which leaves the last line written at the back of
    // the vector; the tests rely on that through back(). An entry that cannot be read becomes "?"
    // instead of shortening the list.
    std::vector<std::string> DiagnosticLog() {
        std::vector<std::string> entries;
        MessageLog* log = GetSystemLog()->GetLog(MSG_DIAGNOSTIC);
        for (int i = log->GetLogCount() - 1; i >= 0; --i)
            entries.push_back(log->GetLogEntry(i).value_or("?"));
        return entries;
    }

    CmdMgr registry;
    FrameHandler frameTable;
    DebugRecordingPanel panel;
    std::vector<FaderSend> sends;
    std::vector<int> faderResults;
    std::vector<unsigned short> delays;
    std::unique_ptr<CmdsDebug> table;
    FakeEndpoint endpoint;
};

// Compares the whole table in order, so adding, renaming or renumbering a command fails here. Each
// row must also stay unlisted, which the last block of the help paging test depends on.
TEST(CmdsDebugRows, areTheSixServiceCommandsUnlisted) {
    const std::vector<std::string> expected = {"FRIHELP 5002 Show debug commands",
                                               "DIAG 5003 Diagnostic command",
                                               "DIAGD 5004 Dump last diagnostic test result",
                                               "LOAD 5005 Load board apps",
                                               "LED 5006 Test LEDs",
                                               "ATRN 5007 Test ATRN"};
    std::vector<std::string> actual;
    for (const CmdTableRow& row : CmdsDebug::CommandTable()) {
        actual.push_back(std::string(row.word) + " " + std::to_string(row.number) + " " + row.description);
        EXPECT_EQ(row.listed, 0) << row.word;
    }
    EXPECT_EQ(actual, expected);
}

// The rows cover 5002 to 5007, so 5001 and 5008 probe just outside both ends. The 42 sends of the
// last case are 41 steps from 0 to 4000 by 100, plus the final move to 4096.
TEST_F(CmdsDebugTest, wordsGoToTheFirstTableThatKnowsThemNumbersToTheirRange) {
    const struct {
        const char* line;
        const char* sent;
        size_t faderSends;
    } cases[] = {
        {"diagd", "DIAGD -e +0000", 0},
        {"5001", "5001 -e -9000", 0},
        {"5008", "5008 -e -9000", 0},
        {"5009", "5009 -e -9000", 0},
        {"ATRN", "ATRN -e -9000", 0}, // the frame table, registered first, knows the word and wants a slot
        {"5007 -o 100 -d 1", "5007 -e +0000", 42},
    };
    for (const auto& c : cases) {
        sends.clear();
        const std::string sent = Run(c.line);
        // Only the start is compared, because an answer such as DIAGD's can go on with log text
        // that depends on what ran before.
        EXPECT_EQ(sent.substr(0, std::string(c.sent).size()), c.sent) << c.line << " sent " << sent;
        EXPECT_EQ(sends.size(), c.faderSends) << c.line;
    }
}

TEST_F(CmdsDebugTest, diagFillsTheDiagnosticLogAndShowsItPlain) {
    EXPECT_EQ(Run("DIAG -t 0"), "DIAG -e +0000\r\n\r\nZRV-530\r\nSoftware Revision   : 07.50.03\r\n\r\n\r\n"
                                "DIAG -e +0000\r\n");
    // Type 0 runs four boards in the order 3, 1, 5, 7. That order also decides which failure is
    // reported when several boards fail.
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"diag 3 0", "diag 1 0", "diag 5 0", "diag 7 0"}));
    const std::vector<std::string> log = DiagnosticLog();
    ASSERT_GE(log.size(), 3u);
    // The log comes from GetSystemLog() and not from the fixture, so the lines are searched for
    // instead of being expected at fixed positions.
    EXPECT_NE(std::find(log.begin(), log.end(), "ZRV-530"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Software Revision   : 07.50.03"), log.end());
    EXPECT_EQ(log.back(), "DIAG -e +0000");
}

// When several boards fail, the one called last wins. With -1 for board 1 and -3 for board 3 the
// answer is -1, since board 3 is called before board 1. The last two cases show single boards: -t
// 2 reaches board 3, while -t 4 ignores board 3's failure and answers 0.
TEST_F(CmdsDebugTest, diagReportsTheBoardsFailuresLastBoardFirst) {
    const struct {
        const char* line;
        std::vector<int> results; // by board type
        int expected;
        const char* logged;
    } cases[] = {
        {"DIAG -t 0", {0, -1, 0, -3, 0, -5, 0, -7, 0}, -7, "DIAG -e -0007"},
        {"DIAG -t 0", {0, -1, 0, -3, 0, -5, 0, 0, 0}, -5, "DIAG -e -0005"},
        {"DIAG -t 0", {0, -1, 0, -3, 0, 0, 0, 0, 0}, -1, "DIAG -e -0001"},
        {"DIAG -t 0", {0, 0, 0, -3, 0, 0, 0, 0, 0}, -3, "DIAG -e -0003"},
        {"DIAG -t 2", {0, 0, 0, -9994, 0, 0, 0, 0, 0}, -9994, "DIAG -e -9994"},
        {"DIAG -t 4", {0, 0, 0, -3, 0, 0, 0, 0, 0}, 0, "DIAG -e +0000"},
    };
    for (const auto& c : cases) {
        panel.diagResults = c.results;
        // Calls the table directly because Run gives only the text sent, and the return code is
        // wanted here. The 9 is the length of every line in the cases, so a line of another length
        // needs its own count.
        auto command = std::make_unique<Command>(CmdsDebug::kDIAG, SplitCommandLine(c.line, 9), &endpoint);
        EXPECT_EQ(table->ProcessSlotCmd(command.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                  c.expected)
            << c.line;
        EXPECT_EQ(DiagnosticLog().back(), c.logged) << c.line;
    }
}

// A type of 9 and a missing type get the same refusal, and -h still adds the example after it. The
// empty call list proves that the refusal comes before any board is touched.
TEST_F(CmdsDebugTest, diagWithoutAValidTypeRefusesAndExplains) {
    const std::string example = "\r\nExample:  DIAG -t2 -i0\r\n-type: 0=all, 1=keyboard, 2=custom, 3=transition, "
                                "4=LCD\r\n-Inst: 0=Left, 1=Mid, 2=Right\r\n";
    EXPECT_EQ(Run("DIAG -t 9"), "DIAG -e -9994  Input type out of range.\r\n");
    EXPECT_EQ(Run("DIAG -h"), "DIAG -e -9994  Input type out of range.\r\n" + example);
    EXPECT_TRUE(panel.calls.empty());
}

// The LED number is not the lamp number: 0 gives lamp 11 and 1 gives lamp 10, while 100 and 101
// give 24 and 25 and 102 moves to the half section's lamp 9. The two range messages differ, one
// for 3 and another for 103. With -h a valid line prints the example and switches nothing.
TEST_F(CmdsDebugTest, ledSwitchesTheMappedLampOfTheFirstPanel) {
    const struct {
        const char* line;
        const char* sent;
        std::vector<std::string> calls;
    } cases[] = {
        {"LED -n 0 -m 1", "LED -e +0000  OK\r\n", {"mixer 0 0 11 on"}},
        {"LED -n 1 -m 0", "LED -e +0000  OK\r\n", {"mixer 0 0 10 off"}},
        {"LED -n 2 -m 1", "LED -e +0000  OK\r\n", {"mixer 0 0 12 on"}},
        {"LED -n 100 -m 1", "LED -e +0000  OK\r\n", {"mixer 0 0 24 on"}},
        {"LED -n 101 -m 0", "LED -e +0000  OK\r\n", {"mixer 0 0 25 off"}},
        {"LED -n 102 -m 1", "LED -e +0000  OK\r\n", {"half 0 0 9 on"}},
        {"LED -n 3 -m 1", "LED -e -9994  LED out of range.\r\n", {}},
        {"LED -n 2", "LED -e -9994  LED mode out of range.\r\n", {}},
        {"LED -n 103 -m 1", "LED -e -9994  LED number out of range.\r\n", {}},
        {"LED -n 2 -m 1 -h", "LED -e +0000\r\nExample:  LED -n2 -m0   \r\n-n: LED number\r\n-m: 0=Off, 1=On\n\r", {}},
    };
    for (const auto& c : cases) {
        panel.calls.clear();
        EXPECT_EQ(Run(c.line), c.sent) << c.line;
        EXPECT_EQ(panel.calls, c.calls) << c.line;
    }
    // The driver's code is passed on in the answer, so -5 becomes -0005.
    panel.lampResult = -5;
    EXPECT_EQ(Run("LED -n 0 -m 1"), "LED -e -0005 LED command failed for unknown reason\r\n");
    // Lamps that cannot be reached: nothing is checked, switched or sent but the answer.
    panel.calls.clear();
    panel.lampsPresent = false;
    EXPECT_EQ(Run("LED -n 0 -m 1"), "LED -e +0000");
    // LED 3 would normally be refused and -h would print the example; getting neither shows that
    // the lamp check comes before both.
    EXPECT_EQ(Run("LED -n 3 -m 1 -h"), "LED -e +0000");
    EXPECT_TRUE(panel.calls.empty());
}

// Only the registry is supplied, so this pins the behaviour of the default services. No frame
// table is registered, so here the word ATRN reaches the service table and needs no slot.
TEST(CmdsDebugStub, theStubDriverAnswersOkAndWithoutLampsNothingIsSent) {
    CmdMgr registry;
    CmdsDebugServices services;
    services.registry = &registry;
    CmdsDebug table(services);
    registry.RegisterLUT(&table, CmdsDebug::kFirstCmdNumber, CmdsDebug::kLastCmdNumber);
    FakeEndpoint endpoint;
    registry.ProcessSingleCmd(&endpoint, "LED -n 0 -m 1", 13);
    EXPECT_EQ(endpoint.Sent(), "LED -e +0000  OK\r\n");
    endpoint.Socket().sends.clear();
    registry.ProcessSingleCmd(&endpoint, "ATRN", 4);
    EXPECT_EQ(endpoint.Sent(), "ATRN -e +0000") << "no fader bar: nothing moves";
}

// Boards 1 to 4 become driver types 1, 3, 5 and 7, and 5 goes to the FPGA loader. Unlike DIAG,
// board 0 is passed on as a single call with type 0. A missing or unknown board loads nothing yet
// still answers +0000.
TEST_F(CmdsDebugTest, loadCallsTheBoardsLoaderWithTheForceFlag) {
    const struct {
        const char* line;
        std::vector<std::string> calls;
    } cases[] = {
        {"LOAD", {}},
        {"LOAD -b 6", {}},
        {"LOAD -b 0", {"load 0 force"}},
        {"LOAD -b 1 -f 0", {"load 1"}},
        {"LOAD -b 2 -f 1", {"load 3 force"}},
        {"LOAD -b 3 -f 9", {"load 5 force"}},
        {"LOAD -b 4", {"load 7 force"}}, // forced unless -f names 0
        {"LOAD -b 4 -f", {"load 7 force"}},
        {"LOAD -b 5 -f 0", {"fpga"}},
    };
    for (const auto& c : cases) {
        panel.calls.clear();
        EXPECT_EQ(Run(c.line), std::string(c.line).substr(0, 4) + " -e +0000") << c.line;
        EXPECT_EQ(panel.calls, c.calls) << c.line;
    }
    // The loader's -3 shows up even with -h, so asking for help here still performs the load,
    // unlike LED, and the example follows the failure code.
    panel.loadResult = -3;
    EXPECT_EQ(Run("LOAD -b 2 -h"), "LOAD -e -0003\r\nExample:  LOAD -b2 -f0   \r\n-board: 0=all, 1=keyboard, "
                                   "2=custom, 3=transition, 4=LCD, 5=FPGA\r\n-force: 0=false, 1=true");
}

TEST_F(CmdsDebugTest, atrnMovesTheFaderInStepsAndEndsAtTheTop) {
    Run("5007");
    // Stops the test before the indexed reads below if the count is wrong. The default step of 15
    // gives 274 positions, 0 to 273 * 15 = 4095, and one closing send to 4096 makes 275.
    ASSERT_EQ(sends.size(), 275u);
    for (size_t i = 0; i < 274; ++i)
        EXPECT_EQ(sends[i].position, static_cast<int>(i) * 15);
    EXPECT_EQ(sends[273].position, 4095);
    EXPECT_EQ(sends.back().position, 4096);
    EXPECT_EQ(sends.front().panel, MIXER_PANEL);
    EXPECT_EQ(sends.front().index, 0);
    // Parentheses build 274 copies of 10, one delay per step and none for the closing send; braces
    // would make a list of just those two numbers.
    EXPECT_EQ(delays, std::vector<unsigned short>(274, 10));

    const struct {
        const char* line;
        ePanelType panel;
        int index;
        std::vector<int> positions;
    } cases[] = {
        {"5007 -m 2 -o 1000 -d 0", MIXER_PANEL, 1, {0, 15, 30}}, // step out of range: the default
        {"5007 -m 0 -o 100 -d 1", HALF_MIXER_PANEL, 0, {0, 100, 200}},
        {"5007 -m 2 -o 100 -d 1", MIXER_PANEL, 1, {0, 100, 200}},
    };
    // Together with the default run above, these cases show the panel choice: -m 2 is index 1 of
    // the mixer panel, -m 0 is the half mixer panel, and no -m is mixer index 0.
    for (const auto& c : cases) {
        sends.clear();
        Run(c.line);
        ASSERT_FALSE(sends.empty()) << c.line;
        EXPECT_EQ(sends.front().panel, c.panel) << c.line;
        EXPECT_EQ(sends.front().index, c.index) << c.line;
        for (size_t i = 0; i < c.positions.size(); ++i)
            EXPECT_EQ(sends[i].position, c.positions[i]) << c.line;
    }
    sends.clear();
    delays.clear();
    Run("5007 -o 100 -d 1");
    // Steps of 100 stop at 4000, since 4100 would pass the top; that is 41 steps with 41 delays,
    // then the jump to 4096.
    ASSERT_EQ(sends.size(), 42u);
    EXPECT_EQ(sends[40].position, 4000);
    EXPECT_EQ(sends[41].position, 4096);
    EXPECT_EQ(delays, std::vector<unsigned short>(41, 1));

    sends.clear();
    // 41 results match the 41 steps, so the failure falls exactly on the send to position 4000.
    // The command must answer with that code and leave out the closing move to 4096.
    faderResults = std::vector<int>(41, 0);
    faderResults.back() = SYS_LINK_CLOSED;
    EXPECT_EQ(Run("5007 -o 100 -d 1"), "5007 -e -5998");
    EXPECT_EQ(sends.size(), 41u) << "no final send after a failed last step";
}

TEST_F(CmdsDebugTest, helpPagesAfterTwentyLinesAndTheKeyDecides) {
    const std::string rows = " FRIHELP    Show debug commands                     \r\n"
                             " DIAG       Diagnostic command                      \r\n"
                             " DIAGD      Dump last diagnostic test result        \r\n"
                             " LOAD       Load board apps                         \r\n"
                             " LED        Test LEDs                               \r\n";
    const std::string header = "\r\n Commands          Description\r\n"
                               " --------  --  ----------------------------------\r\n";
    {
        endpoint.Socket().sends.clear();
        // The key is queued before the call, so the prompt finds it waiting when it reads.
        endpoint.Receive("x");
        Command command(CmdsDebug::kFRIHELP, {"FRIHELP"}, &endpoint);
        // Starting at 15, the five rows bring the counter to 20, which triggers the prompt before
        // ATRN. After the key, counting starts again and the repeated header is not counted, so
        // the single remaining row leaves 1.
        int lines = 15;
        EXPECT_EQ(table->DisplayHelp(&command, &lines, false), SYS_OK);
        EXPECT_EQ(endpoint.Sent(), "FRIHELP -e +0000" + rows + "\r\nPress a key to continue...." + header +
                                       " ATRN       Test ATRN                               \r\n\r\n");
        EXPECT_EQ(lines, 1);
    }
    {
        endpoint.Socket().sends.clear();
        // Escape ends the listing at the prompt: ATRN is not printed, and the distinct return code
        // tells the caller that the user stopped it.
        endpoint.Receive("\x1b");
        Command command(CmdsDebug::kFRIHELP, {"FRIHELP"}, &endpoint);
        int lines = 15;
        EXPECT_EQ(table->DisplayHelp(&command, &lines, false), SYS_HELP_ABORTED);
        EXPECT_EQ(endpoint.Sent(), "FRIHELP -e +0000" + rows + "\r\nPress a key to continue....\r\n\r\n");
    }
    {
        endpoint.Socket().sends.clear();
        Command command(CmdsDebug::kFRIHELP, {"FRIHELP"}, &endpoint);
        int lines = 15;
        // The last argument limits the output to listed rows. None of these rows is listed, so
        // only the answer line is sent and the counter stays at 15.
        EXPECT_EQ(table->DisplayHelp(&command, &lines, true), SYS_OK);
        EXPECT_EQ(endpoint.Sent(), "FRIHELP -e +0000\r\n") << "no row is listed";
        EXPECT_EQ(lines, 15);
    }
}

// The tables appear in the order they were registered: the frame's rows end with NACARD, a blank
// line follows, then this table's rows begin.
TEST_F(CmdsDebugTest, frihelpListsEveryTableThroughTheRegistry) {
    const std::string sent = Run("FRIHELP");
    EXPECT_EQ(sent.rfind("FRIHELP -e +0000\r\n Commands          Description\r\n", 0), 0u) << sent.substr(0, 80);
    EXPECT_NE(sent.find(" --- FRAME CMDS ---\r\n"), std::string::npos);
    EXPECT_NE(sent.find(" NACARD     Set NACARD properties                   \r\n\r\n FRIHELP    "), std::string::npos);
    // 56 is one padded row of 52 characters plus two line ends of 2 each; a change to the column
    // width changes this number.
    EXPECT_EQ(sent.substr(sent.size() - 56), " ATRN       Test ATRN                               \r\n\r\n");
}

TEST(DebugMessageLogs, showSetsDebugModeAndClearEmptiesOneLog) {
    // The system log is shared by the tests in this process, so it is emptied before the entry
    // under test is written.
    ClearDiagnosticLog();
    DiagnosticPrintf("first entry ");
    FakeEndpoint endpoint;
    Command command(CmdsDebug::kDIAGD, {"DIAGD"}, &endpoint);
    EXPECT_FALSE(endpoint.GetDebugMode());
    // Showing the log with true also switches the endpoint into debug mode, a lasting effect on
    // the connection beyond the text sent.
    DebugMessageShowLog(MSG_DIAGNOSTIC, &command, true);
    EXPECT_TRUE(endpoint.GetDebugMode());
    EXPECT_NE(endpoint.Sent().find("first entry"), std::string::npos) << endpoint.Sent();
    DebugMessageClearLog(MSG_DIAGNOSTIC);
    EXPECT_EQ(GetSystemLog()->GetLog(MSG_DIAGNOSTIC)->GetLogCount(), 0);
}

} // namespace
