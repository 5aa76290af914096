/*
 * Keeps one table of the slots each module type may occupy and derives from it the slot mask, the
 * card instance in a slot and the slot of an instance. The two conversions undo each other because
 * both count the allowed slots upward from slot 1.
 */
#include "frame/SlotPlan.h"

#include "frame/FrameIF.h"

#include <array>

namespace {

struct SlotPlanRow {
    ModuleType type;
    unsigned short mask;
    // Equals the number of bits set in mask; GetSlotNumber refuses an index of this value or more.
    unsigned char instances;
};

constexpr std::array<SlotPlanRow, 8> kSlotPlan = {{
    {MODULE_ME, 0x0080, 1},               // slot 8
    {MODULE_NATIVE_INPUT, 0x000F, 4},     // slots 1 to 4
    {MODULE_UNIVERSAL_INPUT, 0x007C, 5},  // slots 3 to 7
    {MODULE_UNIVERSAL_OUTPUT, 0x1C00, 3}, // slots 11 to 13
    {MODULE_NAC, 0x1C00, 3},              // slots 11 to 13
    {MODULE_MULTIVIEWER, 0x0400, 1},      // slot 11
    {MODULE_DVE, 0x0300, 2},              // slots 9 and 10
    {MODULE_SYSTEM, 0x2000, 1},           // slot 14
}};

const SlotPlanRow* Row(ModuleType type) {
    for (const SlotPlanRow& row : kSlotPlan)
        if (row.type == type)
            return &row;
    return nullptr;
}

// slot must be at least 1, or the shift count would be negative.
bool Allows(unsigned short mask, int slot) {
    return (mask & (1u << (slot - 1))) != 0;
}

} // namespace

unsigned short GetModuleMask(ModuleType type) {
    const SlotPlanRow* row = Row(type);
    return row == nullptr ? 0 : row->mask;
}

signed char GetIndexNumber(SlotNumber slot, ModuleType type) {
    const unsigned short mask = GetModuleMask(type);
    const int number = static_cast<int>(slot);
    // The frame reports any number; only a slot of the plan may index the mask.
    if (number < 1 || number > kFrameSlots || !Allows(mask, number))
        return -1;
    // Starting at -1 makes the slot itself bring the count to its index: for a universal output
    // card, slot 12 passes 11 and 12 and gives 1.
    signed char index = -1;
    for (int s = 1; s <= number; ++s)
        if (Allows(mask, s))
            ++index;
    return index;
}

SlotNumber GetSlotNumber(short index, ModuleType type) {
    const SlotPlanRow* row = Row(type);
    if (row == nullptr || index < 0 || index >= row->instances)
        return SlotNumber{0};
    short seen = 0;
    for (int s = 1; s <= kFrameSlots; ++s) {
        if (!Allows(row->mask, s))
            continue;
        if (seen == index)
            return static_cast<SlotNumber>(s);
        ++seen;
    }
    return SlotNumber{0};
}
