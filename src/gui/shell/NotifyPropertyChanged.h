#pragma once

#include <QVariant>

// Opaque: no object of this kind is ever made.
class IObjectURL;

// Property-change notices addressed by object URL. The touch-screen window implements it with an empty body;
// nothing calls it.
class INotifyPropertyChanged {
public:
    virtual ~INotifyPropertyChanged() = default;
    virtual void PropertyChanged(IObjectURL* object, char* property, QVariant& value) = 0;
};
