#pragma once

#include "foundation/AllTransVars.h"
#include "foundation/FrameDataStorage.h"
#include "foundation/FrameEnums.h"
#include "foundation/PanelTypes.h"
#include "memory/CustomMapRecords.h"
#include "memory/MemoryPanelIF.h"

#include <QString>

#include <array>
#include <bitset>
#include <memory>
#include <string>

class AuxUserDefined;
class BusTranslator;

// Items of the half M/E's controller part. Fill and cut swap numbers against the M/E's.
enum tag_eHMEMemEnables : int {
    HME_MEM_BGARM = 0,
    HME_MEM_PGM = 1,
    HME_MEM_PST = 2,
    HME_MEM_KEY1_FILL = 3,
    HME_MEM_KEY1_CUT = 4,
    HME_MEM_KEY1_FX = 5,
    HME_MEM_COUNT = 6,
};

// Items of an M/E's controller part.
enum tag_eeFMEMemEnables : int {
    FME_MEM_BGARM = 0,
    FME_MEM_PGM = 1,
    FME_MEM_PST = 2,
    FME_MEM_KEY1_CUT = 3,
    FME_MEM_KEY1_FILL = 4,
    FME_MEM_KEY2_CUT = 5,
    FME_MEM_KEY2_FILL = 6,
    FME_MEM_KEY1_FX = 7,
    FME_MEM_KEY2_FX = 8,
    FME_MEM_COUNT = 9,
};

// Items of one aux output's controller part.
enum tag_eAUXMemEnables : int {
    AUX_MEM_SOURCE = 0,
    AUX_MEM_RATE = 1,
    AUX_MEM_COUNT = 2,
};

// The custom part's enables (tag_ePresetCustEnables): the transitions, custom buses 0, 1, 2, and buses 3 to 12
// together; 5 is all of them.
namespace PresetCust {
constexpr int kTransitions = 0;
constexpr int kBus0 = 1;
constexpr int kBus1 = 2;
constexpr int kBus2 = 3;
constexpr int kBuses3To12 = 4;
constexpr int kCount = 5;
} // namespace PresetCust

// The bus state of the half M/E (one instance) or of an M/E (two): a value and an enable per item. Items are
// written only when enabled; reading enables exactly the items found.
class CtrlBankMemSettings {
public:
    // Element, the item's enable, and how it is written. Listed in the order they are written.
    struct Item {
        eDataLabel label;
        int enable;
        bool flag;      // stored as 0 or 1
        bool unsigned_; // written unsigned
    };

    void SetAll() { m_enables.fill(true); }
    void UnSetAll() { m_enables.fill(false); }
    void SetEnables(int enable);
    void UnSetEnables(int enable);
    bool AnythingSet() const;
    bool AnythingSet(int enable) const;
    void StartChunk() { UnSetAll(); }
    int FinishChunk() { return 0; }

    // The stored value of an item: a bus button (-1 none) or, for the arm and FX items, 0 or 1.
    int GetValue(int enable) const;
    void SetValue(int enable, int value);

    unsigned char GetIndex() const { return m_index; }

    // The bank section ("HME" or "ME", numbered with the index) when anything is enabled; with fromCurrentState the
    // enabled items are read from the panel hub first.
    int ToXML(FrameDataStorage& store, bool fromCurrentState);
    // Absent section: nothing enabled.
    int FromXML(FrameDataStorage& store);
    // The background arm, when stored, reaches the panel without being sent to the frame.
    int PreRecallEMEM();
    int PostRecallEMEM() { return 0; }

protected:
    CtrlBankMemSettings(unsigned char index, ePanelType panel, eDataLabel section, const Item* items, int count);

private:
    int ReadFromPanel(int enable) const;

    unsigned char m_index;
    ePanelType m_panel;
    eDataLabel m_section;
    const Item* m_items;
    int m_count;
    std::array<int, FME_MEM_COUNT> m_values{};
    std::array<bool, FME_MEM_COUNT> m_enables{};
};

