#include "bridge/MenuCtrlInterface.h"
#include "memory/PresetMgr.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Registers that do not exist: every enable state is 0.
TEST(MemoryNotifications, moduleEnablesOfAMissingRegister) {
    RecordingGui gui;
    ASSERT_NE(GetPresetMgr(), nullptr);
    MenuCtrlInterface* bridge = GetMenuCtrlInterface();
    bridge->SendMemoryFMEEnables(12, 0);
    bridge->SendMemoryFMEEnables(12, 5);
    bridge->SendMemoryHMEEnables(12, 0);
    bridge->SendMemorySYSEnables(12);
    bridge->SendMemoryCustEnables(12);
    bridge->SendMemoryStillEnables(12);
    bridge->SendMemoryDVEEnables(12);
    bridge->SendMemoryAUXEnables(12);
    std::string aux = "12";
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
    bridge->SendMemoryAvailLockName(7, true, false, 3, "Show, act 2");
    bridge->SendMemoryNameFlag(7, "Opening");
    bridge->SendMemoryRecallPerformed(7);
    const std::vector<GuiChange> expected = {
        {"All", "MEM_Info", "7,1,0,3,Show, act 2"},
        {"Description", "MEM_Info", "7,Opening"},
        {"Recall", "MEM_Info", "7"},
    };
    EXPECT_EQ(gui.changes, expected);
}

TEST(MemoryNotifications, withoutGuiNothingIsSent) {
    MenuCtrlInterface* bridge = GetMenuCtrlInterface();
    bridge->SendMemoryStillEnables(1);
    bridge->SendMemoryRecallPerformed(1);
    RecordingGui gui;
    EXPECT_TRUE(gui.changes.empty());
}

} // namespace
