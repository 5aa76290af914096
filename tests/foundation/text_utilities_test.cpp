/*
 * Fixes how the text helpers read version numbers and times of day, wrap a name into two short
 * lines, and count or cut text by whole characters. The tests share no state. Apart from the
 * 24-hour conversion, they walk through a table of inputs with expected results and name the
 * failing input in the message.
 */
#include "foundation/TextUtilities.h"

#include "support/MessageCapture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextUtilities, versionNumbersAreReadBetweenTheFirstAndLastDigit) {
    struct Case {
        const char* text;
        int answer, major, minor, build;
    };
    // The answer is how many numbers were found, up to three, or -1 without a digit. "R2.10.7b" is
    // read as 2.10.7 and gives 3; "build 12-3" gives 2, so the separator need not be a dot.
    const Case cases[] = {
        {"5", 1, 5, 0, 0},       {"R2.10.7b", 3, 2, 10, 7}, {"no digits", -1, 0, 0, 0},  {"v1.2", 2, 1, 2, 0},
        {"1.2.3.4", 3, 1, 2, 3}, {"", -1, 0, 0, 0},         {"build 12-3", 2, 12, 3, 0},
    };
    for (const Case& c : cases) {
        // Starting at 9 shows that parts missing from the text are set to 0 and not left as they
        // were.
        int major = 9, minor = 9, build = 9;
        EXPECT_EQ(extractVersionNumbers(c.text, major, minor, build), c.answer) << c.text;
        EXPECT_EQ(major, c.major) << c.text;
        EXPECT_EQ(minor, c.minor) << c.text;
        EXPECT_EQ(build, c.build) << c.text;
    }
}

TEST(TextUtilities, versionsCompareByTheirFirstThreeNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int answer;
    };
    // Parts compare as numbers, so 1.10.0 is above 1.9.9 although it sorts lower as text. Missing
    // parts count as 0, a fourth is ignored, and a part that is no number, like x, holds its place
    // as 0.
    const Case cases[] = {
        {"1.10.0", "1.9.9", 1},    {"1.2", "1.2.0", 0},   {"1.2.3", "1.2.4", -1},
        {"2.0.0.9", "2.0.0.1", 0}, {"x.1.0", "0.1.0", 0}, {"1.0.0", "2", -1},
    };
    for (const Case& c : cases) {
        QString a = c.a, b = c.b;
        EXPECT_EQ(compareVersionStrings(a, b), c.answer) << c.a << " vs " << c.b;
    }
}

TEST(TextUtilities, timesOfDayAreReadInTwelveOrTwentyFourHourForm) {
    struct Case {
        const char* text;
        QTime time;
    };
    const Case cases[] = {
        {"7:05 pm", QTime(19, 5)},     {"7:05 AM", QTime(7, 5)}, {"19:5", QTime(19, 5)},
        {"19:05:09", QTime(19, 5, 9)}, {"7 pm", QTime(19, 0)},   {"25:00", QTime()},
    };
    for (const Case& c : cases) {
        QTime out(1, 2, 3);
        // True does not promise a usable time: "25:00" returns true with an invalid QTime. False,
        // as for empty text, leaves the output untouched.
        EXPECT_TRUE(ConvertStrToTime(c.text, &out)) << c.text;
        EXPECT_EQ(out, c.time) << c.text;
    }
    QTime kept(1, 2, 3);
    EXPECT_FALSE(ConvertStrToTime("", &kept));
    EXPECT_EQ(kept, QTime(1, 2, 3));
}

TEST(TextUtilities, twentyFourHourTextNeedsSeconds) {
    EXPECT_EQ(convertTimeTo24HourFormat("7:05:09 pm"), "19:05:09");
    EXPECT_EQ(convertTimeTo24HourFormat("19:05:09"), "19:05:09");
    // Text without am or pm comes back as it is, with no zeros added.
    EXPECT_EQ(convertTimeTo24HourFormat("7:5:09"), "7:5:09");
    MessageCapture log;
    EXPECT_EQ(convertTimeTo24HourFormat("7:05 pm"), "");
    EXPECT_TRUE(log.Contains("Failed to convert to 24 hour format, invalid string [7:05 pm]"));
}

TEST(TextUtilities, namesAreWrappedIntoTwoLinesOfFour) {
    struct Case {
        const char* name;
        const char* label;
    };
    // Eight characters are kept, so "Camera 12" loses its 2. A short name is filled up to four and
    // followed by an empty second line, while an empty name gets no line feed.
    const Case cases[] = {
        {"PGM", "PGM \n"},
        {"Camera 12", "Came\nra 1"},
        {"A B C", "A  B\n  C "},
        {"ABCDEFGH", "ABCD\nEFGH"},
        {"Studio Camera 3", "Stud\nio C"},
        {"  AB   CD ", " AB \n CD "},
        {"A BC", "A BC\n"},
        {"AB C", "AB C\n"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(createWrappedTextFromEightCharString(c.name).toStdString(), c.label) << c.name;
    // Splits a long word after its fourth letter and ends each piece with a space; nothing is cut
    // at eight yet.
    EXPECT_EQ(wrapTextPartOne("Tallyman ab").toStdString(), "Tall yman ab ");
}

// A character beyond 16 bits (two UTF-16 units) or with an accent of its own (two code points) is one character
// to count and is kept or cut whole: half of one would go out as a lone half.
TEST(TextUtilities, textsAreCountedAndCutInWholeCharacters) {
    struct Case {
        const char* what;
        const char* text; // UTF-8
        int count;
        const char* leftTwo;
        const char* withoutLast;
    } const cases[] = {
        {"plain letters", "Intro", 5, "In", "Intr"},
        {"an emoji last", "Intro \U0001F3AC", 7, "In", "Intro "},
        {"an emoji first", "\U0001F3ACAB", 3, "\U0001F3ACA", "\U0001F3ACA"},
        {"a letter with a combining accent", "e\u0301x", 2, "e\u0301x", "e\u0301"},
        {"a flag of two code points", "\U0001F1EC\U0001F1E7", 1, "\U0001F1EC\U0001F1E7", ""},
        {"empty", "", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // "Intro " with the emoji is 8 UTF-16 units but 7 characters, so QString's own length
        // would give the wrong count.
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(characterCount(text), c.count);
        EXPECT_EQ(leftCharacters(text, 2), QString::fromUtf8(c.leftTwo));
        // Both functions must cut at the same place, with nothing lost or doubled, even when the
        // text has fewer than two characters.
        EXPECT_EQ(leftCharacters(text, 2) + charactersAfter(text, 2), text);
        EXPECT_EQ(withoutLastCharacter(text), QString::fromUtf8(c.withoutLast));
    }
    // A name of eight characters, one of them beyond 16 bits, is wrapped whole.
    const QString clapper = QString::fromUtf8("\U0001F3AC");
    EXPECT_EQ(createWrappedTextFromEightCharString(QStringLiteral("TAKE") + clapper + QStringLiteral("ONE")),
              QStringLiteral("TAKE\n") + clapper + QStringLiteral("ONE"));
    // The emoji is the eighth character but takes units eight and nine. It is kept whole, and the
    // Z after it is dropped.
    EXPECT_EQ(createWrappedTextFromEightCharString(QStringLiteral("ABCDEFG") + clapper + QStringLiteral("Z")),
              QStringLiteral("ABCD\nEFG") + clapper);
}

} // namespace
