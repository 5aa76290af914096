#include "gui/controls/VirtualIPAddrKeypad.h"

#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"

#include <QHostAddress>

namespace {
constexpr int kErrorSeverity = 13;
} // namespace

VirtualIPAddrKeypad::VirtualIPAddrKeypad(QWidget* parent) : VirtualKeypad(parent, true) {
    createControls();
}

void VirtualIPAddrKeypad::createControls() {
    VirtualKeypad::createControls();
    for (TouchButton* key : gridButtons()) {
        const int id = key->tag().toInt();
        if (id == TrimMinus || id == TrimPlus || id == Invert)
            retireKey(key, false);
    }
}

bool VirtualIPAddrKeypad::isUsableHostAddress(const QString& text) {
    // The address parser also takes shortened IPv4 forms ("10.0.1"), which are typing slips here.
    if (!text.contains(QLatin1Char(':')) && text.split(QLatin1Char('.')).size() != 4)
        return false;
    QHostAddress address;
    if (!address.setAddress(text))
        return false;
    for (auto special : {QHostAddress::LocalHost, QHostAddress::LocalHostIPv6, QHostAddress::Broadcast,
                         QHostAddress::AnyIPv4, QHostAddress::AnyIPv6}) {
        if (address.isEqual(QHostAddress(special), QHostAddress::StrictConversion))
            return false;
    }
    return true;
}

void VirtualIPAddrKeypad::reportAddress(const QString& text) {
    m_address = QVariant(text);
    emit valueReady(&m_address, Set);
}

void VirtualIPAddrKeypad::updateKeypad(VirtualKeypad::Buttons key) {
    switch (key) {
    case TrimPlus:
    case TrimMinus:
    case Invert:
        return;
    case Enter: {
        setEntryStarted(false);
        const QString text = indicatorText();
        if (!isUsableHostAddress(text)) {
            DUZUtilities::ShowGlobalMessage(QStringLiteral("Please enter a valid ") + m_sName,
                                            QStringLiteral("Invalid ") + m_sName, kErrorSeverity, true);
            return;
        }
        addUndo(text);
        reportAddress(text);
        return;
    }
    case Undo: {
        const QString text = getUndo();
        reportAddress(text);
        setEntryStarted(false);
        setIndicatorText(text);
        return;
    }
    case Period:
        setIndicatorText(indicatorText() + QLatin1Char('.'));
        return;
    default:
        VirtualKeypad::updateKeypad(key);
        return;
    }
}
