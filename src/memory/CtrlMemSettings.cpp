/*
 * Moves the panel state held by a memory register into and out of a sectioned data store, and
 * hands it back to the live objects on recall. The bank, aux and custom parts each pair stored
 * values with enable flags: writing skips what is not enabled, and reading clears the flags, then
 * raises them for what the store holds. CtrlMemSettings runs these parts inside one open section,
 * so a part that selects a section must close it again before the next one starts. Recall has two
 * stages: PreRecallEMEM passes on the background arms, and PostRecallEMEM copies translations,
 * tally, user lists and custom maps to the live side.
 */
#include "memory/CtrlMemSettings.h"

#include "foundation/AuxUserDefined.h"
#include "foundation/Debug.h"
#include "foundation/NVMgr.h"
#include "foundation/TextEncoding.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "memory/MemoryPanelIF.h"

namespace {

using Item = CtrlBankMemSettings::Item;

// Position in this table is the writing order and is not the enable number: DL_PSTSrc stands at
// position 1 but carries HME_MEM_PST, which is 2. Loops must therefore go through the enable field
// before they touch m_values or m_enables. The background arm has to keep enable 0, because
// PreRecallEMEM asks for that number directly.
constexpr Item kHMEItems[] = {
    {DL_BGARM, HME_MEM_BGARM, true, true},      {DL_PSTSrc, HME_MEM_PST, false, false},
    {DL_PGMSrc, HME_MEM_PGM, false, false},     {DL_Key1F, HME_MEM_KEY1_FILL, false, false},
    {DL_Key1A, HME_MEM_KEY1_CUT, false, false}, {DL_Key1FX, HME_MEM_KEY1_FX, true, false},
};

// Here fill and cut differ from their positions too: Key1F is at position 3 with enable 4, Key1A
// at position 4 with enable 3. The background arm is written signed, whereas the half M/E writes
// it unsigned.
constexpr Item kMEItems[] = {
    {DL_BGARM, FME_MEM_BGARM, true, false},     {DL_PSTSrc, FME_MEM_PST, false, false},
    {DL_PGMSrc, FME_MEM_PGM, false, false},     {DL_Key1F, FME_MEM_KEY1_FILL, false, false},
    {DL_Key1A, FME_MEM_KEY1_CUT, false, false}, {DL_Key2F, FME_MEM_KEY2_FILL, false, false},
    {DL_Key2A, FME_MEM_KEY2_CUT, false, false}, {DL_Key1FX, FME_MEM_KEY1_FX, true, false},
    {DL_Key2FX, FME_MEM_KEY2_FX, true, false},
};

// The length is deduced from the array type, so adding a table row changes the count with it. The
// nine M/E rows exactly fill the FME_MEM_COUNT slots of m_values and m_enables; a longer table
// would need larger arrays.
template <std::size_t N> constexpr int Count(const Item (&)[N]) {
    return static_cast<int>(N);
}

} // namespace

// ----------------------------------------------------------------------------------------------------------------
// Bank parts

CtrlBankMemSettings::CtrlBankMemSettings(unsigned char index, ePanelType panel, eDataLabel section, const Item* items,
                                         int count)
    : m_index(index), m_panel(panel), m_section(section), m_items(items), m_count(count) {
    // Flag items start at 0, since they only know 0 and 1, and source items at -1 for no button.
    // The slot is chosen by enable number, the same index GetValue uses.
    for (int i = 0; i < m_count; ++i)
        m_values[static_cast<std::size_t>(m_items[i].enable)] = m_items[i].flag ? 0 : -1;
}

CtrlHMEMemSettings::CtrlHMEMemSettings(unsigned char index)
    : CtrlBankMemSettings(index, HALF_MIXER_PANEL, DL_HME, kHMEItems, Count(kHMEItems)) {}

CtrlMEMemSettings::CtrlMEMemSettings(unsigned char index)
    : CtrlBankMemSettings(index, MIXER_PANEL, DL_ME, kMEItems, Count(kMEItems)) {}

// Numbers outside the bank's own table are ignored. The limit is m_count, not the array size:
// enable 7 is valid for an M/E with nine items but is dropped by the half M/E with six.
void CtrlBankMemSettings::SetEnables(int enable) {
    if (enable >= 0 && enable < m_count)
        m_enables[static_cast<std::size_t>(enable)] = true;
}

void CtrlBankMemSettings::UnSetEnables(int enable) {
    if (enable >= 0 && enable < m_count)
        m_enables[static_cast<std::size_t>(enable)] = false;
}

