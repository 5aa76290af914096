#include "remote/EnetRemoteCtrlSvr.h"

#include "foundation/Debug.h"
#include "remote/EnetRemoteCtrlSocket.h"

#include <unistd.h>

CEnetRemoteCtrlSvr::CEnetRemoteCtrlSvr(unsigned int port, QObject* parent, const RemoteCtrlOptions& options)
    : QTcpServer(parent), m_options(options) {
    if (listen(m_options.listenAddress, static_cast<quint16>(port))) {
        DebugPrintf("Remote TCP Server: %s, Port %d\n", serverAddress().toString().toLatin1().constData(),
                    static_cast<int>(serverPort()));
    } else {
        // The thread keeps running with a server that accepts nothing.
        DebugPrintf("*** EnetRemoteCtrl: remote server not listening - closing***");
        close();
    }
}

CEnetRemoteCtrlSvr::~CEnetRemoteCtrlSvr() {
    DebugPrintf("TCP Remote Ctrl Server destructor called");
    // A client's thread may still run when the loop that would have deleted its object has ended.
    for (const QPointer<CEnetRemoteCtrlSocket>& client : std::as_const(m_clients)) {
        if (client.isNull())
            continue;
        client->quit();
        client->wait();
        delete client.data();
    }
}

void CEnetRemoteCtrlSvr::incomingConnection(qintptr descriptor) {
    DebugPrintf("*** incomingConnection - iSocketDescriptor***");
    if (m_iConnectCount >= kMaxConnections || m_bShuttingDown) {
        // Closed rather than held open unserved, so that the peer knows at once.
        ::close(static_cast<int>(descriptor));
        return;
    }
    auto* client = new CEnetRemoteCtrlSocket(descriptor, m_options.documentPause, nullptr);
    connect(client, &QThread::finished, client, &QObject::deleteLater);
    connect(client, &QThread::finished, this, &CEnetRemoteCtrlSvr::decrementConnectCount);
    connect(client, &CEnetRemoteCtrlSocket::remoteClientError, this, &CEnetRemoteCtrlSvr::logError);
    connect(this, &CEnetRemoteCtrlSvr::shutdownSocket, client, &QThread::quit);
    m_clients.removeAll(QPointer<CEnetRemoteCtrlSocket>());
    m_clients.append(client);
    client->start(QThread::InheritPriority);
    ++m_iConnectCount;
}

void CEnetRemoteCtrlSvr::StartShutdown() {
    DebugPrintf("Remote Ctrl Server is Starting Shutdown of Connections");
    m_bShuttingDown = true;
    // The listening socket and the client objects belong to the server thread, where clients are also deleted: the
    // signal goes out there. Should that thread's loop end first, the destructor ends the clients instead.
    QMetaObject::invokeMethod(
        this,
        [this] {
            close();
            emit shutdownSocket();
        },
        Qt::QueuedConnection);
}

void CEnetRemoteCtrlSvr::logError(QAbstractSocket::SocketError error, QString oErrorString, int iDescriptor) {
    const QByteArray text = oErrorString.toLatin1();
    DebugPrintf("*** logError %s***", text.constData());
    SysPrint::Printf(LOG_ERROR, "%d %s  socket %d.", static_cast<int>(error), text.constData(), iDescriptor);
}

void CEnetRemoteCtrlSvr::decrementConnectCount() {
    if (m_bShuttingDown || m_iConnectCount <= 0)
        return;
    DebugPrintf("*** before decrementConnectCount %d***", m_iConnectCount);
    --m_iConnectCount;
}

std::unique_ptr<RemoteServiceServerIF> MakeRemoteCtrlServer(unsigned int port) {
    return std::make_unique<CEnetRemoteCtrlSvr>(port, nullptr);
}
