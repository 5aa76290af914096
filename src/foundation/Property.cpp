/*
 * Holds a named value with its label, limits and default, and emits changed when the value is set.
 * Neither setter checks the new value against the limits.
 */
#include "foundation/Property.h"

#include "foundation/Enum.h"

#include <QDebug>
#include <QStringList>
#include <utility>

// m_type is read from m_value, so the class must declare m_value before it.
Property::Property(const char* name, const char* label, QVariant value, QVariant minimum, QVariant maximum,
                   QVariant defaultValue, QObject* parent)
    : QObject(parent), m_name(QString::fromUtf8(name)), m_value(std::move(value)), m_type(m_value.typeId()),
      m_minimum(std::move(minimum)), m_maximum(std::move(maximum)), m_default(std::move(defaultValue)),
      m_label(QString::fromUtf8(label)) {}

void Property::setValue(QVariant value) {
    m_value = std::move(value);
    emit changed();
}

QString Property::toString() const {
    if (EnumValue::isValid(m_value))
        return EnumValue(m_value.toStringList()).toString();
    return m_value.toString();
}

void Property::setValueString(const QString& text) {
    QStringList list = m_value.canConvert<QStringList>() ? m_value.toStringList() : QStringList();
    if (list.isEmpty()) {
        qDebug("Property::setValueString(), Cannot convert");
        return;
    }
    // Only the first element is replaced and the rest is kept: the list "A", "B" set to "C"
    // becomes "C", "B".
    list[0] = text;
    m_value = list;
    emit changed();
}

// Does not clamp the current value or emit changed.
void Property::setLimits(QVariant minimum, QVariant maximum) {
    m_minimum = std::move(minimum);
    m_maximum = std::move(maximum);
}