// Looks at the first m_count slots only, because SetAll also raises the spare slots 6 to 8 of the
// half M/E, which have no item behind them.
bool CtrlBankMemSettings::AnythingSet() const {
    for (int i = 0; i < m_count; ++i)
        if (m_enables[static_cast<std::size_t>(i)])
            return true;
    return false;
}

bool CtrlBankMemSettings::AnythingSet(int enable) const {
    return enable >= 0 && enable < m_count && m_enables[static_cast<std::size_t>(enable)];
}

// An unknown item answers -1, the same as a source without a button, so the result alone does not
// tell the two apart.
int CtrlBankMemSettings::GetValue(int enable) const {
    return enable >= 0 && enable < m_count ? m_values[static_cast<std::size_t>(enable)] : -1;
}

void CtrlBankMemSettings::SetValue(int enable, int value) {
    if (enable >= 0 && enable < m_count)
        m_values[static_cast<std::size_t>(enable)] = value;
}

// The argument is a position in m_items, not an enable number. The hub is dereferenced without a
// test, so the caller must have found it present, as ToXML does. The label picks the hub call, and
// for the key items also the key number, 0 for Key1 and 1 for Key2.
int CtrlBankMemSettings::ReadFromPanel(int item) const {
    MemoryPanelHubIF& hub = *GetMemoryPanelHub();
    const Item& it = m_items[item];
    switch (it.label) {
    case DL_BGARM:
        return hub.GetBGARMMode(m_panel, m_index) ? 1 : 0;
    case DL_PGMSrc:
        return hub.GetPGMLastBtn(m_panel, m_index);
    case DL_PSTSrc:
        return hub.GetPVWLastBtn(m_panel, m_index);
    case DL_Key1F:
    case DL_Key2F:
        return hub.GetKeyFillLastBtn(m_panel, m_index, it.label == DL_Key1F ? 0 : 1);
    case DL_Key1A:
    case DL_Key2A:
        return hub.GetKeyCutLastBtn(m_panel, m_index, it.label == DL_Key1A ? 0 : 1);
    case DL_Key1FX:
    case DL_Key2FX:
        return hub.GetKeyFXArmState(m_panel, m_index, it.label == DL_Key1FX ? 0 : 1) ? 1 : 0;
    // A label with no hub call here gives back the value already stored, so a refresh leaves that
    // item unchanged.
    default:
        return GetValue(it.enable);
    }
}

// Without a panel hub the refresh is skipped and the stored values are written as they are; the
// aux and custom parts return SYS_MISSING_IF in that case.
int CtrlBankMemSettings::ToXML(FrameDataStorage& store, bool fromCurrentState) {
    if (fromCurrentState && GetMemoryPanelHub() != nullptr) {
        // Only enabled items are refreshed. For an M/E, i = 1 is the preset row, so the flag and
        // value slot used are number 2 while ReadFromPanel still gets 1.
        for (int i = 0; i < m_count; ++i)
            if (AnythingSet(m_items[i].enable))
                SetValue(m_items[i].enable, ReadFromPanel(i));
    }
    // With nothing enabled no section is created, which FromXML later reads back as a bank with
    // nothing enabled.
    if (!AnythingSet())
        return SYS_OK;
    store.CreateAndSelectSection(m_section, m_index, true);
    for (int i = 0; i < m_count; ++i) {
        const Item& it = m_items[i];
        if (!AnythingSet(it.enable))
            continue;
        const int value = GetValue(it.enable);
        // The half M/E's background arm is the one row marked unsigned. Source items take the
        // signed call, which keeps -1 intact.
        if (it.unsigned_)
            store.AddUINT32(it.label, static_cast<unsigned>(value), true);
        else
            store.AddINT32(it.label, value, true);
    }
    return store.UnSelectSection(m_section, m_index);
}

// Only the enables are cleared up front. An item the store lacks keeps its earlier value but stays
// disabled, so callers should check the enable before relying on GetValue.
int CtrlBankMemSettings::FromXML(FrameDataStorage& store) {
    UnSetAll();
    if (store.SelectSection(m_section, m_index) != SYS_OK)
        return SYS_OK;
    for (int i = 0; i < m_count; ++i) {
        const Item& it = m_items[i];
        int value = 0;
        if (store.GetINT32(it.label, &value, false, 0, 0, 0) != SYS_OK)
            continue;
        // Flag items are reduced to 0 or 1 and sources are kept as read: a stored 5 becomes 1 for
        // the background arm but stays button 5 for a program source.
        SetValue(it.enable, it.flag ? (value != 0 ? 1 : 0) : value);
        SetEnables(it.enable);
    }
    return store.UnSelectSection(m_section, m_index);
}

