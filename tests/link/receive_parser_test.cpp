/*
 * Checks how a byte stream cut into arbitrary reads becomes whole Frame documents. Bytes go in
 * through Feed, ProcessRxBytes collects and searches them, and the sink installed by the fixture
 * copies each text it is handed, so a test compares the copied list, the returned status and the
 * done flag. The reads of one test share a parser, so what an earlier read left in the buffer
 * decides what a later one completes. Small buffers bring in overflow, and the last tests cover
 * line mode, resizing and the reader that serves when no sink is set.
 */
#include "link/CmdParser.h"

#include "foundation/CmdMgr.h"
#include "support/FakeEndpoint.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Docs = std::vector<std::string>;

// Lengths matter below: kDoc1 has 15 + 20 + 8 + 8 = 51 bytes, kDoc2 has 32 and kDoc3 has 27. Cut
// points and buffer sizes are chosen against them, so a changed text moves the places where the
// reads are split.
const std::string kDoc1 = "<Frame Num=\"0\"><CmdType>2</CmdType><A>1</A></Frame>";
const std::string kDoc2 = "<Frame Num=\"0\"><B>22</B></Frame>";
const std::string kDoc3 = "<Frame Num=\"0\"><C/></Frame>";
const std::string kParserCrLf = "\r\n";
// A document's text takes the first byte of the line end that came with it.
const std::string kCr = "\r";

// An XML-mode parser whose documents are recorded instead of applied to the model.
class ReceiveParserTest : public testing::Test {
protected:
    // Record runs in the body, when all members exist, because the sink it installs captures this
    // and writes to docs, which is declared after the parser.
    explicit ReceiveParserTest(int size = CmdParser::kConsoleBufferSize) : parser(size, true, &status) { Record(); }

    void Record(CmdParser& target) {
        // The sink answers with the negated number of documents so far, -1 for the first and -2
        // for the second, so a status returned by Feed tells which document it came from.
        target.SetDocumentSink([this](UserInterface* ui, std::string_view text) {
            EXPECT_EQ(ui, &endpoint);
            EXPECT_EQ(text.data()[text.size()], '\0') << "the reader gets a terminated text";
            docs.emplace_back(text);
            return static_cast<int>(-docs.size());
        });
    }
    void Record() { Record(parser); }

    int Feed(const std::string& bytes, bool* done = nullptr) { return Feed(parser, bytes, done); }
    int Feed(CmdParser& target, const std::string& bytes, bool* done = nullptr) {
        // The socket reads hand over data followed by a NUL.
        std::string data = bytes;
        // The length passed on leaves out the NUL, so the terminator is not counted as received
        // data.
        return target.ProcessRxBytes(&endpoint, data.c_str(), static_cast<int>(bytes.size()), done);
    }

    // Has to stay declared ahead of parser. Members are initialised in declaration order and the
    // parser's constructor writes its result here; placed after it, this initialiser would
    // overwrite that result with SYS_FAILURE.
    tag_eSysErrors status = SYS_FAILURE;
    FakeEndpoint endpoint;
    CmdParser parser;
    Docs docs;
    MessageCapture capture;
};

// One stream, already cut into reads, with what the sink must receive. The done list has an entry
// per read and not per document, so twoInOneRead expects two documents but a single true.
struct StreamCase {
    const char* name;
    std::vector<std::string> reads;
    Docs docs;
    // Per read: whether it reported a complete document.
    std::vector<bool> done;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of dumping its fields.
void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.name;
}

class DocumentStreamTest : public ReceiveParserTest, public testing::WithParamInterface<StreamCase> {};

TEST_P(DocumentStreamTest, deliversEachCompleteDocumentOnceInOrder) {
    const StreamCase& c = GetParam();
    ASSERT_EQ(status, SYS_OK);
    std::vector<bool> done;
    for (const std::string& read : c.reads) {
        bool found = false;
        Feed(read, &found);
        done.push_back(found);
    }
    EXPECT_EQ(docs, c.docs);
    EXPECT_EQ(done, c.done);
    // The closing tag is 8 bytes long, so a tag still incomplete at the end of a read has at most
    // 7 of them in the buffer.
    EXPECT_LE(parser.GetByteCountInBuffer(), 8) << "nothing but a possible split tag is kept";
}

