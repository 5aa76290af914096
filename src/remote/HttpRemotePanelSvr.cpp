/*
 * Serves remote button panels in both directions: it sends them labels, colours and master
 * addresses, and takes in their button presses. Each panel address can have two sockets, one for
 * commands and one for heartbeats, each on a thread of its own and kept in a map guarded by
 * m_mapsLock. Commands reach a socket as posted events or queued signals, and its reports come
 * back queued to the server's thread, which passes them on as its own signals. An incoming
 * connection is accepted when its peer has a command socket; its bytes are gathered until the
 * request is whole, answered, and then reported as a press. A map entry is removed under the lock
 * before its thread is stopped, so a socket looked up and used under the lock is still alive.
 */
#include "remote/HttpRemotePanelSvr.h"

#include "foundation/Debug.h"
#include "foundation/GenericMUTEX.h"
#include "link/BNicManager.h"
#include "remote/HttpRemotePanelMessages.h"
#include "remote/RemotePanelVars.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaType>
#include <QTcpSocket>

#include <set>

namespace {

// A connection's address as dotted text, also when it came in as an IPv4-mapped IPv6 address.
QString HttpDottedAddress(const QHostAddress& address) {
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : address.toString();
}

// The record belongs to the list, so its NIC number is copied out while the list's lock is held.
// An unlisted address gives nullopt, which makes forceMasterIp do nothing.
std::optional<int> HttpListedPanelNic(const QString& address) {
    RemotePanelVars* panels = getRemotePanelVars();
    GenericMutexLocker guard(panels->lock());
    const sRemotePanelData* record = panels->getRemotePanelData(address);
    return record != nullptr ? std::optional<int>(record->nicNumber) : std::nullopt;
}

QString HttpActiveNicAddress(int nic) {
    return GetBNicManager()->getActiveNicAddress(static_cast<eNICNum>(nic), QAbstractSocket::IPv4Protocol).toString();
}

} // namespace

// Filled during static initialisation from a function in another source file. This works in any
// order because the text used there is a constexpr array that needs no initialisation at run time.
const QByteArray CHttpRemoteSvr::m_oRPCHeader = HttpRemotePanelMessages::ServerRpcHeader();

// Options left empty get the defaults that consult the panel list and the NIC manager, so later
// code can call isLocalIp and activeNicAddress without testing them. When listening is switched
// off or fails, the object remains usable for commands, but doStartHeartBeat then requests no
// heartbeats.
CHttpRemoteSvr::CHttpRemoteSvr(unsigned int port, QObject* parent, HttpRemoteSvrOptions options)
    : QTcpServer(parent), m_options(std::move(options)) {
    // Queued signals and slots carrying this map need its type known by name at run time.
    qRegisterMetaType<IntStringMap>("IntStringMap");
    if (!m_options.heartBeat.isLocalIp)
        m_options.heartBeat.isLocalIp = RemotePanelVars::isLocalIp;
    if (!m_options.panelNicNumber)
        m_options.panelNicNumber = HttpListedPanelNic;
    if (!m_options.activeNicAddress)
        m_options.activeNicAddress = HttpActiveNicAddress;
    connect(this, &QTcpServer::newConnection, this, &CHttpRemoteSvr::getConnection);
    if (m_options.listen && listen(m_options.listenAddress, static_cast<quint16>(port)))
        return;
    DebugPrintf("Http Remote TCP Server:disabled for GUI\n");
}

CHttpRemoteSvr::~CHttpRemoteSvr() {
    DebugPrintf("Http Remote Server destructor called");
    dropCurrentConnection();
    // The addresses are collected first because doStopHeartBeat erases from both maps, which would
    // invalidate a loop running over them. The set also merges a panel found in both.
    std::set<QString> addresses;
    for (const auto& [address, panel] : m_oClientSockets)
        addresses.insert(address);
    for (const auto& [address, panel] : m_oHeartBeatSockets)
        addresses.insert(address);
    for (const QString& address : addresses)
        doStopHeartBeat(address);
}

