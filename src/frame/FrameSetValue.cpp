// The GUI's property setter: the chain of property tests in their order, each with its branch.
#include "frame/Frame.h"

#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "frame/PropertyChain.h"

namespace {
// A branch gets copies of the setter's arguments; a row without one takes its names and does nothing with them.
using Branch = void (*)(Frame& frame, const QString& device, const QString& property, const QVariant& value);
using Route = PropertyRoute<Branch>;

// Most families take the triple as the setter got it.
using FamilyHandler = void (Frame::*)(QString device, QString property, QVariant value);
// Turns a Frame member function into a plain function at compile time, so its address fits the
// Branch column of the table. Hand<&Frame::HandleWipeSetValues>, for example, becomes a function
// that calls frame.HandleWipeSetValues(device, property, value). The handler takes its arguments
// by value, so it works on copies and may change them freely. A handler with another parameter
// list or order does not match FamilyHandler and needs a small branch of its own, like the two
// below.
template <FamilyHandler Handler>
void Hand(Frame& frame, const QString& device, const QString& property, const QVariant& value) {
    (frame.*Handler)(device, property, value);
}

// The test patterns take the property first; the custom buttons take the value as text.
void TestPatternBranch(Frame& frame, const QString& device, const QString& property, const QVariant& value) {
    // Device and property are both QString, so swapping them back would still compile and the
    // command would look for the property in the device text.
    frame.ProcessTestPatternAndRasterCmd(property, device, value);
}
// A branch of its own because the handler's last parameter is not the QVariant that Hand passes
// on.
void CustomButtonBranch(Frame& frame, const QString& device, const QString& property, const QVariant& value) {
    // QVariant::toString gives an empty string for a value that has no text form, so the handler
    // cannot tell such a value from a text that was empty from the start.
    frame.HandleCustomButtonPropertySetValues(device, property, value.toString());
}
} // namespace

