#pragma once

#include "foundation/MenuCtrlNicIF.h"

#include <QString>

// The model-to-GUI bridge: it turns what the controller learns into property changes for the GUI. Only the
// network-card senders are here so far; the bridge's observers of the live objects join them.
class MenuCtrlInterface : public MenuCtrlNicIF {
public:
    MenuCtrlInterface() = default;
    MenuCtrlInterface(const MenuCtrlInterface&) = delete;
    MenuCtrlInterface& operator=(const MenuCtrlInterface&) = delete;

    // Each is one "Enet" property change whose value starts with the card number; nothing without a GUI.
    void SendNICDHCPMode(eNICNum card, tag_eDHCPMode mode) override;
    void SendNICActiveIPAddr(eNICNum card, const QString& address) override;
    void SendNICNetmask(eNICNum card, const QString& mask) override;
    void SendNICMAC(eNICNum card, const QString& mac) override;
    void SendNICStatus(eNICNum card, bool running) override;
};

// The program's bridge, built on first use.
MenuCtrlInterface* GetMenuCtrlInterface();
