#pragma once

#include <QString>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

// Reads up to count decimal integers from the start of a property's text, as a "%d %d ..." pattern reads them: blanks
// before each, a sign, digits; the first text that is no number ends the reading. A number beyond the int range
// counts as not read, where the pattern would have stored an undefined value. Answers how many were read.
inline int ReadLeadingInts(const QString& text, int* numbers, int count) {
    const std::string bytes = text.toStdString();
    const char* cursor = bytes.c_str();
    int read = 0;
    while (read < count) {
        char* end = nullptr;
        errno = 0;
        const long number = std::strtol(cursor, &end, 10);
        if (end == cursor || errno == ERANGE || number < INT_MIN || number > INT_MAX)
            break;
        numbers[read++] = static_cast<int>(number);
        cursor = end;
    }
    return read;
}

// The one leading integer of a device or value; false when the text does not begin with one (blanks aside).
inline bool ReadLeadingInt(const QString& text, int* number) {
    return ReadLeadingInts(text, number, 1) == 1;
}

// A colour value "Y Cb Cr" as the GUI sends it; false unless all three numbers are there, so that a partial colour
// never goes out with made-up components.
inline bool ReadColorLevels(const QString& text, int* y, int* cb, int* cr) {
    int levels[3] = {0, 0, 0};
    if (ReadLeadingInts(text, levels, 3) != 3)
        return false;
    *y = levels[0];
    *cb = levels[1];
    *cr = levels[2];
    return true;
}
