/*
 * Checks the frame's command table and the way a typed line travels from the registry through the
 * handler to a card. The registry finds the row by word or number, the handler uses the --slot
 * option and the module type reported for that slot to choose a card, and the reply goes back
 * through the endpoint. Most tests feed in a line and compare the reply text, where +0000 marks
 * success and a negative code a refusal. The tests of the program-wide handler and of a missing
 * frame rely on global state, so they build their own surroundings.
 */
#include "frame/Frame.h"
#include "frame/FrameHandler.h"
#include "support/FakeEndpoint.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A live frame with a universal input card in slot 5, the M/E card in 8, a DVE card in 10, the multiviewer in 11
// and an output card in 12; the handler's table sits in a registry of its own.
class FrameCmdTable : public ::testing::Test {
protected:
    // Nothing passes the frame to the handler. That a Frame exists is enough for commands to reach
    // its cards, and without one the last test gets -9984.
    FrameCmdTable() {
        Report({{5, MODULE_UNIVERSAL_INPUT},
                {8, MODULE_ME},
                {10, MODULE_DVE},
                {11, MODULE_MULTIVIEWER},
                {12, MODULE_UNIVERSAL_OUTPUT}});
        registry.RegisterLUT(&handler, FrameHandler::kFirstCmdNumber, FrameHandler::kLastCmdNumber);
    }
    // All types of one report are given between StartChunk and FinishChunk, so they belong to a
    // single chunk.
    void Report(std::vector<std::pair<int, ModuleType>> reported) {
        frame->StartChunk();
        for (const auto& [slot, type] : reported)
            frame->SetSlotModuleType(static_cast<SlotNumber>(slot), type);
        frame->FinishChunk();
    }
    // A new endpoint for each line keeps earlier replies out of the result.
    std::string Run(const std::string& line) {
        FakeEndpoint endpoint;
        registry.ProcessSingleCmd(&endpoint, line.c_str(), static_cast<int>(line.size()));
        return endpoint.Sent();
    }

    // Members are destroyed in reverse order, so the registry goes before the handler it was given
    // a pointer to.
    std::unique_ptr<Frame> frame = std::make_unique<Frame>();
    FrameHandler handler;
    CmdMgr registry;
};

bool StartsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so this does not scan the
    // rest of the text.
    return text.rfind(prefix, 0) == 0;
}

TEST(FrameCmdTableRows, holdEveryWordAndNumberInTableOrderAllListed) {
    const std::string expected =
        "GPIO 10, TALLY 11, ENET 12, SYNCGEN 13, VIDREF 14, CLN 24, BGSRC 31, KEYC 36, KEYL 37, KEY 54, KEYZ 34, "
        "KEYSRC 38, DSKC 44, DSKL 45, DSK 43, ATRN 25, TRN 26, TRNP 27, TRNWEP 28, AUXOUT 29, FTB 48, FTBATRN 49, "
        "IS 21, TP 59, FRAME 62, MECARD 55, SYSCARD 15, ME 52, BG 53, HME 56, FME 57, OUTPUT 58, COLOR 60, VIDCOL 61, "
        "NICARD 16, NINPUT 17, INPUT 19, VFS 20, UICARD 5, UICHAN 6, UICON 9, UINPUT 7, PIP 8, CROP 18, VFSTDLIST 64, "
        "NFRMT 65, RASTER 66, RASTERCOL 67, CBUCKETS 69, BLKMODE 71, CARD 63, DVECARD 1, DVECHAN 2, DVEEFFECT 3, "
        "KEYFRAME 4, SRC 72, BORDER 73, SHADOW 74, RECT 75, MVCARD 76, MVPIP 77, MVOUTPUT 78, MVCLOCK 79, "
        "MVLAYOUT 80, UOCARD 81, UOCHAN 82, SRCBUCKETS 70, DSKINPUT 83, AUXME 84, WIDESCREEN 85, STMGR 86, STILL 87, "
        "STBUF 88, STSRC 89, NACARD 90";
    // The whole table is written as one string, so a moved, missing or renumbered row shows up in
    // a single comparison.
    std::ostringstream actual;
    for (const CmdTableRow& row : FrameHandler::CommandTable()) {
        // The stream position is still 0 before the first row, which therefore gets no comma.
        actual << (actual.tellp() > 0 ? ", " : "") << row.word << ' ' << row.number;
        EXPECT_EQ(row.listed, 1) << row.word;
        EXPECT_NE(row.description[0], '\0') << row.word;
    }
    EXPECT_EQ(actual.str(), expected);
}

