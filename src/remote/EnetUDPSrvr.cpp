/*
 * Sends discovery datagrams and sorts the answers by the kind of device that sent them.
 * processPendingDatagrams, started by the socket's readyRead signal or called directly, drains the
 * socket and passes each datagram to processAnswer. That splits it at its NUL bytes, lets
 * AnswerDevice name the kind and hands the joined fields to the GUI or to the remote-panel list.
 * An answer of no known kind is logged and goes no further.
 */
#include "remote/EnetUDPSrvr.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "remote/RemotePanelVars.h"

#include <QUdpSocket>

EnetUDPSrvr::EnetUDPSrvr(const QHostAddress& address, quint16 port, eNICNum nic, QObject* parent)
    : QObject(parent), m_pSocket(new QUdpSocket(this)), m_eNIC(nic) {
    // A busy port is not looked at: the request goes out in any case and answers, if any, are read.
    m_pSocket->bind(address, port);
    // Asked of the socket after the bind, so that LocalPort gives the port the system chose when
    // the caller passed 0.
    m_uiPort = m_pSocket->localPort();
    connect(m_pSocket, &QUdpSocket::readyRead, this, &EnetUDPSrvr::processPendingDatagrams);
}

EnetUDPSrvr::EnetUDPSrvr(quint16 port, QObject* parent) : QObject(parent), m_pSocket(new QUdpSocket(this)) {
    m_pSocket->bind(QHostAddress::Any, port);
    m_uiPort = m_pSocket->localPort();
    connect(m_pSocket, &QUdpSocket::readyRead, this, &EnetUDPSrvr::processPendingDatagrams);
}

EnetUDPSrvr::~EnetUDPSrvr() {
    delete m_pSocket;
}

qint64 EnetUDPSrvr::TxData(const char* data, qint64 length, quint16 port) {
    return TxData(data, length, m_broadcast, port);
}

qint64 EnetUDPSrvr::TxData(const char* data, qint64 length, const QHostAddress& address, quint16 port) {
    return m_pSocket->writeDatagram(data, length, address, port);
}

bool EnetUDPSrvr::HasPendingDatagrams() const {
    return m_pSocket != nullptr && m_pSocket->hasPendingDatagrams();
}

bool EnetUDPSrvr::WaitForDatagram(int timeout_ms) {
    return HasPendingDatagrams() || m_pSocket->waitForReadyRead(timeout_ms);
}

quint16 EnetUDPSrvr::LocalPort() const {
    return m_uiPort;
}

QString EnetUDPSrvr::AnswerDevice(const QList<QByteArray>& fields) {
    // The split also counts the empty piece after a closing NUL: three NUL-ended fields give four
    // entries and just reach the minimum of 4.
    if (fields.size() < kMinFields)
        return {};
    // Bounded by the answer's own field count, however many fields it has.
    for (const QByteArray& field : fields) {
        // Fields are tested in order and the first match decides. Only the start is compared, so
        // text after the type within the same field does no harm.
        if (field.startsWith(kFrameType))
            return QStringLiteral("Auto");
        if (field.startsWith(kAuxPanelType))
            return QStringLiteral("ZRV-AuxPanel");
    }
    return {};
}

QString EnetUDPSrvr::JoinFields(const QList<QByteArray>& fields) {
    QString joined;
    for (const QByteArray& field : fields)
        joined += QString::fromLatin1(field) + QLatin1Char('|');
    return joined;
}

void EnetUDPSrvr::processPendingDatagrams() {
    while (m_pSocket->hasPendingDatagrams()) {
        // Both calls report failure as -1, which is raised to 0 here and after the read. A failed
        // read thus becomes an empty datagram, which splits into one field and is dropped as too
        // short.
        QByteArray datagram(static_cast<qsizetype>(std::max<qint64>(m_pSocket->pendingDatagramSize(), 0)), '\0');
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 read = m_pSocket->readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
        datagram.resize(static_cast<qsizetype>(std::max<qint64>(read, 0)));
        processAnswer(datagram);
    }
}

void EnetUDPSrvr::processAnswer(const QByteArray& datagram) {
    IGuiControlInterface* gui = GetGUIControl();
    const QList<QByteArray> fields = datagram.split('\0');
    QString logged;
    for (const QByteArray& field : fields)
        logged += QStringLiteral(" \"%1\"").arg(QString::fromLatin1(field));
    DebugPrintf("UDP Response:(%s), Size, %d", qPrintable(logged), static_cast<int>(fields.size()));

    const QString device = AnswerDevice(fields);
    if (device.isEmpty() || gui == nullptr)
        return;
    const QString joined = JoinFields(fields);
    if (device.startsWith(QLatin1String("Auto"))) {
        gui->FrameValueChanged(device, QString(prop::Discover), joined);
    } else {
        // The card is the one given to the constructor, or NIC_0 for a socket built from a port
        // alone.
        RemotePanelVars* vars = m_pRemotePanelVars != nullptr ? m_pRemotePanelVars : getRemotePanelVars();
        vars->setDiscoveryData(device, joined, m_eNIC);
    }
}