void CHttpRemoteSvr::StartShutdown() {
    DebugPrintf("Http RemoteServer is Starting Shutdown of Connections");
    // Set at once, so getConnection already takes no more connections while the queued part below
    // waits for the server's event loop. shutdownHttpSocket is emitted from that part, after
    // listening has ended.
    m_bShuttingDown = true;
    // The connections and the listening side belong to the server's thread: the rest is done there.
    QMetaObject::invokeMethod(
        this,
        [this] {
            dropCurrentConnection();
            if (isListening())
                close();
            emit shutdownHttpSocket();
        },
        Qt::QueuedConnection);
}

// Leaves no trace of the current connection: its gathered bytes are keyed by the pointer, so that
// entry goes together with the object. Other connections are not touched here; as children of the
// QTcpServer they go with it.
void CHttpRemoteSvr::dropCurrentConnection() {
    if (m_pCurrentConnection == nullptr)
        return;
    m_pCurrentConnection->abort();
    m_oRequests.erase(m_pCurrentConnection);
    delete m_pCurrentConnection;
    m_pCurrentConnection = nullptr;
}

// Without a threadStartWait option this sleeps for kStartPause, one second, on the calling thread,
// so setting up a panel's socket holds up the caller that long.
bool CHttpRemoteSvr::awaitThreadStart(CHttpThread& thread) {
    return m_options.threadStartWait ? m_options.threadStartWait(thread) : thread.isReallyReallyRunning(true);
}

bool CHttpRemoteSvr::isLocalIp(const QString& address) const {
    return m_options.heartBeat.isLocalIp(address);
}

// The socket must have no parent, since Qt refuses to move a child object to another thread, and
// it must still belong to the calling thread. The result owns the thread but not the socket: the
// socket deletes itself when the thread finishes, so its pointer must not be used after a stop.
template <class Socket> CHttpRemoteSvr::PanelThread<Socket> CHttpRemoteSvr::startPanelThread(Socket* socket) {
    auto thread = std::make_unique<CHttpThread>();
    socket->moveToThread(thread.get());
    // The socket and what it owns go on their own thread, once its loop has ended.
    connect(thread.get(), &QThread::finished, socket, &QObject::deleteLater);
    thread->start(QThread::LowPriority);
    return {socket, std::move(thread)};
}

template <class Socket>
void CHttpRemoteSvr::stopPanelThread(PanelMap<Socket>& map, const QString& address, const char* tag) {
    // The entry is moved out under the lock and the thread is stopped without it. Stopping can
    // take several poll intervals, and meanwhile other callers simply find no such panel instead
    // of waiting.
    PanelThread<Socket> panel;
    {
        std::lock_guard<std::mutex> lock(m_mapsLock);
        const auto found = map.find(address);
        if (found == map.end())
            return;
        panel = std::move(found->second);
        map.erase(found);
    }
    // Connections are cut in both directions before the thread stops. requestChangeInitMode is a
    // blocking connection, so emitting it to a socket whose event loop has ended would wait for an
    // answer that cannot come.
    disconnect(this, nullptr, panel.socket, nullptr);
    disconnect(panel.socket, nullptr, this, nullptr);
    panel.thread->stop(m_options.threadStopPoll);
    qDebug().noquote() << QStringLiteral("---- %1 ----").arg(tag);
    panel.thread->wait(2000);
    qDebug().noquote() << (QByteArray(tag) == "a" ? "---- a DONE ----" : "---- b ---- DONE");
}

void CHttpRemoteSvr::initializePanelThread(QString qPanelAddress) {
    {
        std::lock_guard<std::mutex> lock(m_mapsLock);
        if (m_oClientSockets.count(qPanelAddress) != 0)
            return;
    }
    auto* socket = new CHttpClientSocket(qPanelAddress, m_options.panelPort, nullptr);
    PanelThread<CHttpClientSocket> panel = startPanelThread(socket);
    // Fetched before the map takes over ownership. Moving the unique_ptr does not move the thread
    // object, so the pointer still holds for the wait below.
    CHttpThread* thread = panel.thread.get();
    {
        std::lock_guard<std::mutex> lock(m_mapsLock);
        m_oClientSockets.emplace(qPanelAddress, std::move(panel));
    }
    // Waits after the entry is made, so commands given in the meantime already find the socket;
    // their events stay queued until its loop runs.
    awaitThreadStart(*thread);
}

