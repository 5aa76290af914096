#include "model/ShotBoxVars.h"

#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/TextEncoding.h"

#include <memory>

namespace {

bool ValidNumbers(short slot, unsigned char card, unsigned char channel, unsigned char keyFrame) {
    return slot >= 0 && slot < ShotBoxVars::kSlotCount && card <= 1 && channel <= 1 && keyFrame <= 1;
}

bool ValidSlot(int slot) {
    return slot >= 0 && slot < ShotBoxVars::kSlotCount;
}

std::string DefaultName(int slot) {
    return "SHOT-" + std::to_string(slot + 1);
}

// The form a shot is written and recalled in: every value flagged but the source, which a recall must not change.
KeyFrameSettings RecallForm(const KeyFrameSettings& stored, unsigned char instance) {
    KeyFrameSettings form = stored;
    form.SetInstance(instance);
    form.SetAll();
    form.GetSrcSettings().UnSetAll();
    return form;
}

} // namespace

ShotBoxVars::ShotBoxVars(tag_eSysErrors* status) {
    InitData();
    GetNonVolatileMgr()->GetNvFileName(NV_SHOTBOX, &m_sFilePath);
    const int loaded = Load();
    if (status)
        *status = static_cast<tag_eSysErrors>(loaded);
}

ShotBoxVars::~ShotBoxVars() {
    GenericMutexLocker guard(m_lock);
}

void ShotBoxVars::InitData() {
    GenericMutexLocker guard(m_lock);
    for (int n = 0; n < kSlotCount; ++n)
        m_aSlots[n].name = DefaultName(n);
}

int ShotBoxVars::Load() {
    GenericMutexLocker guard(m_lock);
    return LoadNvFile<FrameXMLData>(NV_SHOTBOX, m_sFilePath, "ShotBoxVars",
                                    [this](FrameXMLData& store) { LoadData(&store, true); });
}

int ShotBoxVars::ReadAfresh() {
    AdoptNvFileAfresh(m_lock, NV_SHOTBOX, m_sFilePath, [this] { InitData(); });
    return Load();
}

int ShotBoxVars::Save() {
    GenericMutexLocker guard(m_lock);
    tag_eSysErrors created = SYS_OK;
    FrameXMLData store(static_cast<const char*>(nullptr), &created);
    const int filled = SaveData(&store);
    if (filled != SYS_OK)
        return filled;
    return SaveNvFile(store, m_sFilePath);
}

int ShotBoxVars::DeleteNV() {
    GenericMutexLocker guard(m_lock);
    return RemoveNvFile(m_sFilePath);
}

int ShotBoxVars::VerifyData(DataStorage* store) {
    return store ? SYS_OK : SYS_FAILURE;
}

int ShotBoxVars::SaveData(FrameDataStorage* store) {
    if (!store)
        return SYS_FAILURE;
    GenericMutexLocker guard(m_lock);
    const int opened = store->CreateAndSelectSection(DL_ShotboxVars, 0, true);
    if (opened != SYS_OK)
        return opened;
    for (unsigned n = 0; n < kSlotCount; ++n) {
        const Slot& slot = m_aSlots[n];
        store->CreateAndSelectSection(DL_Shotbox, n, true);
        store->AddUINT32(DL_Used, slot.used, true);
        store->AddString(DL_Name_527, slot.name.c_str(), true);
        if (slot.used)
            RecallForm(slot.keyFrame, slot.keyFrame.GetInstance()).ToXML(*store, XML_QUERY_ALL, true);
        store->UnSelectSection(DL_Shotbox, n);
    }
    store->UnSelectSection(DL_ShotboxVars, 0);
    return SYS_OK;
}

int ShotBoxVars::LoadData(FrameDataStorage* store, bool) {
    if (!store)
        return SYS_FAILURE;
    GenericMutexLocker guard(m_lock);
    const int entered = store->SelectSection(DL_ShotboxVars, 0);
    if (entered != SYS_OK)
        return entered;
    for (unsigned n = 0; n < kSlotCount; ++n) {
        if (store->SelectSection(DL_Shotbox, n) != SYS_OK)
            continue;
        Slot& slot = m_aSlots[n];
        tag_eSysErrors nameRead = SYS_OK;
        const char* nameText = store->GetString(DL_Name_527, &nameRead);
        const bool named = nameRead == SYS_OK && nameText;

        // Shots are written as key frame 0; files from before that may hold key frame 1.
        KeyFrameHandler handler;
        if (store->SelectSection(DL_KyFrm, 0) == SYS_OK)
            store->UnSelectSection(DL_KyFrm, 0);
        else
            handler.Init(1);
        const int applied = handler.ProcessXMLSettings(*store, &slot.keyFrame, nullptr);

        unsigned used = 0;
        const int usedRead = store->GetUINT32(DL_Used, &used, false, 0, 0, 0);
        if (usedRead != SYS_OK || applied != SYS_OK || (!named && used == 0)) {
            slot.used = 0;
        } else if (!named) {
            // A blank name is written as no element at all; freeing the shot for it would lose its key frame.
            slot.used = 1;
            slot.name.clear();
        } else {
            slot.used = used != 0 ? 1 : 0;
            // A file from before the program kept one encoding may hold the name as 8-bit text.
            slot.name = Utf8FromStored(nameText);
        }
        store->UnSelectSection(DL_Shotbox, n);
    }
    store->UnSelectSection(DL_ShotboxVars, 0);
    return SYS_OK;
}

