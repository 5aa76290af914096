/*
 * Drives the UDP discovery of remote panels and frames over loopback, with a socket of the test's
 * own playing the remote side. A discovery is begun, a "?" request goes out from network card 0,
 * the peer answers with NUL-separated fields, and the finish hands the results on. Frame answers
 * show up as GUI changes, while panel answers are merged into the panel list and start heartbeats.
 * Later tests have listed panels confirm their names through a replaceable wait callback. The card
 * manager has to be registered before a request is tried, since the request takes its source
 * address from card 0.
 */
#include "remote/EnetUDPSrvr.h"
#include "remote/RemoteDiscoveryHost.h"
#include "remote/RemotePanelVars.h"

#include "foundation/DataDirFixture.h"
#include "link/BNicManager.h"
#include "support/RecordingGui.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Upper limit for one blocking socket wait. The waits return as soon as a datagram is there, so
// the full time passes just when an expected one does not come.
constexpr int kWaitMs = 5000;

// Puts a NUL between fields but none after the last, so n fields carry n-1 NULs. A final empty
// string therefore counts: {"a", "b", ""} ends in a NUL and splits back into three fields.
QByteArray Fields(const std::vector<std::string>& fields) {
    QByteArray out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += '\0';
        out += QByteArray::fromStdString(fields[i]);
    }
    return out;
}

// Unlike Fields, this ends every field with its separator, the last one included: {"a", ""}
// becomes "a||". The GUI expectations below rely on that trailing bar.
std::string Joined(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& field : fields)
        out += field + "|";
    return out;
}

// Network card 0 at the address.
QList<NicInterface> CardAt(const QHostAddress& address) {
    NicInterface nic;
    nic.name = QStringLiteral("lo");
    nic.valid = nic.up = nic.running = nic.broadcast = nic.multicast = true;
    nic.entries.append({address, QHostAddress(QStringLiteral("255.0.0.0"))});
    return {nic};
}

// Network card 0 on the loopback address, or no card at all.
QList<NicInterface> LoopbackCard(bool present) {
    if (!present)
        return {};
    return CardAt(QHostAddress(QHostAddress::LocalHost));
}

// Frames and panels answer from a loopback peer of the test's own; the request never leaves the machine.
class UdpDiscoveryTest : public DataDirTest {
protected:
    // Port 0 lets the system pick a free port, so the bind must come before localPort() is read.
    // If the bind fails, gtest skips the test body.
    void SetUp() override {
        DataDirTest::SetUp();
        ASSERT_TRUE(m_peer.bind(QHostAddress::LocalHost, 0));
        m_target.address = QHostAddress(QHostAddress::LocalHost);
        m_target.port = m_peer.localPort();
        m_target.localPort = 0;
    }
    // Runs while m_nics is still alive, so the registered pointer is withdrawn before the manager
    // it points to is destroyed with the fixture.
    void TearDown() override { SetBNicManager(nullptr); }

    // The lambda captures its argument by value because the manager may call it after this
    // function has returned. Assigning m_nics destroys the previous manager, so the new one is
    // registered straight away.
    void UseCard(bool present) {
        m_nics = std::make_unique<BNicManager>([present] { return LoopbackCard(present); }, "/nonexistent");
        SetBNicManager(m_nics.get());
    }
    void UseCardAt(const QHostAddress& address) {
        m_nics = std::make_unique<BNicManager>([address] { return CardAt(address); }, "/nonexistent");
        SetBNicManager(m_nics.get());
    }