void CHttpRemoteSvr::doStartHeartBeat(QString qPanelAddress) {
    {
        std::lock_guard<std::mutex> lock(m_mapsLock);
        if (m_oHeartBeatSockets.count(qPanelAddress) != 0)
            return;
    }
    HttpHeartBeatOptions heartBeat = m_options.heartBeat;
    auto* socket = new CHttpHeartBeatSocket(qPanelAddress, m_options.panelPort, nullptr, heartBeat);
    // Every heartbeat socket is connected to this one signal, so an emission reaches them all and
    // the address it carries says which panel is meant.
    connect(this, &CHttpRemoteSvr::requestStartHeartBeat, socket, &CHttpHeartBeatSocket::doStartHeartBeat,
            Qt::QueuedConnection);
    connect(socket, &CHttpHeartBeatSocket::httpRemotePanelStatusChange, this,
            &CHttpRemoteSvr::doRemotePanelStatusChange, Qt::QueuedConnection);
    connect(socket, &CHttpHeartBeatSocket::httpRemotePanelMasterIpChange, this,
            &CHttpRemoteSvr::doRemotePanelMasterIpChange, Qt::QueuedConnection);
    // The emitter waits until each connected socket has run the slot. It must therefore not be
    // emitted from a heartbeat socket's own thread, which would wait for itself. The overload with
    // an address is chosen because the signal goes to all of them.
    connect(this, &CHttpRemoteSvr::requestChangeInitMode, socket,
            qOverload<QString, bool>(&CHttpHeartBeatSocket::setInitializationMode), Qt::BlockingQueuedConnection);
    PanelThread<CHttpHeartBeatSocket> panel = startPanelThread(socket);
    // A server that does not listen skips both the wait and the request: the thread runs but is
    // not told to start its heartbeat.
    if (isListening() && awaitThreadStart(*panel.thread))
        emit requestStartHeartBeat(qPanelAddress);
    std::lock_guard<std::mutex> lock(m_mapsLock);
    // The panel is entered in either case, so a second call returns at the top until
    // doStopHeartBeat has removed it.
    m_oHeartBeatSockets.emplace(qPanelAddress, std::move(panel));
}

// Ends both sockets of the panel, not just the heartbeat, and returns after their threads have
// ended. The forcing time is dropped as well, so a panel added again later is not judged by an old
// one.
void CHttpRemoteSvr::doStopHeartBeat(QString qPanelAddress) {
    stopPanelThread(m_oClientSockets, qPanelAddress, "a");
    stopPanelThread(m_oHeartBeatSockets, qPanelAddress, "b");
    std::lock_guard<std::mutex> lock(m_mapsLock);
    m_oMasterForcedAt.erase(qPanelAddress);
}

// Needs a heartbeat socket, hence an earlier doStartHeartBeat: without one it stops after creating
// the command socket, even with forceColors. The reported master decides whether this controller
// may set the panel up. Before the first answer it is kUnknownMaster, which is not empty and so is
// put to the local address test like any other.
void CHttpRemoteSvr::doInitializePanel(QString qPanelAddress, const IntStringMap& oLabels,
                                       const IntStringMap& oBLColors, bool forceColors) {
    initializePanelThread(qPanelAddress);
    QString master;
    {
        std::lock_guard<std::mutex> lock(m_mapsLock);
        const auto found = m_oHeartBeatSockets.find(qPanelAddress);
        if (found == m_oHeartBeatSockets.end())
            return;
        master = QString::fromLatin1(HttpRemotePanelMessages::UpToFirstNul(found->second.socket->masterAddress()));
    }
    // Another controller is the panel's master (or none has been heard of yet): leave the panel alone.
    if (!forceColors && !master.isEmpty() && !isLocalIp(master))
        return;
    if (!hasClientSocket(qPanelAddress))
        return;
    // Posted ahead of the labels. Events of equal priority are delivered in the order posted, so
    // the panel's first heartbeat goes out before its button texts.
    postToClient(qPanelAddress, new QEvent(static_cast<QEvent::Type>(kFirstHeartBeatEvent)));
    doSetAllButtonLabels(qPanelAddress, oLabels, oBLColors);
}

