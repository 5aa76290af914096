// The GUI's property setter: the chain of property tests in their order, each with its branch.
#include "frame/Frame.h"

#include "foundation/Debug.h"
#include "frame/PropertyChain.h"

namespace {
// A branch gets copies of the setter's arguments; a row without one takes its names and does nothing with them.
using Branch = void (*)(Frame& frame, const QString& device, const QString& property, const QVariant& value);
using Route = PropertyRoute<Branch>;

// Most families take the triple as the setter got it.
using FamilyHandler = void (Frame::*)(QString device, QString property, QVariant value);
template <FamilyHandler Handler>
void Hand(Frame& frame, const QString& device, const QString& property, const QVariant& value) {
    (frame.*Handler)(device, property, value);
}

// The test patterns take the property first; the custom buttons take the value as text.
void TestPatternBranch(Frame& frame, const QString& device, const QString& property, const QVariant& value) {
    frame.ProcessTestPatternAndRasterCmd(property, device, value);
}
void CustomButtonBranch(Frame& frame, const QString& device, const QString& property, const QVariant& value) {
    frame.HandleCustomButtonPropertySetValues(device, property, value.toString());
}
} // namespace

void Frame::SetValue(QString device, QString property, QVariant value) {
    constexpr bool kExact = kExactName;
    constexpr bool kPrefix = kNamePrefix;
    static const Route kChain[] = {
        {"UOCW_Window", kExact, Hand<&Frame::HandleWindowSetValues>},
        {"DVEW_Window", kExact, Hand<&Frame::HandleWindowSetValues>},
        {"DVE_", kPrefix, Hand<&Frame::HandleDVESetValues>},
        {"DVEV_", kPrefix, Hand<&Frame::HandleDVEColorSetValues>},
        {"DVEE_", kPrefix, Hand<&Frame::HandleDVEEffectSetValues>},
        {"DVEB_", kPrefix, Hand<&Frame::HandleDVEBorderSetValues>},
        {"DVEKF_", kPrefix, Hand<&Frame::HandleDVEKeyFrameSetValues>},
        {"DVES_", kPrefix, Hand<&Frame::HandleShotBoxSetValues>},
        {"RST_VX2", kExact, Hand<&Frame::HandleResetSetValues>},
        {"RST_SystemReset", kExact, Hand<&Frame::HandleResetSetValues>},
        {"ShutdownCmd", kExact, Hand<&Frame::HandleResetSetValues>},
        {"USR_SetPrefProperty", kExact, Hand<&Frame::HandleUserPrefSetValues>},
        {"USR_RestoreDefaults", kExact, Hand<&Frame::HandleUserPrefSetValues>},
        {"KY_", kPrefix, Hand<&Frame::HandleKeySetValues>},
        {"Transition", kPrefix, Hand<&Frame::HandleTransitionSetValues>},
        {"WP_", kPrefix, Hand<&Frame::HandleWipeSetValues>},
        {"STL_", kPrefix, Hand<&Frame::HandleStillSetValues>},
        {"ColorBucket", kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {"Assign", kPrefix, Hand<&Frame::HandleBusMapPropertySetValues>},
        {"SystemState", kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {"CancelMapButton", kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {"InSaveRestore", kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {"CLN_AssignProperty", kExact, Hand<&Frame::HandleBusMapPropertySetValues>},
        {"CLN_OutputProperty", kExact, Hand<&Frame::HandleBusMapPropertySetValues>},
        {"Name", kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {"ING_FreezeMode", kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {"ING_FreezeType", kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {"ING_FrameSyncMode", kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {"ING_HwFrameSyncMode", kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {"ING_RefreshSyncMode", kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {"MapButton", kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {"TP_", kPrefix, TestPatternBranch},
        {"INV_", kPrefix, Hand<&Frame::HandleInputPropertySetValues>},
        {"ING_ActiveConn", kExact, Hand<&Frame::HandleInputPropertySetValues>},
        {"INC_", kPrefix, Hand<&Frame::HandleInputPropertySetValues>},
        {"DSK_EnableProperty", kExact, Hand<&Frame::HandleInputPropertySetValues>},
        {"BusClearAllIMap", kExact, Hand<&Frame::HandleInputPropertySetValues>},
        {"BusClearIMap", kExact, Hand<&Frame::HandleInputPropertySetValues>},
        {"BusClearILMap", kExact, Hand<&Frame::HandleInputPropertySetValues>},
        {"Discover", kExact, Hand<&Frame::HandleNetworkSetValues>},
        {"REMOTE_PanelDiscovery", kExact, Hand<&Frame::HandleNetworkSetValues>},
        {"REMOTE_PanelAssigned", kExact, Hand<&Frame::HandleNetworkSetValues>},
        {"REMOTE_PanelUserDefChanged", kExact, Hand<&Frame::HandleNetworkSetValues>},
        {"FrameConnection", kExact, Hand<&Frame::HandleNetworkSetValues>},
        {"Enet", kExact, Hand<&Frame::HandleNetworkSetValues>},
        {"MEM_", kPrefix, Hand<&Frame::HandleMemoryPropertySetValues>},
        {"OS_", kPrefix, Hand<&Frame::HandleOutputFormatSetValues>},
        {"RT_", kPrefix, Hand<&Frame::HandleOutputFormatSetValues>},
        {"INT_", kPrefix, Hand<&Frame::HandleInputPropertySetValues>},
        {"SYS_BackupRestoreProperty", kExact, Hand<&Frame::HandleBackupSetValues>},
        {"SYS_SoftwareUpdateProperty", kExact, Hand<&Frame::HandleBackupSetValues>},
        {"Tally_", kPrefix, Hand<&Frame::HandleTallyAndPanelSetValues>},
        {"DG_", kPrefix, Hand<&Frame::HandleTallyAndPanelSetValues>},
        {"HWPanelTest", kExact, Hand<&Frame::HandleTallyAndPanelSetValues>},
        {"HWUserPanelLock", kExact, Hand<&Frame::HandleTallyAndPanelSetValues>},
        {"HWPanelLock", kExact, Hand<&Frame::HandleTallyAndPanelSetValues>},
        {"PNL_CodeMatchProperty", kExact, Hand<&Frame::HandleTallyAndPanelSetValues>},
        {"ColorLearn", kExact, Hand<&Frame::HandleColorLearnSetValues>},
        {"DVEL_LinkInfo", kExact, Hand<&Frame::HandleColorLearnSetValues>},
        {"MVR_", kPrefix, Hand<&Frame::HandleMultiviewerSetValues>},
        {"MVRT_", kPrefix, Hand<&Frame::HandleMultiviewerSetValues>},
        {"MVRC_", kPrefix, Hand<&Frame::HandleMultiviewerColorSetValues>},
        {"COMM", kExact, Hand<&Frame::HandleCommandBatchSetValue>},
        {"UOCT_", kPrefix, Hand<&Frame::HandleOutputTimingSetValues>},
        {"UOC", kPrefix, Hand<&Frame::HandleOutputConverterSetValues>},
        {"OCC_", kPrefix, Hand<&Frame::HandleOutputColorSetValues>},
        {"FrameClearLog", kExact, Hand<&Frame::HandleFrameClearLogSetValue>},
        {"AUX_", kPrefix, Hand<&Frame::HandleAuxPropertySetValues>},
        {"WS_", kPrefix, Hand<&Frame::HandleWideScreenPropertySetValues>},
        {"WSS_", kPrefix, Hand<&Frame::HandleWideScreenScreenSetValues>},
        {"WSC_", kPrefix, Hand<&Frame::HandleWideScreenColorSetValues>},
        {"CB_", kPrefix, CustomButtonBranch},
        {"MISC_", kPrefix, Hand<&Frame::HandleMiscSetValues>},
    };
    if (const Route* route = FindPropertyRoute(kChain, property)) {
        if (route->branch != nullptr)
            route->branch(*this, device, property, value);
        return;
    }
    ErrorPrintf("Frame::SetValue %s ignored!", property.toStdString().c_str());
}
