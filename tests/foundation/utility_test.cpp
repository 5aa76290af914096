/*
 * Fixes the exact results of small free functions for address text, bounded copies, text edited in
 * place, bits, rounding, colours, line reading and calendar time. The tests stand alone and share
 * no state. Outputs are often preset to a value that cannot be the right answer, which shows
 * whether the function wrote them. Refused input is expected to show in the return value, as a
 * negative code, false, ~0u or 0, depending on the function.
 */
#include "foundation/Utility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct AddressCase {
    const char* text;
    int result;
    unsigned address;
};

TEST(Utility, ipTextIsCheckedComponentByComponent) {
    // Text without four numbers gives -9993, and a number outside 0 to 255 gives -9994. The last
    // case does not fit in 32 bits and must still be refused, not wrapped into range.
    const std::vector<AddressCase> cases = {
        {"192.168.0.4", 0, 0xC0A80004},
        {"0.0.0.0", 0, 0},
        {"255.255.255.255", 0, 0xFFFFFFFF},
        {"10.0.0", -9993, 0},
        {"a.b.c.d", -9993, 0},
        {"", -9993, 0},
        {"256.0.0.1", -9994, 0},
        {"1.2.3.256", -9994, 0},
        {"1.-2.3.4", -9994, 0},
        {"99999999999.1.1.1", -9994, 0},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Preset so that the failing cases prove that the address is cleared to 0 on an error.
        unsigned address = 12345;
        EXPECT_EQ(ConvertToIPAddrUINT32(c.text, &address), c.result);
        EXPECT_EQ(address, c.address);
    }
    unsigned address = 7;
    EXPECT_EQ(ConvertToIPAddrUINT32(nullptr, &address), -9989);

    char text[16];
    ConvertToIPAddrStr(0xC0A80004, text);
    EXPECT_STREQ(text, "192.168.0.4");
    ConvertToIPAddrStr(0xFFFFFFFF, text);
    EXPECT_STREQ(text, "255.255.255.255");
}

TEST(Utility, boundedCopiesStayInsideTheirBuffer) {
    struct Case {
        const char* src;
        std::size_t n;
        std::string copy;
        std::string filled;
    };
    // An 8-byte buffer: at most 7 characters and the terminator, whatever n says.
    const std::vector<Case> cases = {
        {"abc", 5, "abc", "abc  "},
        {"abcdefghij", 5, "abcde", "abcde"},
        {"abcdefghij", 7, "abcdefg", "abcdefg"},
        {"abcdefghij", 50, "abcdefg", "abcdefg"},
        {"", 3, "", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.src << " n=" << c.n);
        // The guard lies directly behind the buffer, so a write past the eighth byte changes one
        // of its marks.
        struct {
            char buffer[8];
            char guard[8];
        } area;
        std::memset(&area, '#', sizeof area);
        // The return value is the source, unlike strncpy, which returns the destination.
        EXPECT_EQ(xstrncpy(area.buffer, c.src, c.n), c.src);
        EXPECT_EQ(std::string(area.buffer), c.copy);
        EXPECT_EQ(std::string(area.guard, sizeof area.guard), std::string(8, '#'));

        // Marks the area again, so that text and terminator from the first copy cannot help the
        // second one pass.
        std::memset(&area, '#', sizeof area);
        EXPECT_EQ(StrCopyFill(area.buffer, c.src, c.n), c.src);
        EXPECT_EQ(std::string(area.buffer), c.filled);
        EXPECT_EQ(std::string(area.guard, sizeof area.guard), std::string(8, '#'));
    }
    // One byte has room for the terminator alone, so nothing of "abc" is copied.
    char one[1] = {'#'};
    xstrncpy(one, "abc", 3);
    EXPECT_EQ(one[0], '\0');
}

