// The network-card manager over interface lists given by the test, and once over this computer's own, which it only
// reads.
#include "link/BNicManager.h"

#include <QNetworkInterface>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The flags all start out true, so a test turns off just the one it is about and no other flag can
// be why a card is passed over.
NicInterface Nic(const char* name, std::initializer_list<NicInterface::Entry> entries, const char* mac) {
    NicInterface nic;
    nic.name = QString::fromLatin1(name);
    nic.valid = nic.up = nic.running = nic.broadcast = nic.multicast = true;
    nic.entries = QList<NicInterface::Entry>(entries);
    nic.hardwareAddress = QString::fromLatin1(mac);
    return nic;
}

NicInterface::Entry Entry(const char* address, const char* netmask) {
    return {QHostAddress(QString::fromLatin1(address)), QHostAddress(QString::fromLatin1(netmask))};
}

NicInterface Loopback() {
    NicInterface lo = Nic("lo", {Entry("127.0.0.1", "255.0.0.0")}, "00:00:00:00:00:00");
    // With broadcast cleared the loopback cannot be taken as a card, even though it is up and
    // running and comes first in the lists.
    lo.broadcast = false;
    return lo;
}

class NicManagerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::unique_ptr<BNicManager> Build() {
        // The lambda copies `system` as it stands at the moment of the call, so the manager sees
        // later changes whenever it asks again. It captures the fixture, so the manager must not
        // be used after the test ends.
        return std::make_unique<BNicManager>([this] { return system; }, config);
    }
    // Opening the stream truncates the file, so each call replaces the former configuration. The
    // temporary stream closes, and so flushes, at the end of the statement.
    void WriteConfig(const std::string& text) { std::ofstream(config) << text; }

    QTemporaryDir dir;
    // Initialised from `dir`, so it has to be declared after it. The file itself does not exist
    // until WriteConfig runs.
    std::string config = dir.path().toStdString() + "/interfaces";
    QList<NicInterface> system;
};

TEST_F(NicManagerTest, takesTheFirstTwoInterfacesThatAreUpRunningAndCanBroadcastAndMulticast) {
    NicInterface down = Nic("eth5", {Entry("10.9.9.9", "255.0.0.0")}, "00:00:00:00:00:05");
    down.up = false;
    NicInterface unplugged = Nic("eth6", {Entry("10.8.8.8", "255.0.0.0")}, "00:00:00:00:00:06");
    unplugged.running = false;
    // The suitable cards stand at positions 3, 4 and 5. The first two become NIC_0 and NIC_1 and
    // eth2 is left out, so a card's number is not its place in the list.
    system = {Loopback(),
              down,
              unplugged,
              Nic("eth0", {Entry("192.168.1.20", "255.255.255.0")}, "00:11:22:33:44:55"),
              Nic("eth1", {Entry("10.0.0.7", "255.255.0.0")}, "00:11:22:33:44:66"),
              Nic("eth2", {Entry("10.1.0.7", "255.255.0.0")}, "00:11:22:33:44:77")};
    auto nics = Build();
    ASSERT_NE(nics->getNic(NIC_0), nullptr);
    EXPECT_EQ(nics->getNic(NIC_0)->name, "eth0");
    EXPECT_EQ(nics->getNic(NIC_1)->name, "eth1");
    EXPECT_EQ(nics->getActiveNicAddress(NIC_1, QAbstractSocket::IPv4Protocol).toString(), "10.0.0.7");
    EXPECT_EQ(nics->getActiveNicNetmask(NIC_0, QAbstractSocket::IPv4Protocol).toString(), "255.255.255.0");
    EXPECT_EQ(nics->getMacAddress(NIC_0), "00:11:22:33:44:55");
    EXPECT_TRUE(nics->isUp(NIC_0));
    EXPECT_TRUE(nics->isRunning(NIC_1));
}

TEST_F(NicManagerTest, anAbsentCardAndAnyOtherNumberGiveEmptyAnswers) {
    system = {Loopback(), Nic("eth0", {Entry("192.168.1.20", "255.255.255.0")}, "00:11:22:33:44:55")};
    auto nics = Build();
    for (const int number : {1, 2, -1}) {
        const auto nic = static_cast<eNICNum>(number);
        SCOPED_TRACE(number);
        EXPECT_EQ(nics->getNic(nic), nullptr);
        EXPECT_EQ(nics->getActiveNicAddress(nic, QAbstractSocket::IPv4Protocol).toString(), "0.0.0.0");
        EXPECT_EQ(nics->getActiveNicNetmask(nic, QAbstractSocket::IPv4Protocol).toString(), "0.0.0.0");
        EXPECT_TRUE(nics->getMacAddress(nic).isEmpty());
        EXPECT_FALSE(nics->isUp(nic));
        EXPECT_FALSE(nics->isRunning(nic));
        EXPECT_FALSE(nics->isStatic(nic));
    }
}

