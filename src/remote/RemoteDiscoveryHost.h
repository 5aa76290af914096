#pragma once

#include "panel/ProgramMainLoopHost.h"

#include <QHostAddress>

#include <memory>

class EnetUDPSrvr;
class RemotePanelVars;

// Where a discovery request goes: the program broadcasts from port 50000 of network card 0 to port 40961. A test
// names a loopback peer of its own and lets the system choose the local port, so that it never broadcasts.
struct DiscoveryTarget {
    QHostAddress address{QHostAddress::Broadcast};
    quint16 port = 40961;
    quint16 localPort = 50000;
};

// The main loop's host with the discovery exchange: the remote-panel list's mode, one "?" request from network
// card 0's address when the operator asked for a discovery, and the answers read once the loop's wait is over.
class RemoteDiscoveryHost : public ProgramMainLoopHost {
public:
    explicit RemoteDiscoveryHost(DiscoveryTarget target = {}, RemotePanelVars* vars = nullptr);
    ~RemoteDiscoveryHost() override;
    RemoteDiscoveryHost(const RemoteDiscoveryHost&) = delete;
    RemoteDiscoveryHost& operator=(const RemoteDiscoveryHost&) = delete;

    void BeginDiscovery(bool remotePanel) override;
    // Nothing is sent while network card 0 has no IPv4 address.
    bool SendDiscoveryRequest() override;
    void FinishDiscovery(bool remotePanel, bool sent) override;

    // The exchange's endpoint between the request and the end of the wait; null otherwise.
    EnetUDPSrvr* Endpoint() const { return m_pEndpoint.get(); }

private:
    RemotePanelVars* Vars() const;

    DiscoveryTarget m_target;
    RemotePanelVars* m_pVars;
    std::unique_ptr<EnetUDPSrvr> m_pEndpoint;
};