template <typename Change> int ShotBoxVars::ChangeAndSave(short slot, Change change) {
    int saved = SYS_OK;
    {
        GenericMutexLocker guard(m_lock);
        change(m_aSlots[slot]);
        saved = Save();
    }
    UpdateGUI(slot, true);
    if (saved != SYS_OK)
        SayChangeNotSaved("Shot box " + std::to_string(slot + 1));
    return saved;
}

// Each change saves the file at once: while a restore waits for Restart the shot stays as it is (the page is told it
// again, so it shows what is kept) and the restored file is not written.
bool ShotBoxVars::RefusedWhileRestoreWaits(int slot) const {
    if (!RefuseWhileRestoreAwaitsRestart())
        return false;
    UpdateGUI(slot, true);
    return true;
}

int ShotBoxVars::StoreShotbox(short slot, unsigned char card, unsigned char channel, unsigned char keyFrame) {
    if (!ValidNumbers(slot, card, channel, keyFrame))
        return SYS_RANGE;
    if (RefusedWhileRestoreWaits(slot))
        return SYS_WRONG_TYPE;
    // Read from the frame model before the lock is taken: a Save All holds the frame's lock while it takes this one.
    ShotBoxFrameIF* frame = m_pFrame.load();
    std::optional<KeyFrameSettings> copied =
        frame ? frame->CopyKeyFrameSettings(card, channel, keyFrame) : std::optional<KeyFrameSettings>();
    if (!copied)
        return SYS_MISSING_IF;
    KeyFrameSettings& shot = *copied;
    // Stored as key frame 0 whatever it was taken from, so that it loads back; a recall renumbers it anyway.
    shot.SetInstance(0);
    shot.GetSrcSettings().UnSetAll();
    return ChangeAndSave(slot, [&shot](Slot& target) {
        target.used = 1;
        target.keyFrame = shot;
    });
}

int ShotBoxVars::CopyShotbox(short slot, unsigned char card, unsigned char channel, unsigned char keyFrame) {
    if (!ValidNumbers(slot, card, channel, keyFrame))
        return SYS_RANGE;
    const Slot source = *GetSlot(slot);
    if (!source.used)
        return SYS_OK;
    ShotBoxFrameIF* frame = m_pFrame.load();
    if (!frame)
        return SYS_MISSING_IF;
    return frame->RecallKeyFrame(card, channel, RecallForm(source.keyFrame, keyFrame));
}

int ShotBoxVars::DeleteShotbox(short slot) {
    if (!ValidSlot(slot))
        return SYS_RANGE;
    if (RefusedWhileRestoreWaits(slot))
        return SYS_WRONG_TYPE;
    return ChangeAndSave(slot, [slot](Slot& target) {
        target.used = 0;
        target.name = DefaultName(slot);
    });
}

int ShotBoxVars::SetShotboxName(short slot, const QString& name) {
    if (!ValidSlot(slot))
        return SYS_RANGE;
    if (RefusedWhileRestoreWaits(slot))
        return SYS_WRONG_TYPE;
    return ChangeAndSave(slot, [text = name.toStdString()](Slot& target) { target.name = text; });
}

void ShotBoxVars::UpdateGUI(int slot, bool force) const {
    IGuiControlInterface* gui = GetGUIControl();
    if (!gui || !ValidSlot(slot))
        return;
    // The GUI is told outside the lock, from a copy.
    const Slot s = *GetSlot(slot);
    if (!s.used && !force)
        return;
    gui->FrameValueChanged(QString::number(slot + 1), QString(prop::DVES_ShotGetInfo),
                           QStringLiteral("%1|%2").arg(s.used ? 1 : 0).arg(QString::fromStdString(s.name)));
}

void ShotBoxVars::SendInitDataToGUI() const {
    for (int n = 0; n < kSlotCount; ++n)
        UpdateGUI(n, false);
}

std::optional<ShotBoxVars::Slot> ShotBoxVars::GetSlot(int slot) const {
    if (!ValidSlot(slot))
        return std::nullopt;
    GenericMutexLocker guard(m_lock);
    return m_aSlots[slot];
}

ShotBoxVars* GetShotBoxVars() {
    static const std::unique_ptr<ShotBoxVars> instance = std::make_unique<ShotBoxVars>(nullptr);
    return instance.get();
}
