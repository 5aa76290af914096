#pragma once

#include <QString>
#include <QVariant>

// The GUI's door into the controller: every GUI change and read is a device, a property and a value. It sits
// here, below both, so that the GUI reaches the controller without including it.
class IControllerInterface {
public:
    virtual ~IControllerInterface() = default;
    virtual void SetValue(QString device, QString property, QVariant value) = 0;
    // Fills value, or pushes a group of values to the GUI through its notifications and leaves value alone.
    virtual void GetValue(QString device, QString property, QVariant* value) = 0;
};
