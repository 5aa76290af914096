#pragma once

#include "remote/RemoteClientIF.h"
#include "remote/RemoteCmdParser.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

class QTcpSocket;

// Waits until `bytes` bytes of the document being received have arrived in all, or as many as the receive limit lets
// wait, or until `limit` has passed; false when the time ran out.
using RemoteArrivalWait = std::function<bool(qsizetype bytes, std::chrono::milliseconds limit)>;
// The pause between two looks at a document being received. Handed the wait for arrivals, so that a test can pace the
// looks by what has arrived instead of by the clock; the program sleeps a second and does not use it.
using RemoteDocumentPause = std::function<void(const RemoteArrivalWait& arrivals)>;

// One remote-control connection. The object lives on the server thread, which frames and handles its lines, one
// client at a time; its thread only serves the socket: it moves received bytes into the client's receive buffer
// (guarded, since both threads use it) and sends what the server thread queues. It goes on receiving while a handler
// of its client waits on the server thread for a document.
class CEnetRemoteCtrlSocket : public QThread, public RemoteClientIF {
    Q_OBJECT

public:
    static constexpr int kReceiveLimit = 1024;
    static constexpr int kMinLine = 5;
    static constexpr int kMaxLine = 20;
    static constexpr int kMaxReadLine = 1023;
    // A document is looked at once a second; its sender is given up after this many looks in a row without a byte.
    static constexpr std::chrono::milliseconds kDocumentPoll{1000};
    static constexpr int kDocumentIdlePolls = 4;

    static const QByteArray m_skoPrompt;
    static const QByteArray m_skoErrPrefix;
    static const QByteArray m_skoReturnLF;

    // An empty pause sleeps kDocumentPoll.
    CEnetRemoteCtrlSocket(qintptr descriptor, RemoteDocumentPause documentPause, QObject* parent);
    ~CEnetRemoteCtrlSocket() override;
    CEnetRemoteCtrlSocket(const CEnetRemoteCtrlSocket&) = delete;
    CEnetRemoteCtrlSocket& operator=(const CEnetRemoteCtrlSocket&) = delete;

    // The help text, the same for every client.
    static const QByteArray& HelpText();

    void doWrite(const QByteArray& text);
    void doWritePrompt();
    void doWriteErrorMsg(int code);
    void doWriteHelpMsg();

    bool IsOpen() const override;
    void WriteData(const QByteArray& bytes) override;
    void SetReceiveLimit(int bytes) override;
    bool CollectDocument(const QByteArray& endTag, QByteArray* document) override;

signals:
    void remoteClientError(QAbstractSocket::SocketError socketError, QString oErrorString, int iDescriptor);
    // From the client thread: bytes arrived, the peer left.
    void bytesArrived();
    void peerLeft();

public slots:
    void processReadyRead();
    void peerDisconnect();

protected:
    void run() override;

private:
    void processMessage(const QByteArray& line);
    void handleInvalidCommand(int length);
    // Client thread: moves what the socket holds into the receive buffer, as far as the limit lets it.
    void Pull(QTcpSocket& socket);
    // Runs work on the socket in the client thread, in order with earlier work; nothing once the socket is gone.
    void OnSocket(std::function<void(QTcpSocket&)> work);
    QByteArray TakeReceived(qsizetype count);
    qsizetype Waiting() const;
    void EndCommand();

    bool m_bCommandInProcess = false;
    int m_iDescriptor;
    RemoteCmdParser m_Parser;
    std::mutex m_writeLock;
    QString m_sCurrentCommand;

    // Shared with the client thread.
    mutable std::mutex m_stateLock;
    QTcpSocket* m_pSocket = nullptr;
    bool m_bConnected = false;
    bool m_bStopped = false;
    QByteArray m_receiveBuffer;
    int m_iReceiveLimit = kReceiveLimit;
    // Bytes reached the receive buffer: wakes a wait for the arrivals of a document.
    std::condition_variable m_arrived;

    RemoteDocumentPause m_documentPause;
};
