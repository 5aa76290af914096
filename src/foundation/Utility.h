#pragma once

#include "foundation/Debug.h"

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <sys/types.h>

// Stateless helpers shared by the controller. IP addresses are 32-bit numbers with the first dotted component in the
// most significant byte.

unsigned short CalcChecksum(const unsigned char* data, unsigned count);
bool _divisible(int a, int b);
unsigned uRoundUp(unsigned a, unsigned b);
float PercentDiff(unsigned a, unsigned b);
int FloatToFixedPoint(float x, int fractionBits);
// result = b x a; result may be a or b.
void matrixMult(const double a[3][3], const double b[3][3], double result[3][3]);
unsigned char TotalBitsOn(unsigned word);
void SetBit(unsigned* word, unsigned char bit, eMode mode);
bool BitIsOn(unsigned word, unsigned char bit);
// All ones when no bit is set.
unsigned FirstOnBit(unsigned word);
// list holds 32 entries; bit n is written as n + 1.
unsigned char GetListOfOnBits(unsigned word, unsigned char* list);
unsigned short Reverse16BitWord(unsigned short word);
void ConvertEndian32(unsigned word, unsigned* out);
bool ConvertArrayOfBoolToBitwise(const bool* flags, unsigned char count, unsigned* out);
bool ConvertBitwiseToArrayOfBool(unsigned word, unsigned char count, bool* flags);
char* RAM_memcpy(char* dst, const char* src, int count);
float CelsiusToFahrenheit(float celsius);
long long RoundToNearestInt(double x);
double Round(double x);
bool HexStrToUL(const char* text, unsigned* out, char** end);
// Full-range RGB to Y, Cb, Cr with the BT.709 luma weights; false for a bit depth outside 8..32 or an input above
// 2^bitDepth - 1.
bool RGB2CrYCb(unsigned red, unsigned green, unsigned blue, unsigned* cr, unsigned* y, unsigned* cb,
               unsigned char bitDepth);

bool IsReadableChar(char c);
void FilterASCII(char* buffer, unsigned size);
bool SameStrings(const char* a, const char* b);
char* _strupr1(char* text);
// Stops converting at the first apostrophe.
char* _strupr2(char* text);
unsigned CharCount(const char* text, char c);
// All ones when pattern does not occur or either text is empty.
unsigned FindSubstring(const char* text, const char* pattern);
bool BlankString(const char* text);
int HandleBackspaces(char* text);

// Copies at most n characters of src like strncpy and terminates the copy. The copy is cut to the size of the
// buffer, so dst[n] is written only when the buffer holds n + 1 bytes. Returns src.
const char* xstrncpy(char* dst, std::size_t dstSize, const char* src, std::size_t n);
template <std::size_t N> const char* xstrncpy(char (&dst)[N], const char* src, std::size_t n) {
    return xstrncpy(dst, N, src, n);
}
// xstrncpy, then blanks up to n characters, terminated; cut to the buffer like xstrncpy. Returns src.
const char* StrCopyFill(char* dst, std::size_t dstSize, const char* src, std::size_t n);
template <std::size_t N> const char* StrCopyFill(char (&dst)[N], const char* src, std::size_t n) {
    return StrCopyFill(dst, N, src, n);
}
bool IsValidFloatingPointFormat(const char* text, int count);

// Four dotted decimal components, each 0 to 255. 0; -9993 when the text is not four dotted numbers, -9994 when a
// component lies outside 0..255 (out is then 0); -9989 for an absent text.
int ConvertToIPAddrUINT32(const char* text, unsigned* out);
// text holds at least 16 bytes.
void ConvertToIPAddrStr(unsigned address, char* text);
bool ConvertTimeFormat(int month, int day, int year, int hour, int minute, int second, std::time_t* out);

namespace Utility {
// Reads one line, line feed included, into a buffer grown as needed (allocated with malloc when absent). The count
// of characters before the line feed; -1 when that is 0 or on failure. In a namespace so that it does not replace
// the C library's getline, which other code in the process relies on.
ssize_t getline(char** line, std::size_t* capacity, std::FILE* file);
} // namespace Utility
