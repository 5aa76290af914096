/*
 * Keeps the selection of aux buses, full banks and half bank that take part in an all-transition,
 * together with its stored copies, and moves them between memory, an XML file and the GUI.
 * Construction sets defaults, loads the file over them and recalls stored selection 0 as the
 * current one. The single-flag setters change just the current selection; SaveAllTrans, SetCurrent
 * and ChooseCurrent with learn carry it into a stored one. One lock guards both, and it must be
 * recursive, since SaveAllTrans calls Save and Save calls SaveData with it held. The GUI is told
 * from a copy after the lock is released.
 */
#include "foundation/AllTransVars.h"

#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace {

constexpr int kFMECount = 2;

// No aux bus; both full banks and the half bank.
tag_sAllTransData DefaultSelection() {
    // The braces clear the aux flags, so just the banks need setting. TellGUI would send this
    // selection as "100,101,102".
    tag_sAllTransData data{};
    data.fme[0] = data.fme[1] = 1;
    data.hme = 1;
    return data;
}

bool InRange(int n, int count) {
    return n >= 0 && n < count;
}

void WriteFlag(FrameDataStorage& store, eDataLabel section, unsigned instance, unsigned char flag) {
    // The section is opened and closed again here, so the caller's section is the selected one for
    // the next flag. Any nonzero flag is written as 1.
    store.CreateAndSelectSection(section, instance, true);
    store.AddUINT32(DL_Trans, flag != 0 ? 1 : 0, true);
    store.UnSelectSection(section, instance);
}

void ReadFlag(FrameDataStorage& store, eDataLabel section, unsigned instance, unsigned char* flag) {
    // Nothing was opened when the selection fails, so there is nothing to close, and the flag
    // keeps the default or earlier value it had.
    if (store.SelectSection(section, instance) != SYS_OK)
        return;
    unsigned value = 0;
    if (store.GetUINT32(DL_Trans, &value, false, 0, 0, 0) == SYS_OK)
        *flag = value != 0 ? 1 : 0;
    // Closed even when the value was missing; otherwise the next flag would be looked up inside
    // this section.
    store.UnSelectSection(section, instance);
}

} // namespace

int ResetAllTransVars(tag_sAllTransData* data) {
    // Unlike DefaultSelection this leaves the banks off as well, so the result selects nothing at
    // all.
    if (!data)
        return SYS_MISSING_IF;
    *data = tag_sAllTransData{};
    return SYS_OK;
}

int AllTransVarsToXML(FrameDataStorage* store, const tag_sAllTransData* data, int n) {
    if (!store || !data)
        return SYS_MISSING_IF;
    const auto instance = static_cast<unsigned>(n);
    store->CreateAndSelectSection(DL_AllTrans, instance, true);
    for (unsigned aux = 0; aux < AllTransVars::kAuxCount; ++aux)
        WriteFlag(*store, DL_Aux, aux, data->aux[aux]);
    for (unsigned bank = 0; bank < kFMECount; ++bank)
        WriteFlag(*store, DL_FME, bank, data->fme[bank]);
    // There is one half bank, hence the fixed instance 0.
    WriteFlag(*store, DL_HME, 0, data->hme);
    store->UnSelectSection(DL_AllTrans, instance);
    return SYS_OK;
}

int AllTransVarsFromXML(FrameDataStorage* store, tag_sAllTransData* data, int n) {
    if (!store || !data)
        return SYS_MISSING_IF;
    const auto instance = static_cast<unsigned>(n);
    // A missing section leaves the record untouched, which lets LoadData keep the default for a
    // selection the file lacks.
    if (store->SelectSection(DL_AllTrans, instance) != SYS_OK)
        return SYS_FAILURE;
    for (unsigned aux = 0; aux < AllTransVars::kAuxCount; ++aux)
        ReadFlag(*store, DL_Aux, aux, &data->aux[aux]);
    for (unsigned bank = 0; bank < kFMECount; ++bank)
        ReadFlag(*store, DL_FME, bank, &data->fme[bank]);
    ReadFlag(*store, DL_HME, 0, &data->hme);
    store->UnSelectSection(DL_AllTrans, instance);
    return SYS_OK;
}

AllTransVars::AllTransVars(tag_eSysErrors* status) {
    // The order matters: the defaults must stand before Load, which overwrites just what the file
    // holds, and Load needs the path. The recall comes last and runs whether or not the load
    // succeeded, so the current selection is either the file's selection 0 or the default.
    InitData();
    GetNonVolatileMgr()->GetNvFileName(NV_ALL_TRANS, &m_sFilePath);
    const int loaded = Load();
    if (status)
        *status = static_cast<tag_eSysErrors>(loaded);
    RecallAllTrans(0, false);
}

