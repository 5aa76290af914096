#include "gui/controls/VirtualIPAddrKeypad.h"

#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"

#include <QHostAddress>
#include <QKeyEvent>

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

QHostAddress VirtualIPAddrKeypad::readAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.contains(QLatin1Char(':'))) {
        // The parser takes an embedded IPv4 part only without leading zeros, so nothing here reads as octal.
        QHostAddress address;
        return address.setAddress(trimmed) && address.protocol() == QAbstractSocket::IPv6Protocol ? address
                                                                                                   : QHostAddress();
    }
    // The general parser reads a field with a leading 0 as octal and takes shortened forms ("10.0.1"); an operator
    // means four decimal fields.
    const QStringList fields = trimmed.split(QLatin1Char('.'));
    if (fields.size() != 4)
        return QHostAddress();
    quint32 address = 0;
    for (const QString& field : fields) {
        if (field.isEmpty())
            return QHostAddress();
        uint value = 0;
        for (QChar c : field) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QHostAddress();
            value = value * 10 + static_cast<uint>(c.unicode() - '0');
            if (value > 255)
                return QHostAddress();
        }
        address = (address << 8) | value;
    }
    return QHostAddress(address);
}

bool VirtualIPAddrKeypad::isUsableHostAddress(const QString& text) {
    const QHostAddress address = readAddress(text);
    if (address.isNull())
        return false;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 first = address.toIPv4Address() >> 24;
        return first != 0 && first != 127 && first < 224;
    }
    return !address.isLoopback() && !address.isMulticast() &&
           !address.isEqual(QHostAddress(QHostAddress::AnyIPv6), QHostAddress::StrictConversion);
}

bool VirtualIPAddrKeypad::isSubnetMask(const QString& text) {
    const QHostAddress address = readAddress(text);
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const quint32 hostBits = ~address.toIPv4Address();
    // Contiguous exactly when the host bits are all ones below the network bits.
    return hostBits != 0 && hostBits != 0xFFFFFFFFu && (hostBits & (hostBits + 1)) == 0;
}

bool VirtualIPAddrKeypad::accepts(const QString& text) const {
    return m_entry == Entry::SubnetMask ? isSubnetMask(text) : isUsableHostAddress(text);
}

bool VirtualIPAddrKeypad::reportIfAccepted(const QString& text) {
    if (!accepts(text)) {
        DUZUtilities::ShowGlobalMessage(QStringLiteral("Please enter a valid ") + m_sName,
                                        QStringLiteral("Invalid ") + m_sName, kErrorSeverity, true);
        return false;
    }
    m_address = QVariant(text);
    emit valueReady(&m_address, Set);
    return true;
}

void VirtualIPAddrKeypad::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Period)
        updateKeypad(Period);
    else
        VirtualKeypad::keyPressEvent(event);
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
        if (accepts(text))
            addUndo(text);
        reportIfAccepted(text);
        return;
    }
    case Undo: {
        // The undo list is shared by the keypad's entries: an address recalled into the mask entry is refused
        // like a typed one. An empty list recalls nothing to report.
        const QString text = getUndo();
        if (!text.isEmpty())
            reportIfAccepted(text);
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
