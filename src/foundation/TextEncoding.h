#pragma once

#include <QString>

#include <cstddef>
#include <string>

// The program keeps its texts in one encoding: QString, and UTF-8 wherever a text is held in bytes (std::string,
// the bus elements' labels, the live objects' event texts and the data store, which writes every character beyond
// ASCII as a numeric reference). These convert at the edges, once each.

// The text of UTF-8 bytes. Bytes that are not UTF-8 are read one character each, as 8-bit text: files written
// before the program kept one encoding held some names so.
QString TextFromUtf8(const char* bytes);
QString TextFromUtf8(const std::string& bytes);
// The same held again as UTF-8: what a data file gives, in the program's own encoding.
std::string Utf8FromStored(const char* bytes);

// Characters as the operator sees them (a letter with its accent, a flag), as the keyboard counts them.
// The first `characters` characters of a UTF-8 text that fit in `maxBytes`, never part of one: bytes of the text.
std::string Utf8Prefix(const std::string& text, std::size_t characters, std::size_t maxBytes = std::string::npos);
// How many characters a UTF-8 text holds.
std::size_t Utf8Length(const char* text);

// Whether every character fits 8 bits (Latin-1), as the crosspoint labels and the panel's displays keep them.
bool FitsIn8Bits(const QString& text);
// A UTF-8 text for an edge that carries 8-bit characters only, one byte for each character: a letter with a
// combining accent as its 8-bit letter where there is one; what those cannot hold becomes one "?".
std::string EightBitText(const char* utf8);
