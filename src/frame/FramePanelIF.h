#pragma once

#include "foundation/CtrlBusElement.h"
#include "frame/FrameServices.h"

#include <string>

// What the frame's property routes and the panel firmware reload ask of the panel folder, which is built on top of
// the frame: the panel hub, the hardware panel's facade, the diagnostics, the tally manager and the custom-button
// maps. The frame declares each as a small interface; the panel's classes implement them and the panel folder answers
// the accessors below with the program's objects, so the frame never includes a panel header.

class FrameSettings;

// The panel hub (CtrlMain) as the frame's property routes use it.
class PanelHubIF {
public:
    virtual ~PanelHubIF() = default;
    // The aux section's view of aux outputs 0 to 29, and a press of one of their buttons.
    virtual CtrlBusElement GetAUXOutputInfo(int aux) = 0;
    virtual bool AUXOutIsSelected(int aux) = 0;
    virtual int AUXOutSelected(int aux) = 0;
    virtual void SetAuxMultiSelectModeChanged(bool changed) = 0;
    // Locks an M/E row (0 or 1) or the half M/E out of, or back into, control of its bank.
    virtual int SetMELockedOut(int me, bool locked) = 0;
    virtual int SetPGMLockedOut(bool locked) = 0;
    virtual void SetShiftLatching(bool latching) = 0;
    virtual void UpdateInputLCD() = 0;
    virtual void UpdateInputLCDColor() = 0;
    // A GUI request is about to change a keyer's matte.
    virtual void SetFMEKeyMatteUpdateSrcFlag(int me, unsigned char key, bool fromRequest) = 0;
    virtual void SetHMEKeyMatteUpdateSrcFlag(bool fromRequest) = 0;
    virtual int SetForRemoteMemoryRecall(int n) = 0;
    virtual bool NeedToOverrideUMDTextColor(int window, FrameSettings* settings) = 0;
};

// The hardware panel's facade (HWPanel): preferences, locks, resets and the firmware reload.
class HWPanelIF {
public:
    virtual ~HWPanelIF() = default;
    virtual int FrameConnection(bool connected) = 0;
    virtual bool GetPanelLockMode(int instance, bool hard) = 0;
    virtual int SetPanelLockMode(int panel, bool on, bool user) = 0;
    virtual int SetHardwareTestMode(int mode) = 0;
    virtual int ResetSystem(int type) = 0;
    // Preferences; store keeps the value in the system variables.
    virtual int SetTouchScreenBacklight(int level, bool store) = 0;
    virtual int TurnOffTouchScreenBacklight() = 0;
    virtual int SetTransAndCustomLCDBrightness(int level, bool store) = 0;
    virtual int SetTransAndCustomLCDContrast(int level, bool store) = 0;
    virtual int SetCustomME1Mode(unsigned char mode, bool store) = 0;
    virtual int SetCustomME2Mode(unsigned char mode, bool store) = 0;
    virtual int SetKeyboardButtonLCDBrightness(int level, bool store, bool send) = 0;
    virtual int SetPanelButtonsBrightness(int level, bool store, bool send) = 0;
    virtual int SetME1LockedOut(bool locked, bool store) = 0;
    virtual int SetME2LockedOut(bool locked, bool store) = 0;
    virtual int SetPGMLockedOut(bool locked, bool store) = 0;
    virtual int SetShiftLatching(bool on, bool store) = 0;
    virtual int SetMemAutoLock(bool on, bool store) = 0;
    virtual void UpdateGUI_UserPrefs() = 0;
    // The firmware reload.
    virtual int ExternalLoadCall(int board, bool force, int* loadStatus) = 0;
    virtual int ExternalFPGALoadCall(bool force, int* loadStatus) = 0;
    virtual void SetGlobalCodeUpgradeInProgressFlag(bool on) = 0;
    virtual void UpdateGUIPanelCodeState(int board) = 0;
};

// The panel diagnostics the diagnostics properties drive.
class DiagnosticsIF {
public:
    virtual ~DiagnosticsIF() = default;
    virtual int SetHardwareTestMode(int kind, int level) = 0;
    virtual int SendEnablesToGui() = 0;
    virtual int DiagTBarJoyStickMenuActive(bool open) = 0;
    virtual int DiagTBarJoyStickTests(int test, int on) = 0;
    virtual int JoyStickRecenter() = 0;
    virtual int SetTBarTopBottom(int fader, int value) = 0;
    virtual int TallyEnterExitMenu(int enter) = 0;
    virtual int SetDiagTally(int output, int on, bool all) = 0;
    virtual int GPIOEnterExitMenu(int enter) = 0;
    virtual int SetDiagGPO(int output, int on) = 0;
    virtual int StartTouchCalibration() = 0;
    virtual void WaitForTouchCalibration() = 0;
};

// The tally manager's set-up as the tally properties, the status query and the factory reset use it.
class TallyMgrIF : public FrameTallyIF {
public:
    virtual int SetTallyXptInput(int index, XPTInput input, ModuleType module, int slot, int channel,
                                 int connector) = 0;
    virtual int ClearTallyXptInput(int index) = 0;
    virtual int AddTallyOutput(int index, int bit, int slot, int output) = 0;
    virtual int ClearTallyOutput(int index, int bit, int slot, int output) = 0;
    virtual int SetTallyColor(int index, int group) = 0;
    virtual int TallyInitGUI() = 0;
    // Writes the set-up in force to its file (the system-wide save); removes the file.
    virtual int Save() = 0;
    virtual int DeleteNV() = 0;
};

// The custom-button maps' front (CustomTranslator), as the mapping properties and the memory registers use it.
class CustomButtonsIF {
public:
    virtual ~CustomButtonsIF() = default;
    virtual bool isAssigned(unsigned char bus, unsigned char button) = 0;
    virtual int HandleButtonMappingChange(signed char bus, unsigned char button, unsigned type, unsigned value) = 0;
    virtual int HandleButtonMappingAdd(signed char bus, unsigned char button, unsigned type, unsigned value) = 0;
    virtual int HandleButtonMappingDelete(unsigned char bus, unsigned char button, bool updateGUI) = 0;
    virtual int HandleButtonMappingDeleteAll(unsigned bus) = 0;
    virtual int HandleShortNameChange(unsigned type, unsigned index, std::string name) = 0;
    virtual int HandleShortNameDescChange(unsigned type, unsigned index, std::string description) = 0;
    // The memory registers' descriptions on the custom buttons.
    virtual int HandleMemoryLocationChange(int n, bool updateGUI) = 0;
    virtual int HandleMemoryLocationDelete(int n) = 0;
    virtual int initMemoryLocations() = 0;
};

// The stored custom-button maps, as the system-wide save writes them and the factory reset erases them.
class CustomMapsFileIF {
public:
    virtual ~CustomMapsFileIF() = default;
    virtual int save() = 0;
    virtual int deleteNV() = 0;
};

// The program's objects, answered by the panel folder; each as its own accessor (GetCtrlMainMgr, GetHWPanel,
// GetDiagnostics, GetTallyMgr, GetCustomTranslator, getCustomMaps) answers, warnings and creation on first use alike.
PanelHubIF* GetPanelHub();
HWPanelIF* GetHWPanelIF();
DiagnosticsIF* GetDiagnosticsIF();
TallyMgrIF* GetTallyMgrIF();
CustomButtonsIF* GetCustomButtonsIF();
CustomMapsFileIF* GetCustomMapsFileIF();
