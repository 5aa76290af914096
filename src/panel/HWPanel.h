#pragma once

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
};

// The program's panel output object, built on first use.
HWPanel* GetHWPanel();
// Puts another object (not owned) in place of the program's; null goes back to the program's own.
void SetHWPanel(HWPanel* panel);
