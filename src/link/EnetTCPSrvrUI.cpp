/*
 * Serves console clients over TCP from a fixed table, driven by repeated ProcessUI calls. A new
 * connection travels from the listener's queue through AcceptClient, ChooseEntry and FillEntry
 * into a table entry, whose endpoint then owns the descriptor. Received bytes go from that
 * endpoint into the entry's buffer and on to its parser in the same pass. A failed read or send
 * drops the client, and m_iConnected must match the number of occupied entries whenever m_lock is
 * released. Nested calls take m_lock again, so it must be re-entrant.
 */
#include "link/EnetTCPSrvrUI.h"

#include "foundation/Debug.h"
#include "link/CmdParser.h"
#include "link/EnetSocket.h"

#include <QHostAddress>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <new>
#include <string>

namespace {
// An endpoint that is not in the client table.
constexpr auto kEndpointNotInTable = static_cast<tag_eSysErrors>(-5999);
constexpr int kAcceptWaitMs = 1;

std::string Dotted(unsigned int address) {
    return QHostAddress(static_cast<quint32>(address)).toString().toStdString();
}

// The IPv4 address of the peer, most significant byte first; false for a descriptor that is no IPv4 connection.
bool PeerAddress(qintptr descriptor, unsigned int* key) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    // Fails also for a client that has already left again, since the system then no longer knows a
    // peer for the descriptor.
    if (descriptor < 0 || getpeername(static_cast<int>(descriptor), reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
        peer.sin_family != AF_INET)
        return false;
    *key = ntohl(peer.sin_addr.s_addr);
    return true;
}

void Disconnect(qintptr descriptor) {
    if (descriptor < 0)
        return;
    ::shutdown(static_cast<int>(descriptor), SHUT_RDWR);
    ::close(static_cast<int>(descriptor));
}
} // namespace

EnetDescriptorServer::~EnetDescriptorServer() {
    // Descriptors still queued have no endpoint yet, so nothing else would close them.
    for (qintptr descriptor : m_accepted)
        Disconnect(descriptor);
}

// Hands over ownership: the caller must pass the descriptor to an endpoint or close it.
qintptr EnetDescriptorServer::TakeAccepted() {
    if (m_accepted.empty())
        return -1;
    const qintptr descriptor = m_accepted.front();
    m_accepted.pop_front();
    return descriptor;
}

// Replaces QTcpServer's own handling, which would wrap the descriptor in a QTcpSocket. Called from
// within waitForNewConnection, it only queues, so the client is set up later in AcceptClient.
void EnetDescriptorServer::incomingConnection(qintptr descriptor) {
    m_accepted.push_back(descriptor);
}

EnetTCPSrvrUI::EnetTCPSrvrUI(tag_eUserInterfaceType type, unsigned int port, bool severalPerAddress, bool allowAsync,
                             tag_eSysErrors* result, const EnetTCPSrvrOptions& options) {
    if (!allowAsync)
        DebugPrintf("AllowASyncTransmit = false, this mode is not working. Forcing = true mode");
    m_bAllowAsyncTransmit = true;
    m_bSeveralPerAddress = severalPerAddress;
    m_uPort = port;
    m_eType = type;
    // Zero and negative values become 1, which makes ProcessUI try to accept on every call.
    m_iAcceptEvery = options.acceptEvery > 0 ? options.acceptEvery : 1;
    m_listener = std::make_unique<EnetDescriptorServer>();
    m_uUsedAddress = options.listenAddress;
    // A failure is only logged. m_bServerState then stays false, which turns ProcessUI into a
    // no-op.
    if (EnetSrvrCreate(m_uUsedAddress, m_uPort) == 0)
        ErrorPrintf("TCP Server n/a\r\n");
    if (result != nullptr)
        *result = SYS_OK;
}

EnetTCPSrvrUI::~EnetTCPSrvrUI() {
    DebugPrintf("TCP Server destructor called");
    {
        GenericMutexLocker lock(m_lock);
        for (int i = 0; i < kMaxClients; ++i)
            ClearEntry(i);
        // Set directly, because ClearEntry does not touch the count.
        m_iConnected = 0;
    }
    m_listener->close();
    m_listener.reset();
}

int EnetTCPSrvrUI::EnetSrvrCreate(unsigned int address, unsigned int port) {
    if (m_bServerState)
        return 1;
    // Address 0 is mapped to the IPv4 wildcard, since PeerAddress turns away anything but IPv4
    // peers.
    const QHostAddress host = address == 0 ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(address);
    if (!m_listener->listen(host, static_cast<quint16>(port))) {
        ErrorPrintf("EnetTCPSrvrUI: Creating TCP Server\n");
        return 0;
    }
    // Port 0 asked the system for a free port; the one it chose is the port clients need.
    m_uPort = m_listener->serverPort();
    m_uServerSocketHandle = static_cast<unsigned int>(m_listener->socketDescriptor());
    DebugPrintf("TCP Server: %s, Port %d\n", Dotted(address).c_str(), static_cast<int>(m_uPort));
    m_bServerState = true;
    return 1;
}

