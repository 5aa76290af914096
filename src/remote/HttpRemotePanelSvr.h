#pragma once

#include "link/ServiceThreads.h"
#include "remote/HttpRemotePanelClient.h"

#include <QHostAddress>
#include <QString>
#include <QTcpServer>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class QTcpSocket;

// What a test changes in the HTTP remote-panel server; the program keeps the defaults, under which the server does
// not listen.
struct HttpRemoteSvrOptions {
    bool listen = false;
    QHostAddress listenAddress = QHostAddress::AnyIPv4;
    // The panels' HTTP port.
    quint16 panelPort = 80;
    // How the server's thread gives a new panel thread time to come up, answering whether it runs; empty: a second's
    // sleep, then a look (CHttpThread::isReallyReallyRunning(true)).
    std::function<bool(CHttpThread&)> threadStartWait;
    // How often a panel thread told to end is looked at until it has ended.
    std::chrono::milliseconds threadStopPoll = CHttpThread::kStopPoll;
    // Pacing of the heartbeat sockets, and this controller's own-address test.
    HttpHeartBeatOptions heartBeat;
    // The network card through which a listed panel was found, none for a panel that is not listed (the remote-panel
    // list's record when empty).
    std::function<std::optional<int>(const QString&)> panelNicNumber;
    // The active IPv4 address of a network card, dotted (the network-card manager's when empty).
    std::function<QString(int)> activeNicAddress;
};

// The controller's end of the HTTP transport to remote button panels: serves the panels' button presses and owns
// every panel's client and heartbeat socket, each on a thread of its own.
class CHttpRemoteSvr : public QTcpServer, public RemoteServiceServerIF {
    Q_OBJECT

public:
    // With this many client sockets no further connection is taken.
    static constexpr std::size_t kMaxClientSockets = 32;
    // The server's own copy of the panel request template, with its "/rpc/" target; no request is built from it.
    static const QByteArray m_oRPCHeader;

    CHttpRemoteSvr(unsigned int port, QObject* parent, HttpRemoteSvrOptions options = {});
    ~CHttpRemoteSvr() override;
    CHttpRemoteSvr(const CHttpRemoteSvr&) = delete;
    CHttpRemoteSvr& operator=(const CHttpRemoteSvr&) = delete;

    // From the main thread at program end.
    void StartShutdown() override;

    void initializePanelThread(QString qPanelAddress);
    void doSetMasterIp(QString qPanelAddress, QString qMasterAddress);
    // Any thread: the master address the panel's heartbeat socket reported last; empty without one.
    QString getMasterIp(const QString& qPanelAddress);
    bool hasClientSocket(const QString& qPanelAddress);
    // The panel's heartbeat socket, or null; it lives on its own thread.
    CHttpHeartBeatSocket* heartBeatSocket(const QString& qPanelAddress);

    // Any thread, at the moment an operator's assignment makes this controller the panel's master (before the
    // assignment changes the panel's record).
    void noteMasterForced(const QString& qPanelAddress);
    // Any thread: whether a report that the panel's master is masterIp answers a question asked before the panel
    // could know of the last forcing, or has been replaced by a later answer since; such a report must not undo the
    // assignment. A report of a panel never forced is never outdated.
    bool isOutdatedMasterReport(const QString& qPanelAddress, const QString& masterIp);

signals:
    void shutdownHttpSocket();
    void sendSuccessResponse();
    void sendErrorResponse();
    void requestStartHeartBeat(QString qIPAddress);
    void sendRemotePanelStatusChange(QString qHostIPAddress, bool bIsOnline);
    void sendRemotePanelMasterIpChange(QString qHostIPAddress, QString masterIp);
    void buttonPressReceived(QString qIPAddress, int iButtonIndex);
    void requestChangeInitMode(QString oIPAddress, bool bDoingInit);
    void requestSetMasterIp(QString qIPAddress, QString qMasterAddress);

public slots:
    void doStartHeartBeat(QString qPanelAddress);
    void doStopHeartBeat(QString qPanelAddress);
    void doInitializePanel(QString qPanelAddress, const IntStringMap& oLabels, const IntStringMap& oBLColors,
                           bool forceColors);
    void doSetAllButtonLabels(QString qIPAddress, const IntStringMap& oLabels, const IntStringMap& oBLColors);
    void doSetButtonLabel(QString qIPAddress, int iButtonIndex, QString oLabel, QString oColor);
    void doSetBacklight(QString qIPAddress, int iButton, QString oColor);
    // Also called directly from the panel side's thread.
    void doClearAllButtonText(QString qPanelAddress, QString oColor);
    void forceMasterIp(QString qIPAddress);
    void doRemotePanelStatusChange(QString qHostIPAddress, bool bIsOnline);
    void doRemotePanelMasterIpChange(QString qHostIPAddress, QString masterIp);

