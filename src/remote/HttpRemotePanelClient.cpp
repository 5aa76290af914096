/*
 * Drives HTTP remote panels from worker threads. CHttpClientSocket turns posted events into button
 * and heartbeat requests, while CHttpHeartBeatSocket probes its panel on a timer and keeps track
 * of which master controller the panel reports. Both send through the HttpPanelClient owned by
 * their base class, which answers each request with an id and later reports that id as finished.
 * The heartbeat socket files its requests under these ids, so that requestDone can tell which
 * question a response belongs to. Much of the work is skipped unless the object lives on a
 * CHttpThread that is running, so it has to be moved there first.
 */
#include "remote/HttpRemotePanelClient.h"

#include "foundation/TerminalColors.h"
#include "remote/HttpPanelClient.h"
#include "remote/HttpRemotePanelMessages.h"

#include <QDebug>
#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QTimer>

#include <thread>

namespace {

namespace httpMsg = HttpRemotePanelMessages;

// Both ends are included: a request for all buttons covers 1 to 12.
constexpr int kHttpFirstButton = 1;
constexpr int kHttpLastButton = 12;

} // namespace

const QByteArray CHttpBaseClientSocket::m_oRPCHeader = httpMsg::RpcHeader();

CHttpThread::CHttpThread(QObject* parent) : QThread(parent) {}

void CHttpThread::run() {
    {
        // Shares the lock with stop, so a stop that comes before the thread gets here is seen and
        // the event loop is never entered.
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_bStopped)
            return;
        m_bRunning = true;
    }
    exec();
    m_bRunning = false;
}

// Returns only when the thread has finished, looking again after each poll. The thread must have
// been started, since isFinished stays false for one that never ran, and the call must come from
// another thread, which would otherwise wait for itself.
void CHttpThread::stop(std::chrono::milliseconds poll) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bStopped = true;
        m_bRunning = false;
    }
    quit();
    while (!isFinished())
        std::this_thread::sleep_for(poll);
}

bool CHttpThread::isReallyReallyRunning(bool wait) {
    // One fixed pause to give a thread just started time to reach its loop; the flag is then read
    // once, whatever it says.
    if (wait)
        std::this_thread::sleep_for(kStartPause);
    return m_bRunning;
}

void CHttpThread::doMSleep(unsigned long ms) {
    QThread::msleep(ms);
}

CHttpBaseClientSocket::CHttpBaseClientSocket(const QString& host, quint16 port, QObject* parent)
    : QObject(parent), m_oHost(host), m_uPort(port) {
    qDebug().noquote() << QStringLiteral("CHttpBaseClientSocket::CHttpBaseClientSocket() hostName: \"%1\", port: %2")
                              .arg(host)
                              .arg(port);
    m_pHttp = new HttpPanelClient(host, port, this);
}

CHttpBaseClientSocket::~CHttpBaseClientSocket() {
    // Silenced and disconnected before the client is aborted, so that nothing reaches a
    // half-destroyed object.
    blockSignals(true);
    disconnect(m_pHttp, nullptr, this, nullptr);
    m_pHttp->abort();
    delete m_pHttp;
}

bool CHttpBaseClientSocket::isThreadRunning() const {
    // The thread meant is the one the object lives on, not the caller's. On a plain QThread, such
    // as the main thread, the cast gives null and the answer is false.
    const auto* worker = qobject_cast<const CHttpThread*>(thread());
    return worker != nullptr && worker->isReallyReallyRunning();
}

void CHttpBaseClientSocket::requestDone(int, bool) {
    // The body is read only to discard it.
    if (isThreadRunning() && m_pHttp->bytesAvailable() > 0)
        m_pHttp->readAll();
}

int CHttpBaseClientSocket::sendRequest(const QByteArray& body) {
    return m_pHttp->request(httpMsg::BuildRequest(m_oHost, body, m_oRPCHeader));
}

CHttpClientSocket::CHttpClientSocket(const QString& host, quint16 port, QObject* parent)
    : CHttpBaseClientSocket(host, port, parent) {
    // Only the end of a master-address request is noted; the answers themselves stay unread.
    connect(http(), &HttpPanelClient::requestFinished, this, [this](int id, bool) { noteFinished(id); });
}

CHttpClientSocket::Clock::time_point CHttpClientSocket::masterSettledAt() const {
    return Clock::time_point(Clock::duration(m_masterSettledAt.load()));
}