// A bank that does not hold the arm succeeds without needing a frame; SYS_MISSING_IF is returned
// only when there is an arm to pass on and no frame to take it.
int CtrlBankMemSettings::PreRecallEMEM() {
    // The background arm is item 0 of both kinds of bank.
    if (!AnythingSet(0))
        return SYS_OK;
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    return frame->BGArmModeNoUpdate(m_panel, m_index, GetValue(0) != 0);
}

// ----------------------------------------------------------------------------------------------------------------
// Aux part

CtrlAUXMemSettings::CtrlAUXMemSettings(unsigned char index) : m_index(index) {}

void CtrlAUXMemSettings::SetAll() {
    for (Aux& aux : m_aux)
        aux.enables.fill(true);
}

void CtrlAUXMemSettings::UnSetAll() {
    for (Aux& aux : m_aux)
        aux.enables.fill(false);
}

// Both numbers are checked before either is used as an index, so an aux of 30 or more, or an
// unknown enable, changes nothing.
void CtrlAUXMemSettings::SetEnables(tag_eAUXMemEnables enable, int aux) {
    if (Valid(aux) && enable >= 0 && enable < AUX_MEM_COUNT)
        m_aux[static_cast<std::size_t>(aux)].enables[static_cast<std::size_t>(enable)] = true;
}

void CtrlAUXMemSettings::UnSetEnables(tag_eAUXMemEnables enable, int aux) {
    if (Valid(aux) && enable >= 0 && enable < AUX_MEM_COUNT)
        m_aux[static_cast<std::size_t>(aux)].enables[static_cast<std::size_t>(enable)] = false;
}

bool CtrlAUXMemSettings::AnythingSet() const {
    for (const Aux& aux : m_aux)
        if (aux.enables[0] || aux.enables[1])
            return true;
    return false;
}

bool CtrlAUXMemSettings::AnythingSet(tag_eAUXMemEnables enable, int aux) const {
    return Valid(aux) && enable >= 0 && enable < AUX_MEM_COUNT &&
           m_aux[static_cast<std::size_t>(aux)].enables[static_cast<std::size_t>(enable)];
}

// An aux number out of range gives -1, which is also the starting value of an aux that has
// received no source.
int CtrlAUXMemSettings::GetSource(int aux) const {
    return Valid(aux) ? m_aux[static_cast<std::size_t>(aux)].source : -1;
}

unsigned short CtrlAUXMemSettings::GetTransTime(int aux) const {
    return Valid(aux) ? m_aux[static_cast<std::size_t>(aux)].transTime : 0;
}

void CtrlAUXMemSettings::SetSource(int aux, int button) {
    if (Valid(aux))
        m_aux[static_cast<std::size_t>(aux)].source = button;
}

void CtrlAUXMemSettings::SetTransTime(int aux, unsigned short time) {
    if (Valid(aux))
        m_aux[static_cast<std::size_t>(aux)].transTime = time;
}

// The hub is tested before any section is opened, so a refresh that cannot be done leaves the
// store untouched.
int CtrlAUXMemSettings::ToXML(FrameDataStorage& store, bool fromCurrentState) {
    // Only a refresh needs the panel hub; a register's own copy is written without it.
    if (fromCurrentState) {
        MemoryPanelHubIF* hub = GetMemoryPanelHub();
        if (hub == nullptr)
            return SYS_MISSING_IF;
        for (int a = 0; a < kAuxes; ++a) {
            Aux& aux = m_aux[static_cast<std::size_t>(a)];
            // One enabled item is enough to refresh both values. The flags are tested separately
            // when writing, so the value that is not enabled is updated in memory but stays out of
            // the store.
            if (aux.enables[AUX_MEM_SOURCE] || aux.enables[AUX_MEM_RATE]) {
                aux.source = hub->GetAUXLastBtn(a);
                aux.transTime = hub->GetAUXTransTime(a);
            }
        }
    }
    if (!AnythingSet())
        return SYS_OK;
    store.CreateAndSelectSection(DL_MemAUX, m_index, true);
    for (int a = 0; a < kAuxes; ++a) {
        const Aux& aux = m_aux[static_cast<std::size_t>(a)];
        if (!aux.enables[AUX_MEM_SOURCE] && !aux.enables[AUX_MEM_RATE])
            continue;
        const auto sub = static_cast<unsigned>(a);
        // The subsection is numbered with the aux itself, not with a running count: if only auxes
        // 0 and 7 are enabled, subsections 0 and 7 are written and both find their place again on
        // reading.
        store.CreateAndSelectSection(DL_MemAUXSub, sub, true);
        if (aux.enables[AUX_MEM_SOURCE])
            store.AddINT32(DL_AuxSource, aux.source, true);
        if (aux.enables[AUX_MEM_RATE])
            store.AddUINT16(DL_TransTime, aux.transTime, true);
        store.UnSelectSection(DL_MemAUXSub, sub);
    }
    return store.UnSelectSection(DL_MemAUX, m_index);
}

