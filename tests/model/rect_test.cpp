/*
 * Checks the rectangle record, its status and its handler: which fields are written as XML, how
 * one record is copied onto another, and how messages and console lines change it. Setters flag
 * the value they store, UnSetAll clears the flags but keeps the values, and both writing and
 * CallIF go by the flags. RectApply shares one handler and one record between the rows of a table,
 * so the loops restore the values before each row. RectConsole sends lines through a probe to that
 * same record.
 */
#include "model/Rect.h"
#include "support/ConsoleProbe.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(RectSettings, newRecordWritesEveryFieldAndNothingAfterUnSetAll) {
    // The label gives the section its name, OWIN. The first argument is 3, yet the section is
    // expected with Num 0.
    RectSettings rect(3, DL_OWIN);
    auto store = EmptyStore();
    ASSERT_EQ(rect.ToXML(*store, XML_QUERY_SETTINGS, true), SYS_OK);
    EXPECT_EQ(Text(*store), "<OWIN Num=\"0\">\n<HPos>0</HPos>\n<Vpos>0</Vpos>\n<HSize>0</HSize>\n<VSize>0</VSize>\n"
                            "</OWIN>\n");

    rect.UnSetAll();
    EXPECT_FALSE(rect.AnythingSet());
    auto empty = EmptyStore();
    rect.ToXML(*empty, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*empty), "");
}

TEST(RectSettings, writesOnlyForSettingsQueriesAndOnlyFlaggedFields) {
    RectSettings rect(0, DL_IWIN);
    // Drops the flags that a new record starts with, so that VSize is the only field flagged
    // again.
    rect.UnSetAll();
    rect.SetVSize(480);
    const struct {
        eXMLQueryType query;
        const char* text;
    } cases[] = {
        {XML_QUERY_AS_ASKED, ""},
        {XML_QUERY_STATUS, ""},
        {XML_QUERY_SETTINGS, "<IWIN Num=\"0\">\n<VSize>480</VSize>\n</IWIN>\n"},
        {XML_QUERY_ALL, "<IWIN Num=\"0\">\n<VSize>480</VSize>\n</IWIN>\n"},
    };
    // XML_QUERY_AS_ASKED given straight to ToXML writes nothing; only the settings and all types
    // yield the section.
    for (const auto& c : cases) {
        auto store = EmptyStore();
        rect.ToXML(*store, c.query, false);
        EXPECT_EQ(Text(*store), c.text) << c.query;
    }
}

TEST(RectStatus, neverLeavesASection) {
    RectStatus status(0, DL_Rect);
    for (auto query : {XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL}) {
        auto store = EmptyStore();
        status.ToXML(*store, query, true);
        EXPECT_EQ(Text(*store), "");
    }
    EXPECT_FALSE(status.AnythingSet());
    EXPECT_EQ(status.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

TEST(RectSettings, callIFCopiesExactlyTheFlaggedFields) {
    RectSettings source;
    source.UnSetAll();
    source.SetHPos(-12);
    source.SetVSize(100);

    RectSettings target;
    // VPos gets 7 and then loses its flag, while HSize gets 33 and keeps it. The source flags
    // neither field, so CallIF must leave both values alone.
    target.SetVPos(7);
    target.UnSetAll();
    target.SetHSize(33);
    ASSERT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_EQ(target.GetHPos(), -12);
    EXPECT_EQ(target.GetVPos(), 7);
    EXPECT_EQ(target.GetHSize(), 33u);
    EXPECT_EQ(target.GetVSize(), 100u);

    auto store = EmptyStore();
    target.ToXML(*store, XML_QUERY_SETTINGS, false);
    // HPos and VSize were flagged by the copy and HSize by the target's own setter. Vpos is left
    // out although its value is 7, because its flag was cleared.
    EXPECT_EQ(Text(*store), "<Rect Num=\"0\">\n<HPos>-12</HPos>\n<HSize>33</HSize>\n<VSize>100</VSize>\n</Rect>\n");
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

TEST(RectSettings, diffAndCallIFSkipsEqualValues) {
    RectSettings source;
    source.SetHPos(5);
    RectSettings current;
    current.SetHPos(5);
    current.SetVSize(9);

    RectSettings target;
    target.UnSetAll();
    // HPos is 5 in both records and is skipped. VSize is 0 in the source and 9 in the current
    // record, so it differs and the source's 0 is passed on, not the 9.
    ASSERT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);
    auto store = EmptyStore();
    target.ToXML(*store, XML_QUERY_SETTINGS, false);
    EXPECT_EQ(Text(*store), "<Rect Num=\"0\">\n<VSize>0</VSize>\n</Rect>\n");
    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
}

TEST(RectSettings, copyKeepsValuesFlagsAndLabel) {
    RectSettings source(0, DL_UncroppedOWIN);
    source.UnSetAll();
    source.SetHSize(720);
    const RectSettings copy(source);
    EXPECT_EQ(copy.GetDataLabel(), DL_UncroppedOWIN);
    EXPECT_EQ(copy.GetHSize(), 720u);
    auto store = EmptyStore();
    // Writes from a temporary made from the copy, so flags and label have to survive two copies in
    // a row.
    RectSettings(copy).ToXML(*store, XML_QUERY_SETTINGS, false);
    EXPECT_EQ(Text(*store), "<UncroppedOWIN Num=\"0\">\n<HSize>720</HSize>\n</UncroppedOWIN>\n");
}

class RectApply : public testing::Test {
protected:
    // The label decides which section the handler looks for: an OWIN section is passed over with
    // SYS_OK and the record keeps its values.
    RectHandler handler{0, DL_Rect};
    RectSettings rect;
    RectStatus status;
};

TEST_F(RectApply, resultNamesTheLastAbsentElement) {
    const struct {
        const char* section;
        int result;
        int hpos, vpos;
        unsigned hsize, vsize;
    } cases[] = {
        {"<HPos>10</HPos><HSize>20</HSize>", SYS_NOT_FOUND, 10, 1, 20, 2},
        {"<HPos>-3</HPos><Vpos>4</Vpos><HSize>5</HSize><VSize>6</VSize>", SYS_OK, -3, 4, 5, 6},
        {"<VPos>99</VPos><HPos>8</HPos><Vpos>7</Vpos><HSize>6</HSize><VSize>5</VSize>", SYS_OK, 8, 7, 6, 5},
        {"<VPos>99</VPos>", SYS_NOT_FOUND, 0, 1, 0, 2},
    };
    // An absent element does not stop the ones after it. In the first row HPos becomes 10 and
    // HSize 20, VPos and VSize keep 1 and 2, and the result is SYS_NOT_FOUND. Element names are
    // matched by case: VPos is ignored and Vpos is read, so the last row counts as having no known
    // element.
    for (const auto& c : cases) {
        // VPos and VSize start at 1 and 2, so that a value kept can be told from one set to zero.
        rect.SetHPos(0);
        rect.SetVPos(1);
        rect.SetHSize(0);
        rect.SetVSize(2);
        auto store = ParseStore(std::string("<Rect Num=\"0\">") + c.section + "</Rect>");
        EXPECT_EQ(handler.ProcessXMLSettings(*store, &rect, &status), c.result) << c.section;
        EXPECT_EQ(rect.GetHPos(), c.hpos) << c.section;
        EXPECT_EQ(rect.GetVPos(), c.vpos) << c.section;
        EXPECT_EQ(rect.GetHSize(), c.hsize) << c.section;
        EXPECT_EQ(rect.GetVSize(), c.vsize) << c.section;
    }
}

TEST_F(RectApply, absentSectionOrNoInterfaces) {
    auto store = ParseStore("<OWIN Num=\"0\"><HPos>1</HPos></OWIN>");
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &rect, &status), SYS_OK);
    EXPECT_EQ(rect.GetHPos(), 0);
    EXPECT_EQ(handler.ProcessXMLSettings(*store, nullptr, nullptr), SYS_NULL_ARGUMENT);
    auto own = ParseStore("<Rect Num=\"0\"><HPos>1</HPos></Rect>");
    EXPECT_EQ(handler.ProcessXMLSettings(*own, nullptr, &status), SYS_OK) << "a status interface reads nothing";
    EXPECT_EQ(rect.GetHPos(), 0);
}