class CtrlHMEMemSettings : public CtrlBankMemSettings {
public:
    explicit CtrlHMEMemSettings(unsigned char index);
};

class CtrlMEMemSettings : public CtrlBankMemSettings {
public:
    explicit CtrlMEMemSettings(unsigned char index);
};

// Source button and transition time of each of the 30 aux outputs. Aux numbers above 29 are ignored.
class CtrlAUXMemSettings {
public:
    static constexpr int kAuxes = 30;

    explicit CtrlAUXMemSettings(unsigned char index);

    void SetAll();
    void UnSetAll();
    void SetEnables(tag_eAUXMemEnables enable, int aux);
    void UnSetEnables(tag_eAUXMemEnables enable, int aux);
    bool AnythingSet() const;
    bool AnythingSet(tag_eAUXMemEnables enable, int aux) const;
    void StartChunk() { UnSetAll(); }
    int FinishChunk() { return 0; }

    int GetSource(int aux) const;
    unsigned short GetTransTime(int aux) const;
    void SetSource(int aux, int button);
    void SetTransTime(int aux, unsigned short time);

    // With fromCurrentState the enabled auxes are read from the panel hub first (-9989 without it, nothing
    // written).
    int ToXML(FrameDataStorage& store, bool fromCurrentState);
    int FromXML(FrameDataStorage& store);
    int PreRecallEMEM() { return 0; }
    int PostRecallEMEM() { return 0; }

private:
    struct Aux {
        int source = -1;
        unsigned short transTime = 0;
        std::array<bool, AUX_MEM_COUNT> enables{};
    };
    static bool Valid(int aux) { return aux >= 0 && aux < kAuxes; }

    unsigned char m_index;
    std::array<Aux, kAuxes> m_aux;
};

// The all-transitions selection and the maps of the 13 custom buses.
class CtrlCustMemSettings {
public:
    static constexpr int kBuses = kCustomMapBuses;

    explicit CtrlCustMemSettings(unsigned char index);

    void SetAll();
    void UnSetAll();
    void SetEnables(int enable);
    void UnSetEnables(int enable);
    bool AnythingSet() const;
    bool AnythingSet(int enable) const;
    void StartChunk() { UnSetAll(); }
    int FinishChunk() { return 0; }

    const tag_sAllTransData& GetTransitions() const { return m_transitions; }
    const CustomMapBusData& GetBus(int bus) const { return m_buses[static_cast<std::size_t>(bus)]; }
    bool BusEnabled(int bus) const { return bus >= 0 && bus < kBuses && m_busEnables.test(std::size_t(bus)); }

    // "MemCUST" 0 when anything is enabled. From the current state the live transitions and custom maps are taken
    // into the record first (-9989 without the panel hub, the all-transitions store or the custom maps); otherwise
    // the record is written as it was read, so that rewriting a register's control file keeps its custom part.
    int ToXML(FrameDataStorage& store, bool fromCurrentState);
    int FromXML(FrameDataStorage& store);
    int PreRecallEMEM() { return 0; }
    // Gives the live transitions and custom maps what is enabled, and refreshes the custom panels.
    int PostRecallEMEM();

private:
    static int EnableOfBus(int bus);
    bool TakeCurrent();

    unsigned char m_index;
    tag_sAllTransData m_transitions{};
    bool m_bTransSet = false;
    std::array<CustomMapBusData, kBuses> m_buses;
    std::array<CustomMapNameTables, kBuses> m_tables;
    std::bitset<kBuses> m_busEnables;
};

