#pragma once

#include "support/RecordingPanelDriver.h"

#include "panel/HWPanel.h"
#include "panel/PanelMgr.h"

#include <gtest/gtest.h>

// The panel as the operator sees it: a fresh facade in place of the program's, the recording driver behind it and the
// panel manager started, so that what a section sends lands in `recorder`.
class PanelRig : public testing::Test {
protected:
    void SetUp() override {
        SetHWPanel(&panel);
        StartPanelMgr(nullptr);
    }
    void TearDown() override {
        StopPanelMgr();
        SetHWPanel(nullptr);
    }

    HWPanel panel;
    RecordingPanelDriver recorder{&panel};
};
