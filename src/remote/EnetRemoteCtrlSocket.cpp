/*
 * Serves one remote control client over TCP, reading command lines and answering with results,
 * errors and a prompt. The thread started by run() owns the socket and fills a shared buffer;
 * queued signals then bring processReadyRead to the object's own thread, where a line is taken out
 * and processMessage hands it to the parser. Answers travel back through OnSocket, which posts
 * work to the socket's thread. m_stateLock guards the buffer, its limit, the socket pointer and
 * the connected and stopped flags. CollectDocument reads a longer text from the same buffer,
 * bypassing the line reader.
 */
#include "remote/EnetRemoteCtrlSocket.h"

#include "foundation/Debug.h"
#include "link/ControllerGlobals.h"
#include "remote/RemoteCmdMgr.h"

#include <QRegularExpression>
#include <QTcpSocket>

#include <unistd.h>

#include <algorithm>
#include <thread>
#include <utility>

const QByteArray CEnetRemoteCtrlSocket::m_skoPrompt = QByteArrayLiteral("KC>");
const QByteArray CEnetRemoteCtrlSocket::m_skoErrPrefix = QByteArrayLiteral("!ERR_");
const QByteArray CEnetRemoteCtrlSocket::m_skoReturnLF = QByteArrayLiteral("\r\n");

namespace {
// Peer disconnection is looked at this long after an over-long line closed the connection.
constexpr int kDisconnectWaitMs = 1000;
// Bytes of a line without LF in which a CR is looked for.
constexpr qsizetype kCrWindow = 20;
// More than this many bytes behind an empty command close the connection.
constexpr qsizetype kMaxWaitingBehindEmpty = 19;
// A new client object waits this long on the server thread before it is started.
constexpr unsigned long kCreationPauseMs = 5;

// Padding does not cut: the 26 characters of "PRESET [R] [Preset Number]" leave two blanks, and a
// command longer than 28 would push its description to the right.
QByteArray HelpLine(const char* command, const char* description) {
    // Every description starts at the 29th character of its line.
    return QByteArray(command).leftJustified(28, ' ') + description + "\r\n";
}
} // namespace

// Built on the first call and then shared. The constructor makes that call, so the text exists
// before a client asks for help.
const QByteArray& CEnetRemoteCtrlSocket::HelpText() {
    static const QByteArray text =
        QByteArray("\n     Available Commands             Description       \r\n") + QByteArray(60, '-') + "\r\n\n" +
        HelpLine("ATRN", "Auto Trans all active destinations.") + HelpLine("CUT", "Cut all active destinations.") +
        HelpLine("PRESET [R] [Preset Number]", "Recalls the numbered preset.") +
        HelpLine("MEMLIST", "Lists memory registers stored in system.") +
        HelpLine("HELP or ?", "Returns list of available commands with descriptions");
    return text;
}

CEnetRemoteCtrlSocket::CEnetRemoteCtrlSocket(qintptr descriptor, RemoteDocumentPause documentPause, QObject* parent)
    : QThread(parent), m_iDescriptor(static_cast<int>(descriptor)), m_documentPause(std::move(documentPause)) {
    // Both signals are emitted on the client thread. Queuing them runs the slots on the object's
    // thread, so a slow command does not hold up receiving.
    connect(this, &CEnetRemoteCtrlSocket::bytesArrived, this, &CEnetRemoteCtrlSocket::processReadyRead,
            Qt::QueuedConnection);
    connect(this, &CEnetRemoteCtrlSocket::peerLeft, this, &CEnetRemoteCtrlSocket::peerDisconnect, Qt::QueuedConnection);
    QThread::msleep(kCreationPauseMs);
    HelpText();
}

// The thread uses this object's members, so it must have ended before they are destroyed. The wait
// can last about as long as run() needs to close the connection, and it must not be made from the
// client thread, which cannot wait for itself.
CEnetRemoteCtrlSocket::~CEnetRemoteCtrlSocket() {
    DebugPrintf("Remote Ctrl Socket destructor called socket %d", m_iDescriptor);
    quit();
    wait();
}

