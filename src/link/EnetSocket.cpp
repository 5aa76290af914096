/*
 * Carries a TCP stream over a non-blocking descriptor, with every wait made through poll under a
 * time limit. Both constructors leave m_iDescriptor either holding an owned connection or at -1;
 * together with m_bClosed it is the state that reads, writes and closes share. A read waits in
 * RxDataWithin and fetches in ReadNow, while a write goes out through SendAll. Public calls nest
 * inside one another while holding m_lock, so that mutex must be re-entrant. EnetUserInterface
 * wraps an accepted descriptor in such a socket for the TCP types.
 */
#include "link/EnetSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {
constexpr int kConnectWaitMs = 500;
constexpr int kReadWaitMs = 1;
// Bounds one wait for the system to take more bytes of a write.
constexpr int kWriteWaitMs = 500;
// Empty reads in a row after which the device is read without waiting.
constexpr int kEmptyWaitsBeforeDirectRead = 5;

// Reads errno, so it must directly follow the failed call. An interrupted call counts as a reason
// to try again, not as an error.
bool WouldBlock() {
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

// > 0 when the descriptor is ready for the events (or failed), 0 when the time ran out, < 0 on a failed wait.
int WaitFor(int descriptor, short events, int milliseconds) {
    pollfd ready{descriptor, events, 0};
    int found = 0;
    // A signal starts the wait over with the full time, so interruptions can lengthen it.
    do
        found = ::poll(&ready, 1, milliseconds);
    while (found < 0 && errno == EINTR);
    return found;
}
} // namespace

EnetSocket::EnetSocket(unsigned int address, unsigned int port, bool polling, int, tag_eSysErrors* status) {
    GenericMutexLocker lock(m_lock);
    m_uAddress = address;
    m_uPort = port;
    m_bPolling = polling;
    const int result = Connect();
    if (status != nullptr)
        *status = static_cast<tag_eSysErrors>(result);
}

EnetSocket::EnetSocket(Accepted, unsigned int descriptor, unsigned int address, unsigned int polling, int,
                       tag_eSysErrors* status) {
    GenericMutexLocker lock(m_lock);
    m_uAddress = address;
    m_uPort = 0;
    m_bPolling = polling != 0;
    m_iEmptyWaits = 0;
    int type = 0;
    socklen_t length = sizeof type;
    int result = SYS_OK;
    // Checks that the number really is a stream socket before taking it over. On failure
    // m_iDescriptor stays -1, so the destructor leaves the descriptor alone and the caller still
    // has to close it.
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM) {
        m_iDescriptor = static_cast<int>(descriptor);
        m_bClosed = false;
    } else {
        ErrorPrintf("EnetSocket: Detach socket, %d\r", static_cast<int>(polling));
        result = SYS_FAILURE;
    }
    if (status != nullptr)
        *status = static_cast<tag_eSysErrors>(result);
}

EnetSocket::~EnetSocket() {
    GenericMutexLocker lock(m_lock);
    Close();
}

int EnetSocket::Connect() {
    // Gives up a descriptor still held, which would leak when the new one is stored.
    if (m_iDescriptor >= 0)
        Close();
    // Non-blocking from the start, so that connect returns at once and the wait for it can be
    // limited here.
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return SYS_SOCKET_NOT_OPEN;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(m_uPort));
    peer.sin_addr.s_addr = htonl(m_uAddress);
    int connected = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    if (connected != 0 && errno == EINPROGRESS && WaitFor(descriptor, POLLOUT, kConnectWaitMs) > 0) {
        // Becoming writable only says that the attempt has ended; SO_ERROR says how. If the time
        // runs out instead, connected keeps its -1 and the attempt counts as failed.
        int error = 0;
        socklen_t length = sizeof error;
        connected = ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? 0 : -1;
    }
    if (connected != 0) {
        ::close(descriptor);
        return SYS_SOCKET_NOT_OPEN;
    }
    // Stored only after success, so a failed attempt leaves the object closed, with m_iDescriptor
    // at -1.
    m_iDescriptor = descriptor;
    m_bClosed = false;
    m_iEmptyWaits = 0;
    LogEvent(LOG_SYSTEM, "Opened socket");
    return SYS_OK;
}

int EnetSocket::Open() {
    GenericMutexLocker lock(m_lock);
    // Looks only at the descriptor held here: a peer that has left unnoticed still counts as open
    // until a read or write finds out.
    if (IsSocketOpen())
        return SYS_OK;
    return Connect();
}