int EnetTCPSrvrUI::ProcessUI() {
    GenericMutexLocker lock(m_lock);
    if (!m_bServerState)
        return SYS_OK;
    // With the default of six: the counter runs 0 to 5, and the call that finds it above 4 accepts.
    if (m_iAcceptCounter++ > m_iAcceptEvery - 2) {
        bool timedOut = false;
        // The queue is checked first: a client already accepted into it would otherwise have to
        // wait until another one connects. With an empty queue the pass waits at most 1 ms, so
        // reading the other clients is hardly delayed.
        if (m_listener->HasAccepted() || m_listener->waitForNewConnection(kAcceptWaitMs, &timedOut))
            AcceptClient();
        // Restarts the count even when nobody came, so the next attempt is again a full round of
        // calls away.
        m_iAcceptCounter = 0;
    }
    if (m_bAllowAsyncTransmit && m_iConnected > 0) {
        bool done = false;
        RxData(&done);
    }
    return SYS_OK;
}

void EnetTCPSrvrUI::AcceptClient() {
    // One connection per pass; the others stay queued for the next passes.
    qintptr descriptor = -1;
    unsigned int key = 0;
    // Passes over connections without a usable IPv4 peer, closing each, until one fits or the
    // queue is empty.
    while (m_listener->HasAccepted()) {
        const qintptr candidate = m_listener->TakeAccepted();
        if (PeerAddress(candidate, &key)) {
            descriptor = candidate;
            break;
        }
        Disconnect(candidate);
    }
    if (descriptor < 0) {
        ErrorPrintf("EnetTCPSrvrUI: accept\r\n");
        return;
    }
    DebugPrintf("Accepting TCP client, %d", static_cast<int>(descriptor));

    // May already have dropped an older client of the same address to make room.
    const int index = ChooseEntry(key);
    if (index < 0) {
        ErrorPrintf("TCP: Allow %d. Max reached\n", kMaxClients);
        // No entry has taken the descriptor, so it must be closed here.
        Disconnect(descriptor);
        return;
    }
    // FillEntry closes the descriptor itself when it fails; closing it again here could hit an
    // unrelated descriptor that has been given the same number.
    if (FillEntry(index, descriptor, key) != SYS_OK)
        return;
    DebugPrintf("TCP: accept %s, socket%d, count %d\r\n", Dotted(key).c_str(), static_cast<int>(descriptor),
                m_iConnected);
}

// Applies the limit per address before looking for a free entry, so a client that reconnects gets
// in even when the table is full. Returns -1 if there is neither an entry to replace nor a free
// one.
int EnetTCPSrvrUI::ChooseEntry(unsigned int key) {
    if (!m_bSeveralPerAddress) {
        for (int i = 0; i < kMaxClients; ++i) {
            if (Occupied(i) && m_clients[static_cast<size_t>(i)].key == key) {
                DropClient(i);
                return i;
            }
        }
    } else {
        int seen = 0;
        for (int i = 0; i < kMaxClients; ++i) {
            // The second match goes by table position, not by age. If entries 0 and 3 hold this
            // address, a third connection replaces entry 3 and entry 0 stays.
            if (Occupied(i) && m_clients[static_cast<size_t>(i)].key == key && ++seen == 2) {
                DebugPrintf("IP %x taken %d socket entries, bumping one\r\n", key, 2);
                DropClient(i);
                return i;
            }
        }
    }
    for (int i = 0; i < kMaxClients; ++i) {
        if (!Occupied(i))
            return i;
    }
    return -1;
}

