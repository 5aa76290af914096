#include "memory/PresetMgr.h"

#include "foundation/AllTransVars.h"
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/NVMgr.h"
#include "frame/Frame.h"
#include "frame/FramePanelIF.h"
#include "memory/MemoryPanelIF.h"
#include "memory/MenuCtrlMemoryIF.h"

#include <mutex>
#include <vector>

namespace {

constexpr int kMessageError = 13;

bool ValidRegister(int n) {
    return n >= 0 && n <= Preset::kLastRegister;
}

bool RegisterFilesExist(int n) {
    const auto number = static_cast<unsigned short>(n);
    return FileSize(Preset::FramePath(number, false).c_str()) > 0 &&
           FileSize(Preset::CtrlPath(number, false).c_str()) > 0;
}

void TellCustomTranslatorChanged(int n) {
    if (CustomButtonsIF* translator = GetCustomButtonsIF())
        translator->HandleMemoryLocationChange(n, true);
}

// A restore waiting for Restart holds the restored register files: nothing writes over them before the restart
// (refused with a message).
bool RefusedWhileRestoreWaits(RefusedAction what = RefusedAction::Save) {
    Frame* frame = GetFrame();
    return frame != nullptr && frame->RefuseWhileRestoreAwaitsRestart(what);
}

// A change of register n that could not be written: said on the screen (a refusal while a restore waits for Restart
// has been said already), and the register shown as it is kept, which the page may have shown changed.
void SayNotWritten(int n, int status, const QString& what, const char* title) {
    if (status == SYS_WRONG_TYPE)
        return;
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->ShowMessage(QStringLiteral("Memory register %1 was not %2: its file could not be written.")
                             .arg(n)
                             .arg(what)
                             .toStdString(),
                         title, kMessageError);
}

// The memory keypad describes the registers it shows; a store tells it itself.
void TellKeypadChanged(int n) {
    if (MemoryPanelHubIF* hub = GetMemoryPanelHub())
        hub->MemoryRegisterChanged(n);
}

} // namespace

// Marks a store or recall in progress for exactly as long as it lives.
class PresetMgr::InProgress {
public:
    explicit InProgress(std::atomic<bool>& flag) : m_flag(flag) { m_flag = true; }
    ~InProgress() { m_flag = false; }
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;

private:
    std::atomic<bool>& m_flag;
};

PresetMgr::Hold::Hold(const PresetMgr& manager, bool taken) : m_manager(manager) {
    if (!taken)
        m_manager.m_lock.getMutex();
    // A store or recall about to run takes the auxes as the latest report left them.
    if (m_manager.m_iHoldDepth++ == 0 && !taken && m_manager.m_auxRecheck != 0)
        m_manager.RunAuxRechecks();
}

PresetMgr::Hold::~Hold() {
    const bool outermost = m_manager.m_iHoldDepth == 1;
    for (;;) {
        if (outermost && m_manager.m_auxRecheck != 0)
            m_manager.RunAuxRechecks();
        --m_manager.m_iHoldDepth;
        m_manager.m_lock.releaseMutex();
        // A report that came between the re-check and the release found the lock still held.
        if (!outermost || m_manager.m_auxRecheck == 0 || m_manager.m_lock.getMutexIfPossible(0) != SYS_OK)
            return;
        ++m_manager.m_iHoldDepth;
    }
}

PresetMgr::PresetMgr() = default;

PresetMgr::~PresetMgr() {
    GenericMutexLocker guard(m_lock);
    m_auxRecheck = 0;
    for (auto& preset : m_registers)
        preset.reset();
    m_pActive.reset();
}

// ----------------------------------------------------------------------------------------------------------------
// Queries

Preset* PresetMgr::GetPreset(int n) const {
    return ValidRegister(n) ? m_registers[static_cast<std::size_t>(n)].get() : nullptr;
}

bool PresetMgr::Exist(int n) const {
    return AskRegister(n, &Preset::Exist, false);
}

bool PresetMgr::ActiveExist() const {
    return AskActive(&Preset::Exist, false);
}

bool PresetMgr::getLock(int n) const {
    return AskRegister(n, &Preset::getLock, false);
}

int PresetMgr::getKeyAssign(int n) const {
    return AskRegister(n, &Preset::getKeyAssign, 0);
}

QString PresetMgr::getDescription(int n) const {
    return AskRegister(n, &Preset::getDescription, QString());
}

