#pragma once

#include "gui/controls/VirtualKeypad.h"

#include <QString>
#include <QVariant>

// Types a host address with digits and dots; Enter reports it as text only when it is an address a controller can
// use, and otherwise tells the operator what is wrong with the entry it names.
class VirtualIPAddrKeypad : public VirtualKeypad {
    Q_OBJECT
    Q_PROPERTY(QVariant tag READ tag WRITE setTag)

public:
    explicit VirtualIPAddrKeypad(QWidget* parent);

    QVariant tag() const { return m_tag; }
    void setTag(QVariant tag) { m_tag = tag; }
    QString name() const { return m_sName; }
    // What is being entered ("IP Address", "Subnet Mask"), for the error message.
    void setName(QString name) { m_sName = name; }

    void createControls() override;
    void updateKeypad(VirtualKeypad::Buttons key) override;

    // Whether text is an address worth configuring: a complete IPv4 dotted quad or an IPv6 address that is none of
    // loopback, broadcast or any-address.
    static bool isUsableHostAddress(const QString& text);

private:
    void reportAddress(const QString& text);

    QVariant m_tag;
    QVariant m_address;
    QString m_sName = QStringLiteral("number");
};