// The controller part of a memory register: description, lock and key assignment, and what the register holds of
// the panels' state (banks, aux outputs, custom buses), bus translations, tally set-up and user-defined aux lists.
// The same section is the panel's start-up file "CtrlMemStartup.txt".
//
// The bus translations, the tally set-up and the user lists are kept in private copies, so that a control file
// rewritten from the register (after a lock, key or description change) holds exactly what it held before.
class CtrlMemSettings {
public:
    CtrlMemSettings(BusTranslator* liveTranslator, TallySetupIF* liveTally);
    ~CtrlMemSettings();
    CtrlMemSettings(const CtrlMemSettings&) = delete;
    CtrlMemSettings& operator=(const CtrlMemSettings&) = delete;

    bool getLock() const { return m_bLock; }
    void setLock(bool lock) { m_bLock = lock; }
    int getKeyAssign() const { return m_iKeyAssign; }
    void setKeyAssign(int key) { m_iKeyAssign = key; }
    QString getDescription() const { return m_sDescription; }
    void setDescription(const QString& text) { m_sDescription = text; }

    void SetAll();
    void UnSetAll();
    void StartChunk() { UnSetAll(); }
    int FinishChunk() { return 0; }
    int RecallEMEM() { return 0; }
    bool AnythingSet();

    void SetHMESettings(tag_eHMEMemEnables enable, bool on);
    void SetFMESettings(tag_eeFMEMemEnables enable, unsigned char me, bool on);
    void SetAUXSettings(tag_eAUXMemEnables enable, unsigned char aux, bool on);
    void SetCustSettings(int enable, bool on);
    bool AnythingSetHME(int enable) const;
    bool AnythingSetFME(int enable, unsigned char me) const;
    bool AnythingSetAUX(int enable, unsigned char aux) const;
    bool AnythingSetCust(int enable) const;

    // The register's own translator and tally manager, whose enables say which of their parts the register holds.
    BusTranslator* GetOwnBusTranslator() { return m_pOwnTranslator.get(); }
    TallySetupIF* GetOwnTallyMgr() { return m_pOwnTally.get(); }
    bool GetUserListsSet() const { return m_bUserListsSet; }
    void SetUserListsSet(bool on) { m_bUserListsSet = on; }

    // The translator a recall takes the input maps (or the aux-output map) from: the own one when the register
    // holds them, else the live one.
    BusTranslator* GetUsedInputMapBusTranslator(bool* own);
    BusTranslator* GetUsedAuxOutMapBusTranslator(bool* own);

    const CtrlHMEMemSettings& GetHME() const { return m_HME; }
    const CtrlMEMemSettings& GetME(int me) const { return m_ME[me == 0 ? 0 : 1]; }
    const CtrlAUXMemSettings& GetAUX() const { return m_AUX; }
    const CtrlCustMemSettings& GetCust() const { return m_Cust; }

    // The section "CtrlMEM" 0. With fromCurrentState the enabled items are refreshed from the panels, and the bus
    // translations, tally set-up and user lists come from the live objects; otherwise from the register's copies.
    int ToXML(FrameDataStorage& store, bool withParts, bool fromCurrentState);
    // Safely: a temporary file replaces the old one only once it is complete.
    int ToXMLFile(const std::string& path, bool fromCurrentState);
    int FromXML(FrameDataStorage& store, bool withParts);

    int PreRecallEMEM();
    int PostRecallEMEM();

private:
    unsigned BusTranslatorMask();

    QString m_sDescription;
    bool m_bLock = false;
    int m_iKeyAssign = 0;
    CtrlHMEMemSettings m_HME{0};
    std::array<CtrlMEMemSettings, 2> m_ME{CtrlMEMemSettings(0), CtrlMEMemSettings(1)};
    CtrlAUXMemSettings m_AUX{0};
    CtrlCustMemSettings m_Cust{0};
    std::unique_ptr<BusTranslator> m_pOwnTranslator;
    std::unique_ptr<TallySetupIF> m_pOwnTally;
    BusTranslator* m_pLiveTranslator;
    TallySetupIF* m_pLiveTally;
    bool m_bUserListsSet = false;
    // The user lists as the control file held them; null until a file with them has been read.
    std::unique_ptr<AuxUserDefined> m_pOwnUserLists;
};