int PresetMgr::getMemoryWithKeyAssign(int key) const {
    Hold hold(*this);
    for (int n = 0; n <= Preset::kLastRegister; ++n)
        if (const Preset* preset = GetPreset(n); preset != nullptr && preset->getKeyAssign() == key)
            return n;
    return -1;
}

int PresetMgr::GetFMEEnables(int n, int entry, int me) const {
    return AskRegister(n, &Preset::GetFMEEnables, 0, entry, me);
}
int PresetMgr::GetHMEEnables(int n, int entry, int index) const {
    return AskRegister(n, &Preset::GetHMEEnables, 0, entry, index);
}
int PresetMgr::GetSYSEnables(int n, int entry) const {
    return AskRegister(n, &Preset::GetSYSEnables, 0, entry);
}
int PresetMgr::GetAUXSrcEnables(int n, int entry) const {
    return AskRegister(n, &Preset::GetAUXSrcEnables, 0, entry);
}
int PresetMgr::GetAUXRateEnables(int n, int entry) const {
    return AskRegister(n, &Preset::GetAUXRateEnables, 0, entry);
}
int PresetMgr::GetDVEEnables(int n, int entry) const {
    return AskRegister(n, &Preset::GetDVEEnables, 0, entry);
}
int PresetMgr::GetCustEnables(int n, int entry) const {
    return AskRegister(n, &Preset::GetCustEnables, 0, entry);
}
int PresetMgr::GetStillEnables(int n, int entry) const {
    return AskRegister(n, &Preset::GetStillEnables, 0, entry);
}
bool PresetMgr::GetFMEEnablesAvailFlag(int n, int entry, int me) const {
    return AskRegister(n, &Preset::GetFMEEnablesAvailFlag, false, entry, me);
}
bool PresetMgr::GetFMEEnablesEnabledFlag(int n, int entry, int me) const {
    return AskRegister(n, &Preset::GetFMEEnablesEnabledFlag, false, entry, me);
}
bool PresetMgr::GetHMEEnablesAvailFlag(int n, int entry, int index) const {
    return AskRegister(n, &Preset::GetHMEEnablesAvailFlag, false, entry, index);
}
bool PresetMgr::GetHMEEnablesEnabledFlag(int n, int entry, int index) const {
    return AskRegister(n, &Preset::GetHMEEnablesEnabledFlag, false, entry, index);
}
bool PresetMgr::GetSYSEnablesAvailFlag(int n, int entry) const {
    return AskRegister(n, &Preset::GetSYSEnablesAvailFlag, false, entry);
}
bool PresetMgr::GetSYSEnablesEnabledFlag(int n, int entry) const {
    return AskRegister(n, &Preset::GetSYSEnablesEnabledFlag, false, entry);
}
bool PresetMgr::GetAUXSrcEnablesAvailFlag(int n, int entry) const {
    return AskRegister(n, &Preset::GetAUXSrcEnablesAvailFlag, false, entry);
}
bool PresetMgr::GetAUXSrcEnablesEnabledFlag(int n, int entry) const {
    return AskRegister(n, &Preset::GetAUXSrcEnablesEnabledFlag, false, entry);
}
bool PresetMgr::GetAUXRateEnablesAvailFlag(int n, int entry) const {
    return AskRegister(n, &Preset::GetAUXRateEnablesAvailFlag, false, entry);
}
bool PresetMgr::GetAUXRateEnablesEnabledFlag(int n, int entry) const {
    return AskRegister(n, &Preset::GetAUXRateEnablesEnabledFlag, false, entry);
}
bool PresetMgr::GetDVEEnablesAvailFlag(int n, int entry) const {
    return AskRegister(n, &Preset::GetDVEEnablesAvailFlag, false, entry);
}
bool PresetMgr::GetDVEEnablesEnabledFlag(int n, int entry) const {
    return AskRegister(n, &Preset::GetDVEEnablesEnabledFlag, false, entry);
}
bool PresetMgr::GetCustEnablesAvailFlag(int n, int entry) const {
    return AskRegister(n, &Preset::GetCustEnablesAvailFlag, false, entry);
}
bool PresetMgr::GetCustEnablesEnabledFlag(int n, int entry) const {
    return AskRegister(n, &Preset::GetCustEnablesEnabledFlag, false, entry);
}
bool PresetMgr::GetStillEnablesAvailFlag(int n, int entry) const {
    return AskRegister(n, &Preset::GetStillEnablesAvailFlag, false, entry);
}
bool PresetMgr::GetStillEnablesEnabledFlag(int n, int entry) const {
    return AskRegister(n, &Preset::GetStillEnablesEnabledFlag, false, entry);
}
QString PresetMgr::GetSYSEnablesString(int n, int entry) const {
    return AskRegister(n, &Preset::GetSYSEnablesString, QString(), entry);
}
QString PresetMgr::GetDVEEnablesString(int n, int entry) const {
    return AskRegister(n, &Preset::GetDVEEnablesString, QString(), entry);
}
QString PresetMgr::GetStillEnablesString(int n, int entry) const {
    return AskRegister(n, &Preset::GetStillEnablesString, QString(), entry);
}