int CtrlAUXMemSettings::FromXML(FrameDataStorage& store) {
    UnSetAll();
    if (store.SelectSection(DL_MemAUX, m_index) != SYS_OK)
        return SYS_OK;
    for (int a = 0; a < kAuxes; ++a) {
        const auto sub = static_cast<unsigned>(a);
        // A select that fails opened nothing, so this path skips the closing call at the end of
        // the loop. The aux keeps its old values with both enables down.
        if (store.SelectSection(DL_MemAUXSub, sub) != SYS_OK)
            continue;
        Aux& aux = m_aux[static_cast<std::size_t>(a)];
        int source = -1;
        // Source and time are looked up independently. An aux stored with a time alone comes back
        // with AUX_MEM_RATE enabled and AUX_MEM_SOURCE not.
        if (store.GetINT32(DL_AuxSource, &source, false, 0, 0, 0) == SYS_OK) {
            aux.source = source;
            aux.enables[AUX_MEM_SOURCE] = true;
        }
        unsigned short time = 0;
        if (store.GetUINT16(DL_TransTime, &time, false, 0, 0, 0) == SYS_OK) {
            aux.transTime = time;
            aux.enables[AUX_MEM_RATE] = true;
        }
        store.UnSelectSection(DL_MemAUXSub, sub);
    }
    return store.UnSelectSection(DL_MemAUX, m_index);
}

// ----------------------------------------------------------------------------------------------------------------
// Custom part

CtrlCustMemSettings::CtrlCustMemSettings(unsigned char index) : m_index(index) {
    ResetAllTransVars(&m_transitions);
}

// Maps a bus to the enable that governs it: buses 0, 1 and 2 give 1, 2 and 3, and buses 3 to 12
// share 4. The result is never kTransitions for a valid bus, so the loops below cannot mistake the
// transitions enable for a bus.
int CtrlCustMemSettings::EnableOfBus(int bus) {
    return bus <= 2 ? PresetCust::kBus0 + bus : PresetCust::kBuses3To12;
}

void CtrlCustMemSettings::SetAll() {
    m_bTransSet = true;
    m_busEnables.set();
}

void CtrlCustMemSettings::UnSetAll() {
    m_bTransSet = false;
    m_busEnables.reset();
}

// The buses are found by asking each one for its enable, so enable 2 raises bus 1 alone and enable
// 4 raises the ten buses 3 to 12. Enable 0 matches no bus and sets just the transitions flag.
void CtrlCustMemSettings::SetEnables(int enable) {
    if (enable == PresetCust::kTransitions)
        m_bTransSet = true;
    for (int bus = 0; bus < kBuses; ++bus)
        if (EnableOfBus(bus) == enable)
            m_busEnables.set(static_cast<std::size_t>(bus));
}

void CtrlCustMemSettings::UnSetEnables(int enable) {
    if (enable == PresetCust::kTransitions)
        m_bTransSet = false;
    for (int bus = 0; bus < kBuses; ++bus)
        if (EnableOfBus(bus) == enable)
            m_busEnables.reset(static_cast<std::size_t>(bus));
}

bool CtrlCustMemSettings::AnythingSet() const {
    return m_bTransSet || m_busEnables.any();
}

// The shared enable counts as set when at least one of its buses is. After reading a store that
// holds only bus 7 of that group, enable 4 answers true although the other nine are down.
bool CtrlCustMemSettings::AnythingSet(int enable) const {
    if (enable == PresetCust::kTransitions)
        return m_bTransSet;
    for (int bus = 0; bus < kBuses; ++bus)
        if (EnableOfBus(bus) == enable && m_busEnables.test(static_cast<std::size_t>(bus)))
            return true;
    return false;
}

