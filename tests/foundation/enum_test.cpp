/*
 * Exercises Enum, a named list of members with texts, abbreviations and colours, and EnumValue, a
 * string list that holds a member index and the name of its enumeration. An Enum enters itself
 * under its name in the collection returned by Enum::all() and leaves it on destruction. EnumValue
 * is tied to an Enum by that name, so the Enum has to be alive while its values are checked.
 * Rejected values are recognised by the messages they log, which MessageCapture collects.
 */
#include "foundation/Enum.h"

#include "support/MessageCapture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

QStringList names(const Enum& e) {
    return e.memberNames();
}

// Three members with texts and abbreviations, as most screens build them.
class EnumTest : public ::testing::Test {
protected:
    // The texts contain line breaks and differ from the names, so a test can tell a multiline text
    // from a fallback to the name.
    EnumTest() : e("Curve") {
        e.addMember("Linear", "Lin\near", "LIN", Qt::red, Qt::white);
        e.addMember("S-Curve", "S\nCurve", "S", Qt::green, Qt::black);
        e.addMember("Log", "Log\narithmic", "LOG", Qt::blue, Qt::yellow);
    }
    // Stays registered as "Curve" while the test runs, which lets the EnumValue tests refer to it
    // by that string alone.
    Enum e;
};

TEST(EnumTexts, FallBackToTheNameWhereNoTextWasGiven) {
    Enum e("Mixed");
    e.addMember("A", "A text", "a", Qt::red, Qt::white);
    e.addMember("B", "B text", Qt::red, Qt::white);
    e.addMember("C", Qt::red, Qt::white);

    struct Case {
        int index;
        const char* multiline;
        const char* abbreviation;
    };
    // B has a text but no abbreviation, and its abbreviation falls back to the name "B", not to "B
    // text". Indexes outside the three members, negative ones included, give empty strings.
    const std::vector<Case> cases = {
        {0, "A text", "a"}, {1, "B text", "B"}, {2, "C", "C"}, {3, "", ""}, {-1, "", ""}, {99, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(e.multiline(c.index), c.multiline);
        EXPECT_EQ(e.abbreviation(c.index), c.abbreviation);
    }
}

TEST_F(EnumTest, ColoursOutsideTheListAreOpaqueBlack) {
    EXPECT_EQ(e.backColor(1), QColor(Qt::green));
    EXPECT_EQ(e.textColor(2), QColor(Qt::yellow));
    // With three members the last index is 2, so 3 is the nearest one past the end. An invalid
    // QColor does not compare equal to black, so a default-constructed colour would fail here.
    for (int i : {3, 99, -1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e.backColor(i), QColor(Qt::black));
        EXPECT_EQ(e.textColor(i), QColor(Qt::black));
        EXPECT_EQ(e.textColor(i).alpha(), 255);
    }

    e.replaceBackColor(0, Qt::cyan);
    // An index past the end is ignored and not appended, so the lookup below still gives the black
    // default.
    e.replaceBackColor(3, Qt::magenta);
    EXPECT_EQ(e.backColor(0), QColor(Qt::cyan));
    EXPECT_EQ(e.backColor(3), QColor(Qt::black));
}

TEST_F(EnumTest, ReplaceTextAndAbbreviationOnlyWhereTheListsHoldTheIndex) {
    e.replaceTextAndAbbreviation(1, "New", "N");
    // Index 5 is outside the list, so the call must neither add a member nor fill the gap up to
    // it.
    e.replaceTextAndAbbreviation(5, "Lost", "L");
    EXPECT_EQ(e.multiline(1), "New");
    EXPECT_EQ(e.abbreviation(1), "N");
    EXPECT_EQ(e.getMemberCount(), 3);

    Enum bare("Bare");
    bare.addMember("X", Qt::red, Qt::white);
    // Index 0 is a member here, but it was added without a text, so there is no entry to replace
    // and the name still shows.
    bare.replaceTextAndAbbreviation(0, "Text", "T");
    EXPECT_EQ(bare.multiline(0), "X");
}

TEST_F(EnumTest, AddMemberAtInsertsOnlyAtAValidIndexAndANewName) {
    struct Case {
        int index;
        const char* name;
        QStringList expected;
    };
    // With three members the valid positions run from 0 to 3, where 3 appends. Positions -1 and 4
    // change nothing, and a name already present is refused even at a valid position.
    const std::vector<Case> cases = {
        {1, "S-Curve", {"Linear", "S-Curve", "Log"}},    {4, "Exp", {"Linear", "S-Curve", "Log"}},
        {-1, "Exp", {"Linear", "S-Curve", "Log"}},       {3, "Exp", {"Linear", "S-Curve", "Log", "Exp"}},
        {0, "Exp", {"Exp", "Linear", "S-Curve", "Log"}}, {1, "Exp", {"Linear", "Exp", "S-Curve", "Log"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " " + c.name);
        // Each case starts from its own three members, so one insertion cannot affect the next.
        Enum fresh("Insert");
        fresh.addMember("Linear", "Lin", "LIN", Qt::red, Qt::white);
        fresh.addMember("S-Curve", "S", "S", Qt::green, Qt::black);
        fresh.addMember("Log", "Lg", "LOG", Qt::blue, Qt::yellow);
        fresh.addMemberAt(c.index, c.name, "E\nx", "EX", Qt::gray, Qt::darkRed);

        EXPECT_EQ(names(fresh), c.expected);
        // This is -1 where the insertion is refused, and the checks on the new member are then
        // skipped.
        const int at = static_cast<int>(c.expected.indexOf("Exp"));
        if (at >= 0) {
            EXPECT_EQ(fresh.multiline(at), "E\nx");
            EXPECT_EQ(fresh.abbreviation(at), "EX");
            EXPECT_EQ(fresh.backColor(at), QColor(Qt::gray));
            EXPECT_EQ(fresh.textColor(at), QColor(Qt::darkRed));
            // The text of Log has to move along with its member: inserting at 0 shifts Log from 2
            // to 3, and its text must be found there.
            EXPECT_EQ(fresh.multiline(static_cast<int>(c.expected.indexOf("Log"))), "Lg");
        }
    }
}

TEST(EnumInsert, InsertIntoAnEnumWithoutTextsKeepsTheTextBesideItsMember) {
    Enum e("NoTexts");
    e.addMember("A", Qt::red, Qt::white);
    e.addMember("B", Qt::red, Qt::white);
    // A and B bring no texts. If C's text were merely appended to an empty list, it would land at
    // index 0 and appear as the text of A.
    e.addMemberAt(2, "C", "C text", "c", Qt::blue, Qt::white);
    // Pushes B to 2 and C to 3, so the abbreviation "c" is expected at 3 below.
    e.addMemberAt(1, "Z", "Z text", "z", Qt::blue, Qt::white);

    EXPECT_EQ(names(e), QStringList({"A", "Z", "B", "C"}));
    EXPECT_EQ(e.multiline(0), "A");
    EXPECT_EQ(e.multiline(1), "Z text");
    EXPECT_EQ(e.multiline(2), "B");
    EXPECT_EQ(e.abbreviation(3), "c");
}

TEST_F(EnumTest, RemoveMemberShiftsEveryListButKeepsTheDisabledSet) {
    e.setMemberEnabled("Linear", false);
    e.removeMember("Linear");
    // Removing a name that is not a member does nothing.
    e.removeMember("Missing");

    EXPECT_EQ(names(e), QStringList({"S-Curve", "Log"}));
    EXPECT_EQ(e.multiline(0), "S\nCurve");
    EXPECT_EQ(e.abbreviation(1), "LOG");
    EXPECT_EQ(e.backColor(1), QColor(Qt::blue));
    // Being disabled is remembered by name, so it outlasts the member itself.
    EXPECT_FALSE(e.isMemberEnabled("Linear"));

    e.removeAllMembers();
    EXPECT_EQ(e.getMemberCount(), 0);
    // The count ends at 0 and not below, although a disabled name was no longer a member.
    EXPECT_EQ(e.getEnabledMemberCount(), 0);
    EXPECT_EQ(e.backColor(0), QColor(Qt::black));
}

TEST_F(EnumTest, DisabledMembersLeaveTheEnabledCountAndIndexes) {
    e.setMemberEnabled("Linear", false);

    // Starts with foreign indexes to show that the call replaces the contents of the set and does
    // not add to them.
    QSet<int> indexes{7, 8};
    // The return value is the number of all members, 3, even though only two indexes are put into
    // the set.
    EXPECT_EQ(e.getMemberIndexes(indexes, true), 3);
    EXPECT_EQ(indexes, QSet<int>({1, 2}));
    EXPECT_EQ(e.getMemberIndexes(indexes, false), 3);
    EXPECT_EQ(indexes, QSet<int>({0, 1, 2}));
    EXPECT_EQ(e.getEnabledMemberCount(), 2);
    EXPECT_EQ(e.getMemberCount(true), 2);
    EXPECT_EQ(e.getMemberCount(false), 3);
    EXPECT_FALSE(e.isMemberEnabled("Linear"));
    // A name counts as enabled unless it was disabled, whether or not it is a member.
    EXPECT_TRUE(e.isMemberEnabled("NotAMember"));

    e.setMemberEnabled("Linear", true);
    EXPECT_EQ(e.getEnabledMemberCount(), 3);

    // Ghost is not a member, so disabling it must not lower the count: three members less four
    // disabled names would give -1.
    for (const char* name : {"Linear", "S-Curve", "Log", "Ghost"})
        e.setMemberEnabled(name, false);
    EXPECT_EQ(e.getEnabledMemberCount(), 0);
    e.enableAllMembers();
    EXPECT_EQ(e.getEnabledMemberCount(), 3);
}

TEST(EnumCollection, TheLaterOfTwoSameNamedEnumsTakesTheEntry) {
    Enum first("Twice");
    {
        Enum second("Twice");
        EXPECT_EQ(Enum::all().value("Twice"), &second);
        // Destroying the earlier one must not remove the later one's entry.
        auto earlier = std::make_unique<Enum>("Twice");
        Enum third("Twice");
        earlier.reset();
        EXPECT_EQ(Enum::all().value("Twice"), &third);
    }
    // The first enum is still alive here, but it lost its entry when second was built and does not
    // get it back once the later ones are gone.
    EXPECT_FALSE(Enum::all().contains("Twice"));
}

TEST(EnumCollection, IsOrderedByName) {
    // Built in reverse order, so a collection that kept the order of creation would fail.
    Enum b("Order B");
    Enum a("Order A");
    const QStringList keys = Enum::all().keys();
    EXPECT_LT(keys.indexOf("Order A"), keys.indexOf("Order B"));
}

// Reuses the Curve members and only gives the EnumValue tests a group of their own.
class EnumValueTest : public EnumTest {};

TEST_F(EnumValueTest, IsValidReportsTheFirstFailure) {
    struct Case {
        QStringList list;
        bool valid;
        std::string message;
    };
    // The checks run in a fixed order: number of entries, index as an integer, enumeration name,
    // range. The pair "abc" and "Missing" is wrong twice but reports only the index, and "3" fails
    // because the three members end at 2.
    const std::vector<Case> cases = {
        {{"0"}, false, "EnumValue::count() = 1"},
        {{"0", "Curve", "x"}, false, "EnumValue::count() = 3"},
        {{"abc", "Missing"}, false, "EnumValue:: cant convert value(0) to int index: \"abc\""},
        {{"1.5", "Curve"}, false, "EnumValue:: cant convert value(0) to int index: \"1.5\""},
        {{"0", "Missing"}, false, "EnumValue:: Type does not exist: \"Missing\""},
        {{"3", "Curve"}, false, "EnumValue:: value is out of range: \"3\""},
        {{"-1", "Curve"}, false, "EnumValue:: value is out of range: \"-1\""},
        {{"2", "Curve"}, true, ""},
    };
    e.setMemberEnabled("Log", false); // disabled members still count
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.join(',').toStdString());
        // Created anew for each case, so messages from earlier cases cannot satisfy or spoil the
        // comparison.
        MessageCapture capture;
        EXPECT_EQ(EnumValue::isValid(c.list), c.valid);
        if (c.valid)
            EXPECT_TRUE(capture.Messages().empty());
        else
            EXPECT_EQ(capture.Messages(), std::vector<std::string>{c.message});
    }
}