    // Runs one exchange as the main loop does; the peer answers the request with the given datagrams.
    bool Exchange(RemoteDiscoveryHost& host, bool remotePanel, const std::vector<QByteArray>& answers) {
        host.BeginDiscovery(remotePanel);
        const bool sent = host.SendDiscoveryRequest();
        if (sent) {
            // The request has to be received first: the host's port is chosen by the system, so
            // the sender fields of this datagram are what tells the peer where to answer. EXPECT
            // is used because ASSERT cannot leave a function that returns a value.
            EXPECT_TRUE(m_peer.waitForReadyRead(kWaitMs));
            const QNetworkDatagram request = m_peer.receiveDatagram();
            EXPECT_EQ(request.data(), QByteArray("?"));
            for (const QByteArray& answer : answers)
                m_peer.writeDatagram(answer, request.senderAddress(), static_cast<quint16>(request.senderPort()));
            // With no answers there is nothing to wait for, and waiting would cost the whole time
            // limit.
            if (!answers.empty()) {
                EXPECT_TRUE(host.Endpoint()->WaitForDatagram(kWaitMs));
            }
        }
        // Also runs when nothing was sent. The same remotePanel value must go to the begin and the
        // finish.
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
    // Longer than an 8-bit index can count and without any type, so a search with a wrapping index
    // would never reach the end.
    std::vector<std::string> untyped(300, "x");
    // The empty last string is the fourth field. Without it the answer would have three and be
    // dropped, like the second datagram sent below.
    const std::vector<std::string> frame = {"hostname=F1", "ip=10.0.0.2", "type=ZRV-5300", ""};
    // Two type fields: the first one decides, so this is a frame although a panel type follows.
    const std::vector<std::string> frameFirst = {"hostname=F2", "type=ZRV-5300", "type=ZRV-AuxPanel", "ip=10.0.0.3"};
    const std::vector<std::string> panel = {"hostname=P1", "ip=10.0.0.8", "type=ZRV-AuxPanel", "v=1"};

    ASSERT_TRUE(Exchange(host, false,
                         {Fields(frame), Fields({"type=ZRV-5300", "a", "b"}), Fields(untyped), Fields(many),
                          Fields(frameFirst), Fields(panel)}));

    // Three of the six answers arrive, in sending order and with all their fields. The three-field
    // and the untyped one are dropped, and the panel does not go to the GUI as a frame.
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
    // Connected before the exchange because the heartbeats are requested while it finishes.
    QObject::connect(&vars, &RemotePanelVars::requestStartHeartBeat,
                     [&heartbeats](const QString& a) { heartbeats.push_back(a.toStdString()); });
    RemoteDiscoveryHost host(m_target, &vars);
    const std::vector<std::string> first = {"hostname=P1", "ip=10.0.0.8", "type=ZRV-AuxPanel", ""};
    // The type differs from the first panel's by its "-2" ending, and the answer is still taken as
    // a panel.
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
    // One entry per panel comes first, then the "finished" entry with an empty address.
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"10.0.0.8", "REMOTE_PanelDiscovered", "P1,-1,-1,-1,1,1"},
                                                   {"10.0.0.9", "REMOTE_PanelDiscovered", "P2,-1,-1,-1,1,1"},
                                                   {"", "REMOTE_PanelDiscovery", "finished"}}));
}

TEST_F(UdpDiscoveryTest, withoutAnAddressOnCardZeroNothingIsSentAndTheListEmpties) {
    UseCard(false);
    RemotePanelVars vars(nullptr);
    RemoteDiscoveryHost host(m_target, &vars);
    // Puts one panel on the list beforehand, so that the emptying can be seen. The data is merged
    // when the discovery mode is switched off.
    vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QStringLiteral("hostname=P|ip=10.0.0.1|t|v|"), 0);
    vars.setDiscoveryMode(false);
    ASSERT_EQ(vars.panels().size(), 1u);

    // The request fails for want of a card, but the finish still runs: having found nothing, it
    // removes the earlier panel and reports "finished".
    EXPECT_FALSE(Exchange(host, true, {}));
    EXPECT_FALSE(m_peer.hasPendingDatagrams());
    EXPECT_TRUE(vars.panels().empty());
    EXPECT_EQ(gui.changes.back(), (GuiChange{"", "REMOTE_PanelDiscovery", "finished"}));
}

