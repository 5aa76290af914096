// The GUI's property setter: the chain of property tests in their order, each with its branch.
#include "frame/Frame.h"

#include "foundation/Debug.h"
#include "frame/PropertyChain.h"

namespace {
// A branch gets copies of the setter's arguments; a row without one takes its names and does nothing with them.
using Branch = void (*)(Frame& frame, const QString& device, const QString& property, const QVariant& value);
using Route = PropertyRoute<Branch>;
} // namespace

void Frame::SetValue(QString device, QString property, QVariant value) {
    constexpr bool kExact = kExactName;
    constexpr bool kPrefix = kNamePrefix;
    static const Route kChain[] = {
        {"UOCW_Window", kExact, nullptr},
        {"DVEW_Window", kExact, nullptr},
        {"DVE_", kPrefix, nullptr},
        {"DVEV_", kPrefix, nullptr},
        {"DVEE_", kPrefix, nullptr},
        {"DVEB_", kPrefix, nullptr},
        {"DVEKF_", kPrefix, nullptr},
        {"DVES_", kPrefix, nullptr},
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
        {"ColorBucket", kExact, nullptr},
        {"Assign", kPrefix, nullptr},
        {"SystemState", kExact, nullptr},
        {"CancelMapButton", kExact, nullptr},
        {"InSaveRestore", kExact, nullptr},
        {"CLN_AssignProperty", kExact, nullptr},
        {"CLN_OutputProperty", kExact, nullptr},
        {"Name", kExact, nullptr},
        {"ING_FreezeMode", kExact, nullptr},
        {"ING_FreezeType", kExact, nullptr},
        {"ING_FrameSyncMode", kExact, nullptr},
        {"ING_HwFrameSyncMode", kExact, nullptr},
        {"ING_RefreshSyncMode", kExact, nullptr},
        {"MapButton", kExact, nullptr},
        {"TP_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) {
             f.ProcessTestPatternAndRasterCmd(p, d, v);
         }},
        {"INV_", kPrefix, nullptr},
        {"ING_ActiveConn", kExact, nullptr},
        {"INC_", kPrefix, nullptr},
        {"DSK_EnableProperty", kExact, nullptr},
        {"BusClearAllIMap", kExact, nullptr},
        {"BusClearIMap", kExact, nullptr},
        {"BusClearILMap", kExact, nullptr},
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
        {"MEM_", kPrefix, nullptr},
        {"OS_", kPrefix, nullptr},
        {"RT_", kPrefix, nullptr},
        {"INT_", kPrefix, nullptr},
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
        {"MVR_", kPrefix, nullptr},
        {"MVRT_", kPrefix, nullptr},
        {"MVRC_", kPrefix, nullptr},
        {"COMM", kExact, nullptr},
        {"UOCT_", kPrefix, nullptr},
        {"UOC", kPrefix, nullptr},
        {"OCC_", kPrefix, nullptr},
        {"FrameClearLog", kExact, nullptr},
        {"AUX_", kPrefix, nullptr},
        {"WS_", kPrefix,
         [](Frame& f, const QString& d, const QString& p,
            const QVariant& v) { f.HandleWideScreenPropertySetValues(d, p, v); }},
        {"WSS_", kPrefix, nullptr},
        {"WSC_", kPrefix, nullptr},
        {"CB_", kPrefix,
         [](Frame& f, const QString& d, const QString& p,
            const QVariant& v) { f.HandleCustomButtonPropertySetValues(d, p, v.toString()); }},
        {"MISC_", kPrefix, nullptr},
    };
    if (const Route* route = FindPropertyRoute(kChain, property)) {
        if (route->branch != nullptr)
            route->branch(*this, device, property, value);
        return;
    }
    ErrorPrintf("Frame::SetValue %s ignored!", property.toStdString().c_str());
}
