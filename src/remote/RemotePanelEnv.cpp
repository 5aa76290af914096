/*
 * Answers the remote-panel logic by forwarding its questions to the bus translator, the panel hub,
 * the frame, the custom translator and the system variables. These objects are looked up again on
 * each call and not kept, so a missing one gives a fallback such as false, 0 or SYS_MISSING_IF.
 * Queries about a single custom button first pass a shared range check.
 */
#include "remote/RemotePanelEnv.h"

#include "foundation/AuxUserDefined.h"
#include "foundation/SysErrors.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "panel/CtrlMain.h"
#include "panel/CustomTranslator.h"
#include "panel/LampColors.h"

bool RemotePanelEnv::HasBusTranslator() {
    return GetBusTranslator() != nullptr;
}

bool RemotePanelEnv::GetStandardSource(int busButton, CtrlBusElement* source) {
    BusTranslator* translator = GetBusTranslator();
    // A status other than SYS_OK counts as no source, just like a missing translator.
    return translator != nullptr && translator->GetInputInfo(busButton, source, true) == SYS_OK;
}

std::string RemotePanelEnv::GetLogicalButtonLabel(const CtrlBusElement& source) {
    // The blanks are set beforehand and the lookup's status is not used, so they remain if there
    // is no translator or it writes nothing.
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
    // The leading :: selects the free function; without it this member would call itself
    // endlessly.
    return ::CardAvailable(output);
}

int RemotePanelEnv::GetRemotePanelButtonLCDColorFromBtnIdx(int button, eBacklightColors* colour) {
    // The lamp rule sets green before it looks; a failure must leave the caller's colour alone.
    eBacklightColors found = *colour;
    const int status = ::GetRemotePanelButtonLCDColorFromBtnIdx(button, &found);
    if (status >= 0)
        *colour = found;
    return status;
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

int RemotePanelEnv::getNumberOfButtons(int bus) {
    CustomTranslator* translator = GetCustomTranslator();
    return translator != nullptr ? translator->getNumberOfButtons(bus) : 0;
}

namespace {
// The translator takes bytes for a bus and a button; anything outside the bus's buttons is answered here.
bool EnvCustomButtonInRange(CustomTranslator* translator, int bus, int button) {
    // With 12 buttons on the bus, 0 to 11 pass and -1 or 12 fail. The check has to precede the
    // casts to unsigned char: button 256 would otherwise become 0 and ask about another button.
    return translator != nullptr && button >= 0 && button < translator->getNumberOfButtons(bus);
}
} // namespace

bool RemotePanelEnv::isAssigned(int bus, int button) {
    CustomTranslator* translator = GetCustomTranslator();
    return EnvCustomButtonInRange(translator, bus, button) &&
           translator->isAssigned(static_cast<unsigned char>(bus), static_cast<unsigned char>(button));
}

bool RemotePanelEnv::isBtnME2Control(int bus, int button) {
    CustomTranslator* translator = GetCustomTranslator();
    return EnvCustomButtonInRange(translator, bus, button) && translator->isBtnME2Control(bus, button);
}

int RemotePanelEnv::GetCustomButtonLabel(int bus, int button, std::string& text) {
    CustomTranslator* translator = GetCustomTranslator();
    // A missing translator is also reported as SYS_RANGE here, while a press without one gives
    // SYS_MISSING_IF. The text is left untouched in both cases.
    if (!EnvCustomButtonInRange(translator, bus, button))
        return SYS_RANGE;
    return translator->GetLogicalButtonLabel(static_cast<unsigned char>(bus), static_cast<unsigned char>(button), text);
}

// A bus without a name leaves the panel's name button as it is, so an empty name is no name.
QString RemotePanelEnv::getCustomMapName(int bus) {
    CustomTranslator* translator = GetCustomTranslator();
    const std::string name = translator != nullptr ? translator->getCustomMapName(bus) : std::string();
    // The null QString is built explicitly so that a caller can tell a missing name with isNull().
    return name.empty() ? QString() : QString::fromStdString(name);
}

int RemotePanelEnv::HandleCustomButtonPress(int bus, int button, int state) {
    CustomTranslator* translator = GetCustomTranslator();
    return translator != nullptr ? translator->HandleButtonPress(bus, button, static_cast<eButtonState>(state))
                                 : SYS_MISSING_IF;
}

bool RemotePanelEnv::ME2ControlPanelMode() {
    SystemVars* vars = GetSystemVars();
    // One flag alone is not enough, and missing system variables count as mode off.
    return vars != nullptr && vars->GetMasterME2CtrlMode() && vars->GetME2CtrlPanelMode();
}

AuxUserDefined* RemotePanelEnv::UserDefined() {
    return getAuxUserDefined();
}

RemotePanelEnv& ProgramRemotePanelEnv() {
    // Built on the first call and shared by later ones; the language makes this initialisation
    // thread-safe.
    static RemotePanelEnv env;
    return env;
}