// The listed panels are asked their names from card 0 (loopback here); the test's peer stands for every panel
// listed at 127.0.0.1 and answers while the list waits.
class RemoteNameConfirmation : public UdpDiscoveryTest {
protected:
    // Has the shape Joined produces: the closing "||" stands for an empty fourth field.
    static constexpr const char* kListedAnswer = "hostname=OLD|ip=127.0.0.1|type=ZRV-AuxPanel||";

    // The panel at 127.0.0.1 named "OLD", found through card 1, listed while a discovery runs.
    static void ListLoopbackPanel(RemotePanelVars& vars) {
        // Card 1 is chosen on purpose: a confirmed name moves the record to card 0, so a change of
        // card is visible too. Switching the mode off lists the panel, and switching it on again
        // gives the running discovery that confirmation needs.
        vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromLatin1(kListedAnswer), 1);
        vars.setDiscoveryMode(false);
        vars.setDiscoveryMode(true);
    }

    // The peer takes the request and sends the answers; the list's wait ends once the first answer is waiting.
    void AnswerWith(RemotePanelVars& vars, const std::vector<QByteArray>& answers) {
        RemotePanelVars::NameConfirmation confirmation;
        confirmation.localPort = 0;
        confirmation.panelPort = m_peer.localPort();
        // Captures the answers by value, since the callback runs after AnswerWith has returned. It
        // is called once the request is out, so it also serves as the request counter. A failing
        // ASSERT leaves just the lambda.
        confirmation.wait = [this, answers](QUdpSocket& socket) {
            ++requests;
            ASSERT_TRUE(m_peer.waitForReadyRead(kWaitMs));
            const QNetworkDatagram request = m_peer.receiveDatagram();
            EXPECT_EQ(request.data(), QByteArray("?"));
            EXPECT_EQ(request.senderAddress(), QHostAddress(QHostAddress::LocalHost));
            for (const QByteArray& answer : answers)
                m_peer.writeDatagram(answer, request.senderAddress(), static_cast<quint16>(request.senderPort()));
            if (!answers.empty()) {
                EXPECT_TRUE(socket.waitForReadyRead(kWaitMs));
            }
        };
        vars.setNameConfirmation(confirmation);
    }

    static std::pair<std::string, int> NameAndCard(RemotePanelVars& vars) {
        // The lock is held until the name and card have been copied out of the record, because the
        // pointer refers to data the list guards.
        GenericMutexLocker guard(vars.lock());
        const sRemotePanelData* record = vars.getRemotePanelData(QStringLiteral("127.0.0.1"));
        return record != nullptr ? std::make_pair(record->panelName.toStdString(), record->nicNumber)
                                 : std::make_pair(std::string("<none>"), -1);
    }

    int requests = 0;
};

TEST_F(RemoteNameConfirmation, aHostnameAnswerNamesThePanelOnCardZeroAndOtherAnswersChangeNothing) {
    struct Case {
        const char* name;
        std::vector<QByteArray> answers;
        std::pair<std::string, int> expected;
    };
    // The field count decides as in a discovery: "hostname=PNL9", "a", "b" makes three and is
    // ignored, and a trailing NUL makes it four. The key must also open the first field exactly.
    // An ignored answer leaves both name and card as they were.
    const std::vector<Case> cases = {
        {"four fields", {Fields({"hostname=PNL9", "ip=127.0.0.1", "type=ZRV-AuxPanel", "v=1"})}, {"PNL9", 0}},
        {"a trailing NUL is the fourth field", {Fields({"hostname=PNL9", "a", "b", ""})}, {"PNL9", 0}},
        {"no answer", {}, {"OLD", 1}},
        {"three fields", {Fields({"hostname=PNL9", "a", "b"})}, {"OLD", 1}},
        {"the host name not first", {Fields({"ip=127.0.0.1", "hostname=PNL9", "a", "b"})}, {"OLD", 1}},
        {"a look-alike key", {Fields({"xhostname=PNL9", "a", "b", "c"})}, {"OLD", 1}},
    };
    UseCard(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemotePanelVars vars(nullptr);
        ListLoopbackPanel(vars);
        requests = 0;
        AnswerWith(vars, c.answers);
        vars.confirmRemoteNames();
        // One request goes out whether or not the answer is usable, so a bad answer does not lead
        // to a second try.
        EXPECT_EQ(requests, 1);
        EXPECT_EQ(NameAndCard(vars), c.expected);
    }
}