// Looks the property up in the table and hands the triple to the branch of the row found. Only the
// property decides the route; device and value are passed on untested, so checking them is left to
// the handlers. Nothing is returned: a caller does not learn whether the property was known or the
// value accepted.
void Frame::SetValue(QString device, QString property, QVariant value) {
    constexpr bool kExact = kExactName;
    constexpr bool kPrefix = kNamePrefix;
    // The order of the rows is part of the behaviour, because a prefix row also takes longer names
    // that begin with its text. The exact row for UOCW_Window and the prefix row for UOCT_
    // therefore stand ahead of the shorter prefix UOC, which would otherwise claim names meant for
    // the window and timing handlers. Put a new row before any shorter prefix that covers it. The
    // table is static and holds no frame, so one copy serves every Frame object; the frame reaches
    // the branch as an argument.
    static const Route kChain[] = {
        {prop::UOCW_Window, kExact, Hand<&Frame::HandleWindowSetValues>},
        {prop::DVEW_Window, kExact, Hand<&Frame::HandleWindowSetValues>},
        {prop::DVE_, kPrefix, Hand<&Frame::HandleDVESetValues>},
        {prop::DVEV_, kPrefix, Hand<&Frame::HandleDVEColorSetValues>},
        {prop::DVEE_, kPrefix, Hand<&Frame::HandleDVEEffectSetValues>},
        {prop::DVEB_, kPrefix, Hand<&Frame::HandleDVEBorderSetValues>},
        {prop::DVEKF_, kPrefix, Hand<&Frame::HandleDVEKeyFrameSetValues>},
        {prop::DVES_, kPrefix, Hand<&Frame::HandleShotBoxSetValues>},
        {prop::RST_VX2, kExact, Hand<&Frame::HandleResetSetValues>},
        {prop::RST_SystemReset, kExact, Hand<&Frame::HandleResetSetValues>},
        {prop::ShutdownCmd, kExact, Hand<&Frame::HandleResetSetValues>},
        {prop::USR_SetPrefProperty, kExact, Hand<&Frame::HandleUserPrefSetValues>},
        {prop::USR_RestoreDefaults, kExact, Hand<&Frame::HandleUserPrefSetValues>},
        {prop::KY_, kPrefix, Hand<&Frame::HandleKeySetValues>},
        {prop::Transition, kPrefix, Hand<&Frame::HandleTransitionSetValues>},
        {prop::WP_, kPrefix, Hand<&Frame::HandleWipeSetValues>},
        {prop::STL_, kPrefix, Hand<&Frame::HandleStillSetValues>},
        {prop::ColorBucket, kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {prop::Assign, kPrefix, Hand<&Frame::HandleBusMapPropertySetValues>},
        {prop::SystemState, kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {prop::CancelMapButton, kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {prop::InSaveRestore, kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {prop::CLN_AssignProperty, kExact, Hand<&Frame::HandleBusMapPropertySetValues>},
        {prop::CLN_OutputProperty, kExact, Hand<&Frame::HandleBusMapPropertySetValues>},
        {prop::Name, kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {prop::ING_FreezeMode, kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {prop::ING_FreezeType, kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {prop::ING_FrameSyncMode, kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {prop::ING_HwFrameSyncMode, kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {prop::ING_RefreshSyncMode, kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {prop::MapButton, kExact, Hand<&Frame::HandleXPTInputPropertySetValues>},
        {prop::TP_, kPrefix, TestPatternBranch},
        {prop::INV_, kPrefix, Hand<&Frame::HandleInputPropertySetValues>},
        {prop::ING_ActiveConn, kExact, Hand<&Frame::HandleInputPropertySetValues>},
        {prop::INC_, kPrefix, Hand<&Frame::HandleInputPropertySetValues>},
        {prop::DSK_EnableProperty, kExact, Hand<&Frame::HandleInputPropertySetValues>},
        {prop::BusClearAllIMap, kExact, Hand<&Frame::HandleInputPropertySetValues>},
        {prop::BusClearIMap, kExact, Hand<&Frame::HandleInputPropertySetValues>},
        {prop::BusClearILMap, kExact, Hand<&Frame::HandleInputPropertySetValues>},
        {prop::Discover, kExact, Hand<&Frame::HandleNetworkSetValues>},
        {prop::REMOTE_PanelDiscovery, kExact, Hand<&Frame::HandleNetworkSetValues>},
        {prop::REMOTE_PanelAssigned, kExact, Hand<&Frame::HandleNetworkSetValues>},
        {prop::REMOTE_PanelUserDefChanged, kExact, Hand<&Frame::HandleNetworkSetValues>},
        {prop::FrameConnection, kExact, Hand<&Frame::HandleNetworkSetValues>},
        {prop::Enet, kExact, Hand<&Frame::HandleNetworkSetValues>},
        {prop::MEM_, kPrefix, Hand<&Frame::HandleMemoryPropertySetValues>},
        {prop::OS_, kPrefix, Hand<&Frame::HandleOutputFormatSetValues>},
        {prop::RT_, kPrefix, Hand<&Frame::HandleOutputFormatSetValues>},
        {prop::INT_, kPrefix, Hand<&Frame::HandleInputPropertySetValues>},
        {prop::SYS_BackupRestoreProperty, kExact, Hand<&Frame::HandleBackupSetValues>},
        {prop::SYS_SoftwareUpdateProperty, kExact, Hand<&Frame::HandleBackupSetValues>},
        {prop::Tally_, kPrefix, Hand<&Frame::HandleTallyAndPanelSetValues>},
        {prop::DG_, kPrefix, Hand<&Frame::HandleTallyAndPanelSetValues>},
        {prop::HWPanelTest, kExact, Hand<&Frame::HandleTallyAndPanelSetValues>},
        {prop::HWUserPanelLock, kExact, Hand<&Frame::HandleTallyAndPanelSetValues>},
        {prop::HWPanelLock, kExact, Hand<&Frame::HandleTallyAndPanelSetValues>},
        {prop::PNL_CodeMatchProperty, kExact, Hand<&Frame::HandleTallyAndPanelSetValues>},
        {prop::ColorLearn, kExact, Hand<&Frame::HandleColorLearnSetValues>},
        {prop::DVEL_LinkInfo, kExact, Hand<&Frame::HandleColorLearnSetValues>},
        {prop::MVR_, kPrefix, Hand<&Frame::HandleMultiviewerSetValues>},
        {prop::MVRT_, kPrefix, Hand<&Frame::HandleMultiviewerSetValues>},
        {prop::MVRC_, kPrefix, Hand<&Frame::HandleMultiviewerColorSetValues>},
        {prop::COMM, kExact, Hand<&Frame::HandleCommandBatchSetValue>},
        {prop::UOCT_, kPrefix, Hand<&Frame::HandleOutputTimingSetValues>},
        {prop::UOC, kPrefix, Hand<&Frame::HandleOutputConverterSetValues>},
        {prop::OCC_, kPrefix, Hand<&Frame::HandleOutputColorSetValues>},
        {prop::FrameClearLog, kExact, Hand<&Frame::HandleFrameClearLogSetValue>},
        {prop::AUX_, kPrefix, Hand<&Frame::HandleAuxPropertySetValues>},
        {prop::WS_, kPrefix, Hand<&Frame::HandleWideScreenPropertySetValues>},
        {prop::WSS_, kPrefix, Hand<&Frame::HandleWideScreenScreenSetValues>},
        {prop::WSC_, kPrefix, Hand<&Frame::HandleWideScreenColorSetValues>},
        {prop::CB_, kPrefix, CustomButtonBranch},
        {prop::MISC_, kPrefix, Hand<&Frame::HandleMiscSetValues>},
    };
    // The search gives a pointer into the static table, or null when no row takes the name. At
    // most one branch runs for each call, even where a later row would match as well.
    if (const Route* route = FindPropertyRoute(kChain, property)) {
        // Finding a row and having something to run are separate questions: a row with a null
        // branch still counts as a match, so its names end here quietly and do not reach the
        // message below.
        if (route->branch != nullptr)
            route->branch(*this, device, property, value);
        // Leaving here keeps the "ignored" message for names that no row takes. A handler that
        // does nothing with a name its prefix let through is not reported by this method.
        return;
    }
    // The temporary std::string lives until the call ends, so the pointer from c_str stays valid
    // while the message is formatted. Only the property is logged, not the device or the value.
    ErrorPrintf("Frame::SetValue %s ignored!", property.toStdString().c_str());
}