bool PresetMgr::GetActiveFMEEnablesAvailFlag(int entry, int me) const {
    return AskActive(&Preset::GetFMEEnablesAvailFlag, false, entry, me);
}
bool PresetMgr::GetActiveFMEEnablesEnabledFlag(int entry, int me) const {
    return AskActive(&Preset::GetFMEEnablesEnabledFlag, false, entry, me);
}
bool PresetMgr::GetActiveHMEEnablesAvailFlag(int entry, int index) const {
    return AskActive(&Preset::GetHMEEnablesAvailFlag, false, entry, index);
}
bool PresetMgr::GetActiveHMEEnablesEnabledFlag(int entry, int index) const {
    return AskActive(&Preset::GetHMEEnablesEnabledFlag, false, entry, index);
}
bool PresetMgr::GetActiveSYSEnablesAvailFlag(int entry) const {
    return AskActive(&Preset::GetSYSEnablesAvailFlag, false, entry);
}
bool PresetMgr::GetActiveSYSEnablesEnabledFlag(int entry) const {
    return AskActive(&Preset::GetSYSEnablesEnabledFlag, false, entry);
}
bool PresetMgr::GetActiveAUXSrcEnablesAvailFlag(int entry) const {
    return AskActive(&Preset::GetAUXSrcEnablesAvailFlag, false, entry);
}
bool PresetMgr::GetActiveAUXSrcEnablesEnabledFlag(int entry) const {
    return AskActive(&Preset::GetAUXSrcEnablesEnabledFlag, false, entry);
}
bool PresetMgr::GetActiveAUXRateEnablesAvailFlag(int entry) const {
    return AskActive(&Preset::GetAUXRateEnablesAvailFlag, false, entry);
}
bool PresetMgr::GetActiveAUXRateEnablesEnabledFlag(int entry) const {
    return AskActive(&Preset::GetAUXRateEnablesEnabledFlag, false, entry);
}
bool PresetMgr::GetActiveDVEEnablesAvailFlag(int entry) const {
    return AskActive(&Preset::GetDVEEnablesAvailFlag, false, entry);
}
bool PresetMgr::GetActiveDVEEnablesEnabledFlag(int entry) const {
    return AskActive(&Preset::GetDVEEnablesEnabledFlag, false, entry);
}
bool PresetMgr::GetActiveCustEnablesAvailFlag(int entry) const {
    return AskActive(&Preset::GetCustEnablesAvailFlag, false, entry);
}
bool PresetMgr::GetActiveCustEnablesEnabledFlag(int entry) const {
    return AskActive(&Preset::GetCustEnablesEnabledFlag, false, entry);
}
bool PresetMgr::GetActiveStillEnablesAvailFlag(int entry) const {
    return AskActive(&Preset::GetStillEnablesAvailFlag, false, entry);
}
bool PresetMgr::GetActiveStillEnablesEnabledFlag(int entry) const {
    return AskActive(&Preset::GetStillEnablesEnabledFlag, false, entry);
}

// ----------------------------------------------------------------------------------------------------------------
// The active register

namespace {
// Runs a change of the active register and, when it succeeds, its mirror on the frame root's controller section.
template <class Change, class Mirror> int ChangeActive(Preset* active, Change&& change, Mirror&& mirror) {
    if (active == nullptr)
        return SYS_MISSING_IF;
    const int result = change(*active);
    if (result == SYS_OK)
        if (Frame* frame = GetFrame())
            mirror(*frame);
    return result;
}
} // namespace

int PresetMgr::SetActiveFMEEnables(int entry, int me, bool on) {
    Hold hold(*this);
    return ChangeActive(
        m_pActive.get(), [&](Preset& p) { return p.SetFMEEnables(entry, me, on); },
        [&](Frame& f) {
            f.SetMemoryFMEModuleEnableMode(static_cast<tag_ePresetFMEEnables>(entry), static_cast<unsigned char>(me),
                                           on);
        });
}

