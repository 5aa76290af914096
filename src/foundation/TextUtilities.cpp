/*
 * Reads version numbers and times typed as text, and counts, cuts, pads and wraps names by
 * grapheme, the character an operator sees. leftCharacters and charactersAfter share
 * CharactersLength, which turns a character count into the UTF-16 length QString needs. Button
 * names pass through three steps: words are cut into pieces of at most four characters, WrapLine
 * pads or joins pieces into lines of four, and the finished text is cut to two lines.
 */
#include "foundation/TextUtilities.h"

#include "foundation/Debug.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace text_utilities {
namespace {

// Tried in order by ReadTime. A form must match the whole text, so "3:05 pm" fails the two with
// seconds and is read by the third.
constexpr const char* kTwelveHourForms[] = {"h:mm:ss ap", "h:m:ss ap", "h:mm ap", "h:m ap", "h ap"};
constexpr const char* kTwentyFourHourForms[] = {"h:mm:ss", "h:m:ss", "h:m", "h:mm", "h"};
constexpr const char* kTwelveHourSecondsForms[] = {"h:mm:ss ap", "h:m:ss ap"};
constexpr const char* kTwentyFourHourSecondsForms[] = {"h:mm:ss", "h:m:ss"};

bool IsTwelveHour(const QString& text) {
    // Looks for the letters anywhere in the text, in either case; the answer alone decides which
    // list of forms is tried.
    return text.contains("pm", Qt::CaseInsensitive) || text.contains("am", Qt::CaseInsensitive);
}

// The first form that reads the text as a valid time; the last attempt (invalid) when none does.
template <std::size_t N> QTime ReadTime(const QString& text, const char* const (&forms)[N]) {
    QTime time;
    for (const char* form : forms) {
        time = QTime::fromString(text, QString::fromLatin1(form));
        if (time.isValid())
            break;
    }
    return time;
}

// The UTF-16 length of the text's first `count` characters.
qsizetype CharactersLength(const QString& text, int count) {
    if (count <= 0)
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    // Stopping at the end of the text makes a count that is too large return the full length.
    for (int n = 0; n < count && end < text.size(); ++n) {
        end = finder.toNextBoundary();
        if (end < 0)
            return text.size();
    }
    return end;
}

int VersionSection(const QStringList& sections, int index) {
    return index < sections.size() ? sections[index].toInt() : 0;
}

// One line of four characters from the pieces at i; how many pieces it used.
int WrapLine(const QStringList& pieces, int i, QString* line) {
    const QString& piece = pieces[i];
    const int size = characterCount(piece);
    const int next = i + 1 < pieces.size() ? characterCount(pieces[i + 1]) : 0;
    // Each result is four characters wide: "A" and "B" get two blanks between them, "AB" and "C"
    // get one, and a lone "AB" gets one on each side.
    if (size == 1 && next == 1) {
        *line = piece + "  " + pieces[i + 1];
        return 2;
    }
    if ((size == 1 && next == 2) || (size == 2 && next == 1)) {
        *line = piece + " " + pieces[i + 1];
        return 2;
    }
    if (size == 1)
        *line = "  " + piece + " ";
    else if (size == 2)
        *line = " " + piece + " ";
    else if (size == 3)
        *line = piece + " ";
    else
        *line = piece;
    return 1;
}

} // namespace
} // namespace text_utilities

using namespace text_utilities;

int extractVersionNumbers(const QString& text, int& major, int& minor, int& build) {
    major = minor = build = 0;
    static const QRegularExpression digit(QStringLiteral("\\d.?"));
    static const QRegularExpression nonDigits(QStringLiteral("\\D+"));
    const qsizetype first = text.indexOf(digit);
    const qsizetype last = text.lastIndexOf(digit);
    if (first < 0 || last < 0)
        return -1;
    const QStringList parts = text.mid(first, last - first + 1).split(nonDigits);
    int* const numbers[] = {&major, &minor, &build};
    int read = 0;
    // Stops at the first part that is missing or does not fit an int; the numbers from there on
    // stay 0.
    for (int* number : numbers) {
        bool ok = false;
        const int value = read < parts.size() ? parts[read].toInt(&ok, 10) : 0;
        if (!ok)
            break;
        *number = value;
        ++read;
    }
    return read;
}

int compareVersionStrings(QString& a, QString& b) {
    const QStringList left = a.split('.');
    const QStringList right = b.split('.');
    // Sections compare as numbers, so 1.10 is newer than 1.9, and a missing one counts as 0, so
    // 2.1 equals 2.1.0.
    for (int section = 0; section < 3; ++section) {
        const int l = VersionSection(left, section);
        const int r = VersionSection(right, section);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

bool ConvertStrToTime(QString text, QTime* out) {
    if (text.isEmpty())
        return false;
    const QTime time = IsTwelveHour(text) ? ReadTime(text, kTwelveHourForms) : ReadTime(text, kTwentyFourHourForms);
    if (out != nullptr)
        *out = time;
    return true;
}

QString convertTimeTo24HourFormat(QString text) {
    const bool twelveHour = IsTwelveHour(text);
    const QTime time =
        twelveHour ? ReadTime(text, kTwelveHourSecondsForms) : ReadTime(text, kTwentyFourHourSecondsForms);
    if (!time.isValid()) {
        ErrorPrintf("Failed to convert to 24 hour format, invalid string [%s]\r\n", text.toStdString().c_str());
        return QString();
    }
    // Only the 12-hour text is rewritten: "9:05:00 pm" becomes "21:05:00", while "9:05:00" comes
    // back without a leading zero.
    return twelveHour ? time.toString(QStringLiteral("hh:mm:ss")) : text;
}

int characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString leftCharacters(const QString& text, int count) {
    return text.left(CharactersLength(text, count));
}

QString charactersAfter(const QString& text, int count) {
    return text.mid(CharactersLength(text, count));
}

QString withoutLastCharacter(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    // Gives -1 on an empty text, which then stays empty.
    const qsizetype start = finder.toPreviousBoundary();
    return text.left(start < 0 ? 0 : start);
}

QString fittedCharacters(const QString& text, int count) {
    const QString kept = leftCharacters(text, count);
    return kept + QString(std::max(0, count - characterCount(kept)), QLatin1Char(' '));
}

QString wrapTextPartOne(QString text) {
    QString pieces;
    // A word of five or more gives its first four characters and the rest goes through this
    // function again: "CAMERA1" becomes "CAME RA1 ".
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        if (characterCount(word) < 5)
            pieces += word + " ";
        else
            pieces += leftCharacters(word, 4) + " " + wrapTextPartOne(charactersAfter(word, 4));
    }
    return pieces;
}

QString createWrappedTextFromEightCharString(QString name) {
    const QStringList pieces = wrapTextPartOne(leftCharacters(name.simplified(), 8)).split(' ', Qt::SkipEmptyParts);
    QString wrapped;
    for (int i = 0; i < pieces.size();) {
        QString line;
        i += WrapLine(pieces, i, &line);
        wrapped += line + "\n";
    }
    // Nine is two lines of four and the break between them; the last break and any third line fall
    // away. "CAM 1" gives "CAM " and "  1 ".
    return leftCharacters(wrapped, 9);
}
