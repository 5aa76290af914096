/*
 * Every override turns its call into one text line in a shared list, so a test can check which
 * calls were made, with what arguments and in what order. Construction registers the object
 * through SetHWPanel and destruction registers null, so it has to outlive the code that reaches
 * the panel through that registration. Memory auto-lock and the code-upgrade flag also run the
 * base class's own code after logging. The two load calls take their outcome from a queue per
 * board, which a test fills beforehand.
 */
#pragma once

#include "panel/HWPanel.h"

#include <map>
#include <string>
#include <vector>

// Stands in for the panel output object while it lives and records every call the property setter makes, one line
// each ("SetPanelLockMode 0 1 0"). Loads answer the outcome set for their board (0 by default) and write it.
class RecordingPanel : public HWPanel {
public:
    RecordingPanel() { SetHWPanel(this); }
    ~RecordingPanel() override { SetHWPanel(nullptr); }

    int ResetSystem(int type) override { return Log("ResetSystem", {type}); }
    int SetPanelLockMode(int panel, bool on, bool user) override { return Log("SetPanelLockMode", {panel, on, user}); }
    int TurnOffTouchScreenBacklight() override { return Log("TurnOffTouchScreenBacklight", {}); }
    int FrameConnection(bool connected) override { return Log("FrameConnection", {connected}); }
    int SetHardwareTestMode(int mode) override { return Log("SetHardwareTestMode", {mode}); }
    int SetKeyboardButtonLCDBrightness(int v, bool a, bool b) override {
        return Log("SetKeyboardButtonLCDBrightness", {v, a, b});
    }
    int SetPanelButtonsBrightness(int v, bool a, bool b) override {
        return Log("SetPanelButtonsBrightness", {v, a, b});
    }
    int SetTouchScreenBacklight(int v, bool a) override { return Log("SetTouchScreenBacklight", {v, a}); }
    int SetTransAndCustomLCDBrightness(int v, bool a) override { return Log("SetTransAndCustomLCDBrightness", {v, a}); }
    int SetTransAndCustomLCDContrast(int v, bool a) override { return Log("SetTransAndCustomLCDContrast", {v, a}); }
    int SetCustomME1Mode(unsigned char v, bool a) override { return Log("SetCustomME1Mode", {v, a}); }
    int SetCustomME2Mode(unsigned char v, bool a) override { return Log("SetCustomME2Mode", {v, a}); }
    int SetME1LockedOut(bool v, bool a) override { return Log("SetME1LockedOut", {v, a}); }
    int SetME2LockedOut(bool v, bool a) override { return Log("SetME2LockedOut", {v, a}); }
    int SetPGMLockedOut(bool v, bool a) override { return Log("SetPGMLockedOut", {v, a}); }
    int SetShiftLatching(bool v, bool a) override { return Log("SetShiftLatching", {v, a}); }
    // The result is the base class's, not the 0 from the log. The line is added first, so it
    // precedes whatever the base call causes to be logged.
    int SetMemAutoLock(bool on, bool store) override {
        Log("SetMemAutoLock", {on, store});
        return HWPanel::SetMemAutoLock(on, store);
    }
    void UpdateGUI_UserPrefs() override { Log("UpdateGUI_UserPrefs", {}); }
    void SetGlobalCodeUpgradeInProgressFlag(bool on) override {
        Log("SetGlobalCodeUpgradeInProgressFlag", {on});
        HWPanel::SetGlobalCodeUpgradeInProgressFlag(on);
    }
    void UpdateGUIPanelCodeState(int board) override { Log("UpdateGUIPanelCodeState", {board}); }
    int ExternalLoadCall(int board, bool force, int* loadStatus) override {
        Log("ExternalLoadCall", {board, force});
        return Load(board, loadStatus);
    }
    // No board is passed, so the line holds only the force flag and the outcome comes from the
    // queue under kPanelBoardFPGA.
    int ExternalFPGALoadCall(bool force, int* loadStatus) override {
        Log("ExternalFPGALoadCall", {force});
        return Load(kPanelBoardFPGA, loadStatus);
    }

    std::vector<std::string> calls;
    // Outcomes by board, used up one per load; a board without outcomes loads.
    std::map<int, std::vector<int>> outcomes;
    // A driver that answers without writing the outcome.
    bool writesOutcome = true;

private:
    // Flags and unsigned chars widen to int in the braced list, so {4, true} from
    // SetTouchScreenBacklight becomes "SetTouchScreenBacklight 4 1".
    int Log(const char* name, std::initializer_list<int> arguments) {
        std::string line = name;
        for (int argument : arguments)
            line += " " + std::to_string(argument);
        calls.push_back(line);
        return 0;
    }
    int Load(int board, int* loadStatus) {
        int outcome = kPanelLoadOK;
        std::vector<int>& queued = outcomes[board];
        // With {5, 0} queued, the first load takes 5, the second 0 and later ones kPanelLoadOK. An
        // outcome is used up even when it is not written.
        if (!queued.empty()) {
            outcome = queued.front();
            queued.erase(queued.begin());
        }
        if (writesOutcome && loadStatus != nullptr)
            *loadStatus = outcome;
        // Stays 0 whatever the outcome, which reaches the caller only through loadStatus.
        return 0;
    }
};
