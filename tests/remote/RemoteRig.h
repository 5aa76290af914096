#pragma once

// Shared ground of the remote-control tests: the memory registers' rig (data directory, frame on a fake frame, panel
// hub), the real server on its real thread listening on loopback at a port the system chooses, and a client that
// talks to it the way a terminal does.
#include "memory/MemoryRig.h"
#include "remote/EnetRemoteCtrlSvr.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

namespace remote_rig {

constexpr int kWaitMs = 10000;
// How long a line that must get no answer is given to show one.
constexpr int kSilenceMs = 300;

inline const QByteArray kPrompt = QByteArrayLiteral("KC>");

inline QByteArray Error(int code) {
    return "!ERR_" + QByteArray::number(code) + "\r\n" + kPrompt;
}

class RemoteClient {
public:
    explicit RemoteClient(quint16 port) {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(kWaitMs);
    }

    bool IsConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    void Send(const QByteArray& bytes) {
        m_socket.write(bytes);
        m_socket.waitForBytesWritten(kWaitMs);
    }

    // Everything that arrives until it ends with the given bytes, the connection ends or the wait runs out.
    QByteArray ReadUntil(const QByteArray& end) {
        QDeadlineTimer deadline(kWaitMs);
        m_buffer += m_socket.readAll();
        while (!m_buffer.endsWith(end) && !deadline.hasExpired()) {
            if (!m_socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                break;
            m_buffer += m_socket.readAll();
        }
        return std::exchange(m_buffer, {});
    }
    QByteArray ReadReply() { return ReadUntil(kPrompt); }
    QByteArray Exchange(const QByteArray& line) {
        Send(line);
        return ReadReply();
    }

    // Nothing arrives, and the connection stays, for a while.
    bool StaysSilent() {
        if (m_socket.bytesAvailable() > 0)
            return false;
        const bool arrived = m_socket.waitForReadyRead(kSilenceMs);
        return !arrived && IsConnected();
    }

    // The server closed the connection; what it sent before is kept for Taken.
    bool WaitClosed() {
        QDeadlineTimer deadline(kWaitMs);
        while (m_socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
            if (!m_socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
                m_socket.state() != QAbstractSocket::UnconnectedState)
                m_socket.waitForDisconnected(static_cast<int>(deadline.remainingTime()));
            m_buffer += m_socket.readAll();
        }
        m_buffer += m_socket.readAll();
        return m_socket.state() == QAbstractSocket::UnconnectedState;
    }
    QByteArray Taken() { return std::exchange(m_buffer, {}); }

    void Close() { m_socket.abort(); }

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
};

class RemoteRig : public memory_rig::MemoryRig {
protected:
    void SetUp() override {
        MemoryRig::SetUp();
        // As after start-up: a record for every register, stored or not.
        GetPresetMgr()->LoadData();
        StartServer();
    }

    void TearDown() override {
        StopServer();
        MemoryRig::TearDown();
    }

    void StartServer() {
        RemoteServerThreadOptions options;
        options.startDelay = std::chrono::milliseconds(0);
        options.shutdownPause = std::chrono::milliseconds(0);
        options.factory = [this](unsigned int) -> std::unique_ptr<RemoteServiceServerIF> {
            RemoteCtrlOptions serverOptions;
            serverOptions.listenAddress = QHostAddress::LocalHost;
            serverOptions.documentPause = [this](const RemoteArrivalWait& arrivals) {
                RemoteDocumentPause pause;
                {
                    std::lock_guard<std::mutex> lock(m_pauseLock);
                    pause = m_documentPause;
                    ++m_pauses;
                }
                m_paused.notify_all();
                if (pause)
                    pause(arrivals);
            };
            auto server = std::make_unique<CEnetRemoteCtrlSvr>(0, nullptr, serverOptions);
            {
                std::lock_guard<std::mutex> lock(m_portLock);
                m_port = server->serverPort();
                m_started = true;
            }
            m_portReady.notify_all();
            return server;
        };
        m_thread = std::make_unique<EnetRemoteCtrlSvrThread>(0, nullptr, options);
        m_thread->start();
        std::unique_lock<std::mutex> lock(m_portLock);
        ASSERT_TRUE(m_portReady.wait_for(lock, std::chrono::milliseconds(kWaitMs), [this] { return m_started; }));
        ASSERT_NE(m_port, 0) << "the server listens";
    }

    void StopServer() {
        if (!m_thread)
            return;
        m_thread->StartShutdown();
        m_thread->wait();
        m_thread.reset();
    }

    // A client that has been greeted.
    std::unique_ptr<RemoteClient> Connect() {
        auto client = std::make_unique<RemoteClient>(m_port);
        EXPECT_EQ(client->ReadReply(), kPrompt);
        return client;
    }

    // Stores register n with the half M/E's preset bus through the manager.
    void StoreRegister(int n) {
        PresetMgr& registers = *GetPresetMgr();
        ASSERT_EQ(registers.SetActiveMode(kMemoryModeStore, n, false), SYS_OK);
        ASSERT_EQ(registers.SetActiveHMEEnables(Preset::HME_PST, 0, true), SYS_OK);
        ASSERT_EQ(registers.ProcessDataActive(), SYS_OK);
    }

    // The pause between two looks at a document that a client sends (MEMPUT); none until a test sets one.
    void SetDocumentPause(RemoteDocumentPause pause) {
        std::lock_guard<std::mutex> lock(m_pauseLock);
        m_documentPause = std::move(pause);
        m_pauses = 0;
    }
    // The collection has come to its first pause since the pause was set: it has looked once.
    bool AwaitPause() {
        std::unique_lock<std::mutex> lock(m_pauseLock);
        return m_paused.wait_for(lock, std::chrono::milliseconds(kWaitMs), [this] { return m_pauses > 0; });
    }
    // Each pause lasts until a document of that many bytes has arrived in all (or fills the receive buffer), so that
    // the looks follow the test's own sending instead of the clock.
    void ExpectDocument(qsizetype bytes) {
        SetDocumentPause([bytes](const RemoteArrivalWait& arrivals) {
            EXPECT_TRUE(arrivals(bytes, std::chrono::milliseconds(kWaitMs))) << "the document did not arrive";
        });
    }

    quint16 m_port = 0;

private:
    std::mutex m_pauseLock;
    std::condition_variable m_paused;
    RemoteDocumentPause m_documentPause;
    int m_pauses = 0;
    std::unique_ptr<EnetRemoteCtrlSvrThread> m_thread;
    std::mutex m_portLock;
    std::condition_variable m_portReady;
    bool m_started = false;
};

} // namespace remote_rig