// Takes over the descriptor in every case: either the endpoint owns it afterwards or it has been
// closed. Parser and buffer come first, because the endpoint is what marks an entry as occupied
// and a read needs all three.
int EnetTCPSrvrUI::FillEntry(int index, qintptr descriptor, unsigned int key) {
    ClientEntry& entry = m_clients[static_cast<size_t>(index)];
    tag_eSysErrors status = SYS_OK;
    entry.parser = std::make_unique<CmdParser>(kClientBufferSize, &status);
    // The nothrow form reports a shortage as a null pointer, so it can be answered with a status.
    entry.buffer.reset(new (std::nothrow) char[kClientBufferSize]);
    if (status != SYS_OK || !entry.buffer) {
        // ClearEntry rather than DropClient, because this client has not been counted yet.
        ClearEntry(index);
        Disconnect(descriptor);
        return status != SYS_OK ? status : SYS_NO_MEMORY;
    }
    entry.buffer[0] = '\0';
    entry.bufferSize = kClientBufferSize;
    entry.key = key;
    entry.endpoint = std::make_unique<EnetUserInterface>(m_eType, static_cast<unsigned int>(descriptor), key,
                                                         m_bAllowAsyncTransmit ? 1U : 0U, nullptr, &status);
    if (status != SYS_OK) {
        // The driver did not adopt the descriptor, so it is still ours to close.
        ClearEntry(index);
        Disconnect(descriptor);
        return status;
    }
    // Counted only once the entry is complete, to be matched by the decrement in DropClient.
    ++m_iConnected;
    DebugPrintf("Added socket to Index %d\r\n", index);
    return SYS_OK;
}

int EnetTCPSrvrUI::RxData(bool* done) {
    GenericMutexLocker lock(m_lock);
    // A copy, because a failed read lowers m_iConnected during the loop. With three clients of
    // which the first fails, the live count would fall to 2 and the loop would stop before the
    // third.
    const int toRead = m_iConnected;
    int read = 0;
    int last = SYS_OK;
    for (int i = 0; i < kMaxClients && read < toRead; ++i) {
        if (!Occupied(i))
            continue;
        ++read;
        last = ReadAndProcessData(i);
    }
    // Reflects only the client read last; the method itself reports success whatever the reads
    // returned.
    if (done != nullptr)
        *done = last >= 0;
    return SYS_OK;
}

int EnetTCPSrvrUI::ReadAndProcessData(int index) {
    ClientEntry& entry = m_clients[static_cast<size_t>(index)];
    int count = 0;
    // RxString keeps one byte for the terminator, so at most size - 2 bytes arrive.
    const int status =
        entry.endpoint->RxString(entry.buffer.get(), static_cast<unsigned int>(entry.bufferSize - 1), &count);
    if (status < 0) {
        DebugPrintf("TCP socket disconnect %s (%d, 2)\n", Dotted(entry.key).c_str(), status);
        // Comes after the message, since dropping the client clears the key printed there. The
        // entry is empty from here on.
        DropClient(index);
        return status;
    }
    if (count <= 0)
        return SYS_OK;
    // The buffer is handed on at once and serves a single read; a line that arrives in pieces has
    // to be put together by the parser. This runs with m_lock held.
    return entry.parser->ProcessRxBytes(entry.endpoint.get(), entry.buffer.get(), count, nullptr);
}

int EnetTCPSrvrUI::TxData(UserInterface* endpoint, char* data, int length) {
    if (!m_bAllowAsyncTransmit)
        return SYS_WRONG_TYPE;
    GenericMutexLocker lock(m_lock);
    // Only compares pointers, so an endpoint that is not in the table is turned away before
    // anything is called on it.
    const int index = FindEntry(endpoint);
    if (index < 0) {
        ErrorPrintf("TCP: Did not find matching UserInterface\r\n");
        return kEndpointNotInTable;
    }
    // A negative length is sent as 0 instead of turning into a huge unsigned value.
    const int sent = endpoint->TxData(data, length > 0 ? static_cast<unsigned int>(length) : 0U);
    if (sent < 0) {
        DebugPrintf("TCP socket disconnect %s (1)\n", Dotted(m_clients[static_cast<size_t>(index)].key).c_str());
        DropClient(index);
        // The bytes never reached the client: the caller learns it.
        return sent;
    }
    return SYS_OK;
}

int EnetTCPSrvrUI::BroadcastData(char* data, int length) {
    if (!m_bAllowAsyncTransmit)
        return SYS_WRONG_TYPE;
    GenericMutexLocker lock(m_lock);
    // Copied for the same reason as in RxData: dropping a client must not shorten the round for
    // the others.
    const int toSend = m_iConnected;
    int sent = 0;
    // A client the bytes did not reach makes the broadcast a failure (the last such client's status).
    int result = SYS_OK;
    for (int i = 0; i < kMaxClients && sent < toSend; ++i) {
        if (!Occupied(i))
            continue;
        ++sent;
        ClientEntry& entry = m_clients[static_cast<size_t>(i)];
        const int status = entry.endpoint->TxData(data, length > 0 ? static_cast<unsigned int>(length) : 0U);
        if (status < 0) {
            DebugPrintf("TCP socket disconnect %s (0)\n", Dotted(entry.key).c_str());
            DropClient(i);
            // Only noted, so the remaining clients still get the data.
            result = status;
        }
    }
    return result;
}

