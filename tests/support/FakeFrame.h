#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QObject;
class QTcpServer;
class QTcpSocket;

// A stand-in for the switcher frame: serves the command, status and fader-bar links on 127.0.0.1 from its own
// thread, so that a client blocking on the test thread can talk to it. Every public method is thread-safe and may be
// called from any thread except the frame's own (the receive callback runs there and must not call back in).
// A QCoreApplication must exist before one is built (the frame's event loop needs it).
class FakeFrame {
public:
    enum class Link { Command = 0, Status = 1, Fader = 2 };
    static constexpr int kLinkCount = 3;

    struct Ports {
        quint16 command = 0;
        quint16 status = 0;
        quint16 fader = 0;
    };

    // Written for every document but a query: with its CR LF it stays within the 54 bytes the controller takes as
    // an acknowledgement without parsing; parsed anyway (during a query, or when asked), it is an empty settings
    // report that changes nothing.
    static constexpr const char kAcknowledgement[] = "<Frame Num=\"0\"><CmdType>4</CmdType></Frame>";

    // Starts the thread and listens; a port of 0 lets the system choose a free one.
    FakeFrame();
    explicit FakeFrame(Ports requested);
    ~FakeFrame();
    FakeFrame(const FakeFrame&) = delete;
    FakeFrame& operator=(const FakeFrame&) = delete;

    bool IsListening() const;
    std::string ErrorText() const;
    Ports GetPorts() const;
    quint16 Port(Link link) const;

    // Documents received on a link, each from "<Frame " to "</Frame>", in arrival order.
    std::vector<std::string> Received(Link link) const;
    std::size_t ReceivedCount(Link link) const;
    bool WaitForReceived(Link link, std::size_t count, int timeoutMs) const;
    void ClearReceived();

    // Clients connected now, and accepted since the start.
    int Connections(Link link) const;
    int ConnectionsAccepted(Link link) const;
    bool WaitForConnections(Link link, int count, int timeoutMs) const;

    // Replies sent on the command link: full-state replies to queries and acknowledgements of everything else.
    int QueriesAnswered() const;
    int AcknowledgementsSent() const;

    // Writes documents (CR LF appended to each) to every client of the link, all of them in one write; returns the
    // number of clients written to.
    int Push(Link link, const std::vector<std::string>& documents);
    int PushStatus(const std::string& document) { return Push(Link::Status, {document}); }
    int PushStatus(const std::vector<std::string>& documents) { return Push(Link::Status, documents); }

    // Silent: documents are still recorded but nothing is answered on the command and fader-bar links.
    void SetSilent(bool silent);
    bool IsSilent() const;
    // Closes every client of the link; the link keeps listening.
    void DropLink(Link link);
    // Refusing: new clients of the link are accepted and closed at once.
    void SetRefuseConnections(Link link, bool refuse);
    // The next write on the link goes out in pieces of this many bytes, a millisecond apart.
    void SplitNextWrite(Link link, int pieceBytes);
    // The next write on the link carries its document twice.
    void DoubleNextWrite(Link link);
    // Whether documents on the fader-bar link are acknowledged (the default).
    void SetAnswerFader(bool answer);
    // Replaces the full-state reply (by default the fully fitted frame of the test fixtures).
    void SetFullState(const std::string& document);
    // Called on the frame's thread for every document received.
    void SetOnReceived(std::function<void(Link, const std::string&)> callback);

    // The command type of a document ("CmdType"; 0 when absent).
    static int CommandType(const std::string& document);

private:
    struct Peer {
        Link link = Link::Command;
        std::string inbox;
        std::vector<std::string> pending; // pieces waiting for their turn, oldest first
    };

    void RunOnFrameThread(const std::function<void()>& work) const;
    void Listen(Ports requested);
    void StopServing();
    void Accept(Link link);
    void Forget(QTcpSocket* socket);
    void Read(QTcpSocket* socket);
    void Handle(QTcpSocket* socket, Link link, const std::string& document);
    std::string Shape(Link link, const std::vector<std::string>& documents, int* pieceBytes);
    void Send(QTcpSocket* socket, const std::string& bytes, int pieceBytes);
    void Drain(QTcpSocket* socket);

    static std::size_t Index(Link link) { return static_cast<std::size_t>(link); }

    QThread m_thread;
    QObject* m_context = nullptr; // lives on m_thread; parent of the servers and clients

    // Touched on the frame's thread only.
    std::array<QTcpServer*, kLinkCount> m_servers{};
    std::map<QTcpSocket*, Peer> m_peers;

    mutable QMutex m_mutex;
    mutable QWaitCondition m_changed;
    bool m_listening = false;
    std::string m_error;
    std::array<quint16, kLinkCount> m_ports{};
    std::array<std::vector<std::string>, kLinkCount> m_received;
    std::array<int, kLinkCount> m_connections{};
    std::array<int, kLinkCount> m_accepted{};
    std::array<bool, kLinkCount> m_refuse{};
    std::array<int, kLinkCount> m_splitNext{};
    std::array<bool, kLinkCount> m_doubleNext{};
    bool m_silent = false;
    bool m_answerFader = true;
    int m_queriesAnswered = 0;
    int m_acksSent = 0;
    std::string m_fullState;
    std::function<void(Link, const std::string&)> m_onReceived;
};
