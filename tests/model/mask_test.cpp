/*
 * Checks the mask record, its status and its handler: the XML they write, what a message changes,
 * and how console lines are turned away. The record holds four edge values with change flags. New
 * records and Init have the flags up, UnSetAll lowers them, and ToXML writes the flagged values
 * unless only the status is asked for. The handler tests feed parsed sections to a fixture that
 * holds one handler, one record and one status.
 */
#include "model/Mask.h"
#include "support/ConsoleProbe.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(MaskSettings, newRecordWritesFourZerosAndNothingAfterUnSetAll) {
    // The label passed here becomes the name of the written section.
    MaskSettings mask(2, DL_PipMask);
    auto store = EmptyStore();
    ASSERT_EQ(mask.ToXML(*store, XML_QUERY_SETTINGS, true), SYS_OK);
    EXPECT_EQ(Text(*store), "<PipMask Num=\"0\">\n<MaskLeft>0.000000</MaskLeft>\n<MaskRight>0.000000</MaskRight>\n"
                            "<MaskTop>0.000000</MaskTop>\n<MaskBottom>0.000000</MaskBottom>\n</PipMask>\n");

    auto statusQuery = EmptyStore();
    mask.ToXML(*statusQuery, XML_QUERY_STATUS, true);
    EXPECT_EQ(Text(*statusQuery), "");

    mask.UnSetAll();
    EXPECT_FALSE(mask.AnythingSet());
    auto empty = EmptyStore();
    mask.ToXML(*empty, XML_QUERY_ALL, true);
    EXPECT_EQ(Text(*empty), "");
}

TEST(MaskSettings, initRenumbersAndRestoresZeros) {
    MaskSettings mask;
    mask.SetTop(12.5f);
    // With the flags lowered first, AnythingSet can be true at the end only because Init raised
    // them again. The top edge goes from 12.5 back to 0.
    mask.UnSetAll();
    mask.Init(0, DL_Mask);
    EXPECT_EQ(mask.GetTop(), 0.0f);
    EXPECT_EQ(mask.GetDataLabel(), DL_Mask);
    EXPECT_TRUE(mask.AnythingSet());
}

TEST(MaskStatus, neverLeavesASection) {
    MaskStatus status;
    for (auto query : {XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL}) {
        auto store = EmptyStore();
        status.ToXML(*store, query, true);
        EXPECT_EQ(Text(*store), "") << query;
    }
    EXPECT_FALSE(status.AnythingSet());
    MaskStatus other;
    // The status has no values to compare, yet a null current record is still refused.
    EXPECT_EQ(status.DiffAndCallIF(&other, nullptr), SYS_NULL_ARGUMENT);
}

TEST(MaskSettings, diffAndCallIFTreatsNaNAsChanged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    MaskSettings source;
    source.SetLeft(nan);
    source.SetRight(3.0f);
    MaskSettings current;
    current.SetLeft(nan);
    current.SetRight(3.0f);

    MaskSettings target;
    // The target's right edge starts at 0 and stays there, because 3 equals 3 and is skipped; had
    // it been passed, it would now be 3.
    target.UnSetAll();
    ASSERT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_TRUE(std::isnan(target.GetLeft())) << "NaN on both sides still counts as a change";
    EXPECT_EQ(target.GetRight(), 0.0f) << "an equal value is not passed";
    EXPECT_EQ(source.DiffAndCallIF(nullptr, &current), SYS_NULL_ARGUMENT);
}

class MaskApply : public testing::Test {
protected:
    MaskHandler handler;
    MaskSettings mask;
    MaskStatus status;
};

