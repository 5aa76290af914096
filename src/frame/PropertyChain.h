#pragma once

#include <QString>

#include <cstddef>

// The property setter and getter pick their branch by a fixed chain of tests on the property name, each the whole
// name or a prefix of it, case-sensitive; the first that matches takes the call, so an earlier prefix hides every
// later name that begins with it.
inline constexpr bool kExactName = false;
inline constexpr bool kNamePrefix = true;

template <class Branch> struct PropertyRoute {
    const char* test;
    bool prefix;
    Branch branch;
};

// The first route of the chain that takes the property; null when none does.
template <class Branch, std::size_t N>
const PropertyRoute<Branch>* FindPropertyRoute(const PropertyRoute<Branch> (&chain)[N], const QString& property) {
    for (const PropertyRoute<Branch>& route : chain) {
        const QString test = QString::fromLatin1(route.test);
        if (route.prefix ? property.startsWith(test) : property == test)
            return &route;
    }
    return nullptr;
}

// The row of a family's member table (rows with a `property` name) that names the whole property; null when none
// does, and then the property does nothing.
template <class Row, std::size_t N> const Row* FindPropertyMember(const Row (&table)[N], const QString& property) {
    for (const Row& row : table) {
        if (property == QLatin1String(row.property))
            return &row;
    }
    return nullptr;
}
