/*
 * Tests a named value that signals its changes and can hold a number, a string or a member of an
 * Enum. A member is stored as a string list of its index and the Enum's name, and most of the
 * special cases come from that form. The fixture supplies a three-member Enum and a counter of
 * change signals.
 */
#include "foundation/Property.h"

#include "foundation/Enum.h"
#include "support/MessageCapture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Counts changed() through a lambda, the way a screen listens to its knobs.
class PropertyTest : public ::testing::Test {
protected:
    PropertyTest() : letters("Letters") {
        letters.addMember("A", Qt::red, Qt::white);
        letters.addMember("B", Qt::green, Qt::white);
        letters.addMember("C", Qt::blue, Qt::white);
    }

    // The property is also the context of the connection, so the connection ends with it, while
    // the counter runs on over several properties.
    void watch(Property& p) {
        QObject::connect(&p, &Property::changed, &p, [this] { ++changes; });
    }

    // Lives in the fixture and so outlasts the properties in the test bodies, whose values refer
    // to it by name.
    Enum letters;
    int changes = 0;
};

TEST_F(PropertyTest, SetValueAnnouncesEveryStoreEvenOfTheSameValue) {
    Property gain("Gain", "Gain", 50, 0, 100, 50);
    watch(gain);
    gain.setValue(50);
    gain.setValue(50);
    gain.setValue(150); // no range test: the caller keeps within bounds
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(gain.value(), QVariant(150));
}

TEST_F(PropertyTest, TypeIsTakenFromTheInitialValue) {
    const Property position("Pos", "Position", 12.5, 0.0, 100.0, 0.0);
    EXPECT_EQ(position.type(), 6);
    const Property curve("Curve", "Curve", QVariant(EnumValue(&letters, 1)), 0, 2, 0);
    EXPECT_EQ(curve.type(), QMetaType::QStringList);
}

TEST_F(PropertyTest, ToStringNamesTheMemberOfAnEnumValue) {
    struct Case {
        QVariant value;
        const char* text;
    };
    // The last case names index 9 of an Enum with three members, which gives an empty text and no
    // failure.
    const std::vector<Case> cases = {
        {QVariant(EnumValue(&letters, 2)), "C"},
        {QVariant(12.5), "12.5"},
        {QVariant(-7), "-7"},
        {QVariant(QString("wipe")), "wipe"},
        {QVariant(QStringList{"9", "Letters"}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Property p("P", "P", c.value, QVariant(), QVariant(), QVariant());
        EXPECT_EQ(p.toString(), c.text);
    }
}

TEST_F(PropertyTest, SetValueStringSelectsAMemberOfAnEnumValue) {
    Property curve("Curve", "Curve", QVariant(EnumValue(&letters, 0)), 0, 2, 0);
    watch(curve);
    // The string is the index of the member and not its label, so "1" selects "B".
    curve.setValueString("1");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(curve.value(), QVariant(QStringList{"1", "Letters"}));
    EXPECT_EQ(curve.toString(), "B");
}

TEST_F(PropertyTest, SetValueStringRefusesAValueThatIsNoList) {
    // An empty list has the right type but no index to replace, so it is refused just like a
    // number.
    for (const QVariant& value : {QVariant(42), QVariant(QStringList())}) {
        SCOPED_TRACE(value.typeName());
        Property p("P", "P", value, QVariant(), QVariant(), QVariant());
        watch(p);
        MessageCapture capture;
        p.setValueString("1");
        EXPECT_TRUE(capture.Contains("Property::setValueString(), Cannot convert"));
        EXPECT_EQ(p.value(), value);
    }
    // Checked after both cases: a refused value must not be announced as a change.
    EXPECT_EQ(changes, 0);
}

} // namespace