// The lookup respects case and wants the whole word: "UICAR" is too short and "DVECARDS" too long.
// Lower-case input still works through the registry, as the "gpio" line in a later test shows.
TEST(FrameCmdTableRows, lookupIsExactAndFirstMatchWins) {
    FrameHandler handler;
    const struct {
        const char* word;
        bool found;
        int number;
    } cases[] = {{"UICARD", true, 5},  {"uicard", false, -1}, {"NACARD", true, 90},   {"ATRN", true, 25},
                 {"UICAR", false, -1}, {"", false, -1},       {"DVECARDS", false, -1}};
    for (const auto& c : cases) {
        // Starts at -1 to show that a failed lookup leaves the caller's number untouched.
        int number = -1;
        EXPECT_EQ(handler.CmdFoundInLUT(c.word, &number), c.found) << c.word;
        EXPECT_EQ(number, c.number) << c.word;
    }
}

// Needs a process in which the shared handler has not been made yet, because it first expects an
// empty registry. The first GetFrameHandler call then makes and registers the handler.
TEST(FrameCmdTableRows, theProgramsHandlerRegistersTheRangeZeroToNinetyOne) {
    int number = -1;
    GenericMUTEX lock("frame table test lock");
    SetFrameHandlerGlobalLock(&lock);
    EXPECT_FALSE(GetCmdMgr()->CmdFoundInLUT("GPIO", &number)) << "unknown before the handler is made";
    EXPECT_EQ(GetCmdMgr()->GetNumberOfTables(), 0) << "handing over the lock makes no handler";
    FrameHandler* handler = GetFrameHandler();
    // The lock is local to this test, so the global pointer to it must be cleared before it goes
    // out of scope.
    SetFrameHandlerGlobalLock(nullptr);
    ASSERT_NE(handler, nullptr);
    // A second call returns the same handler and, as the table count shows, does not register it
    // again.
    EXPECT_EQ(GetFrameHandler(), handler);
    EXPECT_EQ(GetCmdMgr()->GetNumberOfTables(), 1) << "registered once";
    EXPECT_TRUE(GetCmdMgr()->CmdFoundInLUT("GPIO", &number));
    EXPECT_EQ(number, 10);
    FakeEndpoint endpoint;
    GetCmdMgr()->ProcessSingleCmd(&endpoint, "91", 2);
    EXPECT_EQ(endpoint.Sent(), "91 -e -9000") << "91 is the table's, which has no route for it";
    FakeEndpoint past;
    GetCmdMgr()->ProcessSingleCmd(&past, "92", 2);
    EXPECT_EQ(past.Sent(), "92 -e -9000");
}

TEST(FrameCmdTableRows, helpListsTitleHeaderAndEveryRowAndCountsFourLines) {
    FrameHandler handler;
    FakeEndpoint endpoint;
    // Every row is marked as listed, so both settings must give the same text.
    for (bool listedOnly : {false, true}) {
        // The endpoint is shared by both passes, and without this the second would also contain
        // the first one's help.
        endpoint.Socket().sends.clear();
        Command command(5002, {"FRIHELP"}, &endpoint);
        // Starts at 7 rather than 0 to show that the count is added to: 7 plus 4 gives 11, however
        // many rows are printed.
        int lines = 7;
        EXPECT_EQ(handler.DisplayHelp(&command, &lines, listedOnly), SYS_OK);
        EXPECT_EQ(lines, 11);
        const std::string sent = endpoint.Sent();
        const std::string head = "FRIHELP -e +0000 --- FRAME CMDS ---\r\n"
                                 "\r\n Commands          Description\r\n"
                                 " --------  --  ----------------------------------\r\n"
                                 " GPIO       Adjust GPIO settings                    \r\n"
                                 " TALLY      Adjust tally settings                   \r\n";
        EXPECT_TRUE(StartsWith(sent, head)) << sent.substr(0, 300);
        const std::string tail = " STSRC      Set Still Capture Source properties     \r\n"
                                 " NACARD     Set NACARD properties                   \r\n\r\n";
        // Guards the subtraction below, which would wrap round to a huge position if the text were
        // shorter than the tail.
        ASSERT_GE(sent.size(), tail.size());
        EXPECT_EQ(sent.substr(sent.size() - tail.size()), tail);
        EXPECT_NE(sent.find(" UICARD     Set universl input card properties      \r\n"), std::string::npos);
        EXPECT_NE(sent.find(" VFSTDLIST  List Standard Video Formats             \r\n"), std::string::npos);
        EXPECT_NE(sent.find(" UICON      Set universal input connector properties\r\n"), std::string::npos);
        std::size_t rows = 0;
        // Every title, rule and row line starts with a space after a line break, so counting that
        // pattern counts lines. The blank lines have no space and are left out, giving 2 + 75 =
        // 77.
        for (std::size_t at = sent.find("\r\n "); at != std::string::npos; at = sent.find("\r\n ", at + 1))
            ++rows;
        EXPECT_EQ(rows, 2u + 75u) << "title and rule lines, then the rows";
    }
}

