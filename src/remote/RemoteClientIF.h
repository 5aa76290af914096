#pragma once

#include <QByteArray>

#include <functional>

// What a remote-control command handler reaches of its client's connection. The connection's socket belongs to the
// client's own thread and the handlers run on the server thread, so they never touch the socket: data goes out
// through the client, in order with the replies around it.
class RemoteClientIF {
public:
    // Completes a collected document: its status (0 stored).
    using DocumentDone = std::function<int(const QByteArray& document)>;

    virtual ~RemoteClientIF() = default;

    // The connection is open and connected.
    virtual bool IsOpen() const = 0;
    // Data a handler answers with; it leaves before the prompt that follows.
    virtual void WriteData(const QByteArray& bytes) = 0;
    // Raises the number of received bytes the connection holds for the rest of its life.
    virtual void SetReceiveLimit(int bytes) = 0;
    // Collects what the client sends next as one document, until endTag has arrived (done gets it and its status is
    // the reply) or the client falls silent (the reply is a failure). The prompt follows the reply.
    virtual void BeginDocument(const QByteArray& endTag, DocumentDone done) = 0;
};