// Takes over the event: Qt deletes it after delivery, and it is deleted here when the panel has no
// command socket. The lock is held over the posting so that stopPanelThread cannot remove the
// entry and end the socket in between.
void CHttpRemoteSvr::postToClient(const QString& address, QEvent* event) {
    std::lock_guard<std::mutex> lock(m_mapsLock);
    const auto found = m_oClientSockets.find(address);
    if (found == m_oClientSockets.end()) {
        delete event;
        return;
    }
    QCoreApplication::postEvent(found->second.socket, event);
}

// The event holds its own maps, so the caller's may change or go away before the socket's thread
// gets to them.
void CHttpRemoteSvr::doSetAllButtonLabels(QString qIPAddress, const IntStringMap& oLabels,
                                          const IntStringMap& oBLColors) {
    postToClient(qIPAddress, new ColorAllButtonsEvent(oLabels, oBLColors));
}

void CHttpRemoteSvr::doSetButtonLabel(QString qIPAddress, int iButtonIndex, QString oLabel, QString oColor) {
    postToClient(qIPAddress, new ColorButtonEvent(iButtonIndex, oLabel, oColor, false));
}

void CHttpRemoteSvr::doSetBacklight(QString qIPAddress, int iButton, QString oColor) {
    postToClient(qIPAddress, new ColorButtonEvent(iButton, QString(), oColor, true));
}

// Button -1 addresses buttons 1 to 12 together. The empty label removes their text while the
// colour is still applied, because the backlight flag is false.
void CHttpRemoteSvr::doClearAllButtonText(QString qPanelAddress, QString oColor) {
    postToClient(qPanelAddress, new ColorButtonEvent(-1, QString(), oColor, false));
}

// Makes this controller the panel's master, using its own address on the NIC the panel is listed
// for. The command socket is created first because doSetMasterIp gives up without one. A panel
// with no known NIC is left with its present master.
void CHttpRemoteSvr::forceMasterIp(QString qIPAddress) {
    initializePanelThread(qIPAddress);
    const std::optional<int> nic =
        m_options.panelNicNumber ? m_options.panelNicNumber(qIPAddress) : std::optional<int>();
    if (!nic)
        return;
    doSetMasterIp(qIPAddress, m_options.activeNicAddress(*nic));
}

void CHttpRemoteSvr::doSetMasterIp(QString qPanelAddress, QString qMasterAddress) {
    CHttpClientSocket* socket = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mapsLock);
        const auto found = m_oClientSockets.find(qPanelAddress);
        if (found == m_oClientSockets.end())
            return;
        socket = found->second.socket;
    }
    // The connection exists for this one emission, so the request reaches the one panel rather
    // than all of them. Cutting it straight afterwards does not take the call back: it is already
    // queued for the socket's thread.
    const QMetaObject::Connection once = connect(this, &CHttpRemoteSvr::requestSetMasterIp, socket,
                                                 &CHttpClientSocket::doSetMasterIp, Qt::QueuedConnection);
    emit requestSetMasterIp(qPanelAddress, qMasterAddress);
    disconnect(once);
}

// An empty string means the panel is not being watched. A watched panel that has not answered yet
// gives the kUnknownMaster text, so a caller must not take any non-empty result for an address.
QString CHttpRemoteSvr::getMasterIp(const QString& qPanelAddress) {
    std::lock_guard<std::mutex> lock(m_mapsLock);
    const auto found = m_oHeartBeatSockets.find(qPanelAddress);
    return found == m_oHeartBeatSockets.end() ? QString() : QString::fromLatin1(found->second.socket->masterAddress());
}

bool CHttpRemoteSvr::hasClientSocket(const QString& qPanelAddress) {
    std::lock_guard<std::mutex> lock(m_mapsLock);
    return m_oClientSockets.count(qPanelAddress) != 0;
}

// The pointer leaves the lock's protection. It holds until doStopHeartBeat is called for this
// address, so a caller must not keep it beyond that.
CHttpHeartBeatSocket* CHttpRemoteSvr::heartBeatSocket(const QString& qPanelAddress) {
    std::lock_guard<std::mutex> lock(m_mapsLock);
    const auto found = m_oHeartBeatSockets.find(qPanelAddress);
    return found == m_oHeartBeatSockets.end() ? nullptr : found->second.socket;
}