TEST_F(RemoteNameConfirmation, nobodyIsAskedOutsideADiscoveryOrWithoutAUsableCardZero) {
    struct Case {
        const char* name;
        std::optional<QHostAddress> card;
        bool discovery;
    };
    const std::vector<Case> cases = {
        {"no discovery", QHostAddress(QHostAddress::LocalHost), false},
        {"no card", std::nullopt, true},
        {"card 0 at the any-address", QHostAddress(QHostAddress::AnyIPv4), true},
        // Not this machine's: the socket cannot bind it, and a request from another address is not sent.
        {"card 0 at a foreign address", QHostAddress(QStringLiteral("192.0.2.1")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.card)
            UseCardAt(*c.card);
        else
            UseCard(false);
        RemotePanelVars vars(nullptr);
        ListLoopbackPanel(vars);
        // Ends the discovery that ListLoopbackPanel left running while the panel stays listed,
        // which the last check of the loop needs.
        if (!c.discovery)
            vars.setDiscoveryMode(false, false);
        requests = 0;
        // A valid answer stands ready, so a request made by mistake would also show as a renamed
        // panel.
        AnswerWith(vars, {Fields({"hostname=PNL9", "a", "b", "c"})});
        vars.confirmRemoteNames();
        EXPECT_EQ(requests, 0);
        EXPECT_FALSE(m_peer.hasPendingDatagrams());
        EXPECT_EQ(NameAndCard(vars), (std::pair<std::string, int>{"OLD", 1}));
    }
}

TEST_F(RemoteNameConfirmation, theLoadedListConfirmsItsNamesBeforeItsHeartbeatsStart) {
    UseCard(true);
    {
        // The inner scope saves the list and destroys it before the next one is built, so the
        // panel can reach that one just through the saved data.
        RemotePanelVars found(nullptr);
        found.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromLatin1(kListedAnswer), 1);
        found.setDiscoveryMode(false);
        ASSERT_EQ(found.save(), SYS_OK);
    }
    RemotePanelVars vars(nullptr);
    // A freshly loaded list is already in discovery mode, the state in which names may be asked.
    ASSERT_TRUE(vars.getDiscoveryMode());
    std::vector<std::string> heartbeats;
    QObject::connect(&vars, &RemotePanelVars::requestStartHeartBeat,
                     [&heartbeats](const QString& a) { heartbeats.push_back(a.toStdString()); });
    AnswerWith(vars, {Fields({"hostname=NEW", "ip=127.0.0.1", "type=ZRV-AuxPanel", ""})});
    // Drops what building the saved list reported, leaving the changes of the call below.
    gui.changes.clear();

    vars.startHeartBeatForXMLData();

    EXPECT_EQ(requests, 1);
    // The panel is announced with the confirmed name, not the saved "OLD", and the same call ends
    // the discovery mode.
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"127.0.0.1", "REMOTE_PanelDiscovered", "NEW,-1,-1,-1,0,1"},
                                                   {"", "REMOTE_PanelDiscovery", "finished"}}));
    EXPECT_EQ(heartbeats, std::vector<std::string>{"127.0.0.1"});
    EXPECT_FALSE(vars.getDiscoveryMode());
}

TEST(EnetUDPSrvrFields, theDeviceIsNamedByTheFirstTypeFieldOfAnAnswerOfFourOrMore) {
    struct Case {
        std::vector<std::string> fields;
        const char* device;
    };
    // A frame type gives "Auto", while a panel type is returned as it stands. "xtype=" does not
    // count, because the key must begin the field.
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
