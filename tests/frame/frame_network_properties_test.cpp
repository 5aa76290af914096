/*
 * Feeds named properties to Frame::SetValue and checks where each one ends up: a discovery request
 * flag, the remote panel translator, the controller's system variables, the process runner, or
 * documents sent to the frame. The fixture takes leftover requests in SetUp, so a request seen
 * later was raised by the test itself. Expected frame traffic is obtained by calling the command
 * builder directly and comparing the documents the fake frame received. Interface numbers 0 and 1
 * change the controller, while 2 addresses the frame, whose new address waits for Apply.
 */
#include "foundation/RemotePanelTranslatorIF.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "support/FrameCommandRig.h"
#include "support/RecordingGui.h"
#include "support/RecordingProcessRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

// Records translator calls as plain strings, so one comparison covers panel, numbers and order.
// The object registers itself globally for its lifetime; as a fixture member it is in place before
// SetUp runs and is unregistered again before the next test.
class NetworkRemotePanels : public RemotePanelTranslatorIF {
public:
    NetworkRemotePanels() { SetRemotePanelTranslator(this); }
    ~NetworkRemotePanels() override { SetRemotePanelTranslator(nullptr); }
    void handleRemotePanelAssigment(QString panel, int type, int aux) override {
        calls.push_back("assign " + panel.toStdString() + " " + std::to_string(type) + " " + std::to_string(aux));
    }
    void handleUserDefinedChange(QString panel, int list) override {
        calls.push_back("list " + panel.toStdString() + " " + std::to_string(list));
    }
    std::vector<std::string> calls;
};

constexpr unsigned kDefaultFrameAddress = 0xC0A80004; // 192.168.0.4

class NetworkProperties : public FrameCommandRig {
protected:
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }

    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        vars = GetSystemVars();
        ASSERT_NE(vars, nullptr);
        // The results are dropped on purpose. These requests live outside the fixture, so one
        // still pending here would be mistaken for the work of the test body.
        TakeAutoDiscoverRequest();
        TakeRemotePanelDiscoverRequest();
        unsigned ignored = 0;
        TakeNewFrameIPRequest(&ignored);
    }

    // Clears the fake frame's record first, so the returned documents belong to this piece of work
    // alone and not to the connection or an earlier step.
    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }

    // The frame's side of a move: its address and netmask, then the command to take them.
    std::vector<std::string> FrameMove(const char* address, const char* netmask) {
        return Received([&] {
            command.SetFrameStaticIPAndNetMask(address, netmask);
            command.ApplyFrameStaticIPAndNetMask();
        });
    }

    // Takes the pending reconnect request, if there is one. The optional keeps "no request" apart
    // from a request for address 0, which a bare number could not do.
    static std::optional<unsigned> NewFrameAddress() {
        unsigned address = 0;
        if (!TakeNewFrameIPRequest(&address))
            return std::nullopt;
        return address;
    }

    SystemVars* vars = nullptr;
    RecordingGui gui;
    RecordingProcessRunner runner;
    NetworkRemotePanels panels;
};

TEST_F(NetworkProperties, discoveryRequestsAreRaisedOnlyByTheirOwnWords) {
    frame->SetValue("auto", "Discover", QVariant());
    EXPECT_FALSE(TakeAutoDiscoverRequest());
    frame->SetValue("Auto", "Discover", QVariant());
    EXPECT_TRUE(TakeAutoDiscoverRequest());

    // The value is compared with its case: "Start" raises nothing and is not echoed to the GUI,
    // while "start" does both.
    frame->SetValue("panels", "REMOTE_PanelDiscovery", QString("Start"));
    EXPECT_FALSE(TakeRemotePanelDiscoverRequest());
    EXPECT_TRUE(gui.changes.empty());
    frame->SetValue("panels", "REMOTE_PanelDiscovery", QString("start"));
    EXPECT_TRUE(TakeRemotePanelDiscoverRequest());
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"panels", "REMOTE_PanelDiscovery", "start"}}));
    EXPECT_TRUE(CommandDocs().empty());
}

TEST_F(NetworkProperties, remotePanelAssignmentsAndListsReachTheTranslatorAndAreEchoed) {
    frame->SetValue("10.0.0.9", "REMOTE_PanelAssigned", QString("0 4"));
    frame->SetValue("10.0.0.9", "REMOTE_PanelAssigned", QString(""));
    frame->SetValue("10.0.0.8", "REMOTE_PanelUserDefChanged", 3);
    // Text that is no number still reaches the translator, as list 90, and is echoed like the
    // valid change before it.
    frame->SetValue("10.0.0.8", "REMOTE_PanelUserDefChanged", QString("three"));
    EXPECT_EQ(panels.calls, (std::vector<std::string>{"assign 10.0.0.9 0 4", "assign 10.0.0.9 -1 -1", "list 10.0.0.8 3",
                                                      "list 10.0.0.8 90"}));
    EXPECT_EQ(gui.changes.size(), 4u);
    EXPECT_EQ(gui.changes[1], (GuiChange{"10.0.0.9", "REMOTE_PanelAssigned", ""}));

    // With no translator registered the property is dropped whole: the assignment that was echoed
    // above now leaves the GUI untouched.
    SetRemotePanelTranslator(nullptr);
    gui.changes.clear();
    frame->SetValue("10.0.0.9", "REMOTE_PanelAssigned", QString("0 4"));
    EXPECT_TRUE(gui.changes.empty());
}