int PresetMgr::SetActiveHMEEnables(int entry, int index, bool on) {
    Hold hold(*this);
    return ChangeActive(
        m_pActive.get(), [&](Preset& p) { return p.SetHMEEnables(entry, index, on); },
        [&](Frame& f) {
            f.SetMemoryHMEModuleEnableMode(static_cast<tag_ePresetHMEEnables>(entry), static_cast<unsigned char>(index),
                                           on);
        });
}

int PresetMgr::SetActiveSYSEnables(int entry, const QString& text, bool on) {
    Hold hold(*this);
    return ChangeActive(
        m_pActive.get(), [&](Preset& p) { return p.SetSYSEnables(entry, text, on); },
        [&](Frame& f) { f.SetMemorySYSModuleEnableMode(static_cast<tag_ePresetSYSEnables>(entry), text, on); });
}

int PresetMgr::SetActiveDVEEnables(int entry, const QString& text, bool on) {
    Hold hold(*this);
    return ChangeActive(
        m_pActive.get(), [&](Preset& p) { return p.SetDVEEnables(entry, text, on); },
        [&](Frame& f) { f.SetMemoryDVEModuleEnableMode(static_cast<tag_ePresetDVEEnables>(entry), text, on); });
}

int PresetMgr::SetActiveCustEnables(int entry, bool on) {
    Hold hold(*this);
    return ChangeActive(
        m_pActive.get(), [&](Preset& p) { return p.SetCustEnables(entry, on); },
        [&](Frame& f) { f.SetMemoryCustModuleEnableMode(static_cast<tag_ePresetCustEnables>(entry), on); });
}

int PresetMgr::SetActiveStillEnables(int entry, bool on) {
    Hold hold(*this);
    return ChangeActive(
        m_pActive.get(), [&](Preset& p) { return p.SetStillEnables(entry, on); },
        [&](Frame& f) { f.SetMemoryStillModuleEnableMode(static_cast<tag_ePresetStillEnables>(entry), on); });
}

void PresetMgr::MirrorAuxEnables(bool source, bool rate, int aux) const {
    Frame* frame = GetFrame();
    if (frame == nullptr || m_pActive == nullptr)
        return;
    const int first = aux == Preset::kAuxAll ? 0 : aux;
    const int last = aux == Preset::kAuxAll ? Preset::kAuxes - 1 : aux;
    for (int a = first; a <= last; ++a) {
        const auto number = static_cast<unsigned char>(a);
        if (source)
            frame->SetMemoryAUXSrcModuleEnableMode(number, m_pActive->GetAUXSrcEnables(a) == 2);
        if (rate)
            frame->SetMemoryAUXRateModuleEnableMode(number, m_pActive->GetAUXRateEnables(a) == 2);
    }
}

int PresetMgr::SetActiveAUXSrcEnables(int aux, bool on) {
    Hold hold(*this);
    if (m_pActive == nullptr)
        return SYS_MISSING_IF;
    const int result = m_pActive->SetAUXSrcEnables(aux, on, false, true);
    if (result == SYS_OK)
        MirrorAuxEnables(true, false, aux);
    return result;
}

int PresetMgr::SetActiveAUXRateEnables(int aux, bool on) {
    Hold hold(*this);
    if (m_pActive == nullptr)
        return SYS_MISSING_IF;
    const int result = m_pActive->SetAUXRateEnables(aux, on, false, true);
    if (result == SYS_OK)
        MirrorAuxEnables(false, true, aux);
    return result;
}

int PresetMgr::SetActiveLock(bool lock) {
    Hold hold(*this);
    if (m_pActive == nullptr)
        return SYS_MISSING_IF;
    m_pActive->setLock(lock, false);
    return SYS_OK;
}

int PresetMgr::SetActiveDescription(const QString& text) {
    Hold hold(*this);
    if (m_pActive == nullptr)
        return SYS_MISSING_IF;
    m_pActive->setDescription(text, false);
    return SYS_OK;
}

int PresetMgr::SetAllActive(bool on) {
    const QString all = QStringLiteral("255");
    int result = SYS_OK;
    for (int step : {SetActiveFMEEnables(Preset::kMEEntries, 0, on), SetActiveFMEEnables(Preset::kMEEntries, 1, on),
                     SetActiveHMEEnables(Preset::kHMEEntries, 0, on), SetActiveAUXSrcEnables(Preset::kAuxAll, on),
                     SetActiveAUXRateEnables(Preset::kAuxAll, on), SetActiveSYSEnables(Preset::kSYSEntries, all, on),
                     SetActiveDVEEnables(Preset::kDVEEntries, all, on), SetActiveCustEnables(Preset::kCustEntries, on),
                     SetActiveStillEnables(Preset::kStillEntries, on)})
        if (step < 0)
            result = step;
    return result;
}

