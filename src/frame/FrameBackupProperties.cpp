// The maintenance pages' backup, restore and software update: the backup register 9999 is written before the data
// directory is archived and removed again afterwards; a restore restarts the controller; a frame bundle is handed to
// the frame for installation. A backup register that cannot be written or removed is reported.
#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "frame/PropertyRequest.h"
#include "link/ControllerGlobals.h"
#include "memory/Preset.h"
#include "panel/HWPanel.h"

namespace backup_properties {
namespace {

void BackupRestore(const PropertyRequest& r);
void SoftwareUpdate(const PropertyRequest& r);

const PropertyMemberRow kMembers[] = {
    {prop::SYS_BackupRestoreProperty, BackupRestore},
    {prop::SYS_SoftwareUpdateProperty, SoftwareUpdate},
};

constexpr const char* kBackupDescription = "Internal use only (Backup Restore Preset)";

void StoreBackupRegister(const PropertyRequest& r) {
    r.frame.DoSysSaveAll();
    tag_eSysErrors created = SYS_OK;
    Preset backup(Preset::kBackupRegister, &r.settings, &r.status, kMemoryModeStore, &created, true);
    const int stored = created < 0 ? static_cast<int>(created) : [&backup] {
        backup.setDescription(kBackupDescription, false);
        return backup.ProcessDataBackupRestore();
    }();
    if (stored < 0)
        ErrorPrintf("Backup register %d not written (%d)", Preset::kBackupRegister, stored);
}

void DeleteBackupRegister(const PropertyRequest& r) {
    tag_eSysErrors created = SYS_OK;
    Preset backup(Preset::kBackupRegister, &r.settings, &r.status, kMemoryModeRecall, &created, true);
    if (created < 0 || !backup.Exist())
        return;
    const int deleted = backup.Delete();
    if (deleted < 0)
        ErrorPrintf("Backup register %d not deleted (%d)", Preset::kBackupRegister, deleted);
}

void BackupRestore(const PropertyRequest& r) {
    if (r.device == QLatin1String("BackupFrameSettings"))
        StoreBackupRegister(r);
    else if (r.device == QLatin1String("BackupDone"))
        DeleteBackupRegister(r);
}

void SoftwareUpdate(const PropertyRequest& r) {
    if (r.device == QLatin1String("UpdateSoftware")) {
        if (r.value.toInt() != 0)
            return;
        if (HWPanel* panel = GetHWPanel())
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
