/*
 * Independent helpers for numbers, bits, colours, C strings, addresses, times and line input, none
 * of which keeps state between calls. Many accept a null pointer and answer with a fixed result or
 * do nothing, and several outputs passed as pointers are optional. FirstOnBit and FindSubstring
 * use ~0u for not found. StrCopyFill builds on xstrncpy, and FilterASCII on IsReadableChar.
 * Utility::getline allocates or enlarges a buffer that stays with its caller, who must free it.
 */
#include "foundation/Utility.h"

#include "foundation/SysErrors.h"

#include <bit>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Adds the bytes and keeps the low 16 bits, so a sum of 65537 gives 1. Null data gives 0.
unsigned short CalcChecksum(const unsigned char* data, unsigned count) {
    unsigned sum = 0;
    for (unsigned i = 0; data != nullptr && i < count; ++i)
        sum += data[i];
    return static_cast<unsigned short>(sum & 0xFFFFu);
}

bool _divisible(int a, int b) {
    // Neither pair can be divided: INT_MIN / -1 would exceed an int.
    if (b == 0 || (a == INT_MIN && b == -1))
        return false;
    // For a of 0 or more and a positive b the product reaches a only without a remainder: 12 and 4
    // give 12, but 13 and 4 also give 12, below 13.
    return static_cast<long long>(b) * (a / b) >= a;
}

unsigned uRoundUp(unsigned a, unsigned b) {
    if (b == 0)
        return 0;
    return a / b + (a % b != 0 ? 1 : 0);
}

float PercentDiff(unsigned a, unsigned b) {
    // The unsigned subtraction wraps and the cast brings the sign back: 80 and 100 differ by -20,
    // which is 25 percent of a.
    const long long difference = static_cast<int>(a - b);
    return static_cast<float>(static_cast<double>(std::llabs(difference)) * 100.0 / a);
}

int FloatToFixedPoint(float x, int fractionBits) {
    const double scaled = static_cast<double>(x) * static_cast<double>(1ull << (fractionBits & 31)) + 0.5;
    // Written as a negated test so that NaN fails it too and gives INT_MIN. The margin of 1 on
    // each side is there because the cast drops the fraction, so INT_MAX + 0.4 still fits.
    if (!(scaled > static_cast<double>(INT_MIN) - 1.0 && scaled < static_cast<double>(INT_MAX) + 1.0))
        return scaled > 0 ? INT_MAX : INT_MIN;
    return static_cast<int>(scaled);
}

void matrixMult(const double a[3][3], const double b[3][3], double result[3][3]) {
    // Filled apart from the output, so result may be the same array as a or b. With the first
    // index as the row, this is b times a, not a times b.
    double product[3][3];
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            product[j][i] = a[0][i] * b[j][0] + a[1][i] * b[j][1] + a[2][i] * b[j][2];
    std::memcpy(result, product, sizeof product);
}

unsigned char TotalBitsOn(unsigned word) {
    return static_cast<unsigned char>(std::popcount(word));
}

void SetBit(unsigned* word, unsigned char bit, eMode mode) {
    if (!word)
        return;
    // Only the low five bits count, which keeps the shift defined: 33 addresses bit 1.
    const unsigned mask = 1u << (bit & 31u);
    if (mode == eModeOn)
        *word |= mask;
    else
        *word &= ~mask;
}

bool BitIsOn(unsigned word, unsigned char bit) {
    return (word >> (bit & 31u)) & 1u;
}

unsigned FirstOnBit(unsigned word) {
    return word == 0 ? ~0u : static_cast<unsigned>(std::countr_zero(word));
}

// Positions in the list count from 1, unlike FirstOnBit: 5 gives 1 and 3. The list needs room for
// up to 32 entries; with null the bits are only counted.
unsigned char GetListOfOnBits(unsigned word, unsigned char* list) {
    unsigned char count = 0;
    for (unsigned bit = 0; bit < 32; ++bit) {
        if ((word >> bit) & 1u) {
            if (list)
                list[count] = static_cast<unsigned char>(bit + 1);
            ++count;
        }
    }
    return count;
}

unsigned short Reverse16BitWord(unsigned short word) {
    unsigned short reversed = 0;
    for (int bit = 0; bit < 16; ++bit)
        if ((word >> bit) & 1u)
            reversed = static_cast<unsigned short>(reversed | (1u << (15 - bit)));
    return reversed;
}

// Mirrors the order of the 32 bits, not of the four bytes: 1 becomes 0x80000000.
void ConvertEndian32(unsigned word, unsigned* out) {
    if (!out)
        return;
    unsigned reversed = 0;
    for (int bit = 0; bit < 32; ++bit)
        if ((word >> bit) & 1u)
            reversed |= 1u << (31 - bit);
    *out = reversed;
}

bool ConvertArrayOfBoolToBitwise(const bool* flags, unsigned char count, unsigned* out) {
    if (!out)
        return false;
    *out = 0;
    if (count > 32 || (count > 0 && !flags))
        return false;
    for (unsigned i = 0; i < count; ++i)
        if (flags[i])
            *out |= 1u << i;
    return true;
}

