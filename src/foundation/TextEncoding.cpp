#include "foundation/TextEncoding.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cstring>

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

QString TextFromUtf8(const char* bytes) {
    if (bytes == nullptr)
        return {};
    const QByteArrayView view(bytes, static_cast<qsizetype>(std::strlen(bytes)));
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(view);
    if (decoder.hasError())
        return QString::fromLatin1(view);
    return text;
}

QString TextFromUtf8(const std::string& bytes) {
    return TextFromUtf8(bytes.c_str());
}

std::string Utf8FromStored(const char* bytes) {
    return bytes == nullptr ? std::string() : TextFromUtf8(bytes).toStdString();
}

std::string Utf8Prefix(const std::string& text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t taken = 0; end < text.size() && taken < characters; ++taken) {
        ++end;
        while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end])))
            ++end;
    }
    return text.substr(0, end);
}

std::size_t Utf8Length(const char* text) {
    std::size_t length = 0;
    for (const char* c = text; c != nullptr && *c != '\0'; ++c)
        if (!IsContinuation(static_cast<unsigned char>(*c)))
            ++length;
    return length;
}

bool FitsIn8Bits(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

std::string EightBitText(const char* utf8) {
    return TextFromUtf8(utf8).toLatin1().toStdString();
}
