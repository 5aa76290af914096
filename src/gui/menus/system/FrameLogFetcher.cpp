#include "gui/menus/system/FrameLogFetcher.h"

#include "foundation/CSystemUtil.h"
#include "gui/menus/system/SystemLogScreen.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpSocket>

namespace {

constexpr int kLogFetchWaitMs = 1000;
constexpr int kLogFetchPassMs = 500;
constexpr qint64 kLogFetchLineLimit = 500;

} // namespace

FrameLogFetcher::FrameLogFetcher(SystemLogScreen& page) : m_page(page) {}

FrameLogFetcher::~FrameLogFetcher() {
    setFetchLogs(false);
    wait();
}

QString FrameLogFetcher::frameAddress() {
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr ? data->getEnetInfoIPAddr(NIC_INFO_FRAME) : QString();
}

void FrameLogFetcher::setFetchLogs(bool fetch) {
    bool startReader = false;
    {
        // The cache belongs to the GUI thread: the reader gets the address from here.
        QMutexLocker lock(&m_lock);
        m_run = fetch;
        if (fetch)
            m_address = frameAddress();
        m_wake.wakeAll();
        // A reader that has not yet seen a stop just goes on; only one that has decided to end is replaced.
        startReader = fetch && !m_active;
        if (startReader)
            m_active = true;
    }
    if (!startReader)
        return;
    // The one that decided to end only closes its socket before it returns.
    wait();
    start(QThread::LowPriority);
}

void FrameLogFetcher::networkSettingChanged(eNICInfo eInfo) {
    if (eInfo != NIC_INFO_FRAME)
        return;
    QMutexLocker lock(&m_lock);
    m_address = frameAddress();
    m_reconnect = true;
    m_wake.wakeAll();
}

void FrameLogFetcher::pause(int milliseconds) {
    QMutexLocker lock(&m_lock);
    if (m_run && !m_reconnect)
        m_wake.wait(&m_lock, static_cast<unsigned long>(milliseconds));
}

void FrameLogFetcher::setSocketAddress(QTcpSocket& socket) {
    QMutexLocker lock(&m_lock);
    m_reconnect = false;
    if (socket.isOpen())
        socket.close();
    // The connection is only started here, since the GUI thread takes this lock; a frame that does not answer shows
    // as passes without data. Text that is not an address is not looked up as a name: the socket stays closed.
    const QHostAddress address(m_address);
    if (!address.isNull())
        socket.connectToHost(address, m_port, QIODevice::ReadWrite);
    if (socket.state() == QAbstractSocket::UnconnectedState) {
        socket.abort();
        QString failure = QStringLiteral("Frame log socket failed to connect!");
        m_page.addFrameLogEntry(failure);
    }
}

void FrameLogFetcher::run() {
    QTcpSocket socket;
    {
        QMutexLocker lock(&m_lock);
        m_reconnect = true;
    }
    static const QRegularExpression cleaning(QStringLiteral("[\\t\\r\\n]+"));
    for (;;) {
        bool reconnect = false;
        {
            QMutexLocker lock(&m_lock);
            if (!m_run || CSystemUtil::IsSystemShuttingDown()) {
                m_active = false;
                break;
            }
            reconnect = m_reconnect;
        }
        if (reconnect)
            setSocketAddress(socket);
        if (socket.state() == QAbstractSocket::UnconnectedState) {
            // Nothing to wait on: pace the pass until the view ends or the frame link changes.
            pause(kLogFetchWaitMs);
            continue;
        }
        // A connection still being made is waited for within this wait, outside the lock.
        if (!socket.waitForReadyRead(kLogFetchWaitMs) && !socket.canReadLine())
            continue;
        QStringList batch;
        while (socket.canReadLine()) {
            QByteArray bytes = socket.readLine(kLogFetchLineLimit);
            const qsizetype zero = bytes.indexOf('\0');
            if (zero >= 0)
                bytes.truncate(zero);
            QString line = QString::fromLatin1(bytes);
            line.remove(cleaning);
            batch.append(line);
        }
        pause(kLogFetchPassMs);
        m_page.addFrameLogEntries(batch);
    }
    if (socket.isOpen())
        socket.close();
}
