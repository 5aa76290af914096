#pragma once

#include "foundation/ControllerInterfaces.h"
#include "foundation/FrameEnums.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "frame/FramePanelIF.h"
#include "link/PanelDriverStub.h"

#include <array>
#include <atomic>
#include <string>

// The hardware-panel facade: lamps, LEDs, button displays and text screens leave through it to the panel driver,
// and it keeps the panel's settings as the diagnostics and the GUI facade see them (fader and joystick enables,
// lock and test modes, frame connection, code upgrade), reporting the user preferences and the code-upgrade state
// to the GUI. The driver is a stand-in whose operations do nothing and answer 0; the board, firmware and
// calibration operations answer 0 and leave their outputs as they were.
//
// The flags are atomics: the fader-bar LED thread, the firmware loader, the GUI thread and the panel driver's
// thread read and write them without a common lock.
class HWPanel : public HWPanelIF {
public:
    static constexpr int kBoardTypes = 8; // board ids are kept for types 1 to 7
    static constexpr int kTBarLEDRows = 3;
    static constexpr int kTBarLEDsPerRow = 16;

    HWPanel();
    ~HWPanel() override;
    HWPanel(const HWPanel&) = delete;
    HWPanel& operator=(const HWPanel&) = delete;

    // Where the output goes; null puts the stand-in driver back. Not owned.
    void SetPanelDriver(PanelOutputDriverIF* driver);

    void SetCtrlMainObject(ICtrlMainInterface* receiver) { m_pCtrlMain = receiver; }
    ICtrlMainInterface* GetCtrlMainObject() const { return m_pCtrlMain; }

    // Lamps, LEDs and displays, handed to the driver as given.
    int SetButtonColors(int instance, eAUXObj object, int index, tagRGBA color, unsigned mode);
    int SetButtonColors(int instance, eCustomObj object, int index, tagRGBA color, unsigned mode);
    int SetButtonColors(int instance, eEMEMObj object, int index, tagRGBA color, unsigned mode);
    int SetButtonColors(int instance, eHalfMixerObj object, int index, tagRGBA color, unsigned mode);
    int SetButtonColors(int instance, eMixerObj object, int index, tagRGBA color, unsigned mode);
    int SetLEDState(int instance, eHalfMixerObj object, int index, bool on);
    int SetLEDState(int instance, eMixerObj object, int index, bool on);
    int SetLCDText(int instance, ePanelType type, int display, eButtonLCDRow row, const char* text, bool now);
    int SetLCDText(int instance, ePanelType type, int screen, eLabelLCDRow row, unsigned char column, const char* text);
    int SetLCDTextBackgroundColor(int instance, ePanelType type, int display, tagRGBA color, bool flag);
    int SetLCDTextFontAndDivider(int instance, ePanelType type, int display, bool font, int divider);
    int UpdateAllButtonLCDs(int instance, ePanelType type);
    int UpdateTBarSliderLEDs(ePanelType type, int instance, int position, eTBARDirection direction, bool flag);
    int SetColors(ePanelType, tagRGBA, int, bool) { return 0; }
    int LEDControl() { return 0; }
    void HandleUpdateTBarSliderLEDs() {}

    // Stores the state and answers it (1 connected, 0 not). Virtual, as are the other operations the property
    // handlers call, so that their tests can record them.
    int FrameConnection(bool connected) override;
    int GetFrameConnection() const { return m_iFrameConnection; }

    // hard: the hard lock alone; otherwise either lock. Nothing sets the locks.
    bool GetPanelLockMode(int instance, bool hard) override;
    int SetPanelLockMode(int /*panel*/, bool /*on*/, bool /*user*/) override { return 0; }
    int GetHardwareTestMode() const { return m_iHardwareTestMode; }
    int SetHardwareTestMode(int /*mode*/) override { return 0; }
    bool GetDiagTbarMenuOpen() const { return m_bDiagTbarMenuOpen; }
    int SetDiagTbarMenuOpen(bool) { return 0; }

    // An M/E row's fader (instance 0 or 1; any other is enabled), the half M/E's fader, and true for any other type.
    bool GetTBarEnabled(ePanelType type, int instance) const;
    bool GetJoyStickEnabled() const { return m_bJoystickEnabled; }
    int SetTBarEnabled(ePanelType, int, bool) { return 0; }
    int SetJoyStickEnabled(bool) { return 0; }
    int GetTBarPosition(ePanelType, int, int*) { return 0; }
    int GetJoyStickPosition(int*, int*, int*) { return 0; }

    // Boards: no board is ever detected, so every id is -1.
    int GetClassBoardID(eBoardType) const { return -1; }
    // Boards 1 to 7; any other is refused with -9994.
    int SetClassBoardID(eBoardType board, int id);
    bool AllConnected(int);
    int GetAllConnectedCalls() const { return m_iAllConnectedCalls; }
    static int GetBoardSerialPortNum(eBoardType board);
    static const char* HWPanelTypeToString(eHWBoardType board);
    int MapSmallTranBoard() { return 0; }
    int MapSmallKeyBoard() { return 0; }
    int GetFab_Assembly(eHWBoardType, int*) { return 0; }
    int GetHWBoardChecksum(eHWBoardType, unsigned*) { return 0; }
    int HWGetAppVersion(eHWBoardType, int*) { return 0; }
    int HWDiagCommand(eHWBoardType, int) { return 0; }
    int UpgradeCode(eHWBoardType) { return 0; }
    int NeedToLoadCode(eHWBoardType, bool*) { return 0; }
    int GenerateBinFileChecksum(const char*, unsigned*) { return 0; }
    int LoadAllBinFiles() { return 0; }
    int TellGUI(const char*) { return 0; }
    // Firmware loads go to the board driver, which reports each outcome in loadStatus (0 success).
    int ExternalLoadCall(int board, bool force, int* loadStatus) override {
        return m_Stub.ExternalLoadCall(board, force, loadStatus);
    }
    int ExternalFPGALoadCall(bool force, int* loadStatus) override {
        return m_Stub.ExternalFPGALoadCall(force, loadStatus);
    }
    int NeedToLoadFPGA(bool*) { return 0; }
    // A board's code state for the GUI; the stand-in driver has none to report.
    void UpdateGUIPanelCodeState(int /*board*/) override {}
    void DisplayLoadProgress(int) {}
    void UpgradeAllARMCode() {}