TEST(Utility, backspacesRemoveTheCharacterBeforeThem) {
    struct Case {
        std::string text;
        std::string edited;
        int result;
    };
    // The result is 0 for empty text, 1 if backspaces were handled and 2 if there were none. In
    // "ab\bc" the b goes, which leaves "ac"; a backspace with nothing before it just disappears.
    const std::vector<Case> cases = {
        {"abc", "abc", 2}, {"ab\bc", "ac", 1}, {"ab\b", "a", 1}, {"\b\bxy", "xy", 1}, {"\b\b", "", 1}, {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited);
        // The text is edited in place, so it needs a writable copy with a terminator of its own.
        std::vector<char> buffer(c.text.begin(), c.text.end());
        buffer.push_back('\0');
        EXPECT_EQ(HandleBackspaces(buffer.data()), c.result);
        EXPECT_EQ(std::string(buffer.data()), c.edited);
    }
}

TEST(Utility, textHelpers) {
    char shout[] = "it's ok";
    // Stops at the apostrophe and leaves the rest in lower case, whereas _strupr1 carries on to
    // the end.
    EXPECT_STREQ(_strupr2(shout), "IT's ok");
    char all[] = "it's ok";
    EXPECT_STREQ(_strupr1(all), "IT'S OK");
    EXPECT_EQ(FindSubstring("xxab", "ab"), 2u);
    // ~0u means not found, and it is also the answer when either text is empty.
    EXPECT_EQ(FindSubstring("ab", "abc"), ~0u);
    EXPECT_EQ(FindSubstring("", "a"), ~0u);
    EXPECT_EQ(FindSubstring("a", ""), ~0u);
    EXPECT_TRUE(BlankString("   "));
    EXPECT_TRUE(BlankString(""));
    EXPECT_FALSE(BlankString(" x "));
    EXPECT_EQ(CharCount("a.b.c", '.'), 2u);
    EXPECT_TRUE(SameStrings("ab", "ab"));
    EXPECT_FALSE(SameStrings("ab", "abc"));
    EXPECT_FALSE(SameStrings(nullptr, "ab"));

    // Has no terminator, as the length is passed in. From the first control character on
    // everything is zeroed, including the letters behind it.
    char filtered[8] = {'a', 'b', '\x01', 'c', 'd', 'e', 'f', 'g'};
    FilterASCII(filtered, sizeof filtered);
    EXPECT_EQ(std::string(filtered, sizeof filtered), std::string("ab\0\0\0\0\0\0", 8));

    struct FloatCase {
        const char* text;
        int count;
        bool valid;
    };
    // The count says how many characters are examined: "12x" passes with 2 because the x is not
    // reached, while "1.5" fails with 9 because the text ends sooner. A sign alone passes.
    const std::vector<FloatCase> floats = {
        {"-1.5", 4, true}, {".5", 2, true},   {"1.2.3", 5, false}, {"1-2", 3, false},
        {"12x", 2, true},  {"1.5", 9, false}, {"+", 1, true},
    };
    for (const FloatCase& f : floats)
        EXPECT_EQ(IsValidFloatingPointFormat(f.text, f.count), f.valid) << f.text << " " << f.count;
    EXPECT_FALSE(IsValidFloatingPointFormat(nullptr, 1));
}

