/*
 * Checks the record that ties an aux button to an output by type, slot, module type and index,
 * with a name that stays in memory. A record is saved to and loaded from an AUXMap section whose
 * Num is its button number, so several records can share one store. The tests follow it from its
 * default assignment through matching, exact saved text and partial loads to a missing section or
 * store.
 */
#include "foundation/BusAUXOutInfo.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SlotNumber Slot(int n) { return static_cast<SlotNumber>(n); }

// Joins type, slot, module type and index in that order, so one string compares all four: "1 11 4
// 7" is type 1, slot 11, module type 4, index 7.
std::string Fields(const BusAUXOutInfo& record) {
    return std::to_string(record.GetOutType()) + " " + std::to_string(record.GetSlotNumber()) + " " +
           std::to_string(record.GetModuleType()) + " " + std::to_string(record.GetIndex());
}

CtrlAuxOutElement Output(eAuxBusOutputType type, int slot, ModuleType module, unsigned short index,
                         const std::string& name = "") {
    CtrlAuxOutElement output;
    output.InitUsingModuleSlotOutIndex(module, Slot(slot), index, type);
    output.SetName(name);
    return output;
}

TEST(BusAUXOutInfo, startsWithTheDefaultAssignmentOfItsButton) {
    // The defaults depend on the button number: button 29 starts at slot 11 with module type 4,
    // while button 4 starts at slot 13 with module type 3.
    BusAUXOutInfo record(29);
    int button = -1;
    EXPECT_EQ(record.GetInstanceNumber(&button), SYS_OK);
    EXPECT_EQ(button, 29);
    EXPECT_EQ(Fields(record), "1 11 4 7");
    EXPECT_TRUE(record.IsButtonAssigned());
    EXPECT_FALSE(record.IsButtonPVW());

    record.SetOutType(AUX_OUT_PVW);
    // The two queries are separate: with slot 0 and type PVW the record still counts as PVW
    // although it is no longer assigned.
    record.SetSlotNumber(Slot(0));
    EXPECT_TRUE(record.IsButtonPVW());
    EXPECT_FALSE(record.IsButtonAssigned());
    // Goes back to the defaults of the record's own button, dropping the type and slot set above.
    record.InitButtonState();
    EXPECT_EQ(Fields(record), "1 11 4 7");
}

TEST(BusAUXOutInfo, keepsTheNameInMemoryAndMatchesWithoutIt) {
    BusAUXOutInfo record(0);
    EXPECT_EQ(record.SetOutputInfo(Output(AUX_OUT_PVW, 8, MODULE_ME, 3, "Stage")), SYS_OK);
    EXPECT_EQ(record.GetOutputInfo().GetName(), "Stage");
    EXPECT_EQ(Fields(record), "2 8 0 3");
    // A different name does not prevent a match, but a different type does, even when the name is
    // equal.
    EXPECT_TRUE(record.Match(Output(AUX_OUT_PVW, 8, MODULE_ME, 3, "other")));
    EXPECT_FALSE(record.Match(Output(AUX_OUT_PGM, 8, MODULE_ME, 3, "Stage")));
}

TEST(BusAUXOutInfo, savesItsSectionWithoutTheName) {
    BusAUXOutInfo record(29);
    record.SetOutputInfo(Output(AUX_OUT_PVW, 13, MODULE_UNIVERSAL_OUTPUT, 1, "Stage"));
    auto store = EmptyStore();
    EXPECT_EQ(record.SaveData(store.get()), SYS_OK);
    EXPECT_EQ(Text(*store), "<AUXMap Num=\"29\">\n<Type>2</Type>\n<Slot>13</Slot>\n<SlotModuleType>3</SlotModuleType>\n"
                            "<Conn>1</Conn>\n</AUXMap>\n");

    BusAUXOutInfo loaded(29);
    // Index 6 is neither the default 7 nor the stored 1, so the match below proves that the load
    // replaced it.
    loaded.SetIndex(6);
    EXPECT_EQ(loaded.LoadData(store.get(), false), SYS_OK);
    EXPECT_TRUE(loaded.Match(record.GetOutputInfo()));
    EXPECT_EQ(loaded.GetOutputInfo().GetName(), "");
}

