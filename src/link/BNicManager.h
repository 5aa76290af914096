#pragma once

#include "foundation/SystemVars.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QString>

// The network-card manager: what the controller's two network cards (0 and 1) are running with. Only the readers
// the rest of the controller asks are here, each giving the answer for a card that was not found ("0.0.0.0", empty
// text, false); the remote subsystem fills them in from the system's interface list.
class BNicManager {
public:
    BNicManager() = default;
    virtual ~BNicManager() = default;
    BNicManager(const BNicManager&) = delete;
    BNicManager& operator=(const BNicManager&) = delete;

    // The protocol is not used: the card's first IPv4 address, else its first address of any kind.
    virtual QHostAddress getActiveNicAddress(eNICNum, QAbstractSocket::NetworkLayerProtocol) {
        return QHostAddress(QStringLiteral("0.0.0.0"));
    }
    virtual QHostAddress getActiveNicNetmask(eNICNum, QAbstractSocket::NetworkLayerProtocol) {
        return QHostAddress(QStringLiteral("0.0.0.0"));
    }
    // Six two-digit hexadecimal bytes separated by colons.
    virtual QString getMacAddress(eNICNum) { return QString(); }
    virtual bool isRunning(eNICNum) { return false; }
    virtual bool isStatic(eNICNum) { return false; }
};

// The program's manager; never null.
BNicManager* GetBNicManager();
// Puts another manager (not owned) in place of the program's; null goes back to the program's own.
void SetBNicManager(BNicManager* manager);
