/*
 * Feeds bytes to the command parser in chunks and checks the lines it runs, the answers it sends
 * and the status it returns. The parser keeps an unfinished line for the next call; a finished one
 * goes through the program's command registry to the recorder, and its answer lands in the fake
 * endpoint. Registry and recorder outlive a single test, so the fixture empties the recorded lines
 * before each one.
 */
#include "link/CmdParser.h"

#include "foundation/CmdMgr.h"
#include "support/FakeEndpoint.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Records every line that reaches it, as its words joined by blanks.
class LineRecorder : public CmdLUTBase {
public:
    int ProcessSlotCmd(Command* command, FrameCmdIF*, FrameSetIF*, FrameGetIF*, FrameXMLIF*, FrameSetStatusIF*,
                       FrameGetStatusIF*, FrameXMLIF*) override {
        // Joining with blanks keeps word boundaries visible: a carriage return that did not end a
        // line shows up inside its word, as in "SAY 1\rsay 2".
        std::string line;
        for (int i = 0; i < command->GetArgc(); ++i)
            line += (i > 0 ? " " : "") + std::string(command->GetArgv(i));
        lines.push_back(line);
        return SYS_OK;
    }
    bool CmdFoundInLUT(const char* word, int* number) override {
        // SAY is the one word known here, so a word such as foo is not found and is answered with
        // -9000.
        static const CmdTableRow rows[] = {{"SAY", "Say something", 1, 1}};
        return FindCmdTableRow(rows, word, number);
    }
    int DisplayHelp(Command*, int*, bool) override { return SYS_OK; }

    Lines lines;
};

// The parser hands its lines to the program's one registry, so the recorder is registered there once.
LineRecorder& Recorder() {
    static LineRecorder recorder;
    // A static initialiser runs once, so later calls do not register again. The kept result is
    // checked on each call, so a refused registration fails the tests that use the recorder.
    static const int registered = GetCmdMgr()->RegisterLUT(&recorder, 0, 9);
    EXPECT_EQ(registered, SYS_OK);
    return recorder;
}

class CmdParserTest : public testing::Test {
protected:
    CmdParserTest() { Recorder().lines.clear(); }

    int Feed(CmdParser& target, const std::string& bytes, bool* done = nullptr) {
        // The length is passed explicitly, so NUL bytes in a chunk reach the parser.
        return target.ProcessDebugCmds(&endpoint, bytes.data(), static_cast<int>(bytes.size()), done);
    }

    FakeEndpoint endpoint;
    CmdParser parser;
};

struct ChunkCase {
    const char* name;
    std::vector<std::string> chunks;
    // The lines handed on, in order; an empty line is answered but runs nothing.
    Lines lines;
    // Per chunk: whether that call reported the end of a line.
    std::vector<bool> done;
};

// GoogleTest finds this function by its name and prints the case name on a failure instead of the
// bytes of the struct.
void PrintTo(const ChunkCase& c, std::ostream* os) {
    *os << c.name;
}

class LineCollectionTest : public CmdParserTest, public testing::WithParamInterface<ChunkCase> {};

TEST_P(LineCollectionTest, handsOnEachCompleteLine) {
    const ChunkCase& c = GetParam();
    std::vector<bool> done;
    for (const std::string& chunk : c.chunks) {
        bool ended = false;
        Feed(parser, chunk, &ended);
        done.push_back(ended);
    }
    Lines run;
    std::string answers;
    for (const std::string& line : c.lines) {
        if (!line.empty())
            run.push_back(line);
        answers += line.empty() ? "-e +0000" : "SAY -e +0000";
    }
    EXPECT_EQ(Recorder().lines, run);
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(endpoint.Sent(), answers) << "one answer per line";
}