void CEnetRemoteCtrlSocket::run() {
    // Created here and not in the constructor, so that the socket belongs to this thread and its
    // events are delivered by the exec() below.
    auto socket = std::make_unique<QTcpSocket>();
    QTcpSocket* s = socket.get();
    // A socket that fails to adopt the descriptor does not own it, so it is closed by hand.
    // m_pSocket stays null, and later writes are dropped.
    if (!s->setSocketDescriptor(m_iDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        emit remoteClientError(s->error(), s->errorString(), m_iDescriptor);
        ::close(m_iDescriptor);
        return;
    }
    s->setReadBufferSize(kReceiveLimit);
    // The socket is the context object of both connections, which makes the lambdas run on this
    // thread; the QThread object itself lives on another.
    connect(s, &QTcpSocket::readyRead, s, [this, s] { Pull(*s); });
    connect(s, &QTcpSocket::disconnected, s, [this] {
        {
            std::lock_guard<std::mutex> lock(m_stateLock);
            m_bConnected = false;
        }
        emit peerLeft();
    });
    {
        // From here on OnSocket accepts work. The first prompt has to come after this, since
        // doWrite drops its text while the pointer is null.
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_pSocket = s;
        m_bConnected = s->state() == QAbstractSocket::ConnectedState;
    }
    SysPrint::Printf(LOG_SYSTEM, "Connected socket %d to Remote host %s Remote port %d \n", m_iDescriptor,
                     s->peerAddress().toString().toLatin1().constData(), static_cast<int>(s->peerPort()));
    doWritePrompt();

    exec();

    {
        // The pointer is cleared before the socket dies. OnSocket posts under the same lock, so no
        // work can be posted to a destroyed socket, and work still queued is discarded together
        // with it.
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_bStopped = true;
        m_pSocket = nullptr;
        m_bConnected = false;
    }
    // The event loop has ended, so waitForDisconnected has to push out what is still unsent. The
    // state is checked again because the disconnect may already have completed at once.
    if (s->state() != QAbstractSocket::UnconnectedState) {
        s->disconnectFromHost();
        if (s->state() != QAbstractSocket::UnconnectedState)
            s->waitForDisconnected(kDisconnectWaitMs);
    }
    s->close();
}

// QTcpSocket may only be used on its own thread, so the work is posted even if the caller is
// already there. Work posted by one thread runs in the order of the calls, which keeps an answer
// ahead of its prompt. It runs without m_stateLock, so Pull can take the lock itself.
void CEnetRemoteCtrlSocket::OnSocket(std::function<void(QTcpSocket&)> work) {
    std::lock_guard<std::mutex> lock(m_stateLock);
    if (m_pSocket == nullptr)
        return;
    QTcpSocket* s = m_pSocket;
    QMetaObject::invokeMethod(
        s, [s, work = std::move(work)] { work(*s); }, Qt::QueuedConnection);
}

// Runs on the client thread. With a limit of 1000 and 900 bytes held, only 100 are read; the rest
// stays in the socket, whose own bounded buffer then slows the sender down.
void CEnetRemoteCtrlSocket::Pull(QTcpSocket& socket) {
    QByteArray got;
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        const qsizetype room = m_iReceiveLimit - m_receiveBuffer.size();
        if (room <= 0)
            return;
        got = socket.read(room);
        m_receiveBuffer += got;
    }
    if (!got.isEmpty()) {
        // Two kinds of reader are told: a CollectDocument wait through the condition variable, and
        // the line reader through the signal.
        m_arrived.notify_all();
        emit bytesArrived();
    }
}

// A count beyond what is held returns what there is. The extra Pull is needed because bytes
// already waiting in the socket need not raise readyRead again.
QByteArray CEnetRemoteCtrlSocket::TakeReceived(qsizetype count) {
    QByteArray taken;
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        taken = m_receiveBuffer.left(count);
        m_receiveBuffer.remove(0, taken.size());
    }
    // There is room again for what the socket holds back.
    if (!taken.isEmpty())
        OnSocket([this](QTcpSocket& s) { Pull(s); });
    return taken;
}

qsizetype CEnetRemoteCtrlSocket::Waiting() const {
    std::lock_guard<std::mutex> lock(m_stateLock);
    return m_receiveBuffer.size();
}

// The answer can be out of date as soon as the lock is released; OnSocket therefore checks the
// pointer again before it posts.
bool CEnetRemoteCtrlSocket::IsOpen() const {
    std::lock_guard<std::mutex> lock(m_stateLock);
    return m_pSocket != nullptr && m_bConnected;
}

void CEnetRemoteCtrlSocket::doWrite(const QByteArray& text) {
    if (text.isEmpty() || !IsOpen())
        return;
    // Held only while the work is posted, not while it is written. m_stateLock is taken inside it,
    // so taking the two in the opposite order could deadlock.
    std::lock_guard<std::mutex> lock(m_writeLock);
    OnSocket([text](QTcpSocket& s) {
        s.write(text);
        // Sends a short answer at once; WriteData leaves that to the event loop.
        s.flush();
    });
}

void CEnetRemoteCtrlSocket::doWritePrompt() {
    doWrite(m_skoPrompt);
}

// Code 3 goes out as "!ERR_3" with CR LF. A negative code means there is no error to report.
void CEnetRemoteCtrlSocket::doWriteErrorMsg(int code) {
    if (code < 0)
        return;
    doWrite(m_skoErrPrefix + QByteArray::number(code) + m_skoReturnLF);
}

