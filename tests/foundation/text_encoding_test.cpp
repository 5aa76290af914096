#include "foundation/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextEncoding, bytesAreReadAsUtf8AndOtherwiseAsEightBitText) {
    const struct {
        const char* bytes;
        QString text;
    } cases[] = {
        {"CAM\xC3\x89", QStringLiteral("CAM\u00C9")},
        {"\xE2\x82\xAC"
         "1",
         QStringLiteral("\u20AC1")},
        // Not UTF-8: a byte each, as files written before kept 8-bit text.
        {"CAM\xC9", QStringLiteral("CAM\u00C9")},
        {"CAM\xC3", QStringLiteral("CAM\u00C3")},
        {"", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(TextFromUtf8(c.bytes), c.text);
        EXPECT_EQ(Utf8FromStored(c.bytes), c.text.toStdString());
    }
    EXPECT_EQ(TextFromUtf8(static_cast<const char*>(nullptr)), QString());
}

TEST(TextEncoding, aPrefixTakesWholeCharacters) {
    EXPECT_EQ(Utf8Prefix("\xC3\x89"
                         "CRAN",
                         1),
              "\xC3\x89");
    EXPECT_EQ(Utf8Prefix("\xE2\x82\xAC\xE2\x82\xAC", 1), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8Prefix("AB", 8), "AB");
    EXPECT_EQ(Utf8Length("\xC3\x89"
                         "CRAN \xE2\x82\xAC"),
              7u);
    // Characters as the keyboard counts them: a letter with its combining accent, a flag of two code points.
    EXPECT_EQ(Utf8Length("CAFE\u0301BLEU"), 8u);
    EXPECT_EQ(Utf8Prefix("CAFE\u0301BLEU", 4), "CAFE\u0301");
    EXPECT_EQ(Utf8Prefix("ABC\U0001F1EC\U0001F1E7DEFG", 4), "ABC\U0001F1EC\U0001F1E7");
    // A byte limit keeps as many whole characters as fit.
    EXPECT_EQ(Utf8Prefix("A\U0001F1EC\U0001F1E7B", 8, 6), "A");
    // Bytes that are not UTF-8 are one character each, and the prefix is still bytes of the text.
    EXPECT_EQ(Utf8Prefix("CAM\xC9RA", 4), "CAM\xC9");
}

TEST(TextEncoding, anEightBitEdgeNarrowsOnlyWhatItCannotHold) {
    EXPECT_TRUE(FitsIn8Bits(QStringLiteral("CAM\u00C9 \u00FF")));
    EXPECT_FALSE(FitsIn8Bits(QStringLiteral("CA\u20AC1")));
    EXPECT_EQ(EightBitText("CAM\xC3\x89"), "CAM\xC9");
    EXPECT_EQ(EightBitText("CA\xE2\x82\xAC"
                           "1"),
              "CA?1");
    // One byte for each character: a letter with a combining accent as its 8-bit letter, a flag as one "?".
    EXPECT_EQ(EightBitText("CAFE\u0301"), "CAF\xC9");
    EXPECT_EQ(EightBitText("A\U0001F1EC\U0001F1E7B"), "A?B");
}

} // namespace