TEST_F(EnumValueTest, IsValidOfAVariantWantsAStringList) {
    MessageCapture capture;
    EXPECT_TRUE(EnumValue::isValid(QVariant(QStringList{"1", "Curve"})));
    EXPECT_FALSE(EnumValue::isValid(QVariant(5)));
    // Exactly one message after both calls also shows that the valid variant logged nothing. The
    // assertion stops the test before an empty list is indexed.
    ASSERT_EQ(capture.Messages().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(capture.Messages()[0].rfind("EnumValue:: Variant value is not StringList: ", 0), 0u);
    EXPECT_TRUE(capture.Contains("int"));
    EXPECT_TRUE(capture.Contains("5"));
}

TEST_F(EnumValueTest, AnOutOfRangeIndexFromTheConstructorMakesAnInvalidValue) {
    // The constructor stores the index without a range check, so the value keeps "5" and only
    // isValid rejects it.
    EnumValue v(&e, 5);
    EXPECT_EQ(v, QStringList({"5", "Curve"}));

    MessageCapture capture;
    EXPECT_FALSE(EnumValue::isValid(v));
    EXPECT_TRUE(capture.Contains("EnumValue:: value is out of range: \"5\""));
    EXPECT_EQ(v.toString(), "");
    EXPECT_EQ(v.getMultiline(), "");
}

// setValue tests the index or name it is given: a valid one is taken whatever the value held, one outside the
// members is refused and the value stays as it was.
TEST_F(EnumValueTest, SetValueTestsTheNewMemberNotTheOldOne) {
    struct Case {
        const char* what;
        EnumValue start;
        std::function<void(EnumValue&)> set;
        QStringList expected;
        bool refused;
    };
    // A name is stored as its index, so setting "Log" gives "2". A refused call keeps even a bad
    // old value: 5 stays 5 when 7 is offered. Without an enumeration there are no members, so
    // index 0 is refused too.
    const std::vector<Case> cases = {
        {"an index after an out-of-range one", EnumValue(&e, 5), [](EnumValue& v) { v.setValue(1); },
         {"1", "Curve"}, false},
        {"a name after an out-of-range one", EnumValue(&e, 5), [](EnumValue& v) { v.setValue(QString("Log")); },
         {"2", "Curve"}, false},
        {"a name after a non-member name", EnumValue("Curve", QString("x")),
         [](EnumValue& v) { v.setValue(QString("S-Curve")); }, {"1", "Curve"}, false},
        {"a valid index", EnumValue(&e, 1), [](EnumValue& v) { v.setValue(2); }, {"2", "Curve"}, false},
        {"a disabled member still counts", EnumValue(&e, 0), [](EnumValue& v) { v.setValue(QString("Log")); },
         {"2", "Curve"}, false},
        {"an index past the end", EnumValue(&e, 1), [](EnumValue& v) { v.setValue(3); }, {"1", "Curve"}, true},
        {"a negative index", EnumValue(&e, 1), [](EnumValue& v) { v.setValue(-1); }, {"1", "Curve"}, true},
        {"a name that is not a member", EnumValue(&e, 1), [](EnumValue& v) { v.setValue(QString("x")); },
         {"1", "Curve"}, true},
        {"an out-of-range index stays out of range", EnumValue(&e, 5), [](EnumValue& v) { v.setValue(7); },
         {"5", "Curve"}, true},
        {"a value of no enumeration", EnumValue(), [](EnumValue& v) { v.setValue(0); }, {"0", ""}, true},
    };
    // Log is switched off before the setters run, so the cases that select it show that a disabled
    // member can still be set.
    e.setMemberEnabled("Log", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setter works on a copy, because the case itself is const.
        EnumValue v = c.start;
        MessageCapture capture;
        c.set(v);
        EXPECT_EQ(v, c.expected);
        // The message must appear exactly when the new member is refused, so an accepted value
        // that still logs it fails as well.
        EXPECT_EQ(capture.Contains("EnumValue::setValue, isValid() false"), c.refused) << capture.All();
    }
}

TEST_F(EnumValueTest, BuiltByNameSelectsTheMember) {
    EXPECT_EQ(EnumValue("Curve", 2), QStringList({"2", "Curve"}));
    const EnumValue v("Curve", QString("S-Curve"));
    EXPECT_EQ(v.value(), 1);
    // The value leads back to the very Enum object registered under its name.
    EXPECT_EQ(v.type(), &e);
    EXPECT_EQ(v.toString(), "S-Curve");
    EXPECT_EQ(v.getMultiline(), "S\nCurve");

    EnumValue unknown("Curve", QString("x"));
    // An unknown name is stored as index -1 with the enumeration still set, which differs from an
    // unknown enumeration, where the whole value stays at its default.
    EXPECT_EQ(unknown.at(0), "-1");
    EXPECT_EQ(unknown.toString(), "");
}

TEST(EnumValueNoType, AnUnknownEnumerationLeavesTheDefault) {
    MessageCapture capture;
    const EnumValue byIndex("Nowhere", 0);
    const EnumValue byName("Nowhere", QString("B"));
    EXPECT_EQ(byIndex, EnumValue());
    EXPECT_EQ(byIndex, QStringList({"0", ""}));
    EXPECT_EQ(byIndex.type(), nullptr);
    EXPECT_EQ(byName.type(), nullptr);
    // The number in brackets tells the two constructors apart: 1 takes an index, 2 takes a name.
    EXPECT_TRUE(capture.Contains("EnumValue constructor(1): called with _enum = NULL (Nowhere, 0)"));
    EXPECT_TRUE(capture.Contains("EnumValue constructor(2): called with _enum = NULL (Nowhere B)"));

    // Without an enumeration the index is dropped too: the result is "0" with an empty name, not
    // "1".
    EnumValue nullType(nullptr, 1);
    EXPECT_EQ(nullType, EnumValue());
}

} // namespace
