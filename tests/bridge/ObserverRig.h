#pragma once

// What the observer's handler tests share: a panel hub and a recording GUI while an event runs through the dispatch.
#include "bridge/MenuCtrlInterface.h"
#include "link/ControllerGlobals.h"
#include "live/SourceLabels.h"
#include "panel/CtrlMain.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A panel hub while it lives; the observer sends nothing without one.
struct PanelHubInPlace {
    CtrlMain hub;
    PanelHubInPlace() { SetCtrlMainMgr(&hub); }
    ~PanelHubInPlace() { SetCtrlMainMgr(nullptr); }
    PanelHubInPlace(const PanelHubInPlace&) = delete;
    PanelHubInPlace& operator=(const PanelHubInPlace&) = delete;
};

struct ObservedChanges {
    std::vector<GuiChange> changes;
    std::vector<QVariant> values;
};

// Runs one event through the observer with a GUI and a panel hub present; the dispatch must answer 0.
inline ObservedChanges ObserveEvent(int event, std::string text) {
    RecordingGui gui;
    PanelHubInPlace hub;
    EXPECT_EQ(GetMenuCtrlInterface()->ObserverUpdate(event, text.data()), 0) << event << " " << text;
    return {gui.changes, gui.values};
}

inline std::vector<GuiChange> ObservedGuiChanges(int event, const std::string& text) {
    return ObserveEvent(event, text).changes;
}

// A hub whose crosspoint tables say: crosspoint 1 is input 2 of the native card in slot 3.
class CrosspointPanel : public CtrlMain {
public:
    int TranslateXPTToSlotInput(XPTInput input, unsigned char* slot, unsigned char* cardInput) override {
        if (input != 1)
            return -1;
        *slot = 3;
        *cardInput = 2;
        return 0;
    }
    int TranslateXPTToSlotOutput(XPTInput, unsigned char*, unsigned char*) override { return -1; }
    int GetActiveConnectorFromXPT(XPTInput, tag_eConnectorType* connector) override {
        *connector = static_cast<tag_eConnectorType>(1);
        return 0;
    }
    ModuleType GetSlotModuleType(SlotNumber) override { return MODULE_NATIVE_INPUT; }
};

// A hub whose keyers all show black, a source the bus translator can always name.
class BlackKeyBuses : public CtrlMain {
public:
    CtrlBusElement GetHME_DSKAlphaBusInfo(int) override { return Black(); }
    CtrlBusElement GetHME_DSKFillBusInfo(int) override { return Black(); }
    CtrlBusElement GetME_KeyAlphaBusInfo(int, int) override { return Black(); }
    CtrlBusElement GetME_KeyFillBusInfo(int, int) override { return Black(); }

private:
    static CtrlBusElement Black() {
        CtrlBusElement black;
        black.InitToBlack();
        return black;
    }
};
