#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/GenericMUTEX.h"
#include "frame/FrameRegistersIF.h"
#include "memory/Preset.h"

#include <QString>

#include <array>
#include <atomic>
#include <memory>

// The single owner of the memory registers: one recall-mode object per register 0 to 1000, read from its files, and
// the active register the operator is about to store or recall, with the operator's enables. Changes of the active
// register are mirrored to the panels and the GUI through the frame root's controller section.
//
// The lock is recursive and held for the whole of each locked operation, file work and the sending of a recall
// included. Every locked operation takes it through a scoped guard, and the in-progress flag of a store or recall is
// cleared by a guard too, so that no return path leaves either behind. The GUI, the panel's threads and the remote
// clients' threads all reach the registers, and a store, a reload or a change of the active register replaces an
// object: so the queries take the lock too, answer copies, and no pointer to a register object leaves the lock
// (ReadRegister and ReadActive lend one for the length of a call).
class PresetMgr : public MemoryRegistersIF {
public:
    static constexpr int kRegisters = Preset::kLastRegister + 1;

    PresetMgr();
    ~PresetMgr() override;
    PresetMgr(const PresetMgr&) = delete;
    PresetMgr& operator=(const PresetMgr&) = delete;

    // Queries, under the lock. Numbers above 1000 or a missing object give false, 0 or an empty text.
    // Runs read with register n's object (null for none) under the lock and answers what it answers; the object is
    // only lent for the call.
    template <class Read> auto ReadRegister(int n, Read&& read) const {
        Hold hold(*this);
        return read(static_cast<const Preset*>(GetPreset(n)));
    }
    // The same with the register being edited (null for none).
    template <class Read> auto ReadActive(Read&& read) const {
        Hold hold(*this);
        return read(static_cast<const Preset*>(m_pActive.get()));
    }
    // Runs work under the lock, so that several steps see the registers as one (a listing, a register file written
    // from outside and its reload), and answers what it answers. A caller that takes the panel's memory lock as well
    // takes this one first (see m_lock).
    template <class Work> auto RunLocked(Work&& work) {
        Hold hold(*this);
        return work();
    }
    int GetActiveMemoryNum() const { return m_iActiveNumber; }
    tag_eMemoryStoreRecall GetActiveMode() const override { return m_eActiveMode; }
    bool Exist(int n) const;
    bool ActiveExist() const;
    bool getLock(int n) const;
    int getKeyAssign(int n) const;
    QString getDescription(int n) const;
    // The lowest register whose key assignment is key, or -1.
    int getMemoryWithKeyAssign(int key) const override;
    // Set while the active register is stored or recalled; read without the lock by tally and the link's idle work.
    bool IsInProgress() const override { return m_bInProgress.load(); }

    // Register n's enables.
    int GetFMEEnables(int n, int entry, int me) const;
    int GetHMEEnables(int n, int entry, int index) const;
    int GetSYSEnables(int n, int entry) const;
    int GetAUXSrcEnables(int n, int aux) const;
    int GetAUXRateEnables(int n, int aux) const;
    int GetDVEEnables(int n, int entry) const;
    int GetCustEnables(int n, int entry) const;
    int GetStillEnables(int n, int entry) const;
    bool GetFMEEnablesAvailFlag(int n, int entry, int me) const;
    bool GetFMEEnablesEnabledFlag(int n, int entry, int me) const;
    bool GetHMEEnablesAvailFlag(int n, int entry, int index) const;
    bool GetHMEEnablesEnabledFlag(int n, int entry, int index) const;
    bool GetSYSEnablesAvailFlag(int n, int entry) const;
    bool GetSYSEnablesEnabledFlag(int n, int entry) const;
    bool GetAUXSrcEnablesAvailFlag(int n, int aux) const;
    bool GetAUXSrcEnablesEnabledFlag(int n, int aux) const;
    bool GetAUXRateEnablesAvailFlag(int n, int aux) const;
    bool GetAUXRateEnablesEnabledFlag(int n, int aux) const;
    bool GetDVEEnablesAvailFlag(int n, int entry) const;
    bool GetDVEEnablesEnabledFlag(int n, int entry) const;
    bool GetCustEnablesAvailFlag(int n, int entry) const;
    bool GetCustEnablesEnabledFlag(int n, int entry) const;
    bool GetStillEnablesAvailFlag(int n, int entry) const;
    bool GetStillEnablesEnabledFlag(int n, int entry) const;
    QString GetSYSEnablesString(int n, int entry) const;
    QString GetDVEEnablesString(int n, int entry) const;
    QString GetStillEnablesString(int n, int entry) const;