int PresetMgr::EnableAllActive() {
    return SetAllActive(true);
}

int PresetMgr::DisableAllActive() {
    return SetAllActive(false);
}

int PresetMgr::HandleAUXMixerStateChange() {
    return RecheckAux(kRecheckRates);
}

int PresetMgr::HandleAUXCardStateChange() {
    return RecheckAux(kRecheckSourcesAndRates);
}

int PresetMgr::RecheckAux(AuxRecheck recheck) {
    m_auxRecheck |= recheck;
    // Waiting under the global lock for a store or recall that waits for the global lock would hang both.
    if (m_lock.getMutexIfPossible(0) != SYS_OK)
        return SYS_OK;
    Hold hold(*this, true);
    return RunAuxRechecks();
}

int PresetMgr::RunAuxRechecks() const {
    const int recheck = m_auxRecheck.exchange(0);
    if (recheck == 0 || m_pActive == nullptr || m_pActive->GetMode() != kMemoryModeStore)
        return SYS_OK;
    const int result = m_pActive->HandleAUXCardOrMixerStateChange();
    MirrorAuxEnables(recheck == kRecheckSourcesAndRates, true, Preset::kAuxAll);
    return result;
}

int PresetMgr::SetActiveMode(tag_eMemoryStoreRecall mode, int number, bool force) {
    Hold hold(*this);
    Frame* frame = GetFrame();
    if ((mode == m_eActiveMode && number == m_iActiveNumber && !force) || frame == nullptr)
        return SYS_OK;
    const bool modeChanged = mode != m_eActiveMode;
    m_eActiveMode = mode;
    const bool numberChanged = number != m_iActiveNumber || force;
    if (numberChanged)
        m_iActiveNumber = number;

    FrameSettings* live = GetFrameSettings();
    if (live == nullptr)
        return SYS_MISSING_IF;

    tag_eSysErrors built = SYS_OK;
    if (mode == kMemoryModeStore && ValidRegister(number)) {
        auto preset =
            std::make_unique<Preset>(static_cast<unsigned short>(number), live, GetFrameStatus(), mode, &built, false);
        if (m_pActive != nullptr) {
            DebugPrintf("PresetMgr::SetActiveMode(): m_pActivePreset != NULL, exists: %d\r\n", preset->Exist() ? 1 : 0);
            preset->CopyEnables(m_pActive.get());
        } else {
            DebugPrintf("PresetMgr::SetActiveMode(): m_pActivePreset == NULL\r\n");
        }
        m_pActive = std::move(preset);
    } else if (mode == kMemoryModeRecall && number >= 1 && number <= Preset::kLastRegister) {
        m_pActive.reset();
        if (!RegisterFilesExist(number))
            return SYS_NOT_FOUND;
        // Even when its files cannot be read: it is then active with nothing available, and the failure is returned
        // without being mirrored.
        m_pActive =
            std::make_unique<Preset>(static_cast<unsigned short>(number), live, GetFrameStatus(), mode, &built, false);
    } else {
        m_pActive.reset();
    }
    if (built != SYS_OK)
        return built;

    if (modeChanged)
        frame->SetMemoryMode(mode);
    if (numberChanged)
        frame->SetMemoryNumSelected(number);
    return SYS_OK;
}

int PresetMgr::ShowActiveMode() {
    Hold hold(*this);
    Frame* frame = GetFrame();
    return frame != nullptr ? frame->SetMemoryMode(m_eActiveMode) : SYS_MISSING_IF;
}