AllTransVars::~AllTransVars() {
    // Waits for a thread that is still inside a locked method before the members go.
    GenericMutexLocker guard(m_lock);
}

void AllTransVars::InitData() {
    GenericMutexLocker guard(m_lock);
    m_stored.fill(DefaultSelection());
    m_current = DefaultSelection();
}

int AllTransVars::Load() {
    GenericMutexLocker guard(m_lock);
    return LoadNvFile<FrameXMLData>(NV_ALL_TRANS, m_sFilePath, "AllTransVars",
                                    [this](FrameXMLData& store) { LoadData(&store, true); });
}

int AllTransVars::ReadAfresh() {
    // InitData is handed over as the step that restores the defaults. Load fills just the stored
    // selections, so the recall after it is needed to bring selection 0 into force, as in the
    // constructor.
    AdoptNvFileAfresh(m_lock, NV_ALL_TRANS, m_sFilePath, [this] { InitData(); });
    const int loaded = Load();
    RecallAllTrans(0, false);
    return loaded;
}

int AllTransVars::Save() {
    GenericMutexLocker guard(m_lock);
    // The document is built in memory first; if filling it fails, the method returns before the
    // file is written.
    tag_eSysErrors created = SYS_OK;
    FrameXMLData store(static_cast<const char*>(nullptr), &created);
    const int filled = SaveData(&store);
    if (filled != SYS_OK)
        return filled;
    return SaveNvFile(store, m_sFilePath);
}

int AllTransVars::DeleteNV() {
    GenericMutexLocker guard(m_lock);
    return RemoveNvFile(m_sFilePath);
}

int AllTransVars::SaveData(FrameDataStorage* store) {
    if (!store)
        return SYS_FAILURE;
    GenericMutexLocker guard(m_lock);
    const int opened = store->CreateAndSelectSection(DL_AllTransVars, 0, true);
    if (opened != SYS_OK)
        return opened;
    // Selection n is written under instance n, the number LoadData looks it up by, so the order of
    // the array is part of the file's format.
    for (int n = 0; n < kStoredCount; ++n)
        AllTransVarsToXML(store, &m_stored[n], n);
    store->UnSelectSection(DL_AllTransVars, 0);
    return SYS_OK;
}

int AllTransVars::LoadData(FrameDataStorage* store, bool) {
    if (!store)
        return SYS_FAILURE;
    GenericMutexLocker guard(m_lock);
    // Without the outer section the stored selections stay as they are and the store's own status
    // is returned.
    const int entered = store->SelectSection(DL_AllTransVars, 0);
    if (entered != SYS_OK)
        return entered;
    for (int n = 0; n < kStoredCount; ++n)
        AllTransVarsFromXML(store, &m_stored[n], n);
    store->UnSelectSection(DL_AllTransVars, 0);
    return SYS_OK;
}

int AllTransVars::VerifyData(DataStorage* store) {
    // Tests just that there is a store; its contents are not looked at.
    return store ? SYS_OK : SYS_FAILURE;
}

int AllTransVars::ResetAllTrans(int n, bool tellGUI) {
    if (!InRange(n, kStoredCount))
        return SYS_RANGE;
    // The stored selection goes back to the default while the one in force stays, so the GUI is
    // told the unchanged current selection. The copy is taken under the lock and sent after it.
    tag_sAllTransData current{};
    {
        GenericMutexLocker guard(m_lock);
        m_stored[n] = DefaultSelection();
        current = m_current;
    }
    if (tellGUI)
        TellGUI(current);
    return SYS_OK;
}

int AllTransVars::RecallAllTrans(int n, bool tellGUI) {
    if (!InRange(n, kStoredCount))
        return SYS_RANGE;
    tag_sAllTransData current{};
    {
        GenericMutexLocker guard(m_lock);
        // Replaces the whole current selection; flags changed since the last learn are lost.
        m_current = m_stored[n];
        current = m_current;
    }
    if (tellGUI)
        TellGUI(current);
    return SYS_OK;
}

int AllTransVars::SaveAllTrans(int n, bool sayFailure) {
    if (!InRange(n, kStoredCount))
        return SYS_RANGE;
    // The stored selections stay as the restored file holds them until the restart reads it.
    if (RefuseWhileRestoreAwaitsRestart())
        return SYS_WRONG_TYPE;
    int saved = SYS_OK;
    {
        // The copy and the save share one hold of the lock, so no other thread can change the
        // selections between learning and writing.
        GenericMutexLocker guard(m_lock);
        m_stored[n] = m_current;
        saved = Save();
    }
    if (sayFailure && saved != SYS_OK)
        SayNotSaved();
    return saved;
}

