#pragma once

#include "foundation/Enum.h"
#include "foundation/SysErrors.h"

#include <QList>
#include <QObject>
#include <QVariant>

class Property;

// The four panel knobs bound to a list of values without buttons: knob n adjusts element n of the owner's list,
// and the handler announces each new value; the owner applies it.
class KnobHandler : public QObject {
    Q_OBJECT

public:
    // "Sensitivity": 0 "Fine" (one unit per detent), 1 "Coarse" (accelerated).
    static Enum* const s_eSensitivityEnum;

    explicit KnobHandler(QWidget* parent);

    virtual EnumValue getSensitivity();
    virtual void setSensitivity(EnumValue sensitivity);
    virtual void setPropertyStartIndex(int index);
    virtual void setSensitivity(QVariant sensitivity);
    // The list stays the owner's: the handler neither copies nor deletes it.
    virtual void setKnobProperties(QList<Property*>* properties);
    virtual void knobStartSignals();
    virtual void knobStopSignals();

    // The step divisor of a value's range: wide ranges take bigger accelerated steps.
    static double rangeDivisor(const QVariant& minimum, const QVariant& maximum);
    // The accelerated step of `detents` for a value of that divisor, in hundredths for a double value and in units
    // for an integer one, with the sign of the detents.
    static double acceleratedStep(int detents, double divisor, bool isDouble);
    // A value's kind follows the type of its minimum.
    static bool isDoubleValue(const QVariant& minimum);
    // old + step (hundredths for doubles), limited to minimum..maximum.
    static QVariant steppedValue(const QVariant& old, double step, const QVariant& minimum, const QVariant& maximum);

signals:
    void knobValueChanged(int iKnob, QVariant value);

public slots:
    virtual tag_eSysErrors onKnobEvent(int iKnobNumber, int iValue);

private:
    EnumValue m_sensitivity;
    QList<Property*>* m_pProperties = nullptr;
    int m_iPropertyStartIndex = 0;
};