// In splitInsideBothTags the reads take 4, then 44, then the last 3 bytes of kDoc1's 51, so both
// its opening and closing tag are cut. A document is delivered as soon as its closing tag is
// complete, without waiting for a line end; that is why lineEndInTheNextRead expects no CR. A
// second opening tag before the closing one gives up the document begun earlier, whether both
// arrive in one read or not, and a closing tag with no opening one counts as noise.
INSTANTIATE_TEST_SUITE_P(
    Streams, DocumentStreamTest,
    testing::Values(
        StreamCase{"oneDocument", {kDoc1 + kParserCrLf}, {kDoc1 + kCr}, {true}},
        StreamCase{"withoutLineEnd", {kDoc1}, {kDoc1}, {true}},
        StreamCase{"splitInThree",
                   {kDoc1.substr(0, 10), kDoc1.substr(10, 20), kDoc1.substr(30) + kParserCrLf},
                   {kDoc1 + kCr},
                   {false, false, true}},
        StreamCase{"splitInsideBothTags",
                   {"<Fra", kDoc1.substr(4, kDoc1.size() - 7), "me>\r\n"},
                   {kDoc1 + kCr},
                   {false, false, true}},
        StreamCase{"twoInOneRead", {kDoc1 + kParserCrLf + kDoc2 + kParserCrLf}, {kDoc1 + kCr, kDoc2 + kCr}, {true}},
        StreamCase{"completeThenStartOfNext",
                   {kDoc1 + kParserCrLf + kDoc2.substr(0, 9), kDoc2.substr(9) + kParserCrLf},
                   {kDoc1 + kCr, kDoc2 + kCr},
                   {true, true}},
        StreamCase{"lineEndInTheNextRead", {kDoc1, kParserCrLf + kDoc2}, {kDoc1, kDoc2}, {true, true}},
        StreamCase{
            "backToBackStartOfNextIsKept", {kDoc1 + kDoc2.substr(0, 9), kDoc2.substr(9)}, {kDoc1, kDoc2}, {true, true}},
        StreamCase{"garbageBefore", {"garbage \x01\xff<Frame\r\n<F", "rame>" + kDoc1}, {kDoc1}, {false, true}},
        StreamCase{"garbageBetween", {kDoc1 + "noise</Frame>" + kDoc2}, {kDoc1, kDoc2}, {true}},
        StreamCase{"endBeforeStartIsNoise", {"</Frame>" + kDoc2}, {kDoc2}, {true}},
        StreamCase{
            "cutShortByTheNext", {"<Frame Num=\"0\"><A>", "1</A>" + kDoc2 + kParserCrLf}, {kDoc2 + kCr}, {false, true}},
        StreamCase{"nestedStartOnlyInTheLaterRead", {"<Frame Num=\"0\"><A>1", "</A>" + kDoc2}, {kDoc2}, {false, true}}),
    [](const testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

// The hardest split: each tag is spread over several calls, and done may be reported only by the
// three calls that bring the last byte of a closing tag. The leading xx is noise to be skipped.
TEST_F(ReceiveParserTest, everyByteInItsOwnRead) {
    const std::string stream = "xx" + kDoc1 + kParserCrLf + kDoc2 + kParserCrLf + kDoc3;
    int completions = 0;
    for (char c : stream) {
        bool done = false;
        Feed(std::string(1, c), &done);
        completions += done ? 1 : 0;
    }
    EXPECT_EQ(docs, (Docs{kDoc1, kDoc2, kDoc3})) << "a line end in a later read stays out of the text";
    EXPECT_EQ(completions, 3);
}

// Of a CR LF after a document, the CR goes with the document and the LF stays for the next search to skip.
TEST_F(ReceiveParserTest, theLfOfALineEndStaysInTheBuffer) {
    Feed(kDoc1 + kParserCrLf + kDoc2 + kParserCrLf);
    EXPECT_EQ(docs, (Docs{kDoc1 + kCr, kDoc2 + kCr}));
    // The one byte is the LF after kDoc2. The LF after kDoc1 was passed over when the search went
    // on to kDoc2.
    EXPECT_EQ(parser.GetByteCountInBuffer(), 1);
}

// The first call delivers two documents, whose sink answers are -1 and -2, and returns the later
// one. A call that completes nothing returns SYS_OK and does not repeat the -2 from before.
TEST_F(ReceiveParserTest, answersTheStatusOfTheLastDocument) {
    EXPECT_EQ(Feed(kDoc1 + kParserCrLf + kDoc2), -2);
    EXPECT_EQ(Feed(kDoc3.substr(0, 12)), SYS_OK) << "no document completed";
    EXPECT_EQ(Feed(kDoc3.substr(12)), -3);
}

// The 18 bytes are the 15 of the opening tag and the 3 of the A tag, counted up to the point where
// kDoc2 starts.
TEST_F(ReceiveParserTest, skippedIncompleteDocumentIsLogged) {
    Feed("<Frame Num=\"0\"><A>" + kDoc2);
    EXPECT_TRUE(capture.Contains("CmdParser: incomplete Frame document of 18 bytes skipped"));
}

// Text with a line end would be run as a command in line mode. Here it is only noise ahead of a
// document, so neither the sink nor the endpoint sees anything.
TEST_F(ReceiveParserTest, linesAreNotCommandsInXmlMode) {
    Feed("help\r\n");
    EXPECT_TRUE(docs.empty());
    EXPECT_EQ(endpoint.Sent(), "");
}

// A document that applies further documents to the same parser, as a send's echo may, finishes first.
TEST_F(ReceiveParserTest, reentrantDataWaitsBehindTheCurrentDocument) {
    // Starts at a value other than the expected one, so the check on it also proves that the inner
    // call was made and returned.
    int inner = 1;
    parser.SetDocumentSink([&](UserInterface*, std::string_view text) {
        docs.emplace_back(text);
        // Only the first document feeds more data. Without this condition each delivery would
        // bring another document and the outer call would not come to an end.
        if (docs.size() == 1)
            inner = Feed(kDoc3 + kParserCrLf);
        return SYS_OK;
    });
    bool done = false;
    EXPECT_EQ(Feed(kDoc1 + kParserCrLf + kDoc2 + kParserCrLf, &done), SYS_OK);
    // The inner call only queues its bytes and returns. They land behind kDoc2, and the outer
    // call, still working through the buffer, delivers kDoc3 last.
    EXPECT_EQ(inner, SYS_OK);
    EXPECT_TRUE(done);
    EXPECT_EQ(docs, (Docs{kDoc1 + kCr, kDoc2 + kCr, kDoc3 + kCr}));
}

// A failure that throws leaves nothing known of the state behind it: the call ends there, and what was collected
// with it is given up.
TEST_F(ReceiveParserTest, exceptionWhileApplyingEndsTheCallAndEmptiesTheBuffer) {
    parser.SetDocumentSink([this](UserInterface*, std::string_view text) -> int {
        docs.emplace_back(text);
        if (docs.size() == 1)
            throw std::runtime_error("applying failed");
        return SYS_OK;
    });
    bool done = false;
    EXPECT_EQ(Feed(kDoc1 + kParserCrLf + kDoc2 + kParserCrLf + kDoc3.substr(0, 12), &done), SYS_FAILURE);
    // A complete document was found, so done is set even though applying it failed and the call
    // answers SYS_FAILURE.
    EXPECT_TRUE(done);
    EXPECT_EQ(docs, Docs{kDoc1 + kCr}) << "the documents behind the failing one are given up";
    EXPECT_EQ(parser.GetByteCountInBuffer(), 0);
    EXPECT_TRUE(capture.Contains("Parsing/Processing XML data"));

    // The first 12 bytes of kDoc3 went with the emptied buffer, so its other 15 are noise without
    // an opening tag and only kDoc2 is delivered.
    EXPECT_EQ(Feed(kDoc3.substr(12) + kDoc2), SYS_OK) << "the parser goes on, not busy";
    EXPECT_EQ(docs, (Docs{kDoc1 + kCr, kDoc2}));
}

// After the first 20 bytes are dropped, the remaining 31 of kDoc1 hold a closing tag without an
// opening one. They must not be joined to anything, and kDoc2 behind them is still found.
TEST_F(ReceiveParserTest, clearBufferDropsAPartialDocument) {
    Feed(kDoc1.substr(0, 20));
    parser.ClearBuffer();
    Feed(kDoc1.substr(20) + kDoc2);
    EXPECT_EQ(docs, Docs{kDoc2});
}

// Size 64 leaves room for 62 bytes of one document.
class SmallBufferTest : public ReceiveParserTest {
protected:
    SmallBufferTest() : ReceiveParserTest(64) {}
    // 15 + 6 + 80 + 7 + 8 = 116 bytes, well over the 62 that fit.
    const std::string longDoc = "<Frame Num=\"0\"><Long>" + std::string(80, 'x') + "</Long></Frame>";
};

struct OverflowCase {
    const char* name;
    // Split points of the stream long document + CR LF + kDoc2 + CR LF into reads.
    std::vector<size_t> cuts;
};

void PrintTo(const OverflowCase& c, std::ostream* os) {
    *os << c.name;
}

class OverLongDocumentTest : public SmallBufferTest, public testing::WithParamInterface<OverflowCase> {};

TEST_P(OverLongDocumentTest, isSkippedAndTheNextOneDelivered) {
    const std::string stream = longDoc + kParserCrLf + kDoc2 + kParserCrLf;
    size_t from = 0;
    std::vector<size_t> cuts = GetParam().cuts;
    // The end of the stream closes the last read, so an empty list of cuts means one read with
    // everything in it.
    cuts.push_back(stream.size());
    for (size_t cut : cuts) {
        Feed(stream.substr(from, cut - from));
        from = cut;
    }
    EXPECT_EQ(docs, Docs{kDoc2 + kCr});
    // The first figure is the size given at creation, the second the number of bytes held when no
    // more fitted.
    EXPECT_TRUE(capture.Contains("ERROR: BUFFER OVERFLOW (64)! Count 62"));
    // The parser is usable afterwards.
    Feed(kDoc3);
    EXPECT_EQ(docs, (Docs{kDoc2 + kCr, kDoc3}));
}

// The whole stream is 116 + 2 + 32 + 2 = 152 bytes. The long document's closing tag starts at
// offset 108, so a cut at 110 splits it after two bytes while the parser is skipping. kDoc2 starts
// at 118, so the cut at 120 splits its opening tag as well.
INSTANTIATE_TEST_SUITE_P(Reads, OverLongDocumentTest,
                         testing::Values(OverflowCase{"oneRead", {}}, OverflowCase{"twoReads", {40}},
                                         OverflowCase{"endTagSplitWhileSkipping", {100, 110}},
                                         OverflowCase{"restInSmallReads", {30, 60, 70, 80, 90, 100, 110, 120}}),
                         [](const testing::TestParamInfo<OverflowCase>& info) { return info.param.name; });

// The first call delivers nothing and so reports the overflow. The second overflows again but then
// delivers kDoc2, the first document the sink gets to see, and its -1 replaces the overflow
// status.
TEST_F(SmallBufferTest, overflowAnswersMinus9987UntilSomethingIsDelivered) {
    EXPECT_EQ(Feed(longDoc), SYS_TABLE_FULL);
    EXPECT_TRUE(docs.empty());
    EXPECT_EQ(Feed(longDoc + kDoc2), -1) << "a later document's status wins";
}

// The long document has no closing tag at all. Skipping therefore has to end at a new opening tag
// too, or kDoc2 would be lost with it.
TEST_F(SmallBufferTest, overLongDocumentCutShortByTheNextOne) {
    Feed("<Frame Num=\"0\">" + std::string(100, 'y'));
    Feed(kDoc2 + kParserCrLf);
    EXPECT_EQ(docs, Docs{kDoc2 + kCr});
}

// 50 reads of 50 bytes put 2500 bytes through a buffer that holds 62, so noise has to be dropped
// as it comes and must not be collected as the start of a document.
TEST_F(SmallBufferTest, noiseNeverFillsTheBuffer) {
    for (int i = 0; i < 50; ++i)
        Feed(std::string(50, 'n'));
    Feed(kDoc2);
    EXPECT_EQ(docs, Docs{kDoc2});
    EXPECT_FALSE(capture.Contains("BUFFER OVERFLOW"));
}

// The buffer holds size - 2 bytes: a document of that length fits, one byte more does not.
TEST(ReceiveParserLimits, documentOfTwoLessThanTheSizeFits) {
    // With a slack of 2 the size is 53 and holds exactly the 51 bytes of kDoc1. With a slack of 1
    // it is 52 and holds 50, one too few.
    for (int slack : {2, 1}) {
        tag_eSysErrors status = SYS_FAILURE;
        CmdParser parser(static_cast<int>(kDoc1.size()) + slack, true, &status);
        ASSERT_EQ(status, SYS_OK);
        Docs docs;
        parser.SetDocumentSink([&](UserInterface*, std::string_view text) {
            docs.emplace_back(text);
            return SYS_OK;
        });
        MessageCapture capture;
        bool done = false;
        const int result = parser.ProcessRxBytes(nullptr, kDoc1.c_str(), static_cast<int>(kDoc1.size()), &done);
        if (slack == 2) {
            EXPECT_EQ(result, SYS_OK);
            EXPECT_EQ(docs, Docs{kDoc1});
        } else {
            EXPECT_EQ(result, SYS_TABLE_FULL);
            EXPECT_TRUE(docs.empty());
            EXPECT_FALSE(done);
        }
    }
}

TEST(ReceiveParserModes, fixedAtCreationAndReported) {
    tag_eSysErrors status = SYS_FAILURE;
    CmdParser xml(100, true, &status);
    EXPECT_EQ(status, SYS_OK);
    EXPECT_TRUE(xml.GetWaitForXMLDataFlag());
    CmdParser lines(100, false, &status);
    EXPECT_FALSE(lines.GetWaitForXMLDataFlag());
    // A negative size is reported through the status pointer, because a constructor has no return
    // value to report it with.
    CmdParser bad(-5, true, &status);
    EXPECT_EQ(status, SYS_NO_MEMORY);
    EXPECT_FALSE(CmdParser().GetWaitForXMLDataFlag()) << "the console's default is line mode";
}

// The same parser without XML mode runs the first line as a command and answers on the endpoint.
// The Frame text behind it has no line end, so its 51 bytes stay in the buffer as an unfinished
// line.
TEST(ReceiveParserModes, lineModeStillRunsCommandLines) {
    FakeEndpoint endpoint;
    CmdParser parser(100, false, nullptr);
    bool done = false;
    const std::string data = "nosuchcmd\r\n" + kDoc1;
    EXPECT_EQ(parser.ProcessRxBytes(&endpoint, data.c_str(), static_cast<int>(data.size()), &done), SYS_FAILURE);
    EXPECT_EQ(endpoint.Sent(), "NOSUCHCMD-e -9000");
    EXPECT_FALSE(done) << "the data did not end with a line end";
    EXPECT_EQ(parser.GetByteCountInBuffer(), static_cast<int>(kDoc1.size()));
}

// The 10 bytes fed first are there to be lost: after a resize to 2000 the count is 0. A negative
// size is refused with SYS_NO_MEMORY.
TEST(ReceiveParserModes, resizeEmptiesTheBuffer) {
    CmdParser parser(100, true, nullptr);
    parser.ProcessRxBytes(nullptr, "<Frame Num", 10, nullptr);
    EXPECT_EQ(parser.ResizeBuff(-1), SYS_NO_MEMORY);
    EXPECT_EQ(parser.ResizeBuff(2000), SYS_OK);
    EXPECT_EQ(parser.GetCurrentBufferSize(), 2000);
    EXPECT_EQ(parser.GetByteCountInBuffer(), 0);
}

// Without a sink the documents go to the frame message reader.
TEST(ReceiveParserReader, unparsableDocumentIsSkippedAndTheNextApplied) {
    FakeEndpoint endpoint;
    CmdParser parser(1000, true, nullptr);
    MessageCapture capture;
    const std::string broken = "<Frame Num=\"0\"><A></Frame>\r\n";
    // A type above 6 is refused by the reader, which shows the document reached it.
    const std::string unknownType = "<Frame Num=\"0\"><CmdType>9</CmdType></Frame>\r\n";
    bool done = false;
    EXPECT_EQ(parser.ProcessRxBytes(&endpoint, broken.c_str(), static_cast<int>(broken.size()), &done), SYS_XML_PARSE);
    // Done says that a document was complete, not that it could be applied, so it is set beside a
    // parse error.
    EXPECT_TRUE(done);
    EXPECT_TRUE(capture.Contains("CmdParser:ProcessXMLData(2): Error creating FrameXMLData -7993"));
    const std::string both = broken + unknownType;
    // SYS_RANGE comes from the second document. Had the parser stopped at the broken one, the
    // answer would be SYS_XML_PARSE.
    EXPECT_EQ(parser.ProcessRxBytes(&endpoint, both.c_str(), static_cast<int>(both.size()), nullptr), SYS_RANGE);
}

// The frame message reader, and with it its console table, is made by the first document even when that one does not
// parse. Run in a process of its own, where no document has been applied before.
TEST(ReceiveParserReaderDeathTest, firstDocumentMakesTheReaderEvenWhenItDoesNotParse) {
    // The threadsafe style runs the test program anew for the child, so static objects made by
    // earlier tests in this process do not exist there. The child exits with 0 only if VIDREF was
    // unknown before, the parse failed, and VIDREF is known after.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int number = 0;
            const bool knownBefore = GetCmdMgr()->CmdFoundInLUT("VIDREF", &number);
            CmdParser parser(1000, true, nullptr);
            const std::string broken = "<Frame Num=\"0\"><A></Frame>\r\n";
            const int status = parser.ProcessRxBytes(nullptr, broken.c_str(), static_cast<int>(broken.size()), nullptr);
            const bool knownAfter = GetCmdMgr()->CmdFoundInLUT("VIDREF", &number);
            std::_Exit(!knownBefore && status == SYS_XML_PARSE && knownAfter ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
