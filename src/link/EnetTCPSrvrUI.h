#pragma once

#include "foundation/GenericMUTEX.h"
#include "foundation/SysErrors.h"
#include "foundation/UserInterface.h"

#include <QTcpServer>

#include <array>
#include <deque>
#include <memory>

class CmdParser;

// A server that carries command endpoints: polled by one thread, it reads its clients and hands their bytes on.
class UserInterfaceBase {
public:
    virtual ~UserInterfaceBase() = default;
    virtual int TxData(UserInterface* endpoint, char* data, int length) = 0;
    virtual int BroadcastData(char* data, int length) = 0;
    virtual int ProcessUI() = 0;
    virtual int Close(UserInterface* endpoint) = 0;
    virtual int RxData(bool* done) = 0;
};

// What tests change; the program keeps the defaults.
struct EnetTCPSrvrOptions {
    // The accept pass runs on every n-th ProcessUI call (at least 1).
    int acceptEvery = 6;
    // Address listened on (IPv4, most significant byte first); 0 listens on every address.
    unsigned int listenAddress = 0;
};

// Listening socket that keeps accepted descriptors instead of wrapping them, so that each client's endpoint can
// adopt its own through its socket driver.
class EnetDescriptorServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;
    ~EnetDescriptorServer() override;
    EnetDescriptorServer(const EnetDescriptorServer&) = delete;
    EnetDescriptorServer& operator=(const EnetDescriptorServer&) = delete;

    bool HasAccepted() const { return !m_accepted.empty(); }
    // The oldest accepted descriptor, or -1.
    qintptr TakeAccepted();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    std::deque<qintptr> m_accepted;
};

// The text console's TCP server: up to five clients, each with its own endpoint and line parser. Polled: every call of
// ProcessUI reads all clients and runs the lines they completed; every n-th call also accepts one waiting connection.
class EnetTCPSrvrUI : public UserInterfaceBase {
public:
    static constexpr int kMaxClients = 5;
    static constexpr int kClientBufferSize = 300000;

    // type: given to every client's endpoint; port 0 lets the system choose (GetPortNumber then tells which);
    // severalPerAddress: two connections per client address, a third replaces the second; allowAsync is forced on.
    // result is always 0: a server that cannot listen stays silent.
    EnetTCPSrvrUI(tag_eUserInterfaceType type, unsigned int port, bool severalPerAddress, bool allowAsync,
                  tag_eSysErrors* result, const EnetTCPSrvrOptions& options = {});
    ~EnetTCPSrvrUI() override;
    EnetTCPSrvrUI(const EnetTCPSrvrUI&) = delete;
    EnetTCPSrvrUI& operator=(const EnetTCPSrvrUI&) = delete;

    int ProcessUI() override;
    int RxData(bool* done) override;
    // 0, or the failure of a send that did not reach the client (which is then dropped).
    int TxData(UserInterface* endpoint, char* data, int length) override;
    int BroadcastData(char* data, int length) override;
    int Close(UserInterface* endpoint) override;
    // Per-client thread mode only, which this server never runs in: -9998.
    int RxDataWithSocketHandle(unsigned int handle);
    int ResizeBuff(unsigned char index, int size);
    int GetCurrentBufferSize(unsigned char index);
    int EnetServerShutdown();

    unsigned int GetPortNumber() const { return m_uPort; }
    tag_eUserInterfaceType GetUIType() const { return m_eType; }
    unsigned int GetServerSockHandle() const { return m_uServerSocketHandle; }
    void SetServerSockHandle(unsigned int handle) { m_uServerSocketHandle = handle; }
    bool GetServerState() const { return m_bServerState; }
    void SetServerState(bool listening) { m_bServerState = listening; }
    unsigned int GetUsedIPAddr() const { return m_uUsedAddress; }
    void SetUsedIPAddr(unsigned int address) { m_uUsedAddress = address; }
    int EnetGetNumberOfSocketConnected();

private:
    struct ClientEntry {
        unsigned int key = 0;
        std::unique_ptr<UserInterface> endpoint;
        // Per-client thread mode; always null.
        void* thread = nullptr;
        std::unique_ptr<CmdParser> parser;
        std::unique_ptr<char[]> buffer;
        int bufferSize = 0;
    };

    // 1 listening, 0 failed.
    int EnetSrvrCreate(unsigned int address, unsigned int port);
    void AcceptClient();
    int ChooseEntry(unsigned int key);
    int FillEntry(int index, qintptr descriptor, unsigned int key);
    int ReadAndProcessData(int index);
    void ClearEntry(int index);
    // Clears an occupied entry and lowers the connected count.
    void DropClient(int index);
    int FindEntry(const UserInterface* endpoint) const;
    bool Occupied(int index) const { return m_clients[static_cast<size_t>(index)].endpoint != nullptr; }

    unsigned int m_uUsedAddress = 0;
    unsigned int m_uPort = 0;
    tag_eUserInterfaceType m_eType = UI_TYPE_NONE;
    std::array<ClientEntry, kMaxClients> m_clients;
    int m_iConnected = 0;
    bool m_bServerState = false;
    unsigned int m_uServerSocketHandle = 0;
    int m_iAcceptCounter = 0;
    bool m_bSeveralPerAddress = true;
    bool m_bAllowAsyncTransmit = true;
    int m_iAcceptEvery = 6;
    GenericMUTEX m_lock{"EnetTCPSrvrUI mutex"};
    std::unique_ptr<EnetDescriptorServer> m_listener;
};
