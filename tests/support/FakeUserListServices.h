#pragma once

#include "foundation/AuxUserDefined.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// Stands in for the bus translator, the slot translations and the panel hub behind the user-defined aux lists.
// Labels are the sources' own; crosspoint n is labelled "In<n>"; card input i of slot s feeds crosspoint 4 * s + i,
// output o of the M/E card (slot 8, module 0) crosspoint 50 + o; the clean feed of M/E m is bucket 36 + m.
class FakeUserListServices : public AuxUserDefinedServices {
public:
    bool HasBusTranslator() override { return busTranslator; }
    void UpdateLogicalButtonLabel(CtrlBusElement&) override {}
    std::string GetLogicalButtonLabel(const CtrlBusElement& source) override { return source.GetLabel(); }
    bool GetStandardSource(int busButton, CtrlBusElement* source) override {
        const auto it = standard.find(busButton);
        source->InitToUnassigned();
        if (it != standard.end())
            *source = it->second;
        return true;
    }
    int GetXPTLabel(int input, std::string& label) override {
        label = "In" + std::to_string(input);
        return 0;
    }
    int GetTPLabel(int pattern, std::string& label) override {
        label = "TP" + std::to_string(pattern);
        return 0;
    }
    int GetColorBGLabel(int matteSrc, std::string& label) override {
        label = "BG" + std::to_string(matteSrc);
        return 0;
    }
    int TranslateSlotToXPTInput(SlotNumber slot, int input, ModuleType, int* crosspoint) override {
        *crosspoint = 4 * static_cast<int>(slot) + input;
        return 0;
    }
    int TranslateSlotOutputToXPTInput(SlotNumber slot, int output, ModuleType module, int* crosspoint) override {
        *crosspoint = static_cast<int>(slot) == 8 && module == MODULE_ME ? 50 + output : -1;
        return *crosspoint < 0 ? -9999 : 0;
    }
    int TranslateMETypeToSrcBucket(int me) override { return me >= 0 && me <= 2 ? 36 + me : -1; }
    bool SourceShowsFault(const CtrlBusElement& source) override {
        return source.IsAssigned() && faults.count(static_cast<int>(source.GetXPTInput())) > 0;
    }
    bool HasCtrlMain() override { return ctrlMain; }
    CtrlBusElement GetAUXOutputInfo(int aux) override {
        const auto it = onAux.find(aux);
        return it != onAux.end() ? it->second : CtrlBusElement();
    }
    int SendRemoteAuxInputChange(int aux, const CtrlBusElement& source, int button) override {
        routed.emplace_back(aux, source, button);
        onAux[aux] = source;
        return 0;
    }

    static CtrlBusElement Crosspoint(int input, const std::string& label = {}) {
        CtrlBusElement source;
        source.InitToXPTInput(label.empty() ? "In" + std::to_string(input) : label, static_cast<XPTInput>(input),
                              MODULE_UNIVERSAL_INPUT);
        return source;
    }

    bool busTranslator = true;
    bool ctrlMain = true;
    std::map<int, CtrlBusElement> standard;
    std::set<int> faults;
    std::map<int, CtrlBusElement> onAux;
    std::vector<std::tuple<int, CtrlBusElement, int>> routed;
};