int AllTransVars::SetCurrent(tag_sAllTransData data) {
    {
        GenericMutexLocker guard(m_lock);
        // Becomes stored selection 0 as well, but in memory alone: the file gets it with the next
        // save.
        m_stored[0] = data;
        m_current = data;
    }
    TellGUI(data);
    return SYS_OK;
}

int AllTransVars::ChooseCurrent(const tag_sAllTransData& chosen, bool learn) {
    // Refused before the lock is taken: the refusal puts up a message. The selection in force still changes.
    const bool refused = learn && RefuseWhileRestoreAwaitsRestart();
    int saved = SYS_OK;
    {
        GenericMutexLocker guard(m_lock);
        m_current = chosen;
        if (learn && !refused) {
            m_stored[0] = m_current;
            saved = Save();
        }
    }
    // Said outside the lock: the GUI may take its time.
    if (saved != SYS_OK)
        SayNotSaved();
    // After a refusal nothing was written and saved is still SYS_OK, so the operator sees the
    // refusal and not a second message about a failed save.
    return refused ? SYS_WRONG_TYPE : saved;
}

void AllTransVars::SayNotSaved() {
    SayChangeNotSaved("The all-transition selection");
}

tag_sAllTransData AllTransVars::GetCurrent() const {
    GenericMutexLocker guard(m_lock);
    return m_current;
}

int AllTransVars::ClearCurrent() {
    // Turns the banks off too. The stored selections are not touched, so a recall brings one back.
    GenericMutexLocker guard(m_lock);
    return ResetAllTransVars(&m_current);
}

bool AllTransVars::GetAuxChecked(int aux) const {
    GenericMutexLocker guard(m_lock);
    // The range test must come first: it keeps a number such as 30 or -1 from being used as an
    // index, and the answer is then false.
    return InRange(aux, kAuxCount) && m_current.aux[aux] != 0;
}

bool AllTransVars::GetFMEChecked(int bank) const {
    GenericMutexLocker guard(m_lock);
    return InRange(bank, kFMECount) && m_current.fme[bank] != 0;
}

bool AllTransVars::GetHMEChecked() const {
    GenericMutexLocker guard(m_lock);
    return m_current.hme != 0;
}

int AllTransVars::setAuxChecked(int aux, bool checked) {
    GenericMutexLocker guard(m_lock);
    // A bus number out of range changes nothing and still returns SYS_OK, so the result does not
    // tell whether a flag was set.
    if (InRange(aux, kAuxCount))
        m_current.aux[aux] = checked ? 1 : 0;
    return SYS_OK;
}

int AllTransVars::SetFMEChecked(int bank, bool checked) {
    GenericMutexLocker guard(m_lock);
    if (InRange(bank, kFMECount))
        m_current.fme[bank] = checked ? 1 : 0;
    return SYS_OK;
}

int AllTransVars::SetHMEChecked(bool checked) {
    GenericMutexLocker guard(m_lock);
    m_current.hme = checked ? 1 : 0;
    return SYS_OK;
}

void AllTransVars::UpdateGUI(int n) {
    // The number is just checked for range; what goes to the GUI is the current selection, not
    // stored selection n. GetCurrent returns a copy, so the lock is free again before the GUI is
    // called.
    if (InRange(n, kStoredCount))
        TellGUI(GetCurrent());
}

void AllTransVars::TellGUI(const tag_sAllTransData& current) {
    IGuiControlInterface* gui = GetGUIControl();
    if (!gui)
        return;
    // Aux buses by number, then 100 and 101 for the full banks and 102 for the half bank.
    QStringList items;
    // With aux buses 3 and 7, the second full bank and the half bank selected, the text is
    // "3,7,101,102". With nothing selected it is empty and is still sent.
    for (int aux = 0; aux < kAuxCount; ++aux)
        if (current.aux[aux])
            items << QString::number(aux);
    for (int bank = 0; bank < kFMECount; ++bank)
        if (current.fme[bank])
            items << QString::number(100 + bank);
    if (current.hme)
        items << QStringLiteral("102");
    gui->FrameValueChanged(items.join(QLatin1Char(',')), QString(prop::TransitionAllTrans_Sel), QStringLiteral("1"));
}

AllTransVars* GetAllTransVars() {
    // Built on the first call, which therefore reads the file. The null status means the result of
    // that load is not kept. The caller must not delete the pointer.
    static const std::unique_ptr<AllTransVars> instance = std::make_unique<AllTransVars>(nullptr);
    return instance.get();
}
