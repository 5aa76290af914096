/*
 * Picks up to two usable network interfaces when a manager is built and answers queries from the
 * copies it keeps. The constructor reads the list through the given reader, stores each accepted
 * interface with its list position and looks up its static setting in the configuration file.
 * Queries go through CardOf, which turns a bad card number or an unfilled slot into null, and the
 * getters map that null to their empty answers. Only isRunning calls the reader again.
 */
#include "link/BNicManager.h"

#include <QNetworkInterface>

#include <atomic>
#include <fstream>
#include <sstream>

namespace {
// Atomic because the pointer can be swapped while other threads are asking for the manager.
std::atomic<BNicManager*> g_replacement{nullptr};

QList<NicInterface> SystemInterfaces() {
    QList<NicInterface> list;
    for (const QNetworkInterface& system : QNetworkInterface::allInterfaces())
        list.append(NicInterface::From(system));
    return list;
}

const QHostAddress& NoAddress() {
    static const QHostAddress address(QStringLiteral("0.0.0.0"));
    return address;
}
} // namespace

NicInterface NicInterface::From(const QNetworkInterface& system) {
    NicInterface nic;
    nic.name = system.name();
    nic.valid = system.isValid();
    const QNetworkInterface::InterfaceFlags flags = system.flags();
    nic.up = flags.testFlag(QNetworkInterface::IsUp);
    nic.running = flags.testFlag(QNetworkInterface::IsRunning);
    nic.broadcast = flags.testFlag(QNetworkInterface::CanBroadcast);
    nic.multicast = flags.testFlag(QNetworkInterface::CanMulticast);
    for (const QNetworkAddressEntry& entry : system.addressEntries())
        nic.entries.append({entry.ip(), entry.netmask()});
    nic.hardwareAddress = system.hardwareAddress();
    return nic;
}

BNicManager::BNicManager() : BNicManager(SystemInterfaces, kInterfacesFile) {}

BNicManager::BNicManager(NicInterfaceReader reader, std::string configFile) : m_reader(std::move(reader)) {
    const QList<NicInterface> list = m_reader ? m_reader() : QList<NicInterface>();
    std::size_t taken = 0;
    // Rejected interfaces leave no gap in the cards: if entry 0 fails the test below and entries 1
    // and 2 pass, card 0 gets position 1 and card 1 gets position 2. The loop ends once both cards
    // are filled.
    for (qsizetype i = 0; i < list.size() && taken < m_cards.size(); ++i) {
        const NicInterface& nic = list.at(i);
        if (!nic.valid || !nic.up || !nic.running || !nic.broadcast || !nic.multicast)
            continue;
        Card& card = m_cards[taken++];
        // This is the index in the full list, not the card number, because isRunning uses it to
        // index a freshly read list. It is capped at 255 to fit the unsigned char.
        card.position = static_cast<unsigned char>(i < kNoPosition ? i : kNoPosition);
        card.nic = nic;
        card.up = nic.up;
        card.isStatic = ConfiguredStatic(nic.name, configFile);
    }
}

const BNicManager::Card* BNicManager::CardOf(eNICNum nic) const {
    if (nic != NIC_0 && nic != NIC_1)
        return nullptr;
    const Card& card = m_cards[static_cast<std::size_t>(nic)];
    return card.nic ? &card : nullptr;
}

// A card is static when a line "iface <name> <family> static" names it.
bool BNicManager::ConfiguredStatic(const QString& name, const std::string& configFile) {
    std::ifstream file(configFile);
    // A file that cannot be opened counts as not static.
    if (!file)
        return false;
    const std::string wanted = name.toStdString();
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string iface;
        std::string interface;
        std::string family;
        std::string method;
        if (!(words >> iface >> interface) || iface != "iface" || interface != wanted)
            continue;
        // A line for this interface with another method does not end the search, so a later static
        // line for the same name still counts.
        if ((words >> family >> method) && method == "static")
            return true;
    }
    return false;
}

const NicInterface* BNicManager::getNic(eNICNum nic) const {
    const Card* card = CardOf(nic);
    return card != nullptr ? &*card->nic : nullptr;
}

QHostAddress BNicManager::getActiveNicAddress(eNICNum nic, QAbstractSocket::NetworkLayerProtocol) {
    GenericMutexLocker lock(m_lock);
    const Card* card = CardOf(nic);
    if (card == nullptr || card->nic->entries.isEmpty())
        return NoAddress();
    for (const NicInterface::Entry& entry : card->nic->entries) {
        // IPv6 text contains a colon and dotted IPv4 text does not, so with an IPv6 entry ahead of
        // an IPv4 one the second is returned.
        if (!entry.address.toString().contains(QLatin1Char(':')))
            return entry.address;
    }
    return card->nic->entries.first().address;
}

QHostAddress BNicManager::getActiveNicNetmask(eNICNum nic, QAbstractSocket::NetworkLayerProtocol) {
    GenericMutexLocker lock(m_lock);
    const Card* card = CardOf(nic);
    if (card == nullptr || card->nic->entries.isEmpty())
        return NoAddress();
    return card->nic->entries.first().netmask;
}

QString BNicManager::getMacAddress(eNICNum nic) {
    const Card* card = CardOf(nic);
    return card != nullptr ? card->nic->hardwareAddress : QString();
}

bool BNicManager::isStatic(eNICNum nic) {
    const Card* card = CardOf(nic);
    return card != nullptr && card->isStatic;
}

bool BNicManager::isUp(eNICNum nic) {
    GenericMutexLocker lock(m_lock);
    const Card* card = CardOf(nic);
    return card != nullptr && card->nic->valid && card->nic->up;
}

bool BNicManager::isRunning(eNICNum nic) {
    GenericMutexLocker lock(m_lock);
    const Card* card = CardOf(nic);
    if (card == nullptr || !m_reader)
        return false;
    const QList<NicInterface> list = m_reader();
    // The position is checked against the new list because interfaces may have gone since
    // construction; a list now too short gives false.
    return card->position < list.size() && list.at(card->position).running;
}

BNicManager* GetBNicManager() {
    if (BNicManager* replacement = g_replacement.load())
        return replacement;
    // Built by the first call that finds no replacement, so setting a replacement beforehand keeps
    // the system's interfaces from being read here.
    static BNicManager manager;
    return &manager;
}

void SetBNicManager(BNicManager* manager) {
    g_replacement.store(manager);
}
