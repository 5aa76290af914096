#pragma once

#include "foundation/DataStorage.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "frame/FramePanelIF.h"
#include "memory/CustomMapRecords.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What every custom button of the 13 custom buses does, with the functions' short names and descriptions; kept in
// "CustomMap.txt", carried per bus by the memory registers and mirrored to the GUI's Map Buttons screen ("CB_"
// properties).
//
// Every operation holds "CustomMap mutex": the GUI thread edits the maps while a memory recall or a panel press
// reads or replaces them on other threads. GUI properties are sent after the lock is released.
class CustomMap : public CustomMapsFileIF, public CustomMapsRecordIF {
public:
    static constexpr int kBuses = kCustomMapBuses;
    static constexpr int kBus0Buttons = 8;
    static constexpr int kBusButtons = 20;
    static constexpr int kLastType = 6;
    static constexpr int kLastSystemFunction = 6;
    static constexpr int kLastTransition = 19;
    static constexpr int kLastMemory = 1000;

    // Sets the defaults and loads "CustomMap.txt"; without a file, writes the defaults at once. status (optional)
    // takes the result of the last of these.
    explicit CustomMap(int* status = nullptr);
    CustomMap(const CustomMap&) = delete;
    CustomMap& operator=(const CustomMap&) = delete;

    static int ButtonCount(int bus) { return bus == 0 ? kBus0Buttons : kBusButtons; }
    // 0 for a bus above 12.
    static int getMaxButtons(int bus) { return ValidBus(bus) ? ButtonCount(bus) : 0; }
    static bool isValidBusAndButtonIndex(int bus, int button) {
        return ValidBus(bus) && button >= 0 && button < ButtonCount(bus);
    }
    static bool isValidMemoryLocation(int n) { return n >= 1 && n <= kLastMemory; }
    static bool isValidCustomMapType(int type) { return type >= 0 && type <= kLastType; }
    // The valid values of types 0 to 2; the others are printed as unsupported or unknown.
    static bool isValidShortName(int type, int value);

    // 6 (unassigned) for an invalid index.
    int getButtonCustomMapType(int bus, int button);
    // -1 for an invalid index.
    int getButtonValue(int bus, int button);
    bool isButtonAssigned(int bus, int button);
    bool isBtnDSKFxTrigger(int bus, int button);
    bool isBtnME2Control(int bus, int button);
    bool isAnyButtonAssignedinBus(int bus);
    // Empty above 12.
    std::string getCustomMapName(int bus);
    // The stored entry (empty when none is stored); none for an invalid short name.
    std::optional<CustomShortName> getCustomShortNameData(int type, int value);
    // The short name as shown: the stored one, else the default; empty for an invalid short name.
    std::string getCustomShortName(int type, int value);
    // -9999 for an invalid index; for an assigned button with a shown short name, text takes it (else unchanged).
    int getCustomButtonLabel(int bus, int button, std::string* text);

    // -9994, with nothing stored, for an invalid index, type or value; the types that call nothing (3 to 6) are
    // stored with the value kept and answered -9994 as well.
    int setCustomButtonData(int bus, int button, int type, int value);
    // The button becomes unassigned; -9994 for an invalid index.
    int clearCustomButtonData(int bus, int button);
    // -9999 above 12.
    int setCustomMapName(int bus, const std::string& name);
    // -9994 for an invalid short name.
    int setShortNameName(int type, int value, const std::string& text);
    int setShortNameDescription(int type, int value, const std::string& text);
    int setShortName(int type, int value, const std::string& name, const std::string& desc);
    // The first buttons of the target bus (as many as the smaller bus has) take the source's mapping; -9999 for a
    // bus above 12.
    int CopyCustomMap(int fromBus, int toBus);
    // One bus with the short names its buttons call; -9999 for a bus above 12.
    int getBusRecord(int bus, CustomMapBusData* data, CustomMapNameTables* tables) override;
    // Replaces one bus's map and the short names its buttons call (a memory recall); -9999 above 12.
    int setBusData(int bus, const CustomMapBusData& data, CustomMapNameTables& tables) override;

    // "CustomMap.txt": -9993 when there is none, -7993 (the file kept aside) when it does not parse.
    int load();
    // The program starts (again, in the same process): the settings are read afresh from their defaults and the
    // file in the data directory chosen now, as a new process reads them.
    int ReadAfresh();
    int save() override;
    int deleteNV() override;
    int loadData(DataStorage* store);
    int saveData(DataStorage* store);
    int verifyData(DataStorage* store) const { return store == nullptr ? -9999 : 0; }
    const std::string& GetFilePath() const { return m_sFilePath; }

    // A register's copy of one bus: section "CustomMapBus" numbered with the bus, every button with the short name
    // of the function it calls. -9989 without a store, -9999 for a bus above 12.
    int CtrlMemCustomMapBusToXML(DataStorage* store, int bus);
    // The same form for a bus record held elsewhere (a register's copy).
    static int CtrlMemCustomMapBusRecordToXML(DataStorage* store, int bus, const CustomMapBusData& data,
                                              const CustomMapNameTables& tables);
    // Reads that section back into a bus record and name tables; -9993 when the bus section is absent.
    int CtrlMemCustomMapBusFromXML(DataStorage* store, CustomMapBusData* data, CustomMapNameTables* tables,
                                   int bus) override;

    // GUI mirror: "CB_MapButton", "CB_ShortName", "CB_DescButton", "CB_MemoryClear".
    void sendInitDataToGUI();
    void updateGUIButtonData(int bus, int button);
    void updateGUIShortNameData(int type, int value, bool changed);
    // Register n's description from the memory registers.
    void updateGUIMemoryLocationDesc(int n);
    void updateGUIMemoryLocationDesc(int n, const std::string& description);
    // Memory function n loses its names and every button mapped to it is unassigned.
    void updateGUIMemoryLocationDelete(int n);

private:
    static bool ValidBus(int bus) { return bus >= 0 && bus < kBuses; }
    void initData();
    int LoadFile();
    CustomMapButtonData& Button(int bus, int button) {
        return m_buses[static_cast<std::size_t>(bus)].buttons[static_cast<std::size_t>(button)];
    }
    std::string ShownShortName(int type, int value) const;
    void WriteFunctionNames(DataStorage& store, int type, int last) const;
    void ReadFunctionNames(DataStorage& store, int type, int last);

    mutable GenericMUTEX m_lock{"CustomMap mutex"};
    std::array<CustomMapBusData, kBuses> m_buses;
    CustomMapNameTables m_names;
    std::string m_sFilePath;
};

// The program's custom maps, built on first use.
CustomMap* getCustomMaps();
