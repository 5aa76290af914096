#pragma once

#include "remote/RemotePanelVars.h"

#include <QByteArray>
#include <QEvent>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>

class HttpPanelClient;
class QTimer;

// The worker thread of one panel socket: runs an event loop and keeps a flag that the socket's work looks at, so
// that a socket told to stop does nothing more.
class CHttpThread : public QThread {
    Q_OBJECT

public:
    explicit CHttpThread(QObject* parent = nullptr);

    static constexpr std::chrono::milliseconds kStopPoll{500};
    static constexpr std::chrono::milliseconds kStartPause{1000};

    // From another thread: clears the flag, ends the event loop, then sleeps poll at a time until the thread has
    // ended.
    void stop(std::chrono::milliseconds poll = kStopPoll);
    // With wait true, sleeps kStartPause first; then whether the thread runs.
    bool isReallyReallyRunning(bool wait);
    bool isReallyReallyRunning() const { return m_bRunning; }
    static void doMSleep(unsigned long ms);

protected:
    void run() override;

private:
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bStopped{false};
    std::mutex m_lock;
};

// Events the server posts to a panel's client socket.
enum eHttpPanelEvent { kColorButtonEvent = 1099, kColorAllButtonsEvent = 1100, kFirstHeartBeatEvent = 1101 };

class ColorButtonEvent : public QEvent {
public:
    // button -1: every button 1 to 12 with the same label and colour; backlight: the colour only.
    ColorButtonEvent(int button, QString label, QString colour, bool backlight)
        : QEvent(static_cast<QEvent::Type>(kColorButtonEvent)), m_iButton(button), m_oLabel(std::move(label)),
          m_oColour(std::move(colour)), m_bBacklight(backlight) {}
    int m_iButton;
    QString m_oLabel;
    QString m_oColour;
    bool m_bBacklight;
};

class ColorAllButtonsEvent : public QEvent {
public:
    ColorAllButtonsEvent(IntStringMap labels, IntStringMap colours)
        : QEvent(static_cast<QEvent::Type>(kColorAllButtonsEvent)), m_oLabels(std::move(labels)),
          m_oColours(std::move(colours)) {}
    IntStringMap m_oLabels;
    IntStringMap m_oColours;
};

// Both panel sockets: the panel's address and port and the HTTP client every request goes through. A socket lives
// on a CHttpThread of its own; its HTTP client is its child, so requests and their answers are handled there too.
class CHttpBaseClientSocket : public QObject {
    Q_OBJECT

public:
    // The header lines every request to a panel starts with, up to its Host line.
    static const QByteArray m_oRPCHeader;

    CHttpBaseClientSocket(const QString& host, quint16 port, QObject* parent);
    ~CHttpBaseClientSocket() override;
    CHttpBaseClientSocket(const CHttpBaseClientSocket&) = delete;
    CHttpBaseClientSocket& operator=(const CHttpBaseClientSocket&) = delete;

    const QString& host() const { return m_oHost; }
    quint16 port() const { return m_uPort; }
    // The flag of the CHttpThread the socket lives in; false on any other thread.
    bool isThreadRunning() const;
    void doMSleep(unsigned long ms) { CHttpThread::doMSleep(ms); }

public slots:
    // Reads and drops the answer.
    virtual void requestDone(int id, bool error);

protected:
    // Builds the request around the body and queues it; the HTTP client's request id.
    int sendRequest(const QByteArray& body);
    HttpPanelClient* http() const { return m_pHttp; }

private:
    const QString m_oHost;
    const quint16 m_uPort;
    HttpPanelClient* m_pHttp;
};

// Sends button texts, backlights, the master address and the first heartbeat, as the server's events and calls ask.
// Its answers are not read.
class CHttpClientSocket : public CHttpBaseClientSocket {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kLabelPassPause{200};

    CHttpClientSocket(const QString& host, quint16 port, QObject* parent);

    // Any thread: when the panel last finished a master-address request of this socket (answered or failed);
    // Clock::time_point::min() before the first. A panel's answers to questions asked after it can know that master.
    Clock::time_point masterSettledAt() const;

