#pragma once

#include "foundation/FrameRootIF.h"
#include "foundation/SysErrors.h"

#include <memory>
#include <string>

// Kind of console endpoint.
enum tag_eUserInterfaceType : int {
    UI_TYPE_NONE = 0,
    UI_TYPE_TCP_FIRST = 1,
    UI_TYPE_TCP_LAST = 3,
    // Types up to this one carry a socket with an address, port and handle.
    UI_TYPE_SOCKET_LAST = 5,
    // The only type that accepts the translation and flow-control modes.
    UI_TYPE_FLOW_CONTROL = 6,
};

// The byte transport under an endpoint.
class UIDriverBase {
public:
    virtual ~UIDriverBase() = default;
    virtual int RxData(char* buffer, unsigned int size, int* count) = 0;
    virtual int TxData(const void* data, unsigned int length) = 0;
    virtual int TxData(const std::string& text) = 0;
};

// A driver that is a network socket.
class EnetSocketBase : public UIDriverBase {
public:
    virtual unsigned int GetSocketHandle() = 0;
    virtual unsigned int GetIPAddr() = 0;
    virtual unsigned int GetPort() = 0;
};

// One console endpoint: sends and receives through its driver and gives command handlers the frame model's
// root interfaces.
class UserInterface {
public:
    static constexpr unsigned char kLastCommandSize = 32;

    // descriptor, address and async describe a socket endpoint; the pointer argument is not used.
    UserInterface(tag_eUserInterfaceType type, unsigned int descriptor, unsigned int address, unsigned int async,
                  void* unused, tag_eSysErrors* result);
    virtual ~UserInterface();
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    int SetUIType(tag_eUserInterfaceType type, unsigned int descriptor, unsigned int address, unsigned int async,
                  void* unused);
    void ClearUITypeMemory();
    tag_eUserInterfaceType GetUIType() const { return m_eType; }

    int TxData(const char* data, unsigned int length);
    int TxData(const std::string& text);
    int RxData(char* buffer, unsigned int size, int* count);
    int RxString(char* buffer, unsigned int size, int* count);
    int WaitForChar(char* c, unsigned short delayMs, unsigned int tries);

    int GetIPAddrAndPort(unsigned int* address, unsigned int* port);
    int GetSocketHandle(unsigned int* handle);
    int SetTranslationMode(bool on);
    int SetSoftwareFlowControlMode(bool on);

    // size counts the terminator.
    int SetLastCommand(const char* text, unsigned char size);
    const char* GetLastCommand() const { return m_acLastCommand; }
    unsigned char GetLastCommandSize() const { return m_ucLastCommandSize; }
    bool GetLastCommandNumeric() const { return m_bLastCommandNumeric; }

    int UpdateDebugMode(bool on);
    bool GetDebugMode() const { return m_bDebugMode; }

    FrameCmdIF* GetCmdIF() const { return GetFrameRootInterfaces().command; }
    FrameSetIF* GetSetIF() const { return GetFrameRootInterfaces().set; }
    FrameGetIF* GetGetIF() const { return GetFrameRootInterfaces().get; }
    FrameXMLIF* GetXMLIF() const { return GetFrameRootInterfaces().settingsXML; }
    FrameSetStatusIF* GetSetStatusIF() const { return GetFrameRootInterfaces().setStatus; }
    FrameGetStatusIF* GetGetStatusIF() const { return GetFrameRootInterfaces().getStatus; }
    FrameXMLIF* GetXMLStatusIF() const { return GetFrameRootInterfaces().statusXML; }

protected:
    // For endpoints whose transport lives in a library built on this one: the socket driver serves as both
    // driver and socket, a plain driver has no socket.
    void InstallSocket(std::unique_ptr<EnetSocketBase> socket);
    void InstallDriver(std::unique_ptr<UIDriverBase> driver);

    std::unique_ptr<UIDriverBase> m_pDriver;
    // Not owned: the driver seen as a socket, or null.
    EnetSocketBase* m_pSocket = nullptr;

private:
    bool IsSocketType() const { return m_eType >= UI_TYPE_TCP_FIRST && m_eType <= UI_TYPE_SOCKET_LAST; }

    tag_eUserInterfaceType m_eType = UI_TYPE_NONE;
    bool m_bDebugMode = false;
    char m_acLastCommand[kLastCommandSize] = {};
    bool m_bLastCommandNumeric = false;
    unsigned char m_ucLastCommandSize = 0;
};
