/*
 * Runs a discovery in three steps around one UDP endpoint: the panel list enters discovery mode, a
 * request goes out from network card 0, and the answers are read at the end. The endpoint is
 * created by the send and destroyed by the finish, so a finish without a send just settles the
 * list.
 */
#include "remote/RemoteDiscoveryHost.h"

#include "link/BNicManager.h"
#include "remote/EnetUDPSrvr.h"
#include "remote/RemotePanelVars.h"

RemoteDiscoveryHost::RemoteDiscoveryHost(DiscoveryTarget target, RemotePanelVars* vars)
    : m_target(std::move(target)), m_pVars(vars) {}

RemoteDiscoveryHost::~RemoteDiscoveryHost() = default;

RemotePanelVars* RemoteDiscoveryHost::Vars() const {
    return m_pVars != nullptr ? m_pVars : getRemotePanelVars();
}

void RemoteDiscoveryHost::BeginDiscovery(bool remotePanel) {
    if (remotePanel)
        Vars()->setDiscoveryMode(true);
}

bool RemoteDiscoveryHost::SendDiscoveryRequest() {
    BNicManager* nics = GetBNicManager();
    if (nics == nullptr)
        return false;
    const QHostAddress own = nics->getActiveNicAddress(NIC_0, QAbstractSocket::IPv4Protocol);
    if (own.isNull() || own.protocol() != QAbstractSocket::IPv4Protocol || own.toIPv4Address() == 0)
        return false;
    m_pEndpoint = std::make_unique<EnetUDPSrvr>(own, m_target.localPort, NIC_0);
    m_pEndpoint->setBroadcastAddress(m_target.address);
    m_pEndpoint->setRemotePanelVars(Vars());
    static const char kRequest[] = "?";
    m_pEndpoint->TxData(kRequest, 1, m_target.port);
    return true;
}

void RemoteDiscoveryHost::FinishDiscovery(bool remotePanel, bool) {
    if (m_pEndpoint) {
        // The answers are read before the mode is switched off, because leaving discovery mode
        // merges the collected replies and then empties them.
        m_pEndpoint->processPendingDatagrams();
        m_pEndpoint.reset();
    }
    // After a frame discovery, aux-panel answers are dropped without merging.
    if (remotePanel)
        Vars()->setDiscoveryMode(false);
    else
        Vars()->clearDiscoveryData();
}