TEST_F(MaskApply, resultNamesTheLastAbsentElement) {
    // A missing element yields SYS_NOT_FOUND even when a later one is present, as in the last row,
    // but the elements that are there are still stored. Values are not limited: -2 and 1e9 pass.
    const struct {
        const char* section;
        int result;
        float left, right, top, bottom;
    } cases[] = {
        {"<MaskTop>7.5</MaskTop>", SYS_NOT_FOUND, 1, 1, 7.5f, 1},
        {"<MaskLeft>1.25</MaskLeft><MaskRight>-2</MaskRight><MaskTop>3</MaskTop><MaskBottom>1e9</MaskBottom>", SYS_OK,
         1.25f, -2, 3, 1e9f},
        {"<MaskBottom>4</MaskBottom>", SYS_NOT_FOUND, 1, 1, 1, 4},
    };
    for (const auto& c : cases) {
        // The rows share one record, so each edge is set to 1 first; an absent element then shows
        // up as an unchanged 1.
        for (auto setter :
             {&MaskSettings::SetLeft, &MaskSettings::SetRight, &MaskSettings::SetTop, &MaskSettings::SetBottom})
            (mask.*setter)(1.0f);
        auto store = ParseStore(std::string("<PipMask Num=\"0\">") + c.section + "</PipMask>");
        EXPECT_EQ(handler.ProcessXMLSettings(*store, &mask, &status), c.result) << c.section;
        EXPECT_EQ(mask.GetLeft(), c.left) << c.section;
        EXPECT_EQ(mask.GetRight(), c.right) << c.section;
        EXPECT_EQ(mask.GetTop(), c.top) << c.section;
        EXPECT_EQ(mask.GetBottom(), c.bottom) << c.section;
    }
}

TEST_F(MaskApply, absentSectionStatusOnlyOrNoInterfaces) {
    // A missing section gives SYS_OK, unlike a missing element inside a section that is there.
    auto other = ParseStore("<Rect Num=\"0\"><MaskTop>1</MaskTop></Rect>");
    EXPECT_EQ(handler.ProcessXMLSettings(*other, &mask, &status), SYS_OK);
    auto own = ParseStore("<PipMask Num=\"0\"><MaskTop>1</MaskTop></PipMask>");
    // One of the two records is enough for the call to succeed; only when both are null is it
    // refused.
    EXPECT_EQ(handler.ProcessXMLSettings(*own, nullptr, &status), SYS_OK);
    EXPECT_EQ(mask.GetTop(), 0.0f);
    EXPECT_EQ(handler.ProcessXMLSettings(*own, nullptr, nullptr), SYS_NULL_ARGUMENT);
    MaskCmdIF cmd;
    EXPECT_EQ(handler.ProcessXMLCommand(*own, &cmd), SYS_OK);
    EXPECT_EQ(handler.ProcessXMLCommand(*own, nullptr), SYS_NULL_ARGUMENT);
}

TEST_F(MaskApply, queryAnswersSettingsOnly) {
    mask.UnSetAll();
    // This setter raises the only flag, so the answer holds MaskRight and none of the other edges.
    mask.SetRight(2.5f);
    auto in = ParseStore("<PipMask Num=\"0\"><Query>3</Query><Recursive>1</Recursive></PipMask>");
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &mask, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(Text(*out), "<PipMask Num=\"0\">\n<MaskRight>2.500000</MaskRight>\n</PipMask>\n");
}

TEST(MaskConsole, everyCommandIsRefused) {
    MaskHandler handler;
    MaskSettings mask;
    MaskStatus status;
    MaskCmdIF cmd;
    ConsoleProbe probe;
    // Two different commands show that the refusal takes its name from the command itself,
    // followed by -9000.
    for (const auto& [number, line] : {std::pair{8, "PIP --qall"}, std::pair{75, "RECT --hpos 1"}}) {
        auto command = probe.Line(number, line);
        EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &mask, &mask, &mask, &status, &status, &status),
                  SYS_CMD_UNKNOWN);
        EXPECT_EQ(probe.Sent(), std::string(command->GetCommandStr()) + " -e -9000");
    }
    // The null check comes before the refusal: the same command that was answered with -9000 above
    // now gets no reply.
    auto command = probe.Line(8, "PIP");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &mask, nullptr, &mask, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

} // namespace
