#pragma once

#include "bridge/events/EventFamilies.h"
#include "foundation/FrameEnums.h"
#include "foundation/PanelTypes.h"

#include <QStringList>
#include <QVariant>

#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>

// What the event handlers share: reading the sender's text back, the device forms and value forms the GUI expects,
// and sending one change.

// One change through the GUI the call obtained.
void SendChange(const EventContext& context, const QString& device, const char* property, const QVariant& value);
// One change through the program's GUI: 0 when sent, -9989 when there is no GUI to send it to.
int SendToGui(const char* device, const char* property, const QString& value);

// "DSK" for panel type 0 (the half M/E), "M/E m, Key k" (counted from 1) for panel type 1; none for other panels.
std::optional<QString> KeyDeviceString(int panelType, int me, int key);
// The device text of an input connector or an output-card channel (TranslateInputTypeParentToString).
QString InputDeviceString(eInputTypeParent parent, unsigned short number, unsigned short sub,
                          tag_eConnectorType connector);
// A colour as the GUI takes it: "Y Cb Cr" video levels.
QString ColorLevelsText(int y, int cb, int cr);
// A fractional keyer or key-frame value: text with exactly two decimals.
QVariant TwoDecimalText(double value);

// Blank-separated numbers read the way "%d %d ..." (or "%f ...") reads them: reading stops at the first field that
// is not a number. Fields not read hold 0; count says how many were read.
template <class T, std::size_t N> struct TextFields {
    std::array<T, N> value{};
    int count = 0;
    bool Complete() const { return count == static_cast<int>(N); }
    T operator[](std::size_t i) const { return value[i]; }
};

template <std::size_t N> TextFields<int, N> ReadIntFields(const char* text) {
    TextFields<int, N> fields;
    int used = 0;
    while (text != nullptr && fields.count < static_cast<int>(N) &&
           std::sscanf(text, " %d%n", &fields.value[fields.count], &used) == 1) {
        text += used;
        ++fields.count;
    }
    return fields;
}

template <std::size_t N> TextFields<float, N> ReadFloatFields(const char* text) {
    TextFields<float, N> fields;
    int used = 0;
    while (text != nullptr && fields.count < static_cast<int>(N) &&
           std::sscanf(text, " %f%n", &fields.value[fields.count], &used) == 1) {
        text += used;
        ++fields.count;
    }
    return fields;
}

// How a sender separates its fields.
enum class FieldSeparator : char { Bar = '|', Blank = ' ' };
// The text split at the separator, empty parts kept.
QStringList SplitFields(const QString& text, FieldSeparator separator);

// The input device text of the first four fields: input parent, number, sub-number, connector.
template <std::size_t N> QString InputDeviceFromFields(const TextFields<int, N>& fields) {
    static_assert(N >= 4);
    return InputDeviceString(static_cast<eInputTypeParent>(fields[0]), static_cast<unsigned short>(fields[1]),
                             static_cast<unsigned short>(fields[2]), static_cast<tag_eConnectorType>(fields[3]));
}

// The text split at "|", empty parts kept.
QStringList SplitBarFields(const QString& text);
