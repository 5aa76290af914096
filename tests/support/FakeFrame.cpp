/*
 * Plays the frame's side of three local TCP links, so that a controller can be tested against real
 * sockets. A dedicated thread owns the servers and clients: Accept registers a client, Read cuts
 * its bytes into documents, Handle records each one and chooses a reply, and Shape, Send and Drain
 * put the reply on the wire. The servers and m_peers are touched on that thread only, which public
 * calls reach through RunOnFrameThread. Counters, switches and received documents are guarded by
 * m_mutex, and m_changed wakes the waiting methods.
 */
#include "support/FakeFrame.h"

#include "frame/fixtures/FullStateXml.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

// These are arrays, not pointers, so that sizeof gives the marker's length plus one for the
// closing NUL. The space in the start marker keeps longer tag names from matching.
constexpr const char kStart[] = "<Frame ";
constexpr const char kEnd[] = "</Frame>";
constexpr const char kLineEnd[] = "\r\n";

// Text of nothing but white space becomes empty. Trimming matters because Shape adds its own line
// end to each document.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

FakeFrame::FakeFrame() : FakeFrame(Ports{}) {}

FakeFrame::FakeFrame(Ports requested) : m_fullState(Trimmed(kFullStateXml)) {
    // The context object has no parent, as moveToThread requires. Work and signals aimed at it run
    // on the frame thread.
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.setObjectName("FakeFrame");
    // The thread has to run before Listen is handed to it, since the call blocks until the work is
    // done. When the constructor returns, the ports are therefore settled.
    m_thread.start();
    RunOnFrameThread([this, requested] { Listen(requested); });
}

FakeFrame::~FakeFrame() {
    // Sockets and servers must be closed on their own thread, so this comes while its event loop
    // still runs; quitting first would leave the blocking call waiting.
    RunOnFrameThread([this] { StopServing(); });
    m_thread.quit();
    m_thread.wait();
    delete m_context; // its thread has ended; clients still awaiting deferred deletion go with it
}

void FakeFrame::RunOnFrameThread(const std::function<void()>& work) const {
    // A blocking call to one's own thread would deadlock. The direct branch lets an on-received
    // callback, which runs on the frame thread, use Push or DropLink.
    if (QThread::currentThread() == &m_thread)
        work();
    else
        QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
}

void FakeFrame::Listen(Ports requested) {
    // The order must match the values of Link, because the loop index is cast to a link and also
    // selects the port.
    const std::array<quint16, kLinkCount> wanted{requested.command, requested.status, requested.fader};
    bool ok = true;
    std::string error;
    for (int i = 0; i < kLinkCount; ++i) {
        auto* server = new QTcpServer(m_context);
        m_servers[i] = server;
        const Link link = static_cast<Link>(i);
        QObject::connect(server, &QTcpServer::newConnection, m_context, [this, link] { Accept(link); });
        // A requested port of 0 lets the system pick a free one. A failure does not end the loop:
        // the other links still listen, and the messages are joined with "; ".
        if (!server->listen(QHostAddress::LocalHost, wanted[i])) {
            ok = false;
            error += (error.empty() ? "" : "; ") + std::string("port ") + std::to_string(wanted[i]) + ": " +
                     server->errorString().toStdString();
        }
    }
    QMutexLocker lock(&m_mutex);
    // Stores the ports really bound, which differ from the requested ones when those were 0. A
    // link that failed reports 0.
    for (int i = 0; i < kLinkCount; ++i)
        m_ports[i] = m_servers[i]->isListening() ? m_servers[i]->serverPort() : 0;
    m_listening = ok;
    m_error = error;
}

void FakeFrame::StopServing() {
    for (auto& [socket, peer] : m_peers) {
        // Disconnected first, because abort emits disconnected, and Forget would then erase from
        // m_peers in the middle of this loop.
        QObject::disconnect(socket, nullptr, m_context, nullptr);
        socket->abort();
        delete socket;
    }
    m_peers.clear();
    for (auto*& server : m_servers) {
        delete server;
        server = nullptr;
    }
    QMutexLocker lock(&m_mutex);
    m_listening = false;
    m_connections = {};
}

