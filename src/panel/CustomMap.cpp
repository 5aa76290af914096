/*
 * Holds what the custom buttons of every bus do, and the operator's own names and descriptions for
 * the functions behind them. The map starts from built-in defaults, is overlaid from an XML file,
 * and is written back by save(). Plain setters change memory only, so the caller saves and
 * refreshes the GUI itself. One bus can also travel as a record: getBusRecord or the XML reader
 * fills it, setBusData applies it. Short names are kept per function, not per bus, so renaming one
 * shows on every button mapped to it. A single lock guards buses and names, and GUI messages are
 * sent after these methods release it.
 */
#include "panel/CustomMap.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/NVMgr.h"
#include "foundation/PropertyNames.h"
#include "foundation/SysErrors.h"
#include "foundation/TextEncoding.h"
#include "foundation/XMLDataPugi.h"
#include "memory/PresetMgr.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// A record with this name leaves the bus name alone in setBusData.
constexpr const char* kUnnamedBus = "Unnamed Custom";

// Indexed directly by the system function's value, so the order must match the CUSTOM_SYS_
// constants and there must be an entry for each value up to kLastSystemFunction.
constexpr const char* kSystemShortNames[] = {"SAVE ALL", "FRZ",    "UN  FRZ", "M/E2CTRL",
                                             "DSK FX",   "ME1 CUST", "ME2 CUST"};

// Indexed by transition value, with the automatic transition at the even index and the matching
// cut right after it: 0 is " ALLTRAN", 1 is " ALL CUT". Each text is exactly 8 characters, padded
// in front where needed.
constexpr const char* kTransShortNames[] = {" ALLTRAN", " ALL CUT", "M/E1TRAN", "M/E1 CUT", "M/E2TRAN",
                                            "M/E2 CUT", " PGMTRAN", " PGM CUT", " AUXTRAN", " AUX CUT",
                                            "M1K1 MIX", "M1K1 CUT", "M1K2 MIX", "M1K2 CUT", "M2K1 MIX",
                                            "M2K1 CUT", "M2K2 MIX", "M2K2 CUT", " DSK MIX", " DSK CUT"};

// The factory mapping of bus 0; every other button of every bus starts unassigned.
constexpr CustomMapButtonData kBus0Defaults[] = {
    {0, CUSTOM_MAP_SYSTEM, CUSTOM_SYS_FREEZE},
    {1, CUSTOM_MAP_SYSTEM, CUSTOM_SYS_UNFREEZE},
    {2, CUSTOM_MAP_UNASSIGNED, 0},
    {3, CUSTOM_MAP_TRANSITION, CUSTOM_TRANS_ALL_TRANS},
    {4, CUSTOM_MAP_TRANSITION, CUSTOM_TRANS_ALL_CUT},
    {5, CUSTOM_MAP_UNASSIGNED, 0},
    {6, CUSTOM_MAP_SYSTEM, CUSTOM_SYS_ME2_CONTROL},
    {7, CUSTOM_MAP_SYSTEM, CUSTOM_SYS_SAVE_ALL},
};

// True for the types that own a short-name table. The other methods test this before they
// dereference ForType(), which can return null for the remaining types. The range test needs the
// system, transition and memory constants to stay adjacent.
bool CustomNamedType(int type) {
    return type >= CUSTOM_MAP_SYSTEM && type <= CUSTOM_MAP_MEMORY;
}

// Looks the button up by position, so entry i of the defaults must describe button i, and bus 0
// may not have more buttons than the table's 8 entries.
bool DefaultAssigned(int bus, int button) {
    return bus == 0 && kBus0Defaults[button].type != CUSTOM_MAP_UNASSIGNED;
}

// From bus 3 on the number is the bus less 2, so bus 3 is "Custom 1" and bus 11 is "Custom 9". Bus
// 12 drops the blank, which keeps "Custom10" at 8 characters.
std::string DefaultBusName(int bus) {
    switch (bus) {
    case 0:
        return "Custom";
    case 1:
        return "ME/1 KEY";
    case 2:
        return "ME/2 KEY";
    case 12:
        return "Custom10";
    default:
        return QString("Custom %1").arg(bus - 2).toStdString();
    }
}

// " MEM" and the number, right-aligned to 8 characters; memory 1000 leaves no room for the blank after "MEM".
std::string MemoryShortName(int n) {
    // Memory 7 gives " MEM   7" and memory 1000 gives "MEM 1000", both 8 characters.
    char text[16];
    std::snprintf(text, sizeof text, n >= 1000 ? "MEM %d" : " MEM%4d", n);
    return text;
}

