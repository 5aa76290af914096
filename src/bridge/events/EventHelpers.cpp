/*
 * Turns model values into the device and value texts the GUI takes, and passes on single property
 * changes. Handlers give their context to SendChange, which drops the change silently when the
 * context has no GUI; SendToGui looks the GUI up itself and returns an error code instead. No
 * state is kept between calls.
 */
#include "bridge/events/EventHelpers.h"

#include "bridge/MenuCtrlInterface.h"
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/SysErrors.h"

void SendChange(const EventContext& context, const QString& device, const char* property, const QVariant& value) {
    if (context.gui != nullptr)
        context.gui->FrameValueChanged(device, QString::fromLatin1(property), value);
}

int SendToGui(const char* device, const char* property, const QString& value) {
    IGuiControlInterface* gui = GetGUIControl();
    if (gui == nullptr)
        return SYS_MISSING_IF;
    gui->FrameValueChanged(QString::fromLatin1(device), QString::fromLatin1(property), QVariant(value));
    return SYS_OK;
}

std::optional<QString> KeyDeviceString(int panelType, int me, int key) {
    if (panelType == HALF_MIXER_PANEL)
        return QStringLiteral("DSK");
    // Both indexes arrive counted from 0: me 1 and key 0 give "M/E 2, Key 1".
    if (panelType == MIXER_PANEL)
        return QStringLiteral("M/E %1, Key %2").arg(me + 1).arg(key + 1);
    return std::nullopt;
}

QString InputDeviceString(eInputTypeParent parent, unsigned short number, unsigned short sub,
                          tag_eConnectorType connector) {
    char device[kInputDeviceTextSize];
    TranslateInputTypeParentToString(parent, number, sub, connector, device);
    return QString::fromLatin1(device);
}

QString ColorLevelsText(int y, int cb, int cr) {
    return QString::asprintf("%d %d %d", y, cb, cr);
}

QVariant TwoDecimalText(double value) {
    return QVariant(QString::number(value, 'f', 2));
}

QStringList SplitFields(const QString& text, FieldSeparator separator) {
    // The enum's value is the separator character itself, so "a||b" split at Bar gives three
    // parts, the middle one empty.
    return text.split(QLatin1Char(static_cast<char>(separator)), Qt::KeepEmptyParts);
}

QStringList SplitBarFields(const QString& text) {
    return SplitFields(text, FieldSeparator::Bar);
}
