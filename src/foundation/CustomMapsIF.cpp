#include "foundation/CustomMapsIF.h"

namespace {
CustomMapsIF* pCustomMaps = nullptr;
} // namespace

CustomMapsIF* getCustomMaps() {
    return pCustomMaps;
}

void SetCustomMaps(CustomMapsIF* maps) {
    pCustomMaps = maps;
}
