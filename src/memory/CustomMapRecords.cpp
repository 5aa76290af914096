/*
 * Finds the short-name table for a button type; an unassigned or unknown type gives null, so
 * callers check the result.
 */
#include "memory/CustomMapRecords.h"

CustomShortNameTable* CustomMapNameTables::ForType(int type) {
    return const_cast<CustomShortNameTable*>(static_cast<const CustomMapNameTables*>(this)->ForType(type));
}

const CustomShortNameTable* CustomMapNameTables::ForType(int type) const {
    switch (type) {
    case CUSTOM_MAP_SYSTEM:
        return &system;
    case CUSTOM_MAP_TRANSITION:
        return &transition;
    case CUSTOM_MAP_MEMORY:
        return &memory;
    default:
        return nullptr;
    }
}
