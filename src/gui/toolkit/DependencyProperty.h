#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

// A named property with a display name, announcing its changes to whoever shows or stores it.
class DependencyProperty : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString friendlyName READ friendlyName WRITE setFriendlyName)
public:
    DependencyProperty(QObject* parent, const char* name, QMetaType type);

    const QString& name() const { return m_name; }
    const QString& friendlyName() const { return m_friendlyName; }
    void setFriendlyName(const QString& friendlyName) { m_friendlyName = friendlyName; }
    const QVariant& value() const { return m_value; }

signals:
    void changed(QObject* propertyOwner, const char* propertyName, QVariant value, QObject* setter);
    void changed(QObject* propertyOwner, const char* propertyName, QVariant value);
    void changed();

private:
    QString m_name;
    QString m_friendlyName;
    QVariant m_value;
    // The rest of a property's state as the toolkit lays it out; nothing in this program sets or reads it.
    QVariant m_secondValue;
    QVariant m_thirdValue;
    QString m_text;
    QVariant m_fourthValue;
};
