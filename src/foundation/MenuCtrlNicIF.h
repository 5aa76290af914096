#pragma once

#include "foundation/SystemVars.h"

#include <QString>

// The model-to-GUI bridge's network-card senders, called by the controller core (the property getter and the
// network-card watcher), which sits below the bridge. The bridge implements them and the program registers it;
// until then nothing is sent.
class MenuCtrlNicIF {
public:
    virtual ~MenuCtrlNicIF() = default;

    // Each is one "Enet" property change whose value starts with the card number; 0 when it was sent, -9989 when
    // there was no GUI to send it to.
    virtual int SendNICDHCPMode(eNICNum card, tag_eDHCPMode mode) = 0;
    virtual int SendNICActiveIPAddr(eNICNum card, const QString& address) = 0;
    virtual int SendNICNetmask(eNICNum card, const QString& mask) = 0;
    virtual int SendNICMAC(eNICNum card, const QString& mac) = 0;
    virtual int SendNICStatus(eNICNum card, bool running) = 0;
};

// The registered senders, or null.
MenuCtrlNicIF* GetMenuCtrlNicIF();
void SetMenuCtrlNicIF(MenuCtrlNicIF* senders);
