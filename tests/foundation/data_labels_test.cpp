/*
 * Pins the numbered label table to the element names used in stored documents. The tests check the
 * table's length and end mark, sample rows by number, count the shared names, and compare the name
 * look-ups with a plain search. The last test takes the labels through an XMLDataPugi store: names
 * differing in case stay apart, while two labels with one name reach the same element. Numbers and
 * names belong together, so inserting or reordering an entry shows up here.
 */
#include "foundation/DataLabels.h"
#include "foundation/XMLDataPugi.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(DataLabels, tableHolds572NamesThenAnEmptyEnd) {
    int count = 0;
    // The walk stops at the first empty string, so the table needs that end entry after its 572
    // names; without it the loop would run past the array.
    while (asDataStorageTags[count][0] != '\0')
        ++count;
    EXPECT_EQ(count, 572);
    EXPECT_EQ(count, DATA_LABEL_COUNT);
    EXPECT_EQ(DataLabelName(-1), nullptr);
    EXPECT_EQ(DataLabelName(572), nullptr);
}

// One expected triple. The number is written out again beside the enumerator so that a shifted
// enum cannot agree with itself.
struct LabelRow {
    eDataLabel label;
    int number;
    const char* name;
};

TEST(DataLabels, labelsNameTheirWireElements) {
    const std::vector<LabelRow> rows = {
        {DL_HasYxo, 0, "HasYxo"},
        {DL_AR_1, 1, "AR"},
        {DL_SvdDSKInpt, 11, "SvdDSKInpt"},
        {DL_Type_18, 18, "Type"},
        {DL_Type_47, 47, "Type"},
        {DL_Type_193, 193, "Type"},
        {DL_HPos_147, 147, "HPos"},
        {DL_Vpos, 148, "Vpos"},
        {DL_Frame, 153, "Frame"},
        {DL_CmdType, 154, "CmdType"},
        {DL_Query, 155, "Query"},
        {DL_Recursive, 156, "Recursive"},
        {DL_Aux, 183, "Aux"},
        {DL_Gain, 189, "Gain"},
        {DL_Name_247, 247, "Name"},
        {DL_AR_261, 261, "AR"},
        {DL_HPos_264, 264, "HPos"},
        {DL_VPos, 265, "VPos"},
        {DL_ACStae, 324, "ACStae"},
        {DL_Name_340, 340, "Name"},
        {DL_Name_447, 447, "Name"},
        {DL_ME_TBAR, 456, "ME_TBAR"},
        {DL_MatteSrc_514, 514, "MatteSrc"},
        {DL_AUX, 520, "AUX"},
        {DL_Name_527, 527, "Name"},
        {DL_Resp, 552, "Resp"},
        {DL_TestUINT8, 559, "TestUINT8"},
        {DL_TestSection2, 571, "TestSection2"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(static_cast<int>(row.label), row.number) << row.name;
        EXPECT_STREQ(asDataStorageTags[row.number], row.name) << row.number;
    }
}

// The shared names are the only duplicates; a mistyped entry would add one or hide one.
TEST(DataLabels, onlyTheListedNamesAreShared) {
    // The set folds equal names together: 572 labels less 16 repeats leave 556.
    std::set<std::string> distinct(asDataStorageTags, asDataStorageTags + DATA_LABEL_COUNT);
    EXPECT_EQ(distinct.size(), 572u - 16u);
}

// The store compares labels instead of names: every name must lead to the first label that has it, and a name that
// differs anywhere (the middle of a long one too) to none.
TEST(DataLabels, namesLeadToTheFirstLabelThatHasThem) {
    for (int label = 0; label < DATA_LABEL_COUNT; ++label) {
        // The slow search from 0 is the reference and stops at the label itself at the latest.
        // Label 261 is "AR", as is label 1, so both look-ups must answer 1.
        int first = 0;
        while (std::string(asDataStorageTags[first]) != asDataStorageTags[label])
            ++first;
        EXPECT_EQ(DataLabelByName(asDataStorageTags[label]), first) << asDataStorageTags[label];
        EXPECT_EQ(DataLabelShared(label), first) << label;
    }
    // Near misses in case, length or a single character; a look-up that compared just part of a
    // name would accept some of them.
    const char* const strangers[] = {"",
                                     "Typ",
                                     "Types",
                                     "type",
                                     "TYPE",
                                     "Key1ALEDx",
                                     "Q",
                                     "Cz",
                                     "Kex",
                                     "Slo1",
                                     "Inpux",
                                     "Brigh1",
                                     "Opacit1",
                                     "BusLinearKeyxPTInRightIndex",
                                     "BusLinearKeyXPTInRightIndexx",
                                     "SystemSpartanFailTrie",
                                     "xSystemSpartanFailTries"};
    for (const char* name : strangers)
        EXPECT_EQ(DataLabelByName(name), -1) << name;
    EXPECT_EQ(DataLabelByName(nullptr), -1);
    EXPECT_EQ(DataLabelShared(-1), -1);
    EXPECT_EQ(DataLabelShared(DATA_LABEL_COUNT), -1);
}

TEST(DataLabels, caseDistinctNamesAreDifferentElements) {
    XMLDataPugi store(nullptr, nullptr);
    ASSERT_EQ(store.AddINT32(DL_Vpos, 7, true), SYS_OK);
    ASSERT_EQ(store.AddINT32(DL_HPos_147, 9, true), SYS_OK);
    ASSERT_EQ(store.AddINT32(DL_Aux, 1, true), SYS_OK);

    int value = -1;
    // Vpos (148) is stored and VPos (265) is asked for, so the read misses and leaves the -1 in
    // place.
    EXPECT_EQ(store.GetINT32(DL_VPos, &value, false, 0, 0, 0), SYS_NOT_FOUND);
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(store.Exist(DL_AUX));
    // Labels 147 and 264 are both named HPos, so the 9 stored under one is read under the other.
    EXPECT_EQ(store.GetINT32(DL_HPos_264, &value, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(value, 9);
}

} // namespace