bool ConvertBitwiseToArrayOfBool(unsigned word, unsigned char count, bool* flags) {
    if (count > 32 || (count > 0 && !flags))
        return false;
    for (unsigned i = 0; i < count; ++i)
        flags[i] = (word >> i) & 1u;
    return true;
}

char* RAM_memcpy(char* dst, const char* src, int count) {
    if (dst && src && count > 0)
        std::memcpy(dst, src, static_cast<std::size_t>(count));
    return dst;
}

// Worked in double and narrowed once, so the result is the float nearest the true value (-39 gives -38.2).
float CelsiusToFahrenheit(float celsius) {
    return static_cast<float>(static_cast<double>(celsius) * 1.8 + 32.0);
}

long long RoundToNearestInt(double x) {
    // A half goes up, also below zero: 2.5 gives 3 and -2.5 gives -2.
    const double down = std::floor(x);
    return static_cast<long long>(down) + (x - down >= 0.5 ? 1 : 0);
}

double Round(double x) {
    return x - std::floor(x) >= 0.5 ? std::ceil(x) : std::floor(x);
}

bool HexStrToUL(const char* text, unsigned* out, char** end) {
    if (!text) {
        if (end)
            *end = nullptr;
        return false;
    }
    char* stop = nullptr;
    // Reading stops at the first character that is not hexadecimal: "1Fz" gives 31 with the end at
    // "z". If nothing was read the stop equals the start, hence the returned test.
    const unsigned long value = std::strtoul(text, &stop, 16);
    if (out)
        *out = static_cast<unsigned>(value);
    if (end)
        *end = stop;
    return stop != text;
}

bool RGB2CrYCb(unsigned red, unsigned green, unsigned blue, unsigned* cr, unsigned* y, unsigned* cb,
               unsigned char bitDepth) {
    if (bitDepth < 8 || bitDepth > 32) {
        std::printf("Error:  Invalid BitDepth value.\r");
        return false;
    }
    // Worked in 64 bits because a depth of 32 would shift a 32-bit one out of range.
    const std::uint64_t max = (std::uint64_t{1} << bitDepth) - 1;
    if (red > max || green > max || blue > max) {
        std::printf("\nError:  Input range 0 - %llu\n\n", static_cast<unsigned long long>(max));
        return false;
    }
    // Single-precision inputs against double-precision weights: white sums to a hair below full scale.
    const double r = static_cast<float>(red);
    const double g = static_cast<float>(green);
    const double b = static_cast<float>(blue);
    // Shifts both colour differences so that grey sits mid-range: at 8 bits that is 127.5, cut to
    // 127.
    const double half = static_cast<double>(max) / 2.0;
    const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double blueDiff = -0.114572 * r - 0.385428 * g + 0.5 * b + half;
    const double redDiff = 0.5 * r - 0.454153 * g - 0.045847 * b + half;
    // Truncated toward zero; rounding error may leave a hair below zero or above max.
    auto limit = [max](double value) {
        const double whole = std::trunc(value);
        if (whole <= 0.0)
            return 0u;
        return static_cast<unsigned>(whole >= static_cast<double>(max) ? max : static_cast<std::uint64_t>(whole));
    };
    if (y)
        *y = limit(luma);
    if (cb)
        *cb = limit(blueDiff);
    if (cr)
        *cr = limit(redDiff);
    return true;
}

bool IsReadableChar(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 32 && code <= 126;
}

void FilterASCII(char* buffer, unsigned size) {
    if (!buffer)
        return;
    unsigned i = 0;
    // Everything from the first unreadable character on is cleared, even readable text after it:
    // "AB", a tab and "CD" leave "AB". A buffer readable to its end gets no terminator.
    while (i < size && IsReadableChar(buffer[i]))
        ++i;
    for (; i < size; ++i)
        buffer[i] = '\0';
}

bool SameStrings(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}

