/*
 * Passes the net mask, DHCP mode and MAC address to the observers as text, and always answers 0.
 */
#include "live/Enet.h"

int Enet::SetNetMask(std::string value) {
    UpdateObservers(kEventNetMask, value.c_str());
    return 0;
}

int Enet::SetDHCPMode(Mode value) {
    UpdateObserversF(kEventDHCPMode, "%d", static_cast<int>(value));
    return 0;
}

int Enet::SetMACAddress(std::string value) {
    UpdateObservers(kEventMACAddress, value.c_str());
    return 0;
}
