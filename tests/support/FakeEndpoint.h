/*
 * Lets console code run without a network by giving a real UserInterface a socket that lives in
 * memory. Bytes queued with Receive come out of RxData in order, and what the endpoint transmits
 * is collected in sends, which Sent joins into one text. Tests steer failures through the public
 * status fields.
 */
#pragma once

#include "foundation/UserInterface.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// A socket driver that records every send and replays queued reads.
class FakeSocket : public EnetSocketBase {
public:
    int RxData(char* buffer, unsigned int size, int* count) override {
        ++rxCalls;
        *count = 0;
        // A negative status is returned before the queue is touched, so the waiting bytes are
        // still there once the status is reset.
        if (rxStatus < 0)
            return rxStatus;
        if (incoming.empty())
            return 0;
        // One read never crosses a chunk border. With "hello" queued and a size of 3, the first
        // read gives "hel" and the next "lo", even if more chunks wait behind it.
        std::string& chunk = incoming.front();
        const size_t n = std::min<size_t>(size, chunk.size());
        std::memcpy(buffer, chunk.data(), n);
        chunk.erase(0, n);
        if (chunk.empty())
            incoming.pop_front();
        *count = static_cast<int>(n);
        if (terminates)
            buffer[n] = '\0';
        return 0;
    }
    int TxData(const void* data, unsigned int length) override {
        return Record(std::string(static_cast<const char*>(data), length));
    }
    int TxData(const std::string& text) override { return Record(text); }
    unsigned int GetSocketHandle() override { return handle; }
    unsigned int GetIPAddr() override { return address; }
    unsigned int GetPort() override { return port; }

    // Everything sent, in order, as one text.
    std::string Sent() const {
        std::string all;
        for (const auto& s : sends)
            all += s;
        return all;
    }

    std::vector<std::string> sends;
    std::deque<std::string> incoming;
    int rxCalls = 0;
    int rxStatus = 0;
    // Writes a NUL after the bytes read, as the socket driver does.
    bool terminates = false;
    int txStatus = 0;
    unsigned int handle = 17;
    unsigned int address = 0x0a000001;
    unsigned int port = 5110;

private:
    int Record(std::string text) {
        // A failed send leaves no entry in sends.
        if (txStatus < 0)
            return txStatus;
        sends.push_back(std::move(text));
        return 0;
    }
};

// A console endpoint of the given type whose transport is a FakeSocket (none when withDriver is false).
class FakeEndpoint : public UserInterface {
public:
    explicit FakeEndpoint(tag_eUserInterfaceType type = UI_TYPE_TCP_FIRST, bool withDriver = true)
        : UserInterface(type, 0, 0, 0, nullptr, nullptr) {
        if (withDriver) {
            auto socket = std::make_unique<FakeSocket>();
            // The raw pointer is kept because InstallSocket takes over the ownership.
            m_socket = socket.get();
            InstallSocket(std::move(socket));
        }
    }

    // Needs an endpoint built with a driver; Sent also copes without one.
    FakeSocket& Socket() { return *m_socket; }
    std::string Sent() const { return m_socket != nullptr ? m_socket->Sent() : std::string(); }
    void Receive(std::string bytes) { m_socket->incoming.push_back(std::move(bytes)); }

private:
    FakeSocket* m_socket = nullptr;
};
