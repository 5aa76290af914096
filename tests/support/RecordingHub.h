#pragma once

#include "link/ControllerGlobals.h"
#include "panel/CtrlMain.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Stands in for the panel hub while it lives: an aux section with a selection and a program source per aux output,
// and a log of what the property pages asked of the sections ("press 4", "multi changed", "recall 7", "lcd").
class RecordingHub : public CtrlMain {
public:
    RecordingHub() { SetCtrlMainMgr(this); }
    ~RecordingHub() override { SetCtrlMainMgr(nullptr); }
    RecordingHub(const RecordingHub&) = delete;
    RecordingHub& operator=(const RecordingHub&) = delete;

    CtrlBusElement GetAUXOutputInfo(int aux) override {
        const auto found = programs.find(aux);
        return found == programs.end() ? CtrlBusElement() : found->second;
    }
    bool AUXOutIsSelected(int aux) override { return selected.count(aux) != 0; }
    int AUXOutSelected(int aux) override {
        calls.push_back("press " + std::to_string(aux));
        return 0;
    }
    void SetAuxMultiSelectModeChanged(bool changed) override {
        calls.push_back(changed ? "multi changed" : "multi unchanged");
    }
    int SetForRemoteMemoryRecall(int n) override {
        calls.push_back("recall " + std::to_string(n));
        return 0;
    }
    void UpdateInputLCDColor() override { calls.push_back("lcd"); }

    std::set<int> selected;
    std::map<int, CtrlBusElement> programs;
    std::vector<std::string> calls;
};
