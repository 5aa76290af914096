#pragma once

#include "foundation/Debug.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/SysErrors.h"
#include "foundation/UserInterface.h"

#include <string>

// A polled TCP socket: the owner reads with a wait of at most 1 ms per call and writes synchronously. Every
// operation holds the socket's own lock, and every failure closes the socket and answers -5998, so owners only
// watch the sign of the status.
// It drives a plain descriptor with non-blocking calls and waits of its own, nothing through an event loop: the main
// loop opens a frame link while the GUI, remote-control and panel threads send on it, and a Qt socket may only be
// used from the thread it belongs to.
class EnetSocket : public EnetSocketBase {
public:
    static constexpr int kReadBufferSize = 300000;
    // Selects the constructor that adopts a descriptor a server has accepted.
    struct Accepted {};
    static constexpr Accepted kAccepted{};

    // Client: connects to address (IPv4, most significant byte first) and port at once, waiting at most 500 ms;
    // status 0 or -6000. Without polling, arriving data is treated as a sign of disconnection only. The read buffer
    // is the system's; its size is not used.
    EnetSocket(unsigned int address, unsigned int port, bool polling, int readBufferSize, tag_eSysErrors* status);
    // Accepted: adopts (and from then on owns) a connected descriptor; port 0, so it cannot be reopened. status 0 or
    // -9999.
    EnetSocket(Accepted, unsigned int descriptor, unsigned int address, unsigned int polling, int readBufferSize,
               tag_eSysErrors* status);
    ~EnetSocket() override;
    EnetSocket(const EnetSocket&) = delete;
    EnetSocket& operator=(const EnetSocket&) = delete;

    // 0 when already open (no reconnection), else the status of a new connection attempt.
    int Open();
    int Close();
    bool IsSocketOpen();

    // One poll: 0 with count 0 or the bytes read (a NUL is written after them, so buffer must hold size + 1
    // bytes), or -5998 once the socket is closed for whatever reason. The last argument is not used.
    int RxData(char* buffer, unsigned int size, int* count, unsigned int unused);
    int RxData(char* buffer, unsigned int size, int* count) override;
    // Up to polls polls in one wait: the same as that many single polls stopping at the first that found bytes or
    // failed, with one wake-up where they would take one each. *used receives the polls spent (at least 1); a wait
    // that ended early without bytes (the peer left) spends one, so the caller's next poll reports the close.
    int RxDataWithin(char* buffer, unsigned int size, int* count, unsigned int polls, unsigned int* used);
    // 0 once every byte is handed to the system, or -5998 after closing the socket.
    int TxData(const void* data, unsigned int length) override;
    int TxData(const std::string& text) override;

    unsigned int GetSocketHandle() override;
    unsigned int GetIPAddr() override { return m_uAddress; }
    unsigned int GetPort() override { return m_uPort; }
    void SetName(const char* name) { m_sName = name != nullptr ? name : ""; }
    // Consecutive reads that found no data.
    int GetEmptyWaitCount() const { return m_iEmptyWaits; }

    void LogEvent(LogLevelType level, const char* text);

private:
    int Connect();
    // Takes what the system holds without waiting; the peer's close is noticed here.
    int ReadNow(char* buffer, unsigned int size, int* count);
    // Hands every byte to the system, waiting for room where it has none.
    bool SendAll(const char* data, unsigned int length);
    // The peer's close, or (without polling) its data, close the socket.
    void detectDisconnected();
    void RxEnetData();

    unsigned int m_uAddress = 0;
    unsigned int m_uPort = 0;
    int m_iDescriptor = -1;
    GenericMUTEX m_lock{"EnetSocket mutex"};
    int m_iEmptyWaits = 0;
    bool m_bPolling = true;
    bool m_bClosed = true;
    std::string m_sName;
};

// A console endpoint whose types 1 to 3 own an accepted TCP socket. The socket driver lives in this library, which
// builds on the one that holds UserInterface, so the endpoint that creates it lives here too.
class EnetUserInterface : public UserInterface {
public:
    // descriptor: the accepted connection; address: the client's; async: handed to the socket as its polling flag.
    EnetUserInterface(tag_eUserInterfaceType type, unsigned int descriptor, unsigned int address, unsigned int async,
                      void* unused, tag_eSysErrors* result);

    // As UserInterface::SetUIType; types 1 to 3 adopt the descriptor (result 0 or -9999).
    int SetUIType(tag_eUserInterfaceType type, unsigned int descriptor, unsigned int address, unsigned int async,
                  void* unused);
};