// Has to come before the master-address request is sent. A time noted after the panel finished
// that request would lie past masterSettledAt, and isOutdatedMasterReport would reject reports
// until another such request finishes.
void CHttpRemoteSvr::noteMasterForced(const QString& qPanelAddress) {
    std::lock_guard<std::mutex> lock(m_mapsLock);
    m_oMasterForcedAt[qPanelAddress] = std::chrono::steady_clock::now();
}

// Tells whether a reported master may stem from before the last forcing, in which case it must not
// undo the operator's choice. Without a noted forcing or a heartbeat socket there is nothing to
// compare with, and the report counts as current.
bool CHttpRemoteSvr::isOutdatedMasterReport(const QString& qPanelAddress, const QString& masterIp) {
    std::lock_guard<std::mutex> lock(m_mapsLock);
    const auto forced = m_oMasterForcedAt.find(qPanelAddress);
    const auto watched = m_oHeartBeatSockets.find(qPanelAddress);
    if (forced == m_oMasterForcedAt.end() || watched == m_oHeartBeatSockets.end())
        return false;
    const CHttpHeartBeatSocket::MasterReport latest = watched->second.socket->masterReport();
    // A later answer replaced it; that answer's own report follows and is judged by itself.
    if (latest.address != masterIp.toLatin1())
        return true;
    // Until the panel has finished the master-address request that followed the forcing, no answer can be newer.
    const auto client = m_oClientSockets.find(qPanelAddress);
    if (client == m_oClientSockets.end())
        return true;
    const std::chrono::steady_clock::time_point settled = client->second.socket->masterSettledAt();
    // With the forcing at second 10 and the request finished at 12, an answer to a question asked
    // at 11 is outdated and one asked at 13 is current. If the last finish was at 8, it belongs to
    // an earlier request, and any answer is outdated. Equal times count as outdated too.
    return settled < forced->second || latest.askedAt <= settled;
}

void CHttpRemoteSvr::doRemotePanelStatusChange(QString qHostIPAddress, bool bIsOnline) {
    emit sendRemotePanelStatusChange(qHostIPAddress, bIsOnline);
}

// Passed on unfiltered. A receiver that has to respect a forced master can check the report with
// isOutdatedMasterReport.
void CHttpRemoteSvr::doRemotePanelMasterIpChange(QString qHostIPAddress, QString masterIp) {
    emit sendRemotePanelMasterIpChange(qHostIPAddress, masterIp);
}

void CHttpRemoteSvr::getConnection() {
    {
        std::lock_guard<std::mutex> lock(m_mapsLock);
        if (m_bShuttingDown || m_oClientSockets.size() == kMaxClientSockets)
            return;
    }
    if (!hasPendingConnections())
        return;
    QTcpSocket* connection = nextPendingConnection();
    // The peer address is what ties a connection to a panel: it must match a key of the command
    // sockets, so a panel is heard only after initializePanelThread has run for it.
    const QString peer = HttpDottedAddress(connection->peerAddress());
    if (!hasClientSocket(peer)) {
        qDebug().noquote() << "CHttpRemoteSvr::getConnection() unknown client trying to connect: \"" + peer +
                                  "\", ignorning";
        // Not a panel this server serves: closed rather than left open unread.
        connection->abort();
        connection->deleteLater();
        return;
    }
    m_pCurrentConnection = connection;
    m_oPeerAddress = peer;
    connect(connection, &QTcpSocket::readyRead, this, &CHttpRemoteSvr::processReadyRead);
}