    void getConnection();
    void processReadyRead();
    void sendHTTPSuccessResponse();
    void sendHTTPErrorResponse();
    // Only log; no connection is made to them.
    void processError(QAbstractSocket::SocketError eError);
    void processDisconnected();

private:
    template <class Socket> struct PanelThread {
        Socket* socket = nullptr;
        std::unique_ptr<CHttpThread> thread;
    };
    template <class Socket> using PanelMap = std::map<QString, PanelThread<Socket>>;

    template <class Socket> PanelThread<Socket> startPanelThread(Socket* socket);
    template <class Socket> void stopPanelThread(PanelMap<Socket>& map, const QString& address, const char* tag);
    // Hands the event to the panel's client socket; dropped when the panel has none.
    void postToClient(const QString& address, QEvent* event);
    void handleButtonPress(const QByteArray& text);
    void sendReply(bool success);
    void dropCurrentConnection();
    bool isLocalIp(const QString& address) const;
    // The wait after a panel thread is started; whether it runs.
    bool awaitThreadStart(CHttpThread& thread);

    HttpRemoteSvrOptions m_options;
    QString m_oPeerAddress;
    // The maps are read from the panel side's thread too (getMasterIp, doClearAllButtonText).
    std::mutex m_mapsLock;
    PanelMap<CHttpClientSocket> m_oClientSockets;
    PanelMap<CHttpHeartBeatSocket> m_oHeartBeatSockets;
    // When each panel was last forced to this controller; under m_mapsLock.
    std::map<QString, std::chrono::steady_clock::time_point> m_oMasterForcedAt;
    std::atomic<bool> m_bShuttingDown{false};
    QTcpSocket* m_pCurrentConnection = nullptr;
    // What each panel connection has sent of a request not yet whole.
    std::map<QTcpSocket*, QByteArray> m_oRequests;
};

// The remote-panel list's side of attaching a server: its heartbeat requests reach the server, and the server's
// master reports reach the list. Automatic connections, so that the list's requests arrive queued on the server's
// thread.
void connectRemotePanelVarsToHttpServer(RemotePanelVars* list, CHttpRemoteSvr* svr);

// A panel object's side of attaching a server: its requests reach the server's slots (automatic connections). Panel
// is any object with the remote panels' request signals.
template <class Panel> void connectPanelToHttpServer(Panel* panel, CHttpRemoteSvr* svr) {
    QObject::connect(panel, &Panel::requestInitializePanel, svr, &CHttpRemoteSvr::doInitializePanel);
    QObject::connect(panel, &Panel::requestSetAllButtons, svr, &CHttpRemoteSvr::doSetAllButtonLabels);
    QObject::connect(panel, &Panel::requestSetButtonLabel, svr, &CHttpRemoteSvr::doSetButtonLabel);
    QObject::connect(panel, &Panel::requestSetBacklight, svr, &CHttpRemoteSvr::doSetBacklight);
    QObject::connect(panel, &Panel::clearAllButtonText, svr, &CHttpRemoteSvr::doClearAllButtonText);
    QObject::connect(panel, &Panel::requestForceMasterIp, svr, &CHttpRemoteSvr::forceMasterIp);
    // On the assigning thread, so that the moment is noted before the assignment can meet a master report.
    QObject::connect(
        panel, &Panel::requestForceMasterIp, svr, [svr](QString qIPAddress) { svr->noteMasterForced(qIPAddress); },
        Qt::DirectConnection);
}

// The program's HTTP remote-panel server for a port: built on the calling thread, not listening.
std::unique_ptr<RemoteServiceServerIF> MakeHttpRemoteServer(unsigned int port);
