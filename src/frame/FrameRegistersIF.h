#pragma once

#include "foundation/FrameEnums.h"

#include <QString>

// What the frame's memory properties, status queries, factory reset, backup and save-all ask of the memory
// registers, which are built on top of the frame. The frame declares it; the register manager (PresetMgr) implements
// it and the memory folder answers the accessor and the functions below, so the frame never includes a memory header.

class FrameSettings;
class FrameStatus;

// The memory keypad's modes.
constexpr tag_eMemoryStoreRecall kMemoryModeNone = static_cast<tag_eMemoryStoreRecall>(0);
constexpr tag_eMemoryStoreRecall kMemoryModeStore = static_cast<tag_eMemoryStoreRecall>(1);
constexpr tag_eMemoryStoreRecall kMemoryModeRecall = static_cast<tag_eMemoryStoreRecall>(2);

class MemoryRegistersIF {
public:
    virtual ~MemoryRegistersIF() = default;
    virtual tag_eMemoryStoreRecall GetActiveMode() const = 0;
    virtual int SetActiveMode(tag_eMemoryStoreRecall mode, int number, bool force) = 0;
    // Shows the panels and the GUI the mode again, read and shown in one step: a mode read first and shown later
    // could undo a change another thread made meanwhile.
    virtual int ShowActiveMode() = 0;
    // True while a store or recall runs.
    virtual bool IsInProgress() const = 0;
    // The active register's enables and description.
    virtual int SetActiveFMEEnables(int entry, int me, bool on) = 0;
    virtual int SetActiveHMEEnables(int entry, int index, bool on) = 0;
    virtual int SetActiveSYSEnables(int entry, const QString& text, bool on) = 0;
    virtual int SetActiveDVEEnables(int entry, const QString& text, bool on) = 0;
    virtual int SetActiveCustEnables(int entry, bool on) = 0;
    virtual int SetActiveStillEnables(int entry, bool on) = 0;
    virtual int SetActiveAUXSrcEnables(int aux, bool on) = 0;
    virtual int SetActiveAUXRateEnables(int aux, bool on) = 0;
    virtual int SetActiveDescription(const QString& text) = 0;
    // Register n's lock, key assignment, description and deletion.
    virtual int getMemoryWithKeyAssign(int key) const = 0;
    virtual int setLock(int n, bool lock) = 0;
    virtual int setKeyAssign(int n, int key) = 0;
    virtual int setDescription(int n, const QString& text) = 0;
    virtual int Delete(int n) = 0;
    // Removes every stored register file.
    virtual int DeleteNV() = 0;
    virtual void UpdateGUI(int n, bool force) = 0;
};

// The program's register manager, created on first use (GetPresetMgr).
MemoryRegistersIF* GetMemoryRegistersIF();
// The backup register (9999): written from the settings and status, with the backup's description; deleted where it
// exists. A failure is logged; the write's status is the result.
int WriteBackupRegister(FrameSettings* settings, FrameStatus* status);
void RemoveBackupRegister(FrameSettings* settings, FrameStatus* status);
// The panel's start-up file "CtrlMemStartup.txt": the preview buttons of the half M/E and both M/Es, as they are now.
void WritePanelStartupFile();