void FakeFrame::Accept(Link link) {
    QTcpServer* server = m_servers[Index(link)];
    // One signal may stand for several waiting connections, so the loop runs until none is left.
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        bool refuse = false;
        {
            QMutexLocker lock(&m_mutex);
            // Counts refused connections too, whereas m_connections holds only those kept open. A
            // waiter may wake before the client is in m_peers, but a Push from another thread is
            // queued and runs after this method has finished.
            ++m_accepted[Index(link)];
            refuse = m_refuse[Index(link)];
            if (!refuse)
                ++m_connections[Index(link)];
        }
        m_changed.wakeAll();
        if (refuse) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A pending socket belongs to its server; the new parent lets it live independently of
        // that server and be freed with the context at the latest.
        socket->setParent(m_context);
        // Split replies must reach the peer as separate pieces, not gathered by the sender.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_peers[socket].link = link;
        QObject::connect(socket, &QTcpSocket::readyRead, m_context, [this, socket] { Read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, m_context, [this, socket] { Forget(socket); });
    }
}

void FakeFrame::Forget(QTcpSocket* socket) {
    const auto found = m_peers.find(socket);
    // May be called twice for one socket: DropLink calls it again after abort has already led
    // here. The second call finds nothing, so the connection count drops once.
    if (found == m_peers.end())
        return;
    // Copied out because the erase below destroys the entry.
    const Link link = found->second.link;
    m_peers.erase(found);
    QObject::disconnect(socket, nullptr, m_context, nullptr);
    // Deletion is deferred because this can run inside a signal of the same socket.
    socket->deleteLater();
    {
        QMutexLocker lock(&m_mutex);
        --m_connections[Index(link)];
    }
    m_changed.wakeAll();
}

void FakeFrame::Read(QTcpSocket* socket) {
    const auto found = m_peers.find(socket);
    if (found == m_peers.end())
        return;
    const QByteArray bytes = socket->readAll();
    std::string& inbox = found->second.inbox;
    inbox.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const Link link = found->second.link;
    // Documents are collected before the first is handled, since a callback may drop the client
    // and with it the inbox.
    std::vector<std::string> documents;
    // Documents are cut where the controller's own parser cuts them; anything outside them is dropped.
    for (;;) {
        const auto start = inbox.find(kStart);
        if (start == std::string::npos) {
            // Six characters, one less than the seven of the marker. From "abc<Fram" the last six,
            // "c<Fram", stay, so the marker is found once "e " arrives.
            const std::size_t keep = sizeof(kStart) - 2; // a start marker may still be arriving
            if (inbox.size() > keep)
                inbox.erase(0, inbox.size() - keep);
            break;
        }
        const auto end = inbox.find(kEnd, start);
        if (end == std::string::npos) {
            // The unfinished document moves to the front and waits for the next read to bring its
            // end marker.
            inbox.erase(0, start);
            break;
        }
        const std::size_t stop = end + sizeof(kEnd) - 1;
        documents.push_back(inbox.substr(start, stop - start));
        inbox.erase(0, stop);
    }
    for (const auto& document : documents) {
        if (m_peers.find(socket) == m_peers.end())
            return; // dropped while answering
        Handle(socket, link, document);
    }
}

void FakeFrame::Handle(QTcpSocket* socket, Link link, const std::string& document) {
    std::function<void(Link, const std::string&)> callback;
    bool answer = false;
    std::string reply;
    {
        // The reply is fixed here, before the callback runs: a callback that calls SetSilent or
        // SetFullState affects the next document, not this one. Status documents are recorded but
        // get no answer.
        QMutexLocker lock(&m_mutex);
        m_received[Index(link)].push_back(document);
        callback = m_onReceived;
        if (link == Link::Command && !m_silent) {
            answer = true;
            // Type 3 is answered with the full state. Other types, and a document without a type,
            // which counts as 0, get the acknowledgement.
            if (CommandType(document) == 3) {
                reply = m_fullState;
                ++m_queriesAnswered;
            } else {
                reply = kAcknowledgement;
                ++m_acksSent;
            }
        } else if (link == Link::Fader && !m_silent && m_answerFader) {
            answer = true;
            reply = kAcknowledgement;
        }
    }
    m_changed.wakeAll();
    // Called on a copy and without the lock, so the callback can use the public methods that take
    // the mutex themselves.
    if (callback)
        callback(link, document);
    if (answer) {
        int pieceBytes = 0;
        const std::string bytes = Shape(link, {reply}, &pieceBytes);
        Send(socket, bytes, pieceBytes);
    }
}

