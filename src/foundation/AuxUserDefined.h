#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/DataStorage.h"
#include "foundation/GenericMUTEX.h"

#include <QMap>
#include <QString>

#include <array>
#include <functional>
#include <list>
#include <map>
#include <string>

// One user-defined aux list: twenty sources and the list's name.
struct UserDefinedSrcMap {
    static constexpr int kButtons = 20;
    std::array<CtrlBusElement, kButtons> buttons;
    QString name;
};

// How the GUI names a source for AuxUserDefined::setButtonValue.
enum AssignTypeEnum : int {
    ASSIGN_CARD_INPUT = 0,   // value: module type of the card; slot and number: the card and its input
    ASSIGN_TEST_PATTERN = 1, // value: test pattern 1 to 16
    ASSIGN_COLOR_BG = 2,     // value: matte colour source 0 to 3
    ASSIGN_CARD_OUTPUT = 3,  // value 0 or 32; slot and number: the card and its output (0 with 2, 5, 8: clean feeds)
};

// What the lists ask of the layers above: the bus translator's labels and standard table, the slot translations, the
// source colours and the panel hub's aux outputs. The remote-panel layer implements it and the program registers
// it; without it the lists only store and load.
class AuxUserDefinedServices {
public:
    virtual ~AuxUserDefinedServices() = default;
    virtual bool HasBusTranslator() = 0;
    // The label the bus translator gives the source, written into it (cut to 8 characters).
    virtual void UpdateLogicalButtonLabel(CtrlBusElement& source) = 0;
    virtual std::string GetLogicalButtonLabel(const CtrlBusElement& source) = 0;
    // Bus button 1 to 20 of the standard (left) table.
    virtual bool GetStandardSource(int busButton, CtrlBusElement* source) = 0;
    virtual int GetXPTLabel(int input, std::string& label) = 0;
    virtual int GetTPLabel(int pattern, std::string& label) = 0;
    virtual int GetColorBGLabel(int matteSrc, std::string& label) = 0;
    // The crosspoint input fed by a card input or output; a value outside 0 to 70 means none.
    virtual int TranslateSlotToXPTInput(SlotNumber slot, int input, ModuleType module, int* crosspoint) = 0;
    virtual int TranslateSlotOutputToXPTInput(SlotNumber slot, int output, ModuleType module, int* crosspoint) = 0;
    // The clean feed's source bucket of M/E 0, 1 or 2; negative otherwise.
    virtual int TranslateMETypeToSrcBucket(int me) = 0;
    // Whether the source's display colour marks a fault on its input (a non-zero green part).
    virtual bool SourceShowsFault(const CtrlBusElement& source) = 0;
    virtual bool HasCtrlMain() = 0;
    // The source on the program of aux output 0 to 29.
    virtual CtrlBusElement GetAUXOutputInfo(int aux) = 0;
    virtual int SendRemoteAuxInputChange(int aux, const CtrlBusElement& source, int button) = 0;
};

// The four user-defined aux lists an aux output may be switched among instead of the standard aux map, kept in
// "UserDefinedLists.txt". Memory registers carry them too: a recall reads them into a staging set first and makes
// that current only once the rest of the register has been applied.
class AuxUserDefined {
public:
    static constexpr int kLists = 4;
    static constexpr int kButtons = UserDefinedSrcMap::kButtons;

    // The labels of loaded sources come from the bus translator, which this library cannot reach; the program
    // hands one in. Without it a loaded source keeps the label it had.
    using LabelResolver = std::function<void(CtrlBusElement&)>;

    AuxUserDefined();
    virtual ~AuxUserDefined() = default;
    AuxUserDefined(const AuxUserDefined&) = delete;
    AuxUserDefined& operator=(const AuxUserDefined&) = delete;

    void SetLabelResolver(LabelResolver resolver) { m_labelResolver = std::move(resolver); }
    // Not owned; null takes them away.
    void SetServices(AuxUserDefinedServices* services) { m_pServices = services; }

