#pragma once

#include "link/MainLoop.h"

#include <QString>
#include <QVariant>

// The program's host of the main loop, which sits below what it reaches: the network cards, system variables, the
// registered GUI, the memory registers and the tally set-up; discovery is the remote host's (RemoteDiscoveryHost).
class ProgramMainLoopHost : public MainLoopHostIF {
public:
    bool HaveTwoNetworkCards() override;
    bool HaveMemoryManager() override;
    void LoadMemoryRegisters() override;
    void ShowMessage(const QString& text, const QString& title, int kind) override;
    void FrameValueChanged(const QString& device, const QString& property, const QVariant& value) override;
    unsigned FrameAddress() override;
    unsigned FramePort() override;
    unsigned FrameAsyncPort() override;
    void BeginDiscovery(bool remotePanel) override;
    bool SendDiscoveryRequest() override;
    void FinishDiscovery(bool remotePanel, bool sent) override;
    void SendTallySetup(bool singleMatch) override;
};