// All three interfaces are tested before anything is copied, so a failure leaves the record as it
// was. The hub only has to exist; no data is taken from it. Every bus is copied, enabled or not,
// and the enables decide later what is written.
bool CtrlCustMemSettings::TakeCurrent() {
    AllTransVars* transitions = GetAllTransVars();
    CustomMapsRecordIF* maps = GetCustomMapsRecordIF();
    if (GetMemoryPanelHub() == nullptr || transitions == nullptr || maps == nullptr)
        return false;
    m_transitions = transitions->GetCurrent();
    for (int bus = 0; bus < kBuses; ++bus)
        maps->getBusRecord(bus, &m_buses[static_cast<std::size_t>(bus)], &m_tables[static_cast<std::size_t>(bus)]);
    return true;
}

namespace {
// Tells a map with content from an empty one. Writing uses it to leave out empty buses, and recall
// uses it to decide whether the higher buses need a refresh.
bool AnyAssigned(const CustomMapBusData& bus) {
    for (const CustomMapButtonData& button : bus.buttons)
        if (button.type != CUSTOM_MAP_UNASSIGNED)
            return true;
    return false;
}
} // namespace

int CtrlCustMemSettings::ToXML(FrameDataStorage& store, bool fromCurrentState) {
    if (fromCurrentState && !TakeCurrent())
        return SYS_MISSING_IF;
    if (!AnythingSet())
        return SYS_OK;
    store.CreateAndSelectSection(DL_MemCUST, m_index, true);
    if (m_bTransSet)
        AllTransVarsToXML(&store, &m_transitions, 0);
    // This section is opened even if only the transitions are enabled, so it can be present and
    // empty. It is nested in DL_MemCUST and must be closed first.
    store.CreateAndSelectSection(DL_CustomMap, 0, true);
    for (int bus = 0; bus < kBuses; ++bus) {
        const auto b = static_cast<std::size_t>(bus);
        // An enabled bus with no assigned button is not written, so a later read finds no entry
        // for it and leaves its enable down.
        if (m_busEnables.test(b) && AnyAssigned(m_buses[b]))
            CustomMapBusRecordToXML(&store, bus, m_buses[b], m_tables[b]);
    }
    store.UnSelectSection(DL_CustomMap, 0);
    return store.UnSelectSection(DL_MemCUST, m_index);
}

int CtrlCustMemSettings::FromXML(FrameDataStorage& store) {
    UnSetAll();
    if (store.SelectSection(DL_MemCUST, m_index) != SYS_OK)
        return SYS_OK;
    // The transitions are reset before loading so that a field missing from the store cannot keep
    // a value from an earlier read. The flag then follows the result of the load.
    ResetAllTransVars(&m_transitions);
    m_bTransSet = AllTransVarsFromXML(&store, &m_transitions, 0) == SYS_OK;
    if (store.SelectSection(DL_CustomMap, 0) == SYS_OK) {
        CustomMapsRecordIF* maps = GetCustomMapsRecordIF();
        for (int bus = 0; bus < kBuses; ++bus) {
            const auto b = static_cast<std::size_t>(bus);
            // Map and name tables are emptied before the presence test, so a bus missing from this
            // section ends up blank instead of holding the previous map.
            m_buses[b] = CustomMapBusData{};
            m_tables[b] = CustomMapNameTables{};
            // This select only tests whether the bus is present. It is closed again at once
            // because the loader below is given the bus number and starts from the DL_CustomMap
            // level.
            if (store.SelectSection(DL_CustomMapBus, static_cast<unsigned>(bus)) != SYS_OK)
                continue;
            store.UnSelectSection(DL_CustomMapBus, static_cast<unsigned>(bus));
            maps->CtrlMemCustomMapBusFromXML(&store, &m_buses[b], &m_tables[b], bus);
            m_busEnables.set(b);
        }
        store.UnSelectSection(DL_CustomMap, 0);
    }
    return store.UnSelectSection(DL_MemCUST, m_index);
}