// The function's value serves as the section's instance number, which is how the readers find the
// entry again. Both strings are written even if one of them is empty.
void WriteShortNameSection(DataStorage& store, int value, const CustomShortName& name) {
    const auto instance = static_cast<unsigned>(value);
    store.CreateAndSelectSection(DL_CustomMapShortName, instance, true);
    store.AddString(DL_CustomMapShortNameData, name.name.c_str(), true);
    store.AddString(DL_CustomMapShortNameDesc, name.desc.c_str(), true);
    store.UnSelectSection(DL_CustomMapShortName, instance);
}

// Reads the current short-name section into entry. A description stored without a name is read too, so that
// what the file holds is what comes back.
void ReadShortNameSection(DataStorage& store, CustomShortName* entry) {
    tag_eSysErrors status = SYS_OK;
    // A null result means the string is absent, and the entry then keeps what it already held.
    if (const char* name = store.GetString(DL_CustomMapShortNameData, &status))
        entry->name = Utf8FromStored(name);
    if (const char* desc = store.GetString(DL_CustomMapShortNameDesc, &status))
        entry->desc = Utf8FromStored(desc);
}

// Leaves the name untouched when the file has none, so a bus loaded without a name keeps its
// default one.
void ReadBusName(DataStorage& store, std::string* name) {
    tag_eSysErrors status = SYS_OK;
    if (const char* text = store.GetString(DL_CustomListName, &status))
        *name = Utf8FromStored(text);
    else
        DebugPrintf("++++Error getting custom list name from xml");
}

// Builds the comma-separated number lists the GUI messages use: {3, 1, 0} becomes "3,1,0".
QString Joined(std::initializer_list<int> numbers) {
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(QLatin1Char(','));
}

} // namespace

// The defaults must be in place before the file is read, because loading only replaces what the
// file contains. A missing file is created from those defaults. With any other load error the
// result goes to the caller through status, which may be null.
CustomMap::CustomMap(int* status) {
    initData();
    GetNonVolatileMgr()->GetNvFileName(NV_CUSTOM_MAP, &m_sFilePath);
    int result = load();
    if (result == SYS_NOT_FOUND)
        result = save();
    if (status != nullptr)
        *status = result;
}

// Gives each bus its default name and a fresh list of buttons. A button's number always equals its
// index here, and the XML code relies on that when it uses the number as the section instance.
void CustomMap::initData() {
    for (int bus = 0; bus < kBuses; ++bus) {
        CustomMapBusData& data = m_buses[static_cast<std::size_t>(bus)];
        data.name = DefaultBusName(bus);
        data.buttons.assign(static_cast<std::size_t>(ButtonCount(bus)), CustomMapButtonData{});
        for (std::size_t i = 0; i < data.buttons.size(); ++i)
            data.buttons[i].number = static_cast<int>(i);
    }
    // Bus 0 must have at least 8 buttons, since the copy writes that many without checking.
    std::copy(std::begin(kBus0Defaults), std::end(kBus0Defaults), m_buses[0].buttons.begin());
}

// Gatekeeper for the short-name tables: a true answer means that ForType() has a table for the
// type and that the value may index the built-in names. Unassigned and reserved types are refused,
// whatever the value.
bool CustomMap::isValidShortName(int type, int value) {
    switch (type) {
    case CUSTOM_MAP_SYSTEM:
        return value >= 0 && value <= kLastSystemFunction;
    case CUSTOM_MAP_TRANSITION:
        return value >= 0 && value <= kLastTransition;
    case CUSTOM_MAP_MEMORY:
        return isValidMemoryLocation(value);
    default:
        if (isValidCustomMapType(type))
            DebugPrintf(" CustomMap.isValidShortName() unsupported type: %d ", type);
        else
            DebugPrintf(" CustomMap.isValidShortName() unknown type: %d ", type);
        return false;
    }
}

// A bus or button out of range reads as unassigned, so callers need no range check of their own.
int CustomMap::getButtonCustomMapType(int bus, int button) {
    if (!isValidBusAndButtonIndex(bus, button))
        return CUSTOM_MAP_UNASSIGNED;
    GenericMutexLocker guard(m_lock);
    return Button(bus, button).type;
}

// Returns -1 out of range. Check the type first: a cleared button holds 0, which is also the value
// of a real system function or transition.
int CustomMap::getButtonValue(int bus, int button) {
    if (!isValidBusAndButtonIndex(bus, button))
        return -1;
    GenericMutexLocker guard(m_lock);
    return Button(bus, button).value;
}