// Carriage returns end lines only where no line feed follows in the data. So "say 1\r" runs at
// once, and the line feed that opens the next call ends an empty line. The flag is true when a
// call's data finishes with a line end: "say 1\nsa" runs one line yet reports false, as "sa" still
// waits.
INSTANTIATE_TEST_SUITE_P(
    Chunks, LineCollectionTest,
    testing::Values(
        ChunkCase{"crLf", {"say hi\r\n"}, {"SAY hi"}, {true}},
        ChunkCase{"splitAcrossCalls", {"sa", "y h", "i\n"}, {"SAY hi"}, {false, false, true}},
        ChunkCase{"crAndLfInSeparateCallsEndTwoLines", {"say 1\r", "\nsay 2\n"}, {"SAY 1", "", "SAY 2"}, {true, true}},
        ChunkCase{"loneCrEndsALine", {"say 1\rsay 2\r"}, {"SAY 1", "SAY 2"}, {true}},
        ChunkCase{"lfLaterInTheDataIsPreferredToAnEarlierCr", {"say 1\rsay 2\n"}, {"SAY 1\rsay 2"}, {true}},
        ChunkCase{"lineEndsAtTheEndOfTheLineAreRemoved", {"say 1\r\r\n\r\n"}, {"SAY 1", ""}, {true}},
        ChunkCase{"twoLinesInOneRead", {"say 1\nsay 2\n"}, {"SAY 1", "SAY 2"}, {true}},
        ChunkCase{"lineEndNotLast", {"say 1\nsa"}, {"SAY 1"}, {false}},
        ChunkCase{"noLineEndYet", {"say 1"}, {}, {false}},
        ChunkCase{"backspaceRemovesTheCharacterBefore", {"sax\by 1\r\n"}, {"SAY 1"}, {true}},
        ChunkCase{"backspaceAcrossCalls", {"say 12", "\b3\n"}, {"SAY 13"}, {false, true}},
        ChunkCase{"backspaceAtTheStartRemovesNothing", {"\b\bsay\n"}, {"SAY"}, {true}},
        ChunkCase{"nulPaddingAfterCrIsDropped",
                  {"say 1\r", std::string("\0say 2\r\n", 8)},
                  {"SAY 1", "SAY 2"},
                  {true, true}}),
    [](const testing::TestParamInfo<ChunkCase>& info) { return info.param.name; });

TEST_F(CmdParserTest, answersTheStatusOfTheLastLine) {
    // Both lines are answered, but the returned status is that of the last: foo fails here, and in
    // the opposite order the result is SYS_OK. An unfinished line also returns SYS_OK.
    EXPECT_EQ(Feed(parser, "say 1\nfoo\n"), SYS_FAILURE);
    EXPECT_EQ(endpoint.Sent(), "SAY -e +0000FOO-e -9000");
    EXPECT_EQ(Feed(parser, "foo\nsay 2\n"), SYS_OK);
    EXPECT_EQ(Feed(parser, "say"), SYS_OK);
}

TEST_F(CmdParserTest, emptyLineIsAnsweredButNotRun) {
    Feed(parser, "\r\n");
    EXPECT_TRUE(Recorder().lines.empty());
    EXPECT_EQ(endpoint.Sent(), "-e +0000");
}

// Size 16 leaves room for 14 bytes of one line.
class OverflowTest : public CmdParserTest {
protected:
    CmdParser small{16};
    MessageCapture capture;
};

TEST_F(OverflowTest, aLineThatFillsTheBufferStillRuns) {
    // The four bytes of "say " and ten digits make exactly 14.
    Feed(small, "say 1234567890\n");
    EXPECT_EQ(Recorder().lines, Lines{"SAY 1234567890"});
    EXPECT_TRUE(capture.Messages().empty());
}

TEST_F(OverflowTest, anOverLongLineIsDroppedWholeAndAnswered) {
    EXPECT_EQ(Feed(small, "say 12345678901"), SYS_TABLE_FULL);
    // The 15 bytes before were one too many. The rest of that line, 234, is thrown away up to the
    // line feed rather than run as a command, and "say 2" is kept for the next call. The status is
    // that of the dropped line.
    EXPECT_EQ(Feed(small, "234\nsay 2"), SYS_TABLE_FULL);
    EXPECT_EQ(Feed(small, "\n"), SYS_OK);
    EXPECT_EQ(Recorder().lines, Lines{"SAY 2"});
    EXPECT_EQ(endpoint.Sent(), "-e -9987SAY -e +0000");
    EXPECT_TRUE(capture.Contains("ERROR: BUFFER OVERFLOW (16)! Count 14, Incoming 15"));
}

TEST(CmdParserConstruction, negativeSizeIsRefused) {
    tag_eSysErrors status = SYS_OK;
    CmdParser parser(-1, &status);
    EXPECT_EQ(status, SYS_NO_MEMORY);
    // The status still holds SYS_NO_MEMORY here, so the check after it shows that success is
    // written too.
    CmdParser fine(100, &status);
    EXPECT_EQ(status, SYS_OK);
    EXPECT_EQ(fine.GetCurrentBufferSize(), 100);
}

} // namespace
