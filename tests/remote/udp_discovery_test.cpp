#include "remote/EnetUDPSrvr.h"
#include "remote/RemoteDiscoveryHost.h"
#include "remote/RemotePanelVars.h"

#include "foundation/DataDirFixture.h"
#include "link/BNicManager.h"
#include "support/RecordingGui.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kWaitMs = 5000;

QByteArray Fields(const std::vector<std::string>& fields) {
    QByteArray out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += '\0';
        out += QByteArray::fromStdString(fields[i]);
    }
    return out;
}

std::string Joined(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& field : fields)
        out += field + "|";
    return out;
}

// Network card 0 on the loopback address, or no card at all.
QList<NicInterface> LoopbackCard(bool present) {
    if (!present)
        return {};
    NicInterface nic;
    nic.name = QStringLiteral("lo");
    nic.valid = nic.up = nic.running = nic.broadcast = nic.multicast = true;
    nic.entries.append({QHostAddress(QHostAddress::LocalHost), QHostAddress(QStringLiteral("255.0.0.0"))});
    return {nic};
}

// Frames and panels answer from a loopback peer of the test's own; the request never leaves the machine.
class UdpDiscoveryTest : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        ASSERT_TRUE(m_peer.bind(QHostAddress::LocalHost, 0));
        m_target.address = QHostAddress(QHostAddress::LocalHost);
        m_target.port = m_peer.localPort();
        m_target.localPort = 0;
    }
    void TearDown() override { SetBNicManager(nullptr); }

    void UseCard(bool present) {
        m_nics = std::make_unique<BNicManager>([present] { return LoopbackCard(present); }, "/nonexistent");
        SetBNicManager(m_nics.get());
    }

    // Runs one exchange as the main loop does; the peer answers the request with the given datagrams.
    bool Exchange(RemoteDiscoveryHost& host, bool remotePanel, const std::vector<QByteArray>& answers) {
        host.BeginDiscovery(remotePanel);
        const bool sent = host.SendDiscoveryRequest();
        if (sent) {
            EXPECT_TRUE(m_peer.waitForReadyRead(kWaitMs));
            const QNetworkDatagram request = m_peer.receiveDatagram();
            EXPECT_EQ(request.data(), QByteArray("?"));
            for (const QByteArray& answer : answers)
                m_peer.writeDatagram(answer, request.senderAddress(), static_cast<quint16>(request.senderPort()));
            if (!answers.empty()) {
                EXPECT_TRUE(host.Endpoint()->WaitForDatagram(kWaitMs));
            }
        }
        host.FinishDiscovery(remotePanel, sent);
        return sent;
    }

    RecordingGui gui;
    QUdpSocket m_peer;
    DiscoveryTarget m_target;
    std::unique_ptr<BNicManager> m_nics;
};

TEST_F(UdpDiscoveryTest, frameAnswersReachTheGuiAndShortOrUntypedAnswersAreDropped) {
    UseCard(true);
    RemotePanelVars vars(nullptr);
    RemoteDiscoveryHost host(m_target, &vars);
    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i)
        many.push_back("f" + std::to_string(i));
    many[270] = "type=ZRV-5300"; // beyond what an 8-bit field index reaches
    std::vector<std::string> untyped(300, "x");
    const std::vector<std::string> frame = {"hostname=F1", "ip=10.0.0.2", "type=ZRV-5300", ""};
    const std::vector<std::string> frameFirst = {"hostname=F2", "type=ZRV-5300", "type=ZRV-AuxPanel", "ip=10.0.0.3"};
    const std::vector<std::string> panel = {"hostname=P1", "ip=10.0.0.8", "type=ZRV-AuxPanel", "v=1"};

    ASSERT_TRUE(Exchange(host, false,
                         {Fields(frame), Fields({"type=ZRV-5300", "a", "b"}), Fields(untyped), Fields(many),
                          Fields(frameFirst), Fields(panel)}));

    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"Auto", "Discover", Joined(frame)},
                                                   {"Auto", "Discover", Joined(many)},
                                                   {"Auto", "Discover", Joined(frameFirst)}}));
    // A panel that answers a frame discovery is dropped at its end.
    EXPECT_TRUE(vars.discovered().empty());
    EXPECT_TRUE(vars.panels().empty());
}

TEST_F(UdpDiscoveryTest, panelAnswersAreMergedIntoTheListAtTheEndOfARemotePanelDiscovery) {
    UseCard(true);
    RemotePanelVars vars(nullptr);
    std::vector<std::string> heartbeats;
    QObject::connect(&vars, &RemotePanelVars::requestStartHeartBeat,
                     [&heartbeats](const QString& a) { heartbeats.push_back(a.toStdString()); });
    RemoteDiscoveryHost host(m_target, &vars);
    const std::vector<std::string> first = {"hostname=P1", "ip=10.0.0.8", "type=ZRV-AuxPanel", ""};
    const std::vector<std::string> second = {"hostname=P2", "ip=10.0.0.9", "type=ZRV-AuxPanel-2", "x"};

    ASSERT_TRUE(Exchange(host, true, {Fields(first), Fields(second)}));

    const auto panels = vars.panels();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels.begin()->second.panelName.toStdString(), "P1");
    EXPECT_EQ(panels.rbegin()->second.panelName.toStdString(), "P2");
    for (const auto& [address, record] : panels) {
        EXPECT_EQ(record.nicNumber, 0);
        EXPECT_TRUE(record.online);
    }
    EXPECT_EQ(heartbeats, (std::vector<std::string>{"10.0.0.8", "10.0.0.9"}));
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"10.0.0.8", "REMOTE_PanelDiscovered", "P1,-1,-1,-1,1,1"},
                                                   {"10.0.0.9", "REMOTE_PanelDiscovered", "P2,-1,-1,-1,1,1"},
                                                   {"", "REMOTE_PanelDiscovery", "finished"}}));
}

TEST_F(UdpDiscoveryTest, withoutAnAddressOnCardZeroNothingIsSentAndTheListEmpties) {
    UseCard(false);
    RemotePanelVars vars(nullptr);
    RemoteDiscoveryHost host(m_target, &vars);
    vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QStringLiteral("hostname=P|ip=10.0.0.1|t|v|"), 0);
    vars.setDiscoveryMode(false);
    ASSERT_EQ(vars.panels().size(), 1u);

    EXPECT_FALSE(Exchange(host, true, {}));
    EXPECT_FALSE(m_peer.hasPendingDatagrams());
    EXPECT_TRUE(vars.panels().empty());
    EXPECT_EQ(gui.changes.back(), (GuiChange{"", "REMOTE_PanelDiscovery", "finished"}));
}

TEST(EnetUDPSrvrFields, theDeviceIsNamedByTheFirstTypeFieldOfAnAnswerOfFourOrMore) {
    struct Case {
        std::vector<std::string> fields;
        const char* device;
    };
    const std::vector<Case> cases = {
        {{"type=ZRV-5300", "a", "b"}, ""},
        {{"a", "b", "type=ZRV-5300", "c"}, "Auto"},
        {{"type=ZRV-AuxPanel", "type=ZRV-5300", "b", "c"}, "ZRV-AuxPanel"},
        {{"a", "b", "c", "d"}, ""},
        {{"a", "b", "c", "xtype=ZRV-5300"}, ""},
    };
    for (const Case& c : cases) {
        const QList<QByteArray> fields = Fields(c.fields).split('\0');
        EXPECT_EQ(EnetUDPSrvr::AnswerDevice(fields).toStdString(), c.device) << Joined(c.fields);
    }
}

} // namespace
