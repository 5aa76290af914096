// The GUI's property setter: the chain of property tests in their order, each with its branch.
#include "frame/Frame.h"

#include "foundation/Debug.h"
#include "frame/PropertyChain.h"

namespace {
// A branch gets copies of the setter's arguments; a row without one takes its names and does nothing with them.
using Branch = void (*)(Frame& frame, const QString& device, const QString& property, const QVariant& value);
using Route = PropertyRoute<Branch>;

// Aux outputs, memory registers, bus map and clean feed, crosspoint inputs, input set-up.
void AuxBranch(Frame& f, const QString& d, const QString& p, const QVariant& v) {
    f.HandleAuxPropertySetValues(d, p, v);
}
void MemoryBranch(Frame& f, const QString& d, const QString& p, const QVariant& v) {
    f.HandleMemoryPropertySetValues(d, p, v);
}
void BusMapBranch(Frame& f, const QString& d, const QString& p, const QVariant& v) {
    f.HandleBusMapPropertySetValues(d, p, v);
}
void XPTInputBranch(Frame& f, const QString& d, const QString& p, const QVariant& v) {
    f.HandleXPTInputPropertySetValues(d, p, v);
}
void InputBranch(Frame& f, const QString& d, const QString& p, const QVariant& v) {
    f.HandleInputPropertySetValues(d, p, v);
}
} // namespace

void Frame::SetValue(QString device, QString property, QVariant value) {
    constexpr bool kExact = kExactName;
    constexpr bool kPrefix = kNamePrefix;
    static const Route kChain[] = {
        {"UOCW_Window", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleWindowSetValues(d, p, v); }},
        {"DVEW_Window", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleWindowSetValues(d, p, v); }},
        {"DVE_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleDVESetValues(d, p, v); }},
        {"DVEV_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleDVEColorSetValues(d, p, v); }},
        {"DVEE_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleDVEEffectSetValues(d, p, v); }},
        {"DVEB_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleDVEBorderSetValues(d, p, v); }},
        {"DVEKF_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.HandleDVEKeyFrameSetValues(d, p, v);
         }},
        {"DVES_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleShotBoxSetValues(d, p, v); }},
        {"RST_VX2", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleResetSetValues(d, p, v); }},
        {"RST_SystemReset", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleResetSetValues(d, p, v); }},
        {"ShutdownCmd", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleResetSetValues(d, p, v); }},
        {"USR_SetPrefProperty", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleUserPrefSetValues(d, p, v); }},
        {"USR_RestoreDefaults", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleUserPrefSetValues(d, p, v); }},
        {"KY_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleKeySetValues(d, p, v); }},
        {"Transition", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleTransitionSetValues(d, p, v); }},
        {"WP_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleWipeSetValues(d, p, v); }},
        {"STL_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleStillSetValues(d, p, v); }},
        {"ColorBucket", kExact, XPTInputBranch},
        {"Assign", kPrefix, BusMapBranch},
        {"SystemState", kExact, XPTInputBranch},
        {"CancelMapButton", kExact, XPTInputBranch},
        {"InSaveRestore", kExact, XPTInputBranch},
        {"CLN_AssignProperty", kExact, BusMapBranch},
        {"CLN_OutputProperty", kExact, BusMapBranch},
        {"Name", kExact, XPTInputBranch},
        {"ING_FreezeMode", kExact, XPTInputBranch},
        {"ING_FreezeType", kExact, XPTInputBranch},
        {"ING_FrameSyncMode", kExact, XPTInputBranch},
        {"ING_HwFrameSyncMode", kExact, XPTInputBranch},
        {"ING_RefreshSyncMode", kExact, XPTInputBranch},
        {"MapButton", kExact, XPTInputBranch},
        {"TP_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.ProcessTestPatternAndRasterCmd(p, d, v);
         }},
        {"INV_", kPrefix, InputBranch},
        {"ING_ActiveConn", kExact, InputBranch},
        {"INC_", kPrefix, InputBranch},
        {"DSK_EnableProperty", kExact, InputBranch},
        {"BusClearAllIMap", kExact, InputBranch},
        {"BusClearIMap", kExact, InputBranch},
        {"BusClearILMap", kExact, InputBranch},
        {"Discover", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleNetworkSetValues(d, p, v); }},
        {"REMOTE_PanelDiscovery", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleNetworkSetValues(d, p, v); }},
        {"REMOTE_PanelAssigned", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleNetworkSetValues(d, p, v); }},
        {"REMOTE_PanelUserDefChanged", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleNetworkSetValues(d, p, v); }},
        {"FrameConnection", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleNetworkSetValues(d, p, v); }},
        {"Enet", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleNetworkSetValues(d, p, v); }},
        {"MEM_", kPrefix, MemoryBranch},
        {"OS_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleOutputFormatSetValues(d, p, v); }},
        {"RT_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleOutputFormatSetValues(d, p, v); }},
        {"INT_", kPrefix, InputBranch},
        {"SYS_BackupRestoreProperty", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleBackupSetValues(d, p, v); }},
        {"SYS_SoftwareUpdateProperty", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleBackupSetValues(d, p, v); }},
        {"Tally_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.HandleTallyAndPanelSetValues(d, p, v);
         }},
        {"DG_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.HandleTallyAndPanelSetValues(d, p, v);
         }},
        {"HWPanelTest", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.HandleTallyAndPanelSetValues(d, p, v);
         }},
        {"HWUserPanelLock", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.HandleTallyAndPanelSetValues(d, p, v);
         }},
        {"HWPanelLock", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.HandleTallyAndPanelSetValues(d, p, v);
         }},
        {"PNL_CodeMatchProperty", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.HandleTallyAndPanelSetValues(d, p, v);
         }},
        {"ColorLearn", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleColorLearnSetValues(d, p, v); }},
        {"DVEL_LinkInfo", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleColorLearnSetValues(d, p, v); }},
        {"MVR_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleMultiviewerSetValues(d, p, v); }},
        {"MVRT_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleMultiviewerSetValues(d, p, v); }},
        {"MVRC_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleMultiviewerColorSetValues(d, p, v); }},
        {"COMM", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.HandleCommandBatchSetValue(d, p, v);
         }},
        {"UOCT_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleOutputTimingSetValues(d, p, v); }},
        {"UOC", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleOutputConverterSetValues(d, p, v); }},
        {"OCC_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleOutputColorSetValues(d, p, v); }},
        {"FrameClearLog", kExact,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.HandleFrameClearLogSetValue(d, p, v);
         }},
        {"AUX_", kPrefix, AuxBranch},
        {"WS_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.HandleWideScreenPropertySetValues(d, p, v);
         }},
        {"WSS_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleWideScreenScreenSetValues(d, p, v); }},
        {"WSC_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleWideScreenColorSetValues(d, p, v); }},
        {"CB_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.HandleCustomButtonPropertySetValues(d, p, v.toString());
         }},
        {"MISC_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleMiscSetValues(d, p, v); }},
    };
    if (const Route* route = FindPropertyRoute(kChain, property)) {
        if (route->branch != nullptr)
            route->branch(*this, device, property, value);
        return;
    }
    ErrorPrintf("Frame::SetValue %s ignored!", property.toStdString().c_str());
}
