// The network-card watcher in the running program against the fake frame: the controller's two network cards reach
// the GUI's network state with address, netmask, address mode and link, and a card that loses its link is reported.
#include "ProgramPageSession.h"

#include "link/BNicManager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <string>

namespace {

NicInterface ProgramNic(const char* name, const char* address, const char* netmask, const char* mac) {
    NicInterface nic;
    nic.name = QString::fromLatin1(name);
    nic.valid = nic.up = nic.running = nic.broadcast = nic.multicast = true;
    nic.entries = {{QHostAddress(QString::fromLatin1(address)), QHostAddress(QString::fromLatin1(netmask))}};
    nic.hardwareAddress = QString::fromLatin1(mac);
    return nic;
}

// Two cards as the system lists them, card 0 configured static, in place of the program's manager while it lives;
// card 1's link can be pulled while the watcher runs.
class TwoCards {
public:
    TwoCards() {
        std::ofstream(m_config) << "iface eth0 inet static\niface eth1 inet dhcp\n";
        m_manager = std::make_unique<BNicManager>(
            [this] {
                std::lock_guard guard(m_guard);
                return QList<NicInterface>{m_eth0, m_eth1};
            },
            m_config);
        SetBNicManager(m_manager.get());
    }
    ~TwoCards() { SetBNicManager(nullptr); }
    TwoCards(const TwoCards&) = delete;
    TwoCards& operator=(const TwoCards&) = delete;

    void PullCard1() {
        std::lock_guard guard(m_guard);
        m_eth1.running = false;
    }

private:
    QTemporaryDir m_dir;
    std::string m_config = m_dir.path().toStdString() + "/interfaces";
    std::mutex m_guard;
    NicInterface m_eth0 = ProgramNic("eth0", "192.168.1.20", "255.255.255.0", "00:11:22:33:44:55");
    NicInterface m_eth1 = ProgramNic("eth1", "10.0.0.7", "255.255.0.0", "00:11:22:33:44:66");
    std::unique_ptr<BNicManager> m_manager;
};

TEST(ProgramNetworkCards, bothCardsReachTheGuiAndALostLinkIsReported) {
    TwoCards cards;
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    TouchScreenWindow& window = session.window();
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return window.getEnetInfoIPAddr(NIC_INFO_PORT1) == "192.168.1.20" &&
               window.getEnetInfoIPAddr(NIC_INFO_PORT2) == "10.0.0.7";
    })) << "the cards' addresses never reached the GUI";
    EXPECT_EQ(window.getEnetInfoNetmaskAddr(NIC_INFO_PORT1), "255.255.255.0");
    EXPECT_EQ(window.getEnetInfoNetmaskAddr(NIC_INFO_PORT2), "255.255.0.0");
    EXPECT_EQ(window.getEnetInfoDHCPMode(NIC_INFO_PORT1), DHCP_OFF);
    EXPECT_EQ(window.getEnetInfoDHCPMode(NIC_INFO_PORT2), DHCP_ON);
    EXPECT_TRUE(window.getEnetInfoConnected(NIC_INFO_PORT1));
    EXPECT_TRUE(window.getEnetInfoConnected(NIC_INFO_PORT2));

    cards.PullCard1();
    EXPECT_TRUE(ProcessEventsUntil([&] { return !window.getEnetInfoConnected(NIC_INFO_PORT2); }))
        << "the lost link was never reported";
    EXPECT_TRUE(window.getEnetInfoConnected(NIC_INFO_PORT1));
}

} // namespace