    // Calibration.
    int SetJoystickHysterisis(int) { return 0; }
    int SetTBarHysterisis(int) { return 0; }
    int SetTBarSensitivity(int) { return 0; }
    int SetJoystickSensitivity(int) { return 0; }
    int SaveBPanelTransitionBoardValuesToFlash() { return 0; }
    int SetBoardTBarBottomOrTop(ePanelType, int, bool) { return 0; }
    int SetBoardJoystickRecenter() { return 0; }

    // Diagnostics.
    int SetAllTextandButtonDisplays(bool) { return 0; }
    int SetAllTextandButtonDisplaysBrightness(int) { return 0; }

    // Preferences and modes, as the property handlers set them (store: into the system variables, where the panel
    // sections and the preference report read them; send: to the panel). No panel is driven in this build: nothing
    // reaches a panel, and each reports success.
    int SetTouchScreenBacklight(int level, bool store) override;
    int TurnOffTouchScreenBacklight() override { return 0; }
    int SetTransAndCustomLCDBrightness(int level, bool store) override;
    int SetTransAndCustomLCDContrast(int level, bool store) override;
    int SetCustomME1Mode(unsigned char mode, bool store) override;
    int SetCustomME2Mode(unsigned char mode, bool store) override;
    int SetKeyboardButtonLCDBrightness(int level, bool store, bool send) override;
    int SetPanelButtonsBrightness(int level, bool store, bool send) override;
    int SetTimeoutFunction(int) { return 0; }
    int SetSleep(int) { return 0; }
    // type is an eResetType.
    int ResetSystem(int /*type*/) override { return 0; }
    void SetCustomLCDBrightness(int, int) {}
    void SetAllCustomLCDBrightness(int) {}
    void SetTransitionLCDBrightness(int, int) {}
    void SetAllTransitionLCDBrightness(int) {}
    int SetME1LockedOut(bool locked, bool store) override;
    int SetME2LockedOut(bool locked, bool store) override;
    int SetPGMLockedOut(bool locked, bool store) override;
    int SetShiftLatching(bool on, bool store) override;

    // Every fader LED back to "nothing sent yet" (255).
    void ClearTBARLEDState();
    unsigned char GetTBARLEDState(int row, int led) const { return m_TBarLEDs[row][led]; }
    // With store, the system variables' memory auto-lock flag becomes on.
    int SetMemAutoLock(bool on, bool store) override;
    // Stores the flag and reports it to the GUI ("SYS_PanelIP", "SYS_SoftwareUpdateProperty").
    void SetGlobalCodeUpgradeInProgressFlag(bool on) override;
    bool GetGlobalCodeUpgradeInProgressFlag() const { return m_bCodeUpgradeInProgress; }
    const std::string& GetUpgradeTitle() const { return m_sUpgradeTitle; }

    // Sends the thirteen panel user preferences to the GUI ("USR_SetPrefProperty"); a call made while another runs
    // waits for it (200 ms steps, 20 s at most).
    void UpdateGUI_UserPrefs() override;

private:
    PanelOutputDriverIF& Driver() const { return *m_pDriver.load(); }

    GenericMUTEX m_Mutex;
    PanelDriverStub m_Stub;
    std::atomic<PanelOutputDriverIF*> m_pDriver{&m_Stub};
    std::atomic<ICtrlMainInterface*> m_pCtrlMain{nullptr};
    std::atomic<int> m_iFrameConnection{-1};
    std::array<std::atomic<int>, kBoardTypes> m_aBoardIds;
    std::atomic<bool> m_bSmallTransitionMapped{true};
    std::atomic<bool> m_bSmallTransitionPresent{true};
    std::atomic<bool> m_bCodeUpgradeInProgress{false};
    std::string m_sUpgradeTitle{"Control Panel software upgrade"};
    std::atomic<int> m_iAllConnectedCalls{0};
    std::array<std::array<unsigned char, kTBarLEDsPerRow>, kTBarLEDRows> m_TBarLEDs{};
    std::atomic<int> m_iSoftLock{0};
    std::atomic<int> m_iHardLock{0};
    std::atomic<int> m_iHardwareTestMode{0};
    std::atomic<bool> m_bDiagTbarMenuOpen{false};
    std::atomic<bool> m_bJoystickEnabled{true};
    std::atomic<bool> m_bHalfMETBarEnabled{true};
    std::atomic<bool> m_bME1TBarEnabled{true};
    std::atomic<bool> m_bME2TBarEnabled{true};
};

// The program's panel facade, created on first use; null, with a critical message, once DeleteHWPanel has run.
HWPanel* GetHWPanel();
// Marks the facade deleted and deletes it; it is not created again until AllowHWPanel.
void DeleteHWPanel();
// The program starts again in the same process: the facade may be created again.
void AllowHWPanel();
// Puts another object (not owned) in place of the program's; null goes back to the program's own.
void SetHWPanel(HWPanel* panel);
