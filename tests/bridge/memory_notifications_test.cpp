/*
 * Calls the bridge's notification methods directly, without an event text, and compares what a
 * recording GUI receives. The bridge is shared by the tests, while each recorder lives only inside
 * its own test, so the presence of a GUI is decided by scope. Changes are compared as one ordered
 * list, which makes the order of the calls part of each check. With a GUI the calls return 0;
 * without one, or without a description, they return -9989 and send nothing.
 */
#include "bridge/MenuCtrlInterface.h"
#include "memory/PresetMgr.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

// Registers that do not exist: every enable state is 0.
TEST(MemoryNotifications, moduleEnablesOfAMissingRegister) {
    RecordingGui gui;
    // Ends the test at once if there is no preset manager, before any enable state is asked for.
    ASSERT_NE(GetPresetMgr(), nullptr);
    MenuCtrlInterface* bridge = GetMenuCtrlInterface();
    EXPECT_EQ(bridge->SendMemoryFMEEnables(12, 0), 0);
    // Index 5 is not refused: it is reported under device "1", as the second M/E.
    EXPECT_EQ(bridge->SendMemoryFMEEnables(12, 5), 0);
    EXPECT_EQ(bridge->SendMemoryHMEEnables(12, 0), 0);
    EXPECT_EQ(bridge->SendMemorySYSEnables(12), 0);
    EXPECT_EQ(bridge->SendMemoryCustEnables(12), 0);
    EXPECT_EQ(bridge->SendMemoryStillEnables(12), 0);
    // Device numbers do not follow the call order: the DVE is "7" and the aux outputs are "6", so
    // "7" stands before "6" in the expected list.
    EXPECT_EQ(bridge->SendMemoryDVEEnables(12), 0);
    EXPECT_EQ(bridge->SendMemoryAUXEnables(12), 0);
    std::string aux = "12";
    // The aux record is the register number followed by 60 states, 61 fields in all.
    for (int i = 0; i < 60; ++i)
        aux += ",0";
    const std::vector<GuiChange> expected = {
        {"0", "MEM_Module", "12,0,0,0,0,0,0,0"},
        {"1", "MEM_Module", "12,0,0,0,0,0,0,0"},
        {"2", "MEM_Module", "12,0,0,0,0,0,0"},
        {"3", "MEM_Module", "12,0,0,0,0,0,0,0,0,0"},
        {"4", "MEM_Module", "12,0,0,0,0,0"},
        {"5", "MEM_Module", "12,0,0,0"},
        {"7", "MEM_Module", "12,0,0,0,0"},
        {"6", "MEM_Module", aux},
    };
    EXPECT_EQ(gui.changes, expected);
}

TEST(MemoryNotifications, registerInformation) {
    RecordingGui gui;
    MenuCtrlInterface* bridge = GetMenuCtrlInterface();
    // The flags become 1 and 0, and the name comes last with its own comma unescaped. Splitting
    // "7,1,0,3,Show, act 2" at every comma would therefore cut the name in two.
    EXPECT_EQ(bridge->SendMemoryAvailLockName(7, true, false, 3, "Show, act 2"), 0);
    EXPECT_EQ(bridge->SendMemoryNameFlag(7, "Opening"), 0);
    // A description that is not there sends nothing.
    EXPECT_EQ(bridge->SendMemoryNameFlag(7, nullptr), -9989);
    // A recall names what it put in force: its own all-transition selection, and aux 1's source, aux 2's turned off.
    MemoryRecallFacts recalled;
    recalled.ownAllTransition = true;
    // Clears the whole array first, so that only the two entries set below differ from 0. The
    // record is the register, the all-transition flag, then 30 sources: 0, 2, 1 and 27 more zeros.
    recalled.auxSources.fill(0);
    recalled.auxSources[1] = 2;
    recalled.auxSources[2] = 1;
    EXPECT_EQ(bridge->SendMemoryRecallPerformed(7, recalled), 0);
    const std::vector<GuiChange> expected = {
        {"All", "MEM_Info", "7,1,0,3,Show, act 2"},
        {"Description", "MEM_Info", "7,Opening"},
        {"Recall", "MEM_Info", "7,1,0,2,1" + QString(",0").repeated(27).toStdString()},
    };
    EXPECT_EQ(gui.changes, expected);
}