TEST_F(RectApply, queryAnswersAsTheMessageAsks) {
    rect.UnSetAll();
    rect.SetHPos(4);
    auto in = ParseStore("<Rect Num=\"0\"><Query>2</Query><Recursive>0</Recursive></Rect>");
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &rect, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(Text(*out), "<Rect Num=\"0\">\n<HPos>4</HPos>\n</Rect>\n");

    auto statusOnly = EmptyStore();
    // A type given by the caller outranks the message's Query of 2, and the rectangle has nothing
    // to write for status.
    handler.ProcessXMLQuery(*in, *statusOnly, &rect, &status, XML_QUERY_STATUS);
    EXPECT_EQ(Text(*statusOnly), "");
}

class RectConsole : public RectApply {
protected:
    int Run(int number, const std::string& line) { return probe.Run(handler, number, line, &cmd, rect, status); }
    ConsoleProbe probe;
    RectCmdIF cmd;
};

TEST_F(RectConsole, optionsSetFieldsAndReplyOnce) {
    const struct {
        const char* line;
        int result;
        const char* reply;
        unsigned vsize;
        int hpos;
    } cases[] = {
        {"RECT --hpos 40000", SYS_BAD_OPTION, "RECT -e -8999", 0, 0},
        {"RECT --vsize 100", SYS_OK, "RECT -e +0000", 100, 0},
        {"RECT --hpos=-5 --vsize 7", SYS_OK, "RECT -e +0000", 7, -5},
        {"RECT", SYS_BAD_OPTION, "RECT -e -8999", 0, 0},
    };
    for (const auto& c : cases) {
        // The record is shared, so without this the last row would still hold VSize 7 and HPos -5
        // from the row before.
        rect.SetDefaults();
        EXPECT_EQ(Run(75, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(rect.GetVSize(), c.vsize) << c.line;
        EXPECT_EQ(rect.GetHPos(), c.hpos) << c.line;
    }
}

TEST_F(RectConsole, queryPrintsTheRecordAndAppliesNothing) {
    // A query wins over the options beside it: HPos is 0 in the printed record and stays 0
    // afterwards.
    EXPECT_EQ(Run(8, "PIP --qall --hpos 9"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "PIP -e +0000<Rect Num=\"0\">\n  <HPos>0</HPos>\n  <Vpos>0</Vpos>\n  <HSize>0</HSize>\n"
                            "  <VSize>0</VSize>\n</Rect>\n");
    EXPECT_EQ(rect.GetHPos(), 0);
}

TEST_F(RectConsole, otherNumbersAndNullInterfaces) {
    // A number the handler does not serve is still answered, with -9000, whereas the null
    // interface below gives no reply.
    EXPECT_EQ(Run(72, "SRC --hpos 1"), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "SRC -e -9000");
    auto command = probe.Line(75, "RECT --hpos 1");
    // One null among the three settings interfaces is enough for the refusal. Run takes a single
    // record by reference, so this call is made directly.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, nullptr, &rect, &rect, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

} // namespace
