/*
 * Keeps the registered custom maps pointer without owning or deleting the object.
 */
#include "foundation/CustomMapsIF.h"

namespace {
CustomMapsIF* pCustomMaps = nullptr;
} // namespace

CustomMapsIF* getGuiCustomMaps() {
    return pCustomMaps;
}

void SetGuiCustomMaps(CustomMapsIF* maps) {
    pCustomMaps = maps;
}
