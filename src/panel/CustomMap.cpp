#include "panel/CustomMap.h"

#include "foundation/NVMgr.h"
#include "foundation/SysErrors.h"

namespace {

constexpr int kLastType = 6;

// Types 0 to 2 call a named function: a system function, a transition or a memory register.
bool NamedType(int type) {
    return type >= 0 && type <= 2;
}

void WriteShortName(DataStorage& store, int value, const CustomShortName& name) {
    const auto instance = static_cast<unsigned>(value);
    store.CreateAndSelectSection(DL_CustomMapShortName, instance, true);
    store.AddString(DL_CustomMapShortNameData, name.name.c_str(), true);
    store.AddString(DL_CustomMapShortNameDesc, name.desc.c_str(), true);
    store.UnSelectSection(DL_CustomMapShortName, instance);
}

} // namespace

CustomShortNameTable* CustomMapNameTables::ForType(int type) {
    return const_cast<CustomShortNameTable*>(static_cast<const CustomMapNameTables*>(this)->ForType(type));
}

const CustomShortNameTable* CustomMapNameTables::ForType(int type) const {
    switch (type) {
    case 0:
        return &system;
    case 1:
        return &transition;
    case 2:
        return &memory;
    default:
        return nullptr;
    }
}

CustomMap::CustomMap() {
    for (int bus = 0; bus < kBuses; ++bus) {
        auto& buttons = m_buses[static_cast<std::size_t>(bus)].buttons;
        buttons.resize(static_cast<std::size_t>(ButtonCount(bus)));
        for (std::size_t i = 0; i < buttons.size(); ++i)
            buttons[i].number = static_cast<int>(i);
    }
}

bool CustomMap::isAnyButtonAssignedinBus(int bus) {
    if (!ValidBus(bus))
        return false;
    GenericMutexLocker guard(m_lock);
    for (const CustomMapButtonData& button : m_buses[static_cast<std::size_t>(bus)].buttons)
        if (button.type != CUSTOM_MAP_UNASSIGNED)
            return true;
    return false;
}

int CustomMap::setCustomButtonData(int bus, int button, int type, int value) {
    if (!ValidBus(bus) || button < 0 || button >= ButtonCount(bus) || type < 0 || type > kLastType)
        return SYS_RANGE;
    GenericMutexLocker guard(m_lock);
    CustomMapButtonData& data = m_buses[static_cast<std::size_t>(bus)].buttons[static_cast<std::size_t>(button)];
    data.type = type;
    data.value = value;
    return SYS_OK;
}

int CustomMap::setShortName(int type, int value, const std::string& name, const std::string& desc) {
    GenericMutexLocker guard(m_lock);
    CustomShortNameTable* table = m_names.ForType(type);
    if (table == nullptr)
        return SYS_RANGE;
    (*table)[value] = {name, desc};
    return SYS_OK;
}

int CustomMap::getBusRecord(int bus, CustomMapBusData* data, CustomMapNameTables* tables) {
    if (!ValidBus(bus) || data == nullptr || tables == nullptr)
        return SYS_FAILURE;
    GenericMutexLocker guard(m_lock);
    *data = m_buses[static_cast<std::size_t>(bus)];
    *tables = {};
    for (const CustomMapButtonData& button : data->buttons) {
        const CustomShortNameTable* names = m_names.ForType(button.type);
        if (names == nullptr)
            continue;
        if (auto found = names->find(button.value); found != names->end())
            (*tables->ForType(button.type))[button.value] = found->second;
    }
    return SYS_OK;
}

int CustomMap::CtrlMemCustomMapBusToXML(DataStorage* store, int bus) {
    if (store == nullptr)
        return SYS_MISSING_IF;
    CustomMapBusData data;
    CustomMapNameTables tables;
    const int read = getBusRecord(bus, &data, &tables);
    if (read != SYS_OK)
        return read;
    return CtrlMemCustomMapBusRecordToXML(store, bus, data, tables);
}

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
        store->AddUINT32(DL_CustomMapButtonValue, static_cast<unsigned>(button.value), true);
        if (const CustomShortNameTable* names = tables.ForType(button.type); names != nullptr) {
            auto found = names->find(button.value);
            if (found != names->end() && (!found->second.name.empty() || !found->second.desc.empty()))
                WriteShortName(*store, button.value, found->second);
        }
        store->UnSelectSection(DL_CustomMapButton, number);
    }
    return store->UnSelectSection(DL_CustomMapBus, busNum);
}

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
    tag_eSysErrors status = SYS_OK;
    if (const char* name = store->GetString(DL_CustomListName, &status))
        data->name = name;
    data->buttons.resize(static_cast<std::size_t>(ButtonCount(bus)));
    int result = SYS_OK;
    for (std::size_t i = 0; i < data->buttons.size(); ++i) {
        CustomMapButtonData& button = data->buttons[i];
        button.number = static_cast<int>(i);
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
        if (NamedType(button.type) &&
            store->SelectSection(DL_CustomMapShortName, static_cast<unsigned>(button.value)) == SYS_OK) {
            CustomShortName& entry = (*tables->ForType(button.type))[button.value];
            if (const char* name = store->GetString(DL_CustomMapShortNameData, &status))
                entry.name = name;
            if (const char* desc = store->GetString(DL_CustomMapShortNameDesc, &status))
                entry.desc = desc;
            store->UnSelectSection(DL_CustomMapShortName, static_cast<unsigned>(button.value));
        }
        store->UnSelectSection(DL_CustomMapButton, static_cast<unsigned>(i));
    }
    store->UnSelectSection(DL_CustomMapBus, busNum);
    return result;
}

int CustomMap::setBusData(int bus, const CustomMapBusData& data, CustomMapNameTables& tables) {
    if (!ValidBus(bus))
        return SYS_FAILURE;
    GenericMutexLocker guard(m_lock);
    CustomMapBusData& mine = m_buses[static_cast<std::size_t>(bus)];
    if (data.name != "Unnamed Custom")
        mine.name = data.name;
    const std::size_t count = std::min(mine.buttons.size(), data.buttons.size());
    for (std::size_t i = 0; i < count; ++i) {
        mine.buttons[i] = data.buttons[i];
        const int type = data.buttons[i].type;
        if (!NamedType(type))
            continue;
        const CustomShortNameTable& given = *tables.ForType(type);
        auto found = given.find(data.buttons[i].value);
        (*m_names.ForType(type))[data.buttons[i].value] = found != given.end() ? found->second : CustomShortName{};
    }
    return SYS_OK;
}

int CustomMap::deleteNV() {
    GenericMutexLocker guard(m_lock);
    std::string path;
    GetNonVolatileMgr()->GetNvFileName(NV_CUSTOM_MAP, &path);
    return RemoveNvFile(path);
}

CustomMap* getCustomMaps() {
    static CustomMap maps;
    return &maps;
}