bool CustomMap::isButtonAssigned(int bus, int button) {
    return getButtonCustomMapType(bus, button) != CUSTOM_MAP_UNASSIGNED;
}

// The lock is held across both getters so that type and value come from the same mapping. The
// getters lock again, so m_lock has to be recursive.
bool CustomMap::isBtnDSKFxTrigger(int bus, int button) {
    GenericMutexLocker guard(m_lock);
    return getButtonCustomMapType(bus, button) == CUSTOM_MAP_SYSTEM && getButtonValue(bus, button) == CUSTOM_SYS_DSK_FX;
}

// The type is compared as well because the same number means something else for a transition or a
// memory.
bool CustomMap::isBtnME2Control(int bus, int button) {
    GenericMutexLocker guard(m_lock);
    return getButtonCustomMapType(bus, button) == CUSTOM_MAP_SYSTEM &&
           getButtonValue(bus, button) == CUSTOM_SYS_ME2_CONTROL;
}

bool CustomMap::isAnyButtonAssignedinBus(int bus) {
    if (!ValidBus(bus))
        return false;
    GenericMutexLocker guard(m_lock);
    const auto& buttons = m_buses[static_cast<std::size_t>(bus)].buttons;
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const CustomMapButtonData& b) { return b.type != CUSTOM_MAP_UNASSIGNED; });
}

std::string CustomMap::getCustomMapName(int bus) {
    if (!ValidBus(bus))
        return {};
    GenericMutexLocker guard(m_lock);
    return m_buses[static_cast<std::size_t>(bus)].name;
}

// Returns what the operator stored, not the built-in text. No value at all means an invalid type
// or number; an empty record means a valid function that nobody has named.
std::optional<CustomShortName> CustomMap::getCustomShortNameData(int type, int value) {
    if (!isValidShortName(type, value)) {
        if (isValidCustomMapType(type))
            DebugPrintf(" CustomMap.getCustomShortNameData() unsupported type: %d ", type);
        else
            DebugPrintf(" CustomMap.getCustomShortNameData() unknown type: %d ", type);
        return std::nullopt;
    }
    GenericMutexLocker guard(m_lock);
    const CustomShortNameTable& table = *m_names.ForType(type);
    const auto found = table.find(value);
    return found != table.end() ? found->second : CustomShortName{};
}

// The caller must hold the lock and have passed isValidShortName, because neither the table
// pointer nor the array index is checked here. An entry with only a description has an empty name
// and therefore still shows the built-in one.
std::string CustomMap::ShownShortName(int type, int value) const {
    const CustomShortNameTable& table = *m_names.ForType(type);
    if (const auto found = table.find(value); found != table.end() && !found->second.name.empty())
        return found->second.name;
    switch (type) {
    case CUSTOM_MAP_SYSTEM:
        return kSystemShortNames[value];
    case CUSTOM_MAP_TRANSITION:
        return kTransShortNames[value];
    default:
        return MemoryShortName(value);
    }
}

// Gives the text to display, the operator's name or else the built-in one; an empty string means
// the type or value is invalid.
std::string CustomMap::getCustomShortName(int type, int value) {
    if (!isValidShortName(type, value))
        return {};
    GenericMutexLocker guard(m_lock);
    return ShownShortName(type, value);
}

// Success does not mean that text was written. For an unassigned button, or one with an invalid
// value, *text keeps its contents, so the caller should put its fallback label there first.
int CustomMap::getCustomButtonLabel(int bus, int button, std::string* text) {
    if (!isValidBusAndButtonIndex(bus, button) || text == nullptr)
        return SYS_FAILURE;
    GenericMutexLocker guard(m_lock);
    const CustomMapButtonData data = Button(bus, button);
    if (CustomNamedType(data.type) && isValidShortName(data.type, data.value)) {
        std::string shown = ShownShortName(data.type, data.value);
        if (!shown.empty())
            *text = std::move(shown);
    }
    return SYS_OK;
}

