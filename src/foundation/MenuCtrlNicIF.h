#pragma once

#include "foundation/SystemVars.h"

#include <QString>

// The model-to-GUI bridge's network-card senders, called by the controller core (the property getter and the
// network-card watcher), which sits below the bridge. The bridge implements them and the program registers it;
// until then nothing is sent.
class MenuCtrlNicIF {
public:
    virtual ~MenuCtrlNicIF() = default;

    // Each is one "Enet" property change whose value starts with the card number.
    virtual void SendNICDHCPMode(eNICNum card, tag_eDHCPMode mode) = 0;
    virtual void SendNICActiveIPAddr(eNICNum card, const QString& address) = 0;
    virtual void SendNICNetmask(eNICNum card, const QString& mask) = 0;
    virtual void SendNICMAC(eNICNum card, const QString& mac) = 0;
    virtual void SendNICStatus(eNICNum card, bool running) = 0;
};

// The registered senders, or null.
MenuCtrlNicIF* GetMenuCtrlNicIF();
void SetMenuCtrlNicIF(MenuCtrlNicIF* senders);
