#pragma once

// The panel diagnostics pages' object: LED and display tests, fader-bar and joystick tests, the tally and GPIO
// tests. The tests act on the hardware panel, which this build does not drive, so each operation does nothing and
// reports success; tests of the property setter put a recording object in its place.
class Diagnostics {
public:
    Diagnostics() = default;
    virtual ~Diagnostics() = default;
    Diagnostics(const Diagnostics&) = delete;
    Diagnostics& operator=(const Diagnostics&) = delete;

    virtual int SetHardwareTestMode(int /*type*/, int /*value*/) { return 0; }
    virtual int SendEnablesToGui() { return 0; }
    virtual int DiagTBarJoyStickMenuActive(bool /*active*/) { return 0; }
    virtual int DiagTBarJoyStickTests(int /*type*/, int /*value*/) { return 0; }
    virtual int JoyStickRecenter() { return 0; }
    virtual int SetTBarTopBottom(int /*type*/, int /*value*/) { return 0; }
    virtual int TallyEnterExitMenu(int /*value*/) { return 0; }
    virtual int SetDiagTally(int /*closure*/, int /*value*/, bool /*all*/) { return 0; }
    virtual int GPIOEnterExitMenu(int /*value*/) { return 0; }
    virtual int SetDiagGPO(int /*gpo*/, int /*value*/) { return 0; }
};

// The program's diagnostics object, or the one put in its place.
Diagnostics* GetDiagnostics();
// Puts another object (not owned) in place of the program's; null goes back to the program's own.
void SetDiagnostics(Diagnostics* diagnostics);