// The error flag is left out by the caller, so a failed request counts as settled too.
void CHttpClientSocket::noteFinished(int id) {
    if (id == m_iMasterRequestId)
        m_masterSettledAt = Clock::now().time_since_epoch().count();
}

// The switch works on int because the event numbers are the program's own and not QEvent::Type
// enumerators.
bool CHttpClientSocket::event(QEvent* e) {
    switch (static_cast<int>(e->type())) {
    case kColorButtonEvent: {
        const auto* button = static_cast<ColorButtonEvent*>(e);
        // Button -1 stands for all of them: it gives first 1 and last 12, hence twelve requests,
        // while button 5 gives 5 and 5, hence one.
        const int first = button->m_iButton == -1 ? kHttpFirstButton : button->m_iButton;
        const int last = button->m_iButton == -1 ? kHttpLastButton : button->m_iButton;
        for (int b = first; b <= last; ++b) {
            if (button->m_bBacklight)
                doSendBacklight(b, button->m_oColour);
            else
                sendButtonText(b, button->m_oLabel, button->m_oColour);
        }
        return true;
    }
    case kColorAllButtonsEvent: {
        const auto* all = static_cast<ColorAllButtonsEvent*>(e);
        doSendAllButtonLabels(all->m_oLabels, all->m_oColours);
        return true;
    }
    case kFirstHeartBeatEvent:
        sendFirstHeartBeat();
        return true;
    default:
        return CHttpBaseClientSocket::event(e);
    }
}

void CHttpClientSocket::sendFirstHeartBeat() {
    sendRequest(httpMsg::NetworkHeartbeatBody(httpMsg::kHeartbeatParameter));
    sendRequest(httpMsg::SetButtonGroupBody());
}

void CHttpClientSocket::doSetMasterIp(QString qIPAddress, QString master_ip) {
    if (qIPAddress != host())
        return;
    // Only the latest id is kept: if a second address is set before the first request ends, only
    // the end of the second is noted. The id is stored in time, since HttpPanelClient reports an
    // end from a later signal or queued call, not from within request.
    m_iMasterRequestId = sendRequest(httpMsg::SetTRUVMasterIPBody(httpMsg::WidenMasterAddress(master_ip)));
    sendRequest(httpMsg::NetworkHeartbeatBody(httpMsg::kHeartbeatParameter));
}

void CHttpClientSocket::doSendBacklight(int button, const QString& colour) {
    if (isThreadRunning())
        sendRequest(httpMsg::SetBacklightBody(button, colour));
}

void CHttpClientSocket::sendButtonText(int button, const QString& label, const QString& colour) {
    sendRequest(httpMsg::SetButtonTextBody(button, colour, label));
}

void CHttpClientSocket::doSendAllButtonLabels(const IntStringMap& labels, const IntStringMap& colours) {
    if (!isThreadRunning())
        return;
    // Sent twice over, with a pause after each pass, so that a panel that missed a text gets it again.
    for (int pass = 0; pass < 2; ++pass) {
        for (int b = kHttpFirstButton; b <= kHttpLastButton; ++b) {
            // A button found in just one of the maps is sent as well, with an empty text for the
            // other value.
            if (labels.contains(b) || colours.contains(b))
                sendButtonText(b, labels.value(b), colours.value(b));
        }
        doMSleep(static_cast<unsigned long>(kLabelPassPause.count()));
    }
}

CHttpHeartBeatSocket::CHttpHeartBeatSocket(const QString& host, quint16 port, QObject* parent,
                                           HttpHeartBeatOptions options)
    : CHttpBaseClientSocket(host, port, parent), m_options(std::move(options)),
      m_iHeartBeatParameter(httpMsg::kHeartbeatParameter) {
    // Filled in only when the options bring no check of their own, so that isLocalIp always has
    // something to call.
    if (!m_options.isLocalIp)
        m_options.isLocalIp = RemotePanelVars::isLocalIp;
    // Direct, so the request is queued before the emit returns, in the thread that emits.
    connect(this, &CHttpHeartBeatSocket::requestGetMasterControllerIP, this,
            &CHttpHeartBeatSocket::sendGetMasterControllerIP, Qt::DirectConnection);
}

CHttpHeartBeatSocket::~CHttpHeartBeatSocket() {
    disconnect(this, nullptr, this, nullptr);
    blockSignals(true);
    if (m_pLivenessTimer != nullptr) {
        m_pLivenessTimer->disconnect();
        m_pLivenessTimer->stop();
        delete m_pLivenessTimer;
    }
    m_oPending.clear();
}

