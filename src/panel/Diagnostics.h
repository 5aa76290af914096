#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "frame/FramePanelIF.h"
#include "panel/TouchCalibration.h"

#include <QString>

#include <array>

// The diagnostics pages' object: lamp, button and display tests of the hardware panel, the fader and joystick page,
// single tally outputs and general-purpose outputs driven by hand. While a test runs the panel's normal operation is
// locked; when it ends the sections send their lamps, displays and text screens again through the hub.
//
// "Diagnostics mutex" serialises every operation and is taken before the locks of the hub, the sections, the tally
// manager, the GPIO manager and the frame link. The operations are virtual so that a test of the property setter can
// stand in for the object.
class Diagnostics : public DiagnosticsIF {
public:
    static constexpr int kTallyOutputs = 24;

    // An empty calibration program is the one beside the executable (TouchCalibration).
    explicit Diagnostics(QString calibrationProgram = {});
    ~Diagnostics() override = default;
    Diagnostics(const Diagnostics&) = delete;
    Diagnostics& operator=(const Diagnostics&) = delete;

    // Each answers the first failing status of its steps, else 0; -9989 where the panel facade is needed and missing.
    int SetHardwareTestMode(int kind, int level) override;
    int SendEnablesToGui() override;
    int DiagTBarJoyStickMenuActive(bool open) override;
    int DiagTBarJoyStickTests(int test, int on) override;
    int JoyStickRecenter() override;
    int SetTBarTopBottom(int fader, int value) override;
    int TallyEnterExitMenu(int enter) override;
    // Output 1-24 (or all of them); -9994, and nothing sent, for any other output.
    int SetDiagTally(int output, int on, bool all) override;
    int GPIOEnterExitMenu(int enter) override;
    int SetDiagGPO(int output, int on) override;
    // Starts the touch-screen calibration program without waiting for it; -2000 while one runs.
    int StartTouchCalibration() override;
    // Waits for a started calibration to end.
    void WaitForTouchCalibration() override;

    void SetTallyArray(eTallyMatchAction action);
    std::array<eTallyMatchAction, kTallyOutputs> GetTallyPattern() const;

private:
    int ChangePanelButtonColors(int level);
    int SetAllLEDsToOff();
    int SetAllTextandButtonDisplaysBacklight(int level);
    int SetAllTextandButtonDisplays(int mode);
    int SendInitDataToPanels(eHWUpdateType update);
    int SendTallyPattern();

    mutable GenericMUTEX m_lock{"Diagnostics mutex"};
    std::array<eTallyMatchAction, kTallyOutputs> m_Pattern{};
    TouchCalibration m_Calibration;
};

// The program's diagnostics object, or the one put in its place.
Diagnostics* GetDiagnostics();
// Puts another object (not owned) in place of the program's; null goes back to the program's own.
void SetDiagnostics(Diagnostics* diagnostics);
