#pragma once

#include <QString>

#include <ostream>

// Lets gtest print a QString in a failure message as its text in quotes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
