#pragma once

#include <QByteArray>

// What a remote-control command handler reaches of its client's connection. The connection's socket belongs to the
// client's own thread and the handlers run on the server thread, so they never touch the socket: data goes out
// through the client, in order with the replies around it.
class RemoteClientIF {
public:
    virtual ~RemoteClientIF() = default;

    // The connection is open and connected.
    virtual bool IsOpen() const = 0;
    // Data a handler answers with; it leaves before the prompt that follows.
    virtual void WriteData(const QByteArray& bytes) = 0;
    // Raises the number of received bytes the connection holds for the rest of its life.
    virtual void SetReceiveLimit(int bytes) = 0;
    // Collects what the client sends next as one document, until endTag has arrived and nothing more is waiting
    // (true, everything received is the document) or the client falls silent first (false). The calling thread
    // waits meanwhile: on the server thread no other line of any client is handled until it returns.
    virtual bool CollectDocument(const QByteArray& endTag, QByteArray* document) = 0;
};