TEST(MemoryNotifications, networkInterfaces) {
    RecordingGui gui;
    MenuCtrlInterface* bridge = GetMenuCtrlInterface();
    // The item becomes the device and the interface number leads the value, so NIC_1 with DHCP on
    // is "1 1". Both interfaces occur, so a fixed interface number would show up.
    EXPECT_EQ(bridge->SendNICDHCPMode(NIC_1, DHCP_ON), 0);
    EXPECT_EQ(bridge->SendNICActiveIPAddr(NIC_0, "192.168.0.20"), 0);
    EXPECT_EQ(bridge->SendNICNetmask(NIC_0, "255.255.255.0"), 0);
    EXPECT_EQ(bridge->SendNICMAC(NIC_1, "00:11:22:33:44:55"), 0);
    EXPECT_EQ(bridge->SendNICStatus(NIC_0, true), 0);
    const std::vector<GuiChange> expected = {
        {"DHCP_Mode", "Enet", "1 1"},
        {"IP_Actual", "Enet", "0 192.168.0.20"},
        {"Netmask", "Enet", "0 255.255.255.0"},
        {"MAC", "Enet", "1 00:11:22:33:44:55"},
        {"Status", "Enet", "0 1"},
    };
    EXPECT_EQ(gui.changes, expected);
}

// Without a GUI every notification answers -9989 and nothing reaches a GUI built afterwards.
TEST(MemoryNotifications, withoutGuiNothingIsSent) {
    MenuCtrlInterface* bridge = GetMenuCtrlInterface();
    // The calls are wrapped so that none runs until the loop below, and each carries a label that
    // names it when its status is wrong.
    const std::pair<const char*, std::function<int()>> notifications[] = {
        {"FME", [&] { return bridge->SendMemoryFMEEnables(1, 0); }},
        {"HME", [&] { return bridge->SendMemoryHMEEnables(1, 0); }},
        {"SYS", [&] { return bridge->SendMemorySYSEnables(1); }},
        {"Cust", [&] { return bridge->SendMemoryCustEnables(1); }},
        {"Still", [&] { return bridge->SendMemoryStillEnables(1); }},
        {"AUX", [&] { return bridge->SendMemoryAUXEnables(1); }},
        {"DVE", [&] { return bridge->SendMemoryDVEEnables(1); }},
        {"All", [&] { return bridge->SendMemoryAvailLockName(1, true, false, 0, "A"); }},
        {"Description", [&] { return bridge->SendMemoryNameFlag(1, "A"); }},
        {"Recall", [&] { return bridge->SendMemoryRecallPerformed(1, MemoryRecallFacts{}); }},
        {"DHCP_Mode", [&] { return bridge->SendNICDHCPMode(NIC_0, DHCP_OFF); }},
        {"IP_Actual", [&] { return bridge->SendNICActiveIPAddr(NIC_0, "10.0.0.1"); }},
        {"Netmask", [&] { return bridge->SendNICNetmask(NIC_0, "255.0.0.0"); }},
        {"MAC", [&] { return bridge->SendNICMAC(NIC_0, "00:00:00:00:00:01"); }},
        {"Status", [&] { return bridge->SendNICStatus(NIC_0, false); }},
    };
    for (const auto& [name, send] : notifications)
        EXPECT_EQ(send(), -9989) << name;
    // Built only after the last call, so a notification that had been kept back for a later GUI
    // would show up here.
    RecordingGui gui;
    EXPECT_TRUE(gui.changes.empty());
}

} // namespace