// SYS_RANGE does not prove that nothing changed: a known type without a short-name table is stored
// and still answered with it. An unknown type, or a value invalid for its type, leaves the button
// alone.
int CustomMap::setCustomButtonData(int bus, int button, int type, int value) {
    if (!isValidBusAndButtonIndex(bus, button))
        return SYS_RANGE;
    if (!isValidCustomMapType(type)) {
        DebugPrintf(" CustomMap.setCustomButtonData() unknown type: %d ", type);
        return SYS_RANGE;
    }
    GenericMutexLocker guard(m_lock);
    CustomMapButtonData& data = Button(bus, button);
    if (!CustomNamedType(type)) {
        // A reserved or unassigned type has no value: the type is kept and the press answers it as unsupported.
        if (type != CUSTOM_MAP_UNASSIGNED)
            DebugPrintf(" CustomMap.setCustomButtonData() unsupported type: %d ", type);
        data.type = type;
        return SYS_RANGE;
    }
    // A refused value leaves the button as it was: half a mapping would call a function nobody chose.
    if (!isValidShortName(type, value))
        return SYS_RANGE;
    data.type = type;
    data.value = value;
    return SYS_OK;
}

// Resets the value along with the type, so no number from the old mapping stays behind.
int CustomMap::clearCustomButtonData(int bus, int button) {
    if (!isValidBusAndButtonIndex(bus, button))
        return SYS_RANGE;
    GenericMutexLocker guard(m_lock);
    CustomMapButtonData& data = Button(bus, button);
    data.type = CUSTOM_MAP_UNASSIGNED;
    data.value = 0;
    return SYS_OK;
}

int CustomMap::setCustomMapName(int bus, const std::string& name) {
    if (!ValidBus(bus))
        return SYS_FAILURE;
    GenericMutexLocker guard(m_lock);
    m_buses[static_cast<std::size_t>(bus)].name = name;
    return SYS_OK;
}

// Creates the entry if the function had none, with an empty description. Setting an empty text
// brings the built-in name back into view.
int CustomMap::setShortNameName(int type, int value, const std::string& text) {
    if (!isValidShortName(type, value))
        return SYS_RANGE;
    GenericMutexLocker guard(m_lock);
    (*m_names.ForType(type))[value].name = text;
    return SYS_OK;
}

// Keeps an existing name. For a function without an entry it creates one with an empty name, so
// the built-in name stays on show.
int CustomMap::setShortNameDescription(int type, int value, const std::string& text) {
    if (!isValidShortName(type, value))
        return SYS_RANGE;
    GenericMutexLocker guard(m_lock);
    (*m_names.ForType(type))[value].desc = text;
    return SYS_OK;
}

// Replaces name and description under one lock, so no reader sees the new name with the old
// description.
int CustomMap::setShortName(int type, int value, const std::string& name, const std::string& desc) {
    if (!isValidShortName(type, value))
        return SYS_RANGE;
    GenericMutexLocker guard(m_lock);
    (*m_names.ForType(type))[value] = {name, desc};
    return SYS_OK;
}

// Copies the button mappings only; the target keeps its bus name.
int CustomMap::CopyCustomMap(int fromBus, int toBus) {
    if (!ValidBus(fromBus) || !ValidBus(toBus))
        return SYS_FAILURE;
    // Buses can differ in size. From 8 buttons to 4, the first 4 are copied; from 4 to 8, the
    // target's last 4 stay as they were.
    const int count = std::min(ButtonCount(fromBus), ButtonCount(toBus));
    {
        GenericMutexLocker guard(m_lock);
        for (int i = 0; i < count; ++i)
            Button(toBus, i) = Button(fromBus, i);
    }
    // Sent after the lock is released. Each call reads its button afresh, so the GUI gets what the
    // map holds at that moment.
    for (int i = 0; i < count; ++i)
        updateGUIButtonData(toBus, i);
    return SYS_OK;
}

// Takes a self-contained copy of one bus: its name, its buttons and just those short names that
// its buttons refer to. The output tables are emptied first.
int CustomMap::getBusRecord(int bus, CustomMapBusData* data, CustomMapNameTables* tables) {
    if (!ValidBus(bus) || data == nullptr || tables == nullptr)
        return SYS_FAILURE;
    GenericMutexLocker guard(m_lock);
    *data = m_buses[static_cast<std::size_t>(bus)];
    *tables = {};
    for (const CustomMapButtonData& button : data->buttons) {
        const CustomShortNameTable* names = m_names.ForType(button.type);
        // Unassigned and reserved types have no table. A named type without a stored entry is left
        // out too, and setBusData reads that absence as an empty name.
        if (names == nullptr)
            continue;
        if (auto found = names->find(button.value); found != names->end())
            (*tables->ForType(button.type))[button.value] = found->second;
    }
    return SYS_OK;
}

