#pragma once

#include <QString>

// The model-to-GUI bridge's memory senders: they put a register's data on the GUI, each reading what it sends back
// from the memory manager. The bridge implements them and registers itself; until then the registers send nothing.
class MenuCtrlMemoryIF {
public:
    virtual ~MenuCtrlMemoryIF() = default;

    virtual void SendMemoryAvailLockName(int n, bool exists, bool lock, int key, const QString& name) = 0;
    virtual void SendMemoryNameFlag(int n, const QString& name) = 0;
    virtual void SendMemoryFMEEnables(int n, int me) = 0;
    virtual void SendMemoryHMEEnables(int n, int index) = 0;
    virtual void SendMemoryAUXEnables(int n) = 0;
    virtual void SendMemorySYSEnables(int n) = 0;
    virtual void SendMemoryDVEEnables(int n) = 0;
    virtual void SendMemoryCustEnables(int n) = 0;
    virtual void SendMemoryStillEnables(int n) = 0;
    virtual void SendMemoryRecallPerformed(int n) = 0;
};

// The registered senders, or null; the bridge passes null before it goes.
MenuCtrlMemoryIF* GetMenuCtrlMemoryIF();
void SetMenuCtrlMemoryIF(MenuCtrlMemoryIF* senders);
