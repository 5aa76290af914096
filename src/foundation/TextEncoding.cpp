/*
 * Converts texts between the program's UTF-8 bytes, QString and 8-bit output. Reading goes through
 * Decoded, which tries UTF-8 and falls back to one character per byte; cutting and counting then
 * work on whole characters of that QString.
 */
#include "foundation/TextEncoding.h"

#include "foundation/TextUtilities.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The text of the bytes, and whether they were UTF-8 (else each byte is one character).
QString Decoded(const char* bytes, bool* utf8) {
    const QByteArrayView view(bytes, static_cast<qsizetype>(std::strlen(bytes)));
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Storing into a QString runs the conversion, so hasError can be asked only after this line.
    QString text = decoder(view);
    *utf8 = !decoder.hasError();
    return *utf8 ? text : QString::fromLatin1(view);
}

// How many bytes of the text its first characters take.
std::size_t BytesOf(const QString& characters, bool utf8) {
    // In fallback text one character stands for one byte; counting it as UTF-8 would cut
    // Utf8Prefix at the wrong place.
    return static_cast<std::size_t>(utf8 ? characters.toUtf8().size() : characters.size());
}

} // namespace

QString TextFromUtf8(const char* bytes) {
    if (bytes == nullptr)
        return {};
    bool utf8 = false;
    return Decoded(bytes, &utf8);
}

QString TextFromUtf8(const std::string& bytes) {
    return TextFromUtf8(bytes.c_str());
}

std::string Utf8FromStored(const char* bytes) {
    return bytes == nullptr ? std::string() : TextFromUtf8(bytes).toStdString();
}

std::string Utf8Prefix(const std::string& text, std::size_t characters, std::size_t maxBytes) {
    bool utf8 = false;
    const QString decoded = Decoded(text.c_str(), &utf8);
    QString kept = leftCharacters(decoded, static_cast<int>(std::min<std::size_t>(characters, INT_MAX)));
    // Drops whole characters, so two accented letters of two bytes each under a limit of 3 keep
    // one, 2 bytes.
    while (BytesOf(kept, utf8) > maxBytes)
        kept = withoutLastCharacter(kept);
    return text.substr(0, BytesOf(kept, utf8));
}

std::size_t Utf8Length(const char* text) {
    return text == nullptr ? 0 : static_cast<std::size_t>(characterCount(TextFromUtf8(text)));
}

bool FitsIn8Bits(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

std::string EightBitText(const char* utf8) {
    const QString text = TextFromUtf8(utf8);
    std::string narrowed;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0, end = finder.toNextBoundary(); end > 0; start = end, end = finder.toNextBoundary()) {
        // Composed first, so "e" plus a combining acute becomes the single unit 0xE9, while an
        // emoji ends as "?".
        const QString character = text.mid(start, end - start).normalized(QString::NormalizationForm_C);
        const bool fits = character.size() == 1 && character.at(0).unicode() <= 0xFF;
        narrowed += fits ? static_cast<char>(character.at(0).unicode()) : '?';
    }
    return narrowed;
}
