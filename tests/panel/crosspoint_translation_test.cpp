// The crosspoint and slot translations checked row by row against the wiring tables they encode: every card input of
// every slot, and every crosspoint input 0 to 71 back to its slot, with each kind of card fitted in slots 3 and 4.
#include "frame/Frame.h"
#include "frame/FrameStatus.h"
#include "frame/SlotTranslation.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Preset for outputs. It lies outside the crosspoints, slots and inputs the tables use, so finding
// it afterwards means that the call wrote nothing.
constexpr int kUntouched = 99;
constexpr ModuleType N = MODULE_NATIVE_INPUT;
constexpr ModuleType U = MODULE_UNIVERSAL_INPUT;

// Slot, the card kind the row holds for (MODULE_NONE: any), inputs 1 to 8, and the line any other input gives.
struct SlotRow {
    int slot;
    ModuleType module;
    // The first entry belongs to input 1, so a lookup subtracts one.
    int inputs[8];
    // Not simply the line of input 1: with a universal card in slot 3 input 1 gives 9 but an
    // unknown input gives 56, and slot 14 falls back to 51 rather than 35.
    int other;
};

// clang-format off
const SlotRow kSlotRows[] = {
    {1,  MODULE_NONE, {19, 47, 27, 49, 43, 63, 59, 67}, 19},
    {2,  MODULE_NONE, {21, 23, 25, 31,  3, 33, 11, 39}, 21},
    {3,  N,           {56, 66, 60, 68,  9,  1, 13, 15}, 56},
    {3,  U,           { 9, 13, 60, 68,  9,  1, 13, 15}, 56},
    {4,  N,           {34, 48, 40, 42, 54, 44, 62, 52}, 34},
    {4,  U,           {54, 62, 40, 42, 54, 44, 62, 52}, 34},
    {5,  MODULE_NONE, {36, 26, 36, 36, 36, 36, 36, 36}, 36},
    {6,  MODULE_NONE, {10, 38, 10, 10, 10, 10, 10, 10}, 10},
    {7,  MODULE_NONE, {16, 22, 16, 16, 16, 16, 16, 16}, 16},
    {9,  MODULE_NONE, { 4,  0,  4,  4,  4,  4,  4,  4},  4},
    {10, MODULE_NONE, {20, 30, 20, 20, 20, 20, 20, 20}, 20},
    {14, MODULE_NONE, {35, 55, 51, 51, 51, 51, 51, 51}, 51},
};
// clang-format on

TEST(CrosspointTables, everyCardInputOfEverySlotGivesItsWiredCrosspoint) {
    for (const SlotRow& row : kSlotRows) {
        // A row that holds for any card is run with three module types, which proves that the type
        // has no influence there. The rows of slots 3 and 4 run only with their own type.
        const std::vector<ModuleType> modules = row.module == MODULE_NONE ? std::vector<ModuleType>{N, U, MODULE_NONE}
                                                                          : std::vector<ModuleType>{row.module};
        for (ModuleType module : modules) {
            // Goes beyond both ends, so -1, 0 and 9 take the fallback line. For slot 2, input 5
            // reads inputs[4] = 3, and input 9 gives 21. An unknown input is no error: the status
            // stays SYS_OK.
            for (int input = -1; input <= 9; ++input) {
                const int expected = input >= 1 && input <= 8 ? row.inputs[input - 1] : row.other;
                int crosspoint = kUntouched;
                bool meCardSource = false;
                EXPECT_EQ(TranslateSlotToXPTInput(SlotNumber{row.slot}, input, module, &crosspoint, &meCardSource),
                          SYS_OK);
                EXPECT_EQ(crosspoint, expected) << "slot " << row.slot << " module " << module << " input " << input;
                EXPECT_FALSE(meCardSource);
            }
        }
    }
    // For slot 8 the number returned is no crosspoint but an index, 1 for input 2 and 0 otherwise.
    // The flag is what tells a caller to read it that way.
    for (int input = 0; input <= 3; ++input) {
        int index = kUntouched;
        bool meCardSource = false;
        EXPECT_EQ(TranslateSlotToXPTInput(SlotNumber{8}, input, MODULE_ME, &index, &meCardSource), SYS_OK);
        EXPECT_EQ(index, input == 2 ? 1 : 0);
        EXPECT_TRUE(meCardSource);
    }
    // These slots have no translation. The output is set to -1 instead of keeping its 99, and a
    // message is given besides the failure status.
    for (int slot : {0, 11, 12, 13, 15}) {
        MessageCapture capture;
        int crosspoint = kUntouched;
        bool meCardSource = false;
        EXPECT_EQ(TranslateSlotToXPTInput(SlotNumber{slot}, 1, MODULE_UNIVERSAL_OUTPUT, &crosspoint, &meCardSource),
                  SYS_FAILURE);
        EXPECT_EQ(crosspoint, -1) << slot;
        EXPECT_TRUE(capture.Contains("Change Map name not handled yet")) << slot;
    }
}