    bool event(QEvent* e) override;
    void doSendBacklight(int button, const QString& colour);
    void sendButtonText(int button, const QString& label, const QString& colour);
    // Every button either map names, twice over.
    void doSendAllButtonLabels(const IntStringMap& labels, const IntStringMap& colours);

public slots:
    void sendFirstHeartBeat();
    void doSetMasterIp(QString qIPAddress, QString master_ip);

private:
    void noteFinished(int id);

    // The id of the master-address request sent last, -1 none; only the socket's thread uses it.
    int m_iMasterRequestId = -1;
    std::atomic<Clock::rep> m_masterSettledAt{Clock::time_point::min().time_since_epoch().count()};
};

// How a heartbeat socket paces its probes and tells this controller's own address.
struct HttpHeartBeatOptions {
    std::chrono::milliseconds aliveInterval{2000};
    std::chrono::milliseconds initialisingInterval{3000};
    std::chrono::milliseconds lostInterval{10000};
    // Failed probes in a row after which the lost interval applies.
    int failuresBeforeBackOff = 10;
    std::chrono::milliseconds probeWait{1000};
    // Whether an address is this controller's own; the remote-panel list's test when empty.
    std::function<bool(const QString&)> isLocalIp;
};

// Probes the panel, keeps it supplied with heartbeats while this controller is its master, asks for its master
// otherwise, and reports when the panel is reached or lost and when its master changes.
class CHttpHeartBeatSocket : public CHttpBaseClientSocket {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;
    enum eHttpMsgType { eGetMasterControllerIP = 0, eNetworkHeartbeat = 1 };
    static constexpr const char* kUnknownMaster = "something invalid";

    // The master address the panel reported last and when the question it answered was asked.
    struct MasterReport {
        QByteArray address;
        Clock::time_point askedAt;
    };

    CHttpHeartBeatSocket(const QString& host, quint16 port, QObject* parent, HttpHeartBeatOptions options = {});
    ~CHttpHeartBeatSocket() override;

    // Any thread: the master address the panel reported last.
    QByteArray masterAddress() const;
    MasterReport masterReport() const;
    // The socket's thread: the liveness timer's interval in ms, -1 without an active timer.
    int livenessInterval() const;
    bool isAlive() const { return m_bAlive; }

    bool isSocketConnected();
    bool sendVirtualPing();
    void sendButtonGroup1();
    // 1 when an answer was taken, -1 when there was none to take. askedAt: when the question was sent.
    int processResponse(eHttpMsgType type, Clock::time_point askedAt = Clock::time_point::min());

signals:
    void httpRemotePanelStatusChange(QString qHostIPAddress, bool bIsOnline);
    void httpRemotePanelMasterIpChange(QString qHostIPAddress, QString master_ip);
    void requestGetMasterControllerIP();

public slots:
    void doStartHeartBeat(QString qIPAddress);
    void verifyPanelIsAlive();
    void requestDone(int id, bool error) override;
    void setInitializationMode(bool bInitializing);
    void setInitializationMode(QString oIPAddress, bool bInitializing);
    void sendGetMasterControllerIP();
    void sendHeartBeat();

private:
    struct tag_sRequestData {
        eHttpMsgType type;
        int id;
        QString host;
        // Lets a master report be ordered against the operator's assignments.
        Clock::time_point askedAt;
    };

    void record(eHttpMsgType type, int id);
    void setMasterAddress(const QByteArray& address, Clock::time_point askedAt = Clock::time_point::min());
    bool isLocalIp(const QString& address) const;

    HttpHeartBeatOptions m_options;
    bool m_bAlive = false;
    bool m_bInitialising = false;
    bool m_bHeartBeatStarted = false;
    bool m_bButtonGroupSent = false;
    int m_iFailures = 0;
    int m_iHeartBeatParameter;
    QTimer* m_pLivenessTimer = nullptr;
    std::map<int, tag_sRequestData> m_oPending;
    // Read by the server's thread through masterAddress.
    mutable QMutex m_masterLock;
    QByteArray m_oMasterIp{kUnknownMaster};
    Clock::time_point m_masterAskedAt = Clock::time_point::min();
};