QByteArray CHttpHeartBeatSocket::masterAddress() const {
    QMutexLocker lock(&m_masterLock);
    return m_oMasterIp;
}

CHttpHeartBeatSocket::MasterReport CHttpHeartBeatSocket::masterReport() const {
    // Address and time are copied under one lock, so they belong to the same update.
    QMutexLocker lock(&m_masterLock);
    return {m_oMasterIp, m_masterAskedAt};
}

void CHttpHeartBeatSocket::setMasterAddress(const QByteArray& address, Clock::time_point askedAt) {
    QMutexLocker lock(&m_masterLock);
    m_oMasterIp = address;
    m_masterAskedAt = askedAt;
}

int CHttpHeartBeatSocket::livenessInterval() const {
    return m_pLivenessTimer != nullptr && m_pLivenessTimer->isActive() ? m_pLivenessTimer->interval() : -1;
}

bool CHttpHeartBeatSocket::isLocalIp(const QString& address) const {
    return m_options.isLocalIp(address);
}

void CHttpHeartBeatSocket::doStartHeartBeat(QString qIPAddress) {
    if (!isThreadRunning() || qIPAddress != host())
        return;
    // Holds the timer at the initialising interval until the first usable master answer, in
    // requestDone, or a call to setInitializationMode ends it.
    m_bInitialising = true;
    m_pLivenessTimer = new QTimer(this);
    connect(m_pLivenessTimer, &QTimer::timeout, this, &CHttpHeartBeatSocket::verifyPanelIsAlive);
    verifyPanelIsAlive();
}

// One look at the panel. The probe in isSocketConnected also sends the regular ping; this method
// handles the change between alive and lost and picks the time to the next look.
void CHttpHeartBeatSocket::verifyPanelIsAlive() {
    if (!isThreadRunning())
        return;
    std::chrono::milliseconds next = m_options.aliveInterval;
    if (isSocketConnected()) {
        if (!m_bAlive) {
            m_bAlive = true;
            m_iFailures = 0;
            // From now on the answers are looked at.
            connect(http(), &HttpPanelClient::requestFinished, this, &CHttpBaseClientSocket::requestDone,
                    Qt::UniqueConnection);
            emit requestGetMasterControllerIP();
        }
    } else {
        // Counts failures in a row, since the first success after a loss resets it. With a limit
        // of 3, the fourth failure is the first to choose the longer lost interval.
        ++m_iFailures;
        if (m_bAlive) {
            m_bAlive = false;
            emit httpRemotePanelStatusChange(host(), false);
            // Forgetting the address makes the next answer count as a change, so the master is
            // reported again after a reconnect even if it is still the same one.
            setMasterAddress(kUnknownMaster);
            m_bButtonGroupSent = false;
        }
        if (m_iFailures > m_options.failuresBeforeBackOff)
            next = m_options.lostInterval;
    }
    // Comes last because initialising overrides both the alive and the lost interval.
    if (m_bInitialising)
        next = m_options.initialisingInterval;
    // Checked again because the probe may have blocked for its whole wait, during which the thread
    // can have been stopped.
    if (!isThreadRunning() || m_pLivenessTimer == nullptr)
        return;
    const int interval_ms = static_cast<int>(next.count());
    // A running timer is touched only when the interval differs, because setInterval restarts its
    // countdown.
    if (!m_pLivenessTimer->isActive())
        m_pLivenessTimer->start(interval_ms);
    else if (m_pLivenessTimer->interval() != interval_ms)
        m_pLivenessTimer->setInterval(interval_ms);
}

bool CHttpHeartBeatSocket::isSocketConnected() {
    if (!isThreadRunning())
        return false;
    // A throwaway connection that carries no data: it shows only that the panel accepts
    // connections. The ping itself goes out through the HttpPanelClient, and its answer is not
    // awaited here.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress(host()), port(), QIODevice::ReadWrite);
    if (probe.waitForConnected(static_cast<int>(m_options.probeWait.count())) && sendVirtualPing()) {
        probe.close();
        return true;
    }
    // Still connected at this point when the ping was refused because the thread had stopped.
    if (probe.state() == QAbstractSocket::ConnectedState) {
        probe.flush();
        probe.close();
        probe.abort();
    }
    return false;
}

