#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <ostream>
#include <type_traits>
#include <utility>

// One (device, property, value) triple as the GUI hands it to the controller. Two triples are equal only when the
// value's type is the same too: a page that sends the text "1" where the frame expects the number 1 is wrong.
struct SentTriple {
    QString device;
    QString property;
    QVariant value;

    friend bool operator==(const SentTriple& a, const SentTriple& b) {
        return a.device == b.device && a.property == b.property && a.value.metaType() == b.value.metaType() &&
               a.value == b.value;
    }
    friend void PrintTo(const SentTriple& t, std::ostream* out) {
        const char* type = t.value.isValid() ? t.value.metaType().name() : "invalid";
        *out << "(\"" << t.device.toStdString() << "\", \"" << t.property.toStdString() << "\", " << type << ' '
             << t.value.toString().toStdString() << ')';
    }
};

// A triple to compare with: sent("Mode", "MEM_Action", 1) holds an int, sent("Num", "MEM_Info", "7,1") a text.
template <class Value> SentTriple sent(const char* device, const char* property, Value&& value) {
    SentTriple triple{QString::fromLatin1(device), QString::fromLatin1(property), QVariant()};
    if constexpr (std::is_convertible_v<Value, const char*>)
        triple.value = QVariant(QString::fromLatin1(value));
    else
        triple.value = QVariant::fromValue(std::forward<Value>(value));
    return triple;
}

// A value as the controller reports it to a page, for the tables of report cases.
struct ReportedTriple {
    const char* device;
    const char* property;
    const char* value;
};