int CtrlCustMemSettings::PostRecallEMEM() {
    if (m_bTransSet)
        if (AllTransVars* transitions = GetAllTransVars())
            transitions->SetCurrent(m_transitions);
    CustomMapsRecordIF* maps = GetCustomMapsRecordIF();
    for (int bus = 0; bus < kBuses; ++bus)
        if (m_busEnables.test(static_cast<std::size_t>(bus)))
            maps->setBusData(bus, m_buses[static_cast<std::size_t>(bus)], m_tables[static_cast<std::size_t>(bus)]);
    // Only once every bus holds its map, so that a panel refreshing one bus never sees another half recalled.
    Frame* frame = GetFrame();
    // Stays SYS_OK if there is no frame: the maps have been handed over and just the refreshes are
    // left out.
    int result = SYS_OK;
    for (int bus = 0; bus < kBuses; ++bus) {
        const auto b = static_cast<std::size_t>(bus);
        if (!m_busEnables.test(b))
            continue;
        // Buses 0 to 2 are refreshed whenever enabled, the others only if their map has content.
        // An empty bus 1 still gets its refresh, an empty bus 5 does not.
        if (frame != nullptr && (bus <= 2 || AnyAssigned(m_buses[b]))) {
            const int sent = frame->SendCustomPanelRefresh(static_cast<CustomBusEnum::Values>(bus), -1);
            // A failed refresh does not stop the loop. The remaining buses still get theirs, and
            // the last negative result is the one returned.
            if (sent < 0)
                result = sent;
        }
    }
    return result;
}

// ----------------------------------------------------------------------------------------------------------------
// The controller part

CtrlMemSettings::CtrlMemSettings(BusTranslator* liveTranslator, TallySetupIF* liveTally)
    : m_pOwnTranslator(std::make_unique<BusTranslator>()), m_pOwnTally(MakeTallySetup()),
      m_pLiveTranslator(liveTranslator), m_pLiveTally(liveTally) {
    // The own copies belong to no instance: no file, no frame root, nothing announced.
    m_pOwnTranslator->Initialize(-1, false);
    m_pOwnTally->Initialize(false);
    // Must come after both own copies exist, since it clears their enables as well as those of the
    // parts.
    UnSetAll();
}

// Defined here because the header only forward-declares BusTranslator and AuxUserDefined, and a
// unique_ptr needs the complete type to delete its object.
CtrlMemSettings::~CtrlMemSettings() = default;

// Raises flags only and fetches no data. The user lists in particular can be flagged while
// m_pOwnUserLists is still null, a case ToXML and PostRecallEMEM both test for.
void CtrlMemSettings::SetAll() {
    m_HME.SetAll();
    for (CtrlMEMemSettings& me : m_ME)
        me.SetAll();
    m_AUX.SetAll();
    m_Cust.SetAll();
    m_pOwnTranslator->SetEnables(BUS_ENABLE_ALL);
    m_pOwnTally->SetAll();
    m_bUserListsSet = true;
}

// Stored values, the own user lists, the description, the lock and the key assignment all survive;
// only the marks of what the register holds are taken away.
void CtrlMemSettings::UnSetAll() {
    m_HME.UnSetAll();
    for (CtrlMEMemSettings& me : m_ME)
        me.UnSetAll();
    m_AUX.UnSetAll();
    m_Cust.UnSetAll();
    m_pOwnTranslator->UnSetEnables(BUS_ENABLE_ALL);
    m_pOwnTally->UnSetAll();
    m_bUserListsSet = false;
}

// Description, lock and key assignment do not count, so a register with only those set answers
// false.
bool CtrlMemSettings::AnythingSet() {
    return m_HME.AnythingSet() || m_ME[0].AnythingSet() || m_ME[1].AnythingSet() || m_AUX.AnythingSet() ||
           m_Cust.AnythingSet() || m_pOwnTranslator->AnythingSet(BUS_ENABLE_ALL) || m_pOwnTally->AnythingSet() ||
           m_bUserListsSet;
}

void CtrlMemSettings::SetHMESettings(tag_eHMEMemEnables enable, bool on) {
    on ? m_HME.SetEnables(enable) : m_HME.UnSetEnables(enable);
}

// The number is unsigned, so the upper bound is the only test needed before it indexes the
// two-element array.
void CtrlMemSettings::SetFMESettings(tag_eeFMEMemEnables enable, unsigned char me, bool on) {
    if (me > 1)
        return;
    on ? m_ME[me].SetEnables(enable) : m_ME[me].UnSetEnables(enable);
}

void CtrlMemSettings::SetAUXSettings(tag_eAUXMemEnables enable, unsigned char aux, bool on) {
    on ? m_AUX.SetEnables(enable, aux) : m_AUX.UnSetEnables(enable, aux);
}

void CtrlMemSettings::SetCustSettings(int enable, bool on) {
    on ? m_Cust.SetEnables(enable) : m_Cust.UnSetEnables(enable);
}

bool CtrlMemSettings::AnythingSetHME(int enable) const {
    return m_HME.AnythingSet(enable);
}

bool CtrlMemSettings::AnythingSetFME(int enable, unsigned char me) const {
    return me <= 1 && m_ME[me].AnythingSet(enable);
}