int EnetSocket::Close() {
    GenericMutexLocker lock(m_lock);
    // Turns detectDisconnected and RxEnetData into no-ops from here on. Closing again is harmless,
    // because the descriptor is released once and then set to -1.
    m_bClosed = true;
    if (m_iDescriptor >= 0) {
        // Logged before the reset below, so that the message carries the real descriptor number.
        LogEvent(LOG_SYSTEM, "Closing socket");
        ::close(m_iDescriptor);
        m_iDescriptor = -1;
    }
    return SYS_OK;
}

bool EnetSocket::IsSocketOpen() {
    GenericMutexLocker lock(m_lock);
    return m_iDescriptor > 0;
}

int EnetSocket::RxData(char* buffer, unsigned int size, int* count) {
    GenericMutexLocker lock(m_lock);
    return RxData(buffer, size, count, 0);
}

int EnetSocket::RxData(char* buffer, unsigned int size, int* count, unsigned int) {
    unsigned int used = 0;
    return RxDataWithin(buffer, size, count, 1, &used);
}

// Makes one wait for all polls together, then accounts for them one by one if nothing came. Both
// output pointers may be null; local variables then take their place.
int EnetSocket::RxDataWithin(char* buffer, unsigned int size, int* count, unsigned int polls, unsigned int* used) {
    GenericMutexLocker lock(m_lock);
    int ignored = 0;
    if (count == nullptr)
        count = &ignored;
    *count = 0;
    unsigned int ignoredUsed = 0;
    if (used == nullptr)
        used = &ignoredUsed;
    *used = 1;
    if (buffer == nullptr)
        return SYS_NULL_ARGUMENT;
    // Zero polls count as one, which keeps the wait at 1 ms or more and the loop below running at
    // least once.
    polls = std::max(polls, 1u);

    if (!IsSocketOpen()) {
        Close();
        return SYS_LINK_CLOSED;
    }
    // Twenty polls, for example, become a single wait of up to 20 ms that ends as soon as
    // something arrives.
    const int found = WaitFor(m_iDescriptor, POLLIN, static_cast<int>(polls) * kReadWaitMs);
    if (found < 0) {
        ErrorPrintf("Socket read error. socket %d, count %d", m_iDescriptor, found);
        Close();
        return SYS_LINK_CLOSED;
    }
    if (found > 0) {
        if (!m_bPolling) {
            RxEnetData();
            return SYS_LINK_CLOSED;
        }
        m_iEmptyWaits = 0;
        return ReadNow(buffer, size, count);
    }
    // Still connected: the wait ran its full length, each of its polls an empty wait of its own.
    for (unsigned int poll = 1; poll <= polls; ++poll) {
        *used = poll;
        // The old value is compared, so six empty polls pass and the seventh reads directly. With
        // the counter at 0 and polls = 10, polls 1 to 6 raise it to 6, poll 7 resets it and reads,
        // and polls 8 to 10 leave it at 3 if that read found nothing.
        if (m_iEmptyWaits++ <= kEmptyWaitsBeforeDirectRead)
            continue;
        m_iEmptyWaits = 0;
        const int status = ReadNow(buffer, size, count);
        if (status < 0 || *count > 0)
            return status;
    }
    return SYS_OK;
}

int EnetSocket::ReadNow(char* buffer, unsigned int size, int* count) {
    // Leaves an empty string for callers that look at the buffer when nothing was read.
    buffer[0] = '\0';
    // A zero-length recv can return 0, which would be taken below for a close by the peer.
    if (size == 0)
        return SYS_OK;
    const ssize_t read = ::recv(m_iDescriptor, buffer, size, MSG_DONTWAIT);
    if (read > 0) {
        *count = static_cast<int>(read);
        buffer[read] = '\0';
        return SYS_OK;
    }
    if (read == 0 || (read < 0 && errno == ECONNRESET)) {
        // The peer closed, in order or by a reset: nothing read this time, the next call finds the socket closed.
        detectDisconnected();
        SysPrint::Printf(LOG_ERROR, "Socket error after read. Socket state is Unconnected");
        return SYS_OK;
    }
    // Nothing there after all: success with count still 0, and the socket stays open.
    if (WouldBlock())
        return SYS_OK;
    ErrorPrintf("Socket read error. socket %d, count %d", m_iDescriptor, static_cast<int>(read));
    Close();
    return SYS_LINK_CLOSED;
}