TEST(Utility, bitsAndWords) {
    EXPECT_EQ(FirstOnBit(0), ~0u);
    EXPECT_EQ(FirstOnBit(0x80), 7u);
    unsigned char list[32] = {};
    // The list counts bits from 1, so bits 0 and 31 appear as 1 and 32, whereas FirstOnBit counts
    // from 0.
    EXPECT_EQ(GetListOfOnBits(0x80000001u, list), 2);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 32);
    EXPECT_EQ(TotalBitsOn(0xF0F0u), 8);
    EXPECT_EQ(Reverse16BitWord(0x0001), 0x8000);
    EXPECT_EQ(Reverse16BitWord(0x00F0), 0x0F00);
    unsigned reversed = 0;
    // Reverses the order of the bits, not of the bytes: 3 becomes 0xC0000000, where a byte swap
    // would give 0x03000000.
    ConvertEndian32(0x00000003u, &reversed);
    EXPECT_EQ(reversed, 0xC0000000u);

    unsigned word = 0;
    SetBit(&word, 33, eModeOn); // bit numbers wrap at 32
    EXPECT_EQ(word, 2u);
    EXPECT_TRUE(BitIsOn(word, 1));
    SetBit(&word, 1, eModeOff);
    EXPECT_EQ(word, 0u);

    bool flags[33] = {true, false, true};
    // Element 0 goes to bit 0, so true, false, true gives 1 + 4 = 5. A count above 32 is refused
    // and clears the word.
    EXPECT_TRUE(ConvertArrayOfBoolToBitwise(flags, 3, &word));
    EXPECT_EQ(word, 5u);
    EXPECT_FALSE(ConvertArrayOfBoolToBitwise(flags, 33, &word));
    EXPECT_EQ(word, 0u);
    // The fourth element must stay true, since just three are to be written.
    bool back[4] = {true, true, true, true};
    EXPECT_TRUE(ConvertBitwiseToArrayOfBool(0x2u, 3, back));
    EXPECT_EQ((std::vector<bool>(back, back + 4)), (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(ConvertBitwiseToArrayOfBool(0x2u, 33, back));
}

TEST(Utility, numbers) {
    std::vector<unsigned char> bytes(300, 0xFF);
    // 300 times 255 is 76500, and the sum is kept to 16 bits: 76500 - 65536 = 10964.
    EXPECT_EQ(CalcChecksum(bytes.data(), 300), 10964);
    EXPECT_EQ(CalcChecksum(bytes.data(), 0), 0);
    // Halves go upward and not away from zero: 2.5 becomes 3, but -2.5 becomes -2.
    EXPECT_EQ(RoundToNearestInt(-2.5), -2);
    EXPECT_EQ(RoundToNearestInt(2.5), 3);
    EXPECT_EQ(Round(2.5), 3.0);
    EXPECT_EQ(Round(-0.5), 0.0);
    EXPECT_EQ(Round(-1.6), -2.0);
    // Returns the quotient rounded up, not the next multiple: 10 / 3 gives 4. A divisor of 0 gives
    // 0.
    EXPECT_EQ(uRoundUp(10, 3), 4u);
    EXPECT_EQ(uRoundUp(9, 3), 3u);
    EXPECT_EQ(uRoundUp(9, 0), 0u);
    EXPECT_TRUE(_divisible(9, 3));
    EXPECT_FALSE(_divisible(10, 3));
    EXPECT_FALSE(_divisible(1, 0));
    // The difference is taken relative to the first argument and without a sign: 50 of 200 is 25
    // percent, 50 of 150 a third.
    EXPECT_FLOAT_EQ(PercentDiff(200, 150), 25.0f);
    EXPECT_FLOAT_EQ(PercentDiff(150, 200), 100.0f / 3.0f);
    EXPECT_EQ(FloatToFixedPoint(1.5f, 4), 24);
    EXPECT_EQ(FloatToFixedPoint(1.0f, 36), 16); // shift taken modulo 32
    EXPECT_FLOAT_EQ(CelsiusToFahrenheit(100.0f), 212.0f);
    // Exactly the float nearest -38.2: single-precision arithmetic lands two steps away.
    EXPECT_EQ(CelsiusToFahrenheit(-39.0f), -38.2f);

    unsigned value = 0;
    char* end = nullptr;
    const char* hex = "0x1aZ";
    EXPECT_TRUE(HexStrToUL(hex, &value, &end));
    EXPECT_EQ(value, 0x1Au);
    // The end pointer stops at the Z, so trailing text is no error; the caller has to look there
    // to notice it.
    EXPECT_EQ(end, hex + 4);
    EXPECT_FALSE(HexStrToUL("zz", &value, &end));

    const double a[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double result[3][3];
    matrixMult(a, identity, result);
    EXPECT_EQ(result[0][1], 2.0);
    EXPECT_EQ(result[2][0], 7.0);
    double b[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    // The second matrix stands on the left of the product: swapping rows puts 4, 5, 6 first, while
    // a times b would begin with 2.
    matrixMult(a, b, b); // result may be an input
    EXPECT_EQ(b[0][0], 4.0);
    EXPECT_EQ(b[1][0], 1.0);
}

TEST(Utility, colourConversion) {
    unsigned cr = 0, y = 0, cb = 0;
    // The outputs are passed as Cr, Y, Cb, not in the usual Y-first order. Greys have both colour
    // parts at mid-scale, cut to a whole number: 127 for 8 bits, 511 for 10.
    ASSERT_TRUE(RGB2CrYCb(255, 255, 255, &cr, &y, &cb, 8));
    EXPECT_EQ(y, 254u);
    EXPECT_EQ(cb, 127u);
    EXPECT_EQ(cr, 127u);
    ASSERT_TRUE(RGB2CrYCb(0, 0, 0, &cr, &y, &cb, 10));
    EXPECT_EQ(y, 0u);
    EXPECT_EQ(cb, 511u);
    EXPECT_TRUE(RGB2CrYCb(1, 1, 1, &cr, &y, &cb, 32));
    // Components go up to 255 whatever the output width, and widths from 8 to 32 bits are
    // accepted.
    EXPECT_FALSE(RGB2CrYCb(256, 0, 0, &cr, &y, &cb, 8));
    EXPECT_FALSE(RGB2CrYCb(0, 0, 0, &cr, &y, &cb, 7));
    EXPECT_FALSE(RGB2CrYCb(0, 0, 0, &cr, &y, &cb, 33));
}

TEST(Utility, getlineGrowsItsBufferAndCountsBeforeTheLineFeed) {
    std::string input = "short\n\n" + std::string(300, 'x') + "\nlast";
    std::FILE* file = fmemopen(input.data(), input.size(), "r");
    ASSERT_NE(file, nullptr);
    // A null line with capacity 0 lets the function allocate the buffer. Later calls reuse or
    // enlarge it, and the caller frees it at the end.
    char* line = nullptr;
    std::size_t capacity = 0;
    EXPECT_EQ(Utility::getline(&line, &capacity, file), 5);
    EXPECT_STREQ(line, "short\n");
    EXPECT_EQ(capacity, 120u);
    // An empty line and the end of the file both give -1, so a loop that stops at -1 also stops at
    // a blank line.
    EXPECT_EQ(Utility::getline(&line, &capacity, file), -1); // an empty line
    EXPECT_EQ(Utility::getline(&line, &capacity, file), 300);
    // The long line needs 302 bytes with its line feed and terminator, more than twice the 120
    // allocated first.
    EXPECT_EQ(capacity, 480u);
    EXPECT_EQ(Utility::getline(&line, &capacity, file), 4);
    EXPECT_STREQ(line, "last");
    EXPECT_EQ(Utility::getline(&line, &capacity, file), -1);
    EXPECT_EQ(Utility::getline(nullptr, &capacity, file), -1);
    std::free(line);
    std::fclose(file);
}

TEST(Utility, calendarTimeIgnoresDaylightSaving) {
    std::time_t converted = 0;
    ASSERT_TRUE(ConvertTimeFormat(1, 2, 2020, 3, 4, 5, &converted));
    std::tm back{};
    localtime_r(&converted, &back);
    // tm_year counts from 1900, so 2020 reads as 120.
    EXPECT_EQ(back.tm_year, 120);
    EXPECT_EQ(back.tm_mday, 2);
    EXPECT_EQ(back.tm_min, 4);
}

} // namespace