// The input-card slot of each crosspoint, from the wiring alone.
TEST(CrosspointTables, everyCrosspointNamesItsInputCardSlotOrNone) {
    // Slots 5, 6 and 7 own four crosspoints each, though the forward table above reaches only two
    // of them: 18 belongs to slot 5, but slot 5 gives only 36 or 26.
    const struct {
        int slot;
        std::vector<int> crosspoints;
    } wiring[] = {
        {1, {19, 27, 43, 47, 49, 59, 63, 67}},
        {2, {3, 11, 21, 23, 25, 31, 33, 39}},
        {3, {1, 9, 13, 15, 56, 60, 66, 68}},
        {4, {34, 40, 42, 44, 48, 52, 54, 62}},
        {5, {18, 26, 36, 46}},
        {6, {10, 28, 32, 38}},
        {7, {8, 12, 16, 22}},
        {14, {35, 51, 55}},
    };
    for (int crosspoint = 0; crosspoint <= 71; ++crosspoint) {
        // Stays 0 for crosspoints in no list, such as 4 and 0 of slot 9. The call must then answer
        // SYS_RANGE and also write slot 0.
        int expected = 0;
        for (const auto& s : wiring)
            if (std::find(s.crosspoints.begin(), s.crosspoints.end(), crosspoint) != s.crosspoints.end())
                expected = s.slot;
        unsigned char slot = kUntouched;
        EXPECT_EQ(TranslateXPTToSlot(static_cast<XPTInput>(crosspoint), &slot), expected == 0 ? SYS_RANGE : SYS_OK)
            << crosspoint;
        EXPECT_EQ(slot, expected) << crosspoint;
    }
}

// One row of the crosspoint-to-card-input table: the slot and input with a native card in the deciding slot, and
// with a universal one (status -9999 where that card does not use the line, slot 0 where nothing is written).
struct LineRow {
    int crosspoint;
    int decidingSlot; // 0: the line belongs to its input whatever is fitted
    int slot;
    int nativeInput;
    // 0 marks a line that a universal card leaves alone: neither the slot nor the input is written
    // then.
    int universalInput;
    // Can be a failure even where universalInput is set. Crosspoint 1 with a universal card in
    // slot 3 answers SYS_FAILURE, yet writes slot 3 and input 1.
    int universalStatus;
};

