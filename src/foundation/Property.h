#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <utility>

// One value that the operator turns with a knob or types on a keypad. Callers keep the value within its minimum and
// maximum; every store is announced, so a screen can resend a value the operator re-entered unchanged.
class Property : public QObject {
    Q_OBJECT
public:
    Property(const char* name, const char* label, QVariant value, QVariant minimum, QVariant maximum,
             QVariant defaultValue, QObject* parent = nullptr);

    const QString& name() const { return m_name; }
    const QVariant& value() const { return m_value; }
    int type() const { return m_type; }
    const QVariant& minimum() const { return m_minimum; }
    const QVariant& maximum() const { return m_maximum; }
    const QVariant& defaultValue() const { return m_default; }
    const QString& label() const { return m_label; }

    void setValue(QVariant value);
    // For ranges that follow another setting (an offset bounded by the current format).
    void setLimits(QVariant minimum, QVariant maximum);
    // For a value whose units change (a width in pixels or in per cent): its caption and default follow.
    void setLabel(const QString& label) { m_label = label; }
    void setDefaultValue(QVariant value) { m_default = std::move(value); }
    QString toString() const;
    // Replaces the member index of a string-list value (an EnumValue) with the text.
    void setValueString(const QString& text);

signals:
    void changed();

private:
    QString m_name;
    QVariant m_value;
    int m_type;
    QVariant m_minimum;
    QVariant m_maximum;
    QVariant m_default;
    QString m_label;
};