TEST_F(FrameCmdTable, dispatchesByWordAndByNumberThroughTheRegistry) {
    // The reply repeats the command as given, with letters in upper case, so "gpio" and "10" reach
    // the same row but answer under different names. Numbers 0, 22 and 68 lie within the
    // registered range but have no row, and 95 lies beyond it; all are refused alike.
    const struct {
        const char* line;
        const char* sent;
    } cases[] = {
        {"gpio --slot 14 -?", "GPIO -e +0000"},
        {"10 --slot 14 -?", "10 -e +0000"},
        {"95", "95 -e -9000"},
        {"tally --slot 14 -?", "TALLY -e +0000TALLY -t 0\n"},
        {"GPIO", "GPIO -e -9000"},
        {"GPIO --slot 8", "GPIO -e -9000"},
        {"SYNCGEN --slot 14", "SYNCGEN -e -9000"},
        {"SYSCARD --slot 14 --clearlog", "SYSCARD -e +0000"},
        {"IS --slot 5", "IS -e -9000"},
        {"0 --slot 14", "0 -e -9000"},
        {"22 --slot 8", "22 -e -9000"},
        {"68 --slot 8", "68 -e -9000"},
        {"KEYC --slot 8 --me 1 --key 0 --qsettings --norecurse", "KEYC -e +0000<Key Num=\"0\">"},
        {"KEYC --me 1 --key 0 --qsettings --norecurse", "KEYC -e -9000"},
        {"DSKC", "DSKC -e -9000"},
    };
    // The message after the check is evaluated only on failure, so a passing line is run once.
    for (const auto& c : cases)
        EXPECT_TRUE(StartsWith(Run(c.line), c.sent)) << c.line << " sent " << Run(c.line);
}

TEST_F(FrameCmdTable, routesBySlotToTheCardOfTheReportedModuleType) {
    // Each line names a slot holding the matching card type. In the DVE row, slot 10 and channel 1
    // give the name DVE_10_2, which counts channels from 1. OUTPUT is refused when its --output
    // number is left out, and for TP only the fact of an answer is checked, not its code.
    const struct {
        const char* line;
        const char* sent;
    } cases[] = {
        {"VFS --slot 5 --ch 0 --qsettings --norecurse", "VFS -e +0000<VideoFormat Num=\"0\">"},
        {"UICARD --slot 5 --qsettings", "UICARD -e +0000<UICard Num=\"2\">"},
        {"UICHAN --slot 5 --ch 1 --qsettings --norecurse", "UICHAN -e +0000<UIChannel Num=\"1\">"},
        {"OUTPUT --slot 8 --me 1 --output 1 --qsettings", "OUTPUT -e +0000<"},
        {"OUTPUT --slot 8 --me 1 --qsettings --norecurse", "OUTPUT -e -9000"},
        {"DVECHAN --slot 10 --ch 1 --qsettings --norecurse",
         "DVECHAN -e +0000<DVEChnl Num=\"1\">\n  <DVEName>DVE_10_2</DVEName>"},
        {"DVECARD --slot 10 --qsettings", "DVECARD -e +0000<DVECard Num=\"1\">"},
        {"UOCARD --slot 12 --qsettings", "UOCARD -e +0000<UOCard Num=\"1\">"},
        {"TP --slot 11 --qsettings --norecurse", "TP -e "},
        {"MVCARD --slot 11 --qsettings --norecurse", "MVCARD -e +0000<MVCard"},
    };
    for (const auto& c : cases) {
        const std::string sent = Run(c.line);
        EXPECT_TRUE(StartsWith(sent, c.sent)) << c.line << " sent " << sent.substr(0, 200);
    }
}

