/*
 * Moves console bytes through whichever driver is installed, and keeps the last command's text and
 * a debug flag. Setting a type drops the old driver and installs none itself, so an endpoint can
 * transfer data only after InstallSocket or InstallDriver has run. m_pDriver owns the transport,
 * while m_pSocket is a second view of the same object for address, port and handle; the two are
 * changed together so that the view does not outlive the driver.
 */
#include "foundation/UserInterface.h"

#include "foundation/Debug.h"

#include <chrono>
#include <cstring>
#include <thread>

UserInterface::UserInterface(tag_eUserInterfaceType type, unsigned int descriptor, unsigned int address,
                             unsigned int async, void* unused, tag_eSysErrors* result) {
    const int status = SetUIType(type, descriptor, address, async, unused);
    // Size 1 is the terminator alone, so the endpoint starts with an empty last command.
    SetLastCommand("", 1);
    if (result != nullptr)
        *result = static_cast<tag_eSysErrors>(status);
}

UserInterface::~UserInterface() = default;

int UserInterface::SetUIType(tag_eUserInterfaceType type, unsigned int, unsigned int, unsigned int, void*) {
    ClearUITypeMemory();
    m_eType = type;
    if (type == UI_TYPE_NONE)
        return SYS_OK;
    if (type >= UI_TYPE_TCP_FIRST && type <= UI_TYPE_TCP_LAST) {
        // The TCP socket driver lives in the console server, which is built on this library; the server's own
        // endpoint installs the socket after construction. Until then the endpoint has no open socket.
        return SYS_SOCKET_NOT_OPEN;
    }
    ErrorPrintf("*** UserInterface %d not impl yet ***\r\n", static_cast<int>(type));
    return SYS_SOCKET_NOT_OPEN;
}

void UserInterface::ClearUITypeMemory() {
    // The view goes first, as the reset destroys the object it points to.
    m_pSocket = nullptr;
    m_pDriver.reset();
}

void UserInterface::InstallSocket(std::unique_ptr<EnetSocketBase> socket) {
    // Taken before the move, which leaves the parameter null.
    m_pSocket = socket.get();
    m_pDriver = std::move(socket);
}

void UserInterface::InstallDriver(std::unique_ptr<UIDriverBase> driver) {
    m_pSocket = nullptr;
    m_pDriver = std::move(driver);
}

int UserInterface::TxData(const char* data, unsigned int length) {
    // An empty message succeeds even without a driver, because this test comes before the other
    // two.
    if (length == 0)
        return SYS_OK;
    if (!m_pDriver)
        return SYS_FAILURE;
    if (data == nullptr)
        return SYS_NULL_ARGUMENT;
    return m_pDriver->TxData(data, length);
}

int UserInterface::TxData(const std::string& text) {
    if (!m_pDriver)
        return SYS_FAILURE;
    return m_pDriver->TxData(text);
}

int UserInterface::RxData(char* buffer, unsigned int size, int* count) {
    if (!m_pDriver) {
        if (count != nullptr)
            *count = 0;
        return SYS_FAILURE;
    }
    return m_pDriver->RxData(buffer, size, count);
}

int UserInterface::RxString(char* buffer, unsigned int size, int* count) {
    if (count == nullptr || buffer == nullptr)
        return SYS_NULL_ARGUMENT;
    if (size < 2) {
        *count = 0;
        return SYS_TABLE_FULL;
    }
    *count = 0;
    // One byte is held back for the terminator. After a negative status none is written here, so
    // the buffer must not be read as text.
    const int status = RxData(buffer, size - 1, count);
    if (status >= 0) {
        // A driver that reports more than it was allowed must not push the terminator out of the buffer.
        if (*count < 0)
            *count = 0;
        if (static_cast<unsigned int>(*count) > size - 1)
            *count = static_cast<int>(size - 1);
        buffer[*count] = '\0';
    }
    return status;
}

int UserInterface::WaitForChar(char* c, unsigned short delayMs, unsigned int tries) {
    if (!m_pDriver)
        return SYS_FAILURE;
    if (c == nullptr)
        return SYS_NULL_ARGUMENT;
    // With tries of 3 and a delay of 10 ms this reads four times, over at least 40 ms, before
    // SYS_TIMEOUT; tries of 0 waits without limit.
    for (unsigned int reads = 1;; ++reads) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        int count = 0;
        // Room for the NUL the driver writes after the byte: the caller's character has none.
        char received[2] = {};
        const int status = m_pDriver->RxData(received, 1, &count);
        if (count > 0)
            *c = received[0];
        if (status < 0 || count > 0)
            return status;
        if (tries != 0 && reads > tries)
            return SYS_TIMEOUT;
    }
}

int UserInterface::GetIPAddrAndPort(unsigned int* address, unsigned int* port) {
    if (!IsSocketType())
        return SYS_WRONG_TYPE;
    // A socket type alone is not enough: until InstallSocket has run there is nothing to ask.
    if (m_pSocket == nullptr)
        return SYS_FAILURE;
    if (address == nullptr || port == nullptr)
        return SYS_NULL_ARGUMENT;
    *address = m_pSocket->GetIPAddr();
    *port = m_pSocket->GetPort();
    return SYS_OK;
}

int UserInterface::GetSocketHandle(unsigned int* handle) {
    if (!IsSocketType())
        return SYS_WRONG_TYPE;
    if (m_pSocket == nullptr)
        return SYS_FAILURE;
    if (handle == nullptr)
        return SYS_NULL_ARGUMENT;
    *handle = m_pSocket->GetSocketHandle();
    return SYS_OK;
}

int UserInterface::SetTranslationMode(bool) {
    return m_eType == UI_TYPE_FLOW_CONTROL ? SYS_OK : SYS_WRONG_TYPE;
}

int UserInterface::SetSoftwareFlowControlMode(bool) {
    return m_eType == UI_TYPE_FLOW_CONTROL ? SYS_OK : SYS_WRONG_TYPE;
}

int UserInterface::SetLastCommand(const char* text, unsigned char size) {
    if (text == nullptr)
        return SYS_NULL_ARGUMENT;
    if (size >= kLastCommandSize)
        return SYS_TABLE_FULL;
    // Takes at most size - 1 characters and stops at a NUL: "HELP" with size 5 copies four. As
    // sizes of 32 and up were refused, the terminator fits.
    const size_t length = size > 0 ? strnlen(text, size - 1u) : 0;
    std::memcpy(m_acLastCommand, text, length);
    m_acLastCommand[length] = '\0';
    // True for anything that does not begin with a capital A to Z, so "status" and an empty text
    // count as numeric too.
    m_bLastCommandNumeric = !(text[0] >= 'A' && text[0] <= 'Z');
    m_ucLastCommandSize = size;
    return SYS_OK;
}

int UserInterface::UpdateDebugMode(bool on) {
    m_bDebugMode = on;
    return SYS_OK;
}
