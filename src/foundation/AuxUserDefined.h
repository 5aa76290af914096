#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/DataStorage.h"
#include "foundation/GenericMUTEX.h"

#include <QString>

#include <array>
#include <functional>
#include <string>

// One user-defined aux list: twenty sources and the list's name.
struct UserDefinedSrcMap {
    static constexpr int kButtons = 20;
    std::array<CtrlBusElement, kButtons> buttons;
    QString name;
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

    static bool isOk(int list, int button) { return list >= 0 && list < kLists && button >= 0 && button < kButtons; }

    // Empty for an invalid list.
    QString getUserDefName(int list) const;
    void setUserDefName(int list, const QString& name);
    // An unassigned element for an invalid pair.
    CtrlBusElement getButton(int list, int button);
    // Stores the source in a valid pair.
    void setButtonValue(int list, int button, const CtrlBusElement& source);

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
    // The staging lists, names included, become current.
    void LoadFromPreloaded();

private:
    using Lists = std::array<UserDefinedSrcMap, kLists>;

    void ApplyLabel(CtrlBusElement& element) const;

    Lists m_current;
    mutable GenericMUTEX m_lock{"AuxUserDefined mutex"};
    std::string m_sFilePath;
    Lists m_staging;
    LabelResolver m_labelResolver;
};

// The program's lists.
AuxUserDefined* getAuxUserDefined();
