/*
 * Tests the path of a console line: it is split into words, options are looked up by letter or by
 * word, their values are converted to numbers, and an answer goes out through an endpoint. A
 * command built without an endpoint can still be parsed, which the lookup tests use. The answer
 * tests use a fake endpoint that records what is sent. A command gives its status answer once, and
 * data sent before any answer is preceded by a success answer.
 */
#include "foundation/Command.h"
#include "support/FakeEndpoint.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// Passes the length explicitly, since the splitter works from a pointer and a count and not from a
// terminating zero.
Words Split(const std::string& line) {
    return SplitCommandLine(line.data(), static_cast<int>(line.size()));
}

// Parses with the real splitter, so the option tests see the words a typed line would give,
// including the upper-cased command word. The endpoint is held as a pointer and must outlive the
// command when one is given.
Command MakeCommand(const std::string& line, UserInterface* endpoint = nullptr) {
    return Command(0, Split(line), endpoint);
}

// The name becomes part of the test's own name, so it must be unique within the suite and made of
// letters and digits, without blanks.
struct SplitCase {
    const char* name;
    std::string line;
    Words words;
};

// GoogleTest finds this overload by argument type and prints the name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, wordsAsTheConsoleTypedThem) {
    EXPECT_EQ(Split(GetParam().line), GetParam().words);
}

// Builds "w 1 2 ... 19", which is twenty words. The splitter stops at fifteen, so W and 1 to 14
// remain and 15 to 19 are dropped.
std::string TwentyWords() {
    std::string line = "w";
    for (int i = 1; i < 20; ++i)
        line += " " + std::to_string(i);
    return line;
}