void CHttpRemoteSvr::processReadyRead() {
    // Each panel connection is read for itself, so a press is not lost when a newer connection came in meanwhile.
    auto* connection = qobject_cast<QTcpSocket*>(sender());
    if (connection == nullptr)
        connection = m_pCurrentConnection;
    if (connection == nullptr)
        return;
    QByteArray& received = m_oRequests[connection];
    received += connection->readAll();
    // A request that arrives in pieces is handled once it is whole.
    const QByteArray text = HttpRemotePanelMessages::UpToFirstNul(received);
    if (!HttpRemotePanelMessages::IsCompleteRequest(text))
        return;
    // text holds its bytes independently of the buffer, while the reference received is dead from
    // here on and must not be used again.
    m_oRequests.erase(connection);
    // The reply path takes no connection argument and writes to the current one, so it has to be
    // switched to the connection just read before a reply signal is emitted.
    m_pCurrentConnection = connection;
    m_oPeerAddress = HttpDottedAddress(connection->peerAddress());
    // sendReply removes these two connections, but a whole request that is no button press gets no
    // reply and leaves them in place. The unique type keeps the next request from adding a second
    // pair and so calling the reply slots twice.
    connect(this, &CHttpRemoteSvr::sendSuccessResponse, this, &CHttpRemoteSvr::sendHTTPSuccessResponse,
            Qt::UniqueConnection);
    connect(this, &CHttpRemoteSvr::sendErrorResponse, this, &CHttpRemoteSvr::sendHTTPErrorResponse,
            Qt::UniqueConnection);
    if (text.contains("BtnPress"))
        handleButtonPress(text);
}

void CHttpRemoteSvr::handleButtonPress(const QByteArray& text) {
    const HttpRemotePanelMessages::ButtonPress press = HttpRemotePanelMessages::ParseButtonPress(text);
    if (!press.hasButton) {
        emit sendErrorResponse();
        return;
    }
    // The panel has its reply before the press is reported.
    emit sendSuccessResponse();
    // The reply slot runs directly within the emit above, so the reply has been written by now. A
    // button value that is not a number arrives here as 0.
    emit buttonPressReceived(m_oPeerAddress, press.button);
}

void CHttpRemoteSvr::sendHTTPSuccessResponse() {
    sendReply(true);
}

void CHttpRemoteSvr::sendHTTPErrorResponse() {
    sendReply(false);
}

void CHttpRemoteSvr::processError(QAbstractSocket::SocketError eError) {
    qDebug() << "CHttpRemoteSvr::processError(): " << eError;
}

void CHttpRemoteSvr::processDisconnected() {
    DebugPrintf("Http RemoteServer is disconnected");
}

// Answers the current connection and ends it. Closing also makes isOpen() false, so a second call
// for the same connection does nothing.
void CHttpRemoteSvr::sendReply(bool success) {
    if (m_pCurrentConnection == nullptr || !m_pCurrentConnection->isOpen())
        return;
    // Built before the abort, since the socket no longer knows its local address once it is
    // closed.
    const QByteArray reply =
        HttpRemotePanelMessages::BuildReply(success, HttpDottedAddress(m_pCurrentConnection->localAddress()));
    m_pCurrentConnection->write(reply);
    // write() only buffers and abort() discards what is still buffered, so the flush has to stand
    // between them.
    m_pCurrentConnection->flush();
    m_pCurrentConnection->abort();
    m_oRequests.erase(m_pCurrentConnection);
    // Undoes the connections made for this request; processReadyRead makes the two reply
    // connections again for the next one.
    disconnect(m_pCurrentConnection, &QTcpSocket::readyRead, this, &CHttpRemoteSvr::processReadyRead);
    disconnect(this, &CHttpRemoteSvr::sendSuccessResponse, this, &CHttpRemoteSvr::sendHTTPSuccessResponse);
    disconnect(this, &CHttpRemoteSvr::sendErrorResponse, this, &CHttpRemoteSvr::sendHTTPErrorResponse);
}

// The list decides which panels are watched, and the master changes they report go back to it.
// Status changes are not connected here, so whoever needs them connects to
// sendRemotePanelStatusChange.
void connectRemotePanelVarsToHttpServer(RemotePanelVars* list, CHttpRemoteSvr* svr) {
    QObject::connect(list, &RemotePanelVars::requestStartHeartBeat, svr, &CHttpRemoteSvr::doStartHeartBeat);
    QObject::connect(list, &RemotePanelVars::requestStopHeartBeat, svr, &CHttpRemoteSvr::doStopHeartBeat);
    QObject::connect(svr, &CHttpRemoteSvr::sendRemotePanelMasterIpChange, list, &RemotePanelVars::changedMasterIp);
}

// Created without a Qt parent, so that the returned pointer is the sole owner.
std::unique_ptr<RemoteServiceServerIF> MakeHttpRemoteServer(unsigned int port) {
    return std::make_unique<CHttpRemoteSvr>(port, nullptr);
}