// Uses up the one-time split and double settings of the link, so they apply to a single write. Two
// documents A and B that are doubled go out as A B A B, each with its line end.
std::string FakeFrame::Shape(Link link, const std::vector<std::string>& documents, int* pieceBytes) {
    bool twice = false;
    {
        QMutexLocker lock(&m_mutex);
        *pieceBytes = std::exchange(m_splitNext[Index(link)], 0);
        twice = std::exchange(m_doubleNext[Index(link)], false);
    }
    std::string bytes;
    for (const auto& document : documents)
        bytes += document + kLineEnd;
    if (twice)
        bytes += bytes;
    return bytes;
}

void FakeFrame::Send(QTcpSocket* socket, const std::string& bytes, int pieceBytes) {
    // The callback in Handle may have dropped the client in the meantime, so the socket is looked
    // up before use.
    const auto found = m_peers.find(socket);
    if (found == m_peers.end() || bytes.empty())
        return;
    auto& pending = found->second.pending;
    // Taken before the new pieces are added. If something was already waiting, a timer for it is
    // running, and a second drain would upset the spacing of the pieces.
    const bool idle = pending.empty();
    if (pieceBytes <= 0) {
        pending.push_back(bytes);
    } else {
        const auto size = static_cast<std::size_t>(pieceBytes);
        // Ten bytes in pieces of 4 become 4, 4 and 2.
        for (std::size_t at = 0; at < bytes.size(); at += size)
            pending.push_back(bytes.substr(at, size));
    }
    // A write already under way keeps the byte order: the new bytes wait for their turn.
    if (idle)
        Drain(socket);
}

void FakeFrame::Drain(QTcpSocket* socket) {
    const auto found = m_peers.find(socket);
    if (found == m_peers.end())
        return;
    auto& pending = found->second.pending;
    if (pending.empty())
        return;
    const std::string piece = std::move(pending.front());
    pending.erase(pending.begin());
    socket->write(piece.data(), static_cast<qint64>(piece.size()));
    // Hands the piece to the system at once; otherwise Qt could gather it with the next one in its
    // own buffer.
    socket->flush();
    if (!pending.empty()) {
        // The socket may be deleted before the timer fires; the guard is then null and the rest is
        // not sent.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(1, m_context, [this, guard] {
            if (guard)
                Drain(guard.data());
        });
    }
}

bool FakeFrame::IsListening() const {
    QMutexLocker lock(&m_mutex);
    return m_listening;
}

std::string FakeFrame::ErrorText() const {
    QMutexLocker lock(&m_mutex);
    return m_error;
}

FakeFrame::Ports FakeFrame::GetPorts() const {
    QMutexLocker lock(&m_mutex);
    return Ports{m_ports[0], m_ports[1], m_ports[2]};
}

quint16 FakeFrame::Port(Link link) const {
    QMutexLocker lock(&m_mutex);
    return m_ports[Index(link)];
}

// Returns a copy, which the caller can read while the frame thread goes on recording.
std::vector<std::string> FakeFrame::Received(Link link) const {
    QMutexLocker lock(&m_mutex);
    return m_received[Index(link)];
}

std::size_t FakeFrame::ReceivedCount(Link link) const {
    QMutexLocker lock(&m_mutex);
    return m_received[Index(link)].size();
}

// The count is the total since the last ClearReceived, not the number of new documents. Must not
// be called on the frame thread, which would then be unable to receive what it waits for.
bool FakeFrame::WaitForReceived(Link link, std::size_t count, int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    // m_changed also signals connections and other links, so the condition is tested again after
    // each wake. The deadline limits the whole wait, not each round.
    while (m_received[Index(link)].size() < count) {
        if (!m_changed.wait(&m_mutex, deadline))
            return m_received[Index(link)].size() >= count;
    }
    return true;
}

// Empties the recorded documents of all links but leaves the query, acknowledgement and connection
// counters alone.
void FakeFrame::ClearReceived() {
    QMutexLocker lock(&m_mutex);
    for (auto& documents : m_received)
        documents.clear();
}

