#pragma once

#include "foundation/FrameDataStorage.h"
#include "foundation/FrameEnums.h"
#include "foundation/SysErrors.h"
#include "frame/FrameRegistersIF.h"
#include "memory/CtrlMemSettings.h"

#include <QString>

#include <array>
#include <memory>
#include <string>

class DVEChannelSettings;
class FrameSettings;
class FrameStatus;

// Codes of the memory registers beyond the common ones.
constexpr tag_eSysErrors kPresetNoData = static_cast<tag_eSysErrors>(-3993);     // register missing or empty
constexpr tag_eSysErrors kPresetNothingSet = static_cast<tag_eSysErrors>(-3996); // store with nothing selected

// The state of one enable entry: not available, available and off, on.
enum class PresetEnable : unsigned char { Unavailable = 0, Off = 1, On = 2 };

// One memory register in store mode (it will write the register's two files from the current state) or in recall
// mode (it has read the two files and will apply them). The enables choose, part by part, what a store takes or a
// recall applies. Register numbers are 0 to 1000; 9999 is the system backup's register, kept in the data directory.
// No lock: the manager's lock guards the registers it owns; the backup register is used on its caller's thread.
class Preset {
public:
    static constexpr unsigned short kLastRegister = 1000;
    static constexpr unsigned short kBackupRegister = 9999;
    static constexpr int kMEEntries = 7;
    static constexpr int kHMEEntries = 6;
    static constexpr int kSYSEntries = 9;
    static constexpr int kAuxes = 30;
    static constexpr int kAuxAll = 255;
    static constexpr int kDVEEntries = 4;
    static constexpr int kCustEntries = 5;
    static constexpr int kStillEntries = 3;

    // M/E entries.
    enum { ME_PGM = 0, ME_PST, ME_KEY1, ME_KEY2, ME_EFFECTS, ME_RATE, ME_TBAR };
    // Half M/E entries.
    enum { HME_PGM = 0, HME_PST, HME_DSK, HME_EFFECTS, HME_RATE, HME_TBAR };
    // System entries.
    enum {
        SYS_INPUT_MAP = 0,
        SYS_TALLY,
        SYS_UNUSED,
        SYS_DVE_ASSIGN,
        SYS_MULTIVIEWER,
        SYS_AUX_SETUP,
        SYS_WIDESCREEN,
        SYS_INPUTS,
        SYS_USER_LISTS,
    };

    // The outcome goes to result: 0, -3993 for a recall of a register without files, -9994 for another mode, or the
    // failure to read the register's files.
    Preset(unsigned short number, const FrameSettings* live, FrameStatus* status, tag_eMemoryStoreRecall mode,
           tag_eSysErrors* result, bool backup);
    ~Preset();
    Preset(const Preset&) = delete;
    Preset& operator=(const Preset&) = delete;

    // The paths of register n: in the "MEM" folder of the data directory, or the data directory itself for the
    // backup register.
    static std::string FramePath(unsigned short number, bool backup);
    static std::string CtrlPath(unsigned short number, bool backup);

    unsigned short GetNumber() const { return m_number; }
    tag_eMemoryStoreRecall GetMode() const { return m_mode; }
    const std::string& GetFramePath() const { return m_framePath; }
    const std::string& GetCtrlPath() const { return m_ctrlPath; }

    // Set-up of the mode; only once (-9999 the second time).
    int setStoreMode();
    int setRecallMode();

    // Both files exist and are not empty.
    bool Exist() const;
    // The recall puts the register's own all-transition selection in force (its custom part's transitions are on).
    bool RestoresAllTransition() const;
    // Removes both files when the register exists.
    int Delete();

    // Store or recall with the enables. A store takes a fresh copy of the live frame settings each time.
    int ProcessData();
    // Store or restore of the whole set-up (the system backup).
    int ProcessDataBackupRestore();

    QString getDescription() const;
    // Nothing happens without a controller part; with write the control file is rewritten from the register and the
    // change shown, or, when the file cannot be written, the register keeps what it had and the write's status is
    // returned (nothing shown).
    int setDescription(const QString& text, bool write);
    int setLock(bool lock, bool write);
    int setKeyAssign(int key, bool write);
    bool getLock() const;
    int getKeyAssign() const;

    // -9994 for an entry beyond the group (M/E above 1, half M/E other than 0, aux 30 to 254).
    int SetFMEEnables(int entry, int me, bool on);
    int SetHMEEnables(int entry, int index, bool on);
    int SetSYSEnables(int entry, const QString& text, bool on);
    int SetDVEEnables(int entry, const QString& text, bool on);
    int SetCustEnables(int entry, bool on);
    int SetStillEnables(int entry, bool on);
    int SetAUXSrcEnables(int aux, bool on, bool keepChoice, bool refresh);
    int SetAUXRateEnables(int aux, bool on, bool keepChoice, bool refresh);

