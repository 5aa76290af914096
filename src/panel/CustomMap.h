#pragma once

#include "foundation/DataStorage.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

// One custom button: what it is mapped to (type 0 system function, 1 transition, 2 memory register, 6 unassigned)
// and the function's number.
struct CustomMapButtonData {
    int number = 0;
    int type = CUSTOM_MAP_UNASSIGNED;
    int value = 0;
};

// One custom bus: its name and buttons.
struct CustomMapBusData {
    std::string name = "Unnamed Custom";
    std::vector<CustomMapButtonData> buttons;
};

// A function's short name and description, by function number.
struct CustomShortName {
    std::string name;
    std::string desc;
};
using CustomShortNameTable = std::map<int, CustomShortName>;

// The three name tables a recalled bus carries: system functions, transitions, memory registers.
struct CustomMapNameTables {
    CustomShortNameTable system;
    CustomShortNameTable transition;
    CustomShortNameTable memory;
    CustomShortNameTable* ForType(int type);
    const CustomShortNameTable* ForType(int type) const;
};

// The custom buttons of the 13 custom buses. Only what the memory registers use is built here; the panel logic
// adds the button editing, the GUI side and "CustomMap.txt".
class CustomMap {
public:
    static constexpr int kBuses = 13;
    static constexpr int kBus0Buttons = 8;
    static constexpr int kBusButtons = 20;

    CustomMap();
    CustomMap(const CustomMap&) = delete;
    CustomMap& operator=(const CustomMap&) = delete;

    static int ButtonCount(int bus) { return bus == 0 ? kBus0Buttons : kBusButtons; }

    // Any button of bus 0 to 12 assigned.
    bool isAnyButtonAssignedinBus(int bus);
    // -9994 for an invalid bus or button or a type above 6.
    int setCustomButtonData(int bus, int button, int type, int value);
    int setShortName(int type, int value, const std::string& name, const std::string& desc);
    // One bus with the short names its buttons call; -9999 for a bus above 12.
    int getBusRecord(int bus, CustomMapBusData* data, CustomMapNameTables* tables);

    // A register's copy of one bus: section "CustomMapBus" numbered with the bus, every button with the short name
    // of the function it calls. -9989 without a store, -9999 for a bus above 12.
    int CtrlMemCustomMapBusToXML(DataStorage* store, int bus);
    // The same form for a bus record held elsewhere (a register's copy).
    static int CtrlMemCustomMapBusRecordToXML(DataStorage* store, int bus, const CustomMapBusData& data,
                                              const CustomMapNameTables& tables);
    // Reads that section back into a bus record and name tables; -9993 when the bus section is absent.
    int CtrlMemCustomMapBusFromXML(DataStorage* store, CustomMapBusData* data, CustomMapNameTables* tables, int bus);
    // Replaces one bus's map and the short names its buttons call.
    int setBusData(int bus, const CustomMapBusData& data, CustomMapNameTables& tables);

    // Removes "CustomMap.txt"; the buses in memory stay as they are.
    int deleteNV();

private:
    static bool ValidBus(int bus) { return bus >= 0 && bus < kBuses; }

    GenericMUTEX m_lock{"CustomMap mutex"};
    std::array<CustomMapBusData, kBuses> m_buses;
    CustomMapNameTables m_names;
};

// The program's custom maps, built on first use.
CustomMap* getCustomMaps();