    // The active register's enables (false without one).
    bool GetActiveFMEEnablesAvailFlag(int entry, int me) const;
    bool GetActiveFMEEnablesEnabledFlag(int entry, int me) const;
    bool GetActiveHMEEnablesAvailFlag(int entry, int index) const;
    bool GetActiveHMEEnablesEnabledFlag(int entry, int index) const;
    bool GetActiveSYSEnablesAvailFlag(int entry) const;
    bool GetActiveSYSEnablesEnabledFlag(int entry) const;
    bool GetActiveAUXSrcEnablesAvailFlag(int aux) const;
    bool GetActiveAUXSrcEnablesEnabledFlag(int aux) const;
    bool GetActiveAUXRateEnablesAvailFlag(int aux) const;
    bool GetActiveAUXRateEnablesEnabledFlag(int aux) const;
    bool GetActiveDVEEnablesAvailFlag(int entry) const;
    bool GetActiveDVEEnablesEnabledFlag(int entry) const;
    bool GetActiveCustEnablesAvailFlag(int entry) const;
    bool GetActiveCustEnablesEnabledFlag(int entry) const;
    bool GetActiveStillEnablesAvailFlag(int entry) const;
    bool GetActiveStillEnablesEnabledFlag(int entry) const;

    // The active register's enables, mirrored to the controller section on success; -9989 without one.
    int SetActiveFMEEnables(int entry, int me, bool on) override;
    int SetActiveHMEEnables(int entry, int index, bool on) override;
    int SetActiveSYSEnables(int entry, const QString& text, bool on) override;
    int SetActiveDVEEnables(int entry, const QString& text, bool on) override;
    int SetActiveCustEnables(int entry, bool on) override;
    int SetActiveStillEnables(int entry, bool on) override;
    int SetActiveAUXSrcEnables(int aux, bool on) override;
    int SetActiveAUXRateEnables(int aux, bool on) override;
    int SetActiveLock(bool lock);
    int SetActiveDescription(const QString& text) override;
    int EnableAllActive();
    int DisableAllActive();
    // A report of aux mixers or cards: the active register in store mode re-checks which auxes it can store. Such
    // reports come under the frame's global lock, which a store or recall takes under this lock; so these never wait
    // for it: while another thread holds it, the re-check is left to that thread, which runs it as it lets go.
    int HandleAUXMixerStateChange();
    int HandleAUXCardStateChange();

    // Mode 1 store, 2 recall, anything else none.
    int SetActiveMode(tag_eMemoryStoreRecall mode, int number, bool force) override;
    int ShowActiveMode() override;
    int ProcessDataActive();