bool CHttpHeartBeatSocket::sendVirtualPing() {
    if (!isThreadRunning())
        return false;
    const QByteArray master = httpMsg::UpToFirstNul(masterAddress());
    // With no master known, or with this machine as master, the panel gets a heartbeat, preceded
    // once by its button group. With any other master it is only asked who its master is, and the
    // button group becomes due again for the time control returns here.
    if (master.isEmpty() || isLocalIp(QString::fromLatin1(master))) {
        if (!m_bButtonGroupSent) {
            sendButtonGroup1();
            m_bButtonGroupSent = true;
        }
        sendHeartBeat();
    } else {
        sendGetMasterControllerIP();
        m_bButtonGroupSent = false;
    }
    return true;
}

void CHttpHeartBeatSocket::record(eHttpMsgType type, int id) {
    // The time is that of queueing; the bytes may leave later if earlier requests are still
    // waiting.
    m_oPending.insert_or_assign(id, tag_sRequestData{type, id, host(), Clock::now()});
}

void CHttpHeartBeatSocket::sendHeartBeat() {
    record(eNetworkHeartbeat, sendRequest(httpMsg::NetworkHeartbeatBody(m_iHeartBeatParameter)));
}

void CHttpHeartBeatSocket::sendGetMasterControllerIP() {
    record(eGetMasterControllerIP, sendRequest(httpMsg::GetMasterControllerIPBody()));
}

void CHttpHeartBeatSocket::sendButtonGroup1() {
    sendRequest(httpMsg::SetButtonGroupBody());
}

void CHttpHeartBeatSocket::setInitializationMode(bool bInitializing) {
    if (isThreadRunning())
        m_bInitialising = bInitializing;
}

void CHttpHeartBeatSocket::setInitializationMode(QString oIPAddress, bool bInitializing) {
    if (oIPAddress == host())
        setInitializationMode(bInitializing);
}

void CHttpHeartBeatSocket::requestDone(int id, bool) {
    if (!isThreadRunning())
        return;
    const auto found = m_oPending.find(id);
    // Answers to SetButtonGroup have no record and end here.
    if (found == m_oPending.end())
        return;
    // Copied out before the erase, which invalidates the iterator. With the record gone, an id is
    // handled once.
    const eHttpMsgType type = found->second.type;
    const Clock::time_point askedAt = found->second.askedAt;
    m_oPending.erase(found);
    if (type != eGetMasterControllerIP && type != eNetworkHeartbeat)
        return;
    // A failed request needs no check of its own: it leaves no response bytes, so the result is
    // -1.
    const int taken = processResponse(type, askedAt);
    // Heartbeat answers may update the master address but do not report the panel as up; only a
    // master answer does.
    if (type == eNetworkHeartbeat || taken != 1)
        return;
    if (!m_bHeartBeatStarted) {
        m_bHeartBeatStarted = true;
        qDebug().noquote() << "CHttpHeartBeatSocket::requestDone Starting heartbeat host: " + host();
        if (m_bInitialising)
            setInitializationMode(false);
    }
    emit httpRemotePanelStatusChange(host(), true);
}

// Gives 1 when a response was evaluated, changed address or not, and -1 when there was nothing to
// use.
int CHttpHeartBeatSocket::processResponse(eHttpMsgType type, Clock::time_point askedAt) {
    if (!isThreadRunning() || http()->bytesAvailable() <= 0)
        return -1;
    const QByteArray response = http()->readAll();
    // Once a response without its field has emptied the address, heartbeat answers are ignored and
    // a master answer is needed to fill it again.
    if (type == eNetworkHeartbeat && masterAddress().isEmpty())
        return -1;
    if (type != eGetMasterControllerIP && type != eNetworkHeartbeat)
        return -1;
    const QByteArray field = type == eGetMasterControllerIP ? "response1" : "response2";
    QByteArray value;
    if (const auto found = httpMsg::FindResponseField(response, field)) {
        value = *found;
    } else {
        qDebug().noquote() << TERM_RED << "OLDER VERSION" << TERM_BACK;
        // The value is empty as well, so the comparison below finds no change and no signal goes
        // out, yet the response still counts as taken.
        setMasterAddress({});
    }
    // An unchanged address keeps its earlier time, so the stored time belongs to the request whose
    // answer brought the change.
    if (value != masterAddress()) {
        setMasterAddress(value, askedAt);
        emit httpRemotePanelMasterIpChange(host(), QString::fromLatin1(value));
    }
    return 1;
}
