#pragma once

#include "foundation/FrameDataStorage.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/NVMgr.h"

#include <array>
#include <string>

// Which buses take part in a transition on all of them at once: one byte flag per item.
struct tag_sAllTransData {
    unsigned char aux[30];
    unsigned char fme[2];
    unsigned char hme;
};

// Clears every flag, the banks too. -9989 for a missing record.
int ResetAllTransVars(tag_sAllTransData* data);
// Writes the selection as section "AllTrans" Num n under the current section. -9989 for a missing argument.
int AllTransVarsToXML(FrameDataStorage* store, const tag_sAllTransData* data, int n);
// Reads section "AllTrans" Num n; flags whose element is missing keep their value. -9999 when the section is missing.
int AllTransVarsFromXML(FrameDataStorage* store, tag_sAllTransData* data, int n);

// The current all-transition selection and eleven stored ones, the stored ones kept in "AllTrans.txt". Pages change
// the selection on the GUI thread while a Save All may store it from the panel's thread: every change and every read
// takes the lock.
class AllTransVars {
public:
    static constexpr int kStoredCount = 11;
    static constexpr int kAuxCount = 30;

    explicit AllTransVars(tag_eSysErrors* status);
    ~AllTransVars();
    AllTransVars(const AllTransVars&) = delete;
    AllTransVars& operator=(const AllTransVars&) = delete;

    void InitData();
    int Load();
    // The program starts (again, in the same process): the settings are read afresh from their defaults and the
    // file in the data directory chosen now, as a new process reads them.
    int ReadAfresh();
    int Save();
    int DeleteNV();
    int SaveData(FrameDataStorage* store);
    int LoadData(FrameDataStorage* store, bool load);
    int VerifyData(DataStorage* store);

    int ResetAllTrans(int n, bool tellGUI);
    int RecallAllTrans(int n, bool tellGUI);
    // Learns the current selection into stored selection n and saves the file; the save's status is the result. A
    // file that could not be written is said to the operator unless the caller reports it as part of its own save
    // (Save All). While a restore waits for Restart nothing is learned or written (-9998, said on the screen).
    int SaveAllTrans(int n, bool sayFailure = true);
    int SetCurrent(tag_sAllTransData data);
    // A selection made afresh (a page's, the Dalvex configuration's): it becomes the one in force and, with learn, is
    // learned as stored selection 0 and saved, all in one step, so that a save meanwhile stores either the selection
    // before or this one whole. The save's status, or 0 when nothing was learned; a failed save is said to the
    // operator.
    int ChooseCurrent(const tag_sAllTransData& chosen, bool learn);
    tag_sAllTransData GetCurrent() const;
    int ClearCurrent();

    bool GetAuxChecked(int aux) const;
    bool GetFMEChecked(int bank) const;
    bool GetHMEChecked() const;
    int setAuxChecked(int aux, bool checked);
    int SetFMEChecked(int bank, bool checked);
    int SetHMEChecked(bool checked);

    void UpdateGUI(int n);
    void SendCurrentToGUI() { UpdateGUI(0); }

    const std::string& GetFilePath() const { return m_sFilePath; }

private:
    // What the GUI is told of the selection in force.
    static void TellGUI(const tag_sAllTransData& current);
    // A change is in force but its file could not be written.
    static void SayNotSaved();

    mutable GenericMUTEX m_lock{"AllTransVars mutex"};
    std::array<tag_sAllTransData, kStoredCount> m_stored{};
    tag_sAllTransData m_current{};
    std::string m_sFilePath;
};

AllTransVars* GetAllTransVars();