int PresetMgr::ProcessDataActive() {
    Hold hold(*this);
    InProgress busy(m_bInProgress);
    if (m_pActive == nullptr) {
        DebugPrintf("PresetMgr::ProcessDataActive(): No active preset\r\n");
        return SYS_MISSING_IF;
    }
    const int number = m_iActiveNumber;
    const bool store = m_pActive->GetMode() == kMemoryModeStore;
    if (store) {
        // A register stored from elsewhere since start-up is read first, so that its lock counts.
        if (GetPreset(number) == nullptr && RegisterFilesExist(number))
            ReloadRegister(number);
        if (getLock(number)) {
            if (IGuiControlInterface* gui = GetGUIControl())
                gui->ShowMessage("Memory Register locked. Stored failed", "Error: Store failed", kMessageError);
            return SYS_WRONG_TYPE;
        }
    }
    // While a restore waits for Restart the register files are the restored ones: a store would write over them, and
    // a recall would give the frame the restored register, not the one the Memory page, the panel's line and
    // MEMLIST name and show (they hold the registers read at start-up until the restart).
    if (RefusedWhileRestoreWaits(store ? RefusedAction::Save : RefusedAction::Recall))
        return SYS_WRONG_TYPE;
    const int result = m_pActive->ProcessData();
    if (store && result == SYS_FAILURE)
        SayNotWritten(number, result, QStringLiteral("stored"), "Error: Store failed");
    if (result == SYS_OK) {
        if (store) {
            if (ReloadRegister(number)) {
                UpdateGUI(number, true);
                TellCustomTranslatorChanged(number);
            }
        } else if (m_pActive->Exist()) {
            // The selection the register put in force is kept as one made on a page is: a fresh start finds it.
            MemoryRecallFacts facts;
            facts.ownAllTransition = m_pActive->RestoresAllTransition();
            if (facts.ownAllTransition)
                if (AllTransVars* transitions = GetAllTransVars())
                    transitions->SaveAllTrans(0);
            // The parts as this recall ran them: one turned off for it alone was not recalled.
            for (int aux = 0; aux < MemoryRecallFacts::kAuxes; ++aux)
                facts.auxSources[static_cast<std::size_t>(aux)] =
                    static_cast<unsigned char>(m_pActive->GetAUXSrcEnables(aux));
            if (MenuCtrlMemoryIF* bridge = GetMenuCtrlMemoryIF())
                bridge->SendMemoryRecallPerformed(number, facts);
        }
    }
    return result;
}

// ----------------------------------------------------------------------------------------------------------------
// Registers

bool PresetMgr::ReloadRegister(int n) {
    if (!ValidRegister(n))
        return false;
    tag_eSysErrors built = SYS_OK;
    m_registers[static_cast<std::size_t>(n)] = std::make_unique<Preset>(
        static_cast<unsigned short>(n), GetFrameSettings(), GetFrameStatus(), kMemoryModeRecall, &built, false);
    return built == SYS_OK;
}

int PresetMgr::setLock(int n, bool lock) {
    Hold hold(*this);
    if (!Exist(n))
        return SYS_OK;
    if (RefusedWhileRestoreWaits())
        return SYS_WRONG_TYPE;
    if (const int written = GetPreset(n)->setLock(lock, true); written != SYS_OK) {
        SayNotWritten(n, written, lock ? QStringLiteral("locked") : QStringLiteral("unlocked"), "Error: Save failed");
        UpdateGUI(n, true);
        return written;
    }
    if (n == m_iActiveNumber)
        SetActiveLock(lock);
    return SYS_OK;
}

int PresetMgr::setKeyAssign(int n, int key) {
    Hold hold(*this);
    if (!Exist(n))
        return SYS_OK;
    if (RefusedWhileRestoreWaits())
        return SYS_WRONG_TYPE;
    const int written = GiveKey(n, key);
    if (written != SYS_OK) {
        SayNotWritten(n, written,
                      key > 0 ? QStringLiteral("given short-cut key F%1").arg(key)
                              : QStringLiteral("cleared of its short-cut key"),
                      "Error: Save failed");
        UpdateGUI(n, true);
    }
    return written;
}

int PresetMgr::GiveKey(int n, int key) {
    Preset& preset = *GetPreset(n);
    const int before = preset.getKeyAssign();
    // Register n first: when its file cannot be written, no other register loses the key.
    if (const int written = preset.setKeyAssign(key, true); written != SYS_OK)
        return written;
    if (key <= 0)
        return SYS_OK;
    std::vector<int> taken;
    for (int other = 0; other <= Preset::kLastRegister; ++other) {
        Preset* holder = GetPreset(other);
        if (other == n || holder == nullptr || holder->getKeyAssign() != key)
            continue;
        if (const int written = holder->setKeyAssign(0, true); written != SYS_OK) {
            // Whole or not at all: the key goes back where it was.
            for (const int back : taken)
                GetPreset(back)->setKeyAssign(key, true);
            preset.setKeyAssign(before, true);
            return written;
        }
        taken.push_back(other);
    }
    return SYS_OK;
}