    static constexpr int kPanelKeys = 10;
    static constexpr int kAuxOutputs = 30;

    static bool isOk(int list, int button) { return list >= 0 && list < kLists && button >= 0 && button < kButtons; }

    // Whoever must see several operations as one holds this; every operation takes it itself.
    GenericMUTEX& lock() const { return m_lock; }

    // Empty for an invalid list.
    QString getUserDefName(int list) const;
    void setUserDefName(int list, const QString& name);
    // An unassigned element for an invalid pair.
    CtrlBusElement getButton(int list, int button);
    // The button's stored label; empty for an invalid pair.
    QString getButtonString(int list, int button);

    // Changes of a valid pair or list are announced (mapping change) to the GUI and then to the remote panels, after
    // the lock is released, so that either may call back into the lists.
    void setButtonValue(int list, int button, const CtrlBusElement& source);
    // Builds the source the GUI chose; a choice that names no source stores the button unassigned. Nothing without
    // the bus translator.
    void setButtonValue(int list, int button, AssignTypeEnum type, int value, SlotNumber slot, int number);
    void unassignButton(int list, int button);
    void unassignAllButtons(int list);
    // The list takes bus buttons 1 to 20 of the standard aux map; its name stays.
    void copyFromStandard(int list);
    // The buttons of from replace those of to; the name of to stays.
    void copyList(int from, int to);
    // Buttons showing the crosspoint input whose label differs from the new name take that name (cut to 8
    // characters); changed gets, per list, those buttons (1 to 20).
    void XPTInputNameChanged(int xpt, const std::string& name, std::map<int, std::list<int>>& changed);

    // The remote aux panel's keys: key k (0-9) shows buttons k and k + 10, filed under k + 1.
    void fillLabelsAndColors(int list, QMap<int, QString>& labels, QMap<int, QString>& colors);
    // Key 0 to 19, taken modulo 10; another key gives an empty label.
    void getLabelAndColor(int list, int key, QString& label, QString& color);
    // Routes the source of button key - 1 (key 1 to 20) to aux output 0 to 29; another key does nothing.
    void dispatchButtonPress(int aux, int list, int key);
    // 1 + the first button whose source is the one now on the aux output; -1 when none is.
    int getSrcIndex(int aux, int list);
    bool matchesSrc(int aux, int list, int button);

    // The file: Load takes its path from the file manager (data type 10); a missing or empty file gives -9993 and a
    // file that does not parse is set aside and gives -7993, the lists keeping their values in both cases.
    int Load();
    // Through a temporary file, so an interrupted save leaves the previous file whole; -9999 before Load has given a
    // path.
    int Save();
    int DeleteNV();
    const std::string& GetFilePath() const { return m_sFilePath; }

    // Section "UserDefinedLists" 0 at the store's cursor.
    int SaveData(DataStorage* store);
    // Into the current lists, or with staging into the staging lists a recall makes current later. -9999 when the
    // section is absent (nothing changes); a partial section is applied as far as it goes.
    int LoadData(DataStorage* store, bool staging);
    // The staging lists, names included, become current; the GUI hears of each list renamed so.
    void LoadFromPreloaded();

private:
    using Lists = std::array<UserDefinedSrcMap, kLists>;

    void ApplyLabel(CtrlBusElement& element) const;
    void StoreButton(int list, int button, const CtrlBusElement& source);
    void NotifyMappingChanged(int list, int button);
    // The key's text (four characters of each of its two sources around " ------ ") and colour.
    void KeyLabelAndColor(const CtrlBusElement& first, const CtrlBusElement& second, QString& label, QString& color);
    // The source now on a valid aux output; false without the panel hub or out of range.
    bool AuxSource(int aux, CtrlBusElement* source);

    Lists m_current;
    mutable GenericMUTEX m_lock{"AuxUserDefined mutex"};
    std::string m_sFilePath;
    Lists m_staging;
    LabelResolver m_labelResolver;
    AuxUserDefinedServices* m_pServices = nullptr;
};

// The program's lists.
AuxUserDefined* getAuxUserDefined();
