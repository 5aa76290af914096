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
        {"RST_VX2", kExact, nullptr},
        {"RST_SystemReset", kExact, nullptr},
        {"ShutdownCmd", kExact, nullptr},
        {"USR_SetPrefProperty", kExact, nullptr},
        {"USR_RestoreDefaults", kExact, nullptr},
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
        {"Discover", kExact, nullptr},
        {"REMOTE_PanelDiscovery", kExact, nullptr},
        {"REMOTE_PanelAssigned", kExact, nullptr},
        {"REMOTE_PanelUserDefChanged", kExact, nullptr},
        {"FrameConnection", kExact, nullptr},
        {"Enet", kExact, nullptr},
        {"MEM_", kPrefix, nullptr},
        {"OS_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleOutputFormatSetValues(d, p, v); }},
        {"RT_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleOutputFormatSetValues(d, p, v); }},
        {"INT_", kPrefix, nullptr},
        {"SYS_BackupRestoreProperty", kExact, nullptr},
        {"SYS_SoftwareUpdateProperty", kExact, nullptr},
        {"Tally_", kPrefix, nullptr},
        {"DG_", kPrefix, nullptr},
        {"HWPanelTest", kExact, nullptr},
        {"HWUserPanelLock", kExact, nullptr},
        {"HWPanelLock", kExact, nullptr},
        {"PNL_CodeMatchProperty", kExact, nullptr},
        {"ColorLearn", kExact, nullptr},
        {"DVEL_LinkInfo", kExact, nullptr},
        {"MVR_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleMultiviewerSetValues(d, p, v); }},
        {"MVRT_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleMultiviewerSetValues(d, p, v); }},
        {"MVRC_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleMultiviewerColorSetValues(d, p, v); }},
        {"COMM", kExact, nullptr},
        {"UOCT_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleOutputTimingSetValues(d, p, v); }},
        {"UOC", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleOutputConverterSetValues(d, p, v); }},
        {"OCC_", kPrefix,
         [](Frame& f, const QString& d, const QString& p, const QVariant& v) { f.HandleOutputColorSetValues(d, p, v); }},
        {"FrameClearLog", kExact, nullptr},
        {"AUX_", kPrefix, nullptr},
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
        {"MISC_", kPrefix, nullptr},
    };
    if (const Route* route = FindPropertyRoute(kChain, property)) {
        if (route->branch != nullptr)
            route->branch(*this, device, property, value);
        return;
    }
    ErrorPrintf("Frame::SetValue %s ignored!", property.toStdString().c_str());
}