bool CtrlMemSettings::AnythingSetAUX(int enable, unsigned char aux) const {
    return m_AUX.AnythingSet(static_cast<tag_eAUXMemEnables>(enable), aux);
}

bool CtrlMemSettings::AnythingSetCust(int enable) const {
    return m_Cust.AnythingSet(enable);
}

// The choice follows the enables of the own translator, not whether the live one is present, so
// the result can be null if no live translator was given. The flag pointer is optional.
BusTranslator* CtrlMemSettings::GetUsedInputMapBusTranslator(bool* own) {
    const bool mine = m_pOwnTranslator->AnythingSet(BUS_ENABLE_BUS_MAPS);
    if (own != nullptr)
        *own = mine;
    return mine ? m_pOwnTranslator.get() : m_pLiveTranslator;
}

// Decided separately from the input maps: a register holding only the aux-output map returns its
// own translator here and the live one there.
BusTranslator* CtrlMemSettings::GetUsedAuxOutMapBusTranslator(bool* own) {
    const bool mine = m_pOwnTranslator->AnythingSet(BUS_ENABLE_AUX_OUT_MAP);
    if (own != nullptr)
        *own = mine;
    return mine ? m_pOwnTranslator.get() : m_pLiveTranslator;
}

// Tests the four translator parts one by one and combines those the register holds into a mask for
// SaveData.
unsigned CtrlMemSettings::BusTranslatorMask() {
    unsigned mask = 0;
    for (tag_eBusEnables bit :
         {BUS_ENABLE_XPT_LABELS, BUS_ENABLE_BUS_MAPS, BUS_ENABLE_OUTPUT_NAMES, BUS_ENABLE_AUX_OUT_MAP})
        if (m_pOwnTranslator->AnythingSet(bit))
            mask |= static_cast<unsigned>(bit);
    // The full set is recognised by the value 15 and replaced by BUS_ENABLE_ALL. If the list of
    // bits above changes, this number has to change with it.
    return mask == 15u ? static_cast<unsigned>(BUS_ENABLE_ALL) : mask;
}

// Lock, description and key assignment are written in every case, the rest only with withParts.
// The results of the parts are not passed on: an aux part without its hub leaves out its section,
// and the call still returns SYS_OK.
int CtrlMemSettings::ToXML(FrameDataStorage& store, bool withParts, bool fromCurrentState) {
    store.CreateAndSelectSection(DL_CtrlMEM, 0, true);
    store.AddUINT32(DL_Lock_505, m_bLock ? 1u : 0u, true);
    // The data store's text is UTF-8 both ways: it writes each character beyond ASCII as its numeric reference.
    store.AddString(DL_Desc, m_sDescription.toUtf8().constData(), true);
    store.AddINT32(DL_KeyAssign, m_iKeyAssign, true);
    if (withParts) {
        m_HME.ToXML(store, fromCurrentState);
        for (CtrlMEMemSettings& me : m_ME)
            me.ToXML(store, fromCurrentState);
        m_AUX.ToXML(store, fromCurrentState);
        m_Cust.ToXML(store, fromCurrentState);

        BusTranslator* translator = m_pOwnTranslator.get();
        if (fromCurrentState && m_pLiveTranslator != nullptr)
            translator = m_pLiveTranslator;
        // The mask comes from the register's own enables even when the live translator does the
        // saving, so a refresh takes new data but only for the parts the register holds.
        translator->SaveData(&store, BusTranslatorMask());

        if (m_pOwnTally->AnythingSet()) {
            TallySetupIF* tally = m_pOwnTally.get();
            // The same split applies here: the own tally decides whether anything is written, the
            // live one supplies the content on a refresh.
            if (fromCurrentState && m_pLiveTally != nullptr)
                tally = m_pLiveTally;
            tally->SaveData(&store);
        }
        if (m_bUserListsSet) {
            // A rewrite from the register keeps the lists the register held.
            AuxUserDefined* lists = fromCurrentState ? getAuxUserDefined() : m_pOwnUserLists.get();
            // Null when the lists were flagged but never read from a file and this is not a
            // refresh; nothing is written for them then.
            if (lists != nullptr)
                lists->SaveData(&store);
        }
    }
    store.UnSelectSection(DL_CtrlMEM, 0);
    return SYS_OK;
}

// The whole document is built in memory first and then saved in one step. The result is that of
// the save alone, and a failure is also logged with the path.
int CtrlMemSettings::ToXMLFile(const std::string& path, bool fromCurrentState) {
    tag_eSysErrors created = SYS_OK;
    FrameXMLData document(static_cast<const char*>(nullptr), &created);
    ToXML(document, true, fromCurrentState);
    const int saved = SaveNvFile(document, path);
    if (saved != SYS_OK)
        ErrorPrintf("CtrlMemSettings::ToXMLFile() unable to write file: %s", path.c_str());
    return saved;
}

