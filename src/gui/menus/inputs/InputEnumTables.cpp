/*
 * Turns constant tables of names into registered Enum objects and passes over a name that is
 * already registered, so pages can list the same enumeration and the first registration keeps its
 * members.
 */
#include "gui/menus/inputs/InputEnumTables.h"

#include "foundation/Enum.h"
#include "gui/kit/Colors.h"

void registerInputEnumTables(const InputEnumTable* tables, std::size_t count) {
    for (std::size_t t = 0; t < count; ++t) {
        const InputEnumTable& table = tables[t];
        if (Enum::all().contains(QString::fromLatin1(table.name)))
            continue;
        auto* e = new Enum(table.name);
        for (int i = 0; i < table.count; ++i)
            e->addMember(table.members[i].name, table.members[i].text, table.members[i].abbreviation,
                         Colors::functionButtonColor, Colors::white);
    }
}