// Saving again rewrites the button's section in place; records share the section the caller selected.
TEST(BusAUXOutInfo, savesInsideTheCallersSectionAndOverwrites) {
    BusAUXOutInfo first(0);
    BusAUXOutInfo second(1);
    auto store = EmptyStore();
    // SaveData writes below whatever section is selected, so the caller selects the parent first
    // and unselects it when the last record is saved.
    ASSERT_EQ(store->CreateAndSelectSection(DL_AUX, 0, true), SYS_OK);
    EXPECT_EQ(first.SaveData(store.get()), SYS_OK);
    // Changing the index between the two saves shows which one remains: the text has a single
    // section for button 0, holding 5.
    first.SetIndex(5);
    EXPECT_EQ(first.SaveData(store.get()), SYS_OK);
    EXPECT_EQ(second.SaveData(store.get()), SYS_OK);
    EXPECT_EQ(store->UnSelectSection(DL_AUX, 0), SYS_OK);
    EXPECT_EQ(Text(*store), "<AUX Num=\"0\">\n"
                            "<AUXMap Num=\"0\">\n<Type>1</Type>\n<Slot>12</Slot>\n<SlotModuleType>3</SlotModuleType>\n"
                            "<Conn>5</Conn>\n</AUXMap>\n"
                            "<AUXMap Num=\"1\">\n<Type>2</Type>\n<Slot>12</Slot>\n<SlotModuleType>3</SlotModuleType>\n"
                            "<Conn>0</Conn>\n</AUXMap>\n"
                            "</AUX>\n");
}

// Each expected string is button 29's default "1 11 4 7" with the values present in the section
// replaced. Values are taken as read, so slot 300 comes back as 300 and type 7 as 7.
TEST(BusAUXOutInfo, loadTakesOnlyTheValuesPresentAndAsRead) {
    const struct {
        const char* section;
        const char* fields;
    } cases[] = {
        {"<Conn>3</Conn>", "1 11 4 3"},
        {"<Type>2</Type>", "2 11 4 7"},
        {"<Slot>300</Slot>", "1 300 4 7"},
        {"<SlotModuleType>31</SlotModuleType>", "1 11 31 7"},
        {"", "1 11 4 7"},
        {"<Type>7</Type><Slot>8</Slot><SlotModuleType>0</SlotModuleType><Conn>2</Conn>", "7 8 0 2"},
    };
    for (const auto& c : cases) {
        // Button 22's section stands first, so the load must go by Num rather than take the first
        // AUXMap it meets.
        auto store = ParseStore(std::string("<AUXMap Num=\"22\"></AUXMap><AUXMap Num=\"29\">") + c.section +
                                "</AUXMap>");
        BusAUXOutInfo record(29);
        EXPECT_EQ(record.LoadData(store.get(), true), SYS_OK) << c.section;
        EXPECT_EQ(Fields(record), c.fields) << c.section;
        // The cursor is back where it was: the next record finds its own section.
        BusAUXOutInfo other(22);
        EXPECT_EQ(other.LoadData(store.get(), true), SYS_OK) << c.section;
    }
}

TEST(BusAUXOutInfo, missingSectionLeavesTheAssignment) {
    auto store = ParseStore("<AUXMap Num=\"3\"><Conn>6</Conn></AUXMap>");
    BusAUXOutInfo record(4);
    // The index set here is still there after the failed load, so a missing section leaves the
    // record as it was.
    record.SetIndex(1);
    EXPECT_EQ(record.LoadData(store.get(), false), SYS_NOT_FOUND);
    EXPECT_EQ(Fields(record), "1 13 3 1");
}

TEST(BusAUXOutInfo, storeOperationsNeedAStore) {
    BusAUXOutInfo record(0);
    EXPECT_EQ(record.SaveData(nullptr), SYS_FAILURE);
    EXPECT_EQ(record.LoadData(nullptr, false), SYS_FAILURE);
    EXPECT_EQ(record.VerifyData(nullptr), SYS_FAILURE);
    auto store = EmptyStore();
    // An empty store passes: the check does not ask for a section of this button.
    EXPECT_EQ(record.VerifyData(store.get()), SYS_OK);
}

} // namespace