char* _strupr1(char* text) {
    for (char* p = text; p && *p; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return text;
}

char* _strupr2(char* text) {
    // Stops at the first apostrophe, so quoted text keeps its case: take 'a' becomes TAKE 'a'.
    for (char* p = text; p && *p && *p != '\''; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return text;
}

unsigned CharCount(const char* text, char c) {
    unsigned count = 0;
    for (const char* p = text; p && *p; ++p)
        count += *p == c ? 1 : 0;
    return count;
}

unsigned FindSubstring(const char* text, const char* pattern) {
    if (!text || !pattern || *text == '\0' || *pattern == '\0')
        return ~0u;
    const char* found = std::strstr(text, pattern);
    return found ? static_cast<unsigned>(found - text) : ~0u;
}

bool BlankString(const char* text) {
    if (!text)
        return true;
    while (*text == ' ')
        ++text;
    return *text == '\0';
}

int HandleBackspaces(char* text) {
    if (!text || *text == '\0')
        return 0;
    const int length = static_cast<int>(std::strlen(text));
    int kept = 0;
    int lastPlaced = -1;
    // Works in place because kept never passes i. "ab", a backspace and "c" become "ac" and return
    // 1, the index where the last character went; a backspace after it does not lower that number.
    for (int i = 0; i < length; ++i) {
        if (text[i] == '\b') {
            if (kept > 0)
                --kept;
        } else {
            text[kept] = text[i];
            lastPlaced = kept++;
        }
    }
    text[kept] = '\0';
    return lastPlaced >= 0 ? lastPlaced : length - 1;
}

const char* xstrncpy(char* dst, std::size_t dstSize, const char* src, std::size_t n) {
    if (!dst || dstSize == 0)
        return src;
    // One byte of dst is set aside for the terminator: a dst of 4 takes "HEL" from "HELLO". The
    // rest up to the limit is zeroed, and a null src gives an empty string.
    const std::size_t limit = n < dstSize - 1 ? n : dstSize - 1;
    std::size_t i = 0;
    for (; src && i < limit && src[i] != '\0'; ++i)
        dst[i] = src[i];
    for (; i <= limit; ++i)
        dst[i] = '\0';
    return src;
}

const char* StrCopyFill(char* dst, std::size_t dstSize, const char* src, std::size_t n) {
    if (!dst || dstSize == 0)
        return src;
    xstrncpy(dst, dstSize, src, n);
    const std::size_t limit = n < dstSize - 1 ? n : dstSize - 1;
    // xstrncpy has terminated dst, so strlen stays inside it. "AB" with n of 4 and room for 6
    // becomes "AB" and two blanks.
    for (std::size_t i = std::strlen(dst); i < limit; ++i)
        dst[i] = ' ';
    dst[limit] = '\0';
    return src;
}

bool IsValidFloatingPointFormat(const char* text, int count) {
    if (!text)
        return false;
    int points = 0;
    // Checks the characters only, so a lone sign or a count of 0 passes.
    for (int i = 0; i < count; ++i) {
        const char c = text[i];
        // The terminator fails the character test, so nothing past it is read.
        const bool digit = c >= '0' && c <= '9';
        const bool sign = i == 0 && (c == '+' || c == '-');
        if (c == '.')
            ++points;
        else if (!digit && !sign)
            return false;
        if (points > 1)
            return false;
    }
    return true;
}

int ConvertToIPAddrUINT32(const char* text, unsigned* out) {
    if (!text)
        return SYS_MISSING_IF;
    long parts[4] = {};
    const char* cursor = text;
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        parts[i] = std::strtol(cursor, &end, 10);
        if (end == cursor || (i < 3 && *end != '.')) {
            if (out)
                *out = 0;
            return SYS_NOT_FOUND;
        }
        cursor = i < 3 ? end + 1 : end;
    }
    for (long part : parts) {
        if (part < 0 || part > 255) {
            if (out)
                *out = 0;
            return SYS_RANGE;
        }
    }
    if (out)
        *out = static_cast<unsigned>((parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3]);
    return SYS_OK;
}

void ConvertToIPAddrStr(unsigned address, char* text) {
    if (!text)
        return;
    std::snprintf(text, 16, "%u.%u.%u.%u", (address >> 24) & 0xFFu, (address >> 16) & 0xFFu, (address >> 8) & 0xFFu,
                  address & 0xFFu);
}

bool ConvertTimeFormat(int month, int day, int year, int hour, int minute, int second, std::time_t* out) {
    std::tm calendar{};
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_year = year - 1900;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    calendar.tm_isdst = 0;
    // Read as local standard time, since tm_isdst is 0. mktime also carries excess fields over, so
    // 32 January becomes 1 February rather than failing.
    const std::time_t converted = std::mktime(&calendar);
    if (converted == static_cast<std::time_t>(-1))
        return false;
    if (out)
        *out = converted;
    return true;
}

namespace Utility {

ssize_t getline(char** line, std::size_t* capacity, std::FILE* file) {
    if (!line || !capacity || !file) {
        errno = EINVAL;
        return -1;
    }
    if (!*line || *capacity == 0) {
        char* fresh = static_cast<char*>(std::realloc(*line, 120));
        if (!fresh)
            return -1;
        *line = fresh;
        *capacity = 120;
    }
    std::size_t stored = 0;
    bool sawFeed = false;
    // Locked once for the whole line, as getc_unlocked takes no lock; every way out below must
    // release it.
    flockfile(file);
    for (int c = getc_unlocked(file); c != EOF; c = getc_unlocked(file)) {
        // Room for this character and the terminator.
        if (stored + 2 > *capacity) {
            char* grown = static_cast<char*>(std::realloc(*line, *capacity * 2));
            if (!grown) {
                funlockfile(file);
                return -1;
            }
            *line = grown;
            *capacity *= 2;
        }
        (*line)[stored++] = static_cast<char>(c);
        if (c == '\n') {
            sawFeed = true;
            break;
        }
    }
    funlockfile(file);
    (*line)[stored] = '\0';
    // The buffer keeps the line feed but the count leaves it out: "ab" with its feed gives 2. An
    // empty line gives -1, as the end of the file does.
    const std::size_t beforeFeed = sawFeed ? stored - 1 : stored;
    return beforeFeed == 0 ? -1 : static_cast<ssize_t>(beforeFeed);
}

} // namespace Utility