void PresetMgr::TakeKeyFromOthers(int n, int key) {
    if (key <= 0)
        return;
    // Each written change tells the GUI the register's availability, lock, key and name itself.
    for (int other = 0; other <= Preset::kLastRegister; ++other) {
        Preset* preset = GetPreset(other);
        if (other != n && preset != nullptr && preset->getKeyAssign() == key)
            preset->setKeyAssign(0, true);
    }
}

int PresetMgr::setDescription(int n, const QString& text) {
    Hold hold(*this);
    if (!Exist(n))
        return SYS_OK;
    if (RefusedWhileRestoreWaits())
        return SYS_WRONG_TYPE;
    if (const int written = GetPreset(n)->setDescription(text, true); written != SYS_OK) {
        SayNotWritten(n, written, QStringLiteral("renamed"), "Error: Save failed");
        UpdateGUI(n, true);
        return written;
    }
    FollowActiveRecall(n);
    TellKeypadChanged(n);
    return SYS_OK;
}

void PresetMgr::FollowActiveRecall(int n) {
    if (m_eActiveMode != kMemoryModeRecall || m_iActiveNumber != n)
        return;
    // Deleted since it was armed: there is nothing left to recall, as when it was typed before it was stored.
    if (!Exist(n)) {
        m_pActive.reset();
        return;
    }
    // The recall takes the register as it is stored now: its parts (a part the operator turned off stays off), shown
    // on the keypad's lamps and the pages, and its name. One typed before it was stored is there to recall now, its
    // parts shown the same way.
    if (m_pActive == nullptr) {
        tag_eSysErrors built = SYS_OK;
        auto preset = std::make_unique<Preset>(static_cast<unsigned short>(n), GetFrameSettings(), GetFrameStatus(),
                                               kMemoryModeRecall, &built, false);
        if (built != SYS_OK)
            return;
        m_pActive = std::move(preset);
    } else if (m_pActive->ReadStoredParts() != SYS_OK) {
        m_pActive->setDescription(getDescription(n), false);
        return;
    }
    MirrorActiveEnables();
    m_pActive->setDescription(getDescription(n), false);
}

void PresetMgr::MirrorActiveEnables() const {
    Frame* frame = GetFrame();
    if (frame == nullptr || m_pActive == nullptr)
        return;
    const Preset& active = *m_pActive;
    // An entry mirrored with a text carries one; an entry without a choice of its own stands for all of it.
    const auto textOf = [](const QString& text) { return text.isEmpty() ? QStringLiteral("255") : text; };
    for (int me = 0; me < 2; ++me)
        for (int e = 0; e < Preset::kMEEntries; ++e)
            frame->SetMemoryFMEModuleEnableMode(static_cast<tag_ePresetFMEEnables>(e), static_cast<unsigned char>(me),
                                                active.GetFMEEnablesEnabledFlag(e, me));
    for (int e = 0; e < Preset::kHMEEntries; ++e)
        frame->SetMemoryHMEModuleEnableMode(static_cast<tag_ePresetHMEEnables>(e), 0,
                                            active.GetHMEEnablesEnabledFlag(e, 0));
    for (int e = 0; e < Preset::kSYSEntries; ++e)
        frame->SetMemorySYSModuleEnableMode(static_cast<tag_ePresetSYSEnables>(e),
                                            textOf(active.GetSYSEnablesString(e)), active.GetSYSEnablesEnabledFlag(e));
    for (int e = 0; e < Preset::kDVEEntries; ++e)
        frame->SetMemoryDVEModuleEnableMode(static_cast<tag_ePresetDVEEnables>(e),
                                            textOf(active.GetDVEEnablesString(e)), active.GetDVEEnablesEnabledFlag(e));
    for (int e = 0; e < Preset::kCustEntries; ++e)
        frame->SetMemoryCustModuleEnableMode(static_cast<tag_ePresetCustEnables>(e),
                                             active.GetCustEnablesEnabledFlag(e));
    for (int e = 0; e < Preset::kStillEntries; ++e)
        frame->SetMemoryStillModuleEnableMode(static_cast<tag_ePresetStillEnables>(e),
                                              active.GetStillEnablesEnabledFlag(e));
    MirrorAuxEnables(true, true, Preset::kAuxAll);
}

int PresetMgr::Delete(int n) {
    Hold hold(*this);
    if (getLock(n)) {
        DebugPrintf("PresetMgr::Delete(): register %d is locked\r\n", n);
        return SYS_WRONG_TYPE;
    }
    if (Exist(n) && RefusedWhileRestoreWaits())
        return SYS_WRONG_TYPE;
    const int removed = Remove(n);
    if (removed != SYS_OK && Exist(n))
        SayNotWritten(n, removed, QStringLiteral("deleted"), "Error: Delete failed");
    return removed;
}

