#pragma once

#include "link/ServiceThreads.h"
#include "remote/EnetRemoteCtrlSocket.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>

#include <atomic>
#include <memory>

// What a test changes in the remote-control server; the program keeps the defaults.
struct RemoteCtrlOptions {
    // Every IPv4 address, as automation peers on the studio network expect.
    QHostAddress listenAddress = QHostAddress::AnyIPv4;
    // The pause between two looks at a document being received (MEMPUT); empty: a second's sleep.
    RemoteDocumentPause documentPause;
};

// The remote-control server: accepts up to ten clients on its thread and serves each through a client thread.
class CEnetRemoteCtrlSvr : public QTcpServer, public RemoteServiceServerIF {
    Q_OBJECT

public:
    static constexpr int kMaxConnections = 10;

    CEnetRemoteCtrlSvr(unsigned int port, QObject* parent, const RemoteCtrlOptions& options = {});
    // Ends the client threads that are still running before their objects go.
    ~CEnetRemoteCtrlSvr() override;
    CEnetRemoteCtrlSvr(const CEnetRemoteCtrlSvr&) = delete;
    CEnetRemoteCtrlSvr& operator=(const CEnetRemoteCtrlSvr&) = delete;

    // From the main thread: no new client, and every client's loop ends.
    void StartShutdown() override;

signals:
    void shutdownSocket();

public slots:
    void logError(QAbstractSocket::SocketError error, QString oErrorString, int iDescriptor);
    void decrementConnectCount();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    RemoteCtrlOptions m_options;
    int m_iConnectCount = 0;
    std::atomic<bool> m_bShuttingDown{false};
    QList<QPointer<CEnetRemoteCtrlSocket>> m_clients;
};

// The program's remote-control server for a port, built on the calling thread.
std::unique_ptr<RemoteServiceServerIF> MakeRemoteCtrlServer(unsigned int port);
