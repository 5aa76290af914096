#include "remote/RemotePanelEnv.h"

#include "foundation/AuxUserDefined.h"
#include "foundation/SysErrors.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "panel/CtrlMain.h"
#include "panel/CustomMap.h"
#include "panel/CustomTranslator.h"

bool RemotePanelEnv::HasBusTranslator() {
    return GetBusTranslator() != nullptr;
}

bool RemotePanelEnv::GetStandardSource(int busButton, CtrlBusElement* source) {
    BusTranslator* translator = GetBusTranslator();
    return translator != nullptr && translator->GetInputInfo(busButton, source, true) == SYS_OK;
}

std::string RemotePanelEnv::GetLogicalButtonLabel(const CtrlBusElement& source) {
    std::string label = "    ";
    if (BusTranslator* translator = GetBusTranslator())
        translator->GetLogicalButtonLabel(source, label);
    return label;
}

bool RemotePanelEnv::GetAuxOutInfo(int aux, CtrlAuxOutElement* output) {
    BusTranslator* translator = GetBusTranslator();
    return translator != nullptr && translator->GetAuxOutInfo(aux, output) == SYS_OK;
}

bool RemotePanelEnv::CardAvailable(const CtrlAuxOutElement& output) {
    return ::CardAvailable(output);
}

// The panel logic's colour of a standard source button is not built into this library yet; until it is, every
// standard button shows its default colour.
int RemotePanelEnv::GetRemotePanelButtonLCDColorFromBtnIdx(int, eBacklightColors*) {
    return SYS_MISSING_IF;
}

bool RemotePanelEnv::HasCtrlMain() {
    return GetCtrlMainMgr() != nullptr;
}

int RemotePanelEnv::GetSelectedRemotePanelButtonFromAuxOut(int aux, int* button) {
    CtrlMain* hub = GetCtrlMainMgr();
    return hub != nullptr ? hub->GetSelectedRemotePanelButtonFromAuxOut(aux, button) : SYS_MISSING_IF;
}

bool RemotePanelEnv::isAuxMixer(int aux) {
    CtrlMain* hub = GetCtrlMainMgr();
    return hub != nullptr && hub->isAuxMixer(aux);
}

int RemotePanelEnv::SendRemoteAuxInputButtonPush(int aux, int button) {
    CtrlMain* hub = GetCtrlMainMgr();
    return hub != nullptr ? hub->SendRemoteAuxInputButtonPush(aux, button) : SYS_MISSING_IF;
}

bool RemotePanelEnv::HasFrame() {
    return GetFrame() != nullptr;
}

int RemotePanelEnv::ProcessAuxTrans(const QString& aux) {
    Frame* frame = GetFrame();
    return frame != nullptr ? frame->ProcessAuxTrans(aux) : SYS_MISSING_IF;
}

bool RemotePanelEnv::HasCustomTranslator() {
    return GetCustomTranslator() != nullptr;
}

namespace {
constexpr int kCustomBuses = 13;
bool IsCustomBus(int bus) {
    return bus >= 0 && bus < kCustomBuses;
}
} // namespace

int RemotePanelEnv::getNumberOfButtons(int bus) {
    return IsCustomBus(bus) ? CustomMap::ButtonCount(bus) : 0;
}

bool RemotePanelEnv::isAssigned(int bus, int button) {
    CustomTranslator* translator = GetCustomTranslator();
    return translator != nullptr && IsCustomBus(bus) && button >= 0 && button < getNumberOfButtons(bus) &&
           translator->isAssigned(static_cast<unsigned char>(bus), static_cast<unsigned char>(button));
}

// The custom translator does not yet offer its buttons' functions, labels, names and presses to other layers; until
// it does, a mapped button keeps the text the panel shows and a press does nothing.
bool RemotePanelEnv::isBtnME2Control(int, int) {
    return false;
}

int RemotePanelEnv::GetCustomButtonLabel(int, int, std::string&) {
    return SYS_FAILURE;
}

QString RemotePanelEnv::getCustomMapName(int) {
    return QString();
}

int RemotePanelEnv::HandleCustomButtonPress(int, int, int) {
    return SYS_MISSING_IF;
}

bool RemotePanelEnv::ME2ControlPanelMode() {
    SystemVars* vars = GetSystemVars();
    return vars != nullptr && vars->GetMasterME2CtrlMode() && vars->GetME2CtrlPanelMode();
}

AuxUserDefined* RemotePanelEnv::UserDefined() {
    return getAuxUserDefined();
}

RemotePanelEnv& ProgramRemotePanelEnv() {
    static RemotePanelEnv env;
    return env;
}
