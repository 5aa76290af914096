#pragma once

// A remote button panel's HTTP side on loopback, at a port the system chooses: records every request byte for byte
// and answers the master-address and heartbeat requests with the master it is given. It runs on the test's thread,
// so the test's waits (which run its event loop) let it answer.
#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest/QTest>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace fake_http_panel {

constexpr int kHttpWaitMs = 10000;

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "remote_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        new QCoreApplication(argc, argv);
}

// Runs the event loop until the condition holds; false when it did not within the wait.
template <class Condition> bool WaitUntil(Condition condition) {
    return QTest::qWaitFor(condition, kHttpWaitMs);
}

class FakeHttpPanel {
public:
    FakeHttpPanel() {
        EnsureApplication();
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { Accept(); });
        m_server.listen(QHostAddress::LocalHost, 0);
        m_port = m_server.serverPort();
    }

    quint16 Port() const { return m_port; }

    // The master address it reports ("response1" and "response2"); answersFields false: a panel of an older version
    // that answers without them.
    QByteArray master;
    bool answersFields = true;
    // Requests of this method are recorded but left unanswered until ReleaseHeld.
    QByteArray holdMethod;

    // Every complete request received, in order.
    std::vector<QByteArray> requests;
    int connections = 0;

    QByteArray Body(std::size_t i) const { return requests.at(i).mid(requests.at(i).indexOf("\r\n\r\n") + 4); }
    // The method of every request, in order.
    QStringList Methods() const {
        QStringList methods;
        for (std::size_t i = 0; i < requests.size(); ++i)
            methods << QString::fromLatin1(Body(i).split('&').first().mid(7));
        return methods;
    }
    QList<QByteArray> Bodies() const {
        QList<QByteArray> bodies;
        for (std::size_t i = 0; i < requests.size(); ++i)
            bodies << Body(i);
        return bodies;
    }
    void Clear() { requests.clear(); }
    bool WaitForRequests(std::size_t count) {
        return WaitUntil([&] { return requests.size() >= count; });
    }

    // Unreachable: the port refuses connections and open ones end.
    void GoAway() {
        m_server.close();
        for (const QPointer<QTcpSocket>& socket : m_sockets)
            if (socket)
                socket->abort();
    }
    void ComeBack() { m_server.listen(QHostAddress::LocalHost, m_port); }
    void ReleaseHeld() {
        holdMethod.clear();
        for (auto& [socket, answer] : m_held)
            if (socket)
                socket->write(answer);
        m_held.clear();
    }

private:
    void Accept() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++connections;
            m_sockets << socket;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
        }
    }

    void Read(QTcpSocket* socket) {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const qsizetype lengthAt = buffer.indexOf("Content-Length: ");
            const qsizetype length =
                lengthAt < 0 ? 0 : buffer.mid(lengthAt + 16, buffer.indexOf("\r\n", lengthAt) - lengthAt - 16).toInt();
            if (buffer.size() < headerEnd + 4 + length)
                return;
            const QByteArray request = buffer.left(headerEnd + 4 + length);
            buffer.remove(0, request.size());
            requests.push_back(request);
            const QByteArray body = request.mid(headerEnd + 4);
            const QByteArray answer = Answer(body);
            const QByteArray response =
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(answer.size()) +
                "\r\n\r\n" + answer;
            if (!holdMethod.isEmpty() && body.startsWith("method=" + holdMethod))
                m_held.emplace_back(socket, response);
            else
                socket->write(response);
        }
    }

    QByteArray Answer(const QByteArray& body) const {
        if (!answersFields)
            return "status=1";
        if (body.startsWith("method=GetMasterControllerIP"))
            return "status=1&response1=" + master;
        if (body.startsWith("method=NetworkHeartbeat"))
            return "status=1&response2=" + master;
        return "status=1";
    }

    QTcpServer m_server;
    quint16 m_port = 0;
    QList<QPointer<QTcpSocket>> m_sockets;
    std::map<QTcpSocket*, QByteArray> m_buffers;
    std::vector<std::pair<QPointer<QTcpSocket>, QByteArray>> m_held;
};

} // namespace fake_http_panel