int FakeFrame::Connections(Link link) const {
    QMutexLocker lock(&m_mutex);
    return m_connections[Index(link)];
}

int FakeFrame::ConnectionsAccepted(Link link) const {
    QMutexLocker lock(&m_mutex);
    return m_accepted[Index(link)];
}

// Waits for connections open at the same time; a refused one does not count. It returns true at
// once if enough are open already.
bool FakeFrame::WaitForConnections(Link link, int count, int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    while (m_connections[Index(link)] < count) {
        if (!m_changed.wait(&m_mutex, deadline))
            return m_connections[Index(link)] >= count;
    }
    return true;
}

int FakeFrame::QueriesAnswered() const {
    QMutexLocker lock(&m_mutex);
    return m_queriesAnswered;
}

int FakeFrame::AcknowledgementsSent() const {
    QMutexLocker lock(&m_mutex);
    return m_acksSent;
}

// Returns the number of clients on the link, not of documents. The bytes are shaped once, so a
// pending split or double applies to all of these clients alike. Capturing by reference works
// because the call blocks until the work is done.
int FakeFrame::Push(Link link, const std::vector<std::string>& documents) {
    int written = 0;
    RunOnFrameThread([this, link, &documents, &written] {
        int pieceBytes = 0;
        const std::string bytes = Shape(link, documents, &pieceBytes);
        for (const auto& [socket, peer] : m_peers) {
            if (peer.link != link)
                continue;
            Send(socket, bytes, pieceBytes);
            ++written;
        }
    });
    return written;
}

// Stops the automatic replies only: documents are still recorded and passed to the callback, and
// Push still sends.
void FakeFrame::SetSilent(bool silent) {
    QMutexLocker lock(&m_mutex);
    m_silent = silent;
}

bool FakeFrame::IsSilent() const {
    QMutexLocker lock(&m_mutex);
    return m_silent;
}

void FakeFrame::DropLink(Link link) {
    RunOnFrameThread([this, link] {
        // The sockets are listed first because abort leads to Forget, which erases from the map
        // this loop walks through.
        std::vector<QTcpSocket*> doomed;
        for (const auto& [socket, peer] : m_peers)
            if (peer.link == link)
                doomed.push_back(socket);
        for (QTcpSocket* socket : doomed) {
            m_peers[socket].pending.clear();
            socket->abort(); // emits disconnected, which forgets the client
            Forget(socket);
        }
    });
}

// Looked at when a connection arrives, so clients already connected stay.
void FakeFrame::SetRefuseConnections(Link link, bool refuse) {
    QMutexLocker lock(&m_mutex);
    m_refuse[Index(link)] = refuse;
}

void FakeFrame::SplitNextWrite(Link link, int pieceBytes) {
    QMutexLocker lock(&m_mutex);
    // Zero or a negative size means that the next write goes out whole.
    m_splitNext[Index(link)] = std::max(pieceBytes, 0);
}

void FakeFrame::DoubleNextWrite(Link link) {
    QMutexLocker lock(&m_mutex);
    m_doubleNext[Index(link)] = true;
}

// Has no effect while the frame is silent, since Handle tests both switches.
void FakeFrame::SetAnswerFader(bool answer) {
    QMutexLocker lock(&m_mutex);
    m_answerFader = answer;
}

void FakeFrame::SetFullState(const std::string& document) {
    QMutexLocker lock(&m_mutex);
    m_fullState = Trimmed(document);
}

// The callback runs on the frame thread and holds up further traffic until it returns. An empty
// function turns it off.
void FakeFrame::SetOnReceived(std::function<void(Link, const std::string&)> callback) {
    QMutexLocker lock(&m_mutex);
    m_onReceived = std::move(callback);
}

// Reads the digits after the first such tag, so "<CmdType>3</CmdType>" gives 3. A missing tag and
// text that is no number both give 0.
int FakeFrame::CommandType(const std::string& document) {
    const auto at = document.find("<CmdType>");
    if (at == std::string::npos)
        return 0;
    return static_cast<int>(std::strtol(document.c_str() + at + sizeof("<CmdType>") - 1, nullptr, 10));
}
