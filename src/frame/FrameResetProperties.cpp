// The reset page's soft and factory resets of the system, the control panel and the frame, the aux page's reset to
// the Dalvex layout, and the system page's halt and restart of the controller. Halting and restarting go through the
// process seam; a restart starts the program again without arguments and goes on running when the new process did
// not start.
#include "foundation/AllTransVars.h"
#include "foundation/AuxUserDefined.h"
#include "foundation/GuiControl.h"
#include "foundation/NVMgr.h"
#include "foundation/ProcessRunner.h"
#include "foundation/PropertyNames.h"
#include "foundation/RemotePanelTranslatorIF.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/FramePanelIF.h"
#include "frame/FrameRegistersIF.h"
#include "frame/PropertyRequest.h"
#include "frame/PropertyText.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "model/ShotBoxVars.h"

#include <QDebug>

namespace reset_properties {
namespace {

void ResetToDalvexLayout(const PropertyRequest& r);
void ResetSystem(const PropertyRequest& r);
void Shutdown(const PropertyRequest& r);

const PropertyMemberRow kMembers[] = {
    {prop::RST_VX2, ResetToDalvexLayout},
    {prop::RST_SystemReset, ResetSystem},
    {prop::ShutdownCmd, Shutdown},
};

enum class Step { Configuration, PanelReset, PanelLock, FrameReset, Erase, Restart, End };

// The steps of a reset, by value (soft, factory, factory keeping the network) and device (system, control panel,
// frame, any other), in their order.
constexpr Step kResetSteps[3][4][6] = {
    {
        {Step::Configuration, Step::PanelReset, Step::PanelLock, Step::FrameReset, Step::Restart, Step::End},
        {Step::Configuration, Step::End},
        {Step::Configuration, Step::PanelLock, Step::FrameReset, Step::End},
        {Step::Configuration, Step::PanelReset, Step::End},
    },
    {
        {Step::PanelReset, Step::PanelLock, Step::FrameReset, Step::Erase, Step::Restart, Step::End},
        {Step::PanelReset, Step::Erase, Step::Restart, Step::End},
        {Step::PanelReset, Step::PanelLock, Step::FrameReset, Step::End},
        {Step::PanelReset, Step::End},
    },
    {
        {Step::PanelReset, Step::PanelLock, Step::FrameReset, Step::Erase, Step::Restart, Step::End},
        {Step::PanelReset, Step::Erase, Step::Restart, Step::End},
        {Step::PanelReset, Step::PanelLock, Step::FrameReset, Step::End},
        {Step::PanelReset, Step::End},
    },
};

constexpr int kKeepNetworkReset = 2;
constexpr int kResetMessageError = 13;

int RemoveFileOf(tag_eNVDATATypes kind) {
    std::string path;
    GetNonVolatileMgr()->GetNvFileName(kind, &path);
    return RemoveNvFile(path);
}

// Through the owner, under its lock; an owner that was never built has its file removed all the same.
template <class Owner> int DeleteFileOf(Owner* owner, tag_eNVDATATypes kind) {
    return owner != nullptr ? owner->DeleteNV() : RemoveFileOf(kind);
}

// The stored data a factory reset erases after the system variables, in this order.
using EraseStep = int (*)();
const EraseStep kErasedAfterSystemVars[] = {
    [] { return DeleteFileOf(GetShotBoxVars(), NV_SHOTBOX); },
    [] { return DeleteFileOf(GetTallyMgrIF(), NV_TALLY); },
    [] { return DeleteFileOf(GetBusTranslator(), NV_BUS_TRANSLATOR); },
    [] {
        MemoryRegistersIF* presets = GetMemoryRegistersIF();
        return presets != nullptr ? presets->DeleteNV() : SYS_MISSING_IF;
    },
    [] { return DeleteFileOf(GetAllTransVars(), NV_ALL_TRANS); },
    [] {
        CustomMapsFileIF* maps = GetCustomMapsFileIF();
        return maps != nullptr ? maps->deleteNV() : RemoveFileOf(NV_CUSTOM_MAP);
    },
    // The remote panels' owner sits above the frame and is reached through the translator it registers.
    [] {
        RemotePanelTranslatorIF* remote = getRemotePanelTranslator();
        return remote != nullptr ? remote->deleteRemotePanelsNV() : RemoveFileOf(NV_REMOTE_PANEL);
    },
    [] { return DeleteFileOf(getAuxUserDefined(), NV_USER_DEFINED_LISTS); },
};

void EraseStoredData(int resetValue) {
    if (SystemVars* vars = GetSystemVars())
        resetValue == kKeepNetworkReset ? vars->ResetAndSaveIP() : vars->DeleteNV();
    for (EraseStep erase : kErasedAfterSystemVars)
        erase();
}

// A reset whose steps write the data directory (the configuration's save, the erase).
bool WritesStoredData(const Step (&steps)[6]) {
    for (const Step step : steps)
        if (step == Step::Configuration || step == Step::Erase)
            return true;
    return false;
}

// The configuration reset is in force whatever its save did; a save that failed is said, since the next start loads
// the set-up saved before. A refusal (a restore that waits for Restart) has been said already.
void ResetConfiguration(Frame& frame) {
    frame.ProcessResetToDalvexSetupAll(AUX_MIXER_MIXER);
    const int saved = frame.DoSysSaveAll();
    if (saved == SYS_OK || saved == SYS_WRONG_TYPE)
        return;
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->ShowMessage("The system was reset to ZRV-5104 defaults, but not all system setup data could be saved in "
                         "non-volatile memory: the next start loads the setup saved before.",
                         "Error: Save failed", kResetMessageError);
}

void ResetToDalvexLayout(const PropertyRequest& r) {
    eAuxMixerType mixer = AUX_MIXER_STANDARD;
    if (AUXSettings* aux = r.settings.GetMECardSettings().GetAUXSettings(0))
        mixer = aux->GetAuxMixerSettings()->GetMixerType();
    r.frame.ProcessResetToDalvexSetupMEAUX(mixer, 0, 11);
    r.frame.ProcessResetToDalvexSetupUOC(12);
    if (BusTranslator* translator = GetBusTranslator())
        translator->ResetData(false);
}

void ResetSystem(const PropertyRequest& r) {
    int resetDevice = 0;
    HWPanelIF* panel = GetHWPanelIF();
    if (!ReadLeadingInt(r.device, &resetDevice) || panel == nullptr)
        return;
    const int resetValue = r.value.toInt();
    qDebug("iResetDeviceEnum %d, iResetValue %d", resetDevice, resetValue);
    if (resetValue < 0 || resetValue > 2)
        return;
    const int column = resetDevice >= 0 && resetDevice <= 2 ? resetDevice : 3;
    const Step(&steps)[6] = kResetSteps[resetValue][column];
    // While a restore waits for Restart, a reset that writes the data directory is refused whole, before anything is
    // reset: the panel and the frame reset with the erase refused would be undone by the restored files at the
    // restart, and the restart would hide the refusal.
    if (WritesStoredData(steps) && r.frame.RefuseWhileRestoreAwaitsRestart(RefusedAction::Reset))
        return;
    for (const Step step : steps) {
        switch (step) {
        case Step::Configuration:
            // The Dalvex configuration is this system's own, so a soft reset goes back to it.
            ResetConfiguration(r.frame);
            break;
        case Step::PanelReset:
            panel->ResetSystem(resetValue);
            break;
        case Step::PanelLock:
            panel->SetPanelLockMode(0, true, false);
            break;
        case Step::FrameReset:
            if (FrameComm* link = r.Link())
                link->SetReset(static_cast<unsigned char>(resetValue));
            break;
        case Step::Erase:
            // A restore that came to wait for Restart meanwhile: its files are not erased (refused once, not file by
            // file).
            if (!r.frame.RefuseWhileRestoreAwaitsRestart(RefusedAction::Reset))
                EraseStoredData(resetValue);
            break;
        case Step::Restart:
            RestartController();
            break;
        case Step::End:
            return;
        }
    }
}

void Shutdown(const PropertyRequest& r) {
    HWPanelIF* panel = GetHWPanelIF();
    if (r.device == QLatin1String("HaltDev")) {
        if (panel != nullptr) {
            panel->TurnOffTouchScreenBacklight();
            panel->FrameConnection(false);
        }
        GetProcessRunner().Run("shutdown", {"-h", "now"}, nullptr);
    } else if (r.device == QLatin1String("RestartDev")) {
        if (panel != nullptr)
            panel->TurnOffTouchScreenBacklight();
        RestartController();
    }
}

} // namespace
} // namespace reset_properties

void Frame::HandleResetSetValues(QString device, QString property, QVariant value) {
    RunPropertyMember(reset_properties::kMembers,
                      PropertyRequest{*this, m_Settings, m_Status, device, property, value});
}
