/*
 * Checks how the power supply status record writes its fields as XML and how its values pass to
 * another record. Once all flags are cleared nothing is written at all, not even the enclosing
 * section.
 */
#include "model/PowerSupply.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PowerSupplyStatus, writesItsFiveFieldsWhateverTheQuery) {
    PowerSupplyStatus supply(1, DL_PowerSupply);
    supply.SetACState(1);
    supply.SetOverTemp(1);
    for (auto query : {XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL}) {
        auto store = EmptyStore();
        EXPECT_EQ(supply.ToXML(*store, query, false), SYS_OK);
        EXPECT_EQ(Text(*store), "<PowerSupply Num=\"1\">\n<DCState>0</DCState>\n<ACStae>1</ACStae>\n"
                                "<Present>0</Present>\n<FanFail>0</FanFail>\n<OverTemp>1</OverTemp>\n"
                                "</PowerSupply>\n")
            << query;
    }
    supply.UnSetAll();
    EXPECT_FALSE(supply.AnythingSet());
    auto store = EmptyStore();
    supply.ToXML(*store, XML_QUERY_STATUS, false);
    EXPECT_EQ(Text(*store), "");
}

TEST(PowerSupplyStatus, copiesOnlyWhatDiffers) {
    PowerSupplyStatus failing;
    failing.SetFanFail(1);
    failing.SetPresent(1);
    PowerSupplyStatus copy;
    // The same record is both target and reference, so each value of 1 has to arrive there as a
    // difference from it.
    EXPECT_EQ(failing.DiffAndCallIF(&copy, &copy), SYS_OK);
    EXPECT_EQ(copy.GetFanFail(), 1);
    EXPECT_EQ(copy.GetPresent(), 1);
    EXPECT_EQ(failing.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

} // namespace
