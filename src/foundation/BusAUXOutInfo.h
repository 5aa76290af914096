#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/DataStorage.h"

// Which aux output one aux-output bus button stands for. Saved as an "AUXMap" section numbered with the button
// inside whatever section the caller has selected; the output's name is never saved.
class BusAUXOutInfo {
public:
    explicit BusAUXOutInfo(int button);

    void InitButtonState();
    int GetInstanceNumber(int* button) const;

    CtrlAuxOutElement GetOutputInfo() const { return m_output; }
    int SetOutputInfo(const CtrlAuxOutElement& output);

    eAuxBusOutputType GetOutType() const { return m_output.GetOutType(); }
    SlotNumber GetSlotNumber() const { return m_output.GetSlotNumber(); }
    ModuleType GetModuleType() const { return m_output.GetModuleType(); }
    unsigned short GetIndex() const { return m_output.GetIndex(); }

    int SetOutType(eAuxBusOutputType outType);
    int SetSlotNumber(SlotNumber slot);
    int SetModuleType(ModuleType module);
    int SetIndex(unsigned short index);

    bool Match(const CtrlAuxOutElement& output) const { return m_output == output; }
    bool IsButtonPVW() const { return m_output.IsPVW(); }
    bool IsButtonAssigned() const { return m_output.IsAssigned(); }

    int SaveData(DataStorage* store) const;
    // A value missing from the section leaves its field as it was; the flag is not used.
    int LoadData(DataStorage* store, bool);
    int VerifyData(DataStorage* store) const;

private:
    const int m_button;
    CtrlAuxOutElement m_output;
};
