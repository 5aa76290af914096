/*
 * Fills the enum of custom buses from a fixed table of names, labels and abbreviations, giving all
 * members the same two colours.
 */
#include "foundation/PanelEnums.h"

namespace {

struct CustomBusMember {
    const char* name;
    const char* label;
    const char* abbreviation;
};

// The row number becomes the member's value, so the order matters: "Custom" is 0, "M/E 1 Key" 1
// and "Custom10" 12. A new row belongs at the end.
const CustomBusMember kCustomBusMembers[CustomBusEnum::kBuses] = {
    {"Custom", "Custom", "Custom"},       {"M/E 1 Key", "M/E 1\nKey", "M1 Key"}, {"M/E 2 Key", "M/E 2\nKey", "M2 Key"},
    {"Custom1", "Custom1", "Custom1"},    {"Custom2", "Custom2", "Custom2"},     {"Custom3", "Custom3", "Custom3"},
    {"Custom4", "Custom4", "Custom4"},    {"Custom5", "Custom5", "Custom5"},     {"Custom6", "Custom6", "Custom6"},
    {"Custom7", "Custom7", "Custom7"},    {"Custom8", "Custom8", "Custom8"},     {"Custom9", "Custom9", "Custom9"},
    {"Custom10", "Custom10", "Custom10"},
};

} // namespace

CustomBusEnum::CustomBusEnum(const char* name, QColor back, QColor text) : Enum(name) {
    for (int i = 0; i < kBuses; ++i) {
        const CustomBusMember& m = kCustomBusMembers[i];
        addMemberAt(i, m.name, m.label, m.abbreviation, back, text);
    }
}
