#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/MenuCtrlNicIF.h"

#include <QString>

#include <memory>

// The model-to-GUI bridge: the one observer through which the GUI learns of every change of the frame model. It
// turns each model event into property changes for the GUI (and hands some to the remote panels), and it carries
// the senders through which the core below it reports network cards and memory registers.
class MenuCtrlInterface : public FrameObserverInterface, public MenuCtrlNicIF {
public:
    MenuCtrlInterface();
    ~MenuCtrlInterface() override;
    MenuCtrlInterface(const MenuCtrlInterface&) = delete;
    MenuCtrlInterface& operator=(const MenuCtrlInterface&) = delete;

    // 0 when handled or ignored; -9989 without a text, a GUI or a panel hub; for the events whose lookup status
    // is reported, that status. Runs on the thread that changed the model; takes no lock and keeps no state.
    int ObserverUpdate(eFrameListenerEvent event, char* text) override;

    // Each is one "Enet" property change whose value starts with the card number; nothing without a GUI.
    void SendNICDHCPMode(eNICNum card, tag_eDHCPMode mode) override;
    void SendNICActiveIPAddr(eNICNum card, const QString& address) override;
    void SendNICNetmask(eNICNum card, const QString& mask) override;
    void SendNICMAC(eNICNum card, const QString& mac) override;
    void SendNICStatus(eNICNum card, bool running) override;

private:
    // Guards registration and destruction only.
    std::unique_ptr<GenericMUTEX> m_pMutex;
};

// The program's bridge; never null.
MenuCtrlInterface* GetMenuCtrlInterface();

// The device text of an input connector or an output-card channel, at most 26 characters: "module slot sub
// connector" for native (parent 0, module 1) and universal inputs (parent 1, module 2, slot number + 2), "3 number
// sub" for an output-card channel (parent 15), "0 number sub connector" for any other parent.
inline constexpr int kInputDeviceTextSize = 27;
void TranslateInputTypeParentToString(eInputTypeParent parent, unsigned short number, unsigned short sub,
                                      tag_eConnectorType connector, char* out);
