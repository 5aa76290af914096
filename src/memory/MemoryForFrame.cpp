// The memory folder's answers to what the frame asks of the registers (frame/FrameRegistersIF.h).
#include "frame/FrameRegistersIF.h"

#include "foundation/Debug.h"
#include "memory/Preset.h"
#include "memory/PresetMgr.h"

namespace {
constexpr const char* kMemoryBackupDescription = "Internal use only (Backup Restore Preset)";
} // namespace

MemoryRegistersIF* GetMemoryRegistersIF() {
    return GetPresetMgr();
}

int WriteBackupRegister(FrameSettings* settings, FrameStatus* status) {
    tag_eSysErrors created = SYS_OK;
    Preset backup(Preset::kBackupRegister, settings, status, kMemoryModeStore, &created, true);
    // The store runs only when the constructor reported no error; otherwise its code is returned,
    // so one value covers both stages.
    const int stored = created < 0 ? static_cast<int>(created) : [&backup] {
        // Must come before the store: it also marks the name as chosen, so CommonStore does not
        // put the default name in its place.
        backup.setDescription(kMemoryBackupDescription, false);
        return backup.ProcessDataBackupRestore();
    }();
    if (stored < 0)
        ErrorPrintf("Backup register %d not written (%d)", Preset::kBackupRegister, stored);
    return stored;
}

void RemoveBackupRegister(FrameSettings* settings, FrameStatus* status) {
    tag_eSysErrors created = SYS_OK;
    Preset backup(Preset::kBackupRegister, settings, status, kMemoryModeRecall, &created, true);
    // A backup register that is not there is no error: nothing is deleted and nothing is logged.
    if (created < 0 || !backup.Exist())
        return;
    const int deleted = backup.Delete();
    if (deleted < 0)
        ErrorPrintf("Backup register %d not deleted (%d)", Preset::kBackupRegister, deleted);
}
