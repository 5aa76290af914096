#pragma once

#include "foundation/GenericMUTEX.h"
#include "foundation/SystemVars.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QNetworkInterface;

// One network interface as the manager keeps it: what the system reported when it was read.
struct NicInterface {
    struct Entry {
        QHostAddress address;
        QHostAddress netmask;
    };

    QString name;
    bool valid = false;
    bool up = false;
    bool running = false;
    bool broadcast = false;
    bool multicast = false;
    QList<Entry> entries;
    // Six two-digit hexadecimal bytes separated by colons.
    QString hardwareAddress;

    static NicInterface From(const QNetworkInterface& system);
};

// Reads the system's interface list, in the system's order.
using NicInterfaceReader = std::function<QList<NicInterface>()>;

// The network-card manager: the controller's two network cards (0 and 1), picked once from the system's interface
// list when the manager is built. It only reads: addresses, netmask, MAC address and the up flag stay as they were
// then; only the running state is read again. A card that was not found, or a card number other than 0 and 1,
// answers "0.0.0.0", empty text, false or none.
class BNicManager {
public:
    static constexpr const char* kInterfacesFile = "/etc/network/interfaces";
    static constexpr unsigned char kNoPosition = 255;

    // The system's interfaces and configuration file.
    BNicManager();
    BNicManager(NicInterfaceReader reader, std::string configFile);
    virtual ~BNicManager() = default;
    BNicManager(const BNicManager&) = delete;
    BNicManager& operator=(const BNicManager&) = delete;

    // The card's interface copy, or null.
    const NicInterface* getNic(eNICNum nic) const;
    // The protocol is not used: the card's first IPv4 address, else its first address of any kind.
    virtual QHostAddress getActiveNicAddress(eNICNum nic, QAbstractSocket::NetworkLayerProtocol protocol);
    // The netmask of the card's first address entry, whatever its kind.
    virtual QHostAddress getActiveNicNetmask(eNICNum nic, QAbstractSocket::NetworkLayerProtocol protocol);
    virtual QString getMacAddress(eNICNum nic);
    virtual bool isStatic(eNICNum nic);
    virtual bool isUp(eNICNum nic);
    // Whether the interface now at the card's position in the system's list is running.
    virtual bool isRunning(eNICNum nic);

private:
    struct Card {
        bool up = false;
        bool isStatic = false;
        unsigned char position = kNoPosition;
        std::optional<NicInterface> nic;
    };

    const Card* CardOf(eNICNum nic) const;
    static bool ConfiguredStatic(const QString& name, const std::string& configFile);

    NicInterfaceReader m_reader;
    std::array<Card, 2> m_cards;
    mutable GenericMUTEX m_lock{"BNicManager mutex"};
};

// The program's manager; never null.
BNicManager* GetBNicManager();
// Puts another manager (not owned) in place of the program's; null goes back to the program's own.
void SetBNicManager(BNicManager* manager);
