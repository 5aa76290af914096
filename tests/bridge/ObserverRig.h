#pragma once

// What the observer's handler tests share: a panel hub and a recording GUI while an event runs through the dispatch.
#include "bridge/MenuCtrlInterface.h"
#include "link/ControllerGlobals.h"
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
