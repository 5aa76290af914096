// The maintenance pages' backup, restore and software update: the backup register 9999 is written before the data
// directory is archived and removed again afterwards; a restore restarts the controller; a frame bundle is handed to
// the frame for installation. A backup register that cannot be written or removed is reported.
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "frame/FramePanelIF.h"
#include "frame/FrameRegistersIF.h"
#include "frame/PropertyRequest.h"
#include "link/ControllerGlobals.h"

#include <algorithm>

namespace backup_properties {
namespace {

void BackupRestore(const PropertyRequest& r);
void SoftwareUpdate(const PropertyRequest& r);

const PropertyMemberRow kMembers[] = {
    {prop::SYS_BackupRestoreProperty, BackupRestore},
    {prop::SYS_SoftwareUpdateProperty, SoftwareUpdate},
};

// The page is answered with the first failure of the two, or 0: it says the backup is complete only for 0, as a
// backup without a file of the save or without the register is not the system's.
void StoreBackupRegister(const PropertyRequest& r) {
    const int saved = r.frame.DoSysSaveAll();
    const int stored = WriteBackupRegister(&r.settings, &r.status);
    SendToGUI(r.device, r.property, saved != SYS_OK ? saved : std::min(stored, 0));
}

void DeleteBackupRegister(const PropertyRequest& r) {
    RemoveBackupRegister(&r.settings, &r.status);
}

// While a restore waits for Restart the backup register in the data directory is the restored one: it is neither
// written over nor removed.
void BackupRestore(const PropertyRequest& r) {
    if (r.device == QLatin1String(propword::RestoreDone)) {
        r.frame.SetRestoreAwaitingRestart(true);
    } else if (r.device == QLatin1String(propword::BackupFrameSettings)) {
        if (!r.frame.RefuseWhileRestoreAwaitsRestart())
            StoreBackupRegister(r);
    } else if (r.device == QLatin1String(propword::BackupDone)) {
        if (!r.frame.IsRestoreAwaitingRestart())
            DeleteBackupRegister(r);
    }
}

void SoftwareUpdate(const PropertyRequest& r) {
    if (r.device == QLatin1String("UpdateSoftware")) {
        if (r.value.toInt() != 0)
            return;
        if (HWPanelIF* panel = GetHWPanelIF())
            panel->ResetSystem(0);
        RestartController();
    } else if (r.device == QLatin1String("InstallZRV_5300")) {
        FrameComm* link = r.Link();
        if (link == nullptr) {
            DebugPrintf("UpgradeCode: FrameComm is NULL");
            return;
        }
        link->UpgradeCode(r.value.toString().toStdString());
        CloseAllSockets();
    }
}

} // namespace
} // namespace backup_properties

void Frame::HandleBackupSetValues(QString device, QString property, QVariant value) {
    RunPropertyMember(backup_properties::kMembers,
                      PropertyRequest{*this, m_Settings, m_Status, device, property, value});
}