// Applies a record to the live map, short names included. A function that the record maps but does
// not name loses its stored name on all buses: if a button maps memory 12 and the tables lack 12,
// each button for memory 12 shows " MEM  12" again.
int CustomMap::setBusData(int bus, const CustomMapBusData& data, CustomMapNameTables& tables) {
    if (!ValidBus(bus))
        return SYS_FAILURE;
    // Remembers what was written so that the GUI can be told once the lock is released.
    std::vector<CustomMapButtonData> applied;
    {
        GenericMutexLocker guard(m_lock);
        CustomMapBusData& mine = m_buses[static_cast<std::size_t>(bus)];
        if (data.name != kUnnamedBus)
            mine.name = data.name;
        // A record may hold fewer or more buttons than the bus; extra ones are ignored and missing
        // ones leave the bus's buttons unchanged.
        const std::size_t count = std::min(mine.buttons.size(), data.buttons.size());
        for (std::size_t i = 0; i < count; ++i) {
            mine.buttons[i] = data.buttons[i];
            applied.push_back(data.buttons[i]);
            const int type = data.buttons[i].type;
            // The button itself is already copied; only the name step is skipped, as there is no
            // table to write to.
            if (!CustomNamedType(type))
                continue;
            const CustomShortNameTable& given = *tables.ForType(type);
            auto found = given.find(data.buttons[i].value);
            (*m_names.ForType(type))[data.buttons[i].value] =
                found != given.end() ? found->second : CustomShortName{};
        }
    }
    // The short name goes out before the button that uses it.
    for (std::size_t i = 0; i < applied.size(); ++i) {
        if (CustomNamedType(applied[i].type))
            updateGUIShortNameData(applied[i].type, applied[i].value, false);
        updateGUIButtonData(bus, static_cast<int>(i));
    }
    return SYS_OK;
}

// ----- "CustomMap.txt"

int CustomMap::load() {
    // Held over the whole read, so other threads never see a half-loaded map. loadData takes the
    // same lock again.
    GenericMutexLocker guard(m_lock);
    return LoadFile();
}

int CustomMap::LoadFile() {
    if (GetNonVolatileMgr() == nullptr)
        return SYS_MISSING_IF;
    // A damaged file is kept for recovery by hand and the defaults stay; the caller learns that nothing was read.
    return LoadNvFileOrReportDamage<XMLDataPugi>(NV_CUSTOM_MAP, m_sFilePath, "CustomMap", [this](XMLDataPugi& store) {
        // Its result is not passed on: a readable file without a custom-map section still counts
        // as loaded, and the map keeps what it had.
        loadData(&store);
        return static_cast<int>(SYS_OK);
    });
}

int CustomMap::ReadAfresh() {
    AdoptNvFileAfresh(m_lock, NV_CUSTOM_MAP, m_sFilePath, [this] { initData(); });
    // As at construction: a missing file is written with the defaults.
    const int loaded = load();
    return loaded == SYS_NOT_FOUND ? save() : loaded;
}

// The lock covers both filling the store and writing the file, so the file shows one consistent
// state and two saves cannot overlap.
int CustomMap::save() {
    GenericMutexLocker guard(m_lock);
    tag_eSysErrors created = SYS_OK;
    XMLDataPugi store(static_cast<const char*>(nullptr), &created);
    const int filled = saveData(&store);
    // Returning here leaves the existing file as it is.
    if (filled != SYS_OK)
        return filled;
    return SaveNvFile(store, m_sFilePath);
}

// Removes only the file; the map in memory stays in use, and a later save() writes it out again.
int CustomMap::deleteNV() {
    GenericMutexLocker guard(m_lock);
    return RemoveNvFile(m_sFilePath);
}

// Writes the functions that have a name or a description. The type's section is created even when
// nothing goes into it.
void CustomMap::WriteFunctionNames(DataStorage& store, int type, int last) const {
    const auto section = static_cast<unsigned>(type);
    store.CreateAndSelectSection(DL_CustomMapType, section, true);
    const CustomShortNameTable& table = *m_names.ForType(type);
    for (const auto& [value, names] : table)
        if (value <= last && (!names.name.empty() || !names.desc.empty()))
            WriteShortNameSection(store, value, names);
    store.UnSelectSection(DL_CustomMapType, section);
}

// Entries are created only for values that the file contains, so the others go on showing their
// built-in names.
void CustomMap::ReadFunctionNames(DataStorage& store, int type, int last) {
    const auto section = static_cast<unsigned>(type);
    if (store.SelectSection(DL_CustomMapType, section) != SYS_OK)
        return;
    CustomShortNameTable& table = *m_names.ForType(type);
    // Memory registers count from 1, system functions and transitions from 0.
    for (int value = type == CUSTOM_MAP_MEMORY ? 1 : 0; value <= last; ++value) {
        if (store.SelectSection(DL_CustomMapShortName, static_cast<unsigned>(value)) != SYS_OK)
            continue;
        ReadShortNameSection(store, &table[value]);
        store.UnSelectSection(DL_CustomMapShortName, static_cast<unsigned>(value));
    }
    store.UnSelectSection(DL_CustomMapType, section);
}