// Blanks separate words, and a run of them counts as one separator; a tab does not separate. A
// quote that opens a word keeps blanks inside it and is itself removed, so a pair of empty quotes
// still yields an empty word. Just the first word is upper-cased, because option letters and
// values keep their case.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCommandLineTest,
    testing::Values(SplitCase{"options", "rect -n 1 -h 100", {"RECT", "-n", "1", "-h", "100"}},
                    SplitCase{"extraBlanks", "  gpio   -n  2  ", {"GPIO", "-n", "2"}},
                    SplitCase{"onlyFirstWordUpperCased", "mixed Case -x Up", {"MIXED", "Case", "-x", "Up"}},
                    SplitCase{"tabBelongsToTheWord", "a\tb c", {"A\tB", "c"}},
                    SplitCase{"quotedValue", "txt -s \"a b\" -x", {"TXT", "-s", "a b", "-x"}},
                    SplitCase{"unclosedQuoteRunsToTheEnd", "txt -s \"a b", {"TXT", "-s", "a b"}},
                    SplitCase{"emptyQuotes", "txt \"\" x", {"TXT", "", "x"}},
                    SplitCase{"quoteInsideAWord", "x ab\"c d\" e", {"X", "ab\"c d", "c d", "e"}},
                    SplitCase{"blanksOnly", "    ", {}},
                    SplitCase{"fifteenWordLimit",
                              TwentyWords(),
                              {"W", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// The given length wins over the terminating zero: three characters of "abc def" yield ABC and the
// rest is not looked at. Upper-casing must happen in a copy, since the caller's buffer has to stay
// as it was. A null line gives no words even with a positive length.
TEST(SplitCommandLine, readsOnlyTheGivenLengthAndLeavesTheLineAlone) {
    char line[] = "abc def";
    EXPECT_EQ(SplitCommandLine(line, 3), Words{"ABC"});
    EXPECT_STREQ(line, "abc def");
    EXPECT_TRUE(SplitCommandLine(line, 0).empty());
    EXPECT_TRUE(SplitCommandLine(nullptr, 5).empty());
}

// An empty value means that the lookup must report failure and leave the caller's string alone,
// which differs from finding an empty string.
struct LetterCase {
    std::string line;
    char letter;
    bool present;
    std::optional<std::string> value;
};

void PrintTo(const LetterCase& c, std::ostream* os) {
    *os << '"' << c.line << "\" -" << c.letter;
}

class LetterOptionTest : public testing::TestWithParam<LetterCase> {};

// Presence and value are checked separately, because an option can be present and still have no
// value. The starting text "untouched" reveals a write made by a failed lookup.
TEST_P(LetterOptionTest, presenceAndValue) {
    const LetterCase& c = GetParam();
    const Command command = MakeCommand(c.line);
    std::string value = "untouched";
    EXPECT_EQ(command.OptionPresent(c.letter), c.present);
    EXPECT_EQ(command.GetOptionString(c.letter, value), c.value.has_value());
    EXPECT_EQ(value, c.value.value_or("untouched"));
}

// A value may be glued to its letter, as in -h100, or be the next word. A bare -- ends the
// options, so the -h after it is not found, and a word starting with two dashes is not searched
// for letters. The question mark is refused as a letter, although the word lookup accepts it.
INSTANTIATE_TEST_SUITE_P(
    Lines, LetterOptionTest,
    testing::Values(LetterCase{"x -n 1 -h 100", 'h', true, "100"}, LetterCase{"x -n 1 -h 100", 'n', true, "1"},
                    LetterCase{"x -h100", 'h', true, "100"},
                    LetterCase{"x -h -5", 'h', true, "-5"},           // the next word, whatever it looks like
                    LetterCase{"x -n 1 -h", 'h', true, std::nullopt}, // present, but no value
                    LetterCase{"x -h 1 -h 2", 'h', true, "1"},        // first occurrence wins
                    LetterCase{"x -bh5", 'h', true, "5"},             // other letters of a cluster are flags
                    LetterCase{"x -s -h 5", 'h', true, "5"},          // -s is unknown to the lookup: no value
                    LetterCase{"x 5 -h", 'x', false, std::nullopt},   // the command word is not an option
                    LetterCase{"x --help", 'h', false, std::nullopt}, LetterCase{"x -- -h 5", 'h', false, std::nullopt},
                    LetterCase{"x h 5", 'h', false, std::nullopt}, LetterCase{"x -? 5", '?', false, std::nullopt}));

// Has the same meaning as the letter cases, with the option name given in full while the line may
// hold an abbreviation.
struct WordCase {
    std::string line;
    std::string word;
    bool present;
    std::optional<std::string> value;
};

void PrintTo(const WordCase& c, std::ostream* os) {
    *os << '"' << c.line << "\" --" << c.word;
}

class WordOptionTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordOptionTest, presenceAndValue) {
    const WordCase& c = GetParam();
    const Command command = MakeCommand(c.line);
    std::string value = "untouched";
    EXPECT_EQ(command.OptionPresent(c.word), c.present);
    EXPECT_EQ(command.GetOptionString(c.word, value), c.value.has_value());
    EXPECT_EQ(value, c.value.value_or("untouched"));
}

// The value follows an equals sign or is the next word. With "--level= 5" the equals sign decides,
// so the value is empty and the 5 is not taken. A shorter word such as --lev matches level, but
// the longer --levels does not. One dash is not enough for a word option, except for -?, which
// counts as the word "?".
INSTANTIATE_TEST_SUITE_P(
    Lines, WordOptionTest,
    testing::Values(WordCase{"x --level 5", "level", true, "5"}, WordCase{"x --level=5", "level", true, "5"},
                    WordCase{"x --level= 5", "level", true, ""}, WordCase{"x --lev -5", "level", true, "-5"},
                    WordCase{"x --level", "level", true, std::nullopt},
                    WordCase{"x --levels 5", "level", false, std::nullopt},
                    WordCase{"x -level 5", "level", false, std::nullopt},
                    WordCase{"x -- --level 5", "level", false, std::nullopt},
                    WordCase{"x -n 1 --he", "help", true, std::nullopt}, WordCase{"x -?", "?", true, std::nullopt},
                    WordCase{"x --?", "?", true, std::nullopt}, WordCase{"x -h", "help", false, std::nullopt}));

// The help request needs the word form. A plain -h is left as an ordinary letter option, as in
// "rect -n 1 -h 100", and a question mark without a dash is just an argument.
TEST(CommandRequests, queryHelpAndList) {
    EXPECT_TRUE(MakeCommand("gpio -?").IsQuery());
    EXPECT_TRUE(MakeCommand("gpio --?").IsQuery());
    EXPECT_FALSE(MakeCommand("gpio ?").IsQuery());
    EXPECT_TRUE(MakeCommand("gpio --help").IsHelpRequest());
    EXPECT_TRUE(MakeCommand("gpio --he").IsHelpRequest());
    EXPECT_FALSE(MakeCommand("gpio -h").IsHelpRequest());
    EXPECT_TRUE(MakeCommand("gpio --list").IsListRequest());
}

// Three forms are covered. Without a range the call fails if the option is missing or not a
// number. With a range it also fails outside the limits, but the value read is stored anyway. With
// a default it succeeds in these cases and stores the default, so a caller cannot tell from the
// result that the default was used.
TEST(CommandIntegers, rangeAndDefaultForms) {
    const Command in = MakeCommand("x -n 1 -h 100 -x 11 -q q -p 7q");
    int v = -1;
    EXPECT_TRUE(in.GetInt('h', v, 0, 1000));
    EXPECT_EQ(v, 100);
    EXPECT_TRUE(in.GetInt('n', v, 0, 3));
    EXPECT_EQ(v, 1);

    EXPECT_FALSE(in.GetInt('x', v, 0, 10));
    EXPECT_EQ(v, 11) << "an out-of-range value is still stored";
    EXPECT_TRUE(in.GetInt('x', v, 0, 10, 5));
    EXPECT_EQ(v, 5);
    // Resetting to -1 before each call proves that the 5 comes from this call and not from the
    // previous one.
    v = -1;
    EXPECT_TRUE(in.GetInt('z', v, 0, 10, 5));
    EXPECT_EQ(v, 5);
    v = -1;
    EXPECT_TRUE(in.GetInt('q', v, 0, 10, 5));
    EXPECT_EQ(v, 5);

    v = -1;
    EXPECT_FALSE(in.GetInt('q', v));
    EXPECT_EQ(v, -1) << "a failed conversion leaves the target alone";
    EXPECT_FALSE(in.GetInt('z', v));
    // Leading digits are enough: "7q" converts to 7, while "q" has no digits and fails.
    EXPECT_TRUE(in.GetInt('p', v));
    EXPECT_EQ(v, 7);

    // An option at the end of the line has no value, so it behaves like a missing one: failure
    // without a default, the default otherwise.
    const Command lastWord = MakeCommand("x -h");
    EXPECT_FALSE(lastWord.GetInt('h', v));
    EXPECT_TRUE(lastWord.GetInt('h', v, 0, 9, 3));
    EXPECT_EQ(v, 3);

    const Command word = MakeCommand("x --gain=12 --lim 40");
    EXPECT_TRUE(word.GetInt(std::string("gain"), v, 0, 20));
    EXPECT_EQ(v, 12);
    // The word form also stores an out-of-range value: 40 exceeds the limit of 20, yet v becomes
    // 40.
    EXPECT_FALSE(word.GetInt(std::string("lim"), v, 0, 20));
    EXPECT_EQ(v, 40);
}

// The value is ignored when ok is false.
struct HexCase {
    std::string text;
    bool ok;
    unsigned int value;
};

void PrintTo(const HexCase& c, std::ostream* os) {
    *os << c.text;
}

class HexTest : public testing::TestWithParam<HexCase> {};

// The same text is given to a letter and a word option, so both lookups must agree on it.
TEST_P(HexTest, letterAndWordForms) {
    const HexCase& c = GetParam();
    const Command command = MakeCommand("x -m " + c.text + " --mask " + c.text);
    int signedValue = 0;
    unsigned int unsignedValue = 0;
    unsigned int wordValue = 0;
    EXPECT_EQ(command.GetHex('m', unsignedValue), c.ok);
    EXPECT_EQ(command.GetHex(std::string("mask"), wordValue), c.ok);
    if (c.ok) {
        EXPECT_EQ(unsignedValue, c.value);
        EXPECT_EQ(wordValue, c.value);
        // The signed overload is tried up to INT_MAX, because a larger value such as ffffffff has
        // no equal in an int.
        if (c.value <= INT_MAX) {
            EXPECT_TRUE(command.GetHex('m', signedValue));
            EXPECT_EQ(static_cast<unsigned int>(signedValue), c.value);
        }
    }
}

// Digits are read as base 16 with or without a prefix, so "10" means 16. The prefix may be in
// either case, and ffffffff fills all 32 bits.
INSTANTIATE_TEST_SUITE_P(Texts, HexTest,
                         testing::Values(HexCase{"ff", true, 255}, HexCase{"0xff", true, 255},
                                         HexCase{"0XFF", true, 255}, HexCase{"10", true, 16},
                                         HexCase{"ffffffff", true, 0xffffffffu}, HexCase{"zz", false, 0}));

// The upper limit is inclusive: 0x20 passes with a maximum of 0x20 and fails with 0x1f. A default
// then replaces the rejected value, and it also replaces text that is not hexadecimal, such as
// "zz".
TEST(CommandHex, rangeAndDefault) {
    const Command command = MakeCommand("x -m 0x20 -n zz");
    int v = 0;
    EXPECT_TRUE(command.GetHex('m', v, 0, 0x20));
    EXPECT_FALSE(command.GetHex('m', v, 0, 0x1f));
    EXPECT_EQ(v, 0x20);
    EXPECT_TRUE(command.GetHex('m', v, 0, 0x1f, 7));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(command.GetHex('n', v, 0, 0x1f, 9));
    EXPECT_EQ(v, 9);
}

// Floats follow the integer rules. The value -0.25 is taken as a value although it starts with a
// dash. After the failed range check v holds 2.5, not the earlier -0.25, which shows that the
// rejected value was stored.
TEST(CommandFloats, rangeDefaultAndWordForms) {
    const Command command = MakeCommand("x -g 2.5 -b -0.25 --gain=1.5 -c abc");
    float v = 0;
    EXPECT_TRUE(command.GetFloat('g', v));
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_TRUE(command.GetFloat('b', v, -1.0f, 0.0f));
    EXPECT_FLOAT_EQ(v, -0.25f);
    EXPECT_FALSE(command.GetFloat('g', v, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_TRUE(command.GetFloat('g', v, 0.0f, 2.0f, 1.0f));
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_TRUE(command.GetFloat('c', v, 0.0f, 2.0f, 0.5f));
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_TRUE(command.GetFloat(std::string("gain"), v, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(v, 1.5f);
}

TEST(CommandConstruction, copiesTheWordsOfTheCallersBuffer) {
    char word0[] = "RECT";
    char word1[] = "-n";
    char* argv[] = {word0, word1, nullptr};
    // Starts as a failure, so the SYS_OK below must have been written by the constructor.
    tag_eSysErrors result = SYS_FAILURE;
    const Command command(75, 2, argv, nullptr, &result);
    // Changes the caller's buffer after construction. The command word must still read RECT, so
    // callers may reuse their buffers.
    word0[0] = 'X';
    EXPECT_EQ(result, SYS_OK);
    EXPECT_STREQ(command.GetCommandStr(), "RECT");
    EXPECT_EQ(command.GetArgc(), 2);
    EXPECT_EQ(command.GetCommand(), 75);
    // An index equal to the word count gives null instead of reading beyond the words.
    EXPECT_EQ(command.GetArgv(2), nullptr);
}

// The word may be null, which is why it is a plain pointer and not a std::string.
struct ErrorCodeCase {
    const char* word;
    tag_eSysErrors code;
    std::string text;
};

void PrintTo(const ErrorCodeCase& c, std::ostream* os) {
    *os << c.text;
}

class CreateErrorCodeTest : public testing::TestWithParam<ErrorCodeCase> {};

TEST_P(CreateErrorCodeTest, wordAndSignedFourDigits) {
    std::string text;
    EXPECT_EQ(Command::CreateErrorCode(text, GetParam().word, GetParam().code), 0);
    EXPECT_EQ(text, GetParam().text);
}

// The code is printed with a sign and padded to four digits, so 5 becomes +0005. A word of 29
// characters is kept, while one of 30 is left out, and the answer then begins at "-e". An empty or
// null word is left out in the same way, so the status is reported in every one of these cases.
INSTANTIATE_TEST_SUITE_P(
    Answers, CreateErrorCodeTest,
    testing::Values(ErrorCodeCase{"RECT", SYS_OK, "RECT -e +0000"},
                    ErrorCodeCase{"RECT", SYS_BAD_OPTION, "RECT -e -8999"},
                    ErrorCodeCase{"10", static_cast<tag_eSysErrors>(5), "10 -e +0005"},
                    ErrorCodeCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZABC", SYS_OK, "ABCDEFGHIJKLMNOPQRSTUVWXYZABC -e +0000"},
                    ErrorCodeCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", SYS_CMD_UNKNOWN, "-e -9000"},
                    ErrorCodeCase{"", SYS_OK, "-e +0000"}, ErrorCodeCase{nullptr, SYS_FAILURE, "-e -9999"}));

class CommandAnswerTest : public testing::Test {
protected:
    // Declared before the command because members are built in this order and destroyed in
    // reverse: the command holds a pointer to the endpoint and must not outlive it.
    FakeEndpoint endpoint;
    Command command = MakeCommand("rect -n 1", &endpoint);
};

// The first status wins. Later answers report success to their caller but send nothing, so a
// handler that has reported an error cannot overwrite it with SYS_OK.
TEST_F(CommandAnswerTest, answersOnceWithTheFirstStatus) {
    EXPECT_EQ(command.SendGenericResponse(SYS_BAD_OPTION), SYS_OK);
    EXPECT_EQ(command.SendGenericResponse(SYS_OK), SYS_OK);
    EXPECT_TRUE(command.AddErrorCodeToResponse(SYS_FAILURE));
    EXPECT_EQ(endpoint.Socket().sends, Words{"RECT -e -8999"});
}

// SendString finds the command unanswered and sends "RECT -e +0000" first. The name and error code
// that follow go out as plain data, so SYS_RANGE appears as " -e -9994" without becoming the
// answer. Zero bytes of binary data cause no send, and the last generic response is dropped
// because the command is already answered.
TEST_F(CommandAnswerTest, dataFollowsTheSuccessAnswer) {
    EXPECT_EQ(command.SendString("RECT -n 1\n"), SYS_OK);
    EXPECT_EQ(command.SendCommandName(), SYS_OK);
    EXPECT_EQ(command.SendErrorCode(SYS_RANGE), SYS_OK);
    EXPECT_EQ(command.SendBinary("", 0), SYS_OK);
    EXPECT_EQ(command.SendGenericResponse(SYS_RANGE), SYS_OK);
    EXPECT_EQ(endpoint.Socket().sends, (Words{"RECT -e +0000", "RECT -n 1\n", "RECT", " -e -9994\n"}));
}

// The command counts as answered once a send has succeeded. The status of the failed attempt is
// not remembered: the retry sends +0000, not -8999.
TEST_F(CommandAnswerTest, aFailedAnswerLeavesTheCommandUnansweredSoTheNextAnswerIsTried) {
    endpoint.Socket().txStatus = SYS_LINK_CLOSED;
    EXPECT_FALSE(command.AddErrorCodeToResponse(SYS_BAD_OPTION));
    EXPECT_FALSE(command.IsAnswered());
    endpoint.Socket().txStatus = SYS_OK;
    EXPECT_EQ(command.SendGenericResponse(SYS_OK), SYS_OK);
    EXPECT_TRUE(command.IsAnswered());
    EXPECT_EQ(endpoint.Socket().sends, Words{"RECT -e +0000"});
}

// A missing endpoint is reported as a failure, and the command stays unanswered.
TEST(CommandAnswer, withoutAnEndpointTheAnswerFails) {
    Command command = MakeCommand("rect");
    EXPECT_EQ(command.SendGenericResponse(SYS_OK), SYS_FAILURE);
    EXPECT_FALSE(command.IsAnswered());
}

TEST_F(CommandAnswerTest, sendFileEndsEveryLineOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("list.txt").toStdString();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // SendFile reads the file. The text has an empty line and no final line break: the empty line
    // must survive, and the last line must gain its break.
    std::ofstream(path) << "first\n\nlast";
    EXPECT_EQ(command.SendFile(path), SYS_OK);
    EXPECT_EQ(endpoint.Socket().sends, (Words{"RECT -e +0000", "first\n", "\n", "last\n"}));
}

// The success answer goes out ahead of the message, so the failure reaches the calling code
// through the return value and the client through the text.
TEST_F(CommandAnswerTest, sendFileReportsAMissingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("missing.txt").toStdString();
    EXPECT_EQ(command.SendFile(path), SYS_FAILURE);
    EXPECT_EQ(endpoint.Sent(), "RECT -e +0000File not found (" + path + ")\n");
}

// An exact word beats longer ones, so --sat means sat and not satclip. An abbreviation counts when
// it fits one known word: --satc fits satclip, but --sa fits three words and matches none of them.
// Without a vocabulary a prefix is enough, so --sat also matches satclip; the vocabulary must
// therefore be set before the options are read.
TEST(WordOptionVocabulary, abbreviationsAreJudgedAgainstEveryKnownWord) {
    const struct {
        const char* line;
        const char* wanted;
        bool found;
    } cases[] = {
        {"KEYC --sat 50", "sat", true},        {"KEYC --sat 50", "satclip", false},
        {"KEYC --sat 50", "satgain", false},   {"KEYC --satc 5", "satclip", true},
        {"KEYC --satc 5", "sat", false},       {"KEYC --sa 5", "sat", false},
        {"KEYC --sa 5", "satclip", false},     {"KEYC --lu=3", "luma", true},
    };
    for (const auto& c : cases) {
        Command command = MakeCommand(c.line);
        command.SetWordOptions({"sat", "satclip", "satgain", "luma"});
        EXPECT_EQ(command.OptionPresent(std::string(c.wanted)), c.found) << c.line << " " << c.wanted;
    }
    EXPECT_TRUE(MakeCommand("KEYC --sat 50").OptionPresent(std::string("satclip"))) << "without a vocabulary";
}

} // namespace
