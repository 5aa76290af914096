/*
 * Adapts EnetSocket to the FrameLinkSocket interface by plain forwarding, so statuses, locking and
 * buffer rules are those of EnetSocket.
 */
#pragma once

#include "link/EnetSocket.h"
#include "link/FrameComm.h"

#include <memory>

// The frame link's socket over the polled TCP socket driver.
class EnetFrameLinkSocket : public FrameLinkSocket {
public:
    explicit EnetFrameLinkSocket(std::unique_ptr<EnetSocket> socket) : m_pSocket(std::move(socket)) {}

    int Open() override { return m_pSocket->Open(); }
    int Close() override { return m_pSocket->Close(); }
    bool IsSocketOpen() override { return m_pSocket->IsSocketOpen(); }
    int RxData(char* buffer, unsigned size, int* count) override { return m_pSocket->RxData(buffer, size, count); }
    int RxDataWithin(char* buffer, unsigned size, int* count, unsigned polls, unsigned* used) override {
        return m_pSocket->RxDataWithin(buffer, size, count, polls, used);
    }
    int TxData(const char* data, unsigned length) override { return m_pSocket->TxData(data, length); }

private:
    // Owned by this adapter alone, so destroying the adapter closes the connection. Must not be
    // null, since the methods above use it unchecked.
    std::unique_ptr<EnetSocket> m_pSocket;
};