int PresetMgr::Remove(int n) {
    if (!ValidRegister(n) || GetPreset(n) == nullptr)
        return SYS_OK;
    const bool existed = Exist(n);
    const auto number = static_cast<unsigned short>(n);
    // Both files go, so that a half-written register does not stay behind either. The control file first: while it
    // cannot be removed the register stays whole; once it is gone, so is the register.
    const int ctrl = RemoveNvFile(Preset::CtrlPath(number, false));
    if (ctrl != SYS_OK)
        return ctrl;
    const int frame = RemoveNvFile(Preset::FramePath(number, false));
    ReloadRegister(n);
    UpdateGUI(n, true);
    if (CustomButtonsIF* translator = GetCustomButtonsIF())
        translator->HandleMemoryLocationDelete(n);
    if (existed) {
        FollowActiveRecall(n);
        TellKeypadChanged(n);
    }
    return frame;
}

int PresetMgr::DeleteNV() {
    Hold hold(*this);
    // Refused once, not register by register; the registers then stay as they are named now.
    if (RefusedWhileRestoreWaits())
        return SYS_WRONG_TYPE;
    int result = SYS_OK;
    // A reset clears every register, the locked ones too.
    for (int n = 0; n <= Preset::kLastRegister; ++n)
        if (const int deleted = Remove(n); deleted < 0)
            result = deleted;
    return result;
}

int PresetMgr::LoadData() {
    Hold hold(*this);
    for (int n = 0; n <= Preset::kLastRegister; ++n) {
        ReloadRegister(n);
        UpdateGUI(n, false);
    }
    if (CustomButtonsIF* translator = GetCustomButtonsIF())
        translator->initMemoryLocations();
    return SYS_OK;
}

int PresetMgr::RefreshPresetInfoAfterStore(unsigned short n) {
    Hold hold(*this);
    if (ReloadRegister(n)) {
        // A register file written from outside may bring a short-cut key another register holds.
        TakeKeyFromOthers(n, getKeyAssign(n));
        UpdateGUI(n, true);
        TellCustomTranslatorChanged(n);
        FollowActiveRecall(n);
    }
    TellKeypadChanged(n);
    return SYS_OK;
}

int PresetMgr::ReplaceRegisterFile(int n, bool control, const DataStorage& document) {
    Hold hold(*this);
    if (!ValidRegister(n))
        return SYS_RANGE;
    if (RefusedWhileRestoreWaits())
        return SYS_WRONG_TYPE;
    const auto number = static_cast<unsigned short>(n);
    const std::string path = control ? Preset::CtrlPath(number, false) : Preset::FramePath(number, false);
    if (SaveNvFile(document, path) != SYS_OK)
        return SYS_FAILURE;
    return RefreshPresetInfoAfterStore(number);
}

void PresetMgr::UpdateGUI(int n, bool force) {
    // One register as it is at one moment, not a store's half.
    Hold hold(*this);
    MenuCtrlMemoryIF* bridge = GetMenuCtrlMemoryIF();
    if (bridge == nullptr)
        return;
    const bool exists = Exist(n);
    if (!exists && !force)
        return;
    bridge->SendMemoryAvailLockName(n, exists, getLock(n), getKeyAssign(n), getDescription(n));
    bridge->SendMemoryFMEEnables(n, 0);
    bridge->SendMemoryFMEEnables(n, 1);
    bridge->SendMemoryHMEEnables(n, 0);
    bridge->SendMemoryAUXEnables(n);
    bridge->SendMemorySYSEnables(n);
    bridge->SendMemoryDVEEnables(n);
    bridge->SendMemoryCustEnables(n);
    bridge->SendMemoryStillEnables(n);
}

// ----------------------------------------------------------------------------------------------------------------

namespace {
std::mutex managerLock;
std::unique_ptr<PresetMgr> pManager;
} // namespace

PresetMgr* GetPresetMgr() {
    std::lock_guard<std::mutex> guard(managerLock);
    if (pManager == nullptr)
        pManager = std::make_unique<PresetMgr>();
    return pManager.get();
}

void DeletePresetMgr() {
    std::unique_ptr<PresetMgr> gone;
    {
        std::lock_guard<std::mutex> guard(managerLock);
        gone = std::move(pManager);
    }
}
