/*
 * Turns panel knob events into new values for a list of properties that its owner supplies. Each
 * event picks a property by knob number, takes the detents as the step or accelerates them by the
 * property's range, and limits the result to that range. The outcome is only announced through
 * knobValueChanged, never written to the property. Events arrive between knobStartSignals and
 * knobStopSignals, and are ignored until a list has been set.
 */
#include "gui/controls/KnobHandler.h"

#include "foundation/Property.h"
#include "gui/controls/KnobEventSource.h"
#include "gui/kit/Colors.h"

#include <QWidget>

#include <cmath>

namespace {

Enum* buildSensitivityEnum() {
    // Never destroyed, so it stays registered through the whole shutdown.
    auto* sensitivity = new Enum("Sensitivity");
    // The order matters: onKnobEvent tests for value 1 to accelerate, so "Coarse" has to stay
    // second.
    sensitivity->addMember("Fine", Colors::functionButtonColor, Colors::white);
    sensitivity->addMember("Coarse", Colors::functionButtonColor, Colors::white);
    return sensitivity;
}

struct RangeDivisorRow {
    double rangeBelow;
    double divisor;
};
// Keep the rows ascending, since the first limit above the range wins. The test is strict: a range
// of exactly 20 takes 7.2, and 15000 or more falls through to 1.
constexpr RangeDivisorRow kRangeDivisors[] = {
    {3, 100}, {7, 10.2}, {20, 9.2}, {60, 7.2}, {500, 5.2}, {5000, 4.2}, {10000, 3.2}, {15000, 1.9},
};

} // namespace

Enum* const KnobHandler::s_eSensitivityEnum = buildSensitivityEnum();

KnobHandler::KnobHandler(QWidget* parent) : QObject(parent), m_sensitivity(s_eSensitivityEnum, 0) {}

double KnobHandler::rangeDivisor(const QVariant& minimum, const QVariant& maximum) {
    const double range = maximum.toDouble() - minimum.toDouble();
    for (const RangeDivisorRow& row : kRangeDivisors) {
        if (range < row.rangeBelow)
            return row.divisor;
    }
    return 1;
}

double KnobHandler::acceleratedStep(int detents, double divisor, bool isDouble) {
    const double v = detents;
    // Growth is quadratic: with divisor 5.2, 10 detents give 19 units for an integer, or about
    // 1923 hundredths (19.23) for a double.
    double d = isDouble ? ((v / divisor) * 100) * v : std::trunc((v / divisor) * v);
    // Squaring lost the direction, so it is put back here.
    if (detents < 0)
        d = -d;
    return d;
}

bool KnobHandler::isDoubleValue(const QVariant& minimum) {
    // A float is a real value too: stepped as an integer it would read "100.00" as 0.
    return minimum.typeId() == QMetaType::Double || minimum.typeId() == QMetaType::Float;
}

QVariant KnobHandler::steppedValue(const QVariant& old, double step, const QVariant& minimum, const QVariant& maximum) {
    if (isDoubleValue(minimum)) {
        double value = old.toDouble() + step / 100;
        if (minimum.toDouble() > value)
            value = minimum.toDouble();
        else if (value > maximum.toDouble())
            value = maximum.toDouble();
        return value;
    }
    int value = old.toInt() + static_cast<int>(step);
    if (value < minimum.toInt())
        value = minimum.toInt();
    else if (value > maximum.toInt())
        value = maximum.toInt();
    return value;
}

EnumValue KnobHandler::getSensitivity() {
    return m_sensitivity;
}

void KnobHandler::setSensitivity(EnumValue sensitivity) {
    m_sensitivity.setValue(sensitivity.value());
}

void KnobHandler::setPropertyStartIndex(int index) {
    m_iPropertyStartIndex = index;
}

// An invalid variant leaves the current sensitivity unchanged.
void KnobHandler::setSensitivity(QVariant sensitivity) {
    if (EnumValue::isValid(sensitivity))
        m_sensitivity.setValue(EnumValue(sensitivity.toStringList()).value());
}

void KnobHandler::setKnobProperties(QList<Property*>* properties) {
    m_pProperties = properties;
}

void KnobHandler::knobStartSignals() {
    KnobEventSource::connectKnobs(this);
}

void KnobHandler::knobStopSignals() {
    KnobEventSource::disconnectKnobs(this);
}

tag_eSysErrors KnobHandler::onKnobEvent(int iKnobNumber, int iValue) {
    if (!m_pProperties || iKnobNumber < 0 || iKnobNumber >= m_pProperties->size())
        return SYS_OK;
    const Property* property = m_pProperties->at(iKnobNumber);
    if (!property)
        return SYS_OK;
    const bool isDouble = isDoubleValue(property->minimum());
    double step = iValue;
    if (m_sensitivity.value() == 1)
        step = acceleratedStep(iValue, rangeDivisor(property->minimum(), property->maximum()), isDouble);
    // The old value is read from the property at each event, so turns add up only if the owner has
    // applied the previous one.
    emit knobValueChanged(iKnobNumber, steppedValue(property->value(), step, property->minimum(), property->maximum()));
    return SYS_OK;
}
