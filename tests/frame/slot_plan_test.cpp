/*
 * Checks the fixed plan that says which frame slots each kind of card may use, in both directions,
 * against one table. For each kind the slot mask, the slot-to-instance lookup and the
 * instance-to-slot lookup must agree with the same row, so a change to the plan means a change
 * there. A miss is -1 for an instance and 0 for a slot.
 */
#include "frame/SlotPlan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PlanRow {
    ModuleType type;
    // Bit slot - 1 stands for a slot: 0x0300 has bits 8 and 9 set, which are slots 9 and 10.
    unsigned short mask;
    std::vector<int> plannedSlots; // the slot of instance 0, 1, ...
};

// The frame's slot plan: which slots each kind of card may occupy, in instance order.
const std::vector<PlanRow> kPlan = {
    {MODULE_ME, 0x0080, {8}},
    {MODULE_NATIVE_INPUT, 0x000F, {1, 2, 3, 4}},
    {MODULE_UNIVERSAL_INPUT, 0x007C, {3, 4, 5, 6, 7}},
    {MODULE_UNIVERSAL_OUTPUT, 0x1C00, {11, 12, 13}},
    {MODULE_NAC, 0x1C00, {11, 12, 13}},
    {MODULE_MULTIVIEWER, 0x0400, {11}},
    {MODULE_DVE, 0x0300, {9, 10}},
    {MODULE_SYSTEM, 0x2000, {14}},
    {MODULE_NONE, 0, {}},
    {static_cast<ModuleType>(7), 0, {}},
    {static_cast<ModuleType>(-3), 0, {}},
};

TEST(SlotPlan, EveryKindMapsItsInstancesToItsSlotsAndBack) {
    for (const PlanRow& row : kPlan) {
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_EQ(GetModuleMask(row.type), row.mask);
        // Slot 3 is instance 2 of the native input cards but instance 0 of the universal ones, so
        // a slot alone does not name an instance.
        for (int slot = 0; slot <= 16; ++slot) {
            int expected = -1;
            for (std::size_t i = 0; i < row.plannedSlots.size(); ++i)
                if (row.plannedSlots[i] == slot)
                    expected = static_cast<int>(i);
            EXPECT_EQ(GetIndexNumber(static_cast<SlotNumber>(slot), row.type), expected) << "slot " << slot;
        }
        for (short index = -1; index <= 6; ++index) {
            const bool exists = index >= 0 && index < static_cast<short>(row.plannedSlots.size());
            EXPECT_EQ(GetSlotNumber(index, row.type), exists ? row.plannedSlots[static_cast<std::size_t>(index)] : 0)
                << "index " << index;
        }
    }
}

// Slot numbers come from the frame's messages; none may reach past the plan.
TEST(SlotPlan, NumbersOutsideThePlanAreNoSlot) {
    struct Case {
        int slot;
        ModuleType type;
    };
    const std::vector<Case> cases = {
        {-1, MODULE_NATIVE_INPUT}, {0, MODULE_NATIVE_INPUT}, {15, MODULE_SYSTEM}, {17, MODULE_SYSTEM},
        {31, MODULE_SYSTEM},       {32, MODULE_SYSTEM},      {1000, MODULE_NAC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetIndexNumber(static_cast<SlotNumber>(c.slot), c.type), -1) << c.slot;
    // The ends of the short range would reach far outside the plan if they were used as an index
    // unchecked.
    EXPECT_EQ(GetSlotNumber(-32768, MODULE_DVE), 0);
    EXPECT_EQ(GetSlotNumber(32767, MODULE_DVE), 0);
}

} // namespace
