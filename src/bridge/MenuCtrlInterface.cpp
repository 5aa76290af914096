#include "bridge/MenuCtrlInterface.h"

#include "foundation/GuiControl.h"

namespace {
void SendEnet(const char* device, const QString& value) {
    SendToGUI(QString::fromLatin1(device), QStringLiteral("Enet"), QVariant(value));
}

QString CardAnd(eNICNum card, const QString& text) {
    return QString::number(static_cast<int>(card)) + QLatin1Char(' ') + text;
}
} // namespace

void MenuCtrlInterface::SendNICDHCPMode(eNICNum card, tag_eDHCPMode mode) {
    SendEnet("DHCP_Mode", CardAnd(card, QString::number(static_cast<int>(mode))));
}

void MenuCtrlInterface::SendNICActiveIPAddr(eNICNum card, const QString& address) {
    SendEnet("IP_Actual", CardAnd(card, address));
}

void MenuCtrlInterface::SendNICNetmask(eNICNum card, const QString& mask) {
    SendEnet("Netmask", CardAnd(card, mask));
}

void MenuCtrlInterface::SendNICMAC(eNICNum card, const QString& mac) {
    SendEnet("MAC", CardAnd(card, mac));
}

void MenuCtrlInterface::SendNICStatus(eNICNum card, bool running) {
    SendEnet("Status", CardAnd(card, QString::number(running ? 1 : 0)));
}

MenuCtrlInterface* GetMenuCtrlInterface() {
    static MenuCtrlInterface bridge;
    return &bridge;
}