int EnetSocket::TxData(const void* data, unsigned int length) {
    GenericMutexLocker lock(m_lock);
    if (m_bPolling && IsSocketOpen()) {
        // Notices a close by the peer that has already arrived, so that this write fails instead of vanishing.
        // Only when polling: otherwise arriving data counts as a disconnection.
        char next = 0;
        // MSG_PEEK leaves the byte in the queue, so the next read still gets it.
        const ssize_t peeked = ::recv(m_iDescriptor, &next, 1, MSG_PEEK | MSG_DONTWAIT);
        if (peeked == 0 || (peeked < 0 && !WouldBlock()))
            detectDisconnected();
    }
    // If the peek above found the peer gone, the socket is closed by now and the write fails here.
    // A length of 0 succeeds on an open socket without sending anything.
    if (IsSocketOpen() && SendAll(static_cast<const char*>(data), length))
        return SYS_OK;
    // Also ends a connection on which only part of the data went out, so that no later write
    // continues after the gap.
    Close();
    return SYS_LINK_CLOSED;
}

// Leaves the socket open on failure; closing it is up to TxData. The time limit applies to each
// stall, not to the whole write, so a slow but steady reader may take longer.
bool EnetSocket::SendAll(const char* data, unsigned int length) {
    while (length > 0) {
        // No signal: a peer that has gone is a failed write, not the end of the program.
        const ssize_t sent = ::send(m_iDescriptor, data, length, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            // The system may take only a part: if it accepts 600 of 1000 bytes, the next round
            // sends the remaining 400 from where it stopped.
            data += sent;
            length -= static_cast<unsigned int>(sent);
        } else if (sent < 0 && WouldBlock()) {
            // A peer that takes nothing for so long has stopped reading; half a document would spoil the stream.
            if (WaitFor(m_iDescriptor, POLLOUT, kWriteWaitMs) <= 0)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

int EnetSocket::TxData(const std::string& text) {
    // Goes by the size, so NUL characters inside the text are sent too.
    return TxData(text.data(), static_cast<unsigned int>(text.size()));
}

unsigned int EnetSocket::GetSocketHandle() {
    GenericMutexLocker lock(m_lock);
    // On a closed socket the -1 comes out as the largest unsigned value.
    return static_cast<unsigned int>(m_iDescriptor);
}

void EnetSocket::LogEvent(LogLevelType level, const char* text) {
    if (m_sName.empty())
        SysPrint::Printf(level, "%s. socket %d.", text, m_iDescriptor);
    else
        SysPrint::Printf(level, "%s.  name = %s, socket %d.", text, m_sName.c_str(), m_iDescriptor);
}

// Called when something arrives without polling: the bytes are not read, their arrival alone
// closes the socket.
void EnetSocket::RxEnetData() {
    if (m_bClosed)
        return;
    SysPrint::Printf(LOG_ERROR, "Socket disconnect detected RxEnetData()");
    Close();
}

void EnetSocket::detectDisconnected() {
    // Keeps a disconnection from being reported again once the socket is closed.
    if (m_bClosed)
        return;
    SysPrint::Printf(LOG_ERROR, "Socket disconnect detected");
    Close();
}

EnetUserInterface::EnetUserInterface(tag_eUserInterfaceType type, unsigned int descriptor, unsigned int address,
                                     unsigned int async, void* unused, tag_eSysErrors* result)
    : UserInterface(UI_TYPE_NONE, descriptor, address, async, unused, nullptr) {
    // While the base is being constructed, this class's SetUIType cannot run. The base therefore
    // starts as UI_TYPE_NONE, and the real type is set here, where the socket can be installed.
    const int status = SetUIType(type, descriptor, address, async, unused);
    if (result != nullptr)
        *result = static_cast<tag_eSysErrors>(status);
}

int EnetUserInterface::SetUIType(tag_eUserInterfaceType type, unsigned int descriptor, unsigned int address,
                                 unsigned int async, void* unused) {
    const int status = UserInterface::SetUIType(type, descriptor, address, async, unused);
    if (type < UI_TYPE_TCP_FIRST || type > UI_TYPE_TCP_LAST)
        return status;
    tag_eSysErrors created = SYS_OK;
    // For TCP types the socket's status replaces the base's. The socket is installed even if it
    // refused the descriptor, which then still belongs to the caller.
    InstallSocket(
        std::make_unique<EnetSocket>(EnetSocket::kAccepted, descriptor, address, async, EnetSocket::kReadBufferSize,
                                     &created));
    return created;
}
