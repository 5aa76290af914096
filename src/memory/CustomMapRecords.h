#pragma once

#include "foundation/DataStorage.h"
#include "foundation/PanelEnums.h"

#include <map>
#include <string>
#include <vector>

// The records of the custom-button maps, which the memory registers store and recall per bus, and what the registers
// ask of the live maps, which are built on top of them: the maps (CustomMap) implement it and the panel folder answers
// the accessor and the writer below.

constexpr int kCustomMapBuses = 13;

// The system functions a custom button can call (type 0).
enum CustomMapSystemTypeEnum : int {
    CUSTOM_SYS_SAVE_ALL = 0,
    CUSTOM_SYS_FREEZE = 1,
    CUSTOM_SYS_UNFREEZE = 2,
    CUSTOM_SYS_ME2_CONTROL = 3,
    CUSTOM_SYS_DSK_FX = 4,
    CUSTOM_SYS_ME1_CUSTOM = 5,
    CUSTOM_SYS_ME2_CUSTOM = 6,
};

// The transitions a custom button can run (type 1), 0 " ALLTRAN" to 19 " DSK CUT".
enum CustomMapTransTypeEnum : int {
    CUSTOM_TRANS_ALL_TRANS = 0,
    CUSTOM_TRANS_ALL_CUT = 1,
    CUSTOM_TRANS_LAST = 19,
};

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

// The records under the names the rest of the panel logic knows them by.
using sCustomMapButtonData = CustomMapButtonData;
using sCustomMapData = CustomMapBusData;
using sCustomMapShortNameData = CustomShortName;

// The three name tables a recalled bus carries: system functions, transitions, memory registers.
struct CustomMapNameTables {
    CustomShortNameTable system;
    CustomShortNameTable transition;
    CustomShortNameTable memory;
    CustomShortNameTable* ForType(int type);
    const CustomShortNameTable* ForType(int type) const;
};

class CustomMapsRecordIF {
public:
    virtual ~CustomMapsRecordIF() = default;
    // One bus with the short names its buttons call; -9999 for a bus above 12.
    virtual int getBusRecord(int bus, CustomMapBusData* data, CustomMapNameTables* tables) = 0;
    // Replaces one bus's map and the short names its buttons call (a memory recall); -9999 above 12.
    virtual int setBusData(int bus, const CustomMapBusData& data, CustomMapNameTables& tables) = 0;
    // Reads a register's section "CustomMapBus" back into a bus record and name tables; -9993 when it is absent.
    virtual int CtrlMemCustomMapBusFromXML(DataStorage* store, CustomMapBusData* data, CustomMapNameTables* tables,
                                           int bus) = 0;
};

// The program's custom maps, built on first use (getCustomMaps).
CustomMapsRecordIF* GetCustomMapsRecordIF();
// A register's copy of one bus as section "CustomMapBus" numbered with the bus, every button with the short name of
// the function it calls (CustomMap::CtrlMemCustomMapBusRecordToXML). -9989 without a store, -9999 above bus 12.
int CustomMapBusRecordToXML(DataStorage* store, int bus, const CustomMapBusData& data,
                            const CustomMapNameTables& tables);
