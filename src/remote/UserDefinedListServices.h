#pragma once

#include "foundation/AuxUserDefined.h"

// The program's answers to the user-defined aux lists: the bus translator, the slot translations and the panel hub.
class ProgramUserDefinedListServices : public AuxUserDefinedServices {
public:
    bool HasBusTranslator() override;
    void UpdateLogicalButtonLabel(CtrlBusElement& source) override;
    std::string GetLogicalButtonLabel(const CtrlBusElement& source) override;
    bool GetStandardSource(int busButton, CtrlBusElement* source) override;
    int GetXPTLabel(int input, std::string& label) override;
    int GetTPLabel(int pattern, std::string& label) override;
    int GetColorBGLabel(int matteSrc, std::string& label) override;
    int TranslateSlotToXPTInput(SlotNumber slot, int input, ModuleType module, int* crosspoint) override;
    int TranslateSlotOutputToXPTInput(SlotNumber slot, int output, ModuleType module, int* crosspoint) override;
    int TranslateMETypeToSrcBucket(int me) override;
    bool SourceShowsFault(const CtrlBusElement& source) override;
    bool HasCtrlMain() override;
    CtrlBusElement GetAUXOutputInfo(int aux) override;
    int SendRemoteAuxInputChange(int aux, const CtrlBusElement& source, int button) override;
};

// The program's instance, registered with the lists at start-up.
ProgramUserDefinedListServices& ProgramUserDefinedLists();
