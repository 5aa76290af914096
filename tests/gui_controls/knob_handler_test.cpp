/*
 * Checks how a knob turn becomes a proposed new value for the property at the knob's index. The
 * handler takes a list of properties and a Fine or Coarse sensitivity; onKnobEvent() then steps
 * the value, clamps it to the property's range and emits knobValueChanged, leaving the property
 * untouched. The static helpers rangeDivisor(), isDoubleValue() and steppedValue() are also tested
 * on their own.
 */
#include "foundation/Property.h"
#include "gui/controls/KnobHandler.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>

namespace {

class KnobHandlerTest : public ::testing::Test {
protected:
    KnobHandlerTest() { ensureGuiApplication(); }
};

TEST_F(KnobHandlerTest, sensitivityEnumerationHasFineAndCoarse) {
    // Looked up before this test builds a handler, so the enumeration must be registered without
    // one.
    Enum* sensitivity = Enum::all().value("Sensitivity");
    ASSERT_NE(sensitivity, nullptr);
    EXPECT_EQ(sensitivity, KnobHandler::s_eSensitivityEnum);
    EXPECT_EQ(sensitivity->memberNames(), QStringList({"Fine", "Coarse"}));
    EXPECT_EQ(sensitivity->backColor(1), QColor(51, 102, 204));
    EXPECT_EQ(sensitivity->textColor(0), QColor(255, 255, 255));

    KnobHandler handler(nullptr);
    EXPECT_EQ(handler.getSensitivity().value(), 0);
    handler.setSensitivity(QVariant(42)); // not an enumeration value
    EXPECT_EQ(handler.getSensitivity().value(), 0);
    handler.setSensitivity(QVariant(EnumValue("Sensitivity", 1)));
    EXPECT_EQ(handler.getSensitivity().value(), 1);
    handler.setSensitivity(EnumValue("Sensitivity", 0));
    EXPECT_EQ(handler.getSensitivity().value(), 0);
}

TEST_F(KnobHandlerTest, knobAdjustsItsElementBySensitivity) {
    struct Case {
        const char* name;
        QVariant value, minimum, maximum;
        int sensitivity;
        int steps;
        double expected;
    };
    // Fine adds 1 per step to an int and 0.01 to a double. The coarse results fit steps * |steps|
    // / rangeDivisor: a range of 255 has divisor 5.2, so 10 steps give 100 / 5.2 = 19.2, cut to
    // 19, and 1 step gives 0.19, cut to 0. For the coarse double the divisor is 100, so 5 steps
    // give 25 / 100 = 0.25.
    const Case cases[] = {
        {"fine int", 100, 0, 255, 0, 1, 101},
        {"fine double", 0.5, 0.0, 1.0, 0, 1, 0.51},
        {"fine int large turn unaccelerated", 100, 0, 255, 0, 10, 110},
        {"coarse int one detent is no step", 100, 0, 255, 1, 1, 100},
        {"coarse int", 100, 0, 255, 1, 10, 119},
        {"coarse int negative", 100, 0, 255, 1, -10, 81},
        {"coarse double", 0.5, 0.0, 1.0, 1, 5, 0.75},
        {"coarse wide range", 0, 0, 20000, 1, 10, 100},
        {"clamped at minimum", 2, 0, 255, 0, -5, 0},
        {"clamped at maximum", 0.95, 0.0, 1.0, 0, 10, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KnobHandler handler(nullptr);
        handler.setSensitivity(EnumValue("Sensitivity", c.sensitivity));
        // Sits at index 0 so that knob 1 has to pick the second entry.
        Property other("a", "A", 1, 0, 9, 0);
        Property adjusted("b", "B", c.value, c.minimum, c.maximum, c.minimum);
        QList<Property*> list{&other, &adjusted};
        handler.setKnobProperties(&list);
        QSignalSpy spy(&handler, &KnobHandler::knobValueChanged);
        // The return value is 0 for ignored turns as well, so only the signal tells whether the
        // knob did anything.
        EXPECT_EQ(handler.onKnobEvent(1, c.steps), 0);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
        EXPECT_NEAR(spy.at(0).at(1).value<QVariant>().toDouble(), c.expected, 1e-9);
        // The handler never writes the value.
        EXPECT_EQ(adjusted.value(), c.value);
    }
}

TEST_F(KnobHandlerTest, knobsWithoutAValueDoNothing) {
    KnobHandler handler(nullptr);
    QSignalSpy spy(&handler, &KnobHandler::knobValueChanged);
    EXPECT_EQ(handler.onKnobEvent(0, 1), 0); // no list
    Property only("a", "A", 1, 0, 9, 0);
    QList<Property*> list{&only, nullptr};
    handler.setKnobProperties(&list);
    EXPECT_EQ(handler.onKnobEvent(1, 1), 0); // null entry
    EXPECT_EQ(handler.onKnobEvent(2, 1), 0); // beyond the list
    EXPECT_EQ(handler.onKnobEvent(-1, 1), 0);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(KnobHandlerTest, rangeDivisorByRangeWidth) {
    struct Case {
        double range;
        double divisor;
    };
    // Pairs sit on both sides of each limit. A limit belongs to the band above it: 2.99 still
    // gives 100, while 3 gives 10.2.
    const Case cases[] = {{0, 100},    {2.99, 100}, {3, 10.2},    {6.9, 10.2},  {7, 9.2},   {19, 9.2},
                          {20, 7.2},   {59, 7.2},   {60, 5.2},    {499, 5.2},   {500, 4.2}, {4999, 4.2},
                          {5000, 3.2}, {9999, 3.2}, {10000, 1.9}, {14999, 1.9}, {15000, 1}, {65535, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        EXPECT_EQ(KnobHandler::rangeDivisor(QVariant(0.0), QVariant(c.range)), c.divisor);
    }
    // NaN compares false with every limit; the result is 1, as for the widest ranges.
    EXPECT_EQ(KnobHandler::rangeDivisor(QVariant(0.0), QVariant(std::nan(""))), 1);
}

TEST_F(KnobHandlerTest, valueKindFollowsTheMinimumsMetaType) {
    EXPECT_TRUE(KnobHandler::isDoubleValue(QVariant(0.0)));
    EXPECT_FALSE(KnobHandler::isDoubleValue(QVariant(0)));
    EXPECT_FALSE(KnobHandler::isDoubleValue(QVariant(0u)));
    EXPECT_TRUE(KnobHandler::isDoubleValue(QVariant(0.0f)));
    // The value may be text. A double step counts in hundredths: 100 - 50 / 100 = 99.5.
    EXPECT_DOUBLE_EQ(KnobHandler::steppedValue(QVariant(QStringLiteral("100.00")), -50, QVariant(0.0f), QVariant(100.0f)).toDouble(), 99.5);
    EXPECT_EQ(KnobHandler::steppedValue(QVariant(5), 2.9, QVariant(0u), QVariant(10u)).typeId(), QMetaType::Int);
    // 5 + 2.9 ends as 7, because the fraction is dropped and not rounded.
    EXPECT_EQ(KnobHandler::steppedValue(QVariant(5), 2.9, QVariant(0u), QVariant(10u)).toInt(), 7);
}

} // namespace