// Each section selected here must be unselected before the next one at the same level, or later
// data would land inside the wrong section.
int CustomMap::saveData(DataStorage* store) {
    if (store == nullptr)
        return SYS_FAILURE;
    GenericMutexLocker guard(m_lock);
    store->CreateAndSelectSection(DL_CustomMap, 0, true);
    WriteFunctionNames(*store, CUSTOM_MAP_SYSTEM, kLastSystemFunction);
    WriteFunctionNames(*store, CUSTOM_MAP_TRANSITION, kLastTransition);
    WriteFunctionNames(*store, CUSTOM_MAP_MEMORY, kLastMemory);
    for (int bus = 0; bus < kBuses; ++bus) {
        const auto busNum = static_cast<unsigned>(bus);
        const CustomMapBusData& data = m_buses[busNum];
        store->CreateAndSelectSection(DL_CustomMapBus, busNum, true);
        store->AddString(DL_CustomListName, data.name.c_str(), true);
        // Button 2 of bus 0 is unassigned by default and can be left out while it stays so. Button
        // 0 defaults to freeze, so once cleared it must be written, or the next load would bring
        // freeze back.
        for (const CustomMapButtonData& button : data.buttons) {
            // A button missing from the file keeps its default when read, so a default button the operator has
            // cleared is written as unassigned.
            if (button.type == CUSTOM_MAP_UNASSIGNED && !DefaultAssigned(bus, button.number))
                continue;
            const auto number = static_cast<unsigned>(button.number);
            store->CreateAndSelectSection(DL_CustomMapButton, number, true);
            store->AddUINT32(DL_CustomMapButtonType, static_cast<unsigned>(button.type), true);
            store->AddUINT32(DL_CustomMapButtonValue, static_cast<unsigned>(button.value), true);
            store->UnSelectSection(DL_CustomMapButton, number);
        }
        store->UnSelectSection(DL_CustomMapBus, busNum);
    }
    return store->UnSelectSection(DL_CustomMap, 0);
}

// Overlays the file on the current map: a bus, button or name that is missing keeps its present
// value. The defaults therefore have to be set beforehand.
int CustomMap::loadData(DataStorage* store) {
    if (store == nullptr)
        return SYS_FAILURE;
    GenericMutexLocker guard(m_lock);
    if (store->SelectSection(DL_CustomMap, 0) != SYS_OK)
        return SYS_OK;
    ReadFunctionNames(*store, CUSTOM_MAP_SYSTEM, kLastSystemFunction);
    ReadFunctionNames(*store, CUSTOM_MAP_TRANSITION, kLastTransition);
    ReadFunctionNames(*store, CUSTOM_MAP_MEMORY, kLastMemory);
    for (int bus = 0; bus < kBuses; ++bus) {
        const auto busNum = static_cast<unsigned>(bus);
        if (store->SelectSection(DL_CustomMapBus, busNum) != SYS_OK)
            continue;
        CustomMapBusData& data = m_buses[busNum];
        ReadBusName(*store, &data.name);
        for (CustomMapButtonData& button : data.buttons) {
            const auto number = static_cast<unsigned>(button.number);
            if (store->SelectSection(DL_CustomMapButton, number) != SYS_OK)
                continue;
            unsigned type = 0, value = 0;
            // A type beyond the known range is ignored and the button keeps the one it had. As the
            // number is unsigned, a negative type stored earlier is refused by the same test.
            if (store->GetUINT32(DL_CustomMapButtonType, &type, false, 0, 0, 0) == SYS_OK && type <= kLastType)
                button.type = static_cast<int>(type);
            if (store->GetUINT32(DL_CustomMapButtonValue, &value, false, 0, 0, 0) == SYS_OK)
                button.value = static_cast<int>(value);
            store->UnSelectSection(DL_CustomMapButton, number);
        }
        store->UnSelectSection(DL_CustomMapBus, busNum);
    }
    return store->UnSelectSection(DL_CustomMap, 0);
}

// ----- Memory registers

