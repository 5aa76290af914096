#pragma once

#include "foundation/SystemVars.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

class QUdpSocket;
class RemotePanelVars;

// The UDP end of one discovery exchange: sends the "?" request and reads the answers of frames (to the GUI, device
// "Auto") and of aux remote panels (to the remote-panel list). It lives for one exchange on the main loop's thread,
// which has no event loop and so calls processPendingDatagrams itself after its wait.
class EnetUDPSrvr : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kFrameType = "type=ZRV-5300";
    static constexpr const char* kAuxPanelType = "type=ZRV-AuxPanel";
    static constexpr int kMinFields = 4;

    // Bound to that address and port; every aux-panel answer is marked with the network card.
    EnetUDPSrvr(const QHostAddress& address, quint16 port, eNICNum nic, QObject* parent = nullptr);
    explicit EnetUDPSrvr(quint16 port, QObject* parent = nullptr);
    ~EnetUDPSrvr() override;
    EnetUDPSrvr(const EnetUDPSrvr&) = delete;
    EnetUDPSrvr& operator=(const EnetUDPSrvr&) = delete;

    // Where TxData without an address sends: the broadcast address unless a test names its own peer.
    void setBroadcastAddress(const QHostAddress& address) { m_broadcast = address; }
    // The list aux-panel answers go to; the program's own unless set.
    void setRemotePanelVars(RemotePanelVars* vars) { m_pRemotePanelVars = vars; }

    qint64 TxData(const char* data, qint64 length, quint16 port);
    qint64 TxData(const char* data, qint64 length, const QHostAddress& address, quint16 port);
    bool HasPendingDatagrams() const;
    // Blocks until an answer is waiting or the time is over; whether one is waiting.
    bool WaitForDatagram(int timeout_ms);
    quint16 LocalPort() const;

    // The device an answer's fields name, "Auto" or "ZRV-AuxPanel"; empty when none does or the answer is short.
    static QString AnswerDevice(const QList<QByteArray>& fields);
    // Every field followed by "|".
    static QString JoinFields(const QList<QByteArray>& fields);
    // One answer as received (its fields NUL-separated): to the GUI or to the remote-panel list, or dropped.
    void processAnswer(const QByteArray& datagram);

public slots:
    void processPendingDatagrams();

private:
    QUdpSocket* m_pSocket = nullptr;
    quint16 m_uiPort = 0;
    eNICNum m_eNIC = NIC_0;
    QHostAddress m_broadcast{QHostAddress::Broadcast};
    RemotePanelVars* m_pRemotePanelVars = nullptr;
};
