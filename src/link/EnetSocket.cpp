#include "link/EnetSocket.h"

#include <QHostAddress>

#include <poll.h>

#include <algorithm>

namespace {
constexpr int kConnectWaitMs = 500;
constexpr int kReadWaitMs = 1;
// Bounds one wait for the system to take queued bytes of a write.
constexpr int kWriteWaitMs = 500;
// Empty reads in a row after which the device is read without waiting.
constexpr int kEmptyWaitsBeforeDirectRead = 5;
} // namespace

EnetSocket::EnetSocket(unsigned int address, unsigned int port, bool polling, int readBufferSize,
                       tag_eSysErrors* status) {
    GenericMutexLocker lock(m_lock);
    m_uAddress = address;
    m_uPort = port;
    Init(polling, readBufferSize);
    const int result = Connect();
    if (status != nullptr)
        *status = static_cast<tag_eSysErrors>(result);
}

EnetSocket::EnetSocket(Accepted, unsigned int descriptor, unsigned int address, unsigned int polling,
                       int readBufferSize, tag_eSysErrors* status) {
    GenericMutexLocker lock(m_lock);
    m_uAddress = address;
    m_uPort = 0;
    Init(polling != 0, readBufferSize);
    m_iEmptyWaits = 0;
    int result = SYS_OK;
    if (m_device.setSocketDescriptor(static_cast<qintptr>(descriptor), QAbstractSocket::ConnectedState,
                                     QIODevice::ReadWrite)) {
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
    m_device.disconnect(this);
    Close();
}

// Direct connections: in polling mode the owner's thread drives the device, and the slots must run inside its
// waits, not on a thread that may have no event loop.
void EnetSocket::Init(bool polling, int readBufferSize) {
    m_bPolling = polling;
    if (!polling)
        connect(&m_device, &QTcpSocket::readyRead, this, &EnetSocket::RxEnetData, Qt::DirectConnection);
    connect(&m_device, &QTcpSocket::disconnected, this, &EnetSocket::detectDisconnected, Qt::DirectConnection);
    m_device.setReadBufferSize(readBufferSize > 0 ? readBufferSize : 0);
}

int EnetSocket::Connect() {
    if (m_device.isOpen())
        Close();
    m_device.connectToHost(QHostAddress(static_cast<quint32>(m_uAddress)), static_cast<quint16>(m_uPort),
                           QIODevice::ReadWrite);
    if (m_device.waitForConnected(kConnectWaitMs)) {
        m_bClosed = false;
        m_iEmptyWaits = 0;
        LogEvent(LOG_SYSTEM, "Opened socket");
        return SYS_OK;
    }
    m_device.abort();
    return SYS_SOCKET_NOT_OPEN;
}

int EnetSocket::Open() {
    GenericMutexLocker lock(m_lock);
    if (m_device.isOpen())
        return SYS_OK;
    return Connect();
}

int EnetSocket::Close() {
    GenericMutexLocker lock(m_lock);
    // Set first: closing the device reports the disconnection, which must not close it a second time.
    m_bClosed = true;
    if (m_device.isOpen()) {
        LogEvent(LOG_SYSTEM, "Closing socket");
        m_device.close();
    }
    return SYS_OK;
}

bool EnetSocket::IsSocketOpen() {
    GenericMutexLocker lock(m_lock);
    const qintptr descriptor = m_device.socketDescriptor();
    return descriptor != -1 && descriptor != 0 && m_device.isOpen();
}

bool EnetSocket::HasError() const {
    const QAbstractSocket::SocketError error = m_device.error();
    return error != QAbstractSocket::UnknownSocketError && error != QAbstractSocket::ConnectionRefusedError &&
           error != QAbstractSocket::SocketTimeoutError;
}

int EnetSocket::RxData(char* buffer, unsigned int size, int* count) {
    GenericMutexLocker lock(m_lock);
    return RxData(buffer, size, count, 0);
}

int EnetSocket::RxData(char* buffer, unsigned int size, int* count, unsigned int) {
    unsigned int used = 0;
    return RxDataWithin(buffer, size, count, 1, &used);
}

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
    polls = std::max(polls, 1u);

    if (!IsSocketOpen()) {
        Close();
        return SYS_LINK_CLOSED;
    }
    if (HasError() || m_device.state() != QAbstractSocket::ConnectedState) {
        ErrorPrintf("Socket error. socket %d, Socket state %d, error %d. Return (0)", Descriptor(),
                    static_cast<int>(m_device.state()), static_cast<int>(m_device.error()));
        Close();
        return SYS_LINK_CLOSED;
    }
    // Bytes already taken from the system by an earlier wait would not wake a new one.
    if (m_device.bytesAvailable() > 0 || WaitForReadyRead(static_cast<int>(polls) * kReadWaitMs)) {
        m_iEmptyWaits = 0;
        return ReadNow(buffer, size, count);
    }

    const QAbstractSocket::SocketState state = m_device.state();
    if (state == QAbstractSocket::UnconnectedState) {
        SysPrint::Printf(LOG_ERROR, "Socket error after read. Socket state is Unconnected");
        return SYS_OK;
    }
    if (HasError() || state != QAbstractSocket::ConnectedState) {
        ErrorPrintf("Socket error after read. socket %d, Socket state %d, error %d.", Descriptor(),
                    static_cast<int>(state), static_cast<int>(m_device.error()));
        Close();
        return SYS_LINK_CLOSED;
    }
    // Still connected: the wait ran its full length, each of its polls an empty wait of its own.
    for (unsigned int poll = 1; poll <= polls; ++poll) {
        *used = poll;
        if (m_iEmptyWaits++ <= kEmptyWaitsBeforeDirectRead)
            continue;
        m_iEmptyWaits = 0;
        const int status = ReadNow(buffer, size, count);
        if (status < 0 || *count > 0)
            return status;
    }
    return SYS_OK;
}