// clang-format off
const LineRow kLineRows[] = {
    {19, 0, 1, 1, 1, SYS_OK}, {47, 0, 1, 2, 2, SYS_OK}, {27, 0, 1, 3, 3, SYS_OK}, {49, 0, 1, 4, 4, SYS_OK},
    {43, 0, 1, 5, 5, SYS_OK}, {63, 0, 1, 6, 6, SYS_OK}, {59, 0, 1, 7, 7, SYS_OK}, {67, 0, 1, 8, 8, SYS_OK},
    {21, 0, 2, 1, 1, SYS_OK}, {23, 0, 2, 2, 2, SYS_OK}, {25, 0, 2, 3, 3, SYS_OK}, {31, 0, 2, 4, 4, SYS_OK},
    { 3, 0, 2, 5, 5, SYS_OK}, {33, 0, 2, 6, 6, SYS_OK}, {11, 0, 2, 7, 7, SYS_OK}, {39, 0, 2, 8, 8, SYS_OK},
    {36, 0, 5, 1, 1, SYS_OK}, {18, 0, 5, 1, 1, SYS_OK}, {26, 0, 5, 2, 2, SYS_OK}, {46, 0, 5, 2, 2, SYS_OK},
    {10, 0, 6, 1, 1, SYS_OK}, {32, 0, 6, 1, 1, SYS_OK}, {38, 0, 6, 2, 2, SYS_OK}, {28, 0, 6, 2, 2, SYS_OK},
    {16, 0, 7, 1, 1, SYS_OK}, { 8, 0, 7, 1, 1, SYS_OK}, {22, 0, 7, 2, 2, SYS_OK}, {12, 0, 7, 2, 2, SYS_OK},
    { 9, 3, 3, 5, 1, SYS_OK}, {13, 3, 3, 7, 2, SYS_OK}, {54, 4, 4, 5, 1, SYS_OK}, {62, 4, 4, 7, 2, SYS_OK},
    { 1, 3, 3, 6, 1, SYS_FAILURE}, {15, 3, 3, 8, 2, SYS_FAILURE},
    {44, 4, 4, 6, 1, SYS_FAILURE}, {52, 4, 4, 8, 2, SYS_FAILURE},
    // Lines only a native card uses: nothing is written without one in the line's own slot.
    {56, 3, 3, 1, 0, SYS_FAILURE}, {66, 3, 3, 2, 0, SYS_FAILURE}, {60, 3, 3, 3, 0, SYS_FAILURE},
    {68, 3, 3, 4, 0, SYS_FAILURE},
    {34, 4, 4, 1, 0, SYS_FAILURE}, {48, 4, 4, 2, 0, SYS_FAILURE}, {40, 4, 4, 3, 0, SYS_FAILURE},
    {42, 4, 4, 4, 0, SYS_FAILURE},
};
// clang-format on

TEST(CrosspointTables, everyCrosspointFindsItsCardInputForEachCardFittedInSlots3And4) {
    // The translation takes the fitted cards from the frame's status, so a frame has to exist for
    // the whole test.
    auto frame = std::make_unique<Frame>();
    FrameStatus* status = GetFrameStatus();
    ASSERT_NE(status, nullptr);
    // The two mixed fittings show that a line depends on the card in its own slot and not on the
    // other one.
    const std::pair<ModuleType, ModuleType> fittings[] = {{N, N}, {U, U}, {N, U}, {U, N}};
    for (const auto& [in3, in4] : fittings) {
        status->SetSlotModuleType(SlotNumber{3}, in3);
        status->SetSlotModuleType(SlotNumber{4}, in4);
        // Starts one below and ends one above the crosspoints 0 to 71 to cover both borders.
        for (int crosspoint = -1; crosspoint <= 72; ++crosspoint) {
            const std::string name =
                std::to_string(crosspoint) + " with " + std::to_string(in3) + "/" + std::to_string(in4);
            const LineRow* row = nullptr;
            for (const LineRow& r : kLineRows)
                if (r.crosspoint == crosspoint)
                    row = &r;
            // What a crosspoint without a row gives: SYS_RANGE with slot 0 and input 1 written.
            // This includes 35, 51 and 55, although TranslateXPTToSlot names slot 14 for them.
            int expectedStatus = SYS_RANGE;
            int expectedSlot = 0;
            int expectedInput = 1;
            if (row != nullptr) {
                // A deciding slot of 0 also ends up with in4 here, which does no harm because the
                // next line treats such a row as native before it looks at the card.
                const ModuleType deciding = row->decidingSlot == 3 ? in3 : in4;
                const bool native = row->decidingSlot == 0 || deciding == N;
                expectedStatus = native ? SYS_OK : row->universalStatus;
                // Crosspoint 9 with a universal card in slot 3 expects slot 3, input 1; crosspoint
                // 56 with the same card expects both outputs still at 99.
                expectedSlot = native || row->universalInput != 0 ? row->slot : kUntouched;
                expectedInput =
                    native ? row->nativeInput : (row->universalInput != 0 ? row->universalInput : kUntouched);
            }
            unsigned char slot = kUntouched;
            unsigned char input = kUntouched;
            EXPECT_EQ(TranslateXPTToSlotInput(static_cast<XPTInput>(crosspoint), &slot, &input), expectedStatus)
                << name;
            EXPECT_EQ(slot, expectedSlot) << name;
            EXPECT_EQ(input, expectedInput) << name;
        }
    }
}

} // namespace