TEST_F(NicManagerTest, theAddressIsTheFirstIPv4OneAndTheNetmaskThatOfTheFirstEntry) {
    system = {Nic("eth0", {Entry("fe80::1", "ffff:ffff:ffff:ffff::"), Entry("192.168.1.20", "255.255.255.0")},
                  "00:11:22:33:44:55"),
              Nic("eth1", {Entry("fe80::2", "ffff:ffff:ffff:ffff::")}, "00:11:22:33:44:66")};
    auto nics = Build();
    EXPECT_EQ(nics->getActiveNicAddress(NIC_0, QAbstractSocket::IPv4Protocol).toString(), "192.168.1.20");
    // The address above came from the second entry and this netmask comes from the first, so the
    // two answers need not belong together.
    EXPECT_EQ(nics->getActiveNicNetmask(NIC_0, QAbstractSocket::IPv4Protocol).toString(), "ffff:ffff:ffff:ffff::");
    // With no IPv4 entry at all, the IPv6 address is answered although IPv4 was asked for.
    EXPECT_EQ(nics->getActiveNicAddress(NIC_1, QAbstractSocket::IPv4Protocol).toString(), "fe80::2");
}

TEST_F(NicManagerTest, onlyTheRunningStateIsReadAgain) {
    system = {Nic("eth0", {Entry("192.168.1.20", "255.255.255.0")}, "00:11:22:33:44:55")};
    auto nics = Build();
    // The flag and the address change in the same list, but just the flag shows in the answers;
    // the address is still the one from construction.
    system[0].running = false;
    system[0].entries = {Entry("10.0.0.1", "255.0.0.0")};
    EXPECT_FALSE(nics->isRunning(NIC_0)) << "unplugged after start";
    EXPECT_TRUE(nics->isUp(NIC_0));
    EXPECT_EQ(nics->getActiveNicAddress(NIC_0, QAbstractSocket::IPv4Protocol).toString(), "192.168.1.20");
    system.clear();
    // The card was at position 0 and the list is now empty, so the length has to be checked before
    // the lookup.
    EXPECT_FALSE(nics->isRunning(NIC_0)) << "the list became shorter than the card's position";
}

TEST_F(NicManagerTest, aCardIsStaticWhenTheConfigurationSaysSoForItsName) {
    system = {Nic("eth0", {}, "00:11:22:33:44:55"), Nic("eth1", {}, "00:11:22:33:44:66")};
    EXPECT_FALSE(Build()->isStatic(NIC_0)) << "no configuration file";
    WriteConfig("auto lo\niface lo inet loopback\n# iface eth1 inet static\niface eth0 inet dhcp\n"
                "iface eth1 inet static\n  address 10.0.0.7\n");
    auto nics = Build();
    EXPECT_FALSE(nics->isStatic(NIC_0));
    EXPECT_TRUE(nics->isStatic(NIC_1));
    // This leaves eth1 without a line of its own. Its name is the beginning of eth10, so only a
    // comparison of the whole name answers false.
    WriteConfig("iface eth0 inet static\niface eth10 inet static\n");
    EXPECT_TRUE(Build()->isStatic(NIC_0));
    EXPECT_FALSE(Build()->isStatic(NIC_1));
}

TEST(NicManagerOnThisComputer, picksItsCardsFromTheSystemsOwnList) {
    BNicManager nics;
    const QList<QNetworkInterface> list = QNetworkInterface::allInterfaces();
    for (const eNICNum nic : {NIC_0, NIC_1}) {
        const NicInterface* card = nics.getNic(nic);
        // A computer may have fewer than two suitable cards, or none, so an empty place is no
        // failure.
        if (card == nullptr)
            continue;
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const QNetworkInterface& system) { return system.name() == card->name; });
        ASSERT_NE(found, list.end());
        EXPECT_TRUE(found->flags().testFlag(QNetworkInterface::CanBroadcast));
        EXPECT_EQ(nics.getMacAddress(nic), found->hardwareAddress());
        EXPECT_TRUE(nics.isUp(nic));
    }
}

} // namespace
