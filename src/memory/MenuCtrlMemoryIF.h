#pragma once

#include <QString>

#include <array>

// What a recall put in force, as the pages that follow a recall need it: whether the register's own all-transition
// selection, and the state of each aux output's source enable (2: recalled) as the recall ran, parts turned off for
// that recall alone included.
struct MemoryRecallFacts {
    static constexpr int kAuxes = 30;
    bool ownAllTransition = false;
    std::array<unsigned char, kAuxes> auxSources{};
};

// The model-to-GUI bridge's memory senders: they put a register's data on the GUI, each reading what it sends back
// from the memory manager. The bridge implements them and registers itself; until then the registers send nothing.
// Each answers 0 when it sent its change and -9989 when it could send nothing.
class MenuCtrlMemoryIF {
public:
    virtual ~MenuCtrlMemoryIF() = default;

    virtual int SendMemoryAvailLockName(unsigned int n, bool exists, bool lock, int key, const QString& name) = 0;
    // The description as 8-bit (UTF-8) text; none sends nothing.
    virtual int SendMemoryNameFlag(unsigned int n, const char* name) = 0;
    virtual int SendMemoryFMEEnables(unsigned int n, unsigned char me) = 0;
    virtual int SendMemoryHMEEnables(unsigned int n, unsigned char index) = 0;
    virtual int SendMemoryAUXEnables(unsigned int n) = 0;
    virtual int SendMemorySYSEnables(unsigned int n) = 0;
    virtual int SendMemoryDVEEnables(unsigned int n) = 0;
    virtual int SendMemoryCustEnables(unsigned int n) = 0;
    virtual int SendMemoryStillEnables(unsigned int n) = 0;
    virtual int SendMemoryRecallPerformed(unsigned int n, const MemoryRecallFacts& facts) = 0;
};

// The registered senders, or null; the bridge passes null before it goes.
MenuCtrlMemoryIF* GetMenuCtrlMemoryIF();
void SetMenuCtrlMemoryIF(MenuCtrlMemoryIF* senders);
