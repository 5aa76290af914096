#pragma once

#include "gui/controls/VirtualKeypad.h"

#include <QHostAddress>
#include <QString>
#include <QVariant>

// Types a host address or a subnet mask with digits and dots; Enter reports it as text only when it is one the
// entry can use, and otherwise tells the operator what is wrong with the entry it names.
class VirtualIPAddrKeypad : public VirtualKeypad {
    Q_OBJECT
    Q_PROPERTY(QVariant tag READ tag WRITE setTag)

public:
    // What the entry takes: an address a controller can be given, or the mask of its network.
    enum class Entry { HostAddress, SubnetMask };

    explicit VirtualIPAddrKeypad(QWidget* parent);

    QVariant tag() const { return m_tag; }
    void setTag(QVariant tag) { m_tag = tag; }
    QString name() const { return m_sName; }
    // What is being entered ("IP Address", "Subnet Mask"), for the error message.
    void setName(QString name) { m_sName = name; }
    Entry entry() const { return m_entry; }
    void setEntry(Entry entry) { m_entry = entry; }

    void createControls() override;
    void updateKeypad(VirtualKeypad::Buttons key) override;

    // A typed address as it is meant: a complete IPv4 dotted quad whose fields are all read as decimal, so that
    // "192.168.010.005" is 192.168.10.5, or an IPv6 address. Null for any other text.
    static QHostAddress readAddress(const QString& text);
    // Whether text is an address worth configuring: an IPv4 host address (none of this-network 0/8, loopback 127/8,
    // multicast, reserved or broadcast) or an IPv6 address that is none of loopback, any-address or multicast.
    static bool isUsableHostAddress(const QString& text);
    // Whether text is an IPv4 subnet mask: leading ones then zeros, neither all zeros nor all ones.
    static bool isSubnetMask(const QString& text);
    bool accepts(const QString& text) const;

protected:
    // A dot typed on the keyboard is the dot key, so the address reads as typed.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Reports text when the entry takes it; otherwise shows the entry's error message and reports nothing.
    bool reportIfAccepted(const QString& text);

    QVariant m_tag;
    QVariant m_address;
    QString m_sName = QStringLiteral("number");
    Entry m_entry = Entry::HostAddress;
};
