#pragma once

#include "live/LiveEntity.h"
#include "model/Enet.h"

// The live Ethernet port keeps nothing: it passes the mask, MAC address and DHCP mode it is given on to its
// observers (the GUI shows them), the mask and MAC address exactly as received. Settings and status share the
// address, mask and gateway setters.
class Enet : public EnetSetIF, public EnetCmdIF, public EnetSetStatusIF, public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventNetMask = 1;
    static constexpr eFrameListenerEvent kEventMACAddress = 2;
    static constexpr eFrameListenerEvent kEventDHCPMode = 3;

    int SetIPAddress(std::string) override { return 0; }
    int SetNetMask(std::string value) override { return PassOn(kEventNetMask, value); }
    int SetGateway(std::string) override { return 0; }
    int SetDHCPMode(Mode value) override { return PassOn(kEventDHCPMode, value); }
    int SetMACAddress(std::string value) override { return PassOn(kEventMACAddress, value); }
    int Reset() override { return 0; }
};