    // Raw states (0 outside the group); the avail variants are true for a state other than 0 and the enabled ones
    // for 2, for the all-entries index when any entry is.
    int GetFMEEnables(int entry, int me) const;
    int GetHMEEnables(int entry, int index) const;
    int GetSYSEnables(int entry) const;
    int GetAUXSrcEnables(int aux) const;
    int GetAUXRateEnables(int aux) const;
    int GetDVEEnables(int entry) const;
    int GetCustEnables(int entry) const;
    int GetStillEnables(int entry) const;
    bool GetFMEEnablesAvailFlag(int entry, int me) const;
    bool GetFMEEnablesEnabledFlag(int entry, int me) const;
    bool GetHMEEnablesAvailFlag(int entry, int index) const;
    bool GetHMEEnablesEnabledFlag(int entry, int index) const;
    bool GetSYSEnablesAvailFlag(int entry) const;
    bool GetSYSEnablesEnabledFlag(int entry) const;
    bool GetAUXSrcEnablesAvailFlag(int aux) const;
    bool GetAUXSrcEnablesEnabledFlag(int aux) const;
    bool GetAUXRateEnablesAvailFlag(int aux) const;
    bool GetAUXRateEnablesEnabledFlag(int aux) const;
    bool GetDVEEnablesAvailFlag(int entry) const;
    bool GetDVEEnablesEnabledFlag(int entry) const;
    bool GetCustEnablesAvailFlag(int entry) const;
    bool GetCustEnablesEnabledFlag(int entry) const;
    bool GetStillEnablesAvailFlag(int entry) const;
    bool GetStillEnablesEnabledFlag(int entry) const;
    QString GetSYSEnablesString(int entry) const;
    QString GetDVEEnablesString(int entry) const;
    QString GetStillEnablesString(int entry) const;

    // Recall mode: reads the register's files again and takes its parts as a recall armed now would find them; a
    // part the operator turned off stays off. The files' failure, or -9994 in another mode.
    int ReadStoredParts();
    // Takes another register object's choices; -9989 for none.
    int CopyEnables(const Preset* other);
    // Store mode: which auxes can be stored, from the aux-output assignments and the cards present.
    int HandleAUXCardOrMixerStateChange();

    void SetDefaultName();
    // The short-cut key the register holds now; 0 for a register not stored yet.
    int KeptKeyAssign() const;
    void InitData(bool available);
    // A backup register's frame settings written by older software lose what that software stored differently.
    int AdjustFromOlderCode(FrameXMLData* document);

    // What the register holds or will hold; null before it is needed.
    FrameSettings* GetFrameSettingsCopy() { return m_pSettings.get(); }
    CtrlMemSettings* GetCtrlMemSettings() { return m_pCtrl.get(); }

private:
    struct Entry {
        PresetEnable state = PresetEnable::Unavailable;
        QString text;
    };
    template <std::size_t N> struct Group {
        std::array<Entry, N> entries;
        // 0 never set, 1 all off, 2 all on.
        int all = 0;
    };
    struct AuxChoice {
        bool chosen = false;
        PresetEnable value = PresetEnable::Off;
    };

    static int StateOf(const Entry& e) { return static_cast<int>(e.state); }
    template <std::size_t N> static int RawState(const Group<N>& group, int entry);
    template <std::size_t N> static bool Avail(const Group<N>& group, int entry, std::size_t all);
    template <std::size_t N> static bool Enabled(const Group<N>& group, int entry, std::size_t all);
    template <std::size_t N> static int SetGroup(Group<N>& group, int entry, bool on);
    template <std::size_t N> static int SetGroupWithText(Group<N>& group, int entry, const QString& text, bool on);
    static void Switch(Entry& entry, bool on);
    static bool IsOn(const Entry& entry) { return entry.state == PresetEnable::On; }

    int SetAUXEnables(Group<kAuxes>& group, std::array<AuxChoice, kAuxes>& choices, int aux, bool on, bool keepChoice,
                      bool refresh);
    bool AuxAssignedWithoutCard(int aux) const;
    bool AuxSourceAvailable(int aux) const;
    bool AuxRateAvailable(int aux) const;

    static DVEChannelSettings* DVEChannel(FrameSettings& settings, int entry);
    void EnsureCtrl();
    // Reads both files into the controller part and the frame settings copy.
    int ReadFiles();
    void DeriveRecallStates();
    int WriteCtrlFile();
    // The fields a change of description, lock or key touches, as they were before it.
    struct OwnFields {
        QString description;
        bool lock = false;
        int key = 0;
    };
    OwnFields TakeOwnFields() const;
    // Writes the control file; when it cannot be written the fields go back to before.
    int WriteCtrlFileOrPutBack(const OwnFields& before);
    int RewriteAndAnnounce(const OwnFields& before);
    void ApplyEnables();
    void ApplyME(int me);
    void ApplyHME();
    void ApplyAux();
    void ApplySystem(int entry);
    void ApplyColorBuckets();
    void ApplyInputs(bool on);
    // Writes both files, or neither: the first failure's status.
    int CommonStore();
    int CommonRecall(bool recallMark, bool adjustVersion, bool sectionNotices);
    void SendDVELastMem(const QString& description);

    unsigned short m_number;
    tag_eMemoryStoreRecall m_mode = kMemoryModeNone;
    const FrameSettings* m_pLiveSettings;
    // Kept for the parts that read the frame's status; the card checks go through the slot translations.
    [[maybe_unused]] FrameStatus* m_pLiveStatus;
    std::unique_ptr<FrameSettings> m_pSettings;
    std::unique_ptr<CtrlMemSettings> m_pCtrl;
    std::string m_framePath;
    std::string m_ctrlPath;
    bool m_bPrepared = false;
    bool m_bNameUntouched = true;
    QString m_sPendingDescription;

    std::array<Group<kMEEntries>, 2> m_ME;
    Group<kHMEEntries> m_HME;
    Group<kSYSEntries> m_SYS;
    Group<kAuxes> m_AUXSrc;
    Group<kAuxes> m_AUXRate;
    Group<kDVEEntries> m_DVE;
    Group<kCustEntries> m_Cust;
    Group<kStillEntries> m_Still;
    std::array<AuxChoice, kAuxes> m_AUXSrcChoice;
    std::array<AuxChoice, kAuxes> m_AUXRateChoice;
};