void CEnetRemoteCtrlSocket::doWriteHelpMsg() {
    doWrite(HelpText() + m_skoReturnLF);
}

void CEnetRemoteCtrlSocket::WriteData(const QByteArray& bytes) {
    if (bytes.isEmpty() || !IsOpen())
        return;
    OnSocket([bytes](QTcpSocket& s) { s.write(bytes); });
}

// The limit applies twice, to the shared buffer and to the socket's own. Raising it makes room
// without any new arrival, hence the Pull. Lowering it below what is held drops nothing; Pull just
// reads no more until enough has been taken.
void CEnetRemoteCtrlSocket::SetReceiveLimit(int bytes) {
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_iReceiveLimit = bytes;
    }
    OnSocket([this, bytes](QTcpSocket& s) {
        s.setReadBufferSize(bytes);
        Pull(s);
    });
}

void CEnetRemoteCtrlSocket::processReadyRead() {
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        if (m_bStopped)
            return;
    }
    QByteArray line;
    bool completeLine = false;
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        const qsizetype lf = m_receiveBuffer.indexOf('\n');
        if (lf >= 0) {
            completeLine = true;
            // A longer line is taken only up to kMaxReadLine, and its remainder stays in the
            // buffer.
            line = m_receiveBuffer.left(std::min<qsizetype>(lf + 1, kMaxReadLine));
        } else {
            // A client may end its line with CR alone: "CUT" and CR is taken as four bytes,
            // provided the CR is among the first 20.
            const qsizetype cr = m_receiveBuffer.left(kCrWindow).indexOf('\r');
            if (cr < 0) {
                if (!m_receiveBuffer.isEmpty())
                    DebugPrintf("*** can't read line yet, Received %s***", m_receiveBuffer.constData());
                return;
            }
            if (m_bCommandInProcess) {
                DebugPrintf(" Comand in process - not processing buffer");
                return;
            }
            line = m_receiveBuffer.left(cr + 1);
        }
    }
    // Called outside the lock, as TakeReceived locks for itself. Pull only appends, so the front
    // of the buffer is still this line. A line ending in LF that comes during a running command is
    // thus removed and dropped unanswered, while one with a bare CR was left in place above.
    TakeReceived(line.size());
    if (completeLine && m_bCommandInProcess)
        return;
    processMessage(line);
}

void CEnetRemoteCtrlSocket::processMessage(const QByteArray& line) {
    m_bCommandInProcess = true;
    // The length includes the line end, so "CUT" with CR LF counts as 5.
    const int length = static_cast<int>(line.size());
    if (!line.contains('\r') && !line.contains('\n')) {
        SysPrint::Printf(LOG_SYSTEM, "No CR: Socket %d received: %s \n", m_iDescriptor, line.constData());
        handleInvalidCommand(length);
    } else if (length < kMinLine || length > kMaxLine) {
        SysPrint::Printf(LOG_SYSTEM, "Could not parse message Socket %d received: %s \n", m_iDescriptor,
                         line.constData());
        handleInvalidCommand(length);
    } else {
        static const QRegularExpression lineEnds(QStringLiteral("[\r\n][\r\n]*"));
        const QString text = QString::fromLatin1(line.constData());
        const QStringList pieces = text.split(lineEnds, Qt::SkipEmptyParts);
        if (!pieces.isEmpty()) {
            // Upper case makes commands independent of how they are typed: "cut" reaches the
            // parser as "CUT".
            m_sCurrentCommand = pieces.first().toUpper();
            // A client may send the prompt back in front of its command, so "KC>CUT" is read as
            // "CUT". What remains is measured again, now without a line end.
            if (m_sCurrentCommand.startsWith(QLatin1String("KC>"))) {
                m_sCurrentCommand.remove(QLatin1String("KC>"));
                if (m_sCurrentCommand.size() < kMinLine) {
                    handleInvalidCommand(static_cast<int>(m_sCurrentCommand.size()));
                    m_bCommandInProcess = false;
                    return;
                }
            }
            // Found anywhere in the text, so "CUT?" gets the help and does not reach the parser.
            if (m_sCurrentCommand.contains(QLatin1String("HELP")) || m_sCurrentCommand.contains(QLatin1Char('?'))) {
                doWriteHelpMsg();
            } else {
                const QByteArray command = m_sCurrentCommand.toLatin1();
                SysPrint::Printf(LOG_SYSTEM, "Socket %d received: %s \n", m_iDescriptor, command.constData());
                const int code = m_Parser.ProcessRxBytes(command.toStdString(), this);
                if (code >= 0)
                    doWriteErrorMsg(code);
            }
            doWritePrompt();
        }
    }
    EndCommand();
}

// If the peer left while the command ran, peerDisconnect did not end the thread; that is made up
// for here.
void CEnetRemoteCtrlSocket::EndCommand() {
    m_bCommandInProcess = false;
    bool connected = false;
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        connected = m_bConnected;
    }
    if (!connected) {
        DebugPrintf("*** Peer Disconnect state in processMessage()- quitting thread **");
        quit();
    }
}

