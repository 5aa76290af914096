#pragma once

#include <QString>
#include <QTime>

// Small text helpers the menus share: software version strings, times of day typed by the operator, and names fitted
// onto a small button as two lines of four characters.

// Reads up to three numbers (major, minor, build) from the part of the text between its first and last digit; -1
// when the text holds no digit, else how many were read. The three start at 0.
int extractVersionNumbers(const QString& text, int& major, int& minor, int& build);
// -1 when a is older than b, 1 when newer, 0 when equal, by the first three point-separated numbers.
int compareVersionStrings(QString& a, QString& b);
// Reads 12-hour ("am"/"pm") or 24-hour text; the output gets the last attempt, invalid when no form fits. False, with
// the output unchanged, only for an empty text.
bool ConvertStrToTime(QString text, QTime* out);
// "hh:mm:ss" for a 12-hour time with seconds, a 24-hour time with seconds unchanged; empty (and reported) otherwise.
QString convertTimeTo24HourFormat(QString text);
// Texts counted and cut in characters as the operator sees them (a letter with its accents, an emoji), never in
// UTF-16 units: a cut inside a character would keep half of it.
int characterCount(const QString& text);
// The first `count` characters; the whole text when it has no more.
QString leftCharacters(const QString& text, int count);
// The text after its first `count` characters.
QString charactersAfter(const QString& text, int count);
// The text less its last character.
QString withoutLastCharacter(const QString& text);
// Padded with blanks or cut to exactly `count` characters, whole ones: a panel's display or a button's line of fixed
// width never shows half of one.
QString fittedCharacters(const QString& text, int count);
// Every word cut into pieces of at most four characters, each followed by one blank.
QString wrapTextPartOne(QString text);
// The first eight characters of the simplified name as two lines of four with a line break between them.
QString createWrappedTextFromEightCharString(QString name);