TEST_F(NetworkProperties, frameConnectionTakesOnlyADottedAddress) {
    // The refused texts include an address of three parts, one with a part above 255 and one
    // ending in a letter. None may leave a reconnect request behind.
    for (const char* text : {"", "192.168.0", "abc", "300.1.1.1", "1.2.3.x"}) {
        frame->SetValue("", "FrameConnection", QString(text));
        EXPECT_EQ(NewFrameAddress(), std::nullopt) << text;
    }
    frame->SetValue("", "FrameConnection", QString("192.168.0.20"));
    EXPECT_EQ(NewFrameAddress(), std::optional<unsigned>(0xC0A80014));
    EXPECT_EQ(vars->GetFrameIPAddr(), 0xC0A80014u);
}

TEST_F(NetworkProperties, controllerInterfacesChangeInTheSystemVariablesAndThroughTheProcessRunner) {
    vars->SetNICDHCPMode(NIC_1, DHCP_ON);
    frame->SetValue("DHCP_Mode", "Enet", QString("1 1"));
    EXPECT_TRUE(runner.calls.empty()); // already in that mode
    frame->SetValue("DHCP_Mode", "Enet", QString("0 1"));
    EXPECT_EQ(vars->GetNICDHCPMode(NIC_0), DHCP_ON);
    // Neither -1 nor 2 is a controller interface for this property, so the runner's list still
    // holds just the call made for interface 0.
    frame->SetValue("DHCP_Mode", "Enet", QString("-1 0"));
    frame->SetValue("DHCP_Mode", "Enet", QString("2 1"));
    EXPECT_EQ(runner.calls, std::vector<std::string>{"setup nic 0 on"});

    frame->SetValue("IP_Static", "Enet", QString("1 10.1.2.3"));
    frame->SetValue("Netmask", "Enet", QString("1 255.255.0.0"));
    EXPECT_EQ(vars->GetNICStaticIPAddr(NIC_1), 0x0A010203u);
    EXPECT_EQ(vars->GetNICNetmask(NIC_1), 0xFFFF0000u);
    // An address that does not convert is refused, never stored as 0.
    for (const std::string& value :
         std::vector<std::string>{"1 10.1.2", "1", "1 10.1.2.3" + std::string(30, '0'), "x 10.1.2.4"})
        frame->SetValue("IP_Static", "Enet", QString::fromStdString(value));
    EXPECT_EQ(vars->GetNICStaticIPAddr(NIC_1), 0x0A010203u);

    runner.calls.clear();
    frame->SetValue("Reset", "Enet", QString("1"));
    frame->SetValue("Apply", "Enet", QString("0"));
    EXPECT_EQ(vars->GetNICStaticIPAddr(NIC_1), 0xC0A80006u);
    EXPECT_EQ(runner.calls, (std::vector<std::string>{"setup nic 1 on", "setup nic 0 on"}));
    EXPECT_TRUE(CommandDocs().empty());
    EXPECT_EQ(NewFrameAddress(), std::nullopt);
}

TEST_F(NetworkProperties, frameSettingsWaitForApplyAndThenMoveTheFrame) {
    const auto stored = Received([&] {
        frame->SetValue("IP_Static", "Enet", QString("2 10.1.2.3"));
        frame->SetValue("Netmask", "Enet", QString("2 255.0.0.0"));
    });
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(frame->GetPendingFrameEnet().GetIPAddress(), "10.1.2.3");

    // The same address and netmask go through the builder directly first; Apply must then produce
    // the identical documents from the pending settings.
    const auto want = FrameMove("10.1.2.3", "255.0.0.0");
    EXPECT_EQ(Received([&] { frame->SetValue("Apply", "Enet", QString("2")); }), want);
    EXPECT_EQ(NewFrameAddress(), std::optional<unsigned>(0x0A010203));
    EXPECT_EQ(vars->GetFrameIPAddr(), 0x0A010203u);
    EXPECT_TRUE(runner.calls.empty());
}

TEST_F(NetworkProperties, frameResetSendsTheDefaultsAndReconnectsThere) {
    frame->SetValue("IP_Static", "Enet", QString("2 10.1.2.3"));
    const auto want = FrameMove("192.168.0.4", "255.255.255.0");
    EXPECT_EQ(Received([&] { frame->SetValue("Reset", "Enet", QString("2")); }), want);
    EXPECT_EQ(NewFrameAddress(), std::optional<unsigned>(kDefaultFrameAddress));
    // Reset sends the defaults without writing them into the pending settings, so the address
    // entered before is still there for a later Apply.
    EXPECT_EQ(frame->GetPendingFrameEnet().GetIPAddress(), "10.1.2.3");

    // Without the link the frame is left alone.
    frame->SetServices(FrameServices{});
    frame->SetValue("Reset", "Enet", QString("2"));
    frame->SetValue("Apply", "Enet", QString("2"));
    EXPECT_EQ(NewFrameAddress(), std::nullopt);
}

TEST_F(NetworkProperties, anApplyWithoutAConvertiblePendingAddressSendsNothing) {
    // The pending address is replaced directly, past the checks that SetValue makes, so the
    // conversion inside Apply is what has to stop the move.
    frame->GetPendingFrameEnet().SetIPAddress("");
    EXPECT_TRUE(Received([&] { frame->SetValue("Apply", "Enet", QString("2")); }).empty());
    EXPECT_EQ(NewFrameAddress(), std::nullopt);
}

} // namespace
