#pragma once

#include "link/PanelDriverStub.h"

#include <atomic>

// The panel output object: it drives the hardware panel's lamps and displays and keeps the operator's panel
// preferences. Only what the frame root asks of it is here; the panel logic fills in the rest, and until then the
// panel is never locked and has no preferences to report.
class HWPanel {
public:
    HWPanel() = default;
    virtual ~HWPanel() = default;
    HWPanel(const HWPanel&) = delete;
    HWPanel& operator=(const HWPanel&) = delete;

    // hard: the hard lock alone; otherwise either lock.
    virtual bool GetPanelLockMode(int /*instance*/, bool /*hard*/) { return false; }
    // Sends the panel user preferences to the GUI.
    virtual void UpdateGUI_UserPrefs() {}

    // The panel's resets, lock, backlight and preferences. No panel is driven in this build: each does nothing and
    // reports success, except the memory auto lock, which is a system variable.
    virtual int ResetSystem(int /*type*/) { return 0; }
    virtual int SetPanelLockMode(int /*panel*/, bool /*on*/, bool /*user*/) { return 0; }
    virtual int TurnOffTouchScreenBacklight() { return 0; }
    virtual int FrameConnection(bool /*connected*/) { return 0; }
    virtual int SetHardwareTestMode(int /*mode*/) { return 0; }
    virtual int SetKeyboardButtonLCDBrightness(int /*level*/, bool /*store*/, bool /*send*/) { return 0; }
    virtual int SetPanelButtonsBrightness(int /*level*/, bool /*store*/, bool /*send*/) { return 0; }
    virtual int SetTouchScreenBacklight(int /*level*/, bool /*store*/) { return 0; }
    virtual int SetTransAndCustomLCDBrightness(int /*level*/, bool /*store*/) { return 0; }
    virtual int SetTransAndCustomLCDContrast(int /*level*/, bool /*store*/) { return 0; }
    virtual int SetCustomME1Mode(unsigned char /*mode*/, bool /*store*/) { return 0; }
    virtual int SetCustomME2Mode(unsigned char /*mode*/, bool /*store*/) { return 0; }
    virtual int SetME1LockedOut(bool /*locked*/, bool /*store*/) { return 0; }
    virtual int SetME2LockedOut(bool /*locked*/, bool /*store*/) { return 0; }
    virtual int SetPGMLockedOut(bool /*locked*/, bool /*store*/) { return 0; }
    virtual int SetShiftLatching(bool /*on*/, bool /*store*/) { return 0; }
    // With store, the system variables' memory auto lock takes the value.
    virtual int SetMemAutoLock(bool on, bool store);

    // Firmware loads go to the board driver, which reports each outcome in loadStatus (0 success).
    virtual int ExternalLoadCall(int board, bool force, int* loadStatus) {
        return m_Driver.ExternalLoadCall(board, force, loadStatus);
    }
    virtual int ExternalFPGALoadCall(bool force, int* loadStatus) {
        return m_Driver.ExternalFPGALoadCall(force, loadStatus);
    }
    // Stores the flag and tells the GUI ("SYS_PanelIP", "SYS_SoftwareUpdateProperty", 0 or 1).
    virtual void SetGlobalCodeUpgradeInProgressFlag(bool on);
    bool GetGlobalCodeUpgradeInProgressFlag() const { return m_bCodeUpgrade.load(); }
    // A board's code state for the GUI; the stand-in driver has none to report.
    virtual void UpdateGUIPanelCodeState(int /*board*/) {}

private:
    PanelDriverStub m_Driver;
    std::atomic<bool> m_bCodeUpgrade{false};
};

// The program's panel output object, built on first use.
HWPanel* GetHWPanel();
// Puts another object (not owned) in place of the program's; null goes back to the program's own.
void SetHWPanel(HWPanel* panel);