bool EnetSocket::WaitForReadyRead(int milliseconds) {
    // The device's own wait records, translates and signals a time-out on every quiet wait; the descriptor's
    // readiness tells the same for less. Pending writes need the device's wait, which also sends them.
    const int descriptor = Descriptor();
    if (descriptor < 0 || m_device.bytesToWrite() > 0)
        return m_device.waitForReadyRead(milliseconds);
    pollfd ready{descriptor, POLLIN, 0};
    const int found = ::poll(&ready, 1, milliseconds);
    if (found == 0)
        return false;
    // Bytes, the peer's close or an error (or an interrupted wait): the device takes them in as its own wait would.
    return m_device.waitForReadyRead(found > 0 ? 0 : milliseconds);
}

int EnetSocket::ReadNow(char* buffer, unsigned int size, int* count) {
    const qint64 read = m_device.read(buffer, size);
    if (read < 0) {
        ErrorPrintf("Socket read error. socket %d, count %d", Descriptor(), static_cast<int>(read));
        Close();
        return SYS_LINK_CLOSED;
    }
    *count = static_cast<int>(read);
    buffer[read] = '\0';
    return SYS_OK;
}

int EnetSocket::TxData(const void* data, unsigned int length) {
    GenericMutexLocker lock(m_lock);
    if (m_bPolling && IsSocketOpen() && !m_bClosed) {
        // Notices a close by the peer that has already arrived, so that this write fails instead of vanishing.
        // Only when polling: otherwise arriving data counts as a disconnection.
        if (m_device.bytesAvailable() == 0)
            m_device.waitForReadyRead(0);
    }
    if (IsSocketOpen() && m_device.state() == QAbstractSocket::ConnectedState &&
        (length == 0 || m_device.write(static_cast<const char*>(data), length) == static_cast<qint64>(length))) {
        if (!m_bClosed) {
            m_device.flush();
            // Synchronous: what the system did not take at once is handed over before returning.
            while (m_device.bytesToWrite() > 0 && m_device.waitForBytesWritten(kWriteWaitMs)) {
            }
        }
        if (IsSocketOpen())
            return SYS_OK;
    }
    Close();
    return SYS_LINK_CLOSED;
}

int EnetSocket::TxData(const std::string& text) {
    return TxData(text.data(), static_cast<unsigned int>(text.size()));
}

unsigned int EnetSocket::GetSocketHandle() {
    GenericMutexLocker lock(m_lock);
    return static_cast<unsigned int>(m_device.socketDescriptor());
}

void EnetSocket::LogEvent(LogLevelType level, const char* text) {
    if (m_sName.empty())
        SysPrint::Printf(level, "%s. socket %d.", text, Descriptor());
    else
        SysPrint::Printf(level, "%s.  name = %s, socket %d.", text, m_sName.c_str(), Descriptor());
}

void EnetSocket::RxEnetData() {
    GenericMutexLocker lock(m_lock);
    if (m_bClosed)
        return;
    SysPrint::Printf(LOG_ERROR, "Socket disconnect detected RxEnetData()");
    m_bClosed = true;
    Close();
}

void EnetSocket::detectDisconnected() {
    GenericMutexLocker lock(m_lock);
    if (m_bClosed)
        return;
    SysPrint::Printf(LOG_ERROR, "Socket disconnect detected");
    m_bClosed = true;
    Close();
}

EnetUserInterface::EnetUserInterface(tag_eUserInterfaceType type, unsigned int descriptor, unsigned int address,
                                     unsigned int async, void* unused, tag_eSysErrors* result)
    : UserInterface(UI_TYPE_NONE, descriptor, address, async, unused, nullptr) {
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
    InstallSocket(
        std::make_unique<EnetSocket>(EnetSocket::kAccepted, descriptor, address, async, EnetSocket::kReadBufferSize,
                                     &created));
    return created;
}