void CEnetRemoteCtrlSocket::handleInvalidCommand(int length) {
    // Two bytes are an empty line of CR LF, which simply gets a new prompt.
    if (length == 2) {
        doWritePrompt();
        return;
    }
    if (length == 0) {
        if (!IsOpen())
            return;
        // Nothing was left of the command, so the bytes behind it decide: none gives no answer, 1
        // to 19 an error and a prompt, and 20 or more also close the connection. The close is
        // posted last, so both answers are written before it.
        const qsizetype waiting = Waiting();
        if (waiting > kMaxWaitingBehindEmpty) {
            SysPrint::Printf(LOG_ERROR, "Closing Remote Control socket %d: too many bytes with no CR: %d bytes",
                             m_iDescriptor, static_cast<int>(waiting));
            DebugPrintf("*** process Message error, disconnecting!  bytes=%d***", static_cast<int>(waiting));
            doWriteErrorMsg(0);
            doWritePrompt();
            OnSocket([](QTcpSocket& s) {
                s.disconnectFromHost();
                if (s.state() != QAbstractSocket::UnconnectedState)
                    s.waitForDisconnected(kDisconnectWaitMs);
            });
        } else if (waiting > 0) {
            DebugPrintf("*** data but no CR %d ***", static_cast<int>(waiting));
            doWriteErrorMsg(0);
            doWritePrompt();
        }
        return;
    }
    DebugPrintf("*** data we don't know ***");
    doWriteErrorMsg(0);
    doWritePrompt();
}

// The remote end is gone, so abort() closes without trying to send what is left. A running command
// still uses this object, and the quit is then left to EndCommand.
void CEnetRemoteCtrlSocket::peerDisconnect() {
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        if (m_bStopped || m_pSocket == nullptr)
            return;
    }
    DebugPrintf("*** Peer Disconnect called socket %d***", m_iDescriptor);
    OnSocket([](QTcpSocket& s) { s.abort(); });
    if (m_bCommandInProcess)
        return;
    DebugPrintf("*** Peer Disconnect quitting thread **");
    quit();
}

// Looked at once a second, taking everything that arrived meanwhile before the end tag is looked for: bytes that
// follow the end tag within that second (a closing line end) belong to the document, not to a next command line, and
// the receive limit throttles the sender in between.
bool CEnetRemoteCtrlSocket::CollectDocument(const QByteArray& endTag, QByteArray* document) {
    document->clear();
    bool gotData = false;
    bool tooLong = false;
    int idle = 0;
    qsizetype taken = 0;
    qsizetype searchFrom = 0;
    // Lets the pause callback wait for a total number of bytes, counting those already taken. It
    // also returns true when the buffer is full, as nothing more can arrive until some is taken.
    // It refers to a local variable and must not be kept beyond this call.
    const RemoteArrivalWait arrivals = [this, &taken](qsizetype bytes, std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(m_stateLock);
        return m_arrived.wait_for(lock, limit, [&] {
            return taken + m_receiveBuffer.size() >= bytes || m_receiveBuffer.size() >= m_iReceiveLimit;
        });
    };
    for (;;) {
        // The client thread goes on receiving meanwhile.
        for (QByteArray got = TakeReceived(Waiting()); !got.isEmpty(); got = TakeReceived(Waiting())) {
            gotData = true;
            idle = 0;
            taken += got.size();
            // Past the limit the rest is taken and dropped until the sender falls silent, then refused.
            if (tooLong)
                continue;
            *document += got;
            if (document->size() > RemoteCmdMgr::kMaxDocumentBytes) {
                tooLong = true;
                document->clear();
            }
        }
        // The document is returned whole, with the end tag and whatever came after it.
        if (!tooLong && document->indexOf(endTag, searchFrom) >= 0) {
            DebugPrintf("SEE END %d", static_cast<int>(document->size()));
            return true;
        }
        // The tag may be split between two rounds. With 100 bytes held and a tag of 6, the next
        // search starts at 95, where a tag missing only its last byte would begin.
        searchFrom = std::max<qsizetype>(0, document->size() - endTag.size() + 1);
        // A sender that never stops must not hold the program's end.
        if (idle >= kDocumentIdlePolls || CSystemUtil::IsSystemShuttingDown()) {
            // On failure the caller gets an empty document and not a partial one.
            document->clear();
            return false;
        }
        if (m_documentPause)
            m_documentPause(arrivals);
        else
            std::this_thread::sleep_for(kDocumentPoll);
        // A round that brought data only clears the flag; idle starts to count with the first
        // silent round after it.
        if (gotData)
            gotData = false;
        else
            ++idle;
    }
}