    int setLock(int n, bool lock) override;
    int setKeyAssign(int n, int key) override;
    int setDescription(int n, const QString& text) override;
    // Refuses a locked register (SYS_WRONG_TYPE).
    int Delete(int n) override;
    // Every register, locked or not.
    int DeleteNV() override;
    int LoadData();
    int RefreshPresetInfoAfterStore(unsigned short n);
    // Register n's control file (control) or frame file, received whole from outside (a remote client's MEMPUT):
    // written through a temporary file and a rename and the register read again, in one step under the lock, so a
    // store of the same register comes wholly before or after it. Refused (-9998, said on the screen) while a restore
    // waits for Restart, whenever the document arrives; -9999 when the file could not be written.
    int ReplaceRegisterFile(int n, bool control, const DataStorage& document);
    void UpdateGUI(int n, bool force) override;

private:
    class InProgress;
    // The lock for one operation; the outermost hold runs the aux re-checks left meanwhile before it lets go.
    class Hold {
    public:
        // taken: the caller has just taken the lock itself, and the hold releases it.
        explicit Hold(const PresetMgr& manager, bool taken = false);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        const PresetMgr& m_manager;
    };

    // The aux re-checks a report asks for.
    enum AuxRecheck : int { kRecheckRates = 1, kRecheckSourcesAndRates = 3 };
    int RecheckAux(AuxRecheck recheck);
    // Under the lock: runs the re-checks asked for so far. The active register is the manager's state, not the
    // manager object itself, so the queries' holds run them too.
    int RunAuxRechecks() const;
    Preset* GetPreset(int n) const;
    // Asks register n's object, or the active one, under the lock; the empty answer for none.
    template <class R, class... P, class... A>
    R AskRegister(int n, R (Preset::*query)(P...) const, R empty, A... args) const {
        Hold hold(*this);
        const Preset* preset = GetPreset(n);
        return preset != nullptr ? (preset->*query)(args...) : empty;
    }
    template <class R, class... P, class... A> R AskActive(R (Preset::*query)(P...) const, R empty, A... args) const {
        Hold hold(*this);
        const Preset* preset = m_pActive.get();
        return preset != nullptr ? (preset->*query)(args...) : empty;
    }

    int SetAllActive(bool on);
    // Deletes register n's files whatever its lock, and shows it gone; the caller holds the lock.
    int Remove(int n);
    // Replaces register n's object by one read from its files; whether it read them.
    bool ReloadRegister(int n);
    void MirrorAuxEnables(bool source, bool rate, int aux) const;
    // Shows every enable of the active register on the controller section, entry by entry.
    void MirrorActiveEnables() const;
    // Gives existing register n the key, taking it from any other that holds it, whole or not at all: the first
    // write's failure, with every register's key as it was. The caller holds the lock.
    int GiveKey(int n, int key);
    // A short-cut key recalls one register: register n, the latest to get it, takes it from any other that holds it.
    // The caller holds the lock.
    void TakeKeyFromOthers(int n, int key);
    // Register n, renamed, rewritten or deleted elsewhere, is the one armed for recall: the armed recall takes it as
    // it is now, its parts and name (built when n was typed before it was stored, dropped when n was deleted).
    void FollowActiveRecall(int n);

    // Lock order: this lock, then the panel's "MemoryPanel mutex", then the frame's "Global FrameComm mutex". The
    // manager mirrors its changes under this lock, and the panel's keypad follows them under its own; so the keypad
    // takes this lock before its own wherever it may call the manager. A thread that holds the global lock (a frame
    // report being applied) never waits for this lock (see HandleAUXCardStateChange).
    mutable GenericMUTEX m_lock{"PresetMgr mutex"};
    // How deep the holding thread holds the lock through Hold; changed only by that thread.
    mutable int m_iHoldDepth = 0;
    mutable std::atomic<int> m_auxRecheck{0};
    std::array<std::unique_ptr<Preset>, kRegisters> m_registers;
    std::unique_ptr<Preset> m_pActive;
    std::atomic<tag_eMemoryStoreRecall> m_eActiveMode{kMemoryModeNone};
    std::atomic<int> m_iActiveNumber{0};
    std::atomic<bool> m_bInProgress{false};
};

// The program's manager, created on the first call.
PresetMgr* GetPresetMgr();
// Shutdown: destroys the manager; the next GetPresetMgr builds a new one.
void DeletePresetMgr();