int CustomMap::CtrlMemCustomMapBusToXML(DataStorage* store, int bus) {
    if (store == nullptr)
        return SYS_MISSING_IF;
    CustomMapBusData data;
    CustomMapNameTables tables;
    // The copy is taken under the lock and written to XML without it, so the map is not blocked
    // meanwhile.
    const int read = getBusRecord(bus, &data, &tables);
    if (read != SYS_OK)
        return read;
    return CtrlMemCustomMapBusRecordToXML(store, bus, data, tables);
}

// Works from its arguments alone and never touches the live map. Unlike saveData it writes every
// button, unassigned ones too, and puts each short name inside its button's section, so the bus
// can be restored without the global name tables.
int CustomMap::CtrlMemCustomMapBusRecordToXML(DataStorage* store, int bus, const CustomMapBusData& data,
                                              const CustomMapNameTables& tables) {
    if (store == nullptr)
        return SYS_MISSING_IF;
    if (!ValidBus(bus))
        return SYS_FAILURE;
    const auto busNum = static_cast<unsigned>(bus);
    store->CreateAndSelectSection(DL_CustomMapBus, busNum, true);
    store->AddString(DL_CustomListName, data.name.c_str(), true);
    for (const CustomMapButtonData& button : data.buttons) {
        const auto number = static_cast<unsigned>(button.number);
        store->CreateAndSelectSection(DL_CustomMapButton, number, true);
        store->AddUINT32(DL_CustomMapButtonType, static_cast<unsigned>(button.type), true);
        // A value of -1, which the reader gives to missing buttons, goes out as 4294967295 and
        // becomes -1 again when read and cast back.
        store->AddUINT32(DL_CustomMapButtonValue, static_cast<unsigned>(button.value), true);
        if (const CustomShortNameTable* names = tables.ForType(button.type); names != nullptr) {
            auto found = names->find(button.value);
            if (found != names->end() && (!found->second.name.empty() || !found->second.desc.empty()))
                WriteShortNameSection(*store, button.value, found->second);
        }
        store->UnSelectSection(DL_CustomMapButton, number);
    }
    return store->UnSelectSection(DL_CustomMapBus, busNum);
}

// Fills the caller's record only; nothing reaches the live map until setBusData is called with it.
// If the bus section is absent, the record is left as it was.
int CustomMap::CtrlMemCustomMapBusFromXML(DataStorage* store, CustomMapBusData* data, CustomMapNameTables* tables,
                                          int bus) {
    if (store == nullptr || data == nullptr || tables == nullptr)
        return SYS_MISSING_IF;
    if (!ValidBus(bus))
        return SYS_FAILURE;
    const auto busNum = static_cast<unsigned>(bus);
    const int entered = store->SelectSection(DL_CustomMapBus, busNum);
    if (entered != SYS_OK)
        return entered;
    ReadBusName(*store, &data->name);
    // Matches the record to the bus size, so that each index is also a button number.
    data->buttons.resize(static_cast<std::size_t>(ButtonCount(bus)));
    int result = SYS_OK;
    for (std::size_t i = 0; i < data->buttons.size(); ++i) {
        CustomMapButtonData& button = data->buttons[i];
        button.number = static_cast<int>(i);
        // A button missing from a register becomes unassigned, whereas loadData would let it keep
        // its default.
        if (store->SelectSection(DL_CustomMapButton, static_cast<unsigned>(i)) != SYS_OK) {
            button.type = CUSTOM_MAP_UNASSIGNED;
            button.value = -1;
            continue;
        }
        unsigned type = 0, value = 0;
        if (store->GetUINT32(DL_CustomMapButtonType, &type, false, 0, 0, 0) == SYS_OK && type <= kLastType)
            button.type = static_cast<int>(type);
        result = store->GetUINT32(DL_CustomMapButtonValue, &value, false, 0, 0, 0);
        if (result == SYS_OK)
            button.value = static_cast<int>(value);
        // Must follow the reading of type and value, since the type picks the table and the value
        // is the section's instance number.
        if (CustomNamedType(button.type) &&
            store->SelectSection(DL_CustomMapShortName, static_cast<unsigned>(button.value)) == SYS_OK) {
            ReadShortNameSection(*store, &(*tables->ForType(button.type))[button.value]);
            store->UnSelectSection(DL_CustomMapShortName, static_cast<unsigned>(button.value));
        }
        store->UnSelectSection(DL_CustomMapButton, static_cast<unsigned>(i));
    }
    store->UnSelectSection(DL_CustomMapBus, busNum);
    return result;
}

// ----- GUI mirror