// If the section is absent, nothing changes, not even the enables. Within the section, a missing
// lock or key assignment, or a missing or empty description, leaves the current value in place.
int CtrlMemSettings::FromXML(FrameDataStorage& store, bool withParts) {
    if (store.SelectSection(DL_CtrlMEM, 0) != SYS_OK)
        return SYS_OK;
    unsigned lock = 0;
    if (store.GetUINT32(DL_Lock_505, &lock, false, 0, 0, 0) == SYS_OK)
        m_bLock = lock != 0;
    int key = 0;
    if (store.GetINT32(DL_KeyAssign, &key, false, 0, 0, 0) == SYS_OK)
        m_iKeyAssign = key;
    tag_eSysErrors status = SYS_OK;
    if (const char* desc = store.GetString(DL_Desc, &status); desc != nullptr && *desc != '\0')
        m_sDescription = TextFromUtf8(desc);
    if (withParts) {
        m_HME.FromXML(store);
        for (CtrlMEMemSettings& me : m_ME)
            me.FromXML(store);
        m_AUX.FromXML(store);
        m_Cust.FromXML(store);
        m_pOwnTranslator->LoadData(&store, true);
        m_pOwnTally->LoadData(&store, true);
        // The presence of the section decides the flag, and the old copy is dropped in either
        // case, so lists from an earlier read cannot remain behind a cleared flag.
        m_bUserListsSet = store.Exist(DL_UserDefinedLists);
        m_pOwnUserLists.reset();
        if (m_bUserListsSet) {
            m_pOwnUserLists = std::make_unique<AuxUserDefined>();
            // The lists are read twice: with false into the register's own copy, which later
            // rewrites use, and with true into the shared object's staging area, from which
            // PostRecallEMEM makes them current.
            m_pOwnUserLists->LoadData(&store, false);
            getAuxUserDefined()->LoadData(&store, true);
        }
    }
    store.UnSelectSection(DL_CtrlMEM, 0);
    return SYS_OK;
}

int CtrlMemSettings::PreRecallEMEM() {
    int result = SYS_OK;
    // All three calls run while the list is being built, in the order written, so a failure in one
    // bank does not keep the others from being recalled. Results of 0, -5 and 0 give -5; with
    // several failures the last one is returned.
    for (int part : {m_HME.PreRecallEMEM(), m_ME[0].PreRecallEMEM(), m_ME[1].PreRecallEMEM()})
        if (part < 0)
            result = part;
    return result;
}

namespace {
// The register's lists go into the staging area again just before they are made current, since reading any other
// register's control file in between refills that shared area.
void RestageUserLists(AuxUserDefined& own, AuxUserDefined& live) {
    tag_eSysErrors created = SYS_OK;
    XMLDataPugi document(static_cast<const char*>(nullptr), &created);
    // The lists travel through a temporary in-memory document: the own copy saves itself there and
    // the live object reads it back, with the same true argument FromXML uses for staging.
    own.SaveData(&document);
    live.LoadData(&document, true);
}
} // namespace

// Each live object is changed only for what the register holds, and the translator and tally only
// if they were supplied. The custom part comes last because its panel refreshes should find the
// other live data already in place.
int CtrlMemSettings::PostRecallEMEM() {
    if (m_pLiveTranslator != nullptr && m_pOwnTranslator->AnythingSet(BUS_ENABLE_ALL))
        m_pLiveTranslator->CopyData(m_pOwnTranslator.get(), true);
    if (m_pLiveTally != nullptr && m_pOwnTally->AnythingSet()) {
        m_pLiveTally->CopyData(m_pOwnTally.get());
        // The pins are updated after the copy so that they are worked out from the recalled set-up
        // and not from the one it replaces.
        m_pLiveTally->UpdateAllTallyPins(true);
    }
    if (m_bUserListsSet) {
        AuxUserDefined* live = getAuxUserDefined();
        if (m_pOwnUserLists != nullptr)
            RestageUserLists(*m_pOwnUserLists, *live);
        // When the register has no copy of its own, this makes current whatever the staging area
        // holds at that moment.
        live->LoadFromPreloaded();
    }
    // The return value reports the custom part alone; the steps above contribute no result.
    return m_Cust.PostRecallEMEM();
}
