#include "remote/HttpPanelClient.h"

#include "remote/HttpRemotePanelMessages.h"

#include <QList>
#include <QTcpSocket>

#include <utility>

HttpPanelClient::HttpPanelClient(const QString& host, quint16 port, QObject* parent)
    : QObject(parent), m_host(host), m_port(port) {}

HttpPanelClient::~HttpPanelClient() {
    abort();
}

int HttpPanelClient::request(const QByteArray& bytes) {
    const int id = m_nextId++;
    m_queue.push_back({id, bytes});
    sendNext();
    return id;
}

QByteArray HttpPanelClient::readAll() {
    return std::exchange(m_response, {});
}

void HttpPanelClient::abort() {
    m_queue.clear();
    m_busy = false;
    m_received.clear();
    if (m_socket != nullptr)
        m_socket->abort();
}

void HttpPanelClient::sendNext() {
    if (m_busy || m_queue.empty())
        return;
    m_busy = true;
    m_sent = false;
    m_connecting = false;
    m_received.clear();
    if (m_socket == nullptr) {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this, &HttpPanelClient::onConnected);
        connect(m_socket, &QTcpSocket::readyRead, this, &HttpPanelClient::onReadyRead);
        connect(m_socket, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
            if (state == QAbstractSocket::UnconnectedState)
                onClosed();
        });
    }
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->write(m_queue.front().bytes);
        m_sent = true;
    } else if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        m_socket->connectToHost(m_host, m_port);
        m_connecting = true;
    }
    // Still closing: the end of that connection carries the request on.
}

void HttpPanelClient::onConnected() {
    if (m_busy && !m_sent && !m_queue.empty()) {
        m_socket->write(m_queue.front().bytes);
        m_sent = true;
    }
}

void HttpPanelClient::onReadyRead() {
    const QByteArray bytes = m_socket->readAll();
    if (!m_busy)
        return;
    m_received += bytes;
    const qsizetype headerEnd = m_received.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QByteArray header = m_received.left(headerEnd);
    const qint64 length = ContentLength(header);
    if (length < 0 || m_received.size() - headerEnd - 4 < length)
        return;
    const QByteArray body = m_received.mid(headerEnd + 4, length);
    // The panel ends this connection: the next request opens a new one rather than going out on it.
    if (HttpRemotePanelMessages::HeaderValue(header, "connection").toLower() == "close")
        m_socket->abort();
    finishCurrent(m_queue.front().id, false, body);
}

void HttpPanelClient::onClosed() {
    if (!m_busy || m_queue.empty())
        return;
    if (!m_sent && !m_connecting) {
        // An earlier connection ended before the request went out on it: it goes out on a new one.
        m_busy = false;
        QMetaObject::invokeMethod(this, &HttpPanelClient::sendNext, Qt::QueuedConnection);
        return;
    }
    const qsizetype headerEnd = m_received.indexOf("\r\n\r\n");
    // A response without a length ends with its connection.
    const bool complete = headerEnd >= 0 && ContentLength(m_received.left(headerEnd)) < 0;
    const QByteArray body = complete ? m_received.mid(headerEnd + 4) : QByteArray();
    // Reported once the socket has finished its own signals, so that the next request starts on a settled socket;
    // the request stays the current one until then.
    const int id = m_queue.front().id;
    QMetaObject::invokeMethod(
        this, [this, id, complete, body] { finishCurrent(id, !complete, body); }, Qt::QueuedConnection);
}

void HttpPanelClient::finishCurrent(int id, bool error, QByteArray body) {
    // A request already finished (its connection closed after its response was complete).
    if (!m_busy || m_queue.empty() || m_queue.front().id != id)
        return;
    m_queue.pop_front();
    m_busy = false;
    m_received.clear();
    m_response = error ? QByteArray() : std::move(body);
    emit requestFinished(id, error);
    sendNext();
}

qint64 HttpPanelClient::ContentLength(const QByteArray& header) {
    const QByteArray value = HttpRemotePanelMessages::HeaderValue(header, "content-length");
    bool number = false;
    const qint64 length = value.toLongLong(&number);
    return number && length >= 0 ? length : -1;
}
