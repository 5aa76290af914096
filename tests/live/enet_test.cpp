/*
 * Feeds network sections through the handler into a live Enet and checks which values it reports.
 * MAC address, mask and mode lead to events, whereas IP address and gateway are accepted without
 * one.
 */
#include "live/Enet.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Masks are passed on as the text received, so 0xffffff00 is not rewritten in dotted form, and the
// static mask uses the same event as the plain one. Mode is the exception to passing values
// through: 5 is reported as 0.
TEST(LiveEnet, reportsMaskMACAndDHCPModeAsReceived) {
    const struct {
        const char* section;
        std::vector<std::string> events;
    } cases[] = {
        {"<Enet Num=\"0\"><MACAddress>00:0a:95:9D:68:16</MACAddress><IP>10.1.1.2</IP><Mask>255.255.0.0</Mask>"
         "<Gateway>10.1.1.1</Gateway></Enet>",
         {"2: 00:0a:95:9D:68:16", "1: 255.255.0.0"}},
        {"<Enet Num=\"0\"><StaticIP>10.0.0.2</StaticIP><StaticMask>0xffffff00</StaticMask>"
         "<StaticGateway>10.0.0.1</StaticGateway><Mode>1</Mode></Enet>",
         {"1: 0xffffff00", "3: 1"}},
        {"<Enet Num=\"0\"><Mode>5</Mode></Enet>", {"3: 0"}},
    };
    for (const auto& c : cases) {
        Enet enet;
        EventLog observer;
        enet.RegisterObserver(&observer);
        EnetHandler handler;
        auto store = ParseStore(c.section);
        handler.ProcessXMLSettings(*store, &enet, &enet);
        EXPECT_EQ(observer.events, c.events) << c.section;
    }
}

// The address is set through both the settings and the status interface, and even an empty MAC
// address is answered with 0.
TEST(LiveEnet, everyOperationAnswersZero) {
    Enet enet;
    EnetSetIF& set = enet;
    EnetSetStatusIF& status = enet;
    EXPECT_EQ(set.SetIPAddress("1.2.3.4"), 0);
    EXPECT_EQ(set.SetGateway("1.2.3.1"), 0);
    EXPECT_EQ(status.SetIPAddress("1.2.3.4"), 0);
    EXPECT_EQ(enet.Reset(), 0);
    EXPECT_EQ(enet.SetMACAddress(""), 0);
}

} // namespace