int EnetTCPSrvrUI::Close(UserInterface* endpoint) {
    GenericMutexLocker lock(m_lock);
    const int index = FindEntry(endpoint);
    if (index < 0)
        return SYS_NOT_FOUND;
    DebugPrintf("TCP socket closed %s\n", Dotted(m_clients[static_cast<size_t>(index)].key).c_str());
    // Destroys the endpoint, so the caller's pointer must not be used afterwards.
    DropClient(index);
    return SYS_OK;
}

int EnetTCPSrvrUI::RxDataWithSocketHandle(unsigned int handle) {
    if (m_bAllowAsyncTransmit)
        return SYS_WRONG_TYPE;
    GenericMutexLocker lock(m_lock);
    for (int i = 0; i < kMaxClients; ++i) {
        unsigned int own = 0;
        if (Occupied(i) && m_clients[static_cast<size_t>(i)].endpoint->GetSocketHandle(&own) == SYS_OK && own == handle)
            return ReadAndProcessData(i) < 0 ? SYS_FAILURE : SYS_OK;
    }
    return SYS_NOT_FOUND;
}

int EnetTCPSrvrUI::ResizeBuff(unsigned char index, int size) {
    // Such sizes are ignored and reported as success; the buffer stays as it is.
    if (size <= 1)
        return SYS_OK;
    if (index >= kMaxClients)
        return SYS_NOT_FOUND;
    GenericMutexLocker lock(m_lock);
    ClientEntry& entry = m_clients[index];
    if (!entry.parser)
        return SYS_NOT_FOUND;
    // The parser goes first: if it refuses the size, the entry's own buffer has not been touched
    // yet.
    const int status = entry.parser->ResizeBuff(size);
    if (status != SYS_OK)
        return status;
    const int oldSize = entry.bufferSize;
    // The old content is not copied, because ReadAndProcessData has already passed it to the
    // parser.
    entry.buffer.reset(new (std::nothrow) char[static_cast<size_t>(size)]);
    if (!entry.buffer) {
        // The reset above has already freed the old buffer, so one of the former size is requested
        // anew. bufferSize still holds that size.
        entry.buffer.reset(new (std::nothrow) char[static_cast<size_t>(oldSize)]);
        if (entry.buffer)
            entry.buffer[0] = '\0';
        return SYS_NO_MEMORY;
    }
    entry.buffer[0] = '\0';
    entry.bufferSize = size;
    return SYS_OK;
}

int EnetTCPSrvrUI::GetCurrentBufferSize(unsigned char index) {
    if (index >= kMaxClients)
        return 0;
    GenericMutexLocker lock(m_lock);
    // Zero for a free entry, as ClearEntry resets the size.
    return m_clients[index].bufferSize;
}

int EnetTCPSrvrUI::EnetServerShutdown() {
    GenericMutexLocker lock(m_lock);
    if (!m_bServerState)
        return SYS_OK;
    for (int i = 0; i < kMaxClients; ++i)
        ClearEntry(i);
    m_iConnected = 0;
    m_listener->close();
    // From now on ProcessUI returns at once and no longer touches the closed listener.
    m_bServerState = false;
    DebugPrintf("TCP shutdown done\r\n");
    return SYS_OK;
}

int EnetTCPSrvrUI::EnetGetNumberOfSocketConnected() {
    GenericMutexLocker lock(m_lock);
    return m_iConnected;
}

// Also works on an entry that is only partly filled, as FillEntry needs after a failure. It leaves
// m_iConnected alone, so the caller has to correct the count.
void EnetTCPSrvrUI::ClearEntry(int index) {
    if (index < 0 || index >= kMaxClients)
        return;
    GenericMutexLocker lock(m_lock);
    ClientEntry& entry = m_clients[static_cast<size_t>(index)];
    entry.key = 0;
    // Deleting the endpoint deletes its socket driver, which closes the connection.
    entry.endpoint.reset();
    entry.thread = nullptr;
    entry.parser.reset();
    entry.buffer.reset();
    entry.bufferSize = 0;
}

void EnetTCPSrvrUI::DropClient(int index) {
    // The check for an occupied entry keeps one client from being subtracted twice.
    if (index < 0 || index >= kMaxClients || !Occupied(index))
        return;
    ClearEntry(index);
    --m_iConnected;
}

int EnetTCPSrvrUI::FindEntry(const UserInterface* endpoint) const {
    // Free entries hold a null endpoint, so a null argument would otherwise match the first of
    // them.
    if (endpoint == nullptr)
        return -1;
    for (int i = 0; i < kMaxClients; ++i) {
        if (m_clients[static_cast<size_t>(i)].endpoint.get() == endpoint)
            return i;
    }
    return -1;
}
