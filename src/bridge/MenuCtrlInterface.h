#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/MenuCtrlNicIF.h"
#include "memory/MenuCtrlMemoryIF.h"

#include <QString>

#include <memory>

// The model-to-GUI bridge: the one observer through which the GUI learns of every change of the frame model. It
// turns each model event into property changes for the GUI (and hands some to the remote panels), and it carries
// the senders through which the core below it reports network cards and memory registers.
class MenuCtrlInterface : public FrameObserverInterface, public MenuCtrlNicIF, public MenuCtrlMemoryIF {
public:
    MenuCtrlInterface();
    ~MenuCtrlInterface() override;
    MenuCtrlInterface(const MenuCtrlInterface&) = delete;
    MenuCtrlInterface& operator=(const MenuCtrlInterface&) = delete;

    // Adds the observer to every model object the GUI follows, in a fixed order; without a frame it does nothing.
    // A subject that already lists it, or whose list is full, prints the subject's refusal and is left as it was.
    void RegisterObservers();

    // 0 when handled or ignored; -9989 without a text, a GUI or a panel hub; for the events whose lookup status
    // is reported, that status. Runs on the thread that changed the model; takes no lock and keeps no state.
    int ObserverUpdate(eFrameListenerEvent event, char* text) override;

    // Each is one "Enet" property change whose value starts with the card number: 0, or -9989 and nothing sent
    // without a GUI.
    int SendNICDHCPMode(eNICNum card, tag_eDHCPMode mode) override;
    int SendNICActiveIPAddr(eNICNum card, const QString& address) override;
    int SendNICNetmask(eNICNum card, const QString& mask) override;
    int SendNICMAC(eNICNum card, const QString& mac) override;
    int SendNICStatus(eNICNum card, bool running) override;

    // Memory registers, as "MEM_Module" (device: the module 0-7; value: the register, then "," and each enable
    // state, 0 not available, 1 off, 2 on) and "MEM_Info" changes. Each answers 0 when it sent its change, and -9989
    // with nothing sent without a GUI, for the enables without the register manager, and for a missing description.
    int SendMemoryFMEEnables(unsigned int n, unsigned char me) override;
    int SendMemoryHMEEnables(unsigned int n, unsigned char index) override;
    int SendMemorySYSEnables(unsigned int n) override;
    int SendMemoryCustEnables(unsigned int n) override;
    int SendMemoryStillEnables(unsigned int n) override;
    int SendMemoryAUXEnables(unsigned int n) override;
    int SendMemoryDVEEnables(unsigned int n) override;
    int SendMemoryAvailLockName(unsigned int n, bool exists, bool lock, int key, const QString& name) override;
    int SendMemoryNameFlag(unsigned int n, const char* name) override;
    int SendMemoryRecallPerformed(unsigned int n, const MemoryRecallFacts& facts) override;

    // Sends again the key-bus names ("KY_NameCut", "KY_NameFill", "0|" and the label) and aux names ("AUX_InName")
    // of every key bus and aux output that shows the crosspoint input.
    void RefreshGUIKeyName(XPTInput input);
    // The aux outputs (1-30, joined with ",") whose destination is that card output, on either side.
    QString GetAuxOutListMatchingAuxInfo(ModuleType module, SlotNumber slot, unsigned int index);

private:
    // Guards registration and destruction only.
    std::unique_ptr<GenericMUTEX> m_pMutex;
};

// The program's bridge, built during static initialisation and destroyed at exit, so its lock exists before start-up
// runs.
extern MenuCtrlInterface pMenuCtrl;
// The address of pMenuCtrl; never null.
MenuCtrlInterface* GetMenuCtrlInterface();

// Send again the names on one M/E key's buses (any source the bus translator can name), on the downstream key's,
// and the name and lock ("AUX_InName", "AUX_OutStatusChange") of every aux output that carries one card output.
void UpdateGUI_FMEKeyName(signed char me, signed char key);
void UpdateGUI_HMEKeyName();
void UpdateGUI_AUXName(ModuleType module, SlotNumber slot, int index, bool preview);

// The device text of an input connector or an output-card channel, at most 26 characters: "module slot sub
// connector" for native (parent 0, module 1) and universal inputs (parent 1, module 2, slot number + 2), "3 number
// sub" for an output-card channel (parent 15), "0 number sub connector" for any other parent.
inline constexpr int kInputDeviceTextSize = 27;
void TranslateInputTypeParentToString(eInputTypeParent parent, unsigned short number, unsigned short sub,
                                      tag_eConnectorType connector, char* out);