void CustomMap::sendInitDataToGUI() {
    // Names go first and buttons last, so the GUI already knows a function's text when a button
    // refers to it. The false marks the names as initial data, not as a change.
    for (int value = 0; value <= kLastSystemFunction; ++value)
        updateGUIShortNameData(CUSTOM_MAP_SYSTEM, value, false);
    for (int value = 0; value <= kLastTransition; ++value)
        updateGUIShortNameData(CUSTOM_MAP_TRANSITION, value, false);
    for (int value = 1; value <= kLastMemory; ++value)
        updateGUIShortNameData(CUSTOM_MAP_MEMORY, value, false);
    for (int bus = 0; bus < kBuses; ++bus)
        for (int button = 0; button < ButtonCount(bus); ++button)
            updateGUIButtonData(bus, button);
}

// The GUI gets the bus as device and "number,type,value" as text. The button is copied under the
// lock and sent after it is released.
void CustomMap::updateGUIButtonData(int bus, int button) {
    if (!isValidBusAndButtonIndex(bus, button))
        return;
    CustomMapButtonData data;
    {
        GenericMutexLocker guard(m_lock);
        data = Button(bus, button);
    }
    SendToGUI(QString::number(bus), QString(prop::CB_MapButton), Joined({data.number, data.type, data.value}));
}

// Sends the name as displayed, so a function that nobody has named arrives with its built-in text.
// The device is "type,value,flag", where the flag is 1 for a change and 0 otherwise.
void CustomMap::updateGUIShortNameData(int type, int value, bool changed) {
    if (!isValidShortName(type, value))
        return;
    std::string shown;
    std::string desc;
    {
        GenericMutexLocker guard(m_lock);
        shown = ShownShortName(type, value);
        const CustomShortNameTable& table = *m_names.ForType(type);
        if (const auto found = table.find(value); found != table.end())
            desc = found->second.desc;
    }
    const QString device = Joined({type, value, changed ? 1 : 0});
    SendToGUI(device, QString(prop::CB_ShortName), QString::fromStdString(shown));
    // An empty description is not sent from here, so it does not clear one the GUI already has;
    // updateGUIMemoryLocationDesc does send empty ones.
    if (!desc.empty())
        SendToGUI(device, QString(prop::CB_DescButton), QString::fromStdString(desc));
}

// Fetches the register's description from the preset manager; without a manager nothing is sent.
void CustomMap::updateGUIMemoryLocationDesc(int n) {
    if (!isValidMemoryLocation(n))
        return;
    PresetMgr* presets = GetPresetMgr();
    if (presets == nullptr)
        return;
    updateGUIMemoryLocationDesc(n, presets->getDescription(n).toStdString());
}

void CustomMap::updateGUIMemoryLocationDesc(int n, const std::string& description) {
    // An empty description goes too: a register stored again without one is no longer called by its old one.
    if (!isValidMemoryLocation(n))
        return;
    // The device holds just type and number here, without the change flag that short names carry.
    // The text goes to the GUI only and is not stored in the name tables.
    SendToGUI(Joined({CUSTOM_MAP_MEMORY, n}), QString(prop::CB_DescButton), QString::fromStdString(description));
}

// Forgets a deleted register: its name and description are emptied and each button that recalled
// it, on whichever bus, becomes unassigned. The file is not written here, so the caller has to
// save.
void CustomMap::updateGUIMemoryLocationDelete(int n) {
    if (!isValidMemoryLocation(n))
        return;
    // Collected under the lock so that the GUI messages can follow once it is released.
    std::vector<std::pair<int, int>> unmapped;
    {
        GenericMutexLocker guard(m_lock);
        m_names.memory[n] = CustomShortName{};
        for (int bus = 0; bus < kBuses; ++bus)
            for (CustomMapButtonData& button : m_buses[static_cast<std::size_t>(bus)].buttons)
                if (button.type == CUSTOM_MAP_MEMORY && button.value == n) {
                    button.type = CUSTOM_MAP_UNASSIGNED;
                    button.value = 0;
                    unmapped.emplace_back(bus, button.number);
                }
    }
    // The stored name is empty by now, so register 12 is announced as " MEM  12", flagged as
    // changed.
    updateGUIShortNameData(CUSTOM_MAP_MEMORY, n, true);
    for (const auto& [bus, button] : unmapped)
        updateGUIButtonData(bus, button);
    SendToGUI(QString::number(n), QString(prop::CB_MemoryClear), QString());
}

// The one shared map is built on the first call, which also reads its file, so the non-volatile
// manager must exist by then.
CustomMap* getCustomMaps() {
    static CustomMap maps;
    return &maps;
}
