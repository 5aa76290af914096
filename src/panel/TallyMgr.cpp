#include "panel/TallyMgr.h"

#include "foundation/GuiControl.h"
#include "foundation/NVMgr.h"
#include "live/BusTranslator.h"

#include <QString>

namespace {
constexpr int kMatrixInputs = 72;
// Bus bits 0 to 31 live in the first word, 32 to 65 in the extension.
constexpr int kTallyBits = 66;
constexpr int kBitsPerWord = 32;

QString TallyOutputDevice(int slot, int output) {
    return QString("%1 %2").arg(slot == 8 ? 8 : 0).arg(output);
}
} // namespace

TallyInfo::TallyInfo(int index) : m_index(index), m_source(index, true) {
    CtrlBusElement unassigned;
    unassigned.InitToUnassigned();
    m_source.SetInputInfo(unassigned);
}

void TallyInfo::SetSource(const CtrlBusElement& source, unsigned slot, unsigned input) {
    const int xpt = static_cast<int>(source.GetXPTInput());
    if (xpt < 0 || xpt >= kMatrixInputs)
        return;
    m_source.SetInputInfo(source);
    m_slot = slot;
    m_input = input;
}

int TallyInfo::SaveData(DataStorage* store) const {
    const auto number = static_cast<unsigned>(m_index + 1);
    const int opened = store->CreateAndSelectSection(DL_TallyInfo, number, true);
    if (opened != SYS_OK)
        return opened;
    m_source.SaveData(store, false, DL_BusButton);
    store->AddUINT32(DL_Slot, m_slot, true);
    store->AddUINT32(DL_Input, m_input, true);
    store->AddUINT32(DL_TallyBits, m_bits, true);
    store->AddUINT32(DL_TallyExtBits, m_extBits, true);
    store->AddUINT32(DL_TallyColor, static_cast<unsigned>(m_color), true);
    return store->UnSelectSection(DL_TallyInfo, number);
}

int TallyInfo::LoadData(DataStorage* store) {
    const auto number = static_cast<unsigned>(m_index + 1);
    const int entered = store->SelectSection(DL_TallyInfo, number);
    if (entered != SYS_OK)
        return entered;
    m_source.LoadData(store, true, false, DL_BusButton);
    unsigned value = 0;
    if (store->GetUINT32(DL_Slot, &value, false, 0, 0, 0) == SYS_OK)
        m_slot = value;
    if (store->GetUINT32(DL_Input, &value, false, 0, 0, 0) == SYS_OK)
        m_input = value;
    if (store->GetUINT32(DL_TallyBits, &value, false, 0, 0, 0) == SYS_OK)
        m_bits = value;
    if (store->GetUINT32(DL_TallyExtBits, &value, false, 0, 0, 0) == SYS_OK)
        m_extBits = value;
    if (store->GetUINT32(DL_TallyColor, &value, false, 0, 0, 0) == SYS_OK)
        m_color = static_cast<int>(value);
    return store->UnSelectSection(DL_TallyInfo, number);
}

void TallyMgr::Initialize(bool /*load*/) {
    GenericMutexLocker guard(m_lock);
    for (int i = 0; i < kOutputs; ++i)
        m_outputs[static_cast<std::size_t>(i)] = std::make_unique<TallyInfo>(i);
    m_bInitialized = true;
}

int TallyMgr::UpdateAllTallyPins(bool /*force*/) {
    return SYS_OK;
}

int TallyMgr::SaveData(DataStorage* store) {
    GenericMutexLocker guard(m_lock);
    if (store == nullptr || !m_bInitialized)
        return SYS_FAILURE;
    const int opened = store->CreateAndSelectSection(DL_Tally, 0, true);
    if (opened != SYS_OK)
        return opened;
    for (const auto& output : m_outputs)
        output->SaveData(store);
    return store->UnSelectSection(DL_Tally, 0);
}

int TallyMgr::LoadData(DataStorage* store, bool /*load*/) {
    GenericMutexLocker guard(m_lock);
    m_bDataLoaded = false;
    if (store == nullptr || !m_bInitialized)
        return SYS_FAILURE;
    const int entered = store->SelectSection(DL_Tally, 0);
    if (entered != SYS_OK)
        return entered;
    m_bDataLoaded = true;
    for (const auto& output : m_outputs)
        output->LoadData(store);
    return store->UnSelectSection(DL_Tally, 0);
}

bool TallyMgr::AnythingSet() const {
    GenericMutexLocker guard(m_lock);
    return m_bDataLoaded;
}

void TallyMgr::SetAll() {
    GenericMutexLocker guard(m_lock);
    m_bDataLoaded = true;
}

void TallyMgr::UnSetAll() {
    GenericMutexLocker guard(m_lock);
    m_bDataLoaded = false;
}

