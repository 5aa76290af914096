#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <deque>

class QTcpSocket;

// A panel's HTTP client: queues whole requests (already composed byte for byte), writes them one at a time on a
// connection to the panel that it opens when needed, and reports each request's end with the body of its response.
// It adds nothing of its own to a request. Lives on the thread of its owner.
class HttpPanelClient : public QObject {
    Q_OBJECT

public:
    HttpPanelClient(const QString& host, quint16 port, QObject* parent);
    ~HttpPanelClient() override;
    HttpPanelClient(const HttpPanelClient&) = delete;
    HttpPanelClient& operator=(const HttpPanelClient&) = delete;

    // Queues the request; the answer is its id, which requestFinished reports.
    int request(const QByteArray& bytes);
    // The response body of the request finished last, until it is read or the next request finishes.
    qint64 bytesAvailable() const { return m_response.size(); }
    QByteArray readAll();
    // Drops the connection and every queued request without reporting them.
    void abort();

signals:
    // error: no complete response arrived (refused, lost or cut short); such a request has no response bytes.
    void requestFinished(int id, bool error);

private:
    struct Pending {
        int id;
        QByteArray bytes;
    };

    void sendNext();
    void onConnected();
    void onReadyRead();
    void onClosed();
    void finishCurrent(int id, bool error, QByteArray body);
    // The body length announced by the header, or -1 when the body runs until the panel closes.
    static qint64 ContentLength(const QByteArray& header);

    QString m_host;
    quint16 m_port;
    QTcpSocket* m_socket = nullptr;
    std::deque<Pending> m_queue;
    bool m_busy = false;
    // The current request was written, or a connection was opened for it.
    bool m_sent = false;
    bool m_connecting = false;
    int m_nextId = 1;
    QByteArray m_received;
    QByteArray m_response;
};
