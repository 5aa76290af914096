#pragma once

#include <cstddef>

// The input pages' enumerations as data: each member's name, button text and abbreviation, shown on a
// function-button face in white text.
struct InputEnumMember {
    const char* name;
    const char* text;
    const char* abbreviation;
};
struct InputEnumTable {
    const char* name;
    InputEnumMember members[3];
    int count;
};

// Registers each table as an enumeration; a name another page registered already stays as it is.
void registerInputEnumTables(const InputEnumTable* tables, std::size_t count);
template <std::size_t N> void registerInputEnumTables(const InputEnumTable (&tables)[N]) {
    registerInputEnumTables(tables, N);
}