int TallyMgr::CopyData(TallyMgr* other) {
    if (other == nullptr)
        return SYS_MISSING_IF;
    if (other == this)
        return SYS_OK;
    for (int i = 0; i < kOutputs; ++i) {
        // Read under the other's lock, written under this one's, never both at once.
        CtrlBusElement source;
        unsigned slot = 0, input = 0, bits = 0, extBits = 0;
        int color = 3;
        {
            GenericMutexLocker guard(other->m_lock);
            const TallyInfo* theirs = other->GetTallyInfo(i);
            if (theirs == nullptr)
                continue;
            source = theirs->GetSource();
            slot = theirs->GetSlot();
            input = theirs->GetInput();
            bits = theirs->GetBits();
            extBits = theirs->GetExtBits();
            color = theirs->GetColor();
        }
        GenericMutexLocker guard(m_lock);
        if (TallyInfo* mine = GetTallyInfo(i)) {
            mine->SetSource(source, slot, input);
            mine->SetColor(color);
            mine->SetBits(bits, extBits);
        }
    }
    return SYS_OK;
}

TallyInfo* TallyMgr::GetTallyInfo(int index) {
    GenericMutexLocker guard(m_lock);
    if (index < 0 || index >= kOutputs)
        return nullptr;
    return m_outputs[static_cast<std::size_t>(index)].get();
}

int TallyMgr::SetTallyXptInput(int index, XPTInput input, ModuleType module, int slot, int channel, int /*connector*/) {
    BusTranslator* translator = GetBusTranslator();
    if (index < 0 || index >= kOutputs || translator == nullptr)
        return SYS_RANGE;
    std::string label;
    translator->GetXPTLabel(input, label);
    CtrlBusElement source;
    source.InitToXPTInput(label.c_str(), input, module);
    GenericMutexLocker guard(m_lock);
    TallyInfo* output = GetTallyInfo(index);
    if (output == nullptr)
        return SYS_FAILURE;
    output->SetSource(source, static_cast<unsigned>(slot), static_cast<unsigned>(channel));
    return UpdateAllTallyPins(false);
}

int TallyMgr::ClearTallyXptInput(int index) {
    {
        GenericMutexLocker guard(m_lock);
        TallyInfo* output = GetTallyInfo(index);
        if (output == nullptr)
            return SYS_RANGE;
        CtrlBusElement unassigned;
        unassigned.InitToUnassigned();
        output->SetSource(unassigned, output->GetSlot(), output->GetInput());
    }
    SendToGUI(QString::number(index + 1), "Tally_ClearInput", index + 1);
    return UpdateAllTallyPins(false);
}

int TallyMgr::ChangeBit(int index, int bit, bool on) {
    if (bit < 0 || bit >= kTallyBits)
        return SYS_RANGE;
    GenericMutexLocker guard(m_lock);
    TallyInfo* output = GetTallyInfo(index);
    if (output == nullptr)
        return SYS_RANGE;
    unsigned bits = output->GetBits();
    unsigned extBits = output->GetExtBits();
    unsigned& word = bit < kBitsPerWord ? bits : extBits;
    const unsigned mask = 1U << (bit % kBitsPerWord);
    word = on ? (word | mask) : (word & ~mask);
    output->SetBits(bits, extBits);
    return SYS_OK;
}

int TallyMgr::AddTallyOutput(int index, int bit, int slot, int output) {
    const int changed = ChangeBit(index, bit, true);
    if (changed != SYS_OK)
        return changed;
    SendToGUI(TallyOutputDevice(slot, output), "Tally_SetOutput", index + 1);
    return UpdateAllTallyPins(false);
}

int TallyMgr::ClearTallyOutput(int index, int bit, int slot, int output) {
    const int changed = ChangeBit(index, bit, false);
    if (changed != SYS_OK)
        return changed;
    SendToGUI(TallyOutputDevice(slot, output), "Tally_ClearOutput", index + 1);
    return UpdateAllTallyPins(false);
}

int TallyMgr::SetTallyColor(int index, int group) {
    {
        GenericMutexLocker guard(m_lock);
        TallyInfo* output = GetTallyInfo(index);
        if (output == nullptr)
            return SYS_RANGE;
        output->SetColor(group);
    }
    SendToGUI(QString::number(index + 1), "Tally_SetGroup", group);
    return SYS_OK;
}

int TallyMgr::DeleteNV() {
    GenericMutexLocker guard(m_lock);
    std::string path;
    GetNonVolatileMgr()->GetNvFileName(NV_TALLY, &path);
    return RemoveNvFile(path);
}

TallyMgr* GetTallyMgr() {
    static TallyMgr manager;
    return &manager;
}