// The dispatch hands the line on and prints nothing of its own, even when asked for every trace.
TEST_F(FrameCmdTable, dispatchPrintsNoTraceOfItsOwn) {
    handler.DebugMode(1000, "FrameHandler", true);
    // Made after DebugMode, so that only messages from the dispatch are caught.
    MessageCapture capture;
    EXPECT_TRUE(StartsWith(Run("UOCARD --slot 12 --qsettings"), "UOCARD -e +0000"));
    // A refused line has to be as quiet as one that reaches a card.
    EXPECT_EQ(Run("GPIO"), "GPIO -e -9000");
    EXPECT_FALSE(capture.Contains("FrameHandler")) << capture.All();
}

TEST_F(FrameCmdTable, refusesBadSlotsOtherModuleTypesAndBadIndexesWithMinus9000) {
    // Slot 1 gets a module type that VFS accepts in slot 5, yet VFS is refused there, so the type
    // alone is not enough. Slot 9 is reported but holds no module.
    Report({{1, MODULE_UNIVERSAL_INPUT}, {9, MODULE_NONE}});
    for (const char* line :
         {"VFS --ch 0 --qsettings", "VFS --slot 0 --ch 0 --qsettings", "VFS --slot 15 --ch 0 --qsettings",
          "VFS --slot x --ch 0 --qsettings", "VFS --slot -3 --ch 0 --qsettings", "VFS --slot 6 --ch 0 --qsettings",
          "VFS --slot 1 --ch 0 --qsettings", "DVECHAN --slot 9 --ch 0 --qsettings", "UOCARD --slot 13 --qsettings",
          "AUXOUT --slot 14 -o 0", "MVCARD --slot 12 --qsettings --norecurse"}) {
        const std::string sent = Run(line);
        // The word runs up to the first space, and the reply is expected to begin with it.
        const std::string word = std::string(line).substr(0, std::string(line).find(' '));
        EXPECT_EQ(sent, word + " -e -9000") << line;
    }
}

TEST_F(FrameCmdTable, wordsNoCardTakesAreRefusedWhateverTheSlot) {
    // The BLKMODE line below asks for a mode change. Comparing the mode afterwards shows that the
    // refusal also left the setting alone.
    const Mode blacking = GetFrameSettings()->GetBlackingMode();
    // These words all have rows in the table, so the refusal comes from the routing and not from
    // the lookup.
    for (const char* line : {"FRAME --slot 14 --qstatus", "VFSTDLIST --slot 8", "NFRMT --slot 14 --format 2",
                             "BLKMODE --slot 14 --mode 1", "CBUCKETS --slot 8 --qall", "SRCBUCKETS --slot 8 --qall",
                             "WIDESCREEN --slot 12 --qall", "STMGR --slot 8 --qall", "STILL --slot 8 --qall"}) {
        const std::string word = std::string(line).substr(0, std::string(line).find(' '));
        EXPECT_EQ(Run(line), word + " -e -9000") << line;
    }
    EXPECT_EQ(GetFrameSettings()->GetBlackingMode(), blacking);
}

TEST(FrameCmdTableWithoutFrame, answersWithoutInterfacesAndNeverTouchesAMissingCard) {
    // The fixture is not used here because its constructor makes a Frame. It also owns that frame,
    // so none remains from the tests before.
    FrameHandler handler;
    CmdMgr registry;
    registry.RegisterLUT(&handler, FrameHandler::kFirstCmdNumber, FrameHandler::kLastCmdNumber);
    // GPIO answers -9984 with a slot but -9000 without one, so a missing slot is refused before
    // the missing frame matters.
    const struct {
        const char* line;
        const char* sent;
    } cases[] = {
        {"VFS --slot 5 --ch 0", "VFS -e -9984"},
        {"GPIO --slot 14 -s 1", "GPIO -e -9984"},
        {"GPIO -s 1", "GPIO -e -9000"},
        {"MVCARD --qall", "MVCARD -e -9000"},
    };
    for (const auto& c : cases) {
        FakeEndpoint endpoint;
        registry.ProcessSingleCmd(&endpoint, c.line, static_cast<int>(std::string(c.line).size()));
        EXPECT_EQ(endpoint.Sent(), c.sent) << c.line;
    }
}

} // namespace
