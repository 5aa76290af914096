#include "panel/ProgramMainLoopHost.h"

#include "foundation/GuiControl.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "link/BNicManager.h"
#include "memory/PresetMgr.h"
#include "panel/TallyMgr.h"

#include <array>

bool ProgramMainLoopHost::HaveTwoNetworkCards() {
    BNicManager* nics = GetBNicManager();
    return !nics->getMacAddress(NIC_1).isEmpty() && !nics->getMacAddress(NIC_0).isEmpty() && GetSystemVars() != nullptr;
}
bool ProgramMainLoopHost::HaveMemoryManager() {
    return GetPresetMgr() != nullptr;
}
void ProgramMainLoopHost::LoadMemoryRegisters() {
    if (PresetMgr* manager = GetPresetMgr())
        manager->LoadData();
}

void ProgramMainLoopHost::ShowMessage(const QString& text, const QString& title, int kind) {
    // The GUI moves the message onto its own thread; without a GUI nothing is shown.
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->ShowMessage(text.toUtf8().constData(), title.toUtf8().constData(), kind);
}

void ProgramMainLoopHost::FrameValueChanged(const QString& device, const QString& property, const QVariant& value) {
    SendToGUI(device, property, value);
}

unsigned ProgramMainLoopHost::FrameAddress() {
    SystemVars* vars = GetSystemVars();
    return vars != nullptr ? vars->GetFrameIPAddr() : 0;
}

unsigned ProgramMainLoopHost::FramePort() {
    SystemVars* vars = GetSystemVars();
    return vars != nullptr ? vars->GetFramePort() : 0;
}

unsigned ProgramMainLoopHost::FrameAsyncPort() {
    SystemVars* vars = GetSystemVars();
    return vars != nullptr ? vars->GetFrameAsyncPort() : 0;
}

void ProgramMainLoopHost::BeginDiscovery(bool) {}
// Discovery is the remote layer's (RemoteDiscoveryHost, which the program runs); this host sends nothing.
bool ProgramMainLoopHost::SendDiscoveryRequest() {
    return false;
}
void ProgramMainLoopHost::FinishDiscovery(bool, bool) {}
// The actions are copied under the tally lock, so that a recomputation meanwhile cannot tear them.
void ProgramMainLoopHost::SendTallySetup(bool singleMatch) {
    TallyMgr* tally = GetTallyMgr();
    Frame* frame = GetFrame();
    if (tally == nullptr || frame == nullptr)
        return;
    std::array<eTallyMatchAction, TallyMgr::kOutputs> actions{};
    tally->CopyTallyActions(singleMatch, actions.data());
    frame->SetTally(actions.data());
}
